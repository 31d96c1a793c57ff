// What every entry ends with: the best track time and the handicap head start; and the
// bracket opponent of a lane A entry.
#include "entry/DriverEntry.h"
#include "race/HeadStart.h"

#include "common/RaceFormats.h"
#include "race/ConsoleControls.h"


void DriverEntry::commonTail(QChar lane)
{
    storeBestTrackTime(lane);
    handicapHeadStart();
}

void DriverEntry::storeBestTrackTime(QChar lane)
{
    LaneState &st = m_ctx.state.lane(lane);
    NamedQuery *best = m_ctx.dm.qryMelhorTempoPista;
    best->close();
    best->setParam(QStringLiteral("cod_evento"), m_ctx.state.codEvento);
    best->setParam(QStringLiteral("cod_veiculo"), st.CodVeiculo);
    best->open();
    if (best->isEmpty())
        return;
    const double min = best->value(QStringLiteral("min")).toDouble();
    // Kept on the vehicle for the automatic dial of later events.
    NamedQuery *vehicle = m_ctx.dm.qryVeicEdt;
    vehicle->close();
    vehicle->setParam(QStringLiteral("codigo"), st.CodVeiculo);
    vehicle->open();
    if (!vehicle->isEmpty()) {
        vehicle->setValue(QStringLiteral("TMP_DIAL_AUTO"), min);
        vehicle->post();
    }
    st.MelhorPista = min;
    m_ctx.setText(Controls::lane("lblMelhorTempo", lane), RaceFormats::formatTime(min));
}

void DriverEntry::handicapHeadStart()
{
    // Lane A's category decides for both lanes.
    if (m_a.cat("TREE_MODE").toInt() != 2 || m_a.catText("DIAL_AUTO") != QLatin1String("S"))
        return;
    const auto head = HeadStart::compute(m_ctx.state.laneA, m_ctx.state.laneB);
    if (!head)
        return;
    const QChar slowerLane = QLatin1Char(head->lane);
    m_ctx.state.lane(slowerLane).DialMs = head->ms;
    m_ctx.setText(Controls::lane("lbltmpDial", slowerLane), QString::number(head->ms));
}

void DriverEntry::bracketOpponent()
{
    if (m_a.catText("MATA_MATA") != QLatin1String("S"))
        return;
    const LaneState &a = m_ctx.state.laneA;
    const auto opponent = m_rounds.opponent(a.CodCateg, m_ctx.text(QStringLiteral("cboxRoundA")), a.CodVeiculo);
    if (!opponent)
        return;
    // Lane B waits for the operator's Enter.
    setPlate(QLatin1Char('B'), opponent->plate);
    m_ctx.setText(QStringLiteral("lblRaceA"), QStringLiteral("RACE ") + QString::number(opponent->race));
}
