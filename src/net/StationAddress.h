#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

// The address client stations must use to reach this computer's database: the server
// address chosen at start-up, else this PC's first LAN address. Never a loopback address
// (the host name's first lookup gives 127.0.0.1 on many Linux set-ups), which no other
// station can reach. Empty when this PC has no network address.
namespace StationAddress {

QString forClients(const QString &ipServidor, const QList<QHostAddress> &ownAddresses);
// With this PC's own interface addresses.
QString forClients(const QString &ipServidor);

} // namespace StationAddress
