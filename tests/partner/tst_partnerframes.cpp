/*
 * Checks the byte layouts that the partner protocol helpers build and parse, with no link or port.
 * PartnerCommandFrame builds command and poll payloads from PartnerOptions, and PartnerLedFrame
 * builds the LED frame from the options' edit texts. PartnerReplies classifies received frames and
 * pulls status, time, split and finish fields from them. The option tests flip one box from its
 * default through check() or edit() and compare against a default-built frame, so each row pins
 * down one byte.
 */
#include "partner/PartnerCommandFrame.h"
#include "partner/PartnerLedFrame.h"
#include "partner/PartnerReplies.h"

#include <QtTest>

using Cmd = PartnerCommandFrame::Command;

namespace {
QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }
// The tail that the default reset payload carries after its first 14 bytes, making 33 bytes in
// all.
const QByteArray kBracket = "?00,00000,00000,000";

// ESC + payload + checksum + EOT; the checksum value does not matter to the parsers.
QByteArray reply(const QByteArray &payload) { return '\x1B' + payload + "\x80\x04"; }

// A time reply payload with two records.
QByteArray timePayload(const QByteArray &a, const QByteArray &b, char flag25 = ' ')
{
    QByteArray p = QByteArray("\x22x\x27%", 4) + a + b;
    p += flag25;
    // The position comments count from 1: header 1 to 4, lane A 5 to 14, lane B 15 to 24, flag 25,
    // giving a 32-byte payload.
    p += " E";       // 26, 27
    p += '\x83';     // 28
    p += ' ';        // 29
    p += '\x82';     // 30
    p += '\xA1';     // 31
    p += '\xC2';     // 32
    return p;
}
} // namespace

class TestPartnerFrames : public QObject
{
    Q_OBJECT
private slots:
    void defaultReset()
    {
        PartnerOptions o;
        QCOMPARE(PartnerCommandFrame::command(Cmd::Reset, o).toHex(' '),
                 (hex("22 78 21 26 2E 20 20 80 83 80 81 FF FF 20") + kBracket).toHex(' '));
        QCOMPARE(PartnerCommandFrame::command(Cmd::Reset, o).size(), 33);
        // Align and start differ from reset only in byte 2 as checked here: 0x21 for reset, 0x24
        // and 0x25 for these two.
        QCOMPARE(PartnerCommandFrame::command(Cmd::Align, o).at(2), '\x24');
        QCOMPARE(PartnerCommandFrame::command(Cmd::Start, o).at(2), '\x25');
    }

    // Each option flipped from its default changes exactly its byte, to the value given.
    void optionByte_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::newRow("Largada Automatica") << "CB_Larg_Aut" << 5 << int('!');
        QTest::newRow("Pista Fechada") << "CB_Pista_Fechada" << 7 << 0x90;
        QTest::newRow("Pisca Vencedor") << "CB_Pisca_Painel_Venc" << 7 << 0xA0;
        // Byte 8 defaults to 0x83. The two Hab boxes clear 0x01 or 0x02, and the other boxes add
        // 0x04, 0x08 or 0x40.
        QTest::newRow("Hab Fot 3 off") << "CB_Hab_Fot3" << 8 << 0x82;
        QTest::newRow("Hab Fot 1 off") << "CB_Hab_Fot1" << 8 << 0x81;
        QTest::newRow("Conta Fot 3") << "CB_Conta_Fot3" << 8 << 0x87;
        QTest::newRow("Botao de Largar") << "CB_Usa_Bot_Largar" << 8 << 0x8B;
        QTest::newRow("Mostra Cnt Larg") << "CB_Mostra_Larg_Aut" << 8 << 0xC3;
        QTest::newRow("Pista+Reacao") << "CB_Mostra_Pl_PR" << 9 << 0x81;
        QTest::newRow("Alternando") << "CB_Mostra_Pl_Alternado" << 9 << 0x82;
        QTest::newRow("Modo Lista") << "CB_Modo_Listas" << 9 << 0x84;
        QTest::newRow("Listras") << "CB_Painel_Listras" << 9 << 0x88;
        QTest::newRow("1320 ft") << "RB_Pista_400" << 9 << 0xC0;
        QTest::newRow("990 ft is not sent") << "RB_Pista_300" << -1 << 0;
        QTest::newRow("20m") << "CB_20m" << 10 << 0xC1;
        QTest::newRow("10m is not sent") << "CB_10m" << -1 << 0;
        // Byte 11 defaults to 0xFF, and each lane A photocell box clears one bit: F4 clears 0x01
        // to give 0xFE, F11 clears 0x40 to give 0xBF.
        QTest::newRow("F4 A off") << "CB_Ativa_F4_E" << 11 << 0xFE;
        QTest::newRow("F5 A off") << "CB_Ativa_F5_E" << 11 << 0xFD;
        QTest::newRow("F6 A off") << "CB_Ativa_F6_E" << 11 << 0xFB;
        QTest::newRow("F7 A off") << "CB_Ativa_F7_E" << 11 << 0xF7;
        QTest::newRow("F8 A off") << "CB_Ativa_F8_E" << 11 << 0xEF;
        QTest::newRow("F9 A off") << "CB_Ativa_F9_E" << 11 << 0xDF;
        QTest::newRow("F11 A off") << "CB_Ativa_F11_E" << 11 << 0xBF;
        QTest::newRow("F4 B off") << "CB_Ativa_F4_D" << 12 << 0xFE;
        QTest::newRow("F11 B off") << "CB_Ativa_F11_D" << 12 << 0xBF;
        QTest::newRow("blink box is not sent") << "CB_RET" << -1 << 0;
    }
    void optionByte()
    {
        QFETCH(QString, option);
        QFETCH(int, index);
        QFETCH(int, value);
        PartnerOptions o;
        const QByteArray before = PartnerCommandFrame::command(Cmd::Reset, o);
        // check() hands out a pointer into the options, so flipping it changes the frame built
        // next.
        bool *box = o.check(option);
        QVERIFY(box);
        *box = !*box;
        const QByteArray after = PartnerCommandFrame::command(Cmd::Reset, o);
        // Every other byte must stay as before. An index of -1 matches no position, so those rows
        // prove that the box leaves the whole frame unchanged.
        for (int i = 0; i < after.size(); ++i) {
            if (i == index)
                QCOMPARE(quint8(after.at(i)), quint8(value));
            else
                QVERIFY2(after.at(i) == before.at(i), qPrintable(QString::number(i)));
        }
    }

    void numbers_data()
    {
        QTest::addColumn<int>("cadence");
        QTest::addColumn<int>("amber");
        QTest::addColumn<int>("afterStage");
        QTest::addColumn<bool>("pro");
        QTest::addColumn<QByteArray>("bytes3to6");
        QTest::addColumn<int>("byte13");
        // The rows agree with byte 3 = 0x20 + cadence/50, byte 4 = 0x20 + amber/500 (both rounded
        // down), and byte 13 = 0x20 + afterStage. For example, 349/50 = 6 gives 0x26, 999/500 = 1
        // gives 0x21, and 3 gives 0x23.
        QTest::newRow("lowest") << 100 << 500 << 0 << false << hex("22 21 20 20") << 0x20;
        QTest::newRow("highest") << 1000 << 9000 << 10 << false << hex("34 32 20 20") << 0x2A;
        QTest::newRow("step between") << 349 << 999 << 3 << false << hex("26 21 20 20") << 0x23;
        // In the Pro row byte 3 is 0x23 despite the 1000 cadence, and byte 6 becomes 0x21.
        QTest::newRow("Modo Pro ignores the cadence") << 1000 << 7000 << 0 << true << hex("23 2E 20 21") << 0x20;
    }
    void numbers()
    {
        QFETCH(int, cadence);
        QFETCH(int, amber);
        QFETCH(int, afterStage);
        QFETCH(bool, pro);
        QFETCH(QByteArray, bytes3to6);
        QFETCH(int, byte13);
        PartnerOptions o;
        o.SE_Cadencia = cadence;
        o.SE_Tmp_Alinhar = amber;
        o.SEd_Esp_Largar = afterStage;
        o.CB_Dragster = pro;
        const QByteArray f = PartnerCommandFrame::command(Cmd::Align, o);
        QCOMPARE(f.mid(3, 4).toHex(' '), bytes3to6.toHex(' '));
        QCOMPARE(quint8(f.at(13)), quint8(byte13));
    }

    void photocellsAllOff()
    {
        PartnerOptions o;
        // With bits 0x01 to 0x40 all cleared from 0xFF, byte 11 becomes 0x80, while lane B's byte
        // 12 stays 0xFF.
        o.photocellsA.fill(false);
        QCOMPARE(quint8(PartnerCommandFrame::command(Cmd::Reset, o).at(11)), quint8(0x80));
        QCOMPARE(quint8(PartnerCommandFrame::command(Cmd::Reset, o).at(12)), quint8(0xFF));
    }

    void poll_data()
    {
        QTest::addColumn<QStringList>("flip");
        QTest::addColumn<bool>("commandSent");
        QTest::addColumn<QByteArray>("payload");
        // Byte 3 is 0xC0 once a command has been sent and 0x80 before, so commandSent is the 0x40
        // bit. The four blink boxes fill the low nibble, giving 0xCF.
        QTest::newRow("defaults after a command") << QStringList{} << true << hex("22 78 29 C0 83 FF");
        QTest::newRow("before any command") << QStringList{} << false << hex("22 78 29 80 83 FF");
        QTest::newRow("blink boxes") << QStringList{"CB_RET", "CB_REV", "CB_RDT", "CB_RDV"} << true
                                     << hex("22 78 29 CF 83 FF");
        QTest::newRow("track closed, winner blink") << QStringList{"CB_Pista_Fechada", "CB_Pisca_Painel_Venc"} << true
                                                    << hex("22 78 29 F0 83 FF");
        // Byte 4 follows the command's byte 8 for these start options: 0x83 loses 0x01 and gains
        // 0x04 and 0x08, giving 0x8E. Mostra_Larg_Aut sets 0x40 in the command but is left out of
        // the poll.
        QTest::newRow("start options") << QStringList{"CB_Hab_Fot3", "CB_Conta_Fot3", "CB_Usa_Bot_Largar"} << true
                                       << hex("22 78 29 C0 8E FF");
        // Together the three content switches clear 0x49 from byte 5: 0xFF minus 0x49 is 0xB6.
        QTest::newRow("content switches") << QStringList{"CB_PlacarM_R", "CB_PlacarM_201m", "CB_PlacarM_Soma"} << true
                                          << hex("22 78 29 C0 83 B6");
        QTest::newRow("cnt larg is no start option") << QStringList{"CB_Mostra_Larg_Aut"} << true
                                                     << hex("22 78 29 C0 83 FF");
    }
    void poll()
    {
        QFETCH(QStringList, flip);
        QFETCH(bool, commandSent);
        QFETCH(QByteArray, payload);
        PartnerOptions o;
        o.commandSent = commandSent;
        for (const QString &name : flip)
            *o.check(name) = !*o.check(name);
        QCOMPARE(PartnerCommandFrame::poll(o).toHex(' '), payload.toHex(' '));
    }

    void ledFrame_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<bool>("winnerBlink");
        QTest::addColumn<QByteArray>("payload");
        const QByteArray blanks(9, ' ');
        // The layout is the header 22 78 27 25, the character argument, the nine lane A edits, the
        // character again, the nine lane B edits, then an eight-byte tail. The tail's second byte,
        // at index 25, carries the winner-blink bit 0x20.
        const QByteArray tail = hex("20 C0 20 80 FF 80 80 80");
        QTest::newRow("blank edits") << QString() << false << hex("22 78 27 25 23") + blanks + '#' + blanks + tail;
        // An emptied edit contributes no byte at all rather than a space, so the frame shrinks to
        // 31 bytes.
        QTest::newRow("one empty edit") << "Ed_BT3E" << false
                                        << hex("22 78 27 25 23") + QByteArray(8, ' ') + '#' + blanks + tail;
        QTest::newRow("winner blink") << QString() << true
                                      << hex("22 78 27 25 23") + blanks + '#' + blanks + hex("20 E0 20 80 FF 80 80 80");
    }
    void ledFrame()
    {
        QFETCH(QString, emptied);
        QFETCH(bool, winnerBlink);
        QFETCH(QByteArray, payload);
        PartnerOptions o;
        o.commandSent = true;
        o.CB_Pisca_Painel_Venc = winnerBlink;
        if (!emptied.isEmpty())
            o.edit(emptied)->clear();
        const QByteArray f = PartnerLedFrame::build(o, '#');
        QCOMPARE(f.toHex(' '), payload.toHex(' '));
        QCOMPARE(f.size(), emptied.isEmpty() ? 32 : 31);
    }

    void ledDigitsInOrder()
    {
        PartnerOptions o;
        const QStringList names = PartnerOptions::editNames();
        // Edits are lettered a, b, c and so on in list order, so the first nine land between the
        // two # characters and the next nine after the second.
        for (int i = 0; i < names.size(); ++i)
            *o.edit(names[i]) = QString(QChar('a' + i)) + "zz"; // only the first character counts
        QCOMPARE(PartnerLedFrame::build(o, '#').mid(4, 20), QByteArray("#abcdefghi#jklmnopqr"));
    }

    void kind_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("kind");
        using K = PartnerReplies::Kind;
        // reply() wraps a payload as a received frame. The byte after 22 x decides the kind: a
        // space for status, 0x27 or '4' for time.
        QTest::newRow("status") << reply(QByteArray("\x22x \x82\x81\x82\x80\x80", 8)) << int(K::Status);
        QTest::newRow("time 0x27") << reply(timePayload("!-00123000", "!+00150000")) << int(K::Time);
        QTest::newRow("time 4") << reply(QByteArray("\x22x4%", 4)) << int(K::Time);
        // An acknowledgement (22 06) and a split reply with '-' both count as Other.
        QTest::newRow("acknowledgement") << reply(QByteArray("\x22\x06\xA0", 3)) << int(K::Other);
        QTest::newRow("split reply") << reply(QByteArray("\x22x-", 3) + QByteArray(40, '0')) << int(K::Other);
        // With only 22 x in the payload, the next byte is the checksum, and it is not read as a
        // type.
        QTest::newRow("type byte is the checksum") << reply(QByteArray("\x22x", 2)) << int(K::Other);
    }
    void kind()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, kind);
        QCOMPARE(int(PartnerReplies::kind(frame)), kind);
    }

    void statusReply()
    {
        const auto s = PartnerReplies::status(reply(QByteArray("\x22x \x82\xC1\xA2\x81\xC0", 8)));
        // The five bytes after the type byte fill blue, lampsA, lampsB, photocellsA and
        // photocellsB in that order, each as an optional value.
        QCOMPARE(*s.blue, quint8(0x82));
        QCOMPARE(*s.lampsA, quint8(0xC1));
        QCOMPARE(*s.lampsB, quint8(0xA2));
        QCOMPARE(*s.photocellsA, quint8(0x81));
        QCOMPARE(*s.photocellsB, quint8(0xC0));
        // A cut reply fills only what it carries; the checksum byte 0x80 that follows is not taken
        // as lampsB.
        const auto cut = PartnerReplies::status(reply(QByteArray("\x22x \x82\xC1", 5)));
        QVERIFY(cut.lampsA && !cut.lampsB && !cut.photocellsB);
    }

    void timeReply()
    {
        const auto t = PartnerReplies::time(reply(timePayload("!-00123000", "&+06250187", 'T')));
        QVERIFY(t.a && t.b);
        // Each ten-byte record is a code character, then a sign where - means red light, then
        // eight digits. The first five digits are the time with a comma after two, and the last
        // three are the speed, so &+06250187 gives 06,250 and 187.
        QCOMPARE(t.a->code, '!');
        QVERIFY(t.a->redLightSign);
        QCOMPARE(t.a->time, QStringLiteral("00,123"));
        QCOMPARE(t.b->code, '&');
        QVERIFY(!t.b->redLightSign);
        QCOMPARE(t.b->time, QStringLiteral("06,250"));
        QCOMPARE(t.b->speed, QStringLiteral("187"));
        // A 'T' flag at position 25 does not set finishIsTrackTime.
        QVERIFY(!t.finishIsTrackTime);
        // The winner comes from position 27 and the memos from 28; blue, lampsA and lampsB come
        // from positions 30 to 32.
        QCOMPARE(t.winner, 'E');
        QCOMPARE(*t.memos, quint8(0x83));
        QCOMPARE(*t.blue, quint8(0x82));
        QCOMPARE(*t.lampsA, quint8(0xA1));
        QCOMPARE(*t.lampsB, quint8(0xC2));
    }

    // A short time reply yields only what it carries; nothing is read from the checksum on.
    void shortTimeReply_data()
    {
        QTest::addColumn<int>("payloadSize");
        QTest::addColumn<bool>("laneA");
        QTest::addColumn<bool>("laneB");
        QTest::addColumn<bool>("lampsB");
        QTest::newRow("whole") << 32 << true << true << true;
        // The sizes follow the positions: 31 drops lampsB at 32, 23 cuts lane B at 15 to 24, and
        // 13 cuts lane A at 5 to 14. A cut lane yields no record at all.
        QTest::newRow("without lane B lamps") << 31 << true << true << false;
        QTest::newRow("lane B cut") << 23 << true << false << false;
        QTest::newRow("lane A cut") << 13 << false << false << false;
    }
    void shortTimeReply()
    {
        QFETCH(int, payloadSize);
        QFETCH(bool, laneA);
        QFETCH(bool, laneB);
        QFETCH(bool, lampsB);
        const auto t = PartnerReplies::time(reply(timePayload("!+00150000", "&+06250187").left(payloadSize)));
        QCOMPARE(bool(t.a), laneA);
        QCOMPARE(bool(t.b), laneB);
        QCOMPARE(bool(t.lampsB), lampsB);
    }

    void splitsReply_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("complete");
        const QByteArray body = "00,15000,98704,321134"
                                "06,40008,11110,2";
        // The 33 body characters split 6, 6, 6, 3, 6, 6: reaction 00,150, then 00,987, 04,321,
        // speed 134, 06,400 and 08,111. The final 0x81 sets redLight.
        QTest::newRow("whole") << QByteArray("\x22x-") + body.left(33) + '\x81' << true;
        // Without its red-light byte, or with only 20 body bytes, the reply yields no splits at
        // all.
        QTest::newRow("red light byte missing") << QByteArray("\x22x-") + body.left(33) << false;
        QTest::newRow("right header, 26 bytes") << QByteArray("\x22x-") + body.left(20) << false;
    }
    void splitsReply()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, complete);
        const auto s = PartnerReplies::splits(reply(payload));
        QCOMPARE(bool(s), complete);
        if (!s)
            return;
        QCOMPARE(s->reaction, QStringLiteral("00,150"));
        QCOMPARE(s->feet60, QStringLiteral("00,987"));
        QCOMPARE(s->feet330, QStringLiteral("04,321"));
        QCOMPARE(s->speed660, QStringLiteral("134"));
        QCOMPARE(s->feet660, QStringLiteral("06,400"));
        QCOMPARE(s->feet990, QStringLiteral("08,111"));
        QVERIFY(s->redLight);
    }

    void finishReply()
    {
        // After the header come six-character fields. The speed is the first three characters of
        // 187000, then the time, a 00,000 field not checked here, and the difference, followed by
        // the winner letter. Dropping the winner letter yields no result.
        const QByteArray payload = QByteArray("\x22x.") + "187000" + "06,250" + "00,000" + "00,123" + "E";
        const auto f = PartnerReplies::finish(reply(payload));
        QVERIFY(f);
        QCOMPARE(f->speed, QStringLiteral("187"));
        QCOMPARE(f->time, QStringLiteral("06,250"));
        QCOMPARE(f->difference, QStringLiteral("00,123"));
        QCOMPARE(f->winner, QStringLiteral("E"));
        QVERIFY(!PartnerReplies::finish(reply(payload.chopped(1))));
    }
};

QTEST_GUILESS_MAIN(TestPartnerFrames)
#include "tst_partnerframes.moc"
