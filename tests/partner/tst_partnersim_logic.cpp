// The simulator's replies, read back with the console's own reply parsers.
#include "partner/PartnerCommandFrame.h"
#include "partner/PartnerFrame.h"
#include "partner/PartnerReplies.h"
#include "PartnerController.h"
#include "SimFrame.h"

#include <QtTest>

using partnersim::PartnerController;

namespace {
// Copies the bytes into a std::string for the simulator's interface.
std::string payload(const QByteArray &p) { return p.toStdString(); }
// The poll payload the console sends.
const std::string kPoll = "\x22\x78\x29\xC0\x83\xFF";

// Feeds one payload to the controller and frames its reply the way the console's wrap does,
// keeping one leading ESC instead of three. An empty array means the controller gave no reply.
QByteArray ask(PartnerController &c, const std::string &p)
{
    const auto r = c.onPayload(p);
    return r ? PartnerFrame::wrap(QByteArray::fromStdString(*r)).mid(2) : QByteArray(); // ESC, payload, checksum, EOT
}

QByteArray command(PartnerController &c, PartnerCommandFrame::Command cmd)
{
    // Uses the console's own command encoding with default options, so the simulator is checked
    // against exactly what the console builds.
    return ask(c, payload(PartnerCommandFrame::command(cmd, PartnerOptions())));
}
} // namespace

class TestPartnerSimLogic : public QObject
{
    Q_OBJECT
private slots:
    void framingMatchesTheConsole()
    {
        const QByteArray poll = QByteArray::fromStdString(kPoll);
        // partnersim::wrap gives the single-ESC form, equal to the console's wrap minus its first
        // two bytes.
        QCOMPARE(QByteArray::fromStdString(partnersim::wrap(kPoll)), PartnerFrame::wrap(poll).mid(2));
        QCOMPARE(partnersim::hexText("\x1B\x22\x04"), std::string("1B 22 04"));
        partnersim::FrameReader reader;
        // One stream holding two frames: a good poll, then a frame with 01 in the checksum place.
        // The reader splits them and marks the second invalid.
        const auto frames = reader.feed(PartnerFrame::wrap(poll).toStdString() + "\x1B\x22\x78\x29\x01\x04");
        QCOMPARE(int(frames.size()), 2);
        QVERIFY(frames[0].valid);
        QCOMPARE(frames[0].payload, kPoll);
        // raw keeps the frame as received, including all three ESC bytes.
        QCOMPARE(frames[0].raw, PartnerFrame::wrap(poll).toStdString());
        QVERIFY(!frames[1].valid);
    }

    void commandsAreAcknowledged_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("reset") << int(PartnerCommandFrame::Command::Reset);
        QTest::newRow("align") << int(PartnerCommandFrame::Command::Align);
        QTest::newRow("start") << int(PartnerCommandFrame::Command::Start);
    }
    void commandsAreAcknowledged()
    {
        QFETCH(int, command);
        PartnerController c(1);
        const QByteArray r = ::command(c, PartnerCommandFrame::Command(command));
        QVERIFY(r.startsWith(QByteArray("\x1B\x22\x06", 3)));
        // The fourth byte is the controller's acknowledgement status.
        QCOMPARE(r.at(3), PartnerController::kAckStatus);
        PartnerRxFramer framer;
        framer.feed(r);
        QCOMPARE(framer.UltimaResposta(), r); // the console takes it: the checksum holds
    }

    void stagingLightsThePreStageThenTheStage()
    {
        PartnerController c(1);
        // Before the align command, lane A's lamps read 0x80.
        QCOMPARE(PartnerReplies::status(ask(c, kPoll)).lampsA, std::optional<quint8>(0x80));
        command(c, PartnerCommandFrame::Command::Align);
        QList<QPair<int, int>> lamps;
        for (int i = 0; i < 5; ++i) {
            const QByteArray r = ask(c, kPoll);
            QCOMPARE(PartnerReplies::kind(r), PartnerReplies::Kind::Status);
            const auto s = PartnerReplies::status(r);
            lamps.append({*s.lampsA, *s.lampsB});
        }
        // After align, each poll moves one lane a step, lane A first and lane B one poll behind,
        // until both stay at 0xE0.
        QCOMPARE(lamps, (QList<QPair<int, int>>{{0xC0, 0x80}, {0xC0, 0xC0}, {0xE0, 0xC0}, {0xE0, 0xE0}, {0xE0, 0xE0}}));
    }

    void startWalksThroughTheRecordsAndRepeatsTheFinish()
    {
        // The number passed to PartnerController decides the run: the same number repeats it, as
        // sameStartNumberSameRuns checks.
        PartnerController c(5);
        command(c, PartnerCommandFrame::Command::Start);
        QByteArray codes;
        PartnerReplies::Time last;
        for (int i = 0; i < 8; ++i) {
            const QByteArray r = ask(c, kPoll);
            QCOMPARE(PartnerReplies::kind(r), PartnerReplies::Kind::Time);
            last = PartnerReplies::time(r);
            QVERIFY(last.a && last.b && last.lampsB);
            QCOMPARE(last.a->code, last.b->code);
            codes += last.a->code;
        }
        // The first six polls step the record code from '!' to '&'; later polls repeat the '&'
        // record.
        QCOMPARE(codes, QByteArray("!\"#$%&&&"));
        QVERIFY(last.finishIsTrackTime);
        QVERIFY(last.winner == 'E' || last.winner == 'D');
        command(c, PartnerCommandFrame::Command::Reset);
        // Reset brings the controller back to status replies.
        QCOMPARE(PartnerReplies::kind(ask(c, kPoll)), PartnerReplies::Kind::Status);
    }

    void manualReadsCarryTheRun()
    {
        PartnerController c(9);
        command(c, PartnerCommandFrame::Command::Start);
        QStringList polled;
        for (int i = 0; i < 6; ++i) {
            const auto t = PartnerReplies::time(ask(c, kPoll));
            polled << t.a->time;
        }
        // The left lane's splits request: its five fields equal the first five polled lane A
        // times, and the finish request's time equals the sixth.
        const auto splits = PartnerReplies::splits(ask(c, "\x22\x78\x2D"));
        QVERIFY(splits);
        QCOMPARE(QStringList({splits->reaction, splits->feet60, splits->feet330, splits->feet660, splits->feet990}),
                 polled.mid(0, 5));
        const auto finish = PartnerReplies::finish(ask(c, "\x22\x78\x2E"));
        QVERIFY(finish);
        QCOMPARE(finish->time, polled.at(5));
        QVERIFY(PartnerReplies::splits(ask(c, "\x22\x78\x2F")));
        QVERIFY(PartnerReplies::finish(ask(c, "\x22\x78\x30")));
        // The reply header ends with the request byte, here '/' for 0x2F.
        QVERIFY(ask(c, "\x22\x78\x2F").startsWith(QByteArray("\x1B\x22x/", 4)));
    }

    void ledFrameAndStrangersGetNoAnswer()
    {
        PartnerController c(1);
        // None of these three payloads gets a reply.
        QVERIFY(!c.onPayload("\x22\x78\x27%#"));
        QVERIFY(!c.onPayload("\x22\x06\x80"));
        QVERIFY(!c.onPayload("x"));
    }

    void sameStartNumberSameRuns()
    {
        auto runs = [](std::uint32_t number) {
            PartnerController c(number);
            QByteArray all;
            // Three starts in a row on one controller, so the comparison covers the second and
            // third runs as well, not only the first.
            for (int run = 0; run < 3; ++run) {
                command(c, PartnerCommandFrame::Command::Start);
                for (int i = 0; i < 6; ++i)
                    all += ask(c, kPoll);
            }
            return all;
        };
        QCOMPARE(runs(3), runs(3));
        QVERIFY(runs(3) != runs(4));
    }
};

QTEST_GUILESS_MAIN(TestPartnerSimLogic)
#include "tst_partnersim_logic.moc"
