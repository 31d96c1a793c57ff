#pragma once

#include "io/SerialLink.h"
#include "partner/PartnerCommands.h"
#include "partner/PartnerConnector.h"
#include "partner/PartnerContext.h"
#include "partner/PartnerIndicators.h"
#include "partner/PartnerLink.h"
#include "partner/PartnerPanel.h"
#include "partner/PartnerTimeReading.h"

#include <QObject>

// The partner controller's side of the console in one piece: its port Modem_Ser, the link,
// the panel options, the commands and the time reading, sharing the console's state.
class PartnerStation : public QObject
{
    Q_OBJECT
public:
    // txLog / rxLog: the partner debug console's sent and received logs. They are emptied
    // before every exchange, so they must not be logs kept for anything else.
    PartnerStation(ConsoleState &state, ConsoleDisplay &display, CompanionSender &companion, OperatorDialogs &dialogs,
                   LogList &txLog, LogList &rxLog, QObject *parent = nullptr);

    SerialLink &port() { return m_port; }
    PartnerLink &link() { return m_link; }
    PartnerPanel &panel() { return m_panel; }
    PartnerContext &context() { return m_context; }
    PartnerCommands &commands() { return m_commands; }
    PartnerTimeReading &reading() { return m_reading; }
    PartnerConnector &connector() { return m_connector; }
    PartnerIndicators &indicators() { return m_indicators; }

    // Equipment 'P' shows the partner buttons instead of the tree controller's.
    static void showButtons(ConsoleDisplay &display, bool partner);

signals:
    // The controller went away: its port is closed and the poll stopped; told once.
    void lost(const QString &reason);

private:
    SerialLink m_port;
    PartnerPanel m_panel;
    PartnerLink m_link;
    PartnerContext m_context;
    PartnerTimeReading m_reading;
    PartnerCommands m_commands;
    PartnerConnector m_connector;
    PartnerIndicators m_indicators;
};
