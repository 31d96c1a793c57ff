#pragma once

#include "partner/PartnerContext.h"

class PartnerCommands;
class SerialLink;

// Opening and closing the partner controller's port (Modem_Ser) from the console.
class PartnerConnector
{
public:
    PartnerConnector(SerialLink &port, PartnerContext &context, PartnerCommands &commands);

    // The connect button with equipment 'P'. An error opening the port throws RaceError.
    void connectPort(const QString &portText);
    void close();
    // The auto-start and scoreboard pictures follow the partner options.
    void showIndicators();

    static constexpr qint32 kBaud = 19200;

private:
    SerialLink &m_port;
    PartnerContext &m;
    PartnerCommands &m_commands;
};
