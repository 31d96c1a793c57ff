/*
 * Checks how PartnerReplyApply turns partner replies into lane state, display texts and colours,
 * companion messages and TV values. It also checks how the reading routines send a poll and run
 * the left and right manual reads with retries. timeReply builds a time reply from two lane
 * records. Each record is a code byte, a sign, five digits shown as SS,mmm and three more bytes,
 * and frameOf wraps a payload as received. In a manual read f.manual answers by request byte and
 * each request is tried up to three times, with the status panel written on every attempt.
 */
#include "partner/PartnerReplyApply.h"
#include "PartnerFixture.h"

#include <QtTest>

namespace {
// The record for a lane that carried nothing, passed for whichever lane a test does not check.
const QByteArray kNone = kNoRecord;

// Per leftReadFillsTheLane, the fields are reaction 00,150, 60 ft 00,987, second split 04,321,
// speed 134, then 06,400 and 08,111. The last byte is 0x81 for a red light and 0x80 otherwise.
QByteArray splitsReply(char request, bool redLight)
{
    return frameOf(QByteArray("\x22x", 2) + request + "00,15000,98704,321134" + "06,40008,111"
                   + char(redLight ? 0x81 : 0x80));
}
// Per leftReadFillsTheLane, the leading 187 shows as F9, 06,250 as F11, 00,000 as F12, 00,321 as
// the finish difference and 'E' as the winner.
QByteArray finishReply(char request)
{
    return frameOf(QByteArray("\x22x", 2) + request + "187000" + "06,250" + "00,000" + "00,321" + "E");
}
} // namespace

class TestPartnerTimes : public QObject
{
    Q_OBJECT
private slots:
    void redLightReaction()
    {
        PartnerFixture f;
        // A '!' record with a minus sign: 00123 becomes a reaction of -0.123 and lane A is marked
        // burned.
        PartnerReplyApply(f.context).apply(frameOf(timeReply("!-00123000", kNone)));
        QCOMPARE(f.text("Lb_Reac_N_E"), QStringLiteral("-"));
        QCOMPARE(f.text("LB_Queim_E"), QStringLiteral("Q"));
        QCOMPARE(f.text("Lb_Reacao_E"), QStringLiteral("00,123"));
        QCOMPARE(f.state.laneA.Reacao, -0.123);
        QVERIFY(f.state.laneA.burned());
        QCOMPARE(f.text("lblRA"), QStringLiteral("-0.123"));
        QCOMPARE(f.text("lblStatusA"), QStringLiteral("Queimou"));
        QVERIFY(f.display.isVisible("spQA"));
        QVERIFY(f.display.isVisible("imgStatusAQ"));
        // The burned status goes to the companion twice before the reaction.
        QCOMPARE(f.companion.messages, (QStringList{"statusA:Queimou@", "statusA:Queimou@", "RA:-0.123@"}));
        QCOMPARE(f.state.laneB.Reacao, 0.0); // lane B carried no record
    }

    void goodReactionOnLaneB()
    {
        PartnerFixture f;
        PartnerReplyApply(f.context).apply(frameOf(timeReply(kNone, "!+00150000")));
        QCOMPARE(f.text("Lb_Reac_N_D"), QStringLiteral("+"));
        QCOMPARE(f.text("LB_Queim_D"), QStringLiteral(" "));
        QCOMPARE(f.state.laneB.Reacao, 0.150);
        QVERIFY(!f.state.laneB.redLight);
        QCOMPARE(f.companion.messages, QStringList{"RB:0.150@"});
    }

    void splitRecords()
    {
        PartnerFixture f;
        PartnerReplyApply apply(f.context);
        // '"' gives lane A's 60 ft and '#' lane B's second split. '$' fills F7 and puts its
        // trailing 187 in F6, and '%' fills F8. Of these, only lane A's 60 ft reaches the
        // companion.
        apply.apply(frameOf(timeReply("\"+01234000", "#+04321000")));
        apply.apply(frameOf(timeReply("$+06400187", "%+08111000")));
        QCOMPARE(f.state.laneA.Pes60, 1.234);
        QCOMPARE(f.text("lblPA"), QStringLiteral("1.234"));
        QCOMPARE(f.state.laneB.Parcial2, 4.321);
        QCOMPARE(f.text("lbl100B"), QStringLiteral("4.321"));
        QCOMPARE(f.text("Lb_Tmp_F7_E"), QStringLiteral("06,400"));
        QCOMPARE(f.text("Lb_Tmp_F6_E"), QStringLiteral("187"));
        QCOMPARE(f.text("Lb_Tmp_F8_D"), QStringLiteral("08,111"));
        QCOMPARE(f.companion.messages, QStringList{"PA:1.234@"});
    }

    void finishSpeed_data()
    {
        QTest::addColumn<QByteArray>("speed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        // A speed below 5 counts as 0, and a speed that is not digits also gives 0 rather than an
        // error.
        QTest::newRow("below 5 km/h") << QByteArray("004") << 0.0 << "0,0";
        QTest::newRow("5 km/h") << QByteArray("005") << 5.0 << "5,0";
        QTest::newRow("a speed") << QByteArray("187") << 187.0 << "187,0";
        QTest::newRow("not a number") << QByteArray("===") << 0.0 << "0,0";
    }
    void finishSpeed()
    {
        QFETCH(QByteArray, speed);
        QFETCH(double, value);
        QFETCH(QString, label);
        PartnerFixture f;
        // With tvOn set, the finish also goes to the TV values checked below.
        f.state.tvOn = true;
        PartnerReplyApply(f.context).apply(frameOf(timeReply("&+06250" + speed, kNone)));
        QCOMPARE(f.state.laneA.VelFinal, value);
        QCOMPARE(f.text("lblVA"), label);
        QCOMPARE(f.tv.last.value("lblvelA"), label);
        // The TV's time follows the same record: this run's track time beside its speed.
        QCOMPARE(f.tv.last.value("lblTempoA"), QString::number(f.state.laneA.Pista, 'f', 3));
        QVERIFY(f.state.laneA.Pista > 0);
        QVERIFY(f.companion.messages.contains("VA:" + label + "@"));
    }

    // The finish as track time: the sum with the reaction shown on the panel.
    void finishTrackTime_data()
    {
        QTest::addColumn<QByteArray>("time");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("soma");
        QTest::addColumn<double>("total");
        // Traced sums: 06,250 plus the reaction 00,150 shows 06,400. With a red light the sum
        // stays 06,250, while Total is -0.150 + 6.250 = 6.100. 59,950 + 00,150 would pass a
        // minute, so the sum is capped at 59,996 and Total keeps its -1.0.
        QTest::newRow("plus reaction") << QByteArray("06250") << "+" << "06,400" << 6.400;
        QTest::newRow("red light: no reaction in the sum") << QByteArray("06250") << "-" << "06,250" << 6.100;
        QTest::newRow("a minute or more") << QByteArray("59950") << "+" << "59,996" << -1.0;
    }
    void finishTrackTime()
    {
        QFETCH(QByteArray, time);
        QFETCH(QString, sign);
        QFETCH(QString, soma);
        QFETCH(double, total);
        PartnerFixture f;
        f.context.setReaction(PartnerLane::A(), "00,150");
        f.context.setReactionSign(PartnerLane::A(), sign);
        f.state.laneA.Reacao = sign == "+" ? 0.150 : -0.150;
        // Total starts at -1.0, so the capped row can show that it was left untouched.
        f.state.laneA.Total = -1.0;
        PartnerReplyApply(f.context).apply(frameOf(timeReply("&+" + time + "187", kNone)));
        QCOMPARE(f.text("Lb_Tmp_F11_E"), QString::fromLatin1(time.left(2) + "," + time.mid(2)));
        QCOMPARE(f.text("Soma_Esq"), soma);
        QCOMPARE(f.state.laneA.Total, total);
        QCOMPARE(f.companion.messages.filter("TPA:").size(), 1);
        // In every row the track time is sent once; FA is sent only when Total was set.
        QCOMPARE(f.companion.messages.filter("FA:").size(), total < 0 ? 0 : 1);
    }

    void finishAsTotal()
    {
        PartnerFixture f;
        f.context.setReaction(PartnerLane::A(), "00,150");
        f.context.setReactionSign(PartnerLane::A(), "+");
        f.state.laneA.Reacao = 0.150;
        // 'T' gives the finish as the total: Total is 6.400 itself, and Pista is 6.400 less the
        // 0.150 reaction, 6.250.
        PartnerReplyApply(f.context).apply(frameOf(timeReply("&+06400187", kNone, 'T')));
        QCOMPARE(f.state.laneA.Total, 6.400);
        QCOMPARE(f.state.laneA.Pista, 6.250);
        QCOMPARE(f.text("Soma_Esq"), QStringLiteral("06,400"));
        QCOMPARE(f.text("Lb_Tmp_F11_E"), QStringLiteral("06,250"));
        QCOMPARE(f.text("lblPistaA"), QStringLiteral("6.250"));
        // The first companion message is skipped; the last two carry the track time and then the
        // total.
        QCOMPARE(f.companion.messages.mid(1), (QStringList{"TPA:6.250@", "FA:6.400@"}));
    }

    void winnerArrow_data()
    {
        QTest::addColumn<char>("declared");
        QTest::addColumn<QString>("burnedMarkA");
        QTest::addColumn<QString>("arrowE");
        QTest::addColumn<QString>("arrowD");
        // With 'E' declared, lane A shows '<' unless its mark is "Q", in which case lane B shows
        // '>'. With 'D' declared and only lane A's record present, lane A shows a space and lane
        // B's arrow stays empty.
        QTest::newRow("left declared") << 'E' << "_" << "<" << "";
        QTest::newRow("left declared but burned") << 'E' << "Q" << "" << ">";
        QTest::newRow("right declared") << 'D' << "_" << " " << "";
    }
    void winnerArrow()
    {
        QFETCH(char, declared);
        QFETCH(QString, burnedMarkA);
        QFETCH(QString, arrowE);
        QFETCH(QString, arrowD);
        PartnerFixture f;
        f.context.setRedLightMark(PartnerLane::A(), burnedMarkA);
        f.context.setRedLightMark(PartnerLane::B(), "_");
        PartnerReplyApply(f.context).apply(frameOf(timeReply("&+06400187", kNone, ' ', declared)));
        QCOMPARE(f.text("Lb_Lado_Venc_E"), arrowE);
        QCOMPARE(f.text("Lb_Lado_Venc_D"), arrowD);
    }

    // Lane B's own step runs after lane A's: it blanks its arrow unless 'D' was declared.
    void winnerOfBothRecords()
    {
        PartnerFixture f;
        PartnerReplyApply(f.context).apply(frameOf(timeReply("&+06400187", "&+06500180", ' ', 'D')));
        QCOMPARE(f.text("Lb_Lado_Venc_E"), QStringLiteral(" "));
        QCOMPARE(f.text("Lb_Lado_Venc_D"), QStringLiteral(">"));
        QCOMPARE(f.display.color("Mem_Rasc_D"), PartnerColors::brightGreen);
    }

    void sixtyFeetMarks()
    {
        PartnerFixture f;
        // Of each record's three trailing bytes, the first goes to LB_Fot and the last to
        // LB_Queim: lane A's '0' and 'Q', lane B's '9' and '_'.
        PartnerReplyApply(f.context).apply(frameOf(timeReply("\"+012340 Q", "\"+012509 _")));
        QCOMPARE(f.text("LB_Queim_E"), QStringLiteral("Q"));
        QCOMPARE(f.text("LB_Fot_E"), QStringLiteral("0"));
        QCOMPARE(f.text("LB_Fot_D"), QStringLiteral("9"));
        QCOMPARE(f.display.color("spE_BI"), PartnerColors::red);
    }

    void nonNumericTimeThrows()
    {
        PartnerFixture f;
        // The digit field "0x234" is not a number, so apply throws RaceError instead of storing 0.
        QVERIFY_THROWS_EXCEPTION(RaceError, PartnerReplyApply(f.context).apply(frameOf(timeReply("\"+0x234000", kNone))));
    }

    void statusReplyLightsTheTree()
    {
        PartnerFixture f;
        f.display.setColor("LStg_1E", PartnerColors::orange);
        // A status reply under the 22 78 20 header. Its five flag bytes set the lamps and the
        // label colours checked below.
        PartnerReplyApply(f.context).apply(frameOf(QByteArray("\x22x \x82\xE1\xD0\xC1\x80", 8)));
        QCOMPARE(f.display.color("spAzul"), PartnerColors::blue);
        QVERIFY(f.display.isVisible("spQA") && f.display.isVisible("imgStageA") && f.display.isVisible("imgPreStageA"));
        QVERIFY(!f.display.isVisible("spVEA") && !f.display.isVisible("spAA1"));
        QVERIFY(f.display.isVisible("spAB1") && f.display.isVisible("imgPreStageB") && !f.display.isVisible("imgStageB"));
        QCOMPARE(f.display.color("Lb_Tmp_F4_E"), PartnerColors::yellow);
        QCOMPARE(f.display.color("Lb_Tmp_F5_E"), PartnerColors::red);
        QCOMPARE(f.display.color("Lb_Tmp_F11_E"), PartnerColors::brightGreen);
        QCOMPARE(f.display.color("Lb_Tmp_F11_D"), PartnerColors::red);
        QCOMPARE(f.display.color("LStg_2E"), PartnerColors::orange);
    }

    void poll_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("applied");
        // No reply sets the error status. An acknowledgement counts as OK but changes no lane;
        // only the time reply is applied.
        QTest::newRow("no reply") << QByteArray() << "Tempos Placar=Erro" << false;
        QTest::newRow("acknowledgement") << QByteArray("\x22\x06\x80", 3) << "Tempos Placar=OK" << false;
        QTest::newRow("time reply") << timeReply("!+00150000", kNone) << "Tempos Placar=OK" << true;
    }
    void poll()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, status);
        QFETCH(bool, applied);
        PartnerFixture f;
        f.pollReply = reply;
        f.reading.Ler_Tempos_Placar();
        // Exactly one poll goes out, even when it is unanswered.
        QCOMPARE(f.port.payloads, QByteArrayList{QByteArray::fromHex("227829808" "3FF")});
        QCOMPARE(f.status(), status);
        // ErroLeitura is set exactly when no reply came.
        QCOMPARE(f.link.ErroLeitura, reply.isEmpty());
        QCOMPARE(f.state.laneA.Reacao, applied ? 0.150 : 0.0);
        QVERIFY(f.link.LinhaOcupada); // the poll leaves the line marked busy
        if (reply.isEmpty())
            QVERIFY(f.clock.pauses().count(1) >= 499);
    }

    void manualReadWithoutAnswers_data()
    {
        QTest::addColumn<bool>("laneA");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("splitsError");
        QTest::addColumn<QString>("finishError");
        QTest::newRow("left") << true << QStringList{"2d", "2d", "2d", "2e", "2e", "2e"} << "Parciais Esquerda=Erro"
                              << "Final Esquerda=Erro";
        QTest::newRow("right") << false << QStringList{"2f", "2f", "2f", "30", "30", "30"} << "Tempos da Direita=Erro"
                               << "Tempos da Direita=Erro";
    }
    void manualReadWithoutAnswers()
    {
        QFETCH(bool, laneA);
        QFETCH(QStringList, requests);
        QFETCH(QString, splitsError);
        QFETCH(QString, finishError);
        PartnerFixture f;
        QStringList statuses;
        // Records every text written to the status panel, in order, not just the last one.
        QObject::connect(&f.display, &ConsoleDisplay::textChanged, [&](const QString &n, const QString &t) {
            if (n == PartnerContext::statusPanel())
                statuses << t;
        });
        laneA ? f.reading.Ler_Tempo_Esq() : f.reading.Ler_Tempo_Dir();
        QStringList sent;
        for (const QByteArray &p : f.port.payloads)
            sent << QString::fromLatin1(p.right(1).toHex());
        QCOMPARE(sent, requests);
        const QString side = laneA ? "Esquerda" : "Direita";
        // The opening question, then three failed splits attempts and the splits phase error, then
        // three failed finish attempts and the finish phase error.
        QCOMPARE(statuses, (QStringList{laneA ? "Tempos Esq.?" : "Tempos Dir.?", splitsError, splitsError, splitsError,
                                        "Parciais " + side + "=Erro", finishError, finishError, finishError,
                                        "Final " + side + "=Erro"}));
        // One dialog for the whole read, not one per failure.
        QCOMPARE(f.dialogs.texts(), QStringList{"Erro Lendo Tempos..."});
        QVERIFY(f.link.LinhaOcupada);
    }

    // A reply with the right header but cut short is an unanswered attempt, so the phase ends.
    void shortReplyCountsAsAFailedAttempt()
    {
        PartnerFixture f;
        f.manual.insert("\x2D", frameOf(QByteArray("\x22x-00,150", 9)));
        f.manual.insert("\x2E", finishReply('.'));
        f.reading.Ler_Tempo_Esq();
        // Three short splits replies plus one finish request make four payloads. The splits fields
        // stay empty, and no dialog appears because the finish was read.
        QCOMPARE(f.port.payloads.size(), 4);
        QCOMPARE(f.status(), QStringLiteral("Final Esquerda=OK"));
        QCOMPARE(f.text("Lb_Reacao_E"), QString());
        QVERIFY(f.dialogs.texts().isEmpty());
    }

    void leftReadFillsTheLane()
    {
        PartnerFixture f;
        f.manual.insert("\x2D", splitsReply('-', false));
        f.manual.insert("\x2E", finishReply('.'));
        f.reading.Ler_Tempo_Esq();
        // Both replies arrive on the first attempt, so only two payloads.
        QCOMPARE(f.port.payloads.size(), 2);
        QCOMPARE(f.state.laneA.Reacao, 0.150);
        QCOMPARE(f.state.laneA.Pes60, 0.987);
        QCOMPARE(f.state.laneA.Parcial2, 4.321);
        QCOMPARE(f.state.laneA.VelFinal, 134.0);
        QCOMPARE(f.state.laneA.Total, 6.400);
        QCOMPARE(f.state.laneA.Pista, 6.250);
        // The messages follow the fields in order: reaction, 60 ft, second split, speed with a
        // decimal comma, track time, total.
        QCOMPARE(f.companion.messages, (QStringList{"RA:0.150@", "PA:0.987@", "CA:4.321@", "VA:134,0@", "TPA:6.250@",
                                                    "FA:6.400@"}));
        QCOMPARE(f.text("LB_Queim_E"), QStringLiteral("_"));
        QCOMPARE(f.text("Lb_Tmp_F9_E"), QStringLiteral("187"));
        QCOMPARE(f.text("Lb_Tmp_F11_E"), QStringLiteral("06,250"));
        QCOMPARE(f.text("Lb_Tmp_F12_E"), QStringLiteral("00,000"));
        QCOMPARE(f.text("Lb_Dif_Chegada"), QStringLiteral("00,321"));
        QCOMPARE(f.text("Lb_Vencedor"), QStringLiteral("E"));
        QCOMPARE(f.text("Soma_Esq"), QStringLiteral("06,400"));
        QCOMPARE(f.status(), QStringLiteral("Final Esquerda=OK"));
        // A completed read clears the busy mark, unlike a poll or a failed read.
        QVERIFY(!f.link.LinhaOcupada);
        QVERIFY(f.clock.pauses().contains(100) && f.clock.pauses().contains(50));
    }

    void rightReadFillsOnlyThePanel()
    {
        PartnerFixture f;
        f.manual.insert("\x2F", splitsReply('/', true));
        f.manual.insert("\x30", finishReply('0'));
        f.reading.Ler_Tempo_Dir();
        QCOMPARE(f.text("Lb_Reac_N_D"), QStringLiteral("-"));
        QCOMPARE(f.text("LB_Queim_D"), QStringLiteral("Q"));
        QCOMPARE(f.text("Lb_Tmp_F7_D"), QStringLiteral("06,400"));
        QCOMPARE(f.text("Soma_Dir"), QStringLiteral("06,250")); // a red light adds no reaction
        // The right lane's read leaves laneB, the companion and spQB's visibility untouched.
        QCOMPARE(f.state.laneB.Reacao, 0.0);
        QCOMPARE(f.state.laneB.Total, 0.0);
        QVERIFY(f.companion.messages.isEmpty());
        QVERIFY(!f.display.hasVisibility("spQB"));
        QCOMPARE(f.status(), QStringLiteral("Final Direita=OK"));
    }

    void notConnectedReadsNothing()
    {
        PartnerFixture f;
        f.link.PortaConectada = false;
        // Unconnected: nothing is sent and the status panel is never written.
        f.reading.Ler_Tempo_Esq();
        QVERIFY(f.port.payloads.isEmpty());
        QVERIFY(f.status().isEmpty());
    }

    void lerDadosPollsThenReadsBothLanes()
    {
        PartnerFixture f;
        f.reading.lerDados();
        QStringList sent;
        for (const QByteArray &p : f.port.payloads)
            sent << QString::fromLatin1(p.mid(2, 1).toHex());
        QCOMPARE(sent.first(), QStringLiteral("29"));
        // With no answers set, the poll is sent once. Then each of the four manual requests goes
        // three times: left splits, left finish, right splits, right finish.
        QCOMPARE(sent.mid(1), (QStringList{"2d", "2d", "2d", "2e", "2e", "2e", "2f", "2f", "2f", "30", "30", "30"}));
    }

    // The flag bytes of a time reply, per lane: scratch memos (28), blue lamp (30), lane A's
    // console lamps (31), lane B's partner tree and green lamp (32).
    void timeReplyFlags_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("expected"); // name=colour, name=lit or name=dark
        // Indexes are 1-based positions in the time reply, written at index - 1 below. At 28, 0x81
        // colours the left memo yellow and 0x82 the right one, and the other memo gets no colour.
        QTest::newRow("28 left memo") << 28 << 0x81 << QStringList{"Mem_Rasc_E=yellow", "Mem_Rasc_D=none"};
        QTest::newRow("28 right memo") << 28 << 0x82 << QStringList{"Mem_Rasc_E=none", "Mem_Rasc_D=yellow"};
        // At 30, 0x82 colours spAzul blue and 0x80 grey.
        QTest::newRow("30 blue on") << 30 << 0x82 << QStringList{"spAzul=blue"};
        QTest::newRow("30 blue off") << 30 << 0x80 << QStringList{"spAzul=grey"};
        // spQB stays unset here, so index 31 drives only lane A's console lamps.
        QTest::newRow("31 lane A red, stage") << 31 << 0xA1
                                              << QStringList{"spQA=lit", "imgStageA=lit", "spVEA=grey", "spAA1=dark",
                                                             "imgPreStageA=dark", "spQB=unset"};
        QTest::newRow("31 lane A green, ambers") << 31 << 0x9E
                                                 << QStringList{"spQA=dark", "spVEA=brightGreen", "spAA3=lit",
                                                                "spAA2=lit", "spAA1=lit", "imgStageA=dark"};
        QTest::newRow("32 lane B red, pre-stage") << 32 << 0xC1
                                                  << QStringList{"LVrm_D=red", "LPStg_1D=orange", "LPStg_2D=orange",
                                                                 "LStg_1D=grey", "spVEB=grey", "spQB=unset"};
        QTest::newRow("32 lane B green, amber 2") << 32 << 0x8A
                                                  << QStringList{"LVrm_D=grey", "LAmr_2D=yellow", "LAmr_1D=grey",
                                                                 "spVEB=brightGreen"};
    }
    void timeReplyFlags()
    {
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(QStringList, expected);
        PartnerFixture f;
        QByteArray payload = timeReply(kNone, kNone);
        // Overwrites one flag byte of a reply with no lane records, so only that byte's effects
        // are seen.
        payload[index - 1] = char(value);
        PartnerReplyApply(f.context).apply(frameOf(payload));
        const QHash<QString, QColor> colours{{"yellow", PartnerColors::yellow}, {"blue", PartnerColors::blue},
                                             {"grey", PartnerColors::grey}, {"brightGreen", PartnerColors::brightGreen},
                                             {"red", PartnerColors::red}, {"orange", PartnerColors::orange}};
        for (const QString &e : expected) {
            // Each entry is name=expected, split at the first '='.
            const QString name = e.section('=', 0, 0);
            const QString want = e.section('=', 1);
            // lit and dark check visibility, unset checks that no visibility was ever set, none
            // checks that no colour was set, and any other word names a colour from the table.
            if (want == "lit" || want == "dark")
                QVERIFY2(f.display.isVisible(name) == (want == "lit"), qPrintable(e));
            else if (want == "unset")
                QVERIFY2(!f.display.hasVisibility(name), qPrintable(e));
            else if (want == "none")
                QVERIFY2(!f.display.color(name).isValid(), qPrintable(e));
            else
                QVERIFY2(f.display.color(name) == colours.value(want), qPrintable(e));
        }
    }

    // Index 4 marks a time reply; a reply of the time type without it counts only for its
    // 60 ft marks.
    void timeReplyNeedsItsMark_data()
    {
        QTest::addColumn<char>("mark");
        QTest::addColumn<bool>("applied");
        QTest::newRow("percent") << '%' << true;
        QTest::newRow("blank") << ' ' << false;
        // Only '%' counts as the mark; a blank or any other byte does not.
        QTest::newRow("other") << 'x' << false;
    }
    void timeReplyNeedsItsMark()
    {
        QFETCH(char, mark);
        QFETCH(bool, applied);
        PartnerFixture f;
        QByteArray payload = timeReply("!+00150000", "\"+012509Q_");
        // payload[3] is index 4, the mark under test.
        payload[3] = mark;
        payload[30] = char(0x82);
        PartnerReplyApply(f.context).apply(frameOf(payload));
        QCOMPARE(f.state.laneA.Reacao, applied ? 0.150 : 0.0);
        // With the mark, lane B's 60 ft 01,250 is stored as 1.250. Without it nothing is stored
        // and no companion message goes out.
        QCOMPARE(f.state.laneB.Pes60, applied ? 1.250 : 0.0);
        QCOMPARE(f.display.color("spAzul").isValid(), applied);
        QCOMPARE(f.companion.messages.isEmpty(), !applied);
        // The 60 ft marks follow every reply of the time type.
        QCOMPARE(f.text("LB_Fot_D"), QStringLiteral("9"));
        QCOMPARE(f.text("LB_Queim_D"), QStringLiteral("_"));
        QCOMPARE(f.display.color("spE_BI"), PartnerColors::red);
    }

    // A finish given as the total: F11 is the total less the reaction, as "%.2d,%.3d" with its
    // sign and without the sum's 59,996 cap.
    void finishAsTotalShowsTheTrackTime_data()
    {
        QTest::addColumn<QByteArray>("total");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("f11");
        // Traced: 06,400 - 00,150 = 06,250. 75,500 - 00,150 = 75,350, with no cap. 00,100 - 00,150
        // gives -00,050. With a minus sign the total is shown unchanged.
        QTest::newRow("a total") << QByteArray("06400") << "+" << "06,250";
        QTest::newRow("a minute or more") << QByteArray("75500") << "+" << "75,350";
        QTest::newRow("below the reaction") << QByteArray("00100") << "+" << "-00,050";
        QTest::newRow("red light: the total as it came") << QByteArray("06400") << "-" << "06,400";
    }
    void finishAsTotalShowsTheTrackTime()
    {
        QFETCH(QByteArray, total);
        QFETCH(QString, sign);
        QFETCH(QString, f11);
        PartnerFixture f;
        f.context.setReaction(PartnerLane::A(), "00,150");
        f.context.setReactionSign(PartnerLane::A(), sign);
        PartnerReplyApply(f.context).apply(frameOf(timeReply("&+" + total + "187", kNone, 'T')));
        QCOMPARE(f.text("Lb_Tmp_F11_E"), f11);
    }

    // A red light in the left lane's manual read: the reaction negated, the lane burned, and
    // the sum without the reaction.
    void leftReadWithARedLight()
    {
        PartnerFixture f;
        // Splits flagged with a red light and the usual finish; the red light negates the 00,150
        // reaction.
        f.manual.insert("\x2D", splitsReply('-', true));
        f.manual.insert("\x2E", finishReply('.'));
        f.reading.Ler_Tempo_Esq();
        QCOMPARE(f.text("Lb_Reac_N_E"), QStringLiteral("-"));
        QCOMPARE(f.text("LB_Queim_E"), QStringLiteral("Q"));
        QVERIFY(f.state.laneA.burned());
        QVERIFY(f.display.isVisible("spQA"));
        QCOMPARE(f.state.laneA.Reacao, -0.150);
        QCOMPARE(f.text("lblRA"), QStringLiteral("-0.150"));
        QCOMPARE(f.state.laneA.Pista, 6.550);
        QCOMPARE(f.companion.messages.mid(0, 2), (QStringList{"statusA:Queimou@", "RA:-0.150@"}));
        // The sum is the finish time 06,250 alone.
        QCOMPARE(f.text("Soma_Esq"), QStringLiteral("06,250"));
        QCOMPARE(f.status(), QStringLiteral("Final Esquerda=OK"));
    }

    // The left lane's read is the run's: a finish time that is not a number ends it with the
    // conversion error instead of a sum of 0 and "=OK". The right lane only fills the panel.
    void nonNumericFinishTimeInAManualRead_data()
    {
        QTest::addColumn<bool>("laneA");
        QTest::addColumn<bool>("throws");
        // Only the left lane's read throws.
        QTest::newRow("left") << true << true;
        QTest::newRow("right") << false << false;
    }
    void nonNumericFinishTimeInAManualRead()
    {
        QFETCH(bool, laneA);
        QFETCH(bool, throws);
        PartnerFixture f;
        const char splits = laneA ? '-' : '/';
        const char finish = laneA ? '.' : '0';
        f.manual.insert(QByteArray(1, splits), splitsReply(splits, false));
        f.manual.insert(QByteArray(1, finish),
                        frameOf(QByteArray("\x22x", 2) + finish + "187000" + "--,---" + "00,000" + "00,321" + "E"));
        if (throws) {
            QVERIFY_THROWS_EXCEPTION(RaceError, f.reading.Ler_Tempo_Esq());
            // Ended where the conversion failed: no sum, no "Final Esquerda=OK".
            QCOMPARE(f.status(), QStringLiteral("Parciais Esquerda=OK"));
            QCOMPARE(f.text("Soma_Esq"), QString());
        } else {
            f.reading.Ler_Tempo_Dir();
            // On the right lane the bad time counts as 0, so the sum is the reaction alone,
            // 00,150.
            QCOMPARE(f.text("Soma_Dir"), QStringLiteral("00,150"));
            QCOMPARE(f.status(), QStringLiteral("Final Direita=OK"));
        }
    }

    // A reply under another header is not the one awaited: the read asks again and, three
    // times unanswered, ends in error.
    void wrongHeadersInAManualRead_data()
    {
        QTest::addColumn<QByteArray>("splitsHeader");
        QTest::addColumn<QByteArray>("finishHeader");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("requests");
        // Row one: lane B's header on the left splits fails all three splits attempts, but the
        // finish succeeds (3 + 1 payloads). Row two: the splits header on the finish request
        // passes splits, then fails the finish three times (1 + 3). Row three: acknowledgement
        // headers fail both (3 + 3).
        QTest::newRow("right lane's splits to a left request") << QByteArray("\x22x/") << QByteArray("\x22x.")
                                                               << "Final Esquerda=OK" << 4;
        QTest::newRow("splits header to the finish request") << QByteArray("\x22x-") << QByteArray("\x22x-")
                                                             << "Final Esquerda=Erro" << 4;
        QTest::newRow("acknowledgement") << QByteArray("\x22\x06-") << QByteArray("\x22\x06.")
                                         << "Final Esquerda=Erro" << 6;
    }
    void wrongHeadersInAManualRead()
    {
        QFETCH(QByteArray, splitsHeader);
        QFETCH(QByteArray, finishHeader);
        QFETCH(QString, final);
        QFETCH(int, requests);
        PartnerFixture f;
        // Keeps each reply's body and puts the header under test in front of it.
        f.manual.insert("\x2D", frameOf(splitsHeader + splitsReply('-', false).mid(4, 35)));
        f.manual.insert("\x2E", frameOf(finishHeader + finishReply('.').mid(4, 25)));
        f.reading.Ler_Tempo_Esq();
        QCOMPARE(f.port.payloads.size(), requests);
        QCOMPARE(f.status(), final);
        // The dialog appears only when the finish phase ends in error.
        QCOMPARE(f.dialogs.texts().size(), final.endsWith("Erro") ? 1 : 0);
    }
};

QTEST_MAIN(TestPartnerTimes)
#include "tst_partnertimes.moc"
