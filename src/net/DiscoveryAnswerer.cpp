/*
 * Answers UDP discovery pings. start binds a new socket, replacing any earlier one. Each readyRead
 * drains every pending datagram and replies to the sender of each exact "PING" with the current
 * address text.
 */
#include "net/DiscoveryAnswerer.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

DiscoveryAnswerer::DiscoveryAnswerer(std::function<QString()> address, QObject *parent)
    : QObject(parent), m_address(std::move(address))
{
}

DiscoveryAnswerer::~DiscoveryAnswerer() { stop(); }

bool DiscoveryAnswerer::start(quint16 port, QString *error, const QHostAddress &bindTo)
{
    // Stopping first means a second start never leaves two sockets bound.
    stop();
    m_socket = new QUdpSocket(this);
    if (!m_socket->bind(bindTo, port)) {
        if (error)
            *error = m_socket->errorString();
        delete m_socket;
        m_socket = nullptr;
        return false;
    }
    connect(m_socket, &QUdpSocket::readyRead, this, &DiscoveryAnswerer::answer);
    return true;
}

void DiscoveryAnswerer::stop()
{
    delete m_socket;
    m_socket = nullptr;
}

bool DiscoveryAnswerer::isActive() const { return m_socket != nullptr; }

quint16 DiscoveryAnswerer::port() const { return m_socket ? m_socket->localPort() : 0; }

void DiscoveryAnswerer::answer()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket->receiveDatagram();
        if (d.data() != QByteArrayLiteral("PING"))
            continue;
        // The address is fetched for each reply and sent as Latin-1 with no terminator.
        m_socket->writeDatagram(m_address().toLatin1(), d.senderAddress(), static_cast<quint16>(d.senderPort()));
    }
}
