/*
 * Tests the HTTP push endpoint at two levels: HttpRequestReader fed bytes whole or one at a time,
 * and HttpPushListener over loopback sockets through HttpExchange. The listener is expected to
 * answer 200 with a fixed "OK" body to any well-formed request on any path, 400 to malformed
 * input, 413 once the head or declared body exceeds kMaxRequestBytes, and 408 when a request stays
 * unfinished past its timeout, closing each connection after it answers. Connections are capped at
 * kMaxConnections; once held places have aged kEvictableAfterMs, the oldest one gives way to a new
 * client. A VirtualClock fixed for the whole case makes the time in log lines predictable.
 */
#include "common/ConsoleLog.h"
#include "common/LogList.h"
#include "HttpExchange.h"
#include "net/HttpPushListener.h"
#include "net/HttpRequestReader.h"
#include "platform/Clock.h"

#include <QSignalSpy>
#include <QtTest>

using State = HttpRequestReader::State;

// The HTTP push endpoint: how a request is read, what every request gets back, and that a
// slow, huge or busy case neither holds nor stops the console.
class TestHttpPushListener : public QObject
{
    Q_OBJECT
    VirtualClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3))};
    // Keeps the case clock installed from initTestCase until cleanupTestCase.
    std::unique_ptr<ClockScope> clockScope;

private slots:
    void initTestCase() { clockScope = std::make_unique<ClockScope>(clock); }
    void cleanupTestCase() { clockScope.reset(); }

    void readerStates_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("expected");
        // States are stored as int, as the column is declared int.
        const auto add = [](const char *name, const QByteArray &bytes, State state) {
            QTest::newRow(name) << bytes << int(state);
        };
        add("get", "GET /push HTTP/1.1\r\nHost: pc\r\n\r\n", State::Complete);
        // Bare LF line ends are accepted as well as CRLF.
        add("bare line ends", "GET /x HTTP/1.0\nHost: pc\n\n", State::Complete);
        add("head not ended", "GET /push HTTP/1.1\r\nHost: pc\r\n", State::Reading);
        // Two of five body bytes: still Reading.
        add("body awaited", "POST /push HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", State::Reading);
        // The header name is matched regardless of case.
        add("body complete", "POST /push HTTP/1.1\r\ncontent-length: 5\r\n\r\nabcde", State::Complete);
        add("not http", "HELLO\r\n\r\n", State::Malformed);
        add("version", "GET /push FTP/1.1\r\n\r\n", State::Malformed);
        add("header without colon", "GET /push HTTP/1.1\r\nHost pc\r\n\r\n", State::Malformed);
        add("length not a number", "POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", State::Malformed);
        add("negative length", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", State::Malformed);
        // Only the head was sent, so the declared length alone is checked against
        // kMaxRequestBytes; 65536 is already over it.
        add("length beyond the bound", "POST / HTTP/1.1\r\nContent-Length: 65536\r\n\r\n", State::TooLarge);
        // The largest 64-bit value must still be read as a number and judged TooLarge.
        add("largest length", "POST / HTTP/1.1\r\nContent-Length: 9223372036854775807\r\n\r\n", State::TooLarge);
        // A head over the bound is TooLarge even without any Content-Length.
        add("head beyond the bound", "GET /" + QByteArray(70000, 'a') + " HTTP/1.1\r\n\r\n", State::TooLarge);
    }
    void readerStates()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, expected);
        HttpRequestReader whole(HttpPushListener::kMaxRequestBytes);
        QCOMPARE(int(whole.feed(bytes)), expected);
        // TCP may cut a request anywhere: byte by byte ends the same way.
        HttpRequestReader pieces(HttpPushListener::kMaxRequestBytes);
        for (char c : bytes)
            pieces.feed(QByteArray(1, c));
        // Feeding one byte at a time must reach the same final state as feeding the whole buffer.
        QCOMPARE(int(pieces.state()), expected);
    }

    void readerKeepsMethodAndTarget()
    {
        HttpRequestReader reader(1024);
        // Content-Length 0 completes the request as soon as the head ends.
        reader.feed("POST /push?a=1 HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
        QCOMPARE(reader.method(), QByteArray("POST"));
        QCOMPARE(reader.target(), QByteArray("/push?a=1"));
        // Bytes after the end change nothing.
        QCOMPARE(reader.feed("garbage"), State::Complete);
    }

    void everyPathGetsTheFixedAnswer_data()
    {
        QTest::addColumn<QByteArray>("request");
        // Content-Length 9 is the length of "status=ok".
        QTest::newRow("push") << QByteArray("POST /push HTTP/1.1\r\nHost: pc\r\nContent-Length: 9\r\n\r\nstatus=ok");
        QTest::newRow("other path") << QByteArray("GET /qualquer/coisa HTTP/1.1\r\nHost: pc\r\n\r\n");
        QTest::newRow("root, 1.0") << QByteArray("GET / HTTP/1.0\r\n\r\n");
    }
    void everyPathGetsTheFixedAnswer()
    {
        QFETCH(QByteArray, request);
        HttpPushListener listener;
        listener.setPort(HttpExchange::freePort());
        QVERIFY(listener.start());
        const QByteArray answer = HttpExchange::request(listener.port(), request);
        QCOMPARE(HttpExchange::status(answer), 200);
        // The body is "OK" and a newline right after the head, whatever the path.
        QVERIFY(answer.endsWith("\r\n\r\nOK\n"));
        QVERIFY(answer.contains("Connection: close\r\n"));
    }

    void bodyIsAwaitedBeforeTheAnswer()
    {
        HttpPushListener listener;
        listener.setPort(HttpExchange::freePort());
        QVERIFY(listener.start());
        // Counts answered signals, so an answer sent too early would show.
        QSignalSpy answered(&listener, &HttpPushListener::answered);
        QTcpSocket client;
        QVERIFY(HttpExchange::connectTo(client, listener.port()));
        client.write("POST /push HTTP/1.1\r\nContent-Length: 6\r\n\r\nabc");
        QTest::qWait(100);
        // Three of six body bytes arrived and nothing was answered.
        QCOMPARE(answered.count(), 0);
        client.write("def");
        QCOMPARE(HttpExchange::status(HttpExchange::readAnswer(client)), 200);
    }

    void hugeRequestIsCutShort()
    {
        HttpPushListener listener;
        listener.setPort(HttpExchange::freePort());
        QVERIFY(listener.start());
        // A header line of 200 KiB that never ends: the answer must come without waiting for the
        // end of the head.
        QByteArray huge = "GET /push HTTP/1.1\r\nX-Fill: " + QByteArray(200 * 1024, 'x');
        QCOMPARE(HttpExchange::status(HttpExchange::request(listener.port(), huge)), 413);
        // A length beyond the bound is refused at once, without waiting for the body.
        QCOMPARE(HttpExchange::status(HttpExchange::request(
                     listener.port(), "POST /push HTTP/1.1\r\nContent-Length: 10000000\r\n\r\n")),
                 413);
        QCOMPARE(HttpExchange::status(HttpExchange::request(listener.port(), "NOT HTTP\r\n\r\n")), 400);
    }

    void slowRequestTimesOutWhileOthersAreServed()
    {
        HttpPushListener listener;
        listener.setPort(HttpExchange::freePort());
        // A short timeout keeps the 408 case quick.
        listener.setRequestTimeout(300);
        QVERIFY(listener.start());
        QTcpSocket slow;
        QVERIFY(HttpExchange::connectTo(slow, listener.port()));
        // The head is never finished, so this request can only time out.
        slow.write("GET /push HTTP/1.1\r\nHost: pc\r\n");
        // The slow client holds nobody else up.
        QCOMPARE(HttpExchange::status(HttpExchange::request(listener.port(), "GET /push HTTP/1.1\r\n\r\n")), 200);
        // When the other request was served, the slow one had received nothing yet.
        QCOMPARE(slow.bytesAvailable(), 0);
        // readAnswer waits up to 5 s; the 408 comes once the 300 ms timeout passes.
        QCOMPARE(HttpExchange::status(HttpExchange::readAnswer(slow)), 408);
        // Every connection is let go once answered.
        QTRY_COMPARE(listener.connectionCount(), 0);
    }

    void connectionsBeyondTheLimitAreRefused()
    {
        HttpPushListener listener;
        listener.setPort(HttpExchange::freePort());
        listener.setRequestTimeout(400);
        QVERIFY(listener.start());
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        // Fills every place with idle connections that send nothing.
        for (int i = 0; i < HttpPushListener::kMaxConnections; ++i) {
            idle.push_back(std::make_unique<QTcpSocket>());
            QVERIFY(HttpExchange::connectTo(*idle.back(), listener.port()));
        }
        QTRY_COMPARE(listener.connectionCount(), HttpPushListener::kMaxConnections);
        // One more is let go at once, unanswered.
        QTcpSocket extra;
        // Connect and write are queued without waiting, since the listener may drop this socket
        // right away.
        extra.connectToHost(QHostAddress::LocalHost, listener.port());
        extra.write("GET /push HTTP/1.1\r\n\r\n");
        // Within 1 s nothing arrives and the socket ends up closed.
        QCOMPARE(HttpExchange::readAnswer(extra, 1000), QByteArray());
        QCOMPARE(extra.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(listener.connectionCount(), HttpPushListener::kMaxConnections);
        // Once the idle ones time out, requests are served again.
        QTRY_COMPARE_WITH_TIMEOUT(listener.connectionCount(), 0, 5000);
        // A place freed by a time-out is usable again.
        QCOMPARE(HttpExchange::status(HttpExchange::request(listener.port(), "GET /push HTTP/1.1\r\n\r\n")), 200);
    }

    // A hundred clients that each send part of a request and wait: a real request is still
    // answered once they have held their places a while, and each of them is let go.
    void slowCrowdDoesNotLockOutARequest()
    {
        VirtualClock ages;
        // This test's own clock ages the held places on demand, without real waiting.
        ClockScope scope(ages);
        HttpPushListener listener;
        listener.setPort(HttpExchange::freePort());
        // A 3 s timeout keeps the slow ones alive well past the clock step below.
        listener.setRequestTimeout(3000);
        QVERIFY(listener.start());
        QSignalSpy answered(&listener, &HttpPushListener::answered);
        std::vector<std::unique_ptr<QTcpSocket>> slow;
        for (int i = 0; i < 100; ++i) {
            slow.push_back(std::make_unique<QTcpSocket>());
            slow.back()->connectToHost(QHostAddress::LocalHost, listener.port());
            // Each client connects and sends an unfinished head; processEvents lets the listener
            // accept in between.
            QVERIFY(slow.back()->waitForConnected(5000));
            slow.back()->write("GET /push HTTP/1.1\r\nHost: pc\r\n");
            QVERIFY(slow.back()->waitForBytesWritten(5000));
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(listener.connectionCount(), HttpPushListener::kMaxConnections);
        // Counts client sockets still connected on the client side.
        const auto open = [&] {
            return std::count_if(slow.begin(), slow.end(), [](const auto &s) {
                return s->state() == QAbstractSocket::ConnectedState;
            });
        };
        // Those over the limit went at once, while every place was still young.
        QTRY_COMPARE(open(), HttpPushListener::kMaxConnections);

        // Moves the virtual clock by exactly kEvictableAfterMs, so every held place is now old
        // enough to give way.
        ages.advance(HttpPushListener::kEvictableAfterMs);
        QCOMPARE(HttpExchange::status(HttpExchange::request(listener.port(), "GET /push HTTP/1.1\r\n\r\n")), 200);
        // One answer so far: the new request.
        QCOMPARE(answered.count(), 1); // no slow one had timed out yet
        QTRY_COMPARE(slow.front()->state(), QAbstractSocket::UnconnectedState); // the oldest made room
        // Making room never pushes the count over the limit.
        QVERIFY(listener.connectionCount() <= HttpPushListener::kMaxConnections);

        // The rest time out and are let go; nothing is left open.
        QTRY_COMPARE_WITH_TIMEOUT(open(), 0, 10000);
        QTRY_COMPARE(listener.connectionCount(), 0);
        // One 200 plus kMaxConnections − 1 time-outs: the place that gave way is not counted among
        // the answers.
        QCOMPARE(answered.count(), HttpPushListener::kMaxConnections);
        // Skips the first answer, the 200; each signal's first argument is the status code.
        for (const QList<QVariant> &status : answered.mid(1))
            QCOMPARE(status.first().toInt(), 408);
    }

    void startLogsEachTime()
    {
        HttpPushListener listener;
        listener.setPort(HttpExchange::freePort());
        LogList memo1;
        // Started twice: the second start also logs its own line.
        listener.startLogged(memo1);
        listener.startLogged(memo1);
        // The time in the line comes from the case's virtual clock.
        const QString line = QStringLiteral("09:07:03  Servidor HTTP ON na porta %1 (endpoint /push).").arg(listener.port());
        QCOMPARE(memo1.lines(), QStringList({line, line}));
        QVERIFY(listener.isListening());
    }

    void defaultPortLine()
    {
        HttpPushListener listener;
        // The port before any setPort.
        QCOMPARE(listener.port(), quint16(8090));
        QCOMPARE(listener.startedText(), QStringLiteral("Servidor HTTP ON na porta 8090 (endpoint /push)."));
        // A log line is the clock time, two blanks, then the text.
        QCOMPARE(ConsoleLog::line(clock.now(), QStringLiteral("x")), QStringLiteral("09:07:03  x"));
    }

    void busyPortLogsTheErrorAndLaterStarts()
    {
        // Held in a unique_ptr so the port can be freed in the middle of the test.
        auto busy = std::make_unique<QTcpServer>();
        QVERIFY(busy->listen(QHostAddress::Any, 0));
        HttpPushListener listener;
        listener.setPort(busy->serverPort());
        LogList memo1;
        listener.startLogged(memo1);
        QCOMPARE(memo1.lines().size(), 1);
        QVERIFY2(memo1.lines().first().startsWith(QStringLiteral("09:07:03  Erro ao ligar servidor: ")),
                 qPrintable(memo1.lines().first()));
        // The error's text follows the prefix, so the line is longer than the prefix alone.
        QVERIFY(memo1.lines().first().size() > QStringLiteral("09:07:03  Erro ao ligar servidor: ").size());
        QVERIFY(!listener.isListening());
        // Freeing the port lets the next start succeed.
        busy.reset();
        listener.startLogged(memo1);
        QVERIFY(listener.isListening());
        // The start line follows the error line in the same log.
        QCOMPARE(memo1.lines().last(), QStringLiteral("09:07:03  ") + listener.startedText());
    }
};

// Sockets and timers need only a QCoreApplication; no window is shown.
QTEST_GUILESS_MAIN(TestHttpPushListener)
#include "tst_httppushlistener.moc"
