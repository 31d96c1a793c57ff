#pragma once

#include "partner/PartnerFrame.h"
#include "partner/PartnerLogText.h"

#include <QObject>

#include <functional>

class LogList;
class TextPort;

// The partner controller's serial link (Modem_Ser): framing and sending a payload, taking
// good frames in, the busy-wait, the link state and the debug console. Half-duplex: callers
// send one frame and then wait, processing events, for its reply.
class PartnerLink : public QObject
{
    Q_OBJECT
public:
    // txLog and rxLog are the partner debug console's sent and received logs.
    PartnerLink(TextPort &port, LogList &txLog, LogList &rxLog, QObject *parent = nullptr);

    // DTR of the port; false when the port refuses it (a pseudo-terminal has no DTR).
    std::function<bool(bool on)> setDtr;
    // Where the one-time note about a refused DTR goes.
    std::function<void(const QString &)> notice;

    bool PortaConectada = false;
    bool LinhaOcupada = false;
    quint32 InicioEspera = 0;
    bool ErroLeitura = false;
    PartnerLogSwitches switches;

    const QByteArray &RxAcumulado() const { return m_rx.RxAcumulado(); }
    const QByteArray &UltimaResposta() const { return m_rx.UltimaResposta(); }
    void clearReply() { m_rx.clearReply(); }

    void SWrite(const QByteArray &payload);
    QByteArray SRead();
    void xDelay(int ms);
    // direction 1 = sent, 0 = received.
    void AddLog(const QByteArray &bytes, int direction);
    // The port's receive event.
    void Modem_SerRxBuf(const char *bytes, qsizetype count);
    void onReceived(const QByteArray &bytes) { Modem_SerRxBuf(bytes.constData(), bytes.size()); }

    // Both debug logs emptied, as every exchange begins.
    void clearLogs();
    // Sets DTR, noting once per link when the port refuses it.
    void raiseDtr(bool on);

    // A request of the time reading or the LED frame: waits 150 ms when the line is busy,
    // marks it busy and sends. request() also waits 15 ms and starts the reply wait.
    void spaceOut();
    void request(const QByteArray &payload);
    // Starts the reply wait's time measurement.
    void startWait();
    // SRead and event processing until the reply holds header or timeoutMs have passed
    // since InicioEspera. True when the header was seen in time.
    bool waitReply(const QByteArray &header, int timeoutMs);

private:
    TextPort &m_port;
    LogList &m_txLog;
    LogList &m_rxLog;
    PartnerRxFramer m_rx;
    bool m_dtrNoted = false;
};
