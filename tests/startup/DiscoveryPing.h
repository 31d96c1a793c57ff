#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QStringList>
#include <QUdpSocket>

// Asks the discovery port on loopback as another station would; the answers within 300 ms.
inline QStringList pingDiscovery(quint16 port)
{
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    s.writeDatagram("PING", QHostAddress::LocalHost, port);
    QStringList got;
    QElapsedTimer t;
    t.start();
    while (got.isEmpty() && t.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        while (s.hasPendingDatagrams())
            got << QString::fromLatin1(s.receiveDatagram().data());
    }
    return got;
}
