/*
 * Runs each scripted race twice against one shared test database, once with the display left as
 * set and once with every caption that is not operator input overwritten after each step. Both
 * runs must then leave the same result rows, the same tree-controller and panel text and the same
 * companion messages. A Race joins a virtual clock, recorders and scripted dialogs with a staging
 * controller, a tree message handler fed through a receiver, and a run saver. step() turns each
 * scripted word into a click, a heat change or bytes for the receiver, then scrambles. The result
 * tables are emptied before each run, so rows() sees only that run's saves.
 */
#include "common/ProgramFolder.h"
#include "common/RaceFormats.h"
#include "console/StagingController.h"
#include "data/RaceConnection.h"
#include "platform/Clock.h"
#include "race/ConsoleControls.h"
#include "race/StateDisplay.h"
#include "results/RunSaver.h"
#include "support/Recorders.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "tree/TreeMessageHandler.h"
#include "tree/TreeReceiver.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using L = QStringList;

namespace {
// What the operator types; a language switch never rewrites these.
bool isOperatorInput(const QString &name)
{
    // Any name that begins with one of these prefixes counts, so lane-suffixed controls match too.
    // The staging lookup reads the plate from the edtPlaca control, so overwriting inputs would
    // give the race different data rather than only relabel it.
    for (const char *prefix : {"edtPlaca", "edtPenal", "edtBonus", "edtNext", "edtContagem", "cboxRound"})
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}
} // namespace

// The display is only a projection of the race state: a race run twice, once as shown and
// once with every caption and label overwritten after each step (as a language switch
// would), sends the same commands and messages and stores the same rows.
class TestProjection : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // Opened once in initTestCase on the test database's settings and shared by both runs. Each
    // Race's saver writes through it, and rows() reads through it.
    std::unique_ptr<RaceConnection> conn;

    // Members are built in declaration order, so the clock and its scope exist before any
    // controller, and the display exists before staging's plate lookup captures this. Handler,
    // receiver and saver are built in the constructor body, after ProgramFolder points at this
    // run's temporary directory.
    struct Race
    {
        VirtualClock clock{QDateTime(QDate(2026, 3, 5), QTime(15, 4, 5))};
        // Declared right after the clock, so it is constructed after the clock and destroyed
        // before it.
        ClockScope scope{clock};
        // A QTemporaryDir removes itself when the Race is destroyed, so the two runs never share a
        // program folder.
        QTemporaryDir dir;
        ConsoleState state;
        ConsoleDisplay display;
        RecordingCompanionSender companion;
        RecordingTextPort controller;
        RecordingTextPort panel;
        ScriptedDialogs dialogs;
        LogList debugLog, runLog, rxLog;
        // Only the plate lookup reads the display. The other lookups give a fixed 0.0 target, tree
        // mode 0 and dial-auto "N", the defaults tst_staging's fixture uses.
        StagingController staging{state, display, companion, controller, dialogs,
                                  StagingLookups{[this](QChar l) { return display.text(Controls::edtPlaca(l)); },
                                                 [](int) { return 0.0; }, [](int) { return 0; },
                                                 [](int) { return QStringLiteral("N"); }}};
        std::unique_ptr<TreeMessageHandler> handler;
        std::unique_ptr<TreeReceiver> receiver;
        std::unique_ptr<RunSaver> saver;
        // Set per run. When false, overwrite() returns at once, so the unscrambled run is the
        // reference.
        bool scramble = false;

        // Lanes A and B get vehicles 11 and 12 with plates 101 and 102, and category 2, matching
        // the rows initTestCase inserts. The heat is set to 1, staging to Stage and the start
        // action to Start. The final overwrite() scrambles even these first captions before any
        // step runs.
        Race(RaceConnection &conn, bool scrambled) : scramble(scrambled)
        {
            ProgramFolder::setPath(dir.path());
            handler = std::make_unique<TreeMessageHandler>(TreeMessageContext{
                state, display, companion, controller, &panel, nullptr, debugLog, runLog, rxLog, {}, {}, {}});
            receiver = std::make_unique<TreeReceiver>(*handler);
            // enteredDriver returns the field name followed by the lane: field "X" on lane 'B'
            // gives "XB". trackSide always answers "E".
            SaveContext ctx{state, display, companion, dialogs, conn, runLog, &panel, {}, {}, {}, {}, {}, {}, {}, {}};
            ctx.trackSide = [] { return QStringLiteral("E"); };
            ctx.enteredDriver = [](QChar lane, const QString &field) { return QVariant(field + lane); };
            saver = std::make_unique<RunSaver>(std::move(ctx));
            state.codEvento = 1;
            state.codCampeonato = 1;
            state.panelOn = true;
            for (const QChar lane : {QChar('A'), QChar('B')}) {
                LaneState &s = state.lane(lane);
                s.CodVeiculo = lane == QLatin1Char('A') ? 11 : 12;
                s.CodCateg = 2;
                s.TxtPainel = QStringLiteral("L7");
                display.setText(Controls::edtPlaca(lane), lane == QLatin1Char('A') ? "101" : "102");
                display.setText(Controls::lane("edtPenal", lane), "0");
                StateDisplay::setHeat(state, display, lane, QStringLiteral("1"));
            }
            StateDisplay::setStaging(state, display, StagingStep::Stage);
            StateDisplay::setStartAction(state, display, StartAction::Start);
            overwrite();
        }

        // Every caption and label gets a text no logic could expect.
        void overwrite()
        {
            if (!scramble)
                return;
            // Joins the control list with every text name the display already holds, dropping
            // duplicates so each name is written once. Each gets "≠" plus its first three
            // characters: "btnAlinhar" becomes "≠btn".
            QStringList names = Controls::all() + display.textNames();
            names.removeDuplicates();
            for (const QString &name : names)
                if (!isOperatorInput(name))
                    display.setText(name, QStringLiteral("≠") + name.left(3));
        }

        // Exact commands are tested first, then prefixes. "heat A T" sets lane A's heat to "T". A
        // '#' word goes out without its '#' and with no newline, so "#fim" sends "fim". Anything
        // else gets a newline, so "RA0.412" is sent as "RA0.412\n".
        void step(const QString &step)
        {
            if (step == QLatin1String("press staging"))
                staging.btnAlinharClick();
            else if (step == QLatin1String("press start"))
                staging.btnLargadaClick();
            else if (step == QLatin1String("save"))
                saver->btnSalvarClick();
            else if (step.startsWith(QLatin1String("heat A ")))
                StateDisplay::setHeat(state, display, QLatin1Char('A'), step.mid(7));
            else if (step.startsWith(QLatin1Char('#')))
                receiver->onBytes(step.mid(1).toLatin1()); // a word, as framed
            else
                receiver->onBytes(step.toLatin1() + '\n');
            // Scrambling after every step means the handler's reaction to the next message already
            // meets overwritten captions.
            overwrite();
        }
    };

    // Reads "resultados" first, then "result_treinos", each ordered by lane. Each row becomes the
    // table name plus the eight selected columns joined by '|', so row order and content can be
    // compared between runs.
    QStringList rows()
    {
        QStringList out;
        for (const char *table : {"resultados", "result_treinos"}) {
            QSqlQuery q = conn->exec(QStringLiteral("select LADO_PISTA, STATUS, BATERIA, REACAO, TPES, TPISTA, TFINAL, "
                                                    "VEL_FINAL from %1 order by LADO_PISTA")
                                         .arg(QLatin1String(table)));
            while (q.next()) {
                QStringList cols{QLatin1String(table)};
                // Eight matches the number of columns in the select above.
                for (int i = 0; i < 8; ++i)
                    cols << q.value(i).toString();
                out << cols.join(QLatin1Char('|'));
            }
        }
        return out;
    }

private slots:
    // Inserts organizer 1, category 2 of championship 1, and vehicles 11 and 12 with plates 101
    // and 102, the codes each Race puts into its lane state.
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("projection");
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>("projection");
        conn->setSettings(db->settings());
        conn->open();
        db->exec("insert into organizador (CODIGO, ORGANIZADOR) values (1, 'ORG')");
        db->exec("insert into categoria (CODIGO, COD_CAMPEONATO, MATA_MATA, LISTA) values (2, 1, 'N', 'N')");
        db->exec("insert into veiculo (CODIGO, PLACA, PILOTO, NOSHARK) values "
                 "(11, '101', 'ANA', 'N'), (12, '102', 'BIA', 'N')");
    }

    // Each row gives the steps and how many result rows both runs must store. The running and
    // stopped-track races store 2 and the red-lit race stores 2. Setting lane A's heat to "T"
    // gives 1. Runs without a save store 0.
    void sameRaceWhateverTheLabelsSay_data()
    {
        QTest::addColumn<L>("steps");
        QTest::addColumn<int>("storedRows");
        const L start{"press staging", "#Alinhar", "press start", "#Largada"};
        const L times{"RA0.412", "RB0.388", "PA1.1", "PB1.2", "AJ7.012", "BJ7.2", "V2AA250.2", "VAB240",
                      "FA7.424", "FB7.588", "#fim"};
        QTest::newRow("staged pairing") << L{"press staging"} + L{"#Alinhar", "press staging", "#recebeu_stop"}
                                        << 0;
        QTest::newRow("running race") << start + times + L{"#stop", "save"} << 2;
        QTest::newRow("aborted start") << start + L{"press start", "#recebeu_stop", "press staging"} << 0;
        QTest::newRow("stopped track")
            << start + L{"#PistaFechadaON", "press start", "#PistaFechadaOFF", "#recebeu_stop"} + times + L{"save"}
            << 2;
        QTest::newRow("red-lit lane") << start + L{"QA"} + times + L{"save"} << 2;
        QTest::newRow("training lane") << L{"heat A T"} + start + times + L{"save"} << 1;
    }
    // The decimal separator is set to ',' for both runs. It is reset before any comparison, so a
    // failing QCOMPARE, which returns early, cannot leave it changed for the next data row.
    void sameRaceWhateverTheLabelsSay()
    {
        QFETCH(L, steps);
        QFETCH(int, storedRows);
        RaceFormats::setDecimalSeparator(',');
        // Indexed by the loop's bool: 0 holds the plain run, 1 the scrambled run.
        QStringList stored[2];
        QStringList commands[2];
        QStringList messages[2];
        for (const bool scrambled : {false, true}) {
            // Four tables are emptied before each run, so the scrambled run's rows are never added
            // to the plain run's.
            for (const char *t : {"resultados", "result_treinos", "desclassicados", "result_jeep"})
                db->exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
            // Built inside the loop, so each run starts from a fresh clock, temporary directory,
            // state and recorders.
            Race race(*conn, scrambled);
            for (const QString &s : steps)
                race.step(s);
            stored[scrambled] = rows();
            // Controller text comes first, then panel text, so a command moving from one port to
            // the other also shows as a difference.
            commands[scrambled] = race.controller.texts() + race.panel.texts();
            messages[scrambled] = race.companion.messages;
        }
        RaceFormats::resetDecimalSeparator();
        QCOMPARE(stored[0].size(), storedRows);
        // Guards against two runs that agree only because neither sent anything.
        QVERIFY(!commands[0].isEmpty());
        QCOMPARE(stored[1], stored[0]);
        QCOMPARE(commands[1], commands[0]);
        QCOMPARE(messages[1], messages[0]);
    }
};

QTEST_GUILESS_MAIN(TestProjection)
#include "tst_projection.moc"
