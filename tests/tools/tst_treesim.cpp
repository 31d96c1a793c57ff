// Drives the built tree-sim through its stdin and a real client on its pseudo-terminal.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <termios.h>
#include <unistd.h>

namespace {

// Limit in milliseconds for every wait here: process start, log lines and bytes on the port.
constexpr int kTimeout = 10000;

// The console's side of the port: raw, non-blocking, everything read is kept.
class PtyClient
{
public:
    // close() resets the notifier before closing the descriptor, so no notification can arrive on
    // a closed descriptor.
    ~PtyClient() { close(); }

    bool open(const QString &path)
    {
        // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal;
        // O_NONBLOCK lets drain() read until the port is empty without blocking.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0)
            return false;
        // Raw mode turns off echo and input translation, so bytes such as "\r" arrive exactly as
        // the simulator wrote them.
        termios tio {};
        ::tcgetattr(fd_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(fd_, TCSANOW, &tio);
        // The notifier fires only from the Qt event loop, which the tests spin through
        // QTest::qWaitFor, so received grows only while a test waits.
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { drain(); });
        return true;
    }
    // Resetting fd_ to -1 makes a second close harmless.
    void close()
    {
        notifier_.reset();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // True only when the whole buffer goes out in one call; a short write, or writing with no open
    // descriptor (-1 fails), gives false.
    bool write(const QByteArray &bytes) { return ::write(fd_, bytes.constData(), bytes.size()) == bytes.size(); }

    // Holds every byte read since open or the last clear; tests read and clear it directly.
    QByteArray received;

private:
    // Reads until read returns 0 or -1 (no more data on the non-blocking descriptor), so one
    // notification empties everything pending.
    void drain()
    {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(fd_, buf, sizeof buf)) > 0)
            received.append(buf, n);
    }

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Runs one simulator process, keeps its standard output as whole lines in out, and owns the client
// on the terminal the process announces.
class Sim
{
public:
    Sim()
    {
        // Output can arrive in pieces, so buffer_ keeps a partial line until its '\n' comes:
        // chunks "TX a" then "b\nRX" give the line "TX ab" and leave "RX" waiting.
        QObject::connect(&proc, &QProcess::readyReadStandardOutput, [this] {
            buffer_ += proc.readAllStandardOutput();
            qsizetype lf;
            while ((lf = buffer_.indexOf('\n')) >= 0) {
                out << QString::fromLatin1(buffer_.left(lf));
                buffer_.remove(0, lf + 1);
            }
        });
    }
    // Kills a simulator that is still running, so a failed test leaves no process behind, and
    // waits for it before QProcess is destroyed.
    ~Sim()
    {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished();
        }
    }

    // Starts the simulator and connects a client to the slave it reports.
    bool start(const QStringList &args)
    {
        proc.start(QStringLiteral(TREE_SIM_PATH), args);
        // The first log line must be "PTY " followed by an absolute path; mid(4) strips that
        // prefix.
        if (!QTest::qWaitFor([this] { return !out.isEmpty(); }, kTimeout) || !out.first().startsWith("PTY /"))
            return false;
        slave = out.first().mid(4);
        return client.open(slave);
    }
    // Writes script text to stdin as it stands; callers end each instruction with '\n'.
    void instruct(const QByteArray &lines) { proc.write(lines); }
    bool waitLine(const QString &line, int timeout = kTimeout)
    {
        // Matches a whole log line anywhere in out, so a line logged earlier also satisfies the
        // wait.
        return QTest::qWaitFor([&] { return out.contains(line); }, timeout);
    }
    bool waitReceived(const QByteArray &tail, int timeout = kTimeout)
    {
        // Looks only at the end of received, so the tail must be the newest bytes when the loop
        // checks.
        return QTest::qWaitFor([&] { return client.received.endsWith(tail); }, timeout);
    }
    // Sends a marker line after everything already due and returns what came before it.
    QByteArray untilMark()
    {
        // The counter makes each mark unique, so the mark from an earlier call cannot match.
        const QByteArray mark = "MARK" + QByteArray::number(++marks_) + "\n";
        instruct("line " + mark);
        // This text never equals expected data, so the comparison fails and shows it.
        if (!waitReceived(mark))
            return "<no mark>";
        // chopped drops only the mark, and clearing received makes the next call start from
        // nothing.
        QByteArray got = client.received.chopped(mark.size());
        client.received.clear();
        return got;
    }
    // Writes a console text and waits until the simulator has taken it in.
    bool console(const QByteArray &text)
    {
        const QString rx = "RX " + QString::fromLatin1(text);
        // Counting the log lines first means an identical earlier text cannot satisfy the wait: a
        // second "fechapista@" needs the count to go from 1 to 2.
        const qsizetype before = out.count(rx);
        return client.write(text) && QTest::qWaitFor([&] { return out.count(rx) > before; }, kTimeout);
    }

    // Public so tests can read exit state, log lines and the port path directly.
    QProcess proc;
    QStringList out;
    QString slave;
    PtyClient client;

private:
    QByteArray buffer_;
    int marks_ = 0;
};

// Returns everything received since the client opened or was last cleared, so it also holds
// earlier replies such as the version line; "<no run>" marks a timeout.
QByteArray fullRun(Sim &sim)
{
    if (!sim.console("start@") || !sim.waitReceived("fim"))
        return "<no run>";
    return sim.client.received;
}

// "FA9.123" -> 9123
int millis(const QByteArray &value)
{
    const QList<QByteArray> p = value.split('.');
    // Needs exactly one dot with three digits after it; "187.5" gives -1, so a value in the wrong
    // format breaks the sum checks.
    return p.size() == 2 && p[1].size() == 3 ? p[0].toInt() * 1000 + p[1].toInt() : -1;
}

} // namespace

class TestTreeSim : public QObject
{
    Q_OBJECT
private slots:
    void instructionArrivesByteExact_data()
    {
        QTest::addColumn<QByteArray>("instruction");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("logged");
        // Each row gives an instruction, the exact bytes on the port and the TX log line, in which
        // control bytes are escaped.
        QTest::newRow("line") << QByteArray("line RA0.456") << QByteArray("RA0.456\n") << "TX RA0.456";
        QTest::newRow("line with blanks") << QByteArray("line  a b ") << QByteArray(" a b \n") << "TX  a b ";
        QTest::newRow("word") << QByteArray("word Alinhar") << QByteArray("Alinhar") << "TX Alinhar";
        QTest::newRow("cr") << QByteArray("cr") << QByteArray("\r") << "TX \\r";
        // Each hex field is one byte; the explicit length 6 keeps the zero byte in the expected
        // data.
        QTest::newRow("hex") << QByteArray("hex 66 69 6d 00 ff 0d")
                             << QByteArray("fim\0\xff\r", 6) << "TX fim\\x00\\xff\\r";
    }
    void instructionArrivesByteExact()
    {
        QFETCH(QByteArray, instruction);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, logged);
        Sim sim;
        QVERIFY(sim.start({}));
        sim.instruct(instruction + "\n");
        QCOMPARE(sim.untilMark(), bytes);
        // out[0] is the PTY announcement, so the first instruction's log line is at index 1.
        QCOMPARE(sim.out.at(1), logged);
    }

    void consoleTextsSplitAfterAt_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("one command") << QByteArray("check@") << QStringList{"RX check@"};
        QTest::newRow("two in one write") << QByteArray("reler@check@") << QStringList{"RX reler@", "RX check@"};
        QTest::newRow("text without at") << QByteArray("YA187.5") << QStringList{"RX YA187.5"};
        // Text after the last '@' is logged as a separate RX line.
        QTest::newRow("command then echo") << QByteArray("XA@Largada") << QStringList{"RX XA@", "RX Largada"};
    }
    void consoleTextsSplitAfterAt()
    {
        QFETCH(QByteArray, written);
        QFETCH(QStringList, logged);
        Sim sim;
        QVERIFY(sim.start({}));
        QVERIFY(sim.client.write(written));
        // Waiting for the last expected line and then comparing everything after the PTY line
        // shows that nothing else was logged in between.
        QVERIFY(sim.waitLine(logged.last()));
        QCOMPARE(sim.out.mid(1), logged);
    }

    void badInstructionIsReportedAndTheScriptGoesOn()
    {
        Sim sim;
        QVERIFY(sim.start({}));
        // Bad instructions are reported as ERR lines and skipped; only the third instruction
        // reaches the port.
        sim.instruct("send x\nwait soon\nline ok\n");
        QCOMPARE(sim.untilMark(), QByteArray("ok\n"));
        QCOMPARE(sim.out.mid(1, 3), (QStringList{"ERR unknown instruction 'send'",
                                                 "ERR wait needs milliseconds, got 'soon'", "TX ok"}));
    }

    void waitHoldsTheScriptButNotTheConsole()
    {
        Sim sim;
        QVERIFY(sim.start({}));
        QElapsedTimer timer;
        timer.start();
        // The wait holds back "line after", but console input sent during it is still logged at
        // once, and nothing reaches the port yet.
        sim.instruct("wait 1500\nline after\n");
        QVERIFY(sim.console("ping@"));
        QVERIFY(sim.client.received.isEmpty());
        QVERIFY(sim.waitReceived("after\n"));
        // The bound sits a little under the 1500 ms wait so that timer jitter is tolerated while
        // an early send still fails.
        QVERIFY2(timer.elapsed() >= 1400, qPrintable(QString::number(timer.elapsed())));
        // RX before TX shows the console text was handled while the script was still waiting.
        QVERIFY(sim.out.indexOf("RX ping@") < sim.out.indexOf("TX after"));
    }

    void clientCanCloseAndReopenThePort()
    {
        Sim sim;
        QVERIFY(sim.start({}));
        // With the first client closed, a new one on the same slave path must be served in both
        // directions.
        sim.client.close();
        PtyClient again;
        QVERIFY(again.open(sim.slave));
        QVERIFY(again.write("reler@"));
        QVERIFY(sim.waitLine("RX reler@"));
        sim.instruct("line back\n");
        QTRY_COMPARE_WITH_TIMEOUT(again.received, QByteArray("back\n"), kTimeout);
    }

    void autoAnswers_data()
    {
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QByteArray>("reply");
        // In --auto mode the version line comes before the first reply only, so each row's reply
        // starts with it.
        const QByteArray version = "versao:4.5\n";
        QTest::newRow("check") << QList<QByteArray>{"check@"}
                               << version + "e_AC-LOW\ne_AD-LOW\ne_AE-LOW\ne_AF-LOW\ne_AG-LOW\ne_AI-LOW\ne_AJ-LOW\n"
                                            "e_BC-LOW\ne_BD-LOW\ne_BE-LOW\ne_BF-LOW\ne_BG-LOW\ne_BI-LOW\ne_BJ-LOW\nSysOK\n";
        QTest::newRow("alinhar") << QList<QByteArray>{"alinhar@"} << version + "Alinhar";
        QTest::newRow("stop") << QList<QByteArray>{"stop@"} << version + "stop\nrecebeu_stop\n";
        QTest::newRow("fechapista twice") << QList<QByteArray>{"fechapista@", "fechapista@"}
                                          << version + "PistaFechadaON\nPistaFechadaOFF\n";
        QTest::newRow("reler before a run") << QList<QByteArray>{"reler@"} << version;
        // Lane texts and echoed text get no reply, which leaves just the version line.
        QTest::newRow("lane text, echo") << QList<QByteArray>{"KA12@", "Largada"} << version;
    }
    void autoAnswers()
    {
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QByteArray, reply);
        Sim sim;
        QVERIFY(sim.start({"--auto"}));
        for (const QByteArray &c : commands)
            QVERIFY(sim.console(c));
        // The mark collects the version line and every reply since start.
        QCOMPARE(sim.untilMark(), reply);
    }

    void startRunsBothLanesToTheEnd()
    {
        Sim sim;
        // A fixed seed makes the run repeatable, so a failure shows the same values again.
        QVERIFY(sim.start({"--auto", "--seed", "11"}));
        const QByteArray run = fullRun(sim);
        QVERIFY2(run.startsWith("versao:4.5\nLargada\n"), run.constData());
        QList<QByteArray> lines = run.split('\n');
        QCOMPARE(lines.takeLast(), QByteArray("fim"));
        // With "fim" and the first two lines removed, exactly one line per code must remain, in
        // this order.
        lines = lines.mid(2);
        const QList<QByteArray> codes = {"RA", "RB", "PA", "PB", "LA", "LB", "VBA", "VBB", "CA", "CB",
                                         "VCA", "VCB", "TA", "TB", "AJ", "BJ", "V2AA", "VAB", "FA", "FB"};
        QCOMPARE(lines.size(), codes.size());
        QMap<QByteArray, QByteArray> value;
        for (int i = 0; i < codes.size(); ++i) {
            QVERIFY2(lines[i].startsWith(codes[i]), lines[i].constData());
            value[codes[i]] = lines[i].mid(codes[i].size());
            // Every result line must also show up in the log as a TX line.
            QVERIFY2(sim.out.contains("TX " + QString::fromLatin1(lines[i])), lines[i].constData());
        }
        // A lane's FA value is its reaction plus its J time: RA0.250 and AJ8.750 must give
        // FA9.000.
        QCOMPARE(millis(value["FA"]), millis(value["RA"]) + millis(value["AJ"]));
        QCOMPARE(millis(value["FB"]), millis(value["RB"]) + millis(value["BJ"]));
        QVERIFY(millis(value["RA"]) >= 50 && millis(value["RA"]) <= 600);
        QVERIFY(millis(value["AJ"]) >= 6000 && millis(value["AJ"]) <= 12000);
        // V2AA is a speed in tenths with three whole digits, such as "187.5".
        QVERIFY(QRegularExpression(R"(^\d{3}\.\d$)").match(QString::fromLatin1(value["V2AA"])).hasMatch());
        QCOMPARE(sim.out.last(), QStringLiteral("TX fim"));
    }

    void sameSeedGivesTheSameRun()
    {
        // All three simulators run at once; the same seed must give identical bytes, and the
        // neighbouring seed different ones.
        Sim first, second, other;
        QVERIFY(first.start({"--auto", "--seed", "77"}));
        QVERIFY(second.start({"--auto", "--seed", "77"}));
        QVERIFY(other.start({"--auto", "--seed", "78"}));
        const QByteArray run = fullRun(first);
        QVERIFY(run.endsWith("fim"));
        QCOMPARE(fullRun(second), run);
        QVERIFY(fullRun(other) != run);
    }

    void relerRepeatsTheFinishedRun()
    {
        Sim sim;
        QVERIFY(sim.start({"--auto"}));
        const QByteArray run = fullRun(sim);
        // Keeps from the first RA up to, but not including, "fim": the result lines, each ending
        // in '\n', without the version and "Largada" lines.
        const QByteArray lines = run.mid(run.indexOf("RA"), run.indexOf("fim") - run.indexOf("RA"));
        QVERIFY(lines.endsWith('\n'));
        sim.client.received.clear();
        QVERIFY(sim.console("reler@"));
        QCOMPARE(sim.untilMark(), lines);
    }

    void stopCallsOffTheRun()
    {
        Sim sim;
        QVERIFY(sim.start({"--auto"}));
        QVERIFY(sim.console("start@"));
        QVERIFY(sim.waitReceived("Largada\n"));
        QVERIFY(sim.console("stop@"));
        QVERIFY(sim.waitReceived("stop\nrecebeu_stop\n"));
        // Longer than any run: nothing of it may follow the stop.
        sim.instruct("wait 2500\n");
        const QByteArray after = sim.untilMark();
        QVERIFY2(after.endsWith("stop\nrecebeu_stop\n"), after.constData());
        QVERIFY(!after.contains("fim"));
        QVERIFY(sim.console("reler@"));
        // The stopped run was never finished, and no earlier run was, so reler@ sends nothing.
        QCOMPARE(sim.untilMark(), QByteArray());
    }

    void linkPointsToTheTerminalWhileRunning()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath("ttyTREE");
        // A dangling link already sits at the path, so the simulator has to replace a stale link.
        QVERIFY(QFile::link("/nonexistent", link));
        Sim sim;
        QVERIFY(sim.start({"--link", link}));
        QCOMPARE(QFileInfo(link).symLinkTarget(), sim.slave);
        PtyClient viaLink;
        QVERIFY(viaLink.open(link));
        QVERIFY(viaLink.write("check@"));
        QVERIFY(sim.waitLine("RX check@"));
        // terminate() sends SIGTERM; the simulator must exit normally with 0 and remove the link.
        sim.proc.terminate();
        QVERIFY(sim.proc.waitForFinished(kTimeout));
        QCOMPARE(sim.proc.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.proc.exitCode(), 0);
        QVERIFY(!QFileInfo(link).isSymLink());
    }

    void linkNeverReplacesAFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("notes");
        // An ordinary file at the link path must make the simulator exit with code 1 and leave the
        // file in place.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QProcess proc;
        proc.start(QStringLiteral(TREE_SIM_PATH), {"--link", path});
        QVERIFY(proc.waitForFinished(kTimeout));
        QCOMPARE(proc.exitCode(), 1);
        QVERIFY(QFileInfo(path).isFile());
    }

    void endOfInputFinishesTheScriptFirst()
    {
        Sim sim;
        QVERIFY(sim.start({}));
        sim.instruct("wait 300\nline last\n");
        // Closing stdin ends the script input, yet the pending wait and line still run before the
        // process exits 0.
        sim.proc.closeWriteChannel();
        QTRY_COMPARE_WITH_TIMEOUT(sim.proc.state(), QProcess::NotRunning, kTimeout);
        QCOMPARE(sim.proc.exitCode(), 0);
        QCOMPARE(sim.client.received, QByteArray("last\n"));
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("onStdout");
        // --help prints the usage text on stdout and exits 0; each rejected option prints it on
        // stderr and exits 2.
        QTest::newRow("help") << QStringList{"--help"} << 0 << true;
        QTest::newRow("unknown option") << QStringList{"--fast"} << 2 << false;
        QTest::newRow("bad seed") << QStringList{"--seed", "x1"} << 2 << false;
        QTest::newRow("link without path") << QStringList{"--link"} << 2 << false;
        QTest::newRow("negative run time") << QStringList{"--auto", "--run-ms", "-5"} << 2 << false;
        // 60001 ms is rejected, while the row name puts the limit at a minute.
        QTest::newRow("run time over a minute") << QStringList{"--auto", "--run-ms", "60001"} << 2 << false;
        QTest::newRow("run time not a number") << QStringList{"--run-ms", "1s"} << 2 << false;
    }
    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(bool, onStdout);
        QProcess proc;
        proc.start(QStringLiteral(TREE_SIM_PATH), args);
        QVERIFY(proc.waitForFinished(kTimeout));
        QCOMPARE(proc.exitCode(), exitCode);
        const QByteArray text = onStdout ? proc.readAllStandardOutput() : proc.readAllStandardError();
        // Only the opening of the usage line is checked, so the rest of the help text can change.
        QVERIFY2(text.contains("Usage: tree-sim [--link PATH] [--auto] [--seed N]"), text.constData());
    }
};

QTEST_GUILESS_MAIN(TestTreeSim)
#include "tst_treesim.moc"
