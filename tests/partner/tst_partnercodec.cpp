/*
 * Checks the framing and logging helpers of the partner link in isolation. PartnerFrame::wrap
 * turns a payload into wire bytes, PartnerRxFramer reassembles replies from chunks, and
 * PartnerLogText renders bytes as hex, decimal and translated log lines. Each test is table driven
 * and needs no link, port or event loop.
 */
#include "partner/PartnerFrame.h"
#include "partner/PartnerLogText.h"

#include <QtTest>

namespace {
// Turns a spaced hex string such as "1B 04" into raw bytes, so rows can be written as they appear
// on the wire.
QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }
} // namespace

Q_DECLARE_METATYPE(PartnerLogSwitches)

class TestPartnerCodec : public QObject
{
    Q_OBJECT
private slots:
    void wrap_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("wire");
        // Worked checksum: 22+78+29+C0+83+FF sums to 0x305. Its low byte 05 gives 0x100-0x05 =
        // 0xFB, and OR 0x80 leaves FB, the byte before EOT. The ESC triple and the EOT are outside
        // the sum.
        QTest::newRow("status poll") << hex("22 78 29 C0 83 FF") << hex("1B 1B 1B 22 78 29 C0 83 FF FB 04");
        QTest::newRow("lane A splits") << hex("22 78 2D") << hex("1B 1B 1B 22 78 2D B9 04");
        // Sum 0x100: 0x100 - 0 = 0x100, mod 0x100 = 0, OR 0x80.
        QTest::newRow("sum wraps to zero") << hex("80 80") << hex("1B 1B 1B 80 80 80 04");
        // Sums differing only in bit 7 share a checksum.
        QTest::newRow("bit 7 folded") << hex("22 78 2D 80") << hex("1B 1B 1B 22 78 2D 80 B9 04");
    }
    void wrap()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, wire);
        QCOMPARE(PartnerFrame::wrap(payload).toHex(' '), wire.toHex(' '));
    }

    void receive_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("pending");
        // The B9 at index 5 is a placeholder, replaced with checksum() of the four bytes after the
        // ESC, so the row rests on that function rather than on a typed value.
        const QByteArray good = hex("1B 22 78 2D 41 B9 04").replace(5, 1, QByteArray(1, PartnerFrame::checksum(hex("22 78 2D 41"))));
        QTest::newRow("good frame") << QList<QByteArray>{good} << good << QByteArray();
        QTest::newRow("split over chunks") << QList<QByteArray>{good.left(3), good.mid(3)} << good << QByteArray();
        QTest::newRow("wrong checksum dropped") << QList<QByteArray>{hex("1B 22 78 2D 41 80 04")} << QByteArray()
                                                << QByteArray();
        // Two ESC bytes in a row: the frame starts at the second one. Its checksum B8 matches
        // 22+06+A0 = 0xC8, then 0x100-0xC8 = 0x38, OR 0x80.
        QTest::newRow("frame from the last ESC") << QList<QByteArray>{hex("1B 1B 22 06 A0 B8 04")}
                                                 << hex("1B 22 06 A0 B8 04") << QByteArray();
        // Zero bytes are dropped on arrival; they vanish both from the stored reply and from the
        // checksum.
        QTest::newRow("zero skipped and not summed") << QList<QByteArray>{hex("1B 22 00 06 A0 B8 00 04")}
                                                     << hex("1B 22 06 A0 B8 04") << QByteArray();
        // Without an EOT nothing is returned, and the bytes stay in RxAcumulado for the next feed.
        QTest::newRow("frame without EOT waits") << QList<QByteArray>{hex("1B 22 06 A0 B8")} << QByteArray()
                                                 << hex("1B 22 06 A0 B8");
        // An ESC after a complete frame starts a new frame, so the finished reply is dropped and
        // only 1B 22 remains pending.
        QTest::newRow("a new ESC discards an unread reply")
            << QList<QByteArray>{hex("1B 22 06 A0 B8 04 1B 22")} << QByteArray() << hex("1B 22");
        // The first byte is taken for the ESC: the frame's own first byte falls out of the sum.
        QTest::newRow("a frame without its ESC fails the check")
            << QList<QByteArray>{hex("22 06 A0 B8 04")} << QByteArray() << QByteArray();
        QTest::newRow("lone EOT") << QList<QByteArray>{hex("04")} << QByteArray() << QByteArray();
    }
    void receive()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, pending);
        PartnerRxFramer framer;
        for (const QByteArray &c : chunks)
            framer.feed(c);
        // UltimaResposta holds the last frame that passed the check, from ESC to EOT; RxAcumulado
        // holds the bytes of a frame still open.
        QCOMPARE(framer.UltimaResposta().toHex(' '), reply.toHex(' '));
        QCOMPARE(framer.RxAcumulado().toHex(' '), pending.toHex(' '));
    }

    void renderings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("hexLine");
        QTest::addColumn<QString>("decimalLine");
        QTest::addColumn<QString>("translated");
        // Each byte takes a four-character cell after the [TX] tag. Hex is right-aligned without
        // leading zeros and decimal is zero-padded to three digits. The translated line puts four
        // spaces where the tag would be, and 0x5B shows as its decimal 091 rather than as a
        // character.
        QTest::newRow("A") << hex("41") << "[TX] 41 " << "[TX]065 " << "     A  ";
        QTest::newRow("bracket") << hex("5B") << "[TX] 5B " << "[TX]091 " << "    091 ";
        QTest::newRow("EOT") << hex("04") << "[TX]  4 " << "[TX]004 " << "    FIM ";
        QTest::newRow("ESC ACK lower") << hex("1B 06 78 7B") << "[TX] 1B   6  78  7B "
                                       << "[TX]027 006 120 123 " << "    INI OK!  x  123 ";
    }
    void renderings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, hexLine);
        QFETCH(QString, decimalLine);
        QFETCH(QString, translated);
        QCOMPARE(PartnerLogText::hexLine(bytes, true), hexLine);
        QCOMPARE(PartnerLogText::decimalLine(bytes, true), decimalLine);
        QCOMPARE(PartnerLogText::translatedLine(bytes), translated);
    }

    void switches_data()
    {
        QTest::addColumn<bool>("sent");
        QTest::addColumn<PartnerLogSwitches>("switches");
        QTest::addColumn<QStringList>("lines");
        // Default-constructed switches act as all on; each row turns off only the fields it names.
        PartnerLogSwitches all;
        PartnerLogSwitches noTx;
        noTx.tx = false;
        PartnerLogSwitches onlyTranslated;
        onlyTranslated.hex = onlyTranslated.decimal = false;
        QTest::newRow("received, all on") << false << all << QStringList{"[RX] 41 ", "[RX]065 ", "     A  "};
        // The tx switch silences only sent bytes; the next row shows the same switch leaving a
        // received byte's three lines intact.
        QTest::newRow("sent with TX off") << true << noTx << QStringList{};
        QTest::newRow("received with TX off") << false << noTx << QStringList{"[RX] 41 ", "[RX]065 ", "     A  "};
        QTest::newRow("only translated") << true << onlyTranslated << QStringList{"     A  "};
    }
    void switches()
    {
        QFETCH(bool, sent);
        QFETCH(PartnerLogSwitches, switches);
        QFETCH(QStringList, lines);
        QCOMPARE(PartnerLogText::lines("A", sent, switches), lines);
    }
};


QTEST_GUILESS_MAIN(TestPartnerCodec)
#include "tst_partnercodec.moc"
