/*
 * Keeps one TCP connection to the hub on the loopback address and writes each message to it in one
 * encoded write; incoming bytes are only counted. Connection state is read straight from the
 * socket, so no flag has to be kept in step with it.
 */
#include "net/CompanionClient.h"

#include "net/CompanionMessages.h"

#include <QHostAddress>

CompanionClient::CompanionClient(quint16 port, QObject *parent)
    : QObject(parent), m_socket(this), m_port(port)
{
    connect(&m_socket, &QTcpSocket::connected, this, &CompanionClient::connected);
    connect(&m_socket, &QTcpSocket::disconnected, this, &CompanionClient::disconnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &CompanionClient::discardIncoming);
}

void CompanionClient::activate()
{
    if (isActive())
        return;
    m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), m_port);
}

bool CompanionClient::isActive() const
{
    // True while looking up, connecting, connected or closing, so activate never starts a second
    // attempt over one already in progress.
    return m_socket.state() != QAbstractSocket::UnconnectedState;
}

bool CompanionClient::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void CompanionClient::send(const QString &key, const QString &value)
{
    // With 64 KiB already waiting, for example, the message is counted in m_dropped and lost, not
    // queued.
    if (!isConnected() || m_socket.bytesToWrite() >= kMaxBacklogBytes) {
        ++m_dropped;
        return;
    }
    m_socket.write(CompanionMessages::encode(key, value));
    // Hand it to the system now; flush() never blocks.
    m_socket.flush();
}

void CompanionClient::discardIncoming()
{
    m_received += m_socket.readAll().size();
}
