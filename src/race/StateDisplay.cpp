#include "race/StateDisplay.h"

#include "race/ConsoleControls.h"
#include "race/ConsoleDisplay.h"

namespace StateDisplay {

void setLaneStatus(ConsoleState &state, ConsoleDisplay &display, QChar lane, LaneStatus status)
{
    state.lane(lane).status = status;
    display.setText(Controls::lblStatus(lane), LaneStatusText::stored(status, lane));
}

QString stagingCaption(StagingStep step)
{
    switch (step) {
    case StagingStep::Stage: return QStringLiteral("Alinhar");
    case StagingStep::Abort: return QStringLiteral("Abortar");
    case StagingStep::Check: break;
    }
    return QStringLiteral("Check");
}

void setStaging(ConsoleState &state, ConsoleDisplay &display, StagingStep step)
{
    state.staging = step;
    // The button's pictures: 12 check, 7 stage, 1 abort.
    const int image = step == StagingStep::Stage ? 7 : step == StagingStep::Abort ? 1 : 12;
    display.setText(Controls::btnAlinhar(), stagingCaption(step));
    display.setImage(Controls::btnAlinhar(), image);
}

void setPairingPhase(ConsoleState &state, ConsoleDisplay &display, PairingPhase phase)
{
    state.pairing = phase;
    const bool open = phase == PairingPhase::Open;
    display.setEnabled(Controls::btnNova(), phase == PairingPhase::Ready);
    // Swapping lanes enters both drivers again: only while entry is possible.
    for (const QString &control : {Controls::btnSalvar(), Controls::btnCancelar(), QStringLiteral("btnTrocaPista"),
                                   Controls::edtPlaca(QLatin1Char('A')), Controls::edtPlaca(QLatin1Char('B')),
                                   QStringLiteral("dbgPilotosA")})
        display.setEnabled(control, open);
}

QString startCaption(StartAction action)
{
    return action == StartAction::Abort ? QStringLiteral("Abortar") : QStringLiteral("Largada");
}

void setStartAction(ConsoleState &state, ConsoleDisplay &display, StartAction action)
{
    state.startAction = action;
    display.setText(Controls::btnLargada(), startCaption(action));
}

void setHeat(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &heat)
{
    state.lane(lane).heat = heat;
    display.setText(Controls::cbBateria(lane), heat);
}

void setDriverShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &name)
{
    state.lane(lane).driverShown = name;
    display.setText(Controls::lane("lblPiloto", lane), name);
}

void setTrapShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &text)
{
    state.lane(lane).trapShown = text;
    display.setText(Controls::lane("lblV", lane), text);
}

} // namespace StateDisplay
