/*
 * Checks how the tree handler reacts to each controller word: widget text, images, visibility,
 * enablement and colours on the display, fields of the shared race state, messages on the
 * companion link and writes to the controller. Each word row first feeds setup bytes, clears the
 * records and then feeds the word, so only the word's own effects are compared; its checks are
 * short texts that failedCheck parses. Further tests cover the debug log marks, the start word and
 * its firmware version boundary, the stop word's panel speeds and saved log, stop logs that cannot
 * be written, the countdown font animation, and a controller write failure reaching the caller.
 */
#include "TreeFixture.h"

#include "common/RaceError.h"
#include "support/FullDisk.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

using L = QStringList;

namespace {
// Checks such as "text:btnAlinhar=Alinhar", "image:btnAlinhar=7", "visible:spAzul=1",
// "enabled:btnLargada=0", "color:spE_AC=#ff0000", "state:guardBeam=true".
QString failedCheck(const TreeFixture &f, const QString &check)
{
    // Splits at the first ':' and then at the first '=': "state:A.Pista=1" gives kind "state",
    // name "A.Pista" and expected "1", while "state:BufferRx=" expects an empty text.
    const QString kind = check.section(':', 0, 0);
    const QString rest = check.section(':', 1);
    const QString name = rest.section('=', 0, 0);
    const QString expected = rest.section('=', 1);
    QString actual;
    if (kind == "text")
        actual = f.display.text(name);
    else if (kind == "image")
        actual = QString::number(f.display.image(name));
    else if (kind == "visible")
        actual = f.display.hasVisibility(name) ? QString::number(f.display.isVisible(name)) : "unset";
    else if (kind == "enabled")
        actual = QString::number(f.display.isEnabled(name));
    else if (kind == "color")
        actual = f.display.color(name).name();
    else if (kind == "state")
        actual = stateField(f.state, name).toString();
    else
        return "bad check " + check;
    // An empty result means the check passed; otherwise the message carries the actual value for
    // QVERIFY2.
    return actual == expected ? QString() : check + " but was " + actual;
}
} // namespace

class TestTreeWordMessages : public QObject
{
    Q_OBJECT
private slots:
    void word_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("checks");
        QTest::addColumn<QStringList>("companion");
        QTest::addColumn<QStringList>("controller");
        const L none;
        // Rows built with this helper have empty setup bytes, so the word acts on a fresh fixture.
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name) << QByteArray(); };

        row("fim A wins") << QByteArray("fim")
                          << L{"text:btnAlinhar=Alinhar", "image:btnAlinhar=7", "visible:spAA1=0", "visible:spAzul=0",
                               "visible:spQB=0", "visible:spVEA=0", "state:BufferRx="}
                          << none << none;
        // The lower total wins: 7.1 against 7.2 sends "GanhaA:s@", and equal totals send no
        // winner.
        QTest::newRow("fim lane A faster") << QByteArray("FA7.1\nFB7.2\n") << QByteArray("fim") << L{}
                                           << L{"GanhaA:s@"} << none;
        QTest::newRow("fim lane B faster") << QByteArray("FA7.3\nFB7.2\n") << QByteArray("fim") << L{}
                                           << L{"GanhaB:s@"} << none;
        QTest::newRow("fim equal totals") << QByteArray("FA7.2\nFB7.2\n") << QByteArray("fim") << L{} << none << none;
        // A lane without a total never wins; a red light loses to a clean run whatever the times.
        QTest::newRow("fim solo in lane A") << QByteArray("FA7.2\n") << QByteArray("fim") << L{} << L{"GanhaA:s@"}
                                            << none;
        QTest::newRow("fim solo in lane B") << QByteArray("FB7.2\n") << QByteArray("fim") << L{} << L{"GanhaB:s@"}
                                            << none;
        // A red light (QA) makes lane A lose even with the faster 7.1.
        QTest::newRow("fim red-lit A faster") << QByteArray("QA\nFA7.1\nFB7.2\n") << QByteArray("fim") << L{}
                                              << L{"GanhaB:s@"} << none;
        QTest::newRow("fim red-lit B faster") << QByteArray("QB\nFA7.3\nFB7.2\n") << QByteArray("fim") << L{}
                                              << L{"GanhaA:s@"} << none;
        // With both lanes red-lit, B at 7.2 is still expected to win over A at 7.3.
        QTest::newRow("fim both red-lit") << QByteArray("QA\nQB\nFA7.3\nFB7.2\n") << QByteArray("fim") << L{}
                                          << L{"GanhaB:s@"} << none;
        // A red-lit lane running alone gets no winner message.
        QTest::newRow("fim red-lit solo") << QByteArray("QA\nFA7.2\n") << QByteArray("fim") << L{} << none << none;
        QTest::newRow("fim no totals") << QByteArray() << QByteArray("fim") << L{} << none << none;
        row("versao") << QByteArray("versao:4.5")
                      << L{"state:VersaoArvore=4.5", "text:StatusBar1Panel3=4.5", "state:BufferRx=versao:4.5"}
                      << none << none;
        // The expected labels do not match the word names one to one: "MODO-PRO" shows "FULL" and
        // "MODO-DRAG" shows "PRO".
        row("MODO-PRO") << QByteArray("MODO-PRO") << L{"text:lblTreeMode=FULL"} << none << none;
        row("MODO-DRAG") << QByteArray("MODO-DRAG") << L{"text:lblTreeMode=PRO"} << none << none;
        row("MODO-Handicap") << QByteArray("MODO-Handicap") << L{"text:lblTreeMode=HANDICAP"} << none << none;
        row("MODO-OUTLAW") << QByteArray("MODO-OUTLAW") << L{"text:lblTreeMode=OUTLAW"} << none << none;
        row("START-AUTO") << QByteArray("START-AUTO") << L{"visible:imgAutoStartOn=1", "visible:imgAutoStartOff=0"}
                          << none << none;
        row("START-MANUAL") << QByteArray("START-MANUAL")
                            << L{"visible:imgAutoStartOn=0", "visible:imgAutoStartOff=1"} << none << none;
        row("PLACAR-PISTA") << QByteArray("PLACAR-PISTA") << L{"state:scoreboardMode=Track"} << none << none;
        row("PLACAR-TOTAL") << QByteArray("PLACAR-TOTAL") << L{"state:scoreboardMode=Total"} << none << none;
        row("PLACAR-ON") << QByteArray("PLACAR-ON")
                         << L{"visible:imgPlacarOn=1", "visible:imgPlacarOff=0", "state:scoreboardOn=true"} << none << none;
        row("PLACAR-OFF") << QByteArray("PLACAR-OFF")
                          << L{"visible:imgPlacarOn=0", "visible:imgPlacarOff=1", "state:scoreboardOn=false"} << none
                          << none;
        row("GuardBeamON") << QByteArray("GuardBeamON") << L{"state:guardBeam=true"} << none << none;
        row("GuardBeamOFF") << QByteArray("GuardBeamOFF") << L{"state:guardBeam=false"} << none << none;
        row("APS-HIGH") << QByteArray("APS-HIGH") << L{"visible:imgPreStageA=1"} << L{"APS-HIGH:s@"} << none;
        row("APS-LOW") << QByteArray("APS-LOW") << L{"visible:imgPreStageA=0"} << L{"APS-LOW:s@"} << none;
        row("BPS-HIGH") << QByteArray("BPS-HIGH") << L{"visible:imgPreStageB=1"} << L{"BPS-HIGH:s@"} << none;
        row("BPS-LOW") << QByteArray("BPS-LOW") << L{"visible:imgPreStageB=0"} << L{"BPS-LOW:s@"} << none;
        row("e_AA-HIGH") << QByteArray("e_AA-HIGH") << L{"visible:imgStageA=1", "state:EstadoStageA=1"}
                         << L{"e_AA-HIGH:s@"} << none;
        // The setup feeds the HIGH word first, so the LOW row proves the word clears the state
        // rather than leaving a default.
        QTest::newRow("e_AA-LOW") << QByteArray("e_AA-HIGH\n") << QByteArray("e_AA-LOW")
                                  << L{"visible:imgStageA=0", "state:EstadoStageA=0"} << L{"e_AA-LOW:s@"} << none;
        row("e_AB-HIGH") << QByteArray("e_AB-HIGH") << L{"visible:spQA=1", "state:EstadoGuardA=1"}
                         << L{"e_AB-HIGH:s@"} << none;
        row("e_AB-LOW") << QByteArray("e_AB-LOW") << L{"visible:spQA=0", "state:EstadoGuardA=0"} << L{"e_AB-LOW:s@"}
                        << none;
        row("e_BA-HIGH") << QByteArray("e_BA-HIGH") << L{"visible:imgStageB=1"} << L{"e_BA-HIGH:s@"} << none;
        row("e_BA-LOW") << QByteArray("e_BA-LOW") << L{"visible:imgStageB=0"} << L{"e_BA-LOW:s@"} << none;
        row("e_BB-HIGH") << QByteArray("e_BB-HIGH") << L{"visible:spQB=1"} << L{"e_BB-HIGH:s@"} << none;
        row("e_BB-LOW") << QByteArray("e_BB-LOW") << L{"visible:spQB=0"} << L{"e_BB-LOW:s@"} << none;
        row("e_AC-HIGH") << QByteArray("e_AC-HIGH") << L{"color:spE_AC=#ff0000"} << none << none;
        row("e_AI-LOW") << QByteArray("e_AI-LOW") << L{"color:spE_AI=#00ff00"} << none << none;
        row("e_BG-HIGH") << QByteArray("e_BG-HIGH") << L{"color:spE_BG=#ff0000"} << none << none;
        row("e_BD-LOW") << QByteArray("e_BD-LOW") << L{"color:spE_BD=#00ff00"} << none << none;
        row("e_AJ-HIGH") << QByteArray("e_AJ-HIGH")
                         << L{"color:spE_AJ=#ff0000", "state:A.Pista=1", "text:btnAlinhar=Alinhar", "image:btnAlinhar=7"}
                         << none << none;
        // The setup sets A.Pista to 1 through e_AJ-HIGH, so the LOW word has to bring it back to
        // 0.
        QTest::newRow("e_AJ-LOW") << QByteArray("e_AJ-HIGH\n") << QByteArray("e_AJ-LOW")
                                  << L{"color:spE_AJ=#00ff00", "state:A.Pista=0", "text:btnAlinhar=Alinhar"} << none
                                  << none;
        // e_BJ-HIGH also clears lane A's value, setting A.Pista to 0.
        row("e_BJ-HIGH") << QByteArray("e_BJ-HIGH")
                         << L{"color:spE_BJ=#ff0000", "state:B.Pista=1", "state:A.Pista=0", "image:btnAlinhar=7"}
                         << none << none;
        row("e_BJ-LOW") << QByteArray("e_BJ-LOW") << L{"color:spE_BJ=#00ff00", "state:B.Pista=0"} << none << none;
        row("sA_Verde") << QByteArray("sA_Verde") << L{} << L{"sA_Verde:s@"} << none;
        row("sB_Verde") << QByteArray("sB_Verde") << L{} << L{"sB_Verde:s@"} << none;
        // The setup lights all four pre-stage and stage lamps, so each must be hidden by the word.
        QTest::newRow("DesligouLampadas")
            << QByteArray("APS-HIGH\ne_AA-HIGH\nBPS-HIGH\ne_BA-HIGH\n") << QByteArray("DesligouLampadas")
            << L{"visible:imgPreStageA=0", "visible:imgStageA=0", "visible:imgPreStageB=0", "visible:imgStageB=0"}
            << L{"DesligouLampadas:s@"} << none;
        row("SysOK") << QByteArray("SysOK") << L{"enabled:btnAlinhar=1", "enabled:btnLargada=0"} << none << none;
        row("nao_alinhar") << QByteArray("nao_alinhar")
                           << L{"enabled:btnAlinhar=1", "image:btnAlinhar=7", "enabled:btnLargada=0"} << none << none;
        // After "Largada\n" has been fed, "Alinhar" is expected to write "Largada" to the
        // controller, switch the button to "Abortar" and clear the receive buffer.
        QTest::newRow("Alinhar") << QByteArray("Largada\n") << QByteArray("Alinhar")
                                 << L{"text:btnAlinhar=Abortar", "image:btnAlinhar=1", "enabled:btnLargada=1",
                                      "text:btnLargada=Largada", "visible:spAzul=1", "visible:spAA1=0",
                                      "visible:spAB1=0", "state:BufferRx="}
                                 << L{"Alinhar:s@"} << L{"Largada"};
        // The ON and OFF words send different controller commands, and only ON sends a companion
        // message.
        row("PistaFechadaON") << QByteArray("PistaFechadaON")
                              << L{"enabled:btnLargada=1", "text:btnLargada=Abortar", "enabled:btnAlinhar=0"}
                              << L{"Pista_Fechada:s@"} << L{"XAPISTA@", "XBFECHADA@"};
        row("PistaFechadaOFF") << QByteArray("PistaFechadaOFF")
                               << L{"enabled:btnLargada=1", "text:btnLargada=Abortar", "enabled:btnAlinhar=0"} << none
                               << L{"XA@", "XB@", "YAZAK@", "YBTORSK@"};
        row("recebeu_stop old firmware")
            << QByteArray("recebeu_stop")
            << L{"enabled:btnAlinhar=1", "enabled:btnLargada=0", "text:btnLargada=Largada", "text:btnAlinhar=Alinhar",
                 "image:btnAlinhar=7"}
            << none << none;
        // Once version 4.4 has been reported, recebeu_stop shows "Check" with image 12 instead of
        // resetting both buttons.
        QTest::newRow("recebeu_stop new firmware")
            << QByteArray("versao:4.4\n") << QByteArray("recebeu_stop")
            << L{"text:btnAlinhar=Check", "image:btnAlinhar=12"} << none << none;
        row("ATSA") << QByteArray("ATSA12") << L{"text:lblContA=12"} << none << none;
    }
    void word()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, checks);
        QFETCH(QStringList, companion);
        QFETCH(QStringList, controller);
        TreeFixture f;
        f.feed(before);
        // Clearing here keeps the setup's effects out of the comparisons below.
        f.clearRecords();
        f.feed(bytes);
        for (const QString &check : checks) {
            const QString failure = failedCheck(f, check);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
        QCOMPARE(f.companion.messages, companion);
        QCOMPARE(f.controller.texts(), controller);
        // None of the words is expected to write to the panel.
        QVERIFY(f.panel.writes.isEmpty());
    }

    void debugMarks()
    {
        TreeFixture f;
        f.feed("Alinhar\r\nfim\r\n");
        // Words are wrapped as "#...!", "fim" is logged in capitals, and each is followed by a
        // time stamp from the fixture's fixed clock.
        QCOMPARE(f.rxDebugLog.lines(), (L{"#Alinhar!", "14:30:07#", "#FIM!", "14:30:07#"}));
        QCOMPARE(f.runLog.lines(), (L{"14:30:07#", "14:30:07#"}));
    }

    void startWithNewFirmware()
    {
        TreeFixture f;
        f.feed("versao:4.5\n");
        // These lines fill both lanes with times and speeds so the start word has values to reset
        // or keep.
        f.lines({"QA", "RA0.4", "PA1.1", "LA4", "CA6", "FA7.1", "QB", "RB0.3", "FB7.2", "V2AA250", "VAB240", "AJ6.7"});
        f.state.laneA.Parcial1 = 4.0;
        f.display.setVisible("spQA", true);
        f.clearRecords();
        // A stale entry, so the test can show that the start word empties the debug log.
        f.rxDebugLog.append("old");

        f.feed("Largada");

        QCOMPARE(f.display.text("btnAlinhar"), QStringLiteral("Check"));
        QCOMPARE(f.display.image("btnAlinhar"), 12);
        // With new firmware the companion gets "Largada:s@" before "Largada@".
        QCOMPARE(f.companion.messages, (L{"Largada:s@", "Largada@"}));
        QCOMPARE(f.panel.texts(), L{"Largada"});
        QCOMPARE(f.tv.backgrounds, QList<QColor>{QColor(0, 0, 0)});
        QCOMPARE(tvTexts(f.tv), (L{"lblTempoA=0.000", "lblTempoB=0.000", "lblvelA=000", "lblvelB=000"}));
        QVERIFY(!f.display.isEnabled("btnLargada"));
        QVERIFY(f.display.isVisible("spAA1"));
        QVERIFY(f.display.isVisible("spAB1"));
        QVERIFY(!f.display.isVisible("spQA"));
        QCOMPARE(f.animationsStarted, 1);
        QCOMPARE(f.state.ContadorLampada, 0);
        QVERIFY(f.rxDebugLog.isEmpty());
        QVERIFY(f.controller.writes.isEmpty());

        // Both lanes lose their red light, status, reaction, 60-foot and total values.
        for (const LaneState *lane : {&f.state.laneA, &f.state.laneB}) {
            QVERIFY(!lane->redLight);
            QCOMPARE(lane->status, LaneStatus::None);
            QCOMPARE(lane->Reacao, 0.0);
            QCOMPARE(lane->Pes60, 0.0);
            QCOMPARE(lane->Total, 0.0);
        }
        // Values the start word keeps.
        QCOMPARE(f.state.laneA.Parcial1, 4.0);
        QCOMPARE(f.state.laneA.Pista, 6.7);
        for (const char *label : {"lblRA", "lblPA", "lbl50A", "lbl100A", "lblFA", "lblPistaA", "lblRB", "lblPB",
                                  "lbl50B", "lbl100B", "lblFB", "lblPistaB"})
            QCOMPARE(f.display.text(label), QStringLiteral("00.000"));
        QCOMPARE(f.display.text("lblVA"), QStringLiteral("000"));
        QCOMPARE(f.display.text("lblVB"), QStringLiteral("000"));
        QCOMPARE(f.display.text("lblStatusA"), QString());
        QCOMPARE(f.display.text("lblStatusB"), QString());
    }

    void startFirmwareBoundary_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("image");
        QTest::addColumn<QStringList>("companion");
        // Firmware never reported and 4.3 behave as old; 4.31, 4.5 and a suffixed "5.0b" all
        // behave as new.
        QTest::newRow("never reported") << QByteArray() << "Alinhar" << 7 << L{"Largada@"};
        QTest::newRow("4.3") << QByteArray("versao:4.3\n") << "Alinhar" << 7 << L{"Largada@"};
        QTest::newRow("4.31") << QByteArray("versao:4.31\n") << "Check" << 12 << L{"Largada:s@", "Largada@"};
        QTest::newRow("4.5") << QByteArray("versao:4.5\n") << "Check" << 12 << L{"Largada:s@", "Largada@"};
        QTest::newRow("suffix") << QByteArray("versao:5.0b\n") << "Check" << 12 << L{"Largada:s@", "Largada@"};
    }
    void startFirmwareBoundary()
    {
        QFETCH(QByteArray, version);
        QFETCH(QString, caption);
        QFETCH(int, image);
        QFETCH(QStringList, companion);
        TreeFixture f;
        f.feed(version);
        f.clearRecords();
        f.feed("Largada");
        QCOMPARE(f.display.text("btnAlinhar"), caption);
        QCOMPARE(f.display.image("btnAlinhar"), image);
        QCOMPARE(f.companion.messages, companion);
    }

    void startInProSoloBlanksLaneB()
    {
        TreeFixture f;
        // In pro solo lane B's labels are blanked while lane A still shows zeros.
        f.state.campeonato.proSolo = true;
        f.feed("Largada");
        for (const char *label : {"lblRB", "lblPB", "lbl50B", "lbl100B", "lblFB", "lblPistaB", "lblVB"})
            QCOMPARE(f.display.text(label), QString());
        QCOMPARE(f.display.text("lblRA"), QStringLiteral("00.000"));
    }

    void startWithoutPanelAndTv()
    {
        TreeFixture f;
        f.state.panelOn = false;
        f.state.tvOn = false;
        f.feed("Largada");
        QVERIFY(f.panel.writes.isEmpty());
        QVERIFY(f.tv.texts.isEmpty());
        QVERIFY(f.tv.backgrounds.isEmpty());
    }

    void stopWritesSpeedsToPanelAndSavesTheLog()
    {
        TreeFixture f;
        f.lines({"V2AA250.3", "VAB240.55"});
        f.clearRecords();
        f.feed("stop");
        QCOMPARE(f.display.text("btnAlinhar"), QStringLiteral("Check"));
        QCOMPARE(f.display.image("btnAlinhar"), 12);
        QVERIFY(f.display.isEnabled("btnAlinhar"));
        // Two pauses of 35, matching the two speed writes to the panel.
        QCOMPARE(f.clock.pauses(), (QList<int>{35, 35}));
        // Speeds go to the panel with a decimal comma and one decimal: 250.3 as "250,3" and 240.55
        // rounded to "240,6".
        QCOMPARE(f.panel.texts(), (L{"YA250,3", "YB240,6"}));
        // The log path comes from the fixture clock's date and time under the log2 folder.
        const QString path = f.folder.path() + "/log2/20260305/20260305-143007.txt";
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds the run log lines, each prefixed with its time stamp.
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("14:30:07#V2AA250.3\n14:30:07#VAB240.55\n"));
        QCOMPARE(f.runLog.lines().size(), 2);
    }

    void stopWithoutPanelDoesNotPause()
    {
        TreeFixture f;
        f.state.panelOn = false;
        f.feed("stop");
        QVERIFY(f.clock.pauses().isEmpty());
        QVERIFY(f.panel.writes.isEmpty());
        // The log is saved even when the panel is off.
        QVERIFY(QFile::exists(f.folder.path() + "/log2/20260305/20260305-143007.txt"));
    }

    // A stop log that cannot be written is reported, and what the controller sent after the
    // stop in the same read still counts.
    void aStopLogThatCannotBeWrittenKeepsTheTiming_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("error");
        QTest::newRow("disk full") << true << QString::fromUtf8("Não foi possível gravar ");
        QTest::newRow("log folder is a file") << false << QString::fromUtf8("Não foi possível criar a pasta ");
    }
    void aStopLogThatCannotBeWrittenKeepsTheTiming()
    {
        QFETCH(bool, diskFull);
        QFETCH(QString, error);
        TreeFixture f;
        f.state.panelOn = false;
        f.line("V2AA250.3");
        f.clearRecords();
        if (!diskFull) {
            // A plain file named log2 makes creating the log folder fail.
            QFile blocker(f.folder.path() + "/log2");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        {
            // The full disk is simulated only inside this block, so the checks below run on a
            // normal disk.
            std::optional<FullDisk::Scope> full;
            if (diskFull)
                full.emplace(0);
            // "Largada" arrives in the same read as the failing stop and must still be handled.
            f.feed("stop\nLargada");
        }
        QCOMPARE(f.reportedErrors.size(), 1);
        QVERIFY2(f.reportedErrors.first().startsWith(error), qPrintable(f.reportedErrors.first()));
        QCOMPARE(f.companion.messages, L{"Largada@"});
        // "Largada" is handled with no firmware version reported, so the button shows "Alinhar"
        // instead of "Check".
        QCOMPARE(f.display.text("btnAlinhar"), QStringLiteral("Alinhar"));
        QVERIFY(!QFile::exists(f.folder.path() + "/log2/20260305/20260305-143007.txt"));
    }

    void autoStartCountdownShrinksTheFont()
    {
        TreeFixture f;
        QSignalSpy sizes(&f.display, &ConsoleDisplay::fontSizeChanged);
        f.feed("ATSA9");
        QCOMPARE(f.display.text("lblContA"), QStringLiteral("9"));
        QCOMPARE(f.display.fontSize("lblContA"), 28);
        // tmrFonte is the handler's own timer that drives the font shrink.
        QTimer &timer = f.handler->words().tmrFonte();
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 10);
        // QTRY_VERIFY spins the event loop until the timer has stopped itself.
        QTRY_VERIFY(!timer.isActive());
        QCOMPARE(f.display.fontSize("lblContA"), 16);
        QList<int> seen;
        for (const QList<QVariant> &call : sizes)
            seen << call.at(1).toInt();
        // "ATSA" then "ATSA9": each restarts at 28; then one point per tick down to 16.
        QCOMPARE(seen, (QList<int>{28, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16}));
    }

    void controllerWriteFailureReachesTheCaller()
    {
        TreeFixture f;
        f.controller.open = false;
        // A closed controller makes the write throw RaceError out of feed.
        QVERIFY_THROWS_EXCEPTION(RaceError, f.feed("PistaFechadaON"));
        // The companion message is sent before the controller write fails, so it is still
        // recorded.
        QCOMPARE(f.companion.messages, L{"Pista_Fechada:s@"});
    }
};

QTEST_GUILESS_MAIN(TestTreeWordMessages)
#include "tst_treewordmessages.moc"
