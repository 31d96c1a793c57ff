#include "net/InboundAllowance.h"

#include <algorithm>

InboundAllowance::InboundAllowance(qint64 burstBytes, qint64 bytesPerSecond, qint64 nowMs)
    : m_burst(burstBytes), m_perSecond(bytesPerSecond), m_left(burstBytes), m_at(nowMs)
{
}

bool InboundAllowance::take(qint64 bytes, qint64 nowMs)
{
    const qint64 elapsed = std::max<qint64>(0, nowMs - m_at);
    // Capped before the product: a peer quiet for days must not overflow it.
    const qint64 refill = std::min(elapsed, qint64(24 * 3600 * 1000)) * m_perSecond / 1000;
    m_left = std::min(m_burst, m_left + refill);
    m_at = nowMs;
    m_left -= bytes;
    return m_left >= 0;
}
