#pragma once

#include "CompanionLink.h"
#include "ConsoleDisplay.h"
#include "ConsoleState.h"
#include "DbKeepAlive.h"
#include "ErrorHandler.h"
#include "LogList.h"
#include "SerialLink.h"
#include "TfrmPrincipal.h"
#include "TreeLinkController.h"
#include "TreeMessageHandler.h"
#include "TreeReceiver.h"

#include <QObject>

class OperatorDialogs;
class RaceConnection;
class TDM;

// The console assembled: the window, the shared state and the collaborators that act on it,
// wired to each other. One per program; tests build their own on a free hub port.
class ConsoleApp : public QObject
{
    Q_OBJECT
public:
    ConsoleApp(RaceConnection &connection, TDM &dm, OperatorDialogs &dialogs, quint16 hubPort,
               QObject *parent = nullptr);

    TfrmPrincipal &window() { return m_window; }
    ConsoleState &state() { return m_state; }
    ConsoleDisplay &display() { return m_display; }
    LogList &debugLog() { return m_debugLog; }
    LogList &runLog() { return m_runLog; }
    SerialLink &treeLink() { return m_tree; }
    CompanionLink &companions() { return m_companions; }
    ErrorHandler &errors() { return m_errors; }
    DbKeepAlive &keepAlive() { return m_keepAlive; }

    // Reads the championship and event now current in the data module.
    void loadRaceContext();

private:
    // Runs an operator action; an error goes to the program-wide handler and the console goes on.
    template <typename F>
    void guarded(F &&action);
    void wireWindow();
    void exportSchema();
    void startUpDuties();

    RaceConnection &m_connection;
    TDM &m_dm;
    LogList m_debugLog;   // Memo1
    LogList m_runLog;     // Memo2, the event log
    LogList m_rxDebugLog; // the hidden list of controller lines and marks
    ConsoleDisplay m_display;
    ConsoleState m_state;
    TfrmPrincipal m_window;
    ErrorHandler m_errors;
    SerialLink m_tree;
    SerialLink m_panel;
    CompanionLink m_companions;
    TreeMessageHandler m_handler;
    TreeReceiver m_receiver;
    TreeLinkController m_link;
    DbKeepAlive m_keepAlive;
};
