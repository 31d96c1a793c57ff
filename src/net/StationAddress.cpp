/*
 * Picks the IPv4 address client stations should use: the configured server address if usable, else
 * the first usable own address in list order, else an empty string.
 */
#include "net/StationAddress.h"

#include <QNetworkInterface>

namespace {
bool usable(const QHostAddress &a)
{
    return a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isNull()
           && !a.isInSubnet(QHostAddress(QStringLiteral("169.254.0.0")), 16);
}
} // namespace

QString StationAddress::forClients(const QString &ipServidor, const QList<QHostAddress> &ownAddresses)
{
    const QHostAddress server(ipServidor.trimmed());
    if (usable(server))
        return server.toString();
    for (const QHostAddress &a : ownAddresses)
        if (usable(a))
            return a.toString();
    return {};
}

QString StationAddress::forClients(const QString &ipServidor)
{
    return forClients(ipServidor, QNetworkInterface::allAddresses());
}
