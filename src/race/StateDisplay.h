#pragma once

#include "race/ConsoleState.h"

class ConsoleDisplay;

// Changes a typed value and shows it: the state decides, the display follows.
namespace StateDisplay {
void setLaneStatus(ConsoleState &state, ConsoleDisplay &display, QChar lane, LaneStatus status);
void setStaging(ConsoleState &state, ConsoleDisplay &display, StagingStep step);
// Enables the pairing commands and the entry controls of the phase.
void setPairingPhase(ConsoleState &state, ConsoleDisplay &display, PairingPhase phase);
void setStartAction(ConsoleState &state, ConsoleDisplay &display, StartAction action);
void setHeat(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &heat);
void setDriverShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &name);
void setTrapShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &text);
void setSixtyShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &text);
void setPositionShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &text);
void setTrackShown(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &text);
// Blanks a lane's time labels (reaction, 60 ft, splits, total, track) with one text and its
// speed label with another.
void showLaneTimes(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &time,
                   const QString &speed);

// Captions of the state in the console's language.
QString stagingCaption(StagingStep step, Language language);
QString startCaption(StartAction action, Language language);
// Shows the staging and start buttons' captions again, after a change of language. In the
// first step the staging button keeps its fixed caption ("Check(F5)").
void showCaptions(const ConsoleState &state, ConsoleDisplay &display);
} // namespace StateDisplay
