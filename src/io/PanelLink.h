#pragma once

#include <QString>

class SerialLink;

// The lane display panel attached straight to the console (VaComm2), opened from the hidden
// service control "Com2". Once open it stays in use until the program ends.
class PanelLink
{
public:
    PanelLink(SerialLink &port, bool &inUse) : m_port(port), m_inUse(inUse) {}

    // Throws RaceError when the port cannot be opened; the panel then stays off.
    void com2Click(const QString &portName);

    static QString defaultPortName() { return QStringLiteral("/dev/ttyUSB1"); }

private:
    SerialLink &m_port;
    bool &m_inUse; // read by everything that writes panel texts
};
