#pragma once

#include <QtGlobal>

// What one peer may send: a burst up to burstBytes, refilled at bytesPerSecond. Companion
// messages are a few dozen bytes, so a peer over it is pouring out something else.
class InboundAllowance
{
public:
    InboundAllowance(qint64 burstBytes, qint64 bytesPerSecond, qint64 nowMs);

    // False once the bytes read at nowMs take the peer past its allowance.
    bool take(qint64 bytes, qint64 nowMs);

private:
    qint64 m_burst;
    qint64 m_perSecond;
    qint64 m_left;
    qint64 m_at;
};
