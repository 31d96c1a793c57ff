/*
 * Tests the live server over raw sockets on its own thread. The checks cover the order of stream
 * events against the console's label changes, the snapshot a late page receives, saved pairings,
 * personal data kept out of every response, the HTTP answer for each method and path, request
 * timeouts, the connection cap and dropping a stream that stops reading. init gives each test a
 * new fixture with a started server, and cleanup destroys it. Client sends its request once
 * connected. The QTRY loops call pump to gather replies, and events parses the body as server-sent
 * event lines.
 */
#include "LiveFixture.h"
#include "race/ConsoleControls.h"
#include "race/RunWinner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <random>

namespace {

// A page's connection as a browser makes it: one request, then whatever comes back.
class Client
{
public:
    Client(quint16 port, const QByteArray &request)
    {
        // Asynchronous, as the server runs on this same thread.
        QObject::connect(&socket, &QTcpSocket::connected, &socket, [this, request] { socket.write(request); });
        // The connection completes only when the event loop runs, which the QTRY macros do while
        // they retry.
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    // A minimal HTTP/1.1 request; the Host value is not checked by these tests.
    static QByteArray get(const QByteArray &path) { return "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n"; }

    // Appends whatever has arrived. Callers repeat it inside QTRY conditions through the comma
    // operator.
    void pump() { received += socket.readAll(); }
    // Everything after the first blank line. Before the headers end, indexOf gives -1 and the
    // result starts at byte 3.
    QByteArray body() const { return received.mid(received.indexOf("\r\n\r\n") + 4); }
    // The stream's complete events as name -> JSON, in order.
    QList<QPair<QByteArray, QJsonObject>> events() const
    {
        QList<QPair<QByteArray, QJsonObject>> out;
        // An "event: " line opens an entry with an empty object, and the next "data: " line fills
        // the newest entry. A data line before any event is ignored, and blank separators match
        // neither. For example, "event: lane" followed by "data: {\"lane\":\"A\"}" gives ("lane",
        // {"lane":"A"}).
        for (const QByteArray &block : body().split('\n')) {
            if (block.startsWith("event: "))
                out.append({block.mid(7), {}});
            else if (block.startsWith("data: ") && !out.isEmpty())
                out.last().second = QJsonDocument::fromJson(block.mid(6)).object();
        }
        return out;
    }
    QTcpSocket socket;
    QByteArray received;
};

// Text shaped like phone, tax number, e-mail and photo path. No response may contain any of it.
const QStringList kPersonal{"(11) 98765-4321", "123.456.789-09", "piloto@example.com", "fotopilotos/77.jpg"};

} // namespace

class tst_LivePage : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh fixture per test, so board state, results and server connections never carry
        // over.
        live = std::make_unique<LiveFixture>();
        fixture = &live->tree;
        server = &live->server;
        QVERIFY(server->start());
    }
    // Destroying the fixture also destroys its server and the connections it holds.
    void cleanup() { live.reset(); }

    void simulatedRaceStreamsTheConsoleLabelsInOrder()
    {
        Client page(server->serverPort(), Client::get("/events"));
        // A new stream starts with exactly one event, the snapshot, before anything has changed.
        QTRY_VERIFY((page.pump(), page.events().size() == 1));
        QCOMPARE(page.events().first().first, QByteArray("snapshot"));

        // Each change the console shows, label by label, in its order; a label written again
        // with the text it has is no change.
        QStringList shown;
        // Remembers each label's last text. The first write of a label always counts; a later
        // write counts only if its text differs.
        QHash<QString, QString> last;
        connect(&fixture->display, &ConsoleDisplay::textChanged, this, [&](const QString &label, const QString &text) {
            QChar lane;
            const QString field = LiveBoard::fieldOf(label, &lane);
            // An empty field means the label is not on the scoreboard and is never streamed.
            if (!field.isEmpty() && (!last.contains(label) || last.value(label) != text))
                shown << QString(lane) + '.' + field + '=' + text;
            last.insert(label, text);
        });
        live->enterDrivers();
        live->race(26);

        QStringList streamed;
        QByteArray winner;
        // The stream carries the opening snapshot plus every lane change and a winner event.
        // Waiting for more events than shown changes means every change has arrived.
        QTRY_VERIFY2((page.pump(), page.events().size() > shown.size()), qPrintable(shown.join('|') + "\n" + page.body()));
        for (const auto &[name, data] : page.events()) {
            if (name == "lane")
                streamed << data["lane"].toString() + '.' + data["field"].toString() + '=' + data["text"].toString();
            else if (name == "winner")
                winner = data["lane"].toString().toLatin1();
        }
        // Equality of the two lists, so order matters as well as content.
        QCOMPARE(streamed, shown);
        QVERIFY(streamed.contains("A.total=" + fixture->display.text("lblFA")));
        QVERIFY(streamed.contains("B.speed=" + fixture->display.text("lblVB")));
        // The streamed winner must be the lane the shared winner rule picks from both lanes' final
        // state.
        const auto expected = runWinner(fixture->state.laneA, fixture->state.laneB);
        QVERIFY(expected.has_value());
        QCOMPARE(winner, QByteArray(1, expected->toLatin1()));
    }

    void pageOpenedMidRaceGetsTheCurrentState()
    {
        live->enterDrivers();
        // Feeds the first half of seed 3's lines. runLines(3) regenerates the same run only to
        // count it.
        live->race(3, LiveFixture::runLines(3).size() / 2);

        Client page(server->serverPort(), Client::get("/events"));
        QTRY_VERIFY((page.pump(), !page.events().isEmpty()));
        // Taken before any later event, so it reflects the mid-run state. Each scoreboard label's
        // text must sit under its lane letter and field name.
        const QJsonObject snapshot = page.events().first().second;
        for (const QString &label : fixture->display.textNames()) {
            QChar lane;
            const QString field = LiveBoard::fieldOf(label, &lane);
            if (!field.isEmpty())
                QCOMPARE(snapshot[QString(lane)][field].toString(), fixture->display.text(label));
        }
        QCOMPARE(snapshot["A"]["driver"].toString(), QStringLiteral("77 - Ana Souza"));
        QCOMPARE(snapshot["winner"].toString(), QString());
    }

    void savedPairingsAreTheLastResultsNewestFirst()
    {
        // With no drivers entered there is nothing to save, and the results list stays empty.
        live->board.recordPairing(); // nobody entered: nothing to keep
        QCOMPARE(live->board.snapshot()["results"].toArray().size(), 0);
        Client page(server->serverPort(), Client::get("/events"));
        QTRY_VERIFY((page.pump(), page.events().size() == 1));
        live->enterDrivers();
        live->race(26);
        live->board.recordPairing();
        // Each recorded pairing broadcasts a results event that holds the whole list, newest
        // first.
        QTRY_VERIFY((page.pump(), page.events().last().first == "results"));
        const QJsonObject saved = page.events().last().second["results"].toArray().first().toObject();
        QCOMPARE(saved["A"]["total"].toString(), fixture->display.text("lblFA"));
        QCOMPARE(saved["B"]["speed"].toString(), fixture->display.text("lblVB"));
        QCOMPARE(saved["B"]["driver"].toString(), QStringLiteral("12 - Bruno Lima"));
        QCOMPARE(saved["winner"].toString(), live->board.winner());

        // Records kLastResults more pairings, with lane A's total set to 0, 1, and so on. With one
        // pairing already kept from the race, there are kLastResults + 1 in all, so the race's
        // pairing drops out. The newest kept one then has total kLastResults - 1 and the oldest
        // has 0.
        for (int i = 0; i < LiveBoard::kLastResults; ++i) {
            fixture->display.setText("lblFA", QString::number(i));
            live->board.recordPairing();
        }
        const QJsonArray kept = live->board.snapshot()["results"].toArray();
        QCOMPARE(kept.size(), LiveBoard::kLastResults);
        QCOMPARE(kept.first()["A"]["total"].toString(), QString::number(LiveBoard::kLastResults - 1));
        QCOMPARE(kept.last()["A"]["total"].toString(), QStringLiteral("0"));
    }

    void personalDataReachesNoResponse()
    {
        live->enterDrivers();
        // Whatever else the console shows, the page takes only its scoreboard labels.
        for (const QString &control : Controls::all())
            if (LiveBoard::fieldOf(control).isEmpty())
                fixture->display.setText(control, kPersonal.join(' '));
        fixture->display.setText("lblTelefoneA", kPersonal.at(0));
        Client stream(server->serverPort(), Client::get("/events"));
        QTRY_VERIFY((stream.pump(), !stream.events().isEmpty()));
        // One controller line after the snapshot, so the stream also holds a lane event when it is
        // scanned.
        fixture->line("FA5.123");
        QTRY_VERIFY((stream.pump(), stream.events().size() > 1));
        QList<QByteArray> responses{stream.received};
        // Each of these is answered and then closed by the server. Waiting for the disconnect
        // makes received the whole response.
        for (const QByteArray path : {"/", "/state.json", "/nothing"}) {
            Client c(server->serverPort(), Client::get(path));
            QTRY_VERIFY((c.pump(), c.socket.state() == QAbstractSocket::UnconnectedState));
            QVERIFY(!c.received.isEmpty());
            responses << c.received;
        }
        for (const QByteArray &r : responses)
            for (const QString &personal : kPersonal)
                QVERIFY2(!r.contains(personal.toUtf8()), qPrintable(personal));
        // Index 2 is the /state.json answer. It must carry the driver text, so the scan above does
        // see scoreboard text that reaches a response.
        QVERIFY(responses.at(2).contains("77 - Ana Souza"));
    }

    void requestsAreAnsweredReadOnly_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("contains");
        // The rows cover read paths answered with 200, a refused path and an upward path with 404,
        // other methods with 405, a HEAD request, a request over 20000 bytes with 413 and an
        // unparsable one with 400. An empty "contains" always matches.
        QTest::newRow("page") << Client::get("/") << QByteArray("200") << QByteArray("<!DOCTYPE html>");
        QTest::newRow("page with a query") << Client::get("/?from=qr") << QByteArray("200")
                                           << QByteArray("Resultados ao vivo");
        QTest::newRow("state") << Client::get("/state.json") << QByteArray("200") << QByteArray("\"winner\"");
        QTest::newRow("unknown path") << Client::get("/admin") << QByteArray("404") << QByteArray("Not Found");
        QTest::newRow("no upward path") << Client::get("/../db/schema.sql") << QByteArray("404") << QByteArray();
        QTest::newRow("post") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 2\r\n\r\nhi") << QByteArray("405")
                              << QByteArray("Allow: GET, HEAD");
        QTest::newRow("delete") << QByteArray("DELETE /state.json HTTP/1.1\r\n\r\n") << QByteArray("405")
                                << QByteArray();
        QTest::newRow("head has no body") << QByteArray("HEAD / HTTP/1.1\r\n\r\n") << QByteArray("200")
                                          << QByteArray("text/html");
        QTest::newRow("oversized") << "GET / HTTP/1.1\r\nX: " + QByteArray(20000, 'a') + "\r\n\r\n"
                                   << QByteArray("413") << QByteArray();
        QTest::newRow("malformed") << QByteArray("nonsense\r\n\r\n") << QByteArray("400") << QByteArray();
    }
    void requestsAreAnsweredReadOnly()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, contains);
        Client c(server->serverPort(), request);
        // Waits only for the end of the headers, which is enough for the status line and header
        // checks.
        QTRY_VERIFY((c.pump(), c.received.contains("\r\n\r\n")));
        QVERIFY2(c.received.startsWith("HTTP/1.1 " + status + ' '), c.received.left(60).constData());
        QVERIFY(c.received.contains(contains));
        // For HEAD, waiting for the close first proves that no body follows the headers.
        if (request.startsWith("HEAD")) {
            QTRY_VERIFY((c.pump(), c.socket.state() == QAbstractSocket::UnconnectedState));
            QCOMPARE(c.body(), QByteArray());
        }
    }

    void aRequestThatNeverEndsIsTimedOutAndItsPlaceFreed()
    {
        // 300 ms timeout. slow sends headers without the closing blank line, and silent connects
        // and sends nothing, since its empty request writes no bytes.
        server->setRequestTimeout(300);
        Client slow(server->serverPort(), "GET / HTTP/1.1\r\nHost: x\r\n"); // the blank line never comes
        Client silent(server->serverPort(), QByteArray());
        QTRY_COMPARE(server->connectionCount(), 2);
        QTRY_VERIFY((slow.pump(), slow.received.startsWith("HTTP/1.1 408 ")));
        QTRY_VERIFY((silent.pump(), silent.received.startsWith("HTTP/1.1 408 ")));
        // Both timed-out connections must be gone before the next request is shown to be served.
        QTRY_COMPARE(server->connectionCount(), 0);
        Client next(server->serverPort(), Client::get("/state.json"));
        QTRY_VERIFY((next.pump(), next.received.startsWith("HTTP/1.1 200 ")));
    }

    void theConnectionCapTurnsTheNextPageAwayUntilOneLeaves()
    {
        std::vector<std::unique_ptr<Client>> pages;
        // Fills the cap with event streams and waits until the server counts every one as a
        // stream.
        for (int i = 0; i < LiveServer::kMaxConnections; ++i)
            pages.push_back(std::make_unique<Client>(server->serverPort(), Client::get("/events")));
        QTRY_COMPARE(server->streamCount(), LiveServer::kMaxConnections);

        Client refused(server->serverPort(), Client::get("/events"));
        // The extra page is answered with 503 and not admitted, so the connection count stays at
        // the cap.
        QTRY_VERIFY((refused.pump(), refused.received.startsWith("HTTP/1.1 503 ")));
        QCOMPARE(server->connectionCount(), LiveServer::kMaxConnections);

        // abort closes the socket at once. The server notices only through the event loop, hence
        // the QTRY below.
        pages.front()->socket.abort();
        pages.erase(pages.begin());
        QTRY_COMPARE(server->connectionCount(), LiveServer::kMaxConnections - 1);
        Client admitted(server->serverPort(), Client::get("/events"));
        // The freed place admits a new stream, which gets its snapshot.
        QTRY_VERIFY((admitted.pump(), admitted.events().size() == 1));
        QCOMPARE(server->streamCount(), LiveServer::kMaxConnections);
    }

    void aPageThatStopsReadingIsDroppedAndTheOthersKeepTheirEvents()
    {
        // With a 64 KiB send limit, a reader that takes nothing has its stream dropped. Qt reads
        // one byte and the kernel's 4096-byte window then fills, so the server's queue for slow
        // grows until the limit.
        server->setSendLimit(64 * 1024);
        Client slow(server->serverPort(), Client::get("/events"));
        slow.socket.setReadBufferSize(1); // Qt takes one byte; the kernel's window fills
        slow.socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        Client reader(server->serverPort(), Client::get("/events"));
        QTRY_COMPARE(server->streamCount(), 2);
        int dropped = 0;
        connect(server, &LiveServer::streamDropped, this, [&] { ++dropped; });

        // About one kilobyte per event; 40000 of them is roughly 40 MB, far beyond any buffer.
        const QByteArray message = LiveBoard::sseEvent("lane", QJsonObject{{"text", QString(1000, 'x')}});
        int sent = 0;
        // Bounded by volume, not time: far more than any socket buffer holds.
        for (; sent < 40000 && dropped == 0; ++sent) {
            server->broadcast(message);
            QCoreApplication::processEvents();
            reader.pump();
        }
        // Only slow is dropped. reader must still receive every lane event sent, and its snapshot
        // does not count toward "event: lane".
        QCOMPARE(dropped, 1);
        QCOMPARE(server->streamCount(), 1);
        QTRY_VERIFY((reader.pump(), reader.received.count("event: lane") == sent));
        QCOMPARE(reader.socket.state(), QAbstractSocket::ConnectedState);
    }

private:
    std::unique_ptr<LiveFixture> live;
    TreeFixture *fixture = nullptr;
    LiveServer *server = nullptr;
};

QTEST_GUILESS_MAIN(tst_LivePage)
#include "tst_livepage.moc"
