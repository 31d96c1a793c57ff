#include "common/LogList.h"
#include "net/CompanionHub.h"
#include "net/CompanionLink.h"
#include "net/CompanionMessages.h"
#include "platform/Clock.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

#include <unistd.h>

using ByteList = QList<QByteArray>;

namespace {

// A companion program on loopback: keeps everything it receives, raw and split.
class Peer : public QObject
{
public:
    explicit Peer(quint16 port, bool reads = true)
    {
        if (!reads)
            socket.setReadBufferSize(4096); // stops taking bytes off the system too
        else
            connect(&socket, &QTcpSocket::readyRead, this, [this] {
                const QByteArray bytes = socket.readAll();
                raw += bytes;
                buffer += bytes;
                messages += CompanionMessages::take(buffer, 1 << 30);
            });
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    }
    bool connected() const { return socket.state() == QAbstractSocket::ConnectedState; }
    bool has(const QByteArray &message) const { return messages.contains(message); }

    QTcpSocket socket;
    QByteArray raw;
    QByteArray buffer;
    ByteList messages;
};

// Puts a pipe's read end in place of the hub's end of a peer's connection, so the hub's
// next write to that peer fails at once while the connection itself stays open (its
// descriptor is kept aside) and nothing reaches the peer's side to warn it.
class BrokenWrite
{
public:
    BrokenWrite(CompanionHub &hub, const Peer &peer)
    {
        int hubEnd = -1;
        for (const QTcpSocket *s : hub.findChildren<QTcpSocket *>())
            if (s->peerPort() == peer.socket.localPort())
                hubEnd = int(s->socketDescriptor());
        int pipeEnds[2] = {-1, -1};
        if (hubEnd < 0 || ::pipe(pipeEnds) != 0)
            qFatal("cannot break the hub's end of the peer");
        m_kept = ::dup(hubEnd);
        ::dup2(pipeEnds[0], hubEnd);
        ::close(pipeEnds[0]);
        m_writeEnd = pipeEnds[1];
    }
    ~BrokenWrite()
    {
        ::close(m_kept);
        ::close(m_writeEnd);
    }
    BrokenWrite(const BrokenWrite &) = delete;
    BrokenWrite &operator=(const BrokenWrite &) = delete;

private:
    int m_kept = -1;
    int m_writeEnd = -1;
};

} // namespace

class TestCompanionHub : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<LogList> m_memo;
    std::unique_ptr<CompanionLink> m_link;

    // A peer that the hub has taken in (so it gets every relay from now on).
    std::unique_ptr<Peer> joinedPeer(bool reads = true)
    {
        // Each connection the hub takes in writes one log line.
        const qsizetype before = m_memo->lines().size();
        auto peer = std::make_unique<Peer>(m_link->hub().serverPort(), reads);
        if (!QTest::qWaitFor([&] { return peer->connected() && m_memo->lines().size() > before; }))
            qFatal("peer did not join the hub");
        return peer;
    }

    // Sends a marker through the console and waits until the peer has it, so every
    // earlier relay to that peer has arrived too. Looked for in the raw stream: a sender
    // cut off mid-message leaves its start in front of the marker.
    bool drained(Peer &peer, const QString &marker = QStringLiteral("marca"))
    {
        m_link->sender().send(QStringLiteral("sync:"), marker);
        const QByteArray wire = "sync:" + marker.toLatin1() + '@';
        return QTest::qWaitFor([&] { return peer.raw.contains(wire); }, 10000);
    }

    qsizetype logged(const QString &line) const { return m_memo->lines().count(line); }
    bool loggedStartingWith(const QString &start) const
    {
        const QStringList &lines = m_memo->lines();
        return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(start); });
    }

private slots:
    void init()
    {
        m_memo = std::make_unique<LogList>();
        m_link = std::make_unique<CompanionLink>(*m_memo, 0);
        m_link->hub().setGreetingProvider([] {
            return CompanionGreeting{QStringLiteral("Copa Planalto 2026"),
                                     QStringLiteral("3ª Etapa"),
                                     QString::fromUtf8("Autódromo de Goiânia")};
        });
        m_link->activate();
        QVERIFY(m_link->hub().isListening());
        QTRY_VERIFY(m_link->client().isConnected());
        QTRY_COMPARE(m_link->hub().connectionCount(), 1);
    }
    void cleanup()
    {
        m_link.reset();
        m_memo.reset();
    }

    void newPeerIsLoggedAndGreeted()
    {
        auto peer = joinedPeer();
        QTRY_VERIFY(peer->has("local:Aut\xf3" "dromo de Goi\xe2nia"));
        const qsizetype at = peer->messages.indexOf("campeonato:Copa Planalto 2026");
        QVERIFY(at >= 0);
        QCOMPARE(peer->messages.mid(at, 3),
                 (ByteList{"campeonato:Copa Planalto 2026", "evento:3\xaa Etapa",
                           "local:Aut\xf3" "dromo de Goi\xe2nia"}));
        QCOMPARE(m_memo->lines().count(QStringLiteral("Servidor :> Conectado => 127.0.0.1")), 2);
    }

    void consoleMessagesArriveWholeAndInOrder_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<ByteList>("expected");
        QTest::newRow("run burst, joined by TCP")
            << QStringList{"Largada", "RA:", "PA:", "CA:", "TPA:", "VA:", "FA:", "GanhaA:"}
            << QStringList{"", "0.512", "1.870", "4.951", "7.123", "301,2", "7.635", "s"}
            << ByteList{"Largada", "RA:0.512", "PA:1.870", "CA:4.951", "TPA:7.123",
                        "VA:301,2", "FA:7.635", "GanhaA:s"};
        QTest::newRow("value larger than one read")
            << QStringList{"pilA:", "statusB:Queimou"} << QStringList{QString(200000, 'J'), ""}
            << ByteList{"pilA:" + QByteArray(200000, 'J'), "statusB:Queimou"};
    }
    void consoleMessagesArriveWholeAndInOrder()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        QFETCH(ByteList, expected);
        auto peer = joinedPeer();
        QVERIFY(drained(*peer, "antes"));
        peer->messages.clear();
        const qint64 droppedBefore = m_link->client().droppedCount();
        for (qsizetype i = 0; i < keys.size(); ++i)
            m_link->sender().send(keys.at(i), values.at(i));
        QVERIFY(drained(*peer));
        QCOMPARE(peer->messages, expected + ByteList{"sync:marca"});
        QCOMPARE(m_link->client().droppedCount(), droppedBefore);
    }

    // A companion's message cut in two reaches the others in two pieces; splitting
    // the stream puts it back together.
    void cutMessageIsRejoinedByTheReceiver()
    {
        auto writer = joinedPeer();
        auto reader = joinedPeer();
        QVERIFY(drained(*reader, "antes"));
        const QByteArray before = reader->raw;
        writer->socket.write("RA:0.");
        QTRY_VERIFY(reader->raw.endsWith("RA:0."));
        QVERIFY(!reader->has("RA:0."));
        writer->socket.write("512@");
        QTRY_VERIFY(reader->has("RA:0.512"));
        QCOMPARE(reader->raw.mid(before.size()), QByteArray("RA:0.512@"));
    }

    void companionTextIsRelayedToEveryConnection()
    {
        auto a = joinedPeer();
        auto b = joinedPeer();
        QVERIFY(drained(*a, "a"));
        QVERIFY(drained(*b, "b"));
        const qint64 ownBefore = m_link->client().receivedBytes();
        const QByteArray text("Nuvix:online@");
        a->socket.write(text);
        QTRY_VERIFY(a->has("Nuvix:online"));
        QTRY_VERIFY(b->has("Nuvix:online"));
        QTRY_VERIFY(m_link->client().receivedBytes() >= ownBefore + text.size());
    }

    void whatsStatus_data()
    {
        QTest::addColumn<bool>("greenBefore");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("greenAfter");
        QTest::addColumn<bool>("logged");
        QTest::newRow("connected") << false << QByteArray("EnviaWhats:Conectado") << true << true;
        QTest::newRow("disconnected")
            << true << QByteArray("EnviaWhats:Desconectou") << false << true;
        QTest::newRow("with terminator")
            << false << QByteArray("EnviaWhats:Conectado@") << false << false;
        QTest::newRow("joined to another message")
            << false << QByteArray("EnviaWhats:ConectadoRA:0.512@") << false << false;
        QTest::newRow("disconnect with terminator")
            << true << QByteArray("EnviaWhats:Desconectou@") << true << false;
        QTest::newRow("other case") << false << QByteArray("enviawhats:conectado") << false
                                    << false;
    }
    void whatsStatus()
    {
        QFETCH(bool, greenBefore);
        QFETCH(QByteArray, read);
        QFETCH(bool, greenAfter);
        QFETCH(bool, logged);
        auto whats = joinedPeer();
        auto other = joinedPeer();
        if (greenBefore) {
            whats->socket.write("EnviaWhats:Conectado");
            QTRY_VERIFY(m_link->hub().whatsConnected());
            QTRY_VERIFY(other->raw.endsWith("EnviaWhats:Conectado"));
        }
        QSignalSpy status(&m_link->hub(), &CompanionHub::whatsStatusReceived);
        const qsizetype logBefore = m_memo->lines().size();

        whats->socket.write(read);
        QTRY_VERIFY(other->raw.endsWith(read)); // relayed unchanged either way
        QCOMPARE(m_link->hub().whatsConnected(), greenAfter);
        QCOMPARE(status.size(), logged ? 1 : 0);
        if (logged) {
            QCOMPARE(status.first().first().toBool(), greenAfter);
            QCOMPARE(m_memo->lines().mid(logBefore), QStringList{QString::fromLatin1(read)});
        } else {
            QCOMPARE(m_memo->lines().size(), logBefore);
        }
    }

    void messagesWhileDisconnectedAreDropped()
    {
        LogList memo;
        CompanionClient client(0);
        CompanionHub hub(memo, client);
        hub.setPort(0);
        QVERIFY(hub.start());
        client.setPort(hub.serverPort());

        Peer peer(hub.serverPort());
        QTRY_COMPARE(hub.connectionCount(), 1);
        client.send(QStringLiteral("RA:"), QStringLiteral("9.999"));
        QCOMPARE(client.droppedCount(), 4); // the greeting for the peer, then RA

        // Still connecting: the socket would queue it and deliver it late.
        client.activate();
        QVERIFY(client.isActive() && !client.isConnected());
        client.send(QStringLiteral("RA:"), QStringLiteral("8.888"));
        QCOMPARE(client.droppedCount(), 5);

        QTRY_VERIFY(client.isConnected());
        client.send(QStringLiteral("RB:"), QStringLiteral("0.400"));
        QTRY_VERIFY(peer.has("RB:0.400"));
        QVERIFY(!peer.raw.contains("9.999"));
        QVERIFY(!peer.raw.contains("8.888"));
    }

    void garbageIsRelayedAndTheHubGoesOn()
    {
        auto sender = joinedPeer();
        auto other = joinedPeer();
        QVERIFY(drained(*other, "antes"));
        QByteArray garbage(4096, '\0');
        QRandomGenerator random(20260305);
        for (char &c : garbage)
            c = char(random.bounded(256));
        garbage[0] = '\0';
        const qsizetype before = other->raw.size();
        sender->socket.write(garbage);
        QTRY_VERIFY(other->raw.size() >= before + garbage.size());
        QCOMPARE(other->raw.mid(before, garbage.size()), garbage);

        m_link->sender().send(QStringLiteral("Stop:"), QStringLiteral("s"));
        QTRY_VERIFY(other->raw.endsWith("Stop:s@"));
        QCOMPARE(m_link->hub().connectionCount(), 3);
    }

    void vanishingCompanionsAreForgotten()
    {
        auto stays = joinedPeer();
        for (int i = 0; i < 20; ++i) {
            auto gone = joinedPeer(false);
            gone->socket.abort();
        }
        std::vector<std::unique_ptr<Peer>> halfway;
        for (int i = 0; i < 5; ++i) // all connect first, then all go at once
            halfway.push_back(std::make_unique<Peer>(m_link->hub().serverPort(), false));
        for (auto &p : halfway) {
            QTRY_VERIFY(p->connected());
            p->socket.abort();
        }
        QTRY_COMPARE(m_link->hub().connectionCount(), 2);
        QVERIFY(drained(*stays));
        QVERIFY(m_link->client().isConnected());
    }

    void peerThatNeverReadsIsDroppedOnFlood()
    {
        auto flooder = joinedPeer(false);
        auto other = joinedPeer();
        QSignalSpy dropped(&m_link->hub(), &CompanionHub::peerDropped);
        const QByteArray chunk = QByteArray("flood:x@").repeated(32 * 1024);
        qint64 sent = 0;
        // Keep feeding while connected, but never let this side's own buffer grow far.
        while (flooder->connected() && sent < 64 * 1024 * 1024) {
            if (flooder->socket.bytesToWrite() < 1024 * 1024) {
                flooder->socket.write(chunk);
                sent += chunk.size();
            }
            QTest::qWait(0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(flooder->socket.state() == QAbstractSocket::UnconnectedState,
                                 20000);
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.first().first().toString(), QStringLiteral("127.0.0.1"));
        QTRY_COMPARE(m_link->hub().connectionCount(), 2);
        QVERIFY(m_link->client().isConnected());
        QVERIFY(drained(*other, "depois"));
    }

    // Fifty companions, among them one that never takes what it is sent and one that pours
    // out 10 MB of garbage: the hub holds a bounded amount for any peer, lets the offenders
    // go, and every other companion gets every console message, in order.
    void floodedHubKeepsServingTheOthers_data()
    {
        QTest::addColumn<bool>("stalled");
        QTest::addColumn<bool>("garbage");
        QTest::newRow("one never reads") << true << false;
        QTest::newRow("one sends garbage") << false << true;
        QTest::newRow("both at once") << true << true;
    }
    void floodedHubKeepsServingTheOthers()
    {
        QFETCH(bool, stalled);
        QFETCH(bool, garbage);
        std::unique_ptr<Peer> stuck = stalled ? joinedPeer(false) : nullptr;
        std::unique_ptr<Peer> pourer = garbage ? joinedPeer() : nullptr;
        std::vector<std::unique_ptr<Peer>> others;
        while (others.size() + stalled + garbage < 50)
            others.push_back(joinedPeer());
        QVERIFY(drained(*others.back(), "antes"));
        for (auto &peer : others)
            QTRY_VERIFY(peer->raw.endsWith("sync:antes@"));
        std::vector<qsizetype> start;
        for (auto &peer : others)
            start.push_back(peer->raw.size());

        QByteArray junk(10 * 1024 * 1024, '\0');
        QRandomGenerator random(20261213);
        random.fillRange(reinterpret_cast<quint32 *>(junk.data()), junk.size() / 4);
        if (pourer)
            pourer->socket.write(junk);

        // The console goes on racing meanwhile; what its own client could not take at once
        // it dropped, so only what it took counts.
        const QString pad(1000, 'p');
        const auto wire = [&](int n) { return "n:" + QByteArray::number(n) + ':' + pad.toLatin1() + '@'; };
        // The console's own client and the well-behaved companions.
        const qsizetype staying = 1 + qsizetype(others.size());
        const auto offendersGone = [&] { return m_link->hub().connectionCount() == staying; };
        qint64 mostHeld = 0;
        int sent = 0;
        QElapsedTimer limit;
        limit.start();
        while ((!offendersGone() || sent < 300) && limit.elapsed() < 30000) {
            const qint64 droppedBefore = m_link->client().droppedCount();
            m_link->sender().send(QStringLiteral("n:"), QString::number(sent) + ':' + pad);
            if (m_link->client().droppedCount() == droppedBefore)
                ++sent;
            QCoreApplication::processEvents();
            for (const QTcpSocket *s : m_link->hub().findChildren<QTcpSocket *>())
                mostHeld = std::max(mostHeld, s->bytesToWrite());
        }
        QVERIFY2(offendersGone(), qPrintable(QStringLiteral("%1 connections").arg(m_link->hub().connectionCount())));
        QVERIFY(mostHeld <= CompanionHub::kMaxBacklogBytes + CompanionHub::kReadChunkBytes);
        QVERIFY(m_link->client().isConnected());

        for (size_t i = 0; i < others.size(); ++i) {
            Peer &peer = *others[i];
            QVERIFY(peer.connected());
            QVERIFY(drained(peer, "depois"));
            // Garbage may sit in front of a message, so each is looked for in the raw stream.
            qsizetype at = start[i];
            for (int n = 0; n < sent; ++n) {
                at = peer.raw.indexOf(wire(n), at);
                QVERIFY2(at >= 0, qPrintable(QStringLiteral("peer %1 lacks message %2").arg(i).arg(n)));
            }
            // The garbage did not get through in full before its sender went.
            QVERIFY(peer.raw.size() - start[i] < junk.size());
        }
    }

    // Companion messages are short: a peer that sends far more than they ever come to is
    // let go before its bytes reach the others, unless it spreads them out over time.
    void companionBeyondItsAllowanceIsDropped_data()
    {
        QTest::addColumn<QList<int>>("bursts"); // kilobytes, one write each
        QTest::addColumn<int>("pauseMs");       // on the program's clock, between the bursts
        QTest::addColumn<bool>("kept");
        QTest::newRow("within the burst") << QList<int>{60} << 0 << true;
        QTest::newRow("beyond the burst") << QList<int>{70} << 0 << false;
        QTest::newRow("two bursts back to back") << QList<int>{40, 40} << 0 << false;
        QTest::newRow("two bursts with time to refill") << QList<int>{40, 40} << 2000 << true;
        QTest::newRow("two bursts with too little time") << QList<int>{40, 40} << 500 << false;
    }
    void companionBeyondItsAllowanceIsDropped()
    {
        QFETCH(QList<int>, bursts);
        QFETCH(int, pauseMs);
        QFETCH(bool, kept);
        VirtualClock clock;
        ClockScope scope(clock);
        auto sender = joinedPeer();
        auto other = joinedPeer();
        QVERIFY(drained(*other, "antes"));
        const qsizetype before = other->raw.size();
        qint64 total = 0;
        for (qsizetype i = 0; i < bursts.size(); ++i) {
            if (i > 0)
                clock.advance(pauseMs);
            const QByteArray burst = QByteArray("Nuvix:online@").repeated(bursts[i] * 1024 / 13);
            sender->socket.write(burst);
            total += burst.size();
            QTRY_VERIFY(other->raw.size() - before >= total || !sender->connected());
        }
        const QString line = QStringLiteral("Servidor :> Desconectado por excesso de dados => 127.0.0.1");
        QVERIFY(drained(*other, "depois"));
        QCOMPARE(logged(line), kept ? 0 : 1);
        QCOMPARE(m_link->hub().connectionCount(), kept ? 3 : 2);
        const qint64 relayed = other->raw.size() - before - qsizetype(sizeof "sync:depois@" - 1);
        if (kept)
            QCOMPARE(relayed, total);
        else
            QVERIFY(relayed <= HubLimits{}.inboundBurstBytes);
    }

    // The failing peer is dropped during the relay; the others get the text once each.
    // The console's own client is always ahead of the companions in the hub's list.
    void failedWriteToOnePeerSparesTheOthers_data()
    {
        QTest::addColumn<int>("failing");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 3;
    }
    void failedWriteToOnePeerSparesTheOthers()
    {
        QFETCH(int, failing);
        std::vector<std::unique_ptr<Peer>> peers;
        for (int i = 0; i < 4; ++i) // one at a time, so the hub lists them in this order
            peers.push_back(joinedPeer());
        QVERIFY(drained(*peers.back(), "antes"));
        for (auto &peer : peers) {
            QTRY_VERIFY(peer->has("sync:antes"));
            peer->messages.clear();
        }
        BrokenWrite broken(m_link->hub(), *peers[failing]);
        const qsizetype before = peers[failing]->raw.size();

        m_link->sender().send(QStringLiteral("RA:"), QStringLiteral("0.512"));
        QTRY_COMPARE(m_link->hub().connectionCount(), 4);
        m_link->sender().send(QStringLiteral("sync:"), QStringLiteral("marca"));
        for (int i = 0; i < 4; ++i) {
            if (i == failing)
                continue;
            QTRY_VERIFY(peers[i]->has("sync:marca"));
            QCOMPARE(peers[i]->messages, (ByteList{"RA:0.512", "sync:marca"}));
        }
        QCOMPARE(peers[failing]->raw.size(), before);
    }

    void connectionsOverTheCapAreClosedAtOnce()
    {
        HubLimits limits;
        limits.maxConnections = 3; // the console's own client and two companions
        m_link->hub().setLimits(limits);
        auto first = joinedPeer();
        auto second = joinedPeer();
        QVERIFY(drained(*second, "antes"));

        Peer surplus(m_link->hub().serverPort());
        QTRY_COMPARE(logged("Servidor :> Recusado (limite de 3 conexões) => 127.0.0.1"), 1);
        QTRY_COMPARE(surplus.socket.state(), QAbstractSocket::UnconnectedState);
        QVERIFY(surplus.raw.isEmpty()); // not even greeted
        QCOMPARE(m_link->hub().connectionCount(), 3);
        QCOMPARE(logged("Servidor :> Conectado => 127.0.0.1"), 3);

        // A companion that leaves makes room for the next.
        first->socket.abort();
        QTRY_COMPARE(m_link->hub().connectionCount(), 2);
        auto next = joinedPeer();
        QVERIFY(drained(*next));
        QCOMPARE(m_link->hub().connectionCount(), 3);
    }

    // On an accept error that is not temporary the server stops accepting and says so
    // (done here by hand: the system's errors cannot be called up on loopback).
    void hubAcceptsAgainAfterAnAcceptError()
    {
        HubLimits limits;
        limits.acceptRetryMs = 100;
        m_link->hub().setLimits(limits);
        auto *server = m_link->hub().findChild<QTcpServer *>();
        QVERIFY(server);
        server->pauseAccepting();
        emit server->acceptError(QAbstractSocket::SocketResourceError);
        QVERIFY(loggedStartingWith(QStringLiteral("Servidor :> Erro ao aceitar conexão: ")));

        Peer late(m_link->hub().serverPort());
        QTRY_COMPARE(m_link->hub().connectionCount(), 2);
        QVERIFY(drained(late));
    }

    // Traffic through the hub keeps every connection; a quiet one goes, but never the
    // console's own client, which is quiet whenever no race runs.
    void idlePeersAreDroppedButNotTheConsolesClient()
    {
        HubLimits limits;
        limits.idleMs = 400;
        m_link->hub().setLimits(limits);
        QSignalSpy dropped(&m_link->hub(), &CompanionHub::peerDropped);
        auto talker = joinedPeer();
        auto listener = joinedPeer();
        QElapsedTimer talking;
        talking.start();
        while (talking.elapsed() < 1000) {
            talker->socket.write("Nuvix:online@");
            QTest::qWait(50);
        }
        QCOMPARE(m_link->hub().connectionCount(), 3);
        QCOMPARE(dropped.size(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(dropped.size(), 2, 3000);
        QCOMPARE(logged("Servidor :> Desconectado por inatividade => 127.0.0.1"), 2);
        QTRY_COMPARE(talker->socket.state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(listener->socket.state(), QAbstractSocket::UnconnectedState);
        QTest::qWait(600); // more than the idle time again
        QCOMPARE(m_link->hub().connectionCount(), 1);
        QVERIFY(m_link->client().isConnected());
        auto back = joinedPeer();
        QVERIFY(drained(*back));
    }

    void portInUseIsReportedAndRetriedAtActivation()
    {
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::Any, 0));
        LogList memo;
        CompanionLink link(memo, holder.serverPort());
        QSignalSpy failed(&link.hub(), &CompanionHub::startFailed);
        const QString message = QStringLiteral("Porta %1 em uso: servidor de companheiros não iniciado")
                                    .arg(holder.serverPort());

        QVERIFY(!link.hub().start());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), message);
        QCOMPARE(link.hub().lastError(), message);
        QVERIFY(!link.hub().isListening());

        // The client still reaches whatever holds the port.
        link.activate();
        QCOMPARE(failed.size(), 2);
        QTRY_VERIFY(holder.hasPendingConnections());
        QTRY_VERIFY(link.client().isConnected());

        const quint16 port = holder.serverPort();
        holder.close();
        delete holder.nextPendingConnection();
        QTRY_VERIFY(!link.client().isActive());
        link.activate();
        QVERIFY(link.hub().isListening());
        QCOMPARE(link.hub().serverPort(), port);
        QVERIFY(link.hub().lastError().isEmpty());
        QTRY_VERIFY(link.client().isConnected());
        QTRY_COMPARE(link.hub().connectionCount(), 1);
    }

    void activationRestartsADroppedLink()
    {
        m_link->hub().stop();
        QVERIFY(!m_link->hub().isListening());
        QTRY_VERIFY(!m_link->client().isActive());
        const qint64 droppedBefore = m_link->client().droppedCount();
        m_link->client().send(QStringLiteral("Nova:"), QStringLiteral("A"));
        QCOMPARE(m_link->client().droppedCount(), droppedBefore + 1);

        m_link->activate();
        QVERIFY(m_link->hub().isListening());
        QTRY_VERIFY(m_link->client().isConnected());
        auto peer = joinedPeer();
        QVERIFY(drained(*peer));
        QVERIFY(!peer->raw.contains("Nova:A"));
    }
};

QTEST_GUILESS_MAIN(TestCompanionHub)
#include "tst_companionhub.moc"
