#pragma once

#include "net/InboundAllowance.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <functional>

class CompanionSender;
class LogList;
class QTcpSocket;

// What every new companion is told first.
struct CompanionGreeting
{
    QString championship;
    QString event;
    QString place;
};

// Bounds that keep idle or surplus connections from using up the PC's file handles.
struct HubLimits
{
    // Over this many, a new connection is closed at once.
    int maxConnections = 64;
    // A connection with no traffic either way for this long is dropped.
    int idleMs = 10 * 60 * 1000;
    // The server stops accepting after an accept error; the hub resumes after this pause.
    int acceptRetryMs = 1000;
    // A companion that sends more than this at once, or more than the rate for long, is
    // not sending messages and is dropped before its bytes reach the others: everything it
    // sends is copied to every peer, on the console's own thread.
    qint64 inboundBurstBytes = 64 * 1024;
    qint64 inboundBytesPerSecond = 16 * 1024;
};

// The companion hub (S_Server): relays every read of every connection to all of them
// and watches for the WhatsApp sender's status. Listens on all interfaces so companions
// on the LAN can join.
class CompanionHub : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 3335;
    // The most one connection's read may hold; the hub never keeps more than one read.
    static constexpr qint64 kReadChunkBytes = 64 * 1024;
    // A peer with this much relay waiting for it is not reading; it is dropped.
    static constexpr qint64 kMaxBacklogBytes = 1024 * 1024;

    // Log lines go to memo1 (the console's debug log); the greeting is sent on sender
    // (the console's own client), so it goes through the hub like any message.
    CompanionHub(LogList &memo1, CompanionSender &sender, QObject *parent = nullptr);
    ~CompanionHub() override;

    quint16 port() const { return m_port; }
    void setPort(quint16 port) { m_port = port; }
    void setGreetingProvider(std::function<CompanionGreeting()> provider);
    void setLimits(const HubLimits &limits);
    const HubLimits &limits() const { return m_limits; }
    // The console's own client, known by the local port it connects from: it is quiet
    // whenever no race runs, so it is never dropped for idleness.
    void setOwnClientPort(quint16 port) { m_ownClientPort = port; }

    // False when the port cannot be taken; the message goes to startFailed() and
    // lastError(), and the console carries on without a hub.
    bool start();
    void stop();
    bool isListening() const { return m_server.isListening(); }
    quint16 serverPort() const { return m_server.serverPort(); }
    QString lastError() const { return m_lastError; }

    int connectionCount() const { return int(m_connections.size()); }
    // Last status the WhatsApp sender reported (false until it says so).
    bool whatsConnected() const { return m_whatsConnected; }

signals:
    void startFailed(const QString &message);
    // Each "EnviaWhats:Conectado" / "EnviaWhats:Desconectou" read: paint spEnviaWhats.
    void whatsStatusReceived(bool connected);
    void peerDropped(const QString &address);

private:
    void acceptPending();
    void refuse(QTcpSocket *socket);
    void acceptAgainLater();
    void dropIdlePeers();
    bool isOwnClient(const QTcpSocket *socket) const;
    void drop(QTcpSocket *socket);
    void readFrom(QTcpSocket *socket);
    // False, with the peer dropped, when the read takes it past its allowance.
    bool allowed(QTcpSocket *socket, qint64 bytes);
    void noteWhatsStatus(const QByteArray &text);
    void relay(const QByteArray &text);
    void forget(QTcpSocket *socket);
    void sendGreeting();

    LogList &m_memo1;
    CompanionSender &m_sender;
    QTcpServer m_server;
    QList<QTcpSocket *> m_connections;
    // When each connection last sent or was sent something, on the program's clock.
    QHash<QTcpSocket *, qint64> m_lastTraffic;
    QHash<QTcpSocket *, InboundAllowance> m_allowance;
    QTimer m_idleCheck;
    std::function<CompanionGreeting()> m_greeting;
    quint16 m_port = kDefaultPort;
    QString m_lastError;
    bool m_whatsConnected = false;
    HubLimits m_limits;
    quint16 m_ownClientPort = 0;
};
