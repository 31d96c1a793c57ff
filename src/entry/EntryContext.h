#pragma once

#include "common/CompanionSender.h"
#include "data/DataModule.h"
#include "io/TextPort.h"
#include "platform/OperatorDialogs.h"
#include "race/ConsoleControls.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"

#include <functional>

// What driver entry reads and writes: the lanes, the window's controls by name, the tree
// controller, the companions, the operator's message boxes and the data module.
struct EntryContext
{
    ConsoleState &state;
    ConsoleDisplay &display;
    CompanionSender &companion;
    TextPort &controller;
    OperatorDialogs &dialogs;
    TDM &dm;
    // The lane display panel; written only while the console state says it is open.
    TextPort *panel = nullptr;
    // Moves the keyboard focus to the named control.
    std::function<void(const QString &control)> focus;
    // The program-wide error handler, for a failing lane display.
    std::function<void(const QString &message)> reportError;

    RaceConnection &db() const { return dm.connection(); }
    void toController(const QString &text) const { controller.write(text.toLatin1()); }
    void send(const QString &key, const QString &value) const { companion.send(key, value); }
    QString text(const QString &control) const { return display.text(control); }
    void setText(const QString &control, const QString &text) const { display.setText(control, text); }
    void setFocus(const QString &control) const
    {
        if (focus)
            focus(control);
    }
};

inline QChar otherLane(QChar lane) { return lane == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A'); }
