// Drives the built partner-sim through a real client on its pseudo-terminal.
#include "partner/PartnerFrame.h"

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

// Milliseconds allowed for the simulator to start and print its first line, or to exit.
constexpr int kTimeout = 10000;

// Uppercase hex with single spaces, the form the simulator prints after RX and TX.
QString hexText(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

// Owns one simulator process and the client end of its pseudo-terminal. Every whole stdout line is
// collected in out, and every byte read from the terminal is fed to framer.
class Sim
{
public:
    Sim()
    {
        // Stdout may arrive in pieces, so only whole lines are taken, each trimmed.
        QObject::connect(&proc, &QProcess::readyReadStandardOutput, [this] {
            while (proc.canReadLine())
                out << QString::fromLatin1(proc.readLine()).trimmed();
        });
    }
    ~Sim()
    {
        // The notifier is dropped before its descriptor is closed, and a process still running is
        // killed and reaped.
        notifier.reset();
        if (fd >= 0)
            ::close(fd);
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished();
        }
    }
    bool start(const QStringList &args)
    {
        proc.start(QStringLiteral(PARTNER_SIM_PATH), args);
        // The first stdout line must begin "PTY /" within kTimeout; otherwise start fails.
        if (!QTest::qWaitFor([this] { return !out.isEmpty(); }, kTimeout) || !out.first().startsWith("PTY /"))
            return false;
        // Drops the four characters "PTY " and keeps the terminal path.
        slave = out.first().mid(4);
        // Non-blocking, so the read loop below stops once the terminal is drained. O_NOCTTY keeps
        // the terminal from becoming the test's controlling terminal.
        fd = ::open(QFile::encodeName(slave).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return false;
        // Raw mode, so bytes pass through as written, with no echo or line editing.
        termios tio {};
        ::tcgetattr(fd, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(fd, TCSANOW, &tio);
        notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] {
            char buf[512];
            ssize_t n;
            // On a non-blocking descriptor, read returns -1 once nothing is left, which ends the
            // loop.
            while ((n = ::read(fd, buf, sizeof buf)) > 0)
                framer.feed(buf, n);
        });
        return true;
    }
    // Sends a payload framed as the console does and returns the good reply, if any.
    QByteArray exchange(const QByteArray &wire)
    {
        // Clears the previous reply, so the wait below can only see this exchange's reply.
        framer.clearReply();
        if (::write(fd, wire.constData(), size_t(wire.size())) != wire.size())
            return "<write failed>";
        // Waits up to one second; an empty result means the framer accepted no reply in that time.
        QTest::qWaitFor([this] { return !framer.UltimaResposta().isEmpty(); }, 1000);
        return framer.UltimaResposta();
    }

    QProcess proc;
    QStringList out;
    QString slave;
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    PartnerRxFramer framer;
};

} // namespace

class TestPartnerSim : public QObject
{
    Q_OBJECT
private slots:
    void answersAndLogsEachFrame()
    {
        Sim sim;
        QVERIFY(sim.start({"--seed", "3"}));
        const QByteArray poll = PartnerFrame::wrap(QByteArray::fromHex("227829C083FF"));
        const QByteArray status = sim.exchange(poll);
        QVERIFY2(status.startsWith(QByteArray("\x1B\x22x ", 4)), status.toHex(' ').constData());
        // out[0] is the PTY line. After it, the simulator logs the frame it received and then the
        // reply it sent.
        QTRY_COMPARE(sim.out.mid(1), (QStringList{"RX " + hexText(poll), "TX " + hexText(status)}));
        QCOMPARE(sim.out.at(1), QStringLiteral("RX 1B 1B 1B 22 78 29 C0 83 FF FB 04"));
    }

    void commandGetsItsAcknowledgement()
    {
        Sim sim;
        QVERIFY(sim.start({}));
        const QByteArray ack = sim.exchange(PartnerFrame::wrap(QByteArray("\x22\x78\x21", 3) + QByteArray(30, ' ')));
        QCOMPARE(ack.left(4), QByteArray("\x1B\x22\x06\x80", 4));
    }

    void badChecksumIsLoggedButNotAnswered()
    {
        Sim sim;
        QVERIFY(sim.start({}));
        // This frame has 80 where the good poll has FB. Nothing comes back, but the RX line is
        // still printed.
        QVERIFY(sim.exchange(QByteArray::fromHex("1B1B1B227829C083FF8004")).isEmpty());
        QTRY_COMPARE(sim.out.mid(1), QStringList{"RX 1B 1B 1B 22 78 29 C0 83 FF 80 04"});
    }

    void startThenPollsGiveTheSameRunForTheSameStartNumber()
    {
        auto run = [](const QString &number) {
            Sim sim;
            if (!sim.start({"--seed", number}))
                return QByteArray("<no start>");
            // The start command and then six polls, all concatenated. The same seed must reproduce
            // the whole sequence and another seed must not.
            sim.exchange(PartnerFrame::wrap(QByteArray("\x22\x78\x25", 3) + QByteArray(30, ' ')));
            QByteArray all;
            for (int i = 0; i < 6; ++i)
                all += sim.exchange(PartnerFrame::wrap(QByteArray::fromHex("227829C083FF")));
            return all;
        };
        const QByteArray first = run("21");
        QVERIFY(first.startsWith(QByteArray("\x1B\x22x\x27%!", 6)));
        QCOMPARE(run("21"), first);
        QVERIFY(run("22") != first);
    }

    void linkPointsToTheTerminalWhileRunning()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath("ttyPARTNER");
        Sim sim;
        QVERIFY(sim.start({"--link", link}));
        // While the simulator runs, the --link path is a symlink to the terminal named in the PTY
        // line. A normal terminate removes the link, with exit code 0.
        QCOMPARE(QFileInfo(link).symLinkTarget(), sim.slave);
        sim.proc.terminate();
        QVERIFY(sim.proc.waitForFinished(kTimeout));
        QCOMPARE(sim.proc.exitCode(), 0);
        QVERIFY(!QFileInfo(link).isSymLink());
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("help") << QStringList{"--help"} << 0;
        QTest::newRow("unknown option") << QStringList{"--auto"} << 2;
        QTest::newRow("bad number") << QStringList{"--seed", "x"} << 2;
    }
    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QProcess proc;
        proc.start(QStringLiteral(PARTNER_SIM_PATH), args);
        QVERIFY(proc.waitForFinished(kTimeout));
        QCOMPARE(proc.exitCode(), exitCode);
        // Help prints usage on stdout with exit code 0; a bad argument prints it on stderr with
        // exit code 2.
        const QByteArray text = exitCode ? proc.readAllStandardError() : proc.readAllStandardOutput();
        QVERIFY(text.contains("Usage: partner-sim [--link PATH] [--seed N]"));
    }
};

QTEST_GUILESS_MAIN(TestPartnerSim)
#include "tst_partnersim.moc"
