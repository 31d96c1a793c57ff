/*
 * Checks a pairing before saving and turns both lanes into a SavePlan. run sets each lane's status
 * first, then stops at the first failing check with its message and focus: the same car in both
 * lanes, a timed lane without a driver, a red-lit jeep lane without a penalty. Regular heats are
 * then checked for no car, no category, a missing heat or an unconfirmed pro-solo penalty.
 * Statuses already set on screen stay when a later check stops the save. laneRun copies the lane
 * state and boxes and reads the category's and vehicle's columns.
 */
#include "results/SaveChecks.h"

#include "race/ConsoleControls.h"
#include "race/StateDisplay.h"

#include <QSqlQuery>

namespace {
const QChar kA = QLatin1Char('A');
const QChar kB = QLatin1Char('B');

// A digits box; the box's initial "0" when it is empty.
int boxValue(const QString &text) { return text.trimmed().toInt(); }
// Only an empty box or the text "0", spaces ignored, counts as zero.
bool boxIsZero(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}
} // namespace

// Always returns false, so a check can end with return stop(...).
bool SaveChecks::stop(const QString &message, const QString &focus)
{
    m_ctx.dialogs.inform(message);
    if (!focus.isEmpty())
        m_ctx.setFocus(focus);
    return false;
}

void SaveChecks::laneStatus(QChar lane)
{
    LaneState &st = m_ctx.state.lane(lane);
    // A red-lit lane keeps its status and gets a total of 99.999; every other lane is marked valid
    // on screen and to the companions.
    if (st.burned()) {
        st.Total = 99.999;
        return;
    }
    StateDisplay::setLaneStatus(m_ctx.state, m_ctx.display, lane, LaneStatus::Valid);
    m_ctx.display.setVisible(QStringLiteral("imgStatus%1V").arg(lane), true);
    m_ctx.send(QStringLiteral("status") + lane + QLatin1Char(':'), QStringLiteral("Valido"));
}

void SaveChecks::missingTotal(QChar lane)
{
    const LaneState &st = m_ctx.state.lane(lane);
    // A total under 1 second, such as 0 when no time came, marks the lane as having no total
    // unless it is red-lit.
    if (st.Total < 1 && st.status != LaneStatus::RedLight) {
        StateDisplay::setLaneStatus(m_ctx.state, m_ctx.display, lane, LaneStatus::NoTotal);
        m_ctx.display.setVisible(QStringLiteral("imgStatus%1V").arg(lane), false);
    }
}

bool SaveChecks::jeepChecks()
{
    if (!m_ctx.state.campeonato.jeep)
        return true;
    // Every red-lit lane is marked first, so both lanes show it even when the penalty check stops
    // at lane A.
    for (const QChar lane : {kA, kB})
        if (m_ctx.state.lane(lane).burned())
            StateDisplay::setLaneStatus(m_ctx.state, m_ctx.display, lane, LaneStatus::RedLight);
    // The first red-lit lane whose penalty box is empty or "0" stops the save with focus on that
    // box.
    for (const QChar lane : {kA, kB})
        if (m_ctx.state.lane(lane).burned() && boxIsZero(m_ctx.text(Controls::lane("edtPenal", lane))))
            return stop(jeepPenalty(lane), Controls::lane("edtPenal", lane));
    return true;
}

QString SaveChecks::vehicleIdentity(QChar lane) const
{
    const LaneState &st = m_ctx.state.lane(lane);
    if (st.CodVeiculo > 0)
        return QString::number(st.CodVeiculo);
    // Only training lanes fall back to the plate box; the "plate " prefix keeps a plate from
    // matching a vehicle code.
    if (st.training()) {
        const QString plate = m_ctx.text(Controls::edtPlaca(lane)).trimmed();
        if (!plate.isEmpty())
            return QStringLiteral("plate ") + plate;
    }
    return QString();
}

std::optional<SavePlan> SaveChecks::run()
{
    const LaneState &a = m_ctx.state.laneA;
    const LaneState &b = m_ctx.state.laneB;
    // Equal identities, such as car 12 in both lanes, stop the save before any status is set.
    if (vehicleIdentity(kA) == vehicleIdentity(kB)) {
        stop(sameVehicle());
        return std::nullopt;
    }
    laneStatus(kA);
    laneStatus(kB);
    for (const QChar lane : {kA, kB}) {
        // A lane with no identity is accepted unless it holds a total over 3 seconds.
        if (vehicleIdentity(lane).isEmpty() && m_ctx.state.lane(lane).Total > 3) {
            stop(noDriver(lane), Controls::lane("edtPlaca", lane));
            return std::nullopt;
        }
    }
    missingTotal(kA);
    missingTotal(kB);
    if (!jeepChecks())
        return std::nullopt;

    SavePlan plan;
    plan.a = laneRun(kA);
    plan.b = laneRun(kB);
    // Any training lane makes a training save that stores only the training lanes and skips the
    // regular checks.
    if (a.training() || b.training()) {
        plan.training = true;
        plan.storeA = a.training();
        plan.storeB = b.training();
        return plan;
    }
    return regularChecks(plan);
}

std::optional<SavePlan> SaveChecks::regularChecks(SavePlan plan)
{
    if (plan.a.codVeiculo == 0 && plan.b.codVeiculo == 0) {
        stop(noVehicle());
        return std::nullopt;
    }
    if (plan.a.codCateg == 0 && plan.b.codCateg == 0) {
        stop(noCategory());
        return std::nullopt;
    }
    if (plan.a.codVeiculo != 0) {
        if (plan.a.heat.isEmpty()) {
            stop(noHeat(kA));
            return std::nullopt;
        }
        // In pro solo, lane A with no penalty asks the operator; Yes stops the save and moves to
        // the penalty box, No goes on.
        if (m_ctx.state.proSolo() && plan.a.penalty == 0
            && m_ctx.dialogs.askYesNo(noPenaltyQuestion(), QStringLiteral("Confirmação"), false,
                                      OperatorDialogs::Icon::Warning)) {
            m_ctx.setFocus(QStringLiteral("edtPenalAProsolo"));
            return std::nullopt;
        }
        plan.storeA = true;
    }
    // Lane B is checked only for its heat and gets no penalty question.
    if (plan.b.codVeiculo != 0) {
        if (plan.b.heat.isEmpty()) {
            stop(noHeat(kB));
            return std::nullopt;
        }
        plan.storeB = true;
    }
    return plan;
}

LaneRun SaveChecks::laneRun(QChar lane) const
{
    const LaneState &st = m_ctx.state.lane(lane);
    LaneRun r;
    r.lane = lane;
    r.codVeiculo = st.CodVeiculo;
    r.codCateg = st.CodCateg;
    r.side = lane == kB ? QStringLiteral("Direita") : QStringLiteral("Esquerda");
    r.laneStatus = st.status;
    r.heat = st.heat;
    r.plate = m_ctx.text(Controls::lane("edtPlaca", lane));
    r.reacao = st.Reacao;
    r.pes60 = st.Pes60;
    r.pista = st.Pista;
    r.total = st.Total;
    r.parcial1 = st.Parcial1;
    r.parcial2 = st.Parcial2;
    r.velFinal = st.VelFinal;
    r.velParc1 = st.VelParc1;
    r.velParc2 = st.VelParc2;
    r.tempoTrap = st.TempoTrap;
    r.velInicial = st.VelInicial;
    // Lane A's penalty comes from the pro-solo box, lane B's from its own box.
    r.penalty = boxValue(m_ctx.text(lane == kB ? QStringLiteral("edtPenalB") : QStringLiteral("edtPenalAProsolo")));
    // In pro solo lane A's final time is penalty plus track time, so 1 + 6.5 gives 7.5; otherwise
    // it is the total.
    r.tfinal = lane == kA && m_ctx.state.proSolo() ? r.penalty + st.Pista : st.Total;
    r.tempoMin = st.TempoMin;
    r.minPistaTotal = st.MinPistaTotal;
    r.round = m_ctx.text(Controls::lane("cboxRound", lane));
    // An empty round box falls back to lane A's round.
    if (r.round.isEmpty())
        r.round = m_ctx.text(QStringLiteral("cboxRoundA"));
    QSqlQuery cat =
        m_ctx.db.exec(QStringLiteral("select MATA_MATA, NA_MOSCA, LISTA from categoria where codigo=:codigo"),
                      {{QStringLiteral("codigo"), st.CodCateg}});
    // A missing category or vehicle row leaves empty texts and a zero target.
    if (cat.next()) {
        r.mataMata = cat.value(0).toString();
        r.naMosca = cat.value(1).toString();
        r.lista = cat.value(2).toString();
    }
    QSqlQuery veh = m_ctx.db.exec(QStringLiteral("select TMP_ALVO, NOSHARK from veiculo where codigo=:codigo"),
                                  {{QStringLiteral("codigo"), st.CodVeiculo}});
    if (veh.next()) {
        r.target = veh.value(0).toDouble();
        r.noShark = veh.value(1).toString();
    }
    return r;
}
