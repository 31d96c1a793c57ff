#pragma once

#include "common/CompanionSender.h"
#include "common/LogList.h"
#include "data/RaceConnection.h"
#include "io/TextPort.h"
#include "platform/OperatorDialogs.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"

#include <QVariant>

#include <functional>

// What the save step reads and writes: the lanes, the window's controls by name, the
// companions, the operator's boxes, the database and the run log.
struct SaveContext
{
    ConsoleState &state;
    ConsoleDisplay &display;
    CompanionSender &companion;
    OperatorDialogs &dialogs;
    RaceConnection &db;
    LogList &runLog;
    // The lane display panel; written only while the console state says it is open.
    TextPort *panel = nullptr;
    std::function<void(const QString &control)> focus;
    // The program-wide error handler.
    std::function<void(const QString &message)> reportError;
    // configuracao.LADO_PISTA.
    std::function<QString()> trackSide;
    // A column of the driver entered in a lane (VEICULO, PILOTO), for training rows.
    std::function<QVariant(QChar lane, const QString &field)> enteredDriver;
    // Lane A's result list, reloaded after its run is stored.
    std::function<void(QChar lane)> reloadResults;
    // The run ticket (automatic tickets).
    std::function<void()> printTicket;
    // The TV window's lane sum label, when the TV is in use.
    std::function<void(QChar lane, const QString &text)> tvSum;
    // The new pairing that follows a save.
    std::function<void()> newPairing;
    // The tree controller, which relays the final speeds to the lane displays.
    TextPort *controller = nullptr;

    QString text(const QString &control) const { return display.text(control); }
    void setText(const QString &control, const QString &value) const { display.setText(control, value); }
    void send(const QString &key, const QString &value) const { companion.send(key, value); }
    void setFocus(const QString &control) const
    {
        if (focus)
            focus(control);
    }
    void toPanel(const QString &text) const
    {
        if (panel && state.panelOn)
            panel->write(text.toLatin1());
    }
};
