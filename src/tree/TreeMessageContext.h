#pragma once

#include "common/CompanionSender.h"
#include "common/LogList.h"
#include "common/RaceError.h"
#include "io/TextPort.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "race/TvDisplay.h"

#include <functional>

// What the controller's messages act on and relay to. The panel and the TV may be absent;
// they are written only while the console state says they are in use.
struct TreeMessageContext
{
    ConsoleState &state;
    ConsoleDisplay &display;
    CompanionSender &companion;
    TextPort &controller;
    TextPort *panel = nullptr;
    TvDisplay *tv = nullptr;
    LogList &debugLog;   // Memo1: emptied by CR
    LogList &runLog;     // Memo2: every line, saved by "stop" and by the save step
    LogList &rxDebugLog; // hidden: the same lines and the "#FIM!" / "#Alinhar!" marks
    // Position of a vehicle in its category among the event's valid runs; 0 = none yet.
    std::function<int(int codCategoria, int codVeiculo)> position;
    // The on-screen tree animation, started by the controller's start word.
    std::function<void()> startTreeAnimation;
    // The program-wide error handler, for failures that must not stop the timing.
    std::function<void(const QString &)> reportError;

    void toController(const QString &text) { controller.write(text.toLatin1()); }

    void toPanel(const QString &text)
    {
        if (!panel || !state.panelOn)
            return;
        // A failing display is reported but must not stop the timing of this read.
        try {
            panel->write(text.toLatin1());
        } catch (const RaceError &e) {
            report(e);
        }
    }

    // A failure that must not stop the timing of this read.
    void report(const RaceError &e)
    {
        if (reportError)
            reportError(e.message());
        else
            debugLog.append(e.message());
    }

    void toTv(const QString &label, const QString &text)
    {
        if (tv && state.tvOn)
            tv->setText(label, text);
    }

    void send(const QString &key, const QString &value = QString()) { companion.send(key, value); }
};
