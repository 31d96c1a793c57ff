/*
 * Ties the round choice on the entry screen to each lane's category and to the bracket pairing.
 * categoryRowRead shows or hides a lane's round box and race label by its category's MATA_MATA
 * flag. roundChanged keeps lane B's rounds on lane A's category, and opponent reads qryDadosMM to
 * find the plate facing a car in a round.
 */
#include "competition/BracketRounds.h"

#include "entry/EntryContext.h"
#include "entry/LaneSources.h"
#include "race/ConsoleControls.h"

BracketRounds::BracketRounds(EntryContext &ctx, LaneSources &a, LaneSources &b, NamedQuery &qryDadosMM)
    : m_ctx(ctx), m_a(a), m_b(b), m_dadosMM(qryDadosMM)
{
}

void BracketRounds::categoryRowRead(QChar lane)
{
    // Any lane other than 'B' uses lane A's sources.
    LaneSources &s = lane == QLatin1Char('B') ? m_b : m_a;
    const bool bracket = s.catText("MATA_MATA") == QLatin1String("S");
    const QString roundBox = Controls::lane("cboxRound", lane);
    if (!bracket) {
        m_ctx.display.setVisible(roundBox, false);
        m_ctx.display.setVisible(Controls::lane("lblRace", lane), false);
        return;
    }
    s.openRounds(m_ctx.state.codEvento, s.cat("CODIGO").toInt());
    m_ctx.display.setVisible(roundBox, true);
    m_ctx.setFocus(roundBox);
    // The plate is cleared and the pilot query closed, so a car from the former category does not
    // stay chosen.
    m_ctx.setText(Controls::lane("edtPlaca", lane), QString());
    s.qryPiloto->close();
    m_ctx.display.setVisible(Controls::lane("lblRace", lane), true);
}

void BracketRounds::roundChanged(QChar lane)
{
    // Only a change of lane A's round reopens lane B's rounds, on lane A's category.
    if (lane != QLatin1Char('A'))
        return;
    m_b.openRounds(m_ctx.state.codEvento, m_ctx.state.laneA.CodCateg);
}

std::optional<BracketRounds::Opponent> BracketRounds::opponent(int codCateg, const QString &round, int codVeiculo)
{
    m_dadosMM.close();
    m_dadosMM.setParam(QStringLiteral("CD_EVENTO"), m_ctx.state.codEvento);
    m_dadosMM.setParam(QStringLiteral("CD_Categoria"), codCateg);
    m_dadosMM.setParam(QStringLiteral("round"), round);
    m_dadosMM.setParam(QStringLiteral("CD_VEICULO"), codVeiculo);
    m_dadosMM.open();
    if (m_dadosMM.isEmpty())
        return std::nullopt;
    const int race = m_dadosMM.value(QStringLiteral("RACE")).toInt();
    // A car in slot 1 faces PLACA2; otherwise the car is taken to be in slot 2 and faces PLACA1.
    if (m_dadosMM.value(QStringLiteral("CD_VEICULO1")).toInt() == codVeiculo)
        return Opponent{m_dadosMM.value(QStringLiteral("PLACA2")).toString(), race};
    return Opponent{m_dadosMM.value(QStringLiteral("PLACA1")).toString(), race};
}
