/*
 * Builds outgoing partner frames and reassembles incoming ones byte by byte, keeping only the last
 * frame whose checksum matches.
 */
#include "partner/PartnerFrame.h"

char PartnerFrame::checksum(const QByteArray &payload)
{
    quint16 sum = 0;
    for (const char c : payload)
        sum = quint16(sum + quint8(c));
    // Example: payload "AB" sums 0x41 + 0x42 = 0x83; 0x100 - 0x83 = 0x7D; with bit 7 set the
    // checksum is 0xFD.
    return char(((0x100 - (sum & 0xFF)) & 0xFF) | 0x80);
}

QByteArray PartnerFrame::wrap(const QByteArray &payload)
{
    QByteArray frame(3, ESC);
    frame.reserve(payload.size() + 5);
    frame += payload;
    frame += checksum(payload);
    frame += EOT;
    return frame;
}

void PartnerRxFramer::feed(const char *bytes, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c == PartnerFrame::EOT) {
            endOfFrame();
        } else if (c == PartnerFrame::ESC) {
            // A new frame drops the previous good reply, and repeated leading ESCs collapse into
            // one.
            m_reply.clear();
            m_rx = QByteArray(1, PartnerFrame::ESC);
        } else if (c != 0) {
            m_rx += c;
        }
    }
}

void PartnerRxFramer::endOfFrame()
{
    // The payload sits between the first byte (ESC) and the last (the checksum).
    if (m_rx.size() >= 2 && PartnerFrame::checksum(m_rx.mid(1, m_rx.size() - 2)) == m_rx.back())
        m_reply = m_rx + PartnerFrame::EOT;
    // Cleared whether or not the checksum matched, so a bad frame leaves no reply and the next
    // frame starts fresh.
    m_rx.clear();
}
