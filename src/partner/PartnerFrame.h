#pragma once

#include <QByteArray>

// The partner controller's framing: ESC ESC ESC + payload + checksum + EOT. Pure: bytes in,
// frames out.
namespace PartnerFrame {

constexpr char ESC = 0x1B;
constexpr char EOT = 0x04;
constexpr char ACK = 0x06;

// ((0x100 - (sum mod 0x100)) mod 0x100) OR 0x80 over the payload bytes as unsigned values.
char checksum(const QByteArray &payload);
// The bytes on the wire for a payload.
QByteArray wrap(const QByteArray &payload);

} // namespace PartnerFrame

// The receive state machine: every ESC restarts the frame, 0x00 is skipped, EOT checks the
// checksum and keeps the frame as the last good reply.
class PartnerRxFramer
{
public:
    void feed(const char *bytes, qsizetype count);
    void feed(const QByteArray &bytes) { feed(bytes.constData(), bytes.size()); }

    // The frame being received: ESC and the bytes since.
    const QByteArray &RxAcumulado() const { return m_rx; }
    // ESC, payload, checksum and EOT of the last good frame; empty when there is none.
    const QByteArray &UltimaResposta() const { return m_reply; }
    void clearReply() { m_reply.clear(); }

private:
    void endOfFrame();

    QByteArray m_rx;
    QByteArray m_reply;
};
