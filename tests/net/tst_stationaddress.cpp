/*
 * Checks StationAddress::forClients against a table of cases. Each row gives the server setting,
 * this machine's own addresses as strings, and the address expected back; an empty string means no
 * address is usable. The test function turns the strings into QHostAddress values before calling
 * forClients.
 */
#include "net/StationAddress.h"

#include <QtTest>

// The address client stations must use: the server address, else a LAN address of this PC,
// never a loopback or link-local address no other station can reach.
class TestStationAddress : public QObject
{
    Q_OBJECT
private slots:
    void choosesAnAddressOthersCanReach_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QString>("expected");
        QTest::newRow("server address") << "192.168.0.10" << QStringList{"10.0.0.5"} << "192.168.0.10";
        // A loopback server setting is passed over in favour of the first own address that is not
        // loopback.
        QTest::newRow("server loopback, lan") << "127.0.0.1" << QStringList{"127.0.0.1", "192.168.1.20"}
                                              << "192.168.1.20";
        QTest::newRow("no server") << "" << QStringList{"127.0.1.1", "::1", "10.1.2.3"} << "10.1.2.3";
        QTest::newRow("host name, not an address") << "pc-corrida" << QStringList{"172.16.4.4"} << "172.16.4.4";
        QTest::newRow("link-local skipped") << "" << QStringList{"169.254.3.3", "192.168.5.5"} << "192.168.5.5";
        // Only an IPv6 link-local and an IPv6 loopback address are offered here, so nothing
        // qualifies and the expected result is empty.
        QTest::newRow("ipv6 only") << "" << QStringList{"fe80::1", "::1"} << "";
        QTest::newRow("loopback only") << "127.0.0.1" << QStringList{"127.0.0.1"} << "";
    }
    void choosesAnAddressOthersCanReach()
    {
        QFETCH(QString, server);
        QFETCH(QStringList, own);
        QFETCH(QString, expected);
        QList<QHostAddress> addresses;
        for (const QString &a : own)
            addresses << QHostAddress(a);
        QCOMPARE(StationAddress::forClients(server, addresses), expected);
    }
};

QTEST_MAIN(TestStationAddress)
#include "tst_stationaddress.moc"
