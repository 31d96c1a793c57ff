/*
 * A failed write clears the shared flag, so later writes return at once and the failure is
 * reported only once.
 */
#include "io/PanelPort.h"

#include "common/RaceError.h"

void PanelPort::write(const QByteArray &bytes)
{
    if (!m_inUse)
        return;
    try {
        m_port.write(bytes);
    } catch (const RaceError &e) {
        m_inUse = false;
        if (m_report)
            m_report(offMessage(e.message()));
    }
}
