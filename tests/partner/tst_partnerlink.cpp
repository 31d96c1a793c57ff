/*
 * Exercises PartnerLink against the recording port, clock and logs of PartnerFixture. It covers
 * how SWrite frames a payload and handles DTR, the last-reply buffer, the logging done by SRead,
 * and the reply wait and busy-line spacing of request. Every test builds a fresh fixture, so no
 * state carries from one test to the next. Tests clear the connection flag or the port's answer
 * where they need that.
 */
#include "PartnerFixture.h"

#include <QtTest>

class TestPartnerLink : public QObject
{
    Q_OBJECT
private slots:
    void sendFramesLogsAndHoldsDtrLow()
    {
        PartnerFixture f;
        QList<bool> dtr;
        f.link.setDtr = [&](bool on) { dtr << on; return true; };
        // The payload goes out behind three 1B bytes and ahead of FB 04. During that send DTR is
        // dropped, then raised, and the clock is paused for 10, 5 and 5.
        f.link.SWrite(QByteArray::fromHex("227829C083FF"));
        QCOMPARE(f.port.frames, QByteArrayList{QByteArray::fromHex("1B1B1B227829C083FFFB04")});
        QCOMPARE(dtr, (QList<bool>{false, true}));
        QCOMPARE(f.clock.pauses(), (QList<int>{10, 5, 5}));
        QCOMPARE(f.txLog.lines().size(), 3);
        // Bytes below 0x10 are printed without a leading zero, so 04 shows as a right-aligned 4.
        QCOMPARE(f.txLog.lines().at(0), QStringLiteral("[TX] 1B  1B  1B  22  78  29  C0  83  FF  FB   4 "));
        QVERIFY(f.rxLog.isEmpty());
    }

    void sendWhileNotConnectedChangesNothing()
    {
        PartnerFixture f;
        // A reply is fed first, so there is a last reply that the unconnected send must leave as
        // it was.
        f.link.onReceived(frameOf(QByteArray("\x22\x06\x80", 3)));
        const QByteArray before = f.link.UltimaResposta();
        QVERIFY(!before.isEmpty());
        f.link.PortaConectada = false;
        f.link.SWrite("\x22x)");
        QVERIFY(f.port.frames.isEmpty());
        QVERIFY(f.clock.pauses().isEmpty());
        QVERIFY(f.txLog.isEmpty());
        QCOMPARE(f.link.UltimaResposta(), before);
    }

    void sendEmptiesTheLastReply()
    {
        PartnerFixture f;
        // With no port answer, the send still clears the reply received before it.
        f.port.answer = nullptr;
        f.link.onReceived(frameOf(QByteArray("\x22\x06\x80", 3)));
        f.link.SWrite("\x22x)");
        QVERIFY(f.link.UltimaResposta().isEmpty());
    }

    void refusedDtrIsNotedOnceAndSendingGoesOn()
    {
        PartnerFixture f;
        QStringList notes;
        f.link.notice = [&](const QString &n) { notes << n; };
        f.link.setDtr = [](bool) { return false; };
        // DTR is refused on every call, by this raise and by each send, yet it is noted only once,
        // and both frames still reach the port.
        f.link.raiseDtr(true);
        f.link.SWrite("\x22x)");
        f.link.SWrite("\x22x)");
        QCOMPARE(notes.size(), 1);
        QCOMPARE(f.port.frames.size(), 2);
    }

    void failedWriteIsNotLogged()
    {
        PartnerFixture f;
        RecordingTextPort closed;
        closed.open = false;
        // A separate link on a closed port while its flag says connected: the failed write leaves
        // the shared TX log empty.
        PartnerLink link(closed, f.txLog, f.rxLog);
        link.PortaConectada = true;
        link.SWrite("\x22x)");
        QVERIFY(f.txLog.isEmpty());
    }

    // Every SRead of a reply logs it again as received.
    void readReturnsAndLogsTheReply()
    {
        PartnerFixture f;
        QVERIFY(f.link.SRead().isEmpty());
        QVERIFY(f.rxLog.isEmpty());
        const QByteArray ack = frameOf(QByteArray("\x22\x06\x80", 3));
        f.link.onReceived(ack);
        QCOMPARE(f.link.SRead(), ack);
        QCOMPARE(f.link.SRead(), ack);
        // Each read adds three RX lines: the hex line first, and a text rendering of the same
        // frame third.
        QCOMPARE(f.rxLog.lines().size(), 6);
        QVERIFY(f.rxLog.lines().at(0).startsWith("[RX] 1B  22   6  80 "));
        QCOMPARE(f.rxLog.lines().at(2), QStringLiteral("    INI  \"  OK! 128 216 FIM "));
    }

    void replyWaitEndsAtTheHeaderOrTheTimeout()
    {
        PartnerFixture f;
        f.link.request("\x22x)");
        QVERIFY(!f.link.waitReply("\x1B\x22", 500));
        // When nothing with the 1B 22 header arrives, the wait spends the whole 500 ms of the
        // fixture's clock.
        QCOMPARE(f.clock.elapsedMs() - f.link.InicioEspera, 500);
        f.pollReply = QByteArray("\x22x \x80\x80\x80\x80\x80", 8);
        f.link.request("\x22x)");
        QVERIFY(f.link.waitReply("\x1B\x22", 500));
        QVERIFY(f.clock.elapsedMs() - f.link.InicioEspera < 10);
    }

    void busyLineIsSpacedOut()
    {
        PartnerFixture f;
        f.link.request("\x22x)");
        QVERIFY(f.link.LinhaOcupada);
        f.clock.clearPauses();
        f.link.request("\x22x)");
        // A second request while the line is still marked busy begins with a pause of 150.
        QCOMPARE(f.clock.pauses().first(), 150);
    }
};

QTEST_MAIN(TestPartnerLink)
#include "tst_partnerlink.moc"
