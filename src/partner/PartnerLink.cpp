/*
 * Drives half-duplex exchanges with the partner controller: SWrite frames a payload and pulses DTR
 * around the write, the port's receive event feeds bytes to the receive framer, and waitReply
 * polls the last good reply while processing events. request chains the busy wait, the send and
 * the start of the reply timer; the connected flag, busy flag and wait start are public state
 * shared with callers.
 */
#include "partner/PartnerLink.h"

#include "common/LogList.h"
#include "common/RaceError.h"
#include "io/TextPort.h"
#include "platform/Clock.h"

#include <QDebug>

namespace {
// Granularity of the reply waits: a reply is taken within a millisecond of its EOT.
constexpr int kWaitStepMs = 1;
constexpr int kBusyWaitMs = 150;
constexpr int kAfterSendMs = 15;
} // namespace

PartnerLink::PartnerLink(TextPort &port, LogList &txLog, LogList &rxLog, QObject *parent)
    : QObject(parent), m_port(port), m_txLog(txLog), m_rxLog(rxLog)
{
    // Default sink for the one-time DTR note; callers may replace it.
    notice = [](const QString &text) { qInfo().noquote() << text; };
}

void PartnerLink::SWrite(const QByteArray &payload)
{
    if (!PortaConectada)
        return;
    // Dropping the old reply keeps a reply to an earlier frame from satisfying this frame's wait.
    m_rx.clearReply();
    const QByteArray frame = PartnerFrame::wrap(payload);
    // DTR goes low 10 ms before the write and back high 5 ms after it; these waits process events,
    // so received bytes can be taken in meanwhile.
    raiseDtr(false);
    xDelay(10);
    try {
        m_port.write(frame);
        AddLog(frame, 1);
    } catch (const RaceError &) {
        // Not all bytes accepted: nothing is logged or retried; the reply wait runs out.
    }
    xDelay(5);
    raiseDtr(true);
    xDelay(5);
}

QByteArray PartnerLink::SRead()
{
    const QByteArray reply = m_rx.UltimaResposta();
    if (!reply.isEmpty())
        AddLog(reply, 0);
    return reply;
}

void PartnerLink::xDelay(int ms) { Clock::current().waitProcessingEvents(ms); }

void PartnerLink::AddLog(const QByteArray &bytes, int direction)
{
    // Direction 1 selects the sent log; any other value selects the received log.
    LogList &log = direction == 1 ? m_txLog : m_rxLog;
    for (const QString &line : PartnerLogText::lines(bytes, direction == 1, switches))
        log.append(line);
}

void PartnerLink::Modem_SerRxBuf(const char *bytes, qsizetype count) { m_rx.feed(bytes, count); }

void PartnerLink::clearLogs()
{
    m_txLog.clear();
    m_rxLog.clear();
}

void PartnerLink::raiseDtr(bool on)
{
    // No DTR hook, a successful set, or an earlier note all return silently, so a refusing port is
    // reported once per link.
    if (!setDtr || setDtr(on) || m_dtrNoted)
        return;
    m_dtrNoted = true;
    if (notice)
        notice(QStringLiteral("Porta sem controle de DTR: a comunicação segue sem ele"));
}

void PartnerLink::spaceOut()
{
    if (LinhaOcupada)
        xDelay(kBusyWaitMs);
    LinhaOcupada = true;
}

void PartnerLink::request(const QByteArray &payload)
{
    spaceOut();
    SWrite(payload);
    xDelay(kAfterSendMs);
    startWait();
}

void PartnerLink::startWait() { InicioEspera = quint32(Clock::current().elapsedMs()); }

bool PartnerLink::waitReply(const QByteArray &header, int timeoutMs)
{
    Clock &clock = Clock::current();
    for (;;) {
        if (SRead().contains(header))
            return true;
        // Unsigned subtraction keeps the elapsed time right even when the 32-bit millisecond count
        // wraps between the wait's start and now.
        if (quint32(clock.elapsedMs()) - InicioEspera >= quint32(timeoutMs))
            return false;
        clock.waitProcessingEvents(kWaitStepMs);
    }
}
