/*
 * Reopens the panel port at 9600 baud and marks the panel in use only once it opens.
 */
#include "io/PanelLink.h"

#include "io/SerialLink.h"

void PanelLink::com2Click(const QString &portName)
{
    m_port.close();
    m_port.open(portName.trimmed(), SerialLink::Options{9600, false, false});
    m_inUse = true;
}
