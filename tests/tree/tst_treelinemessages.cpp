/*
 * Drives single tree lines through the full fixture and checks every effect of each one. That
 * covers the label on the console display, the value kept in lane or console state, and the
 * ordered writes to companions, panel, TV and controller. The main table has one row per line
 * code, plus variants for cbAjuste4p and for launched-start championships. Setup lines run first
 * and clearRecords drops their output, so only the line under test is compared. Further slots
 * cover image visibility, position lookups, closed or unused ports, parse errors, the decoder's
 * code table order and whole-line matching.
 */
#include "TreeFixture.h"

#include "common/RaceError.h"
#include "tree/TreeMessageDecoder.h"

#include <QtTest>

using L = QStringList;

class TestTreeLineMessages : public QObject
{
    Q_OBJECT
private slots:
    // One row per line code: what the label shows, what the lane keeps, and what goes to
    // the companions, the lane display panel, the TV and the controller, in order.
    void lineMessage_data()
    {
        QTest::addColumn<bool>("ajuste");
        QTest::addColumn<bool>("launched");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("companion");
        QTest::addColumn<QStringList>("panel");
        QTest::addColumn<QStringList>("tv");
        QTest::addColumn<QStringList>("controller");
        const L none;
        // The three lambdas supply the two flag columns: row sets neither, up sets cbAjuste4p, and
        // launched sets launchedStart. The last row sets both.
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name) << false << false; };
        auto up = [](const char *name) -> QTestData & { return QTest::newRow(name) << true << false; };
        auto launched = [](const char *name) -> QTestData & { return QTest::newRow(name) << false << true; };

        // A burn sets redLight, shows "Queimou" and puts "QUEI" on the TV, with no panel write.
        row("QA") << none << "QA" << "lblStatusA" << "Queimou" << "A.redLight" << QVariant(true)
                  << L{"statusA:Queimou@"} << none << L{"lblTempoA=QUEI"} << none;
        // The RA label keeps the raw text, while the panel gets "XA" plus the value.
        row("RA") << none << "RA0.456" << "lblRA" << "0.456" << "A.Reacao" << QVariant(0.456)
                  << L{"RA:0.456@"} << L{"XA0.456"} << L{"lblTempoA=0.456"} << none;
        // A comma in the value is read as a decimal point: "6,123" is stored as 6.123 and shown as
        // "6.123".
        row("RA with comma") << none << "RA6,123" << "lblRA" << "6.123" << "A.Reacao" << QVariant(6.123)
                             << L{"RA:6.123@"} << L{"XA6.123"} << L{"lblTempoA=6.123"} << none;
        // The shown value is rounded to three decimals (1.0125 becomes "1.013"), but the state
        // keeps 1.0125.
        row("PA") << none << "PA1.0125" << "lblPA" << "1.013" << "A.Pes60" << QVariant(1.0125)
                  << L{"PA:1.013@"} << L{"XA1.013"} << L{"lblTempoA=1.013"} << none;
        // AF, AG and AH only set console state. The empty control skips the label check.
        row("AF") << none << "AF12.5" << "" << "" << "AF" << QVariant(12.5) << none << none << none << none;
        row("AG") << none << "AG1" << "" << "" << "AG" << QVariant(1.0) << none << none << none << none;
        row("AH") << none << "AH-2.5" << "" << "" << "AH" << QVariant(-2.5) << none << none << none << none;
        row("LA") << none << "LA4.1" << "lbl50A" << "4.100" << "A.Parcial1" << QVariant(4.1)
                  << L{"LA:4.100@"} << L{"XA4.100"} << L{"lblTempoA=4.100"} << none;
        // CA keeps the raw text "6.25" everywhere, while the CB row formats 6.5 as "6.500".
        row("CA raw") << none << "CA6.25" << "lbl100A" << "6.25" << "A.Parcial2" << QVariant(6.25)
                      << L{"CA:6.25@"} << L{"XA6.25"} << L{"lblTempoA=6.25"} << none;
        row("TA") << none << "TA7.2" << "lblVA" << "7.200" << "A.TempoTrap" << QVariant(7.2)
                  << none << none << none << none;
        // AJ goes to companions as "TPA:" with the raw text and reaches neither panel nor TV.
        row("AJ raw") << none << "AJ7.01" << "lblPistaA" << "7.01" << "A.Pista" << QVariant(7.01)
                      << L{"TPA:7.01@"} << none << none << none;
        // Trap speed is shown with one decimal and ',' (250.34 becomes "250,3"). The next two rows
        // show that V2AA values above 750 or below 5 become 0 and "0,0".
        row("V2AA") << none << "V2AA250.34" << "lblVA" << "250,3" << "A.VelFinal" << QVariant(250.34)
                    << L{"VA:250,3@"} << none << L{"lblvelA=250,3"} << none;
        row("V2AA above 750") << none << "V2AA812.3" << "lblVA" << "0,0" << "A.VelFinal" << QVariant(0.0)
                              << L{"VA:0,0@"} << none << L{"lblvelA=0,0"} << none;
        row("V2AA below 5") << none << "V2AA4.9" << "lblVA" << "0,0" << "A.VelFinal" << QVariant(0.0)
                            << L{"VA:0,0@"} << none << L{"lblvelA=0,0"} << none;
        // VFA36000 writes "1000,00" to Label12 and sends nothing. A.VelFinal stays at its default
        // 0.
        row("VFA") << none << "VFA36000" << "Label12" << "1000,00" << "A.VelFinal" << QVariant(0.0)
                   << none << none << none << none;
        // VBA values below 5 become 0; VCA3 is kept as 3,0.
        row("VBA") << none << "VBA120.5" << "lblVBA" << "120,5" << "A.VelParc1" << QVariant(120.5)
                   << L{"VBA:120,5@"} << none << none << none;
        row("VBA below 5") << none << "VBA3" << "lblVBA" << "0,0" << "A.VelParc1" << QVariant(0.0)
                           << L{"VBA:0,0@"} << none << none << none;
        row("VCA not clamped") << none << "VCA3" << "lblVCA" << "3,0" << "A.VelParc2" << QVariant(3.0)
                               << L{"VCA:3,0@"} << none << none << none;
        // A total under 2 s skips the position lookup. The TV repeats lane A's track time 7.012
        // from the earlier AJ line, even though clearRecords emptied the TV record.
        row("FA under 2 s, no position") << L{"AJ7.012"} << "FA1.5" << "lblFA" << "1,500" << "A.Total" << QVariant(1.5)
                                         << L{"FA:1,500@"} << none << L{"lblTempoA=7.012"} << none;
        // Companions get the raw total first and then the formatted one. Position 0 shows "99º",
        // and the TV gets an empty lane A time because no AJ line came before.
        row("FA position not found") << none << "FA8.25" << "lblPosA" << "99º" << "A.Total" << QVariant(8.25)
                                     << L{"FA:8.25@", "FA:8,250@"} << none << L{"lblTempoA="} << none;
        row("QB") << none << "QB" << "lblStatusB" << "Queimou" << "B.redLight" << QVariant(true)
                  << L{"statusB:Queimou@"} << none << L{"lblTempoB=QUEI"} << none;
        // RB keeps "0.45" in its label and on companions, but the panel gets three decimals,
        // "XB0.450".
        row("RB keeps raw label") << none << "RB0.45" << "lblRB" << "0.45" << "B.Reacao" << QVariant(0.45)
                                  << L{"RB:0.45@"} << L{"XB0.450"} << L{"lblTempoB=0.45"} << none;
        row("PB") << none << "PB1.1" << "lblPB" << "1.100" << "B.Pes60" << QVariant(1.1)
                  << L{"PB:1.100@"} << L{"XB1.100"} << L{"lblTempoB=1.100"} << none;
        row("LB") << none << "LB4.2" << "lbl50B" << "4.200" << "B.Parcial1" << QVariant(4.2)
                  << L{"LB:4.200@"} << L{"XB4.200"} << L{"lblTempoB=4.200"} << none;
        row("CB formatted") << none << "CB6.5" << "lbl100B" << "6.500" << "B.Parcial2" << QVariant(6.5)
                            << L{"CB:6.500@"} << L{"XB6.500"} << L{"lblTempoB=6.500"} << none;
        row("TB") << none << "TB7.3" << "lblVB" << "7.300" << "B.TempoTrap" << QVariant(7.3)
                  << none << none << none << none;
        // VAB is not clamped above, so 900 stays. The next row shows that values below 5 still
        // become 0.
        row("VAB not clamped above") << none << "VAB900" << "lblVB" << "900,0" << "B.VelFinal" << QVariant(900.0)
                                     << L{"VB:900,0@"} << none << L{"lblvelB=900,0"} << none;
        row("VAB below 5") << none << "VAB4" << "lblVB" << "0,0" << "B.VelFinal" << QVariant(0.0)
                           << L{"VB:0,0@"} << none << L{"lblvelB=0,0"} << none;
        row("V2AB above 750") << none << "V2AB900" << "lblVB" << "0,0" << "B.VelFinal" << QVariant(0.0)
                              << L{"VB:0,0@"} << none << L{"lblvelB=0,0"} << none;
        row("V2AB") << none << "V2AB245.06" << "lblVB" << "245,1" << "B.VelFinal" << QVariant(245.06)
                    << L{"VB:245,1@"} << none << L{"lblvelB=245,1"} << none;
        row("VBB below 5") << none << "VBB3.2" << "lblVBB" << "0,0" << "B.VelParc1" << QVariant(0.0)
                           << L{"VBB:0,0@"} << none << none << none;
        row("VCB") << none << "VCB140" << "lblVCB" << "140,0" << "B.VelParc2" << QVariant(140.0)
                   << L{"VCB:140,0@"} << none << none << none;
        row("BJ raw") << none << "BJ6.9" << "lblPistaB" << "6.9" << "B.Pista" << QVariant(6.9)
                      << L{"TPB:6.9@"} << none << none << none;
        // Lane B's track time is derived as total minus reaction: 7.512 − 0.411 = 7.101. That
        // value goes out as TPB, to the panel and to the TV, and VB carries the earlier VAB speed
        // 250,0.
        row("FB") << L{"RB0.411", "VAB250", "BJ9.999"} << "FB7.512" << "lblFB" << "7,512" << "B.Total" << QVariant(7.512)
                  << L{"FB:7,512@", "TPB:7.101@", "VB:250,0@"} << L{"XB7.101"} << L{"lblTempoB=7.101"} << none;
        // 75.5 s is shown as "1:15,500". With no reaction or speed before it, the track time is
        // the total itself and VB is empty.
        row("FB minutes") << none << "FB75.5" << "lblFB" << "1:15,500" << "B.Total" << QVariant(75.5)
                          << L{"FB:1:15,500@", "TPB:75.500@", "VB:@"} << L{"XB75.500"} << L{"lblTempoB=75.500"} << none;
        // An unknown code only shows the raw line in lblSerial and changes no lane value.
        row("unknown code") << none << "ZZ1.5" << "lblSerial" << "ZZ1.5" << "A.Total" << QVariant(0.0)
                            << none << none << none << none;

        // In adjusted mode, RA, CA and RB pass through unchanged. The rows below check the values
        // the adjusted codes store and show.
        up("UP RA not adjusted") << none << "RA0.5" << "lblRA" << "0.500" << "A.Reacao" << QVariant(0.5)
                                 << L{"RA:0.500@"} << L{"XA0.500"} << L{"lblTempoA=0.500"} << none;
        // 1.2 × 1.005 = 1.206 is shown rounded, while the state keeps the full product.
        up("UP PA unrounded") << none << "PA1.2" << "lblPA" << "1.206" << "A.Pes60" << QVariant(1.2 * 1.005)
                              << L{"PA:1.206@"} << L{"XA1.206"} << L{"lblTempoA=1.206"} << none;
        // LA4 is shown and stored as 4.040.
        up("UP LA") << none << "LA4" << "lbl50A" << "4.040" << "A.Parcial1" << QVariant(4.04)
                    << L{"LA:4.040@"} << L{"XA4.040"} << L{"lblTempoA=4.040"} << none;
        up("UP CA not adjusted") << none << "CA6.0" << "lbl100A" << "6.0" << "A.Parcial2" << QVariant(6.0)
                                 << L{"CA:6.0@"} << L{"XA6.0"} << L{"lblTempoA=6.0"} << none;
        // 1.5 × 1.005 = 1.5075, which is shown and stored as 1.508.
        up("UP TA rounded as shown") << none << "TA1.5" << "lblVA" << "1.508" << "A.TempoTrap" << QVariant(1.508)
                                     << none << none << none << none;
        // 10 × 1.005 = 10.05. The raw "10" goes to companions first, then "10,050".
        up("UP FA unrounded") << none << "FA10" << "lblFA" << "10,050" << "A.Total" << QVariant(10 * 1.005)
                              << L{"FA:10@", "FA:10,050@"} << none << L{"lblTempoA="} << none;
        up("UP RB not adjusted") << none << "RB0.5" << "lblRB" << "0.5" << "B.Reacao" << QVariant(0.5)
                                 << L{"RB:0.5@"} << L{"XB0.500"} << L{"lblTempoB=0.5"} << none;
        // 1.1 × 1.032 = 1.1352, shown as 1.135 while the state keeps the full product.
        up("UP PB unrounded") << none << "PB1.1" << "lblPB" << "1.135" << "B.Pes60" << QVariant(1.1 * 1.032)
                              << L{"PB:1.135@"} << L{"XB1.135"} << L{"lblTempoB=1.135"} << none;
        // 4 × 1.032 = 4.128, and 6.1 × 1.032 = 6.2952 is shown and stored as 6.295.
        up("UP LB") << none << "LB4" << "lbl50B" << "4.128" << "B.Parcial1" << QVariant(4.128)
                    << L{"LB:4.128@"} << L{"XB4.128"} << L{"lblTempoB=4.128"} << none;
        up("UP CB rounded as shown") << none << "CB6.1" << "lbl100B" << "6.295" << "B.Parcial2" << QVariant(6.295)
                                     << L{"CB:6.295@"} << L{"XB6.295"} << L{"lblTempoB=6.295"} << none;
        up("UP TB") << none << "TB7" << "lblVB" << "7.224" << "B.TempoTrap" << QVariant(7.224)
                    << none << none << none << none;
        // 7.1 × 1.032 = 7.3272, shown and stored as 7.327. The track time is 7.327 − 0.4 = 6.927,
        // so the adjusted total is the one used.
        up("UP FB rounded as shown") << L{"RB0.4"} << "FB7.1" << "lblFB" << "7,327" << "B.Total" << QVariant(7.327)
                                     << L{"FB:7,327@", "TPB:6.927@", "VB:@"} << L{"XB6.927"} << L{"lblTempoB=6.927"}
                                     << none;

        // With a launched start, PA after a reaction is sent as a whole speed. The rows' numbers
        // fit 36 divided by the value: 0.12 gives 300 and 0.32 gives 112.5, which becomes 112 by
        // rounding half to even. The controller also gets the speed.
        launched("launched A") << L{"RA0.5"} << "PA0.12" << "lblPA" << "300" << "A.VelInicial" << QVariant(300)
                               << L{"PA:300@"} << L{"XA300"} << L{"lblTempoA=300"} << L{"XA 300@"};
        // 360 is above the fixture's limit of 300. The lane burns (redLight, "Queimou") and the
        // controller gets "YAOVER@" after the speed.
        launched("launched A over the limit")
            << L{"RA0.5"} << "PA0.1" << "lblStatusA" << "Queimou" << "A.redLight" << QVariant(true) << L{"PA:360@"}
            << L{"XA360"} << L{"lblTempoA=360"} << L{"XA 360@", "YAOVER@"};
        launched("launched A halves to even")
            << L{"RA0.5"} << "PA0.32" << "lblPA" << "112" << "A.VelInicial" << QVariant(112) << L{"PA:112@"}
            << L{"XA112"} << L{"lblTempoA=112"} << L{"XA 112@"};
        // After a negative reaction, PA0.1 is stored as a raw Pes60 and nothing goes to the
        // controller. Label, companions, panel and TV carry "300" rather than the 360 that 0.1
        // gives when a positive reaction comes first.
        launched("launched A without reaction keeps the label")
            << L{"RA0.5", "PA0.12", "RA-0.010"} << "PA0.1" << "lblPA" << "300" << "A.Pes60" << QVariant(0.1)
            << L{"PA:300@"} << L{"XA300"} << L{"lblTempoA=300"} << none;
        // Unlike lane A, lane B's speed is not written to the panel.
        launched("launched B") << L{"RB0.5"} << "PB0.125" << "lblPB" << "288" << "B.VelInicial" << QVariant(288)
                               << L{"PB:288@"} << none << L{"lblTempoB=288"} << L{"XB288@"};
        launched("launched B over the limit")
            << L{"RB0.5"} << "PB0.064" << "lblStatusB" << "Queimou" << "B.redLight" << QVariant(true) << L{"PB:562@"}
            << none << L{"lblTempoB=562"} << L{"XB562@", "YBOVER@"};
        // With no RB before it, PB is handled as a plain time text and VelInicial stays 0.
        launched("launched B without reaction shows the text")
            << none << "PB0.2" << "lblPB" << "0.2" << "B.VelInicial" << QVariant(0) << L{"PB:0.2@"} << none
            << L{"lblTempoB=0.2"} << none;
        // With both flags set, the launched path wins: Pes60 keeps 0.12 without adjustment, and
        // the speed is still 300.
        QTest::newRow("launched A ignores UP") << true << true << L{"RA0.5"} << "PA0.12" << "lblPA" << "300"
                                               << "A.Pes60" << QVariant(0.12) << L{"PA:300@"} << L{"XA300"}
                                               << L{"lblTempoA=300"} << L{"XA 300@"};
    }
    void lineMessage()
    {
        QFETCH(bool, ajuste);
        QFETCH(bool, launched);
        QFETCH(QStringList, before);
        QFETCH(QString, line);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QStringList, companion);
        QFETCH(QStringList, panel);
        QFETCH(QStringList, tv);
        QFETCH(QStringList, controller);

        // Flags are set before the setup lines so those lines are handled the same way.
        // clearRecords then limits the comparison to the tested line.
        TreeFixture f;
        f.state.cbAjuste4p = ajuste;
        f.state.campeonato.launchedStart = launched;
        f.lines(before);
        f.clearRecords();
        f.line(line);

        if (!control.isEmpty())
            QCOMPARE(f.display.text(control), text);
        QCOMPARE(stateField(f.state, field), value);
        QCOMPARE(f.companion.messages, companion);
        QCOMPARE(f.panel.texts(), panel);
        QCOMPARE(tvTexts(f.tv), tv);
        QCOMPARE(f.controller.texts(), controller);
    }

    // After QA, a negative lane A reaction never sets the valid image's visibility at all, while
    // the burned images show. Lane B's reaction still shows its valid image.
    void burnedLaneShowsNoValidImageOnReaction()
    {
        TreeFixture f;
        f.lines({"QA", "RA-0.012", "RB0.3"});
        QVERIFY(!f.display.hasVisibility("imgStatusAV"));
        QVERIFY(f.display.isVisible("imgStatusAQ"));
        QVERIFY(f.display.isVisible("spQA"));
        QVERIFY(f.display.isVisible("imgStatusBV"));
        QCOMPARE(f.state.laneA.Reacao, -0.012);
    }

    void launchedOverLimitShowsBurnedImage()
    {
        TreeFixture f;
        f.state.campeonato.launchedStart = true;
        f.lines({"RA0.5", "PA0.1"});
        QVERIFY(f.display.isVisible("imgStatusAQ"));
        QCOMPARE(f.state.laneA.VelInicial, 360);
    }

    // A limit of 0 disables the check: 360 is kept without burning the lane or sending "YAOVER@".
    void launchedWithoutASpeedLimitBurnsNobody()
    {
        TreeFixture f;
        f.state.campeonato.launchedStart = true;
        f.state.campeonato.maxLaunchSpeed = 0;
        f.lines({"RA0.5", "PA0.1"});
        QCOMPARE(f.state.laneA.VelInicial, 360);
        QVERIFY(!f.state.laneA.burned());
        QVERIFY(!f.controller.texts().contains("YAOVER@"));
    }

    // The textChanged hook shows the label order: raw total, then position, then the formatted
    // total (65.432 s as "1:05,432"). The position is looked up once with the lane's category and
    // vehicle.
    void totalAWithTwoCarsAhead()
    {
        TreeFixture f;
        f.state.laneA.CodCateg = 12;
        f.state.laneA.CodVeiculo = 345;
        f.position = 3;
        QStringList labels;
        connect(&f.display, &ConsoleDisplay::textChanged, this, [&](const QString &c, const QString &t) {
            if (c == "lblFA" || c == "lblPosA")
                labels << c + "=" + t;
        });
        f.line("FA65.432");
        QCOMPARE(f.companion.messages, (L{"FA:65.432@", "FA:1:05,432@"}));
        QCOMPARE(labels, (L{"lblFA=65.432", "lblPosA=3º", "lblFA=1:05,432"}));
        QCOMPARE(f.positionCalls, (QList<QPair<int, int>>{{12, 345}}));
        QCOMPARE(f.state.laneA.Total, 65.432);
    }

    // The label follows total minus reaction (7.101), but the state keeps the BJ value.
    void totalBTrackTimeFollowsTheTotal()
    {
        TreeFixture f;
        f.lines({"RB0.411", "BJ9.999", "FB7.512"});
        QCOMPARE(f.display.text("lblPistaB"), QStringLiteral("7.101"));
        QCOMPARE(f.state.laneB.Pista, 9.999);
    }

    void trackLabelOfLaneAOnlyFromAJ()
    {
        TreeFixture f;
        f.lines({"RA0.4", "FA7.5"});
        QCOMPARE(f.display.text("lblPistaA"), QString());
    }

    // With the panel closed nothing is written to it, yet companions still get 11 messages: one
    // per line and three for FB.
    void panelNotWrittenWhileClosed()
    {
        TreeFixture f;
        f.state.panelOn = false;
        f.lines({"RA0.4", "PA1.1", "LA4", "CA6", "RB0.4", "PB1.2", "LB4.1", "CB6.2", "FB7.5"});
        QVERIFY(f.panel.writes.isEmpty());
        QCOMPARE(f.companion.messages.size(), 11);
    }

    void tvNotWrittenWhileNotInUse()
    {
        TreeFixture f;
        f.state.tvOn = false;
        f.lines({"QA", "RA0.4", "V2AA250", "FA7.5", "RB0.4", "FB7.5"});
        QVERIFY(f.tv.texts.isEmpty());
    }

    // Each failed panel write is reported and handling goes on, so the second line of the same
    // read is still processed.
    void failingPanelDoesNotStopTheTimes()
    {
        TreeFixture f;
        f.panel.open = false;
        f.feed("RA0.4\nRB0.321\n");
        QCOMPARE(f.state.laneA.Reacao, 0.4);
        QCOMPARE(f.state.laneB.Reacao, 0.321); // the rest of the read is still processed
        QCOMPARE(f.companion.messages, (L{"RA:0.400@", "RB:0.321@"}));
        // Reported to the program-wide handler, once per failed write.
        QCOMPARE(f.reportedErrors, (L{"porta fechada", "porta fechada"}));
    }

    // The raw text reaches the label before the RaceError is thrown, and no companion message is
    // sent.
    void unparsableValueThrowsAfterTheRawLabel()
    {
        TreeFixture f;
        try {
            f.line("RB0.4x");
            QFAIL("no error");
        } catch (const RaceError &e) {
            QCOMPARE(e.message(), QStringLiteral("'0.4x' não é um valor numérico válido"));
        }
        QCOMPARE(f.display.text("lblRB"), QStringLiteral("0.4x"));
        QVERIFY(f.companion.messages.isEmpty());
    }

    void auxiliaryTrapOfZeroIsAnError()
    {
        TreeFixture f;
        QVERIFY_THROWS_EXCEPTION(RaceError, f.line("VFA0"));
    }

    // Codes are matched by prefix in this order, so a longer code such as "V2AA" must come before
    // "FA".
    void everyCodeIsTestedInTableOrder()
    {
        QCOMPARE(TreeMessageDecoder::lineCodes(),
                 (L{"QA", "RA", "PA", "AF", "AG", "AH", "LA", "CA", "TA", "AJ", "V2AA", "VFA", "VBA", "VCA", "FA",
                    "QB", "RB", "PB", "LB", "CB", "TB", "VAB", "V2AB", "VBB", "VCB", "BJ", "FB"}));
    }

    // "QA" must be the whole line, so "QAX" is ignored.
    void wholeLineCodesNeedTheWholeLine()
    {
        TreeFixture f;
        f.line("QAX");
        QVERIFY(!f.state.laneA.redLight);
        QVERIFY(f.companion.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTreeLineMessages)
#include "tst_treelinemessages.moc"
