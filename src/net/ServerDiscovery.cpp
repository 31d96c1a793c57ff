/*
 * Finds the main computer on the LAN by broadcasting "PING" over UDP and collecting dotted IPv4
 * answers. DiscoverySettings supplies the port, the targets, the per-wait timeout and the on/off
 * switch, either from the environment or from tests. ServerDiscovery::run first picks this PC's
 * own address with chooseAddress, then calls requestAnswers. requestAnswers binds a throwaway
 * socket, sends the pings through sendPings, and drains replies through waitForDatagram until one
 * wait times out or the overall bound passes. The last valid answer replaces the own address in
 * the result.
 */
#include "net/ServerDiscovery.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

DiscoverySettings DiscoverySettings::fromEnvironment()
{
    DiscoverySettings s;
    const QString mode = qEnvironmentVariable("RACE_DISCOVERY").trimmed().toLower();
    // Only these three spellings, after trimming and lower-casing, turn discovery off; an unset
    // variable or any other value leaves it on.
    if (mode == QLatin1String("off") || mode == QLatin1String("0") || mode == QLatin1String("no"))
        s.enabled = false;
    bool ok = false;
    const int timeout = qEnvironmentVariableIntValue("RACE_DISCOVERY_TIMEOUT_MS", &ok);
    // Zero is accepted; a negative or non-numeric value keeps the default of 5000.
    if (ok && timeout >= 0)
        s.timeoutMs = timeout;
    const int port = qEnvironmentVariableIntValue("RACE_DISCOVERY_PORT", &ok);
    // A value outside 1..65535, or a non-numeric one, keeps the default port.
    if (ok && port > 0 && port < 65536)
        s.port = static_cast<quint16>(port);
    return s;
}

QList<QHostAddress> DiscoverySettings::interfaceBroadcasts()
{
    QList<QHostAddress> out;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::CanBroadcast)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        // A broadcast address shared by two interfaces is listed once; an entry with no broadcast
        // address is skipped.
        for (const QNetworkAddressEntry &e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.broadcast().isNull()
                && !out.contains(e.broadcast()))
                out.append(e.broadcast());
    }
    return out;
}

QStringList ServerDiscovery::localIPv4Addresses()
{
    QStringList out;
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            out.append(a.toString());
    // Falls back to loopback, so the list, and with it the splash's address box, is never empty.
    if (out.isEmpty())
        out.append(QStringLiteral("127.0.0.1"));
    return out;
}

QString ServerDiscovery::chooseAddress(const QStringList &addresses)
{
    static const char *const prefixes[] = {"192.168.0.", "192.168.1.", "192.168.2.", "192.168.33.", "10.1.1."};
    QString chosen;
    for (const QString &a : addresses)
        for (const char *p : prefixes)
            if (a.startsWith(QLatin1String(p)))
                chosen = a;
    if (chosen.isEmpty() && !addresses.isEmpty())
        chosen = addresses.first();
    return chosen;
}

namespace {
// Waits for a datagram while events keep running, so an answerer in this very process
// (or any other socket of the program) is served during the wait.
bool waitForDatagram(QUdpSocket &socket, int ms)
{
    if (socket.hasPendingDatagrams())
        return true;
    // Timer and loop live on the stack; whichever of timeout or readyRead fires first ends exec,
    // and user input stays queued meanwhile.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QUdpSocket::readyRead, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return socket.hasPendingDatagrams();
}

// "PING" to the broadcast address and to each interface's; answers how many went out.
int sendPings(QUdpSocket &socket, const DiscoverySettings &settings, QStringList *problems)
{
    // The plain broadcast always goes first; a directed address already in the list is not pinged
    // twice, and an empty function adds none.
    QList<QHostAddress> targets{settings.broadcast};
    if (settings.directedBroadcasts)
        for (const QHostAddress &a : settings.directedBroadcasts())
            if (!targets.contains(a))
                targets.append(a);
    int sent = 0;
    for (const QHostAddress &target : std::as_const(targets)) {
        // writeDatagram returns -1 on failure, so each failure is reported and left out of the
        // count.
        if (socket.writeDatagram(QByteArrayLiteral("PING"), target, settings.port) >= 0)
            ++sent;
        else if (problems)
            problems->append(QStringLiteral("PING não enviado para %1: %2").arg(target.toString(), socket.errorString()));
    }
    return sent;
}
} // namespace

QStringList ServerDiscovery::requestAnswers(QStringList *problems) const
{
    QStringList answers;
    if (!m_settings.enabled)
        return answers;
    QUdpSocket socket;
    // Port 0 lets the system pick a free port; answers are read from this same socket, so they
    // must come back to the port the pings left from.
    if (!socket.bind(QHostAddress::AnyIPv4, 0)) {
        if (problems)
            problems->append(QStringLiteral("PING não enviado: ") + socket.errorString());
        return answers;
    }
    if (sendPings(socket, m_settings, problems) == 0)
        return answers; // nothing went out, so nobody can answer
    // With the default 5000 ms the whole wait is bounded at 15000 ms, and each single wait is cut
    // to what remains. A timeoutMs of 0 gives a deadline that has already expired, so no answer is
    // read.
    const QDeadlineTimer whole(qint64(m_settings.timeoutMs) * DiscoverySettings::kMaxTimeouts);
    while (!whole.hasExpired()
           && waitForDatagram(socket, int(qMin<qint64>(m_settings.timeoutMs, whole.remainingTime())))) {
        // Every queued datagram is drained before the next wait, so several answers arriving
        // together cost one wake-up.
        while (socket.hasPendingDatagrams()) {
            const QString text = QString::fromLatin1(socket.receiveDatagram().data()).trimmed();
            // An answer is a dotted address; anything else on the port is not one.
            if (QHostAddress(text).protocol() == QAbstractSocket::IPv4Protocol)
                answers.append(text);
        }
    }
    return answers;
}

DiscoveryResult ServerDiscovery::run(const QStringList &localAddresses) const
{
    DiscoveryResult r;
    r.localAddresses = localAddresses;
    r.ownAddress = chooseAddress(localAddresses);
    r.address = r.ownAddress;
    const QStringList answers = requestAnswers(&r.problems);
    if (!answers.isEmpty()) {
        r.found = true;
        r.address = answers.last();
    }
    return r;
}
