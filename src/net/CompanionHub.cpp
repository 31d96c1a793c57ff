/*
 * Runs the hub that companion programs connect to: every chunk read from one peer is written to
 * all connected peers, the sender included. The console's own client is recognized by its loopback
 * address and port. Each accepted socket is tracked in m_connections with its last-traffic time
 * and its inbound allowance. forget removes all three entries and is the path every socket takes
 * out, whether it disconnected, failed, went idle, sent too much or fell behind. A timer checks
 * for idle peers, and each new connection triggers a greeting sent through the console's sender.
 */
#include "net/CompanionHub.h"

#include "common/CompanionSender.h"
#include "common/LogList.h"
#include "net/CompanionMessages.h"
#include "platform/Clock.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace {

const QByteArray kWhatsConnected = QByteArrayLiteral("EnviaWhats:Conectado");
const QByteArray kWhatsDisconnected = QByteArrayLiteral("EnviaWhats:Desconectou");

// IPv4 peers of a dual-stack listener show as ::ffff:a.b.c.d; the log wants a.b.c.d.
QHostAddress peerAddress(const QTcpSocket *socket)
{
    const QHostAddress peer = socket->peerAddress();
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : peer;
}

QString peerText(const QTcpSocket *socket) { return peerAddress(socket).toString(); }

// Milliseconds from the shared Clock; only differences between two readings are used here.
qint64 now() { return Clock::current().elapsedMs(); }

} // namespace

CompanionHub::CompanionHub(LogList &memo1, CompanionSender &sender, QObject *parent)
    : QObject(parent), m_memo1(memo1), m_sender(sender), m_server(this)
{
    connect(&m_server, &QTcpServer::newConnection, this, &CompanionHub::acceptPending);
    connect(&m_server, &QTcpServer::acceptError, this, &CompanionHub::acceptAgainLater);
    connect(&m_idleCheck, &QTimer::timeout, this, &CompanionHub::dropIdlePeers);
    // Derives the idle-check interval from the default limits before start runs the timer.
    setLimits(m_limits);
}

CompanionHub::~CompanionHub()
{
    // The sockets are children of the server; let none call back into a hub going away.
    for (QTcpSocket *socket : std::as_const(m_connections)) {
        socket->disconnect(this);
        delete socket;
    }
}

void CompanionHub::setGreetingProvider(std::function<CompanionGreeting()> provider)
{
    m_greeting = std::move(provider);
}

void CompanionHub::setLimits(const HubLimits &limits)
{
    m_limits = limits;
    // A quarter of the idle time: a quiet peer goes within 1.25 times it.
    m_idleCheck.setInterval(qBound(10, m_limits.idleMs / 4, 60 * 1000));
}

bool CompanionHub::start()
{
    if (m_server.isListening())
        return true;
    if (m_server.listen(QHostAddress::Any, m_port)) {
        m_lastError.clear();
        // The idle check runs only while the server is listening; stop halts it.
        m_idleCheck.start();
        return true;
    }
    // A port held by another program gets its own message; other failures carry Qt's error text.
    if (m_server.serverError() == QAbstractSocket::AddressInUseError)
        m_lastError = tr("Porta %1 em uso: servidor de companheiros não iniciado").arg(m_port);
    else
        m_lastError = tr("Servidor de companheiros não iniciado na porta %1: %2")
                          .arg(m_port)
                          .arg(m_server.errorString());
    emit startFailed(m_lastError);
    return false;
}

void CompanionHub::stop()
{
    m_server.close();
    m_idleCheck.stop();
    m_lastTraffic.clear();
    m_allowance.clear();
    // The list is taken out and each socket is cut from this before the abort, so aborting
    // triggers no forget and no handler.
    const QList<QTcpSocket *> sockets = std::exchange(m_connections, {});
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void CompanionHub::acceptPending()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Refused sockets never enter the lists, so they get no greeting and no allowance.
        if (m_connections.size() >= m_limits.maxConnections) {
            refuse(socket);
            continue;
        }
        // Caps what one readAll in readFrom can return, which bounds each relayed chunk.
        socket->setReadBufferSize(kReadChunkBytes);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
        // An error that leaves the socket connected is ignored; only an error that has ended the
        // connection removes the socket.
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
            if (socket->state() == QAbstractSocket::UnconnectedState)
                forget(socket);
        });
        m_connections.append(socket);
        // Both entries start at the accept time, so a silent peer has the full idle time before it
        // is dropped.
        m_lastTraffic.insert(socket, now());
        m_allowance.insert(socket, InboundAllowance(m_limits.inboundBurstBytes, m_limits.inboundBytesPerSecond, now()));
        m_memo1.append(QStringLiteral("Servidor :> Conectado => ") + peerText(socket));
        // The greeting goes out through the console's sender, not to the new socket directly.
        sendGreeting();
    }
}

void CompanionHub::refuse(QTcpSocket *socket)
{
    m_memo1.append(QStringLiteral("Servidor :> Recusado (limite de %1 conexões) => ").arg(m_limits.maxConnections)
                   + peerText(socket));
    socket->abort();
    socket->deleteLater();
}

void CompanionHub::acceptAgainLater()
{
    // The server has stopped accepting; what failed one accept (memory, buffers, a peer
    // gone before it was taken in) seldom lasts.
    m_memo1.append(QStringLiteral("Servidor :> Erro ao aceitar conexão: ") + m_server.errorString());
    // Resumes only if the server is still listening, so a stop in the meantime leaves it closed.
    QTimer::singleShot(m_limits.acceptRetryMs, this, [this] {
        if (m_server.isListening())
            m_server.resumeAccepting();
    });
}

void CompanionHub::dropIdlePeers()
{
    const qint64 at = now();
    // Iterates over a copy because drop edits m_connections. A socket with no last-traffic entry
    // reads as just active and is kept.
    const QList<QTcpSocket *> peers = m_connections;
    for (QTcpSocket *socket : peers) {
        if (isOwnClient(socket) || at - m_lastTraffic.value(socket, at) < m_limits.idleMs)
            continue;
        m_memo1.append(QStringLiteral("Servidor :> Desconectado por inatividade => ") + peerText(socket));
        drop(socket);
    }
}

bool CompanionHub::isOwnClient(const QTcpSocket *socket) const
{
    // A zero port means the own client is unknown, so no peer is exempt.
    return m_ownClientPort != 0 && socket->peerPort() == m_ownClientPort && peerAddress(socket).isLoopback();
}

void CompanionHub::sendGreeting()
{
    const CompanionGreeting g = m_greeting ? m_greeting() : CompanionGreeting{};
    m_sender.send(QStringLiteral("campeonato:"), g.championship);
    m_sender.send(QStringLiteral("evento:"), g.event);
    m_sender.send(QStringLiteral("local:"), g.place);
}

void CompanionHub::readFrom(QTcpSocket *socket)
{
    const QByteArray text = socket->readAll();
    if (text.isEmpty())
        return;
    // A refused read neither refreshes the traffic time nor is relayed; by then the peer has
    // already been dropped.
    if (!allowed(socket, text.size()))
        return;
    m_lastTraffic.insert(socket, now());
    noteWhatsStatus(text);
    relay(text);
}

bool CompanionHub::allowed(QTcpSocket *socket, qint64 bytes)
{
    // The console's own client carries the race itself; it is bounded on its own side.
    auto allowance = m_allowance.find(socket);
    // A socket with no allowance entry passes unchecked.
    if (isOwnClient(socket) || allowance == m_allowance.end() || allowance->take(bytes, now()))
        return true;
    m_memo1.append(QStringLiteral("Servidor :> Desconectado por excesso de dados => ") + peerText(socket));
    drop(socket);
    return false;
}

void CompanionHub::noteWhatsStatus(const QByteArray &text)
{
    // Only a read that is exactly the status counts, as the WhatsApp sender writes it.
    if (text != kWhatsConnected && text != kWhatsDisconnected)
        return;
    // The text is relayed by readFrom whether or not it is a status.
    m_whatsConnected = text == kWhatsConnected;
    m_memo1.append(QString::fromLatin1(text));
    emit whatsStatusReceived(m_whatsConnected);
}

void CompanionHub::relay(const QByteArray &text)
{
    // Over a copy: a failed write aborts its socket at once, and the disconnection that
    // follows edits the list, which would skip one peer and repeat another.
    const QList<QTcpSocket *> peers = m_connections;
    QList<QTcpSocket *> dead;
    QList<QTcpSocket *> stuck;
    for (QTcpSocket *socket : peers) {
        if (socket->state() != QAbstractSocket::ConnectedState) {
            dead.append(socket);
            continue;
        }
        socket->write(text);
        socket->flush();
        // A write can end the connection at once, which shows in the state after the flush. A
        // write that goes through counts as traffic, so a peer that only listens stays while
        // others talk.
        if (socket->state() != QAbstractSocket::ConnectedState)
            dead.append(socket);
        else if (socket->bytesToWrite() > kMaxBacklogBytes)
            stuck.append(socket);
        else
            m_lastTraffic.insert(socket, now());
    }
    // Dead sockets are only forgotten; stuck ones are aborted and reported through drop.
    for (QTcpSocket *socket : std::as_const(dead))
        forget(socket);
    for (QTcpSocket *socket : std::as_const(stuck))
        drop(socket);
}

void CompanionHub::drop(QTcpSocket *socket)
{
    // The peer's address is read before the abort.
    emit peerDropped(peerText(socket));
    socket->abort();
    // If the abort's disconnection already forgot the socket, this call returns at the removeOne
    // check.
    forget(socket);
}

void CompanionHub::forget(QTcpSocket *socket)
{
    // Makes repeated calls harmless: only the first one removes the socket and schedules its
    // deletion.
    if (!m_connections.removeOne(socket))
        return;
    m_lastTraffic.remove(socket);
    m_allowance.remove(socket);
    socket->disconnect(this);
    // deleteLater, because forget can run from inside the socket's own signal handlers.
    socket->deleteLater();
}
