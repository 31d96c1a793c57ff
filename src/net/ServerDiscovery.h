#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <functional>

// Where and how long the splash asks the LAN for the main computer. The port and the
// broadcast address are settings so tests can ask on loopback and a free port.
struct DiscoverySettings
{
    quint16 port = 3334;
    QHostAddress broadcast = QHostAddress(QHostAddress::Broadcast);
    // Asked as well: a LAN without a default route has no way to 255.255.255.255, but
    // each interface's own broadcast address still reaches it. Empty asks nobody more.
    std::function<QList<QHostAddress>()> directedBroadcasts = &DiscoverySettings::interfaceBroadcasts;
    // Each datagram restarts the receive wait; the whole wait ends after this many timeouts
    // however many keep coming, so stray traffic on the port cannot hold the start-up.
    static constexpr int kMaxTimeouts = 3;
    int timeoutMs = 5000;
    // A single-PC installation may skip the wait: nobody else could answer.
    bool enabled = true;

    // RACE_DISCOVERY=off, RACE_DISCOVERY_TIMEOUT_MS, RACE_DISCOVERY_PORT.
    static DiscoverySettings fromEnvironment();
    // The broadcast address of each IPv4 interface that is up, loopback left out.
    static QList<QHostAddress> interfaceBroadcasts();
};

// What the splash found: this PC's addresses, the one it chose, and the main computer's.
struct DiscoveryResult
{
    QStringList localAddresses;
    QString ownAddress;
    bool found = false;
    // The last answer, else ownAddress.
    QString address;
    // Each PING that could not be sent, with the reason.
    QStringList problems;
};

// The requesting side of the discovery: "PING" to the broadcast address and to each
// interface's, then every answer until one receive waits the whole timeout (or the whole
// wait reaches its bound); the last answer wins.
class ServerDiscovery
{
public:
    explicit ServerDiscovery(DiscoverySettings settings) : m_settings(std::move(settings)) {}

    // This PC's IPv4 addresses, loopback left out ("127.0.0.1" when there is no other).
    static QStringList localIPv4Addresses();
    // The last address on one of the race networks, else the first one.
    static QString chooseAddress(const QStringList &addresses);

    // The answers in the order they came; empty when discovery is off or nobody answered.
    // Each PING that could not be sent is added to problems.
    QStringList requestAnswers(QStringList *problems = nullptr) const;
    DiscoveryResult run(const QStringList &localAddresses) const;
    DiscoveryResult run() const { return run(localIPv4Addresses()); }

private:
    DiscoverySettings m_settings;
};
