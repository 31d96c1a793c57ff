/*
 * The console's own client is built before the hub. The hub is told the client's local port each
 * time the client connects, so it can recognise that connection among its peers.
 */
#include "net/CompanionLink.h"

CompanionLink::CompanionLink(LogList &memo1, quint16 port, QObject *parent)
    : QObject(parent), m_client(port, this), m_hub(memo1, m_client, this)
{
    m_hub.setPort(port);
    connect(&m_client, &CompanionClient::connected, this,
            [this] { m_hub.setOwnClientPort(m_client.localPort()); });
}

void CompanionLink::activate()
{
    if (!m_hub.isListening())
        m_hub.start();
    // Port 0 (tests) means whichever port the hub was given.
    m_client.setPort(m_hub.isListening() ? m_hub.serverPort() : m_hub.port());
    if (!m_client.isActive())
        m_client.activate();
}
