/*
 * Runs the weather simulator as a child process, reads its first stdout line "PTY <path>", opens
 * that path through a real SerialLink and feeds every received chunk into a WeatherLineReader.
 * Session counts the complete sets, collects the reader's notes and keeps the raw bytes. Each test
 * builds its own Session, so no process or reading state is shared between tests. The tests script
 * the simulator through its stdin, then check readings, line ends, its stdout log and its exit
 * codes.
 */
#include "io/SerialLink.h"
#include "weather/WeatherLineReader.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

// The simulator read through a real serial link on its pseudo-terminal: periodic sets, the
// stdin commands that script faults, its options and how it ends.
class TestWeatherSim : public QObject
{
    Q_OBJECT

    struct Session
    {
        QProcess sim;
        SerialLink link{QStringLiteral("estacao")};
        WeatherLineReader reader;
        int sets = 0;
        QStringList notes;
        QByteArray bytes;

        // Fails unless a first stdout line arrives within 5 s and starts with "PTY "; mid(4) drops
        // that prefix to leave the device path.
        bool start(const QStringList &args)
        {
            sim.start(QStringLiteral(WEATHER_SIM_PATH), args);
            if (!sim.waitForStarted() || !sim.waitForReadyRead(5000))
                return false;
            const QString first = QString::fromLatin1(sim.readLine()).trimmed();
            if (!first.startsWith(QLatin1String("PTY ")))
                return false;
            link.open(first.mid(4), SerialLink::Options{115200, false, false});
            // The link is the connection context, so the lambda is disconnected when the Session's
            // link is destroyed; raw bytes are kept for the line-end checks.
            QObject::connect(&link, &SerialLink::received, &link, [this](const QByteArray &b) {
                bytes += b;
                // The first callback fires once per complete set and the second once per note, so
                // sets and notes count what the reader accepted.
                reader.feed(b, {[this] { ++sets; }, [this](const QString &n) { notes << n; }});
            });
            return true;
        }
        void send(const QByteArray &commands) { sim.write(commands); }
    };

private slots:
    void periodicSetsInPlausibleRanges()
    {
        Session s;
        QVERIFY(s.start({"--period", "50", "--seed", "7"}));
        // QTRY keeps the event loop running while it waits, which is how SerialLink delivers
        // received bytes.
        QTRY_VERIFY_WITH_TIMEOUT(s.sets >= 3, 10000);
        QVERIFY(s.notes.isEmpty());
        const WeatherReadings &r = s.reader.readings();
        QVERIFY(r.temperature && *r.temperature > 20 && *r.temperature < 28);
        QVERIFY(r.humidity && *r.humidity > 0 && *r.humidity <= 100);
        QVERIFY(r.pressure && *r.pressure > 940 && *r.pressure < 960);
        QVERIFY(r.altitude && *r.altitude > 800 && *r.altitude < 825);
        QVERIFY(s.bytes.contains("fimEst\r\n"));
        ::kill(pid_t(s.sim.processId()), SIGTERM);
        QVERIFY(s.sim.waitForFinished(5000));
        QCOMPARE(s.sim.exitStatus(), QProcess::NormalExit);
        QCOMPARE(s.sim.exitCode(), 0);
    }

    // Each row pairs an --eol value with the exact bytes that must close the last line of a set.
    void lineEnds_data()
    {
        QTest::addColumn<QString>("eol");
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("crlf") << "crlf" << QByteArray("fimEst\r\n");
        QTest::newRow("cr") << "cr" << QByteArray("fimEst\r");
        QTest::newRow("lf") << "lf" << QByteArray("fimEst\n");
    }
    void lineEnds()
    {
        QFETCH(QString, eol);
        QFETCH(QByteArray, end);
        Session s;
        QVERIFY(s.start({"--quiet", "--eol", eol}));
        s.send("emit\n");
        // Closing stdin after the single "emit" is what lets the quiet simulator finish.
        s.sim.closeWriteChannel();
        // endsWith on all bytes received so far checks the final delimiter exactly, so the "cr"
        // row fails if a newline follows the carriage return.
        QTRY_COMPARE_WITH_TIMEOUT(s.bytes.endsWith(end), true, 5000);
        QCOMPARE(s.sets, 1);
        // Quiet, it ends when stdin does.
        QVERIFY(s.sim.state() == QProcess::NotRunning || s.sim.waitForFinished(5000));
        QCOMPARE(s.sim.exitCode(), 0);
    }

    void commandsScriptTheStation()
    {
        Session s;
        QVERIFY(s.start({"--quiet", "--seed", "3"}));
        // The comma decimal "21,5" must be read back as 21.5, and omitting altitude must leave
        // that reading empty in the set.
        s.send("set tempAmb 21,5\nomit altitude\nemit\n");
        QTRY_COMPARE_WITH_TIMEOUT(s.sets, 1, 5000);
        QCOMPARE(s.reader.readings().temperature, std::optional<double>(21.5));
        QVERIFY(!s.reader.readings().altitude);
        s.send("set umidAmb 140\nkeep altitude\nemit\n");
        QTRY_COMPARE_WITH_TIMEOUT(s.sets, 2, 5000);
        QVERIFY(s.reader.readings().altitude);
        // The out-of-range humidity produces exactly this one note, and keep brings altitude back
        // into the second set.
        QCOMPARE(s.notes, QStringList({"Estação: valor inválido em \"umidAmb:140\""}));
        // The flood ends at the next line end and is dropped whole.
        s.send("flood 300\nline\nline tempAmb:19\nhex 66 69 6d 45 73 74 0d\n");
        // Exactly one more note appears after this batch, and the bare line sets the temperature
        // to 19.
        QTRY_COMPARE_WITH_TIMEOUT(s.sets, 3, 5000);
        QCOMPARE(s.reader.readings().temperature, std::optional<double>(19.0));
        QCOMPARE(s.notes.size(), 2);
        // With fimEst omitted, emit does not finish a set; the explicit line fimEst completes the
        // fourth one.
        s.send("omit fimEst\nemit\nkeep fimEst\nline fimEst\n");
        QTRY_COMPARE_WITH_TIMEOUT(s.sets, 4, 5000);
        s.sim.closeWriteChannel();
        QVERIFY(s.sim.state() == QProcess::NotRunning || s.sim.waitForFinished(5000));
        // The simulator logs each line it sends on stdout with a "TX " prefix, including the flood
        // and hex commands as given.
        const QString log = QString::fromLatin1(s.sim.readAllStandardOutput());
        QVERIFY(log.contains("TX tempAmb:21,5\n"));
        QVERIFY(log.contains("TX flood 300\n"));
        QVERIFY(log.contains("TX hex 66 69 6d 45 73 74 0d\n"));
    }

    // Each row must make the simulator exit with code 2 before it prints a PTY line.
    void badOptionsExitTwo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("period not a number") << QStringList{"--period", "soon"};
        QTest::newRow("period zero") << QStringList{"--period", "0"};
        QTest::newRow("unknown line end") << QStringList{"--eol", "crcr"};
        QTest::newRow("unknown option") << QStringList{"--count", "3"};
        QTest::newRow("missing value") << QStringList{"--seed"};
    }
    void badOptionsExitTwo()
    {
        QFETCH(QStringList, args);
        QProcess sim;
        sim.start(QStringLiteral(WEATHER_SIM_PATH), args);
        // Nothing is read from stdout here; only the exit code matters.
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWeatherSim)
#include "tst_weathersim.moc"
