#include "net/DiscoveryAnswerer.h"
#include "net/ServerDiscovery.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

// The address choice, the request on loopback with a short receive timeout, and the answerer.
class TestDiscovery : public QObject
{
    Q_OBJECT

    static DiscoverySettings loopback(quint16 port, int timeoutMs = 300)
    {
        DiscoverySettings s;
        s.port = port;
        s.broadcast = QHostAddress(QHostAddress::LocalHost);
        s.timeoutMs = timeoutMs;
        s.directedBroadcasts = {}; // the LAN is not asked from a test
        return s;
    }

    // Answers every PING with the address, then sends junk every 100 ms for 3 s.
    struct JunkResponder
    {
        // Receives the requests. Each request restarts since and the junk timer.
        QUdpSocket socket;
        QTimer junk;
        // Counts the time since the last request; the junk stops 3 s after it.
        QElapsedTimer since;
        // The last request, whose sender receives the junk.
        QNetworkDatagram asker;
    };

    // Sends a datagram to the answerer and returns what comes back within the wait.
    static QStringList ask(quint16 port, const QByteArray &text, int waitMs = 300)
    {
        // An ephemeral loopback port, so the answer comes back to this socket alone.
        QUdpSocket s;
        s.bind(QHostAddress::LocalHost, 0);
        s.writeDatagram(text, QHostAddress::LocalHost, port);
        QStringList got;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < waitMs) {
            // The answerer lives in this thread, so it can only reply while events are processed
            // here.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            while (s.hasPendingDatagrams())
                got << QString::fromLatin1(s.receiveDatagram().data());
            if (!got.isEmpty())
                break;
            // Blocks at most 10 ms more, then loops to check the clock.
            s.waitForReadyRead(10);
        }
        return got;
    }

private slots:
    void chooseAddress_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("race network after another") << QStringList{"10.0.0.5", "192.168.1.20"} << "192.168.1.20";
        QTest::newRow("192.168.33. after a private one") << QStringList{"172.16.0.2", "192.168.33.7"}
                                                         << "192.168.33.7";
        // When two addresses match, the later one in the list is chosen.
        QTest::newRow("last match wins") << QStringList{"192.168.0.9", "10.1.1.4"} << "10.1.1.4";
        // With no match, the first address is used.
        QTest::newRow("no match: the first") << QStringList{"172.16.0.2"} << "172.16.0.2";
        QTest::newRow("no match among several: the first") << QStringList{"172.16.0.2", "10.0.0.5"} << "172.16.0.2";
        QTest::newRow("prefix is literal") << QStringList{"10.0.0.1", "192.168.10.4"} << "10.0.0.1";
        QTest::newRow("192.168.2.") << QStringList{"192.168.2.30", "172.16.0.2"} << "192.168.2.30";
    }
    void chooseAddress()
    {
        QFETCH(QStringList, addresses);
        QFETCH(QString, chosen);
        QCOMPARE(ServerDiscovery::chooseAddress(addresses), chosen);
    }

    void localAddressesAreIPv4WithoutLoopback()
    {
        // Only a lone address may be loopback, as on a machine with no other IPv4 interface.
        const QStringList all = ServerDiscovery::localIPv4Addresses();
        QVERIFY(!all.isEmpty());
        for (const QString &a : all) {
            QCOMPARE(QHostAddress(a).protocol(), QAbstractSocket::IPv4Protocol);
            if (all.size() > 1)
                QVERIFY(!QHostAddress(a).isLoopback());
        }
    }

    void answererFoundByTheRequest()
    {
        DiscoveryAnswerer answerer([] { return QStringLiteral("192.168.1.10"); });
        QVERIFY(answerer.start(0, nullptr, QHostAddress::LocalHost));
        const DiscoveryResult r = ServerDiscovery(loopback(answerer.port())).run({"10.0.0.5", "192.168.0.7"});
        QVERIFY(r.found);
        QCOMPARE(r.address, QStringLiteral("192.168.1.10"));
        QCOMPARE(r.ownAddress, QStringLiteral("192.168.0.7"));
        QCOMPARE(r.localAddresses, (QStringList{"10.0.0.5", "192.168.0.7"}));
    }

    void theLastOfTwoAnswersWins()
    {
        // One asker, two answers: the second comes later than the first but within the timeout.
        QUdpSocket responder;
        QVERIFY(responder.bind(QHostAddress::LocalHost, 0));
        connect(&responder, &QUdpSocket::readyRead, this, [&responder] {
            while (responder.hasPendingDatagrams()) {
                const QNetworkDatagram d = responder.receiveDatagram();
                responder.writeDatagram("10.1.1.4", d.senderAddress(), quint16(d.senderPort()));
                QTimer::singleShot(100, &responder, [&responder, d] {
                    responder.writeDatagram("192.168.1.50", d.senderAddress(), quint16(d.senderPort()));
                });
            }
        });
        const DiscoveryResult r = ServerDiscovery(loopback(responder.localPort(), 500)).run({"172.16.0.2"});
        QVERIFY(r.found);
        QCOMPARE(r.address, QStringLiteral("192.168.1.50"));
    }

    void noAnswerKeepsTheOwnAddress()
    {
        QUdpSocket silent; // holds the port so nothing else answers there
        QVERIFY(silent.bind(QHostAddress::LocalHost, 0));
        // Nobody answers within 100 ms, so address falls back to the own address chosen from the
        // list.
        const DiscoveryResult r = ServerDiscovery(loopback(silent.localPort(), 100)).run({"172.16.0.2"});
        QVERIFY(!r.found);
        QCOMPARE(r.address, QStringLiteral("172.16.0.2"));
        // The request did go out.
        QTRY_VERIFY(silent.hasPendingDatagrams());
        QCOMPARE(silent.receiveDatagram().data(), QByteArray("PING"));
    }

    void switchedOffAsksNobody()
    {
        DiscoveryAnswerer answerer([] { return QStringLiteral("192.168.1.10"); });
        QVERIFY(answerer.start(0, nullptr, QHostAddress::LocalHost));
        DiscoverySettings s = loopback(answerer.port());
        // When switched off, run returns the own address without sending, even though an answerer
        // is listening.
        s.enabled = false;
        const DiscoveryResult r = ServerDiscovery(s).run({"192.168.0.7"});
        QVERIFY(!r.found);
        QCOMPARE(r.address, QStringLiteral("192.168.0.7"));
    }

    // A LAN without a default route has no way to 255.255.255.255: each interface's own
    // broadcast address is asked as well.
    void pingGoesToTheBroadcastAndEachInterface()
    {
        QUdpSocket broadcast, first, second;
        // Three sockets share one port on three loopback addresses, one per target, so each can
        // check that it got exactly one PING.
        QVERIFY(broadcast.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        const quint16 port = broadcast.localPort();
        QVERIFY(first.bind(QHostAddress(QStringLiteral("127.0.0.2")), port));
        QVERIFY(second.bind(QHostAddress(QStringLiteral("127.0.0.3")), port));
        DiscoverySettings s = loopback(port, 100);
        s.directedBroadcasts = [] {
            return QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.2")), QHostAddress(QStringLiteral("127.0.0.3"))};
        };
        const DiscoveryResult r = ServerDiscovery(s).run({"172.16.0.2"});
        QVERIFY(!r.found);
        // Every send succeeded, so no problems are listed.
        QVERIFY(r.problems.isEmpty());
        for (QUdpSocket *target : {&broadcast, &first, &second}) {
            QTRY_VERIFY(target->hasPendingDatagrams());
            QCOMPARE(target->receiveDatagram().data(), QByteArray("PING"));
            QVERIFY(!target->hasPendingDatagrams());
        }
    }

    void answerThroughAnInterfaceBroadcast()
    {
        DiscoveryAnswerer answerer([] { return QStringLiteral("192.168.1.10"); });
        QVERIFY(answerer.start(0, nullptr, QHostAddress::LocalHost));
        DiscoverySettings s = loopback(answerer.port());
        s.broadcast = QHostAddress(QStringLiteral("127.0.0.9")); // nobody listens there
        // The interface broadcast list points at loopback, where the answerer listens.
        s.directedBroadcasts = [] { return QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)}; };
        const DiscoveryResult r = ServerDiscovery(s).run({"172.16.0.2"});
        QVERIFY(r.found);
        QCOMPARE(r.address, QStringLiteral("192.168.1.10"));
    }

    // An IPv6 target cannot be reached from the IPv4 socket: its send fails at once.
    void failedPingIsReported_data()
    {
        QTest::addColumn<QString>("broadcast");
        QTest::addColumn<QStringList>("interfaces");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("failedTargets");
        // Problems come in send order, broadcast first, each naming its target. One good target is
        // enough to find the server.
        QTest::newRow("broadcast fails, an interface answers")
            << "::1" << QStringList{"127.0.0.1"} << true << QStringList{"::1"};
        QTest::newRow("an interface fails, the broadcast answers")
            << "127.0.0.1" << QStringList{"::1", "127.0.0.9"} << true << QStringList{"::1"};
        QTest::newRow("every send fails") << "::1" << QStringList{"fe80::1"} << false
                                          << QStringList{"::1", "fe80::1"};
    }
    void failedPingIsReported()
    {
        QFETCH(QString, broadcast);
        QFETCH(QStringList, interfaces);
        QFETCH(bool, found);
        QFETCH(QStringList, failedTargets);
        DiscoveryAnswerer answerer([] { return QStringLiteral("192.168.1.10"); });
        QVERIFY(answerer.start(0, nullptr, QHostAddress::LocalHost));
        // The wait is a long 1000 ms, so the time check below passes only if run returns without
        // waiting.
        DiscoverySettings s = loopback(answerer.port(), 1000);
        s.broadcast = QHostAddress(broadcast);
        s.directedBroadcasts = [interfaces] {
            QList<QHostAddress> out;
            for (const QString &a : interfaces)
                out << QHostAddress(a);
            return out;
        };
        QElapsedTimer t;
        t.start();
        const DiscoveryResult r = ServerDiscovery(s).run({"172.16.0.2"});
        QCOMPARE(r.found, found);
        QCOMPARE(r.problems.size(), failedTargets.size());
        for (qsizetype i = 0; i < failedTargets.size(); ++i)
            QVERIFY2(r.problems.at(i).startsWith(QStringLiteral("PING não enviado para ") + failedTargets.at(i) + ':'),
                     qPrintable(r.problems.at(i)));
        if (!found) // nothing went out, so nobody can answer: no wait
            QVERIFY(t.elapsed() < 500);
    }

    // Any datagram restarts the receive wait, so a steady trickle of junk would hold the
    // start-up forever; the whole wait is bounded.
    void junkCannotHoldTheWaitForever()
    {
        // The responder answers with an address, then sends junk every 100 ms until 3 s after the
        // last request. Junk is not an address, so the answer stays 192.168.1.50.
        JunkResponder j;
        QVERIFY(j.socket.bind(QHostAddress::LocalHost, 0));
        connect(&j.socket, &QUdpSocket::readyRead, this, [&j] {
            while (j.socket.hasPendingDatagrams()) {
                j.asker = j.socket.receiveDatagram();
                j.socket.writeDatagram("192.168.1.50", j.asker.senderAddress(), quint16(j.asker.senderPort()));
                j.since.start();
                j.junk.start(100);
            }
        });
        connect(&j.junk, &QTimer::timeout, this, [&j] {
            // After 3 s the timer stops, though this last junk datagram still goes out.
            if (j.since.elapsed() > 3000)
                j.junk.stop();
            j.socket.writeDatagram("junk", j.asker.senderAddress(), quint16(j.asker.senderPort()));
        });
        QElapsedTimer t;
        t.start();
        const DiscoveryResult r = ServerDiscovery(loopback(j.socket.localPort(), 300)).run({"172.16.0.2"});
        const qint64 waited = t.elapsed();
        QVERIFY(r.found);
        QCOMPARE(r.address, QStringLiteral("192.168.1.50"));
        // Three times the receive timeout, and no more.
        QVERIFY2(waited >= 850 && waited < 2500, qPrintable(QString::number(waited)));
    }

    void answerThatIsNoAddressIsIgnored()
    {
        QUdpSocket responder;
        QVERIFY(responder.bind(QHostAddress::LocalHost, 0));
        connect(&responder, &QUdpSocket::readyRead, this, [&responder] {
            while (responder.hasPendingDatagrams()) {
                const QNetworkDatagram d = responder.receiveDatagram();
                responder.writeDatagram("PING", d.senderAddress(), quint16(d.senderPort()));
            }
        });
        // The responder echoes PING back, and requestAnswers returns nothing because PING is no
        // address.
        QVERIFY(ServerDiscovery(loopback(responder.localPort(), 200)).requestAnswers().isEmpty());
    }

    void answererRepliesOnlyToExactlyPing_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("answered");
        QTest::newRow("PING") << QByteArray("PING") << true;
        // Requests are compared byte for byte, so case, spaces and line ends all count.
        QTest::newRow("trailing space") << QByteArray("PING ") << false;
        QTest::newRow("lower case") << QByteArray("ping") << false;
        QTest::newRow("with a line end") << QByteArray("PING\r\n") << false;
        QTest::newRow("something else") << QByteArray("HELLO") << false;
    }
    void answererRepliesOnlyToExactlyPing()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, answered);
        QString address = QStringLiteral("192.168.33.7");
        // address is captured by reference, so the answerer reads its current value at each
        // request.
        DiscoveryAnswerer answerer([&address] { return address; });
        QVERIFY(answerer.start(0, nullptr, QHostAddress::LocalHost));
        QCOMPARE(ask(answerer.port(), request), answered ? QStringList{"192.168.33.7"} : QStringList{});
        // The answerer keeps serving after an ignored datagram, with the address as it is now.
        address = QStringLiteral("10.1.1.4");
        QCOMPARE(ask(answerer.port(), "PING"), QStringList{"10.1.1.4"});
    }

    void stoppedAnswererIsSilent()
    {
        DiscoveryAnswerer answerer([] { return QStringLiteral("192.168.1.10"); });
        QVERIFY(answerer.start(0, nullptr, QHostAddress::LocalHost));
        const quint16 port = answerer.port();
        QCOMPARE(ask(port, "PING"), QStringList{"192.168.1.10"});
        // After stop, no answer comes within 150 ms.
        answerer.stop();
        QVERIFY(!answerer.isActive());
        QVERIFY(ask(port, "PING", 150).isEmpty());
    }

    void portInUseIsReported()
    {
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::LocalHost, 0));
        DiscoveryAnswerer answerer([] { return QString(); });
        QString error;
        // holder already has the port, so start fails, fills error and leaves the answerer
        // inactive.
        QVERIFY(!answerer.start(holder.localPort(), &error, QHostAddress::LocalHost));
        QVERIFY(!error.isEmpty());
        QVERIFY(!answerer.isActive());
    }

    void settingsFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("timeout");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("timeoutMs");
        // The defaults are enabled and a 5000 ms wait. The mode is matched without regard to case,
        // and a non-numeric timeout keeps the default.
        QTest::newRow("defaults") << QByteArray() << QByteArray() << true << 5000;
        QTest::newRow("off") << QByteArray("off") << QByteArray() << false << 5000;
        QTest::newRow("OFF, short wait") << QByteArray("OFF") << QByteArray("250") << false << 250;
        QTest::newRow("on, short wait") << QByteArray("on") << QByteArray("250") << true << 250;
        QTest::newRow("bad timeout ignored") << QByteArray() << QByteArray("soon") << true << 5000;
    }
    void settingsFromTheEnvironment()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, timeout);
        QFETCH(bool, enabled);
        QFETCH(int, timeoutMs);
        // An empty value unsets the variable, so one row's setting cannot leak into the next.
        auto set = [](const char *name, const QByteArray &v) {
            if (v.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, v);
        };
        set("RACE_DISCOVERY", mode);
        set("RACE_DISCOVERY_TIMEOUT_MS", timeout);
        const DiscoverySettings s = DiscoverySettings::fromEnvironment();
        // The variables are unset right after reading for the same reason.
        qunsetenv("RACE_DISCOVERY");
        qunsetenv("RACE_DISCOVERY_TIMEOUT_MS");
        QCOMPARE(s.enabled, enabled);
        QCOMPARE(s.timeoutMs, timeoutMs);
        QCOMPARE(s.port, quint16(3334));
        QCOMPARE(s.broadcast, QHostAddress(QHostAddress::Broadcast));
    }
};

QTEST_GUILESS_MAIN(TestDiscovery)
#include "tst_discovery.moc"
