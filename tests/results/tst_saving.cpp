/*
 * Runs RunSaver::btnSalvarClick against a real test database and checks everything one save leaves
 * behind: rows in resultados, result_treinos, desclassicados, result_jeep, mata_mata and
 * mata_mata_class, the console display, companion and controller messages, operator dialogs and
 * the run log file. Each test builds a Fixture, which fills both lanes with a valid default
 * pairing and wires a SaveContext whose callbacks record focus requests, errors and new-pairing
 * calls; the test then changes the lanes and saves. initTestCase opens one shared connection and
 * seeds organizer, category and vehicle rows, and init empties only the result tables before each
 * test. bracketRules calls BracketRecord::decide and write directly instead of going through the
 * saver.
 */
#include "common/ProgramFolder.h"
#include "common/RaceFormats.h"
#include "competition/BracketRecord.h"
#include "data/RaceConnection.h"
#include "io/PanelPort.h"
#include "race/ConsoleControls.h"
#include "platform/Clock.h"
#include "race/StateDisplay.h"
#include "results/JeepSums.h"
#include "results/RunSaver.h"
#include "results/SaveChecks.h"
#include "support/FullDisk.h"
#include "support/Recorders.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using L = QStringList;

// The save step against a real database: what is stored, what the operator sees and hears,
// and that a failing save stores nothing.
class TestSaving : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // Shared by every test and every Fixture; it is opened once in initTestCase with the test
    // database's settings, so all rows written by the saver are visible to the checks through db
    // and conn alike.
    std::unique_ptr<RaceConnection> conn;

    // Everything one save needs, rebuilt for each test. Members are initialized in declaration
    // order, so the clock, its scope and the temporary folder all exist before the constructor
    // body points the program folder at dir and builds the saver; on destruction the saver goes
    // first, before the clock scope.
    struct Fixture
    {
        // Frozen time: every stored DATA and HORA, status bar stamp and log file name in these
        // tests comes from this clock, e.g. HORA '15:04:05'.
        VirtualClock clock{QDateTime(QDate(2026, 3, 5), QTime(15, 4, 5))};
        // Installs the virtual clock for the lifetime of the fixture, so the saver reads this time
        // and its pauses are recorded in clock.pauses().
        ClockScope scope{clock};
        // A fresh program folder per fixture, so a log file written by one test can never be seen
        // by another.
        QTemporaryDir dir;
        ConsoleState state;
        ConsoleDisplay display;
        RecordingCompanionSender companion;
        RecordingTextPort controller;
        RecordingTextPort panel;
        // Queued answers in answers are handed out to questions in order; shown keeps every dialog
        // with its text, title, icon and default button, and texts() lists their texts.
        ScriptedDialogs dialogs;
        // Lines gathered during the run: a successful save writes them to the log file and empties
        // the list, a failed save keeps them for the next try.
        LogList runLog;
        QStringList errors;
        QStringList focus;
        // Counts calls to the newPairing callback; the tests read 1 as proof that the console
        // moved on after a save and 0 as proof that it stayed on the current pairing.
        int newPairings = 0;
        std::unique_ptr<RunSaver> saver;

        explicit Fixture(RaceConnection &conn)
        {
            ProgramFolder::setPath(dir.path());
            // The required references come first and each optional member starts empty; the
            // callbacks and controller are filled in below before the whole context is moved into
            // the saver, so later changes have to go through saver->context().
            SaveContext ctx{state, display, companion, dialogs, conn, runLog, &panel, {}, {}, {}, {}, {}, {}, {}, {}};
            ctx.focus = [this](const QString &c) { focus << c; };
            ctx.reportError = [this](const QString &m) { errors << m; };
            // The track side the saver reports; it comes back to the companion as 'salvou:E@'.
            ctx.trackSide = [] { return QStringLiteral("E"); };
            // Returns the field name, an underscore and the lane, e.g. 'PILOTO_A' for the driver
            // field of lane A, which the training test reads back from result_treinos.
            ctx.enteredDriver = [](QChar lane, const QString &field) {
                return QVariant(field + QLatin1Char('_') + lane);
            };
            ctx.newPairing = [this] { ++newPairings; };
            ctx.controller = &controller;
            saver = std::make_unique<RunSaver>(std::move(ctx));
            // Event 1 and championship 1 match the seeded categories 1 to 4; tests on shark tanks
            // switch to championship 2.
            state.codEvento = 1;
            state.codCampeonato = 1;
            // Default pairing: car 11 in lane A and car 12 in lane B, both in plain category 2 and
            // heat 1, so an untouched Fixture saves two valid rows.
            lane('A', 11, 2, 0.210, 6.950, 7.160);
            lane('B', 12, 2, 0.180, 7.020, 7.200);
            // Both position labels start at a placeholder; a ranked lane gets its place written
            // over it, an unranked lane keeps it.
            StateDisplay::setPositionShown(state, display, QLatin1Char('A'), "99º");
            StateDisplay::setPositionShown(state, display, QLatin1Char('B'), "99º");
            // Plates 101 and 102 match the seeded vehicles 11 and 12, so the same-vehicle check
            // passes by default.
            display.setText("edtPlacaA", "101");
            display.setText("edtPlacaB", "102");
        }
        // Sets vehicle, category and times in the lane state and the heat through StateDisplay, so
        // state and display agree; total is passed separately from reaction and track, so tests
        // can store totals that are not their sum. Heat 'T' marks a training run.
        void lane(QChar l, int vehicle, int category, double reaction, double track, double total,
                  const QString &heat = "1")
        {
            LaneState &s = state.lane(l);
            s.CodVeiculo = vehicle;
            s.CodCateg = category;
            s.Reacao = reaction;
            s.Pista = track;
            s.Total = total;
            StateDisplay::setHeat(state, display, l, heat);
        }
        // Sets the red light both in the lane state and in the lane status display, keeping the
        // two in step as the console would.
        void burn(QChar l)
        {
            state.lane(l).redLight = true;
            StateDisplay::setLaneStatus(state, display, l, LaneStatus::RedLight);
        }
    };

    QVariant scalar(const QString &sql) { return db->scalar(sql); }
    // Pastes table and condition into 'select count(*) from ... where ...' as raw SQL; the default
    // '1=1' counts every row.
    int count(const QString &table, const QString &where = "1=1")
    {
        return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("saving");
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>("saving");
        conn->setSettings(db->settings());
        conn->open();
        // Organizer 1 holds COD_EVENTO_ABERTO, which init clears and a successful save sets to the
        // open event.
        db->exec("insert into organizador (CODIGO, ORGANIZADOR) values (1, 'ORG')");
        // 1 bracket, 2 plain, 3 minimum on track time, 4 target time; 5 shark tank of championship 2.
        db->exec("insert into categoria (CODIGO, COD_CAMPEONATO, MATA_MATA, LISTA) values "
                 "(1, 1, 'S', 'N'), (2, 1, 'N', 'S'), (3, 1, 'N', 'N'), (4, 1, 'N', 'N'), (5, 2, 'N', 'N'),"
                 "(6, 2, 'N', 'N')");
        // In minimumTimeRule the 'no minimum' row keeps Valido for a track time of 6.5 in this
        // category, so the saver judges by TempoMin and MinPistaTotal on the lane state, which the
        // tests set themselves.
        db->exec("update categoria set TEMPO_MINIMO=7.0, MIN_PISTA_TOTAL='P' where CODIGO=3");
        // Category 4 uses the target time: vehicle 11 has TMP_ALVO 7.0, and targetTime checks the
        // difference stored in NA_MOSCA.
        db->exec("update categoria set NA_MOSCA='S' where CODIGO=4");
        // Category 5 is the shark tank of championship 2; category 6 is the ordinary category that
        // lanes run in for the shark-tank tests.
        db->exec("update categoria set SHARKTANK='S' where CODIGO=5");
        // Vehicle 13 has NOSHARK 'S', so it never gets a shark-tank copy; vehicle 12 has no target
        // time.
        db->exec("insert into veiculo (CODIGO, PLACA, PILOTO, TMP_ALVO, NOSHARK) values "
                 "(11, '101', 'ANA', 7.0, 'N'), (12, '102', 'BIA', 0, 'N'), (13, '103', 'CAU', 0, 'S')");
    }

    void init()
    {
        REQUIRE_DB(*db);
        // Only result tables are emptied: organizer, category and vehicle rows persist across
        // tests, so a test that changes categoria restores it itself, as sharkTankCopies does.
        for (const char *t : {"resultados", "result_treinos", "desclassicados", "result_jeep", "mata_mata", "mata_mata_class"})
            db->exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Cleared so each test can see a save set the open event, or a failed save leave it null.
        db->exec("update organizador set COD_EVENTO_ABERTO=null");
        // Comma as decimal separator, which shows in jeep sums such as '1:07,750'; cleanup
        // restores the default after each test.
        RaceFormats::setDecimalSeparator(',');
    }
    void cleanup() { RaceFormats::resetDecimalSeparator(); }

    void redLightAgainstValidRunInABracket()
    {
        Fixture f(*conn);
        // Pairing in round 1, race 3 for cars 11 and 12, the same cars as lanes A and B, with no
        // winner yet.
        db->exec("insert into mata_mata (CD_EVENTO, CD_CATEGORIA, CD_VEICULO1, CD_VEICULO2, ROUND, RACE) "
                 "values (1, 1, 11, 12, 1, 3)");
        // A red-lit reaction is negative; lane A's total of 7.000 beats lane B's 7.100, but the
        // red light decides the race.
        f.lane('A', 11, 1, -0.050, 6.900, 7.000);
        f.lane('B', 12, 1, 0.200, 6.900, 7.100);
        f.burn('A');
        f.state.bracketMode = true;
        // The panel is on, yet it receives nothing below: the final speeds go to the tree
        // controller only.
        f.state.panelOn = true;
        f.display.setText("cboxRoundA", "1");
        // Lane A's shown speed carries a trailing '@', which is dropped on the way to the
        // controller as 'YA180.5'.
        StateDisplay::setTrapShown(f.state, f.display, 'A', "180.5@");
        StateDisplay::setTrapShown(f.state, f.display, 'B', "177.0");
        // A line recorded before the save; it has to appear in the log file ahead of the save's
        // own line.
        f.runLog.append("15:03:00 TX fim");

        QVERIFY(f.saver->btnSalvarClick());

        // The tree controller relays the final speeds to the lane displays.
        QCOMPARE(f.controller.texts(), (L{"YA180.5", "YB177.0"}));
        QCOMPARE(f.panel.texts(), L{});
        // The save makes exactly one recorded pause of 200 on the virtual clock.
        QCOMPARE(f.clock.pauses(), QList<int>{200});
        QSqlQuery a = conn->exec("select STATUS, TFINAL, MMROUND, MMRACE, RACE, LADO_PISTA, HORA from resultados "
                                 "where COD_VEICULO=11");
        QVERIFY(a.next());
        QCOMPARE(a.value(0).toString(), QString("Queimou"));
        // A red-lit run is stored with TFINAL 99.999 instead of its total of 7.000.
        QCOMPARE(a.value(1).toDouble(), 99.999);
        QCOMPARE(a.value(2).toInt(), 1);
        QCOMPARE(a.value(3).toInt(), 3);
        // Lane A is stored as 'Esquerda' and lane B as 'Direita'.
        QCOMPARE(a.value(5).toString(), QString("Esquerda"));
        QCOMPARE(a.value(6).toString(), QString("15:04:05"));
        QSqlQuery b = conn->exec("select STATUS, TFINAL, RACE, LADO_PISTA from resultados where COD_VEICULO=12");
        QVERIFY(b.next());
        QCOMPARE(b.value(0).toString(), QString("Valido"));
        QCOMPARE(b.value(1).toDouble(), 7.1);
        // Both lanes of one save share a single race number.
        QCOMPARE(b.value(2).toInt(), a.value(4).toInt());
        QCOMPARE(b.value(3).toString(), QString("Direita"));

        QSqlQuery mm = conn->exec("select CD_GANHOU, OBS, TREACAO, TTOTAL, DATA from mata_mata");
        QVERIFY(mm.next());
        // With lane A red-lit, car 12 wins and the observation names lane A and its status.
        QCOMPARE(mm.value(0).toInt(), 12);
        QCOMPARE(mm.value(1).toString(), QString("A Fora: Queimou"));
        // The bracket row keeps the winner's reaction and total, 0.2 and 7.1 from lane B.
        QCOMPARE(mm.value(2).toDouble(), 0.2);
        QCOMPARE(mm.value(3).toDouble(), 7.1);
        QCOMPARE(mm.value(4).toDate(), QDate(2026, 3, 5));
        QCOMPARE(f.dialogs.texts(), L{"B Ganhou, A Fora"});

        // Lane A is not ranked: its label stays.
        QCOMPARE(f.companion.messages, (L{"statusB:Valido@", "posA:99º@", "posB:1º@", "salvou:E@"}));
        QCOMPARE(f.display.text("lblPosB"), QString("1º"));
        QCOMPARE(f.display.text("StatusBar1Panel0"), QString("15:04:05: Salvou"));
        // The save marks event 1 as the open event.
        QCOMPARE(scalar("select COD_EVENTO_ABERTO from organizador").toInt(), 1);
        // After a successful save the save button is off, the next-pairing button is on and
        // newPairing was called once.
        QVERIFY(!f.display.isEnabled("btnSalvar"));
        QVERIFY(f.display.isEnabled("btnNova"));
        QCOMPARE(f.newPairings, 1);

        // The log goes to a folder named for the clock's date, in a file named for its date and
        // time, under the program folder.
        const QString logFile = f.dir.path() + "/log/20260305/20260305-150405.txt";
        QFile file(logFile);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(logFile));
        // Pending run lines come first, then the save's own line stamped with the clock time; the
        // run log list is empty afterwards.
        QCOMPARE(QString::fromUtf8(file.readAll()), QString("15:03:00 TX fim\n15:04:05#BTN-Salvar!\n"));
        QVERIFY(f.runLog.isEmpty());
    }

    // A bracket pairing of cars 11 (lane A) and 12 (lane B) in round 1 of category 1.
    void bracketPairing(Fixture &f, double totalA, double totalB)
    {
        // Track time is total less reaction, e.g. totalA 7.0 gives a track time of 6.9, so the
        // totals decide the race.
        f.lane('A', 11, 1, 0.1, totalA - 0.1, totalA);
        f.lane('B', 12, 1, 0.2, totalB - 0.2, totalB);
        f.state.bracketMode = true;
        f.display.setText("cboxRoundA", "1");
        f.display.setText("cboxRoundB", "1");
    }
    // Returns 'car1,car2,winner,obs' for one bracket slot, with '-' for a null OBS and 'none' when
    // the slot has no row; concat_ws skips a null CD_GANHOU, so a null winner shortens the list.
    QString bracketRow(int round, int race)
    {
        return scalar(QStringLiteral("select coalesce((select concat_ws(',', CD_VEICULO1, CD_VEICULO2, CD_GANHOU, "
                                     "coalesce(OBS, '-')) from mata_mata where ROUND=%1 and RACE=%2), 'none')")
                          .arg(round)
                          .arg(race))
            .toString();
    }

    void bracketSaveCarriesTheWinnerForward()
    {
        Fixture f(*conn);
        // Race 2 is a bye: car 13 is already through.
        db->exec("insert into mata_mata (CD_EVENTO, CD_CATEGORIA, CD_VEICULO1, CD_VEICULO2, ROUND, RACE, CD_GANHOU, "
                 "WO2) values (1, 1, 11, 12, 1, 1, 0, null), (1, 1, 13, 0, 1, 2, 13, 'S')");
        bracketPairing(f, 7.0, 7.1);
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(f.dialogs.texts(), L{"A Ganhou"});
        // Car 11 wins on 7.0 against 7.1 and no observation is written for a plain win.
        QCOMPARE(bracketRow(1, 1), QString("11,12,11,-"));
        // The console can enter the final at once; no place before it is run.
        QCOMPARE(bracketRow(2, 1), QString("11,13,0,-"));
        // No final has been run, so no places are written yet.
        QCOMPARE(count("mata_mata_class"), 0);
    }

    void bracketFinalWritesThePlaces()
    {
        Fixture f(*conn);
        db->exec("delete from mata_mata_class");
        db->exec("insert into mata_mata (CD_EVENTO, CD_CATEGORIA, CD_VEICULO1, CD_VEICULO2, ROUND, RACE, CD_GANHOU) "
                 "values (1, 1, 11, 12, 1, 1, 0)");
        // Car 12 wins on 7.1 against 7.3.
        bracketPairing(f, 7.3, 7.1);
        QVERIFY(f.saver->btnSalvarClick());
        // Round 1 has only this race, so it is the final: winner 12 moves to a round-2 row with
        // opponent 0, and mata_mata_class lists 12 then 11 by POSICAO.
        QCOMPARE(bracketRow(2, 1), QString("12,0,0,-"));
        QCOMPARE(scalar("select group_concat(CD_VEICULO order by POSICAO) from mata_mata_class").toString(),
                 QString("12,11"));
    }

    void bracketReRecordingAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("row");
        // Yes overwrites winner 12 with 11 and clears the old observation, shown as '-'.
        QTest::newRow("yes: the new outcome, old columns reset") << true << "11,12,11,-";
        QTest::newRow("no: unchanged") << false << "11,12,12,B Fora: Queimou";
    }
    void bracketReRecordingAsksFirst()
    {
        QFETCH(bool, answer);
        QFETCH(QString, row);
        Fixture f(*conn);
        // Race 1 already has winner 12, an observation and a date; race 2 is a bye for car 13.
        db->exec("insert into mata_mata (CD_EVENTO, CD_CATEGORIA, CD_VEICULO1, CD_VEICULO2, ROUND, RACE, CD_GANHOU, "
                 "OBS, DATA) values (1, 1, 11, 12, 1, 1, 12, 'B Fora: Queimou', '2026-03-05'), "
                 "(1, 1, 13, 0, 1, 2, 13, null, null)");
        db->exec("update mata_mata set WO2='S' where RACE=2");
        bracketPairing(f, 7.0, 7.1);
        // The single answer goes to the re-record question checked below.
        f.dialogs.answers = {answer};
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(f.dialogs.shown.first().text, QString("Este confronto do Mata-Mata já tem resultado. Gravar o novo "
                                                       "resultado?"));
        // The question defaults to No, so pressing Enter keeps the stored result.
        QVERIFY(!f.dialogs.shown.first().defaultYes);
        QCOMPARE(bracketRow(1, 1), row);
        // Round 2 is created with whichever winner race 1 holds after the answer: 11 after yes,
        // the old 12 after no.
        QCOMPARE(bracketRow(2, 1), answer ? QString("11,13,0,-") : QString("12,13,0,-"));
        // The runs are stored either way.
        QCOMPARE(count("resultados", "MMROUND=1 and MMRACE=1"), 2);
    }

    void bracketRaceWhoseNextWasRunIsNotChanged()
    {
        Fixture f(*conn);
        // Round 2 race 1 already has a date and winner 13, so the race this save belongs to can no
        // longer change.
        db->exec("insert into mata_mata (CD_EVENTO, CD_CATEGORIA, CD_VEICULO1, CD_VEICULO2, ROUND, RACE, CD_GANHOU, "
                 "DATA) values (1, 1, 11, 12, 1, 1, 12, '2026-03-05'), (1, 1, 13, 14, 1, 2, 13, '2026-03-05'), "
                 "(1, 1, 12, 13, 2, 1, 13, '2026-03-05'), (1, 1, 13, 0, 3, 1, 0, null)");
        bracketPairing(f, 7.0, 7.1);
        // The yes is never used: only the notice below is shown, so the check on the next race
        // comes before any re-record question.
        f.dialogs.answers = {true};
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(f.dialogs.texts(), L{"O confronto seguinte já foi corrido: o resultado deste confronto do "
                                      "Mata-Mata não foi alterado."});
        QCOMPARE(bracketRow(1, 1), QString("11,12,12,-"));
        // The round-3 row the old winner 13 went into is left as it was.
        QCOMPARE(bracketRow(3, 1), QString("13,0,0,-"));
    }

    void bracketOutcomesWithoutRecording_data()
    {
        QTest::addColumn<int>("carB");
        QTest::addColumn<double>("totalB");
        QTest::addColumn<QString>("message");
        QTest::newRow("lane B is not the opponent")
            << 13 << 7.1 << "O carro da pista B não é deste confronto do Mata-Mata: resultado do Mata-Mata não gravado.";
        // Totals of 7.0 and 7.0 give no winner, so the race must be run again.
        QTest::newRow("equal totals") << 12 << 7.0 << "Sem vencedor: correr este confronto de novo.";
    }
    void bracketOutcomesWithoutRecording()
    {
        QFETCH(int, carB);
        QFETCH(double, totalB);
        QFETCH(QString, message);
        Fixture f(*conn);
        db->exec("insert into mata_mata (CD_EVENTO, CD_CATEGORIA, CD_VEICULO1, CD_VEICULO2, ROUND, RACE, CD_GANHOU) "
                 "values (1, 1, 11, 12, 1, 1, 0), (1, 1, 13, 14, 1, 2, 0)");
        bracketPairing(f, 7.0, totalB);
        // Overrides the vehicle bracketPairing put in lane B.
        f.state.laneB.CodVeiculo = carB;
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(f.dialogs.texts(), L{message});
        // Race 1 keeps winner 0, no round-2 row is created, and both runs are still stored in
        // resultados.
        QCOMPARE(bracketRow(1, 1), QString("11,12,0,-"));
        QCOMPARE(count("mata_mata"), 2);
        QCOMPARE(count("resultados"), 2);
    }

    void bracketSoloRunInLaneBWithWalkover()
    {
        Fixture f(*conn);
        db->exec("insert into mata_mata (CD_EVENTO, CD_CATEGORIA, CD_VEICULO1, CD_VEICULO2, ROUND, RACE, CD_GANHOU) "
                 "values (1, 1, 11, 12, 1, 1, 0), (1, 1, 13, 14, 1, 2, 0)");
        // Lane A has no run and no car; the walkover box for lane A is ticked below.
        bracketPairing(f, 0, 7.1);
        f.state.laneA.CodVeiculo = 0;
        f.display.setChecked("ckWOA", true);
        QVERIFY(f.saver->btnSalvarClick());
        // Car 12 wins and the observation records lane A's walkover.
        QCOMPARE(bracketRow(1, 1), QString("11,12,12,B Ganhou, A WO"));
        // Only WO1 is set for lane A; WO2 stays null, shown as '-'.
        QCOMPARE(scalar("select concat(coalesce(WO1, '-'), coalesce(WO2, '-')) from mata_mata where RACE=1").toString(),
                 QString("S-"));
        // Winner 12 is placed in round 2 with opponent 0, since race 2 has no winner yet.
        QCOMPARE(bracketRow(2, 1), QString("12,0,0,-"));
    }

    void bracketRules_data()
    {
        QTest::addColumn<L>("statuses");
        QTest::addColumn<QList<double>>("times"); // reaction A, total A, reaction B, total B
        QTest::addColumn<QList<bool>>("walkovers");
        QTest::addColumn<L>("messages");
        QTest::addColumn<int>("winner"); // -1 = nothing recorded
        QTest::addColumn<QString>("obs");
        QTest::addColumn<QString>("wo");
        QTest::addColumn<double>("total");
        // Default times: lane A reaction 0.1 and total 7.0, lane B reaction 0.2 and total 7.5, so
        // lane A is faster.
        const QList<double> t{0.1, 7.0, 0.2, 7.5};
        const QList<bool> none{false, false};
        QTest::newRow("both valid, A faster") << L{"Valido", "Valido"} << t << none << L{"A Ganhou"} << 11 << ""
                                              << "" << 7.0;
        QTest::newRow("both valid, B faster") << L{"Valido", "Valido"} << QList<double>{0.1, 7.6, 0.2, 7.5} << none
                                              << L{"B Ganhou"} << 12 << "" << "" << 7.5;
        QTest::newRow("B out") << L{"Valido", "ErroFB"} << t << none << L{"A Ganhou, B Fora"} << 11
                               << "B Fora: ErroFB" << "" << 7.0;
        QTest::newRow("A out") << L{"Desclass", "Valido"} << t << none << L{"B Ganhou, A Fora"} << 12
                               << "A Fora: Desclass" << "" << 7.5;
        // A red-lit reaction is stored negative: the one nearer the green light wins.
        QTest::newRow("both red, A later") << L{"Queimou", "Queimou"} << QList<double>{-0.02, 99.999, -0.3, 99.999}
                                           << none << L{"Reaçao Queima A Menor "} << 11 << "Reaçao Queima A Menor"
                                           << "" << 99.999;
        QTest::newRow("both red, B later") << L{"Queimou", "Queimou"} << QList<double>{-0.3, 99.999, -0.02, 99.999}
                                           << none << L{"Reaçao Queima B Menor"} << 12 << "Reaçao Queima B Menor"
                                           << "" << 99.999;
        // A walkover raises a second rule after the plain out rule; the observation takes the
        // walkover wording.
        QTest::newRow("B walkover") << L{"Valido", "ErroFB"} << t << QList<bool>{false, true}
                                    << L{"A Ganhou, B Fora", "A Ganhou, B WO"} << 11 << "A Ganhou, B WO" << "2"
                                    << 7.0;
        QTest::newRow("A walkover") << L{"ErroFA", "Valido"} << t << QList<bool>{true, false}
                                    << L{"B Ganhou, A Fora", "B Ganhou,A WO"} << 12 << "B Ganhou, A WO" << "1"
                                    << 7.5;
        // With both lanes on walkover nobody wins: winner 0, total 0 and both WO columns set.
        QTest::newRow("both walkovers") << L{"ErroFA", "ErroFB"} << t << QList<bool>{true, true} << L{"A e B WO"}
                                        << 0 << "A e B WO" << "12" << 0.0;
        // Equal totals and equal red reactions raise no rules and record nothing, checked as
        // winner -1.
        QTest::newRow("equal totals") << L{"Valido", "Valido"} << QList<double>{0.1, 7.5, 0.2, 7.5} << none << L{}
                                      << -1 << "" << "" << 0.0;
        QTest::newRow("equal red reactions") << L{"Queimou", "Queimou"} << QList<double>{-0.1, 99.999, -0.1, 99.999}
                                             << none << L{} << -1 << "" << "" << 0.0;
    }
    void bracketRules()
    {
        QFETCH(L, statuses);
        QFETCH(QList<double>, times);
        QFETCH(QList<bool>, walkovers);
        QFETCH(L, messages);
        QFETCH(int, winner);
        QFETCH(QString, obs);
        QFETCH(QString, wo);
        QFETCH(double, total);
        // A fixed CODIGO of 7 so the row written by BracketRecord::write can be read back without
        // searching.
        db->exec("insert into mata_mata (CODIGO, CD_EVENTO, CD_CATEGORIA, CD_VEICULO1, CD_VEICULO2, ROUND, RACE) "
                 "values (7, 1, 1, 11, 12, 1, 1)");
        // decide takes the pairing and one entry per lane holding vehicle, status, reaction, total
        // and walkover, as laid out in the data columns.
        const auto decision = BracketRecord::decide({1, 1, 11, 12, {}, false},
                                                    {11, statuses[0], times[0], times[1], walkovers[0]},
                                                    {12, statuses[1], times[2], times[3], walkovers[1]});
        L shown;
        for (const auto &r : decision.rules)
            shown << r.message;
        QCOMPARE(shown, messages);
        // Only a Record decision is written; otherwise the row keeps its nulls, which the checks
        // below read as winner -1 and an empty HORA.
        if (decision.kind == BracketRecord::Decision::Kind::Record)
            BracketRecord::write(*conn, 7, decision.columns, QDateTime(QDate(2026, 3, 5), QTime(15, 4, 5)));
        QSqlQuery q = conn->exec("select CD_GANHOU, OBS, WO1, WO2, TTOTAL, HORA from mata_mata where CODIGO=7");
        QVERIFY(q.next());
        // A null winner is mapped to -1 to compare with the data column.
        QCOMPARE(q.value(0).isNull() ? -1 : q.value(0).toInt(), winner);
        QCOMPARE(q.value(1).toString(), obs);
        // The wo column lists which lanes have a walkover: '1' expects WO1 'S', '2' expects WO2
        // 'S', '12' both.
        QCOMPARE(q.value(2).toString(), wo.contains('1') ? QString("S") : QString());
        QCOMPARE(q.value(3).toString(), wo.contains('2') ? QString("S") : QString());
        QCOMPARE(q.value(4).toDouble(), total);
        QCOMPARE(q.value(5).toString(), winner == -1 ? QString() : QString("15:04:05"));
    }

    void minimumTrackTimeDisqualifies()
    {
        Fixture f(*conn);
        // Category 3 with a track time of 6.95 against a minimum of 7.0 compared on the track
        // ('P').
        f.lane('A', 11, 3, 0.2, 6.95, 7.15);
        f.state.laneA.TempoMin = 7.0;
        f.state.laneA.MinPistaTotal = "P";
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(scalar("select STATUS from resultados where COD_VEICULO=11").toString(), QString("Desclass"));
        QSqlQuery d = conn->exec("select COD_CATEGORIA, COD_PILOTO, TFINAL, MOTIVO from desclassicados");
        QVERIFY(d.next());
        QCOMPARE(d.value(0).toInt(), 3);
        // COD_PILOTO holds the vehicle code of the lane, 11.
        QCOMPARE(d.value(1).toInt(), 11);
        // The stored time is the total, 7.15, even though the track time was the one compared.
        QCOMPARE(d.value(2).toDouble(), 7.15);
        QCOMPARE(d.value(3).toString(), QString("TEMPO ABAIXO DO MINIMO DA CATEGORIA."));
        QVERIFY(!d.next());
        QCOMPARE(f.display.text("lblStatusA"), QString("Desclass"));
        // The disqualified status image is shown and the valid one hidden.
        QVERIFY(f.display.isVisible("imgStatusAD"));
        QVERIFY(!f.display.isVisible("imgStatusAV"));
        QVERIFY(f.companion.messages.contains("DesclassA:s@"));
        // Lane B has no minimum set and stays valid.
        QCOMPARE(scalar("select STATUS from resultados where COD_VEICULO=12").toString(), QString("Valido"));
    }

    void disqualificationInHeatElevenIsStored()
    {
        Fixture f(*conn);
        // Heat '11' as a text, stored unchanged in both tables.
        f.lane('A', 11, 3, 0.2, 6.95, 7.15, "11");
        f.state.laneA.TempoMin = 7.0;
        f.state.laneA.MinPistaTotal = "P";
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(scalar("select BATERIA from desclassicados where COD_PILOTO=11").toString(), QString("11"));
        QCOMPARE(scalar("select BATERIA from resultados where COD_VEICULO=11").toString(), QString("11"));
    }

    void driverWithoutTotalIsErroFA()
    {
        Fixture f(*conn);
        // Zero reaction, track and total mark a run without a result.
        f.lane('A', 11, 2, 0, 0, 0);
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(scalar("select STATUS from resultados where COD_VEICULO=11").toString(), QString("ErroFA"));
        QVERIFY(!f.display.isVisible("imgStatusAV"));
        QVERIFY(f.companion.messages.contains("statusA:Valido@")); // shown first, then corrected
    }

    void trainingHeatStoresOnlyTheTrainingLane()
    {
        Fixture f(*conn);
        // Lane A runs in training heat 'T' while lane B is in heat 2.
        f.lane('A', 11, 2, 0.25, 7.0, 7.25, "T");
        f.lane('B', 12, 2, 0.2, 7.0, 7.2, "2");
        QVERIFY(f.saver->btnSalvarClick());
        // Lane B's heat-2 run is not stored either: with a training lane only the training row is
        // written.
        QCOMPARE(count("resultados"), 0);
        QSqlQuery t = conn->exec("select PLACA, VEICULO, PILOTO, STATUS, TPISTA, TFINAL, BATERIA, LADO_PISTA "
                                 "from result_treinos");
        QVERIFY(t.next());
        QCOMPARE(t.value(0).toString(), QString("101"));
        // VEICULO and PILOTO come from the enteredDriver callback, e.g. 'VEICULO_A'.
        QCOMPARE(t.value(1).toString(), QString("VEICULO_A"));
        QCOMPARE(t.value(2).toString(), QString("PILOTO_A"));
        QCOMPARE(t.value(3).toString(), QString("Valido"));
        QCOMPARE(t.value(4).toDouble(), 7.0);
        QCOMPARE(t.value(5).toDouble(), 7.25);
        QCOMPARE(t.value(6).toString(), QString("T"));
        QCOMPARE(t.value(7).toString(), QString("Esquerda"));
        QVERIFY(!t.next());
    }

    // Training entry enters no vehicle code: the typed vehicles tell the drivers apart.
    void trainingPairingsCompareTheEnteredVehicles_data()
    {
        QTest::addColumn<QString>("plateA");
        QTest::addColumn<QString>("plateB");
        QTest::addColumn<int>("stored");
        QTest::addColumn<L>("messages");
        QTest::newRow("two cars") << "101" << "102" << 2 << L{};
        // The leading space still counts as the same plate, so the plates are compared without
        // surrounding spaces.
        QTest::newRow("same car") << "101" << " 101" << 0 << L{SaveChecks::sameVehicle()};
        // Two empty plates also count as the same vehicle.
        QTest::newRow("nobody") << "" << "" << 0 << L{SaveChecks::sameVehicle()};
    }
    void trainingPairingsCompareTheEnteredVehicles()
    {
        QFETCH(QString, plateA);
        QFETCH(QString, plateB);
        QFETCH(int, stored);
        QFETCH(L, messages);
        Fixture f(*conn);
        // Vehicle code 0 in both lanes: only the typed plates can tell the drivers apart.
        f.lane('A', 0, 2, 0.25, 7.0, 7.25, "T");
        f.lane('B', 0, 2, 0.2, 7.1, 7.3, "T");
        f.display.setText("edtPlacaA", plateA);
        f.display.setText("edtPlacaB", plateB);
        // The save reports success exactly when rows are stored.
        QCOMPARE(f.saver->btnSalvarClick(), stored > 0);
        QCOMPARE(count("result_treinos"), stored);
        QCOMPARE(f.dialogs.texts(), messages);
    }

    void raceNumbers_data()
    {
        QTest::addColumn<int>("categoryB");
        QTest::addColumn<int>("raceA");
        QTest::addColumn<int>("raceB");
        QTest::newRow("same category shares") << 2 << 5 << 5;
        QTest::newRow("other category counts its own") << 3 << 5 << 1;
    }
    void raceNumbers()
    {
        QFETCH(int, categoryB);
        QFETCH(int, raceA);
        QFETCH(int, raceB);
        // Event 1 already has race 4 in category 2; event 2 has race 9 in category 3, which
        // belongs to another event.
        db->exec("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, RACE, STATUS, BATERIA) "
                 "values (1, 13, 2, 4, 'Valido', '1'), (2, 13, 3, 9, 'Valido', '1')");
        Fixture f(*conn);
        f.lane('B', 12, categoryB, 0.2, 7.3, 7.5);
        QVERIFY(f.saver->btnSalvarClick());
        // Lane A in category 2 takes the next race after 4, i.e. 5.
        QCOMPARE(scalar("select RACE from resultados where COD_VEICULO=11").toInt(), raceA);
        // In category 2 lane B shares race 5; in category 3 event 1 has no race yet, so lane B
        // gets 1 and event 2's race 9 is ignored.
        QCOMPARE(scalar("select RACE from resultados where COD_VEICULO=12").toInt(), raceB);
    }

    void targetTime_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("label");
        // 7.012 less the target of 7.0 gives 0.012 above the target.
        QTest::newRow("slower") << 7.012 << "Dif Mosca: 0.012";
        // 6.988 is below the target; NA_MOSCA then holds -0.012.
        QTest::newRow("faster") << 6.988 << "Menor que Alvo";
    }
    void targetTime()
    {
        QFETCH(double, total);
        QFETCH(QString, label);
        Fixture f(*conn);
        // Category 4 and vehicle 11 with a target time of 7.0.
        f.lane('A', 11, 4, 0.2, total - 0.2, total);
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(f.display.text("lbltmpDialA"), label);
        QSqlQuery q = conn->exec("select TMP_ALVO, NA_MOSCA from resultados where COD_VEICULO=11");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 7.0);
        QCOMPARE(q.value(1).toDouble(), label.startsWith("Dif") ? 0.012 : -0.012);
    }

    void checksStopBeforeAnyRow_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<L>("messages");
        QTest::addColumn<L>("focus");
        QTest::newRow("same vehicle") << "same"
                                      << L{"O mesmo piloto esta selecionando nas 2 pistas. \rSalvamento abortado."}
                                      << L{};
        QTest::newRow("no driver B") << "noDriverB" << L{"Não Informou o Piloto B"} << L{"edtPlacaB"};
        QTest::newRow("jeep red light without penalty")
            << "jeep" << L{"O Piloto da pista B queimou, preencher a penalização"} << L{"edtPenalB"};
        QTest::newRow("no category") << "noCategory" << L{"Selecionar pelo menos 1 Categoria!"} << L{};
        QTest::newRow("lane B without heat") << "noHeatB" << L{"Selecionar a Bateria da pista B!"} << L{};
        QTest::newRow("pro solo without penalty, confirmed") << "prosolo" << L{"Não teve Penalização ??"}
                                                             << L{"edtPenalAProsolo"};
    }
    void checksStopBeforeAnyRow()
    {
        QFETCH(QString, setup);
        QFETCH(L, messages);
        QFETCH(L, focus);
        Fixture f(*conn);
        if (setup == "same")
            f.state.laneB.CodVeiculo = 11;
        if (setup == "noDriverB")
            f.state.laneB.CodVeiculo = 0;
        if (setup == "jeep") {
            // In a jeep championship a red-lit lane needs a penalty, and 0 counts as none.
            f.state.campeonato.jeep = true;
            f.burn('B');
            f.display.setText("edtPenalB", "0");
        }
        if (setup == "noCategory")
            f.state.laneA.CodCateg = f.state.laneB.CodCateg = 0;
        if (setup == "noHeatB")
            StateDisplay::setHeat(f.state, f.display, 'B', "");
        if (setup == "prosolo") {
            f.state.campeonato.proSolo = true;
            f.display.setText("edtPenalAProsolo", "0");
            // Answering yes to the question still stops the save and puts focus on the penalty
            // field.
            f.dialogs.answers << true;
        }
        // Every failed check leaves no rows, no new pairing and the save button on, so the
        // operator can correct and save again.
        QVERIFY(!f.saver->btnSalvarClick());
        QCOMPARE(f.dialogs.texts(), messages);
        QCOMPARE(f.focus, focus);
        if (setup == "prosolo") {
            // The pro solo question is a warning titled Confirmação with No as default.
            QCOMPARE(f.dialogs.shown[0].title, QString("Confirmação"));
            QVERIFY(!f.dialogs.shown[0].defaultYes);
            QCOMPARE(f.dialogs.shown[0].icon, OperatorDialogs::Icon::Warning);
        }
        QCOMPARE(count("resultados"), 0);
        QCOMPARE(f.newPairings, 0);
        QVERIFY(f.display.isEnabled("btnSalvar"));
    }

    void proSoloStoresPenaltyPlusTrackTime()
    {
        Fixture f(*conn);
        f.state.campeonato.proSolo = true;
        f.display.setText("edtPenalAProsolo", "2");
        QVERIFY(f.saver->btnSalvarClick());
        QSqlQuery q = conn->exec("select TFINAL, TPENALIZACAO from resultados where COD_VEICULO=11");
        QVERIFY(q.next());
        // Penalty 2 plus track time 6.95 gives TFINAL 8.95; the lane total of 7.16 is not used.
        QCOMPARE(q.value(0).toDouble(), 8.95);
        QCOMPARE(q.value(1).toInt(), 2);
        // Lane B has no pro solo penalty field and keeps its total of 7.2.
        QCOMPARE(scalar("select TFINAL from resultados where COD_VEICULO=12").toDouble(), 7.2);
    }

    void aFailingInsertStoresNothingAndTheSaveCanBeRepeated()
    {
        // The trigger rejects only car 12's row, so lane A's insert succeeds before lane B's
        // fails.
        db->exec("create trigger fail_lane_b before insert on resultados for each row "
                 "begin if NEW.COD_VEICULO = 12 then signal sqlstate '45000' set message_text = 'disco cheio'; "
                 "end if; end");
        Fixture f(*conn);
        f.runLog.append("15:03:00 TX fim");
        const bool first = f.saver->btnSalvarClick();
        // The trigger is dropped before any check, so a failing check cannot leave it for later
        // tests.
        db->exec("drop trigger fail_lane_b");
        QVERIFY(!first);
        // Lane A's row is gone as well: the save stores both lanes or none.
        QCOMPARE(count("resultados"), 0);
        // The database message reaches the operator through reportError, once.
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains("disco cheio"), qPrintable(f.errors[0]));
        QVERIFY(f.display.isEnabled("btnSalvar"));
        QCOMPARE(f.newPairings, 0);
        // The lane state is untouched, 7.16 as set by the Fixture, so the same save can run again.
        QCOMPARE(f.state.laneA.Total, 7.16);
        // The run log is kept and no event is marked open after the failure.
        QVERIFY(!f.runLog.isEmpty());
        QVERIFY(scalar("select COD_EVENTO_ABERTO from organizador").isNull());

        // Once the trigger is gone the same fixture saves both rows and opens the next pairing.
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(count("resultados", "COD_VEICULO=11"), 1);
        QCOMPARE(count("resultados", "COD_VEICULO=12"), 1);
        QCOMPARE(f.newPairings, 1);
    }

    // Disk trouble in the program folder: the rows are stored, the operator is told once,
    // the run log is kept for the next save, no file is left and the next pairing opens.
    void aRunLogThatCannotBeWrittenKeepsTheRaceGoing_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("error");
        QTest::newRow("log folder is a file") << false
                                              << QString::fromUtf8("Não foi possível criar a pasta %1/log/20260305");
        QTest::newRow("disk full")
            << true << QString::fromUtf8("Não foi possível gravar %1/log/20260305/20260305-150405.txt: ");
    }
    void aRunLogThatCannotBeWrittenKeepsTheRaceGoing()
    {
        QFETCH(bool, diskFull);
        QFETCH(QString, error);
        Fixture f(*conn);
        if (!diskFull) {
            // A file named log takes the place of the log folder, so the folder cannot be created.
            QFile blocker(f.dir.path() + "/log");
            QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the log folder goes
            blocker.close();
        }
        f.runLog.append("15:03:00 TX fim");
        bool saved = false;
        {
            // The full-disk scope is set only for the disk-full row and ends with this block,
            // before the checks run.
            std::optional<FullDisk::Scope> full;
            if (diskFull)
                full.emplace(0);
            saved = f.saver->btnSalvarClick();
        }
        QVERIFY(saved);
        QCOMPARE(count("resultados"), 2);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].startsWith(error.arg(f.dir.path())), qPrintable(f.errors[0]));
        QCOMPARE(f.newPairings, 1);
        // The old line and the save's own line are both kept for the next save to write.
        QCOMPARE(f.runLog.lines(), (QStringList{"15:03:00 TX fim", "15:04:05#BTN-Salvar!"}));
        // No partly written file is left in the log folder, hidden ones included.
        QCOMPARE(QDir(f.dir.path() + "/log/20260305").entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void jeepSums()
    {
        // A valid run of 60.5 for car 11 on the right side in heat 1.
        db->exec("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, LADO_PISTA, TFINAL) "
                 "values (1, 11, 2, 'Valido', '1', 'Direita', 60.5)");
        Fixture f(*conn);
        f.state.campeonato.jeep = true;
        f.lane('A', 11, 2, 0.2, 7.0, 7.25);
        QVERIFY(f.saver->btnSalvarClick());
        // Lane A on the left adds 7.25 to the stored 60.5: 67.75 seconds, shown as '1:07,750'.
        QCOMPARE(f.display.text("lblSomaA"), QString("1:07,750"));
        // Lane B has no run on the other side, so its sum stays empty.
        QCOMPARE(f.display.text("lblSomaB"), QString());
        QCOMPARE(scalar("select TOTAL_SEC from result_jeep where COD_VEICULO=11").toDouble(), 67.75);
        QCOMPARE(count("result_jeep"), 1);
        // Below one minute the minutes read 0: 59.5 gives '0:59,500'.
        QCOMPARE(JeepSums::text(59.5), QString("0:59,500"));
    }

    void sharkTankCopy()
    {
        Fixture f(*conn);
        f.state.codCampeonato = 2;
        // Championship 2 and category 6, whose shark tank is category 5.
        f.lane('A', 11, 6, 0.2, 7.0, 7.25);
        f.lane('B', 13, 6, 0.2, 7.1, 7.3);
        QVERIFY(f.saver->btnSalvarClick());
        // Car 11 gets a copy in category 5 with the same total of 7.25.
        QCOMPARE(count("resultados", "COD_VEICULO=11 and COD_CATEGORIA=5 and SHARKTANK='S' and TFINAL=7.25"), 1);
        QCOMPARE(count("resultados", "COD_VEICULO=11"), 2);
        // Vehicle 13 is excluded from the shark tank and keeps only its own row.
        QCOMPARE(count("resultados", "COD_VEICULO=13"), 1); // NOSHARK
    }

    // The final speeds go to the tree controller; a controller port that fails is reported
    // and the save goes on.
    void finalSpeedsReachTheController_data()
    {
        QTest::addColumn<bool>("controllerWorks");
        QTest::addColumn<L>("texts");
        QTest::addColumn<int>("errors");
        // Speeds go out as shown, with the comma: 'YA181,2' and 'YB0'.
        QTest::newRow("controller port open") << true << L{"YA181,2", "YB0"} << 0;
        // A closed controller port records nothing and raises one error, while both rows are
        // stored and the next pairing opens.
        QTest::newRow("controller port failing") << false << L{} << 1;
    }
    void finalSpeedsReachTheController()
    {
        QFETCH(bool, controllerWorks);
        QFETCH(L, texts);
        QFETCH(int, errors);
        Fixture f(*conn);
        f.controller.open = controllerWorks;
        f.state.panelOn = true;
        StateDisplay::setTrapShown(f.state, f.display, 'A', "181,2");
        StateDisplay::setTrapShown(f.state, f.display, 'B', "0");
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(f.controller.texts(), texts);
        QCOMPARE(f.panel.texts(), L{}); // the direct panel gets no final speeds
        QCOMPARE(f.errors.size(), errors);
        QCOMPARE(count("resultados"), 2);
        QCOMPARE(f.newPairings, 1);
    }

    // A direct panel that fails (an adapter pulled out) is reported once and switched off;
    // the save, its positions and the next pairing go on, and later saves work as before.
    void aFailingPanelIsSwitchedOffAndTheSaveGoesOn()
    {
        // Two earlier runs of car 11 on the right side, in heats 1 and 2, for the jeep sums of
        // both saves.
        db->exec("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, LADO_PISTA, TFINAL) "
                 "values (1, 11, 2, 'Valido', '1', 'Direita', 7.5), (1, 11, 2, 'Valido', '2', 'Direita', 7.4)");
        Fixture f(*conn);
        RecordingTextPort pulledOut;
        pulledOut.open = false;
        // The panel writes to a closed port, switches the fixture's panelOn flag and reports
        // through the fixture's error list.
        PanelPort panel(pulledOut, f.state.panelOn, [&f](const QString &m) { f.errors << m; });
        // The saver owns its context, so the panel is swapped in through context() after
        // construction.
        f.saver->context().panel = &panel;
        f.state.panelOn = true;
        f.state.campeonato.jeep = true;
        f.lane('A', 11, 2, 0.2, 7.0, 7.25);
        QVERIFY(f.saver->btnSalvarClick());
        // One message naming the closed port.
        QCOMPARE(f.errors, L{PanelPort::offMessage("porta fechada")});
        QVERIFY(!f.state.panelOn);
        // Lane A's 7.25 plus the heat-1 run of 7.5 gives '0:14,750', so the sums still work with
        // the panel off.
        QCOMPARE(f.display.text("lblSomaA"), QString("0:14,750"));
        QVERIFY(f.companion.messages.contains("salvou:E@"));
        QCOMPARE(f.display.text("StatusBar1Panel0"), QString("15:04:05: Salvou"));
        QCOMPARE(f.newPairings, 1);

        // A second save in heat 2, paired with the heat-2 run of 7.4.
        f.lane('A', 11, 2, 0.2, 7.0, 7.25, "2");
        f.state.laneB.CodVeiculo = 12;
        QVERIFY(f.saver->btnSalvarClick());
        // No second error: the switched-off panel is not tried again.
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(f.newPairings, 2);
    }

    // Training rows keep texts copied from wider columns: cut to result_treinos' widths.
    void trainingRowsFitTheirColumns_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        // Ten ASCII letters and fifty 'Ç' make 60 characters, so a cut at 50 is checked in
        // characters, not bytes.
        const QString sixty = QString("J").repeated(10) + QString("Ç").repeated(50);
        QTest::newRow("driver of 60 characters") << "PILOTO" << sixty << sixty.left(50);
        QTest::newRow("vehicle of 60 characters") << "VEICULO" << sixty << sixty.left(50);
        QTest::newRow("driver of 50 characters") << "PILOTO" << sixty.left(50) << sixty.left(50);
        // The plate column takes 5 characters, so 8 digits are cut to '12345'.
        QTest::newRow("number of 8 digits") << "PLACA" << "12345678" << "12345";
        QTest::newRow("short number") << "PLACA" << "7" << "7";
    }
    void trainingRowsFitTheirColumns()
    {
        QFETCH(QString, column);
        QFETCH(QString, given);
        QFETCH(QString, stored);
        Fixture f(*conn);
        // Returns the given text for the column under test and the field name for every other
        // field.
        f.saver->context().enteredDriver = [&](QChar, const QString &field) {
            return QVariant(field == column ? given : field);
        };
        // The plate comes from lane B's display field rather than from enteredDriver.
        if (column == "PLACA")
            f.display.setText("edtPlacaB", given);
        f.lane('A', 11, 2, 0.25, 7.0, 7.25, "T");
        f.lane('B', 12, 2, 0.2, 7.0, 7.2, "T");
        QVERIFY(f.saver->btnSalvarClick());
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(count("result_treinos"), 2);
        // Reads lane B's row, which is the one given the long text.
        QCOMPARE(scalar(QString("select %1 from result_treinos where LADO_PISTA='Direita'").arg(column)).toString(),
                 stored);
    }

    // Every lane value in its own column: a distinct value in each field, compared column by
    // column in the lane rows and in their shark-tank copies.
    void rowsColumnByColumn_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantMap>("expected");
        // A distinct value for each lane A column, so a value stored in the wrong column shows up.
        const QVariantMap a{{"COD_VEICULO", 11}, {"LADO_PISTA", "Esquerda"}, {"REACAO", 0.111}, {"TPES", 1.112},
                            {"T50", 3.113}, {"T100", 4.114}, {"TPISTA", 6.115}, {"VEL_FINAL", 180.1},
                            {"VEL_PARC1", 120.2}, {"VEL_PARC2", 150.3}, {"TVEL_FINAL", 0.0557}, {"VEL_INICIAL", 17},
                            {"BATERIA", "3"}, {"DATA", QDate(2026, 3, 5)}, {"HORA", "15:04:05"}, {"COD_EVENTO", 1}};
        const QVariantMap b{{"COD_VEICULO", 12}, {"LADO_PISTA", "Direita"}, {"REACAO", 0.221}, {"TPES", 1.222},
                            {"T50", 3.223}, {"T100", 4.224}, {"TPISTA", 6.225}, {"VEL_FINAL", 170.4},
                            {"VEL_PARC1", 110.5}, {"VEL_PARC2", 140.6}, {"TVEL_FINAL", 0.0668}, {"VEL_INICIAL", 23},
                            {"BATERIA", "4"}, {"DATA", QDate(2026, 3, 5)}, {"HORA", "15:04:05"}, {"COD_EVENTO", 1}};
        // Copies the base row and adds or overrides the given columns.
        auto with = [](QVariantMap row, const QVariantMap &more) {
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                row.insert(it.key(), it.value());
            return row;
        };
        // Lane A has no penalty, so TPENALIZACAO is 0.
        QTest::newRow("lane A") << "COD_VEICULO=11 and SHARKTANK='N'"
                                << with(a, {{"COD_CATEGORIA", 6}, {"STATUS", "Valido"}, {"TFINAL", 6.336},
                                            {"TPENALIZACAO", 0.0}, {"LISTA", "N"}, {"RACE", 1}});
        QTest::newRow("lane B") << "COD_VEICULO=12 and SHARKTANK='N'"
                                << with(b, {{"COD_CATEGORIA", 6}, {"STATUS", "Valido"}, {"TFINAL", 6.446},
                                            {"TPENALIZACAO", 4.0}, {"LISTA", "N"}, {"RACE", 1}});
        // The shark-tank copies use category 5 and keep the lane's times, with TPENALIZACAO and
        // RACE left null.
        QTest::newRow("shark copy of lane A") << "COD_VEICULO=11 and SHARKTANK='S'"
                                              << with(a, {{"COD_CATEGORIA", 5}, {"STATUS", "Valido"}, {"TFINAL", 6.336},
                                                          {"TPENALIZACAO", QVariant()}, {"RACE", QVariant()}});
        QTest::newRow("shark copy of lane B") << "COD_VEICULO=12 and SHARKTANK='S'"
                                              << with(b, {{"COD_CATEGORIA", 5}, {"STATUS", "Valido"}, {"TFINAL", 6.446},
                                                          {"TPENALIZACAO", QVariant()}, {"RACE", QVariant()}});
    }
    void rowsColumnByColumn()
    {
        QFETCH(QString, where);
        QFETCH(QVariantMap, expected);
        Fixture f(*conn);
        f.state.codCampeonato = 2;
        f.lane('A', 11, 6, 0.111, 6.115, 6.336, "3");
        f.lane('B', 12, 6, 0.221, 6.225, 6.446, "4");
        // Values in the order they are assigned below: 60 ft time, first and second partial,
        // final, first and second partial speed, trap time and starting speed.
        const QList<QPair<QChar, QList<double>>> values{{'A', {1.112, 3.113, 4.114, 180.1, 120.2, 150.3, 0.0557, 17}},
                                                        {'B', {1.222, 3.223, 4.224, 170.4, 110.5, 140.6, 0.0668, 23}}};
        for (const auto &[lane, v] : values) {
            LaneState &st = f.state.lane(lane);
            st.Pes60 = v[0];
            st.Parcial1 = v[1];
            st.Parcial2 = v[2];
            st.VelFinal = v[3];
            st.VelParc1 = v[4];
            st.VelParc2 = v[5];
            st.TempoTrap = v[6];
            // The starting speed is stored as an integer, e.g. 17 for lane A.
            st.VelInicial = int(v[7]);
        }
        // A penalty of 4 for lane B is stored in TPENALIZACAO while TFINAL stays at 6.446.
        f.display.setText("edtPenalB", "4");
        QVERIFY(f.saver->btnSalvarClick());
        // Exactly one row matches, so the row read below is the right one.
        QCOMPARE(count("resultados", where), 1);
        QSqlQuery q = conn->exec("select * from resultados where " + where);
        QVERIFY(q.next());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant actual = q.value(it.key());
            // An invalid expected value means NULL, doubles are compared fuzzily, dates as dates
            // and the rest as text.
            if (!it.value().isValid())
                QVERIFY2(actual.isNull(), qPrintable(it.key()));
            else if (it.value().typeId() == QMetaType::Double)
                QVERIFY2(qFuzzyCompare(actual.toDouble(), it.value().toDouble()),
                         qPrintable(it.key() + ": " + actual.toString()));
            else if (it.value().typeId() == QMetaType::QDate)
                QCOMPARE(actual.toDate(), it.value().toDate());
            else
                QVERIFY2(actual.toString() == it.value().toString(), qPrintable(it.key() + ": " + actual.toString()));
        }
    }

    // The category minimum: compared with the track time ("P") or the total ("T"), on either
    // lane; a time equal to the minimum is valid, a red light is never disqualified.
    void minimumTimeRule_data()
    {
        QTest::addColumn<QChar>("lane");
        QTest::addColumn<QString>("compared");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("track");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("burned");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reason");
        // Lane A's reason; lane B uses the track wording even when the total is compared.
        const QString a = "TEMPO ABAIXO DO MINIMO DA CATEGORIA.";
        const QString b = "TEMPO PISTA ABAIXO DO MINIMO DA CATEGORIA.";
        QTest::newRow("A track below") << QChar('A') << "P" << 7.0 << 6.95 << 7.15 << false << "Desclass" << a;
        QTest::newRow("A track equal") << QChar('A') << "P" << 7.0 << 7.0 << 7.2 << false << "Valido" << "";
        QTest::newRow("A total below") << QChar('A') << "T" << 7.2 << 6.9 << 7.15 << false << "Desclass" << a;
        QTest::newRow("A total equal") << QChar('A') << "T" << 7.15 << 6.9 << 7.15 << false << "Valido" << "";
        // Track time 6.8 is below 7.0, but the total 7.05 is the time compared, so the run is
        // valid.
        QTest::newRow("A track below, total compared") << QChar('A') << "T" << 7.0 << 6.8 << 7.05 << false
                                                       << "Valido" << "";
        QTest::newRow("A red light") << QChar('A') << "P" << 7.0 << 6.5 << 6.7 << true << "Queimou" << "";
        QTest::newRow("B track below") << QChar('B') << "P" << 7.0 << 6.95 << 7.15 << false << "Desclass" << b;
        QTest::newRow("B track equal") << QChar('B') << "P" << 7.0 << 7.0 << 7.2 << false << "Valido" << "";
        // Lane B's total 7.2 is below 7.3 and gets the track wording all the same.
        QTest::newRow("B total below") << QChar('B') << "T" << 7.3 << 7.0 << 7.2 << false << "Desclass" << b;
        QTest::newRow("B total above, track compared") << QChar('B') << "P" << 7.1 << 7.2 << 7.4 << false
                                                       << "Valido" << "";
        QTest::newRow("B red light") << QChar('B') << "T" << 7.3 << 6.9 << 7.1 << true << "Queimou" << "";
        // An empty comparison mode or a minimum of 0 skips the check.
        QTest::newRow("no compared time") << QChar('A') << "" << 7.0 << 6.5 << 6.7 << false << "Valido" << "";
        QTest::newRow("no minimum") << QChar('B') << "P" << 0.0 << 6.5 << 6.7 << false << "Valido" << "";
    }
    void minimumTimeRule()
    {
        QFETCH(QChar, lane);
        QFETCH(QString, compared);
        QFETCH(double, minimum);
        QFETCH(double, track);
        QFETCH(double, total);
        QFETCH(bool, burned);
        QFETCH(QString, status);
        QFETCH(QString, reason);
        Fixture f(*conn);
        // Category 3, with car 11 in lane A or car 12 in lane B.
        f.lane(lane, lane == 'A' ? 11 : 12, 3, 0.2, track, total);
        f.state.lane(lane).TempoMin = minimum;
        f.state.lane(lane).MinPistaTotal = compared;
        if (burned)
            f.burn(lane);
        QVERIFY(f.saver->btnSalvarClick());
        const QString vehicle = lane == 'A' ? "11" : "12";
        QCOMPARE(scalar("select STATUS from resultados where COD_VEICULO=" + vehicle).toString(), status);
        QCOMPARE(count("desclassicados"), reason.isEmpty() ? 0 : 1);
        if (!reason.isEmpty()) {
            QCOMPARE(scalar("select MOTIVO from desclassicados").toString(), reason);
            // The disqualification keeps the total, even when the track time was compared.
            QCOMPARE(scalar("select TFINAL from desclassicados").toDouble(), total);
            QVERIFY(f.companion.messages.contains(QString("Desclass") + lane + ":s@"));
        }
        QCOMPARE(f.display.text(Controls::lane("lblStatus", lane)), status);
        // The disqualified image shows only for Desclass, on whichever lane is checked.
        QCOMPARE(f.display.isVisible(Controls::lane("imgStatus", lane) + "D"), status == "Desclass");
    }

    // The shark-tank copy needs exactly one shark-tank category in the championship, a
    // vehicle that takes part and a lane that did not red-light.
    void sharkTankCopies_data()
    {
        QTest::addColumn<int>("sharkCategories");
        QTest::addColumn<int>("vehicleA");
        QTest::addColumn<bool>("burnA");
        QTest::addColumn<double>("minimumA");
        QTest::addColumn<int>("copiesA");
        QTest::addColumn<int>("copiesB");
        QTest::newRow("one shark category") << 1 << 11 << false << 0.0 << 1 << 1;
        QTest::newRow("no shark category") << 0 << 11 << false << 0.0 << 0 << 0;
        QTest::newRow("two shark categories") << 2 << 11 << false << 0.0 << 0 << 0;
        QTest::newRow("vehicle out of the shark tank") << 1 << 13 << false << 0.0 << 0 << 1;
        QTest::newRow("red light") << 1 << 11 << true << 0.0 << 0 << 1;
        // A track time of 6.9 under a minimum of 7.0 disqualifies the run in its own category,
        // while the shark-tank copy is still stored as Valido.
        QTest::newRow("disqualified in its category, valid in the tank") << 1 << 11 << false << 7.0 << 1 << 1;
    }
    void sharkTankCopies()
    {
        QFETCH(int, sharkCategories);
        QFETCH(int, vehicleA);
        QFETCH(bool, burnA);
        QFETCH(double, minimumA);
        QFETCH(int, copiesA);
        QFETCH(int, copiesB);
        // Both championship-2 categories are cleared first, then one or two are marked as shark
        // tanks.
        db->exec("update categoria set SHARKTANK='N' where COD_CAMPEONATO=2");
        if (sharkCategories >= 1)
            db->exec("update categoria set SHARKTANK='S' where CODIGO=5");
        if (sharkCategories == 2)
            db->exec("update categoria set SHARKTANK='S' where CODIGO=6");
        Fixture f(*conn);
        f.state.codCampeonato = 2;
        f.lane('A', vehicleA, 6, 0.2, 6.9, 7.1);
        f.lane('B', 12, 6, 0.2, 7.1, 7.3);
        f.state.laneA.TempoMin = minimumA;
        f.state.laneA.MinPistaTotal = "P";
        if (burnA)
            f.burn('A');
        const bool saved = f.saver->btnSalvarClick();
        // The seeded categories are restored before any check, since init does not reset
        // categoria.
        db->exec("update categoria set SHARKTANK='S' where CODIGO=5");
        db->exec("update categoria set SHARKTANK='N' where CODIGO=6");
        QVERIFY(saved);
        QCOMPARE(count("resultados", QString("COD_VEICULO=%1 and SHARKTANK='S' and STATUS='Valido'").arg(vehicleA)),
                 copiesA);
        QCOMPARE(count("resultados", "COD_VEICULO=12 and SHARKTANK='S' and STATUS='Valido'"), copiesB);
        // Each lane keeps its own row whatever happens to the copies.
        QCOMPARE(count("resultados", "SHARKTANK='N'"), 2);
    }

    // The jeep sum adds the vehicle's valid run on the other side in the same heat, less
    // this lane's penalty.
    void jeepSumCases_data()
    {
        QTest::addColumn<QString>("otherRun"); // heat, side, status, total of the stored run
        QTest::addColumn<QChar>("lane");
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<double>("stored"); // 0 = no sum
        // 7.5 plus 7.25 gives 14.75, shown as '0:14,750'.
        QTest::newRow("other side, same heat") << "'1', 'Direita', 'Valido', 7.5" << QChar('A') << "0" << "0:14,750"
                                               << 14.75;
        // 7.5 plus 7.25 less a penalty of 2 gives 12.75.
        QTest::newRow("penalty taken off") << "'1', 'Direita', 'Valido', 7.5" << QChar('A') << "2" << "0:12,750"
                                           << 12.75;
        // 55.0 plus 7.25 less a penalty of 1 gives 61.25, shown as '1:01,250'.
        QTest::newRow("lane B with penalty") << "'1', 'Esquerda', 'Valido', 55.0" << QChar('B') << "1" << "1:01,250"
                                             << 61.25;
        QTest::newRow("other heat") << "'2', 'Direita', 'Valido', 7.5" << QChar('A') << "0" << "" << 0.0;
        QTest::newRow("red light on the other side") << "'1', 'Direita', 'Queimou', 99.999" << QChar('A') << "0"
                                                     << "" << 0.0;
        QTest::newRow("disqualified on the other side") << "'1', 'Direita', 'Desclass', 7.0" << QChar('A') << "0"
                                                        << "" << 0.0;
        QTest::newRow("same side") << "'1', 'Esquerda', 'Valido', 7.5" << QChar('A') << "0" << "" << 0.0;
    }
    void jeepSumCases()
    {
        QFETCH(QString, otherRun);
        QFETCH(QChar, lane);
        QFETCH(QString, penalty);
        QFETCH(QString, sum);
        QFETCH(double, stored);
        const int vehicle = lane == 'A' ? 11 : 12;
        // The otherRun text is pasted into the values list as given, supplying heat, side, status
        // and total.
        db->exec(QString("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, BATERIA, LADO_PISTA, STATUS, "
                         "TFINAL) values (1, %1, 2, %2)")
                     .arg(vehicle)
                     .arg(otherRun));
        Fixture f(*conn);
        f.state.campeonato.jeep = true;
        f.lane(lane, vehicle, 2, 0.2, 7.0, 7.25);
        // Lane A's penalty is read from the pro solo field and lane B's from edtPenalB.
        f.display.setText(lane == 'A' ? "edtPenalAProsolo" : "edtPenalB", penalty);
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(f.display.text(Controls::lane("lblSoma", lane)), sum);
        QCOMPARE(count("result_jeep"), stored > 0 ? 1 : 0);
        if (stored > 0) {
            QCOMPARE(scalar(QString("select TOTAL_SEC from result_jeep where COD_VEICULO=%1").arg(vehicle)).toDouble(),
                     stored);
            // The sum is stored for heat 1, the heat of both runs.
            QCOMPARE(scalar("select BATERIA from result_jeep").toString(), QString("1"));
        }
    }
};

QTEST_GUILESS_MAIN(TestSaving)
#include "tst_saving.moc"
