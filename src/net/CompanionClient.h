#pragma once

#include "common/CompanionSender.h"

#include <QObject>
#include <QTcpSocket>

// The console's own client of the hub (S_Cliente), always on 127.0.0.1. It only sends:
// what the hub relays back to it is read and thrown away.
class CompanionClient : public QObject, public CompanionSender
{
    Q_OBJECT
public:
    // Once this much is waiting to go out the socket is stuck, and further messages
    // are dropped rather than queued.
    static constexpr qint64 kMaxBacklogBytes = 64 * 1024;

    explicit CompanionClient(quint16 port = 3335, QObject *parent = nullptr);

    quint16 port() const { return m_port; }
    void setPort(quint16 port) { m_port = port; }
    // The port this end connects from, as the hub sees it.
    quint16 localPort() const { return m_socket.localPort(); }

    // Connects unless already connected or connecting; called at every activation of
    // the console window so a dropped link comes back.
    void activate();
    bool isActive() const;
    bool isConnected() const;

    // key + value + "@" in one write; dropped when not connected or stuck.
    void send(const QString &key, const QString &value = QString()) override;

    qint64 droppedCount() const { return m_dropped; }
    qint64 receivedBytes() const { return m_received; }

signals:
    void connected();
    void disconnected();

private:
    void discardIncoming();

    QTcpSocket m_socket;
    quint16 m_port;
    qint64 m_dropped = 0;
    qint64 m_received = 0;
};
