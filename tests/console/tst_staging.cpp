/*
 * Drives StagingController, TreeAnimation, Countdown, PanelLink and PairingController against
 * recording ports, scripted dialogs and a virtual clock. It checks the exact text sent to the tree
 * controller, the companion messages, the dialog texts and the clock's recorded pauses. A Fixture
 * wires a staging controller to lookups backed by its own fields (plates, targets, tree mode,
 * dial-auto flag). Each data row therefore changes only state or those fields before a single
 * btnAlinharClick. The panel test opens a pseudo-terminal to read back the bytes written through
 * SerialLink.
 */
#include "common/LogList.h"
#include "common/RaceError.h"
#include "console/Countdown.h"
#include "console/PairingController.h"
#include "console/StagingController.h"
#include "console/TreeAnimation.h"
#include "io/PanelLink.h"
#include "io/SerialLink.h"
#include "platform/Clock.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "race/StateDisplay.h"
#include "support/Recorders.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using L = QStringList;

// Staging, the start commands, the new pairing, the tree animation and the countdown, on
// recorders and the virtual clock.
class TestStaging : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        VirtualClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0))};
        ClockScope scope{clock};
        ConsoleState state;
        ConsoleDisplay display;
        RecordingCompanionSender companion;
        RecordingTextPort controller;
        ScriptedDialogs dialogs;
        // A lane missing from the hash yields an empty plate. The expectations send lane A as
        // "KA101@" but lane B as "KB 202@", with a space.
        QHash<QChar, QString> plates{{'A', "101"}, {'B', "202"}};
        // Keyed by vehicle code. QHash::value returns 0.0 for a missing code, which is what the
        // target-missing row relies on.
        QHash<int, double> targets;
        // Defaults are tree mode 0 and dial-auto "N". The handicap rows switch them to 2 and "S".
        int treeMode = 0;
        QString dialAuto = "N";
        StagingController staging{state, display, companion, controller, dialogs,
                                  StagingLookups{[this](QChar l) { return plates.value(l); },
                                                 [this](int v) { return targets.value(v); },
                                                 [this](int) { return treeMode; },
                                                 [this](int) { return dialAuto; }}};

        // Vehicle codes 1 and 2 make targets[1] lane A's target. The rows expect lane A's panel
        // text "D12XYZ" to go out as "ZAD12XY@", while "D10" goes out whole.
        Fixture()
        {
            state.laneA.CodVeiculo = 1;
            state.laneB.CodVeiculo = 2;
            state.laneA.TxtPainel = "D12XYZ";
            state.laneB.TxtPainel = "D10";
            // Starting at Stage makes btnAlinharClick run the full staging sequence. Check and
            // Abort are covered by checkAndAbortCaptions.
            StateDisplay::setStaging(state, display, StagingStep::Stage);
        }
    };

private slots:
    // pauses holds the virtual clock's recorded waits. They do not follow the command count one to
    // one: pro solo adds one command and one pause, the handicap rows add commands with no extra
    // pause, and sensor No sends four commands after three pauses.
    void stagingSequences_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<L>("controller");
        QTest::addColumn<L>("companion");
        QTest::addColumn<L>("messages");
        QTest::addColumn<QList<int>>("pauses");
        const QList<int> normal{30, 30, 30, 30, 30};
        QTest::newRow("both lanes") << "" << L{"KA101@", "ZAD12XY@", "KB 202@", "ZBD10@", "alinhar@"}
                                    << L{"Alinhar:s@", "Alinhar:s@", "escondeTempo:s@"} << L{} << normal;
        // With lane A's vehicle and plate cleared, lane A's commands are still sent, with an empty
        // plate in "KA@".
        QTest::newRow("only lane B") << "onlyB" << L{"KA@", "ZAD12XY@", "KB 202@", "ZBD10@", "alinhar@"}
                                     << L{"Alinhar:s@", "Alinhar:s@", "escondeTempo:s@"} << L{} << normal;
        QTest::newRow("pro solo") << "prosolo"
                                  << L{"KA101@", "offVerde10@", "ZAD12XY@", "KB 202@", "ZBD10@", "alinhar@"}
                                  << L{"Alinhar:s@", "Alinhar:s@", "escondeTempo:s@"} << L{}
                                  << QList<int>{30, 30, 30, 30, 30, 30};
        QTest::newRow("scoreboard on") << "placar" << L{"KA101@", "ZAD12XY@", "KB 202@", "ZBD10@", "alinhar@"}
                                       << L{"Alinhar:s@", "Alinhar:s@", "mostraTempo:s@"} << L{} << normal;
        // Lane A's 6.5 target goes out as "ZA6.500@" and "targetA6500@", in place of its panel
        // text.
        QTest::newRow("target") << "target"
                                << L{"KA101@", "ZA6.500@", "targetA6500@", "KB 202@", "ZBD10@", "alinhar@"}
                                << L{"Alinhar:s@", "Alinhar:s@", "escondeTempo:s@"} << L{} << normal;
        // With no target stored, the sequence stops after lane A's first command and one pause,
        // and shows the dialog text.
        QTest::newRow("target missing") << "targetMissing" << L{"KA101@"} << L{"Alinhar:s@"}
                                        << L{"Piloto A sem tempo ALVO! "} << QList<int>{30};
        // With neither lane having a vehicle, only the companion message goes out: no controller
        // text and no pause.
        QTest::newRow("no drivers") << "noDrivers" << L{} << L{"Alinhar:s@"} << L{"Favor informar os Pilotos !!!!"}
                                    << QList<int>{};
        QTest::newRow("handicap, equal best times")
            << "handicapEqual" << L{"KA101@", "ZAD12XY@", "KB 202@", "ZBD10@", "alinhar@", "treehandicap@"}
            << L{"Alinhar:s@", "Alinhar:s@", "escondeTempo:s@"} << L{} << normal;
        // B's best 6.512 minus A's 6.498 is 0.014 s, which gives the "tmpDialB14@" command and
        // DialMs 14. The equal-times row sends "treehandicap@" with no dial command.
        QTest::newRow("handicap, B slower")
            << "handicap"
            << L{"KA101@", "ZAD12XY@", "KB 202@", "ZBD10@", "alinhar@", "treehandicap@", "tmpDialB14@"}
            << L{"Alinhar:s@", "Alinhar:s@", "escondeTempo:s@"} << L{} << normal;
        // A nonzero Pista on one lane asks the sensor question for that lane. Answering No stops
        // before "alinhar@"; answering Yes finishes like the both-lanes row.
        QTest::newRow("finish sensor A blocked, No")
            << "sensorNo" << L{"KA101@", "ZAD12XY@", "KB 202@", "ZBD10@"} << L{"Alinhar:s@"}
            << L{"Sensor FIM A , continuar ??"} << QList<int>{30, 30, 30};
        QTest::newRow("finish sensor B blocked, Yes")
            << "sensorYes" << L{"KA101@", "ZAD12XY@", "KB 202@", "ZBD10@", "alinhar@"}
            << L{"Alinhar:s@", "Alinhar:s@", "escondeTempo:s@"} << L{"Sensor FIM B , continuar ??"} << normal;
    }
    void stagingSequences()
    {
        QFETCH(QString, setup);
        QFETCH(L, controller);
        QFETCH(L, companion);
        QFETCH(L, messages);
        QFETCH(QList<int>, pauses);
        Fixture f;
        // Each setup only adjusts state or fixture fields before the single click, so every row
        // shares the same call path.
        if (setup == "onlyB") {
            f.state.laneA.CodVeiculo = 0;
            f.plates['A'] = "";
        } else if (setup == "prosolo") {
            f.state.campeonato.proSolo = true;
        } else if (setup == "placar") {
            f.state.scoreboardOn = true;
        } else if (setup == "target" || setup == "targetMissing") {
            f.state.laneA.targetMode = true;
            if (setup == "target")
                f.targets[1] = 6.5;
        } else if (setup == "noDrivers") {
            f.state.laneA.CodVeiculo = f.state.laneB.CodVeiculo = 0;
        } else if (setup.startsWith("handicap")) {
            f.treeMode = 2;
            f.dialAuto = "S";
            f.state.laneA.MelhorPista = 6.498;
            f.state.laneB.MelhorPista = setup == "handicap" ? 6.512 : 6.498;
        } else if (setup == "sensorNo") {
            f.state.laneA.Pista = 1.0;
            f.dialogs.answers = {false};
        } else if (setup == "sensorYes") {
            f.state.laneB.Pista = 1.0;
            f.dialogs.answers = {true};
        }

        f.staging.btnAlinharClick();

        QCOMPARE(f.controller.texts(), controller);
        QCOMPARE(f.companion.messages, companion);
        QCOMPARE(f.dialogs.texts(), messages);
        QCOMPARE(f.clock.pauses(), pauses);
        // After a No, the button is back on Check with image 12. The dialog's title and its
        // default of No are taken from the first recorded dialog.
        if (setup == "sensorNo") {
            QCOMPARE(f.display.text("btnAlinhar"), QStringLiteral("Check"));
            QCOMPARE(f.display.image("btnAlinhar"), 12);
            const auto &asked = f.dialogs.shown.first();
            QCOMPARE(asked.title, QStringLiteral("SENSOR DESALINHADO"));
            QVERIFY(!asked.defaultYes);
        }
        if (setup == "handicap")
            QCOMPARE(f.state.laneB.DialMs, 14);
    }

    // Both steps send "Alinhar:s@" to the companion. Check then sends "check@"; Abort sends
    // "stop@" plus "Stop:s@".
    void checkAndAbortCaptions_data()
    {
        QTest::addColumn<StagingStep>("step");
        QTest::addColumn<L>("controller");
        QTest::addColumn<L>("companion");
        QTest::newRow("check") << StagingStep::Check << L{"check@"} << L{"Alinhar:s@"};
        QTest::newRow("abort") << StagingStep::Abort << L{"stop@"} << L{"Alinhar:s@", "Stop:s@"};
    }
    void checkAndAbortCaptions()
    {
        QFETCH(StagingStep, step);
        QFETCH(L, controller);
        QFETCH(L, companion);
        // A freshly constructed ConsoleState starts at Check, so the fixture's switch to Stage
        // matters for the other tests.
        QCOMPARE(ConsoleState().staging, StagingStep::Check); // a console that just started checks first
        Fixture f;
        StateDisplay::setStaging(f.state, f.display, step);
        f.staging.btnAlinharClick();
        QCOMPARE(f.controller.texts(), controller);
        QCOMPARE(f.companion.messages, companion);
    }

    // Start and Abort each send one controller command and one "Largada:s@". The toolbar, demo,
    // auto-start (with autoStart set) and scoreboard clicks each add one command.
    void startButtonAndToggles()
    {
        Fixture f;
        StateDisplay::setStartAction(f.state, f.display, StartAction::Start);
        f.staging.btnLargadaClick();
        StateDisplay::setStartAction(f.state, f.display, StartAction::Abort);
        f.staging.btnLargadaClick();
        f.staging.ToolButton1Click();
        f.staging.demoDoubleClick();
        f.state.autoStart = true;
        f.staging.autoStartImageClick();
        f.staging.placarImageClick();
        QCOMPARE(f.controller.texts(),
                 (L{"start@", "stop@", "fechapista@", "demo@", "START-MANUAL@", "PLACAR-ON@"}));
        QCOMPARE(f.companion.messages, (L{"Largada:s@", "Largada:s@"}));

        bool toggled = false;
        // Once partnerEquipment reports true, the scoreboard click calls togglePartnerScoreboard
        // instead. Neither that click nor the start button adds controller text, so the count
        // stays at six.
        f.staging.partnerEquipment = [] { return true; };
        f.staging.togglePartnerScoreboard = [&] { toggled = true; };
        f.staging.placarImageClick();
        f.staging.btnLargadaClick();
        QVERIFY(toggled);
        QCOMPARE(f.controller.texts().size(), 6); // nothing more went to the tree controller
    }

    // With a 500 ms amber step, the timer starts at 350 ms. Each tick lights one lamp on both
    // lanes and sets the next interval: 350, 500, 500, 3000. The fifth tick turns all lamps off,
    // sets 450 ms and stops the timer, leaving ContadorLampada at 5.
    void treeAnimationSteps()
    {
        ConsoleState state;
        ConsoleDisplay display;
        TreeAnimation tree(state, display);
        tree.setAmberStep(500);
        tree.start();
        QCOMPARE(tree.Timer1()->interval(), 350);
        QVERIFY(tree.Timer1()->isActive());
        const QList<QPair<QStringList, int>> steps{
            {{"spAA1"}, 350}, {{"spAA2"}, 500}, {{"spAA3"}, 500}, {{"spVEA"}, 3000}, {{}, 450}};
        for (const auto &[lit, interval] : steps) {
            tree.tick();
            for (const char *lamp : {"spAA1", "spAA2", "spAA3", "spVEA"}) {
                QCOMPARE(display.isVisible(lamp), lit.contains(lamp));
                // Swaps A for B after the third character: "spAA1" becomes "spAB1" and "spVEA"
                // becomes "spVEB".
                const QString laneB = QString(lamp).left(3) + QString(lamp).mid(3).replace('A', 'B');
                QCOMPARE(display.isVisible(laneB), lit.contains(lamp));
            }
            QCOMPARE(tree.Timer1()->interval(), interval);
        }
        QVERIFY(!tree.Timer1()->isActive());
        QCOMPARE(state.ContadorLampada, 5);
    }

    // Starting from 00:01, one tick reaches zero. It sends "XA00:00@" and then the second text,
    // puts 03:00 back in the field, shows START again and stops the timer.
    void countdownFromOneSecond()
    {
        ConsoleDisplay display;
        RecordingTextPort controller;
        Countdown countdown(display, controller);
        countdown.setText("00:01");
        countdown.btnContagemClick();
        QCOMPARE(display.text("btnContagem"), QStringLiteral("STOP"));
        countdown.tick();
        QCOMPARE(controller.texts(), (L{"XA00:00@", "XAW.O.    .@"}));
        QCOMPARE(display.text("edtContagem"), QStringLiteral("03:00"));
        QCOMPARE(display.text("btnContagem"), QStringLiteral("START"));
        QCOMPARE(display.text("StatusBar1Panel0"), QStringLiteral("1"));
        QVERIFY(!countdown.timer()->isActive());
    }

    // Two ticks from 03:00 send 02:59 and 02:58. The status bar shows 179 here and 1 in the
    // previous test. Clicking while it runs stops the timer and puts 05:00 in the field.
    void countdownCountsMinutesAndStops()
    {
        ConsoleDisplay display;
        RecordingTextPort controller;
        Countdown countdown(display, controller);
        countdown.setText("03:00");
        countdown.btnContagemClick();
        countdown.tick();
        countdown.tick();
        QCOMPARE(controller.texts(), (L{"XA02:59@", "XA02:58@"}));
        QCOMPARE(display.text("StatusBar1Panel0"), QStringLiteral("179"));
        countdown.btnContagemClick();
        QCOMPARE(display.text("edtContagem"), QStringLiteral("05:00"));
        QVERIFY(!countdown.timer()->isActive());
    }

    // PanelLink holds the panelOn flag passed in, so state.panelOn shows whether the port opened.
    // A failed open throws and leaves it false.
    void panelPortOpensOnlyWhenThePortDoes()
    {
        ConsoleState state;
        SerialLink port("VaComm2");
        PanelLink panel(port, state.panelOn);
        QVERIFY_THROWS_EXCEPTION(RaceError, panel.com2Click("/dev/nao-existe"));
        QVERIFY(!state.panelOn);

        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        // grantpt and unlockpt are needed before the slave path from ptsname can be opened by the
        // port.
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        panel.com2Click(QString::fromLatin1(ptsname(master)));
        QVERIFY(state.panelOn);
        port.write("XB7.101");
        // Zeroed and larger than the seven expected bytes, so QByteArray(buffer) stops right after
        // them. This also confirms that no terminator was written.
        char buffer[16] = {};
        QCOMPARE(read(master, buffer, sizeof buffer), ssize_t(7));
        QCOMPARE(QByteArray(buffer), QByteArray("XB7.101"));
        port.close();
        close(master);
    }

    // The queue hook removes lane A's "117" with take, and lane B has nothing queued. The enter
    // hook sets vehicle 117, and because that happens after the reset the code survives. Total
    // goes back to 0, B's plate is cleared and the log line carries the virtual time. The
    // companion message carries the side hook's "D", and nothing goes to the tree controller.
    void newPairingEntersQueuedNumbersAfterTheReset()
    {
        VirtualClock clock(QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0)));
        ClockScope scope(clock);
        ConsoleState state;
        state.VersaoArvore = "4.5";
        state.laneA.CodVeiculo = 9;
        state.laneA.Total = 7.1;
        ConsoleDisplay display;
        RecordingCompanionSender companion;
        RecordingTextPort controller;
        LogList runLog;
        QHash<QChar, QString> plates{{'A', "old"}, {'B', "old"}};
        QHash<QChar, QString> queue{{'A', "117"}};
        QStringList entered;
        PairingController pairing(state, display, companion, controller, runLog,
                                  PairingHooks{{}, {}, [&](QChar l) { return plates.value(l); },
                                               [&](QChar l, const QString &t) { plates[l] = t; },
                                               [&](QChar l) {
                                                   entered << QString(l) + plates.value(l);
                                                   state.lane(l).CodVeiculo = 117;
                                               },
                                               [&](QChar l) { return queue.take(l); }, [] { return "D"; }});
        pairing.btnNovaClick();
        QCOMPARE(entered, L{"A117"});
        QCOMPARE(state.laneA.CodVeiculo, 117); // entered after the reset, so it stays
        QCOMPARE(state.laneA.Total, 0.0);
        QCOMPARE(plates.value('B'), QString());
        QCOMPARE(display.text("btnAlinhar"), QStringLiteral("Check"));
        QCOMPARE(display.text("lblFA"), QStringLiteral("0"));
        QCOMPARE(runLog.lines(), L{"10:00:00#BTN-Nova_Largada!"});
        QCOMPARE(companion.messages, L{"Nova:D@"});
        QVERIFY(!display.isEnabled("btnNova"));
        QVERIFY(display.isEnabled("btnSalvar"));
        QVERIFY(controller.texts().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStaging)
#include "tst_staging.moc"
