/*
 * Each setter writes a value into the shared ConsoleState and then pushes the matching text, image
 * or enabled flag to ConsoleDisplay, so the state and what the operator sees change together.
 * Captions come from CaptionTable in the state's language. showCaptions repaints them from the
 * stored state after a language change. The lane text setters go through one helper that takes a
 * pointer to the LaneState field, which keeps each label tied to the field it mirrors.
 */
#include "race/StateDisplay.h"

#include "i18n/CaptionTable.h"
#include "race/ConsoleControls.h"
#include "race/ConsoleDisplay.h"

namespace StateDisplay {

void setLaneStatus(ConsoleState &state, ConsoleDisplay &display, QChar lane, LaneStatus status)
{
    state.lane(lane).status = status;
    // The label shows the stored wire text, not a translated caption; None leaves it blank.
    display.setText(Controls::lblStatus(lane), LaneStatusText::stored(status, lane));
}

QString stagingCaption(StagingStep step, Language language)
{
    using CaptionTable::StateCaption;
    switch (step) {
    case StagingStep::Stage: return CaptionTable::text(StateCaption::Stage, language);
    case StagingStep::Abort: return CaptionTable::text(StateCaption::Abort, language);
    // Check falls through to the return below, which also covers any value outside the enum.
    case StagingStep::Check: break;
    }
    return CaptionTable::text(StateCaption::Check, language);
}

void setStaging(ConsoleState &state, ConsoleDisplay &display, StagingStep step)
{
    state.staging = step;
    // The button's pictures: 12 check, 7 stage, 1 abort.
    const int image = step == StagingStep::Stage ? 7 : step == StagingStep::Abort ? 1 : 12;
    display.setText(Controls::btnAlinhar(), stagingCaption(step, state.language));
    display.setImage(Controls::btnAlinhar(), image);
}

void setPairingPhase(ConsoleState &state, ConsoleDisplay &display, PairingPhase phase)
{
    state.pairing = phase;
    const bool open = phase == PairingPhase::Open;
    // Nova is enabled only in Ready, so NoLink and Open both disable it, while the entry controls
    // follow Open alone.
    display.setEnabled(Controls::btnNova(), phase == PairingPhase::Ready);
    // Swapping lanes enters both drivers again: only while entry is possible.
    for (const QString &control : {Controls::btnSalvar(), Controls::btnCancelar(), QStringLiteral("btnTrocaPista"),
                                   Controls::edtPlaca(QLatin1Char('A')), Controls::edtPlaca(QLatin1Char('B')),
                                   QStringLiteral("dbgPilotosA")})
        display.setEnabled(control, open);
}

QString startCaption(StartAction action, Language language)
{
    using CaptionTable::StateCaption;
    // Any action other than Abort shows the Start caption.
    return CaptionTable::text(action == StartAction::Abort ? StateCaption::Abort : StateCaption::Start, language);
}

void setStartAction(ConsoleState &state, ConsoleDisplay &display, StartAction action)
{
    state.startAction = action;
    // The caption uses the language held at the time of the call; showCaptions redraws it when the
    // language changes.
    display.setText(Controls::btnLargada(), startCaption(action, state.language));
}

void showCaptions(const ConsoleState &state, ConsoleDisplay &display)
{
    if (state.staging != StagingStep::Check)
        display.setText(Controls::btnAlinhar(), stagingCaption(state.staging, state.language));
    display.setText(Controls::btnLargada(), startCaption(state.startAction, state.language));
}

namespace {
// A lane text the logic keeps and the lane's label shows.
void showLaneText(ConsoleState &state, ConsoleDisplay &display, QChar lane, QString LaneState::*field,
                  const QString &control, const QString &text)
{
    // The pointer-to-member picks which LaneState text field mirrors the control, so the state and
    // the label receive the same text.
    state.lane(lane).*field = text;
    display.setText(control, text);
}
} // namespace

void setHeat(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &heat)
{
    showLaneText(state, display, lane, &LaneState::heat, Controls::cbBateria(lane), heat);
}

void setDriverShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &name)
{
    showLaneText(state, display, lane, &LaneState::driverShown, Controls::lane("lblPiloto", lane), name);
}

void setTrapShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &text)
{
    showLaneText(state, display, lane, &LaneState::trapShown, Controls::lane("lblV", lane), text);
}

void setSixtyShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &text)
{
    showLaneText(state, display, lane, &LaneState::sixtyShown, Controls::lane("lblP", lane), text);
}

void setPositionShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &text)
{
    showLaneText(state, display, lane, &LaneState::positionShown, Controls::lane("lblPos", lane), text);
}

void setTrackShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &text)
{
    showLaneText(state, display, lane, &LaneState::trackShown, Controls::lane("lblPista", lane), text);
}

void showLaneTimes(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &time,
                   const QString &speed)
{
    // These four labels have no LaneState field, so only the display changes for them. The 60 ft,
    // track and trap labels also update the state through their setters.
    for (const char *label : {"lblR", "lbl50", "lbl100", "lblF"})
        display.setText(Controls::lane(label, lane), time);
    setSixtyShown(state, display, lane, time);
    setTrackShown(state, display, lane, time);
    setTrapShown(state, display, lane, speed);
}

} // namespace StateDisplay
