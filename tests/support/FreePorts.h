#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QUdpSocket>

// Ports nobody uses at the moment, so suites that listen can run side by side.
inline quint16 freeTcpPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

inline quint16 freeUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress::AnyIPv4, 0);
    return s.localPort();
}
