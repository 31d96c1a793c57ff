/*
 * Runs the console end to end against the tree controller simulator process and a companion TCP
 * client on the console's hub. initTestCase builds the database, connection, data module and
 * console in dependency order, connects the companion and starts the simulator. The simulator's
 * stdout lines collect in simLines and the companion's messages in companionMessages. The test
 * slots run in declaration order, and each one starts from the state the previous one left: link
 * open, a pairing entered and staged, races run, the TV opened and closed, then the pairing saved.
 * A virtual clock fixes the time, so log file names and time prefixes can be checked exactly.
 */
#include "app/ConsoleApp.h"
#include "common/ProgramFolder.h"
#include "console/ui/TfrmMonitor2.h"
#include "data/DataModule.h"
#include "data/RaceConnection.h"
#include "E2eEvent.h"
#include "net/CompanionMessages.h"
#include "platform/Clock.h"
#include "support/FreePorts.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QProcess>
#include <QSqlQuery>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

// The whole console against the tree controller simulator on a pseudo-terminal and a
// companion on the hub: connect, a simulated race, and what every side ends up with.
class TestE2eRace : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // Declared after db and destroyed before it; cleanupTestCase also resets these in reverse
    // order, because the console uses dm, conn and dialogs by reference.
    std::unique_ptr<RaceConnection> conn;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<ConsoleApp> console;
    // The simulator process; readSim appends each complete stdout line, trimmed, to simLines ("TX
    // ..." for what it sent, "RX ...@" for what it received).
    QProcess sim;
    QStringList simLines;
    QTcpSocket companion;
    // Bytes from the hub that do not yet form a whole message stay here until
    // CompanionMessages::take can split them off.
    QByteArray companionBuffer;
    // Every message with "@" appended, so expectations read like "Nova:D@".
    QStringList companionMessages;
    QTemporaryDir programDir;
    // Fixed virtual time; the "15:04:05" prefixes and the log file names checked below are derived
    // from it.
    VirtualClock clock{QDateTime(QDate(2026, 3, 5), QTime(15, 4, 5))};
    // Installs the clock while it lives; reset last in cleanupTestCase so nothing reads time after
    // it is gone.
    std::unique_ptr<ClockScope> clockScope;


    // The value the simulator sent last under a line code (the latest race).
    QString simValue(const QString &code)
    {
        // Scans from the newest line, so a value from an earlier race is never returned. The
        // character after the code must be a digit, which separates, for example, "TX RA0.412"
        // (code "RA", index 5 is '0', returns "0.412") from a line whose code only starts with
        // "RA".
        for (auto it = simLines.crbegin(); it != simLines.crend(); ++it)
            if (it->startsWith("TX " + code) && it->size() > 3 + code.size() && it->at(3 + code.size()).isDigit())
                return it->mid(3 + code.size());
        return {};
    }

    // Reads only whole lines; a partial line stays in the process buffer until the rest arrives
    // and the signal fires again.
    void readSim()
    {
        while (sim.canReadLine())
            simLines << QString::fromLatin1(sim.readLine()).trimmed();
    }

private slots:
    void initTestCase()
    {
        // Set before anything writes, so the run and stop logs land in the temporary folder that
        // later steps look in.
        ProgramFolder::setPath(programDir.path());
        // The clock is installed before any object that could read the time is created.
        clockScope = std::make_unique<ClockScope>(clock);
        db = std::make_unique<TestDatabase>("e2erace");
        REQUIRE_DB(*db);
        insertTwoCarEvent(*db, "E");
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
        dm = std::make_unique<TDM>(*conn, dialogs);
        openTwoCarEvent(*dm);

        // The hub listens on this port, and the companion socket connects to it further down.
        const quint16 hubPort = freeTcpPort();
        console = std::make_unique<ConsoleApp>(*conn, *dm, dialogs, hubPort);
        console->loadRaceContext();
        console->window().show();
        console->companions().activate();
        // The console's own companion client must be connected before the test companion joins.
        QTRY_VERIFY(console->companions().client().isConnected());

        // Connected before connectToHost, so the first messages the hub sends are not missed.
        connect(&companion, &QTcpSocket::readyRead, this, [this] {
            companionBuffer += companion.readAll();
            for (const QByteArray &m : CompanionMessages::take(companionBuffer))
                companionMessages << QString::fromLatin1(m) + "@";
        });
        companion.connectToHost(QHostAddress::LocalHost, hubPort);
        QVERIFY(companion.waitForConnected(5000));
        // Waiting for the event name the hub sends confirms the companion is registered before any
        // test step runs.
        QTRY_VERIFY(companionMessages.contains("evento:ETAPA 1@"));

        // Hooked up before start, so the first "PTY" line is caught.
        connect(&sim, &QProcess::readyReadStandardOutput, this, &TestE2eRace::readSim);
        sim.start(QStringLiteral(TREE_SIM_PATH), {"--auto", "--seed", "7"});
        QVERIFY(sim.waitForStarted());
        QTRY_VERIFY(!simLines.isEmpty());
        // The first line names the pseudo-terminal; connectingSendsRereadAndCheck takes the device
        // from it with mid(4).
        QVERIFY(simLines.first().startsWith("PTY "));
    }

    void cleanupTestCase()
    {
        // Closing the write channel gives the simulator 3 seconds to exit on its own before it is
        // killed.
        if (sim.state() != QProcess::NotRunning) {
            sim.closeWriteChannel();
            if (!sim.waitForFinished(3000))
                sim.kill();
        }
        // Reverse of construction order: the console goes first, then what it references.
        console.reset();
        dm.reset();
        conn.reset();
        db.reset();
        clockScope.reset();
    }

    void connectingSendsRereadAndCheck()
    {
        // mid(4) drops "PTY " and leaves the device path for the serial picker.
        console->window().serialCombo()->setCurrentText(simLines.first().mid(4));
        QTest::mouseClick(console->window().findChild<QPushButton *>("btnConetaCom"), Qt::LeftButton);
        // On failure the message shows status panel 0, where the console reports why the port did
        // not open.
        QVERIFY2(console->treeLink().isOpen(), qPrintable(console->window().statusPanel(0)));
        QTRY_VERIFY(simLines.contains("RX check@"));
        // In this order; the simulator's version line may come between them.
        QVERIFY(simLines.indexOf("RX reler@") < simLines.indexOf("RX check@"));
        // Once connected, the button shows "ON" and is disabled, and a new pairing can be started.
        QCOMPARE(console->window().findChild<QPushButton *>("btnConetaCom")->text(), QStringLiteral("ON"));
        QVERIFY(!console->window().findChild<QPushButton *>("btnConetaCom")->isEnabled());
        QVERIFY(console->window().findChild<QWidget *>("btnNova")->isEnabled());
        // "versao:4.5" arrives with the first answer; the sensor check ends with "SysOK".
        QTRY_COMPARE(console->state().VersaoArvore, QStringLiteral("4.5"));
        QTRY_VERIFY(console->window().findChild<QWidget *>("btnAlinhar")->isEnabled());
    }

    void aPairingIsEnteredStagedAndStarted()
    {
        TfrmPrincipal &w = console->window();
        auto button = [&w](const char *name) { return w.findChild<QAbstractButton *>(name); };
        // Turned on before "Nova" so the pairing is set up with it from the start.
        console->driverEntry().setCatAleatoria(true);
        QTest::mouseClick(button("btnNova"), Qt::LeftButton);
        QVERIFY(!button("btnNova")->isEnabled());
        QCOMPARE(button("btnAlinhar")->text(), QStringLiteral("Check"));
        QTRY_VERIFY(companionMessages.contains("Nova:D@"));

        // Each plate is typed and confirmed with Return in its own box: 101 in lane A, 202 in lane
        // B.
        for (const auto &[box, number] : {std::pair{"edtPlacaA", "101"}, std::pair{"edtPlacaB", "202"}}) {
            auto *edit = w.findChild<QLineEdit *>(box);
            edit->setFocus();
            QTest::keyClicks(edit, number);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        // No message box may appear; on failure its texts and the status panel are printed.
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join("; ") + " / " + console->window().statusPanel(0)));
        // Plates 101 and 202 resolve to vehicle codes 1 and 2 of the inserted event.
        QCOMPARE(console->state().laneA.CodVeiculo, 1);
        QCOMPARE(console->state().laneB.CodVeiculo, 2);
        QVERIFY(w.findChild<QLabel *>("lblPilotoA")->text().contains("JOAO DA SILVA"));
        QVERIFY(w.findChild<QLabel *>("lblPilotoB")->text().contains("MARIA SOUZA"));
        QTRY_VERIFY(simLines.contains("RX ZA 101@"));

        // Check: the controller reports the sensors clear, which makes the button stage.
        QTest::mouseClick(button("btnAlinhar"), Qt::LeftButton);
        QTRY_COMPARE(button("btnAlinhar")->text(), QStringLiteral("Alinhar"));
        QTest::mouseClick(button("btnAlinhar"), Qt::LeftButton);
        QTRY_VERIFY(simLines.contains("RX alinhar@"));
        // The lane A plate ("KA101") reaches the controller before the stage command.
        QVERIFY(simLines.indexOf("RX KA101@") < simLines.indexOf("RX alinhar@"));
        QVERIFY(simLines.contains("RX ZBD12@"));
        QTRY_COMPARE(button("btnAlinhar")->text(), QStringLiteral("Abortar"));
        QVERIFY(button("btnLargada")->isEnabled());

        // Later searches look only at lines after this index, so "TX fim" from an earlier race
        // cannot satisfy the wait.
        const int before = simLines.size();
        QTest::mouseClick(button("btnLargada"), Qt::LeftButton);
        // The race may take up to 10 seconds; on failure the last lines before the click and the
        // status panel are shown.
        QTRY_VERIFY2_WITH_TIMEOUT(simLines.mid(before).contains("TX fim"),
                                  qPrintable(simLines.mid(before - 5).join(" | ") + " / " + w.statusPanel(0)), 10000);
        // A total arrives after "TX fim", so this is a retried compare against the simulator's FB
        // value.
        QTRY_COMPARE(console->state().laneB.Total, simValue("FB").toDouble());
        QCOMPARE(w.findChild<QLabel *>("lblRA")->text(), simValue("RA"));
        QVERIFY(companionMessages.contains("Largada:s@"));
        QCOMPARE(console->window().statusPanel(0), QString());
    }

    void aSimulatedRaceReachesLanesCompanionsAndTheStopLog()
    {
        // Both indexes let this step read only what its own race produced.
        const int before = simLines.size();
        // Only this race's messages: the previous one sent its own winner.
        const int sentBefore = companionMessages.size();
        auto sent = [&] { return companionMessages.mid(sentBefore); };
        // Writes the start directly to the controller link instead of clicking, for a second race
        // of the same pairing.
        console->treeLink().write("start@");
        QTRY_VERIFY_WITH_TIMEOUT(simLines.mid(before).contains("TX fim"), 10000);
        QTRY_VERIFY(sent().contains("GanhaA:s@") || sent().contains("GanhaB:s@"));

        auto label = [this](const char *name) { return console->window().findChild<QLabel *>(name)->text(); };
        QCOMPARE(label("lblRA"), simValue("RA"));
        QCOMPARE(label("lblPistaA"), simValue("AJ"));
        QVERIFY(sent().contains("RA:" + simValue("RA") + "@"));
        QVERIFY(sent().contains("RB:" + simValue("RB") + "@"));
        QCOMPARE(console->state().laneA.Reacao, simValue("RA").toDouble());
        const double totalB = simValue("FB").toDouble();
        QCOMPARE(console->state().laneB.Total, totalB);
        QVERIFY(sent().contains("Largada@"));
        // The run log prefixes each value with the virtual clock time.
        QVERIFY(console->runLog().lines().contains("15:04:05#RA" + simValue("RA")));
        // The companion got the winner of the two totals.
        const bool aWins = console->state().laneA.Total < console->state().laneB.Total;
        QVERIFY(sent().contains(aWins ? "GanhaA:s@" : "GanhaB:s@"));

        // Stopping makes the simulator acknowledge with "recebeu_stop" and makes the console write
        // the stop log.
        console->treeLink().write("stop@");
        QTRY_VERIFY(simLines.contains("TX recebeu_stop"));
        // Folder and file name come from the virtual clock's date and time, under "log2".
        const QString log = programDir.path() + "/log2/20260305/20260305-150405.txt";
        QTRY_VERIFY(QFile::exists(log));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString content = QString::fromUtf8(f.readAll());
        QVERIFY(content.contains("15:04:05#FA" + simValue("FA")));
        QVERIFY(console->window().statusPanel(0).isEmpty()); // no error along the way
    }

    // The TV scoreboard during a race shows each lane's track time and speed as the console does.
    void theTvShowsWhatTheConsoleShows()
    {
        console->tv().open(2);
        QVERIFY(console->state().tvOn);
        const int before = simLines.size();
        console->treeLink().write("start@");
        QTRY_VERIFY_WITH_TIMEOUT(simLines.mid(before).contains("TX fim"), 10000);
        QTRY_VERIFY(!console->window().findChild<QLabel *>("lblVB")->text().isEmpty());
        auto label = [this](const char *name) { return console->window().findChild<QLabel *>(name)->text(); };
        auto tv = [this](const char *name) { return console->tv().window()->findChild<QLabel *>(name)->text(); };
        for (const char lane : {'A', 'B'}) {
            const QByteArray l(1, lane);
            // A burned lane shows "QUEI" on the TV instead of its track time.
            const bool burned = console->state().lane(QLatin1Char(lane)).burned();
            QCOMPARE(tv("lblTempo" + l), burned ? QString("QUEI") : label("lblPista" + l));
            // The console label uses a decimal comma and the TV uses a point, so the comma is
            // replaced before comparing.
            QCOMPARE(tv("lblvel" + l), label("lblV" + l).replace(',', '.'));
        }
        // Closing the TV window clears tvOn.
        console->tv().window()->close();
        QVERIFY(!console->state().tvOn);
        console->treeLink().write("stop@");
        QTRY_VERIFY(simLines.mid(before).contains("TX recebeu_stop"));
    }

    void theFinishedPairingIsSavedAndTheNextOneOpens()
    {
        TfrmPrincipal &w = console->window();
        const ConsoleState &st = console->state();
        // The race of the previous step may still be reporting its totals.
        // The previous step stopped its race at once: run one to the end for the same pairing.
        const int race = simLines.size();
        console->treeLink().write("start@");
        QTRY_VERIFY_WITH_TIMEOUT(simLines.mid(race).contains("TX fim"), 10000);
        // Both totals must have arrived, because the values saved below are compared with these.
        QTRY_VERIFY(st.laneA.Total >= 1 && st.laneB.Total >= 1);
        const double totalA = st.laneA.Total;
        const double totalB = st.laneB.Total;
        // Only companion messages sent by the save are checked.
        const int before = companionMessages.size();
        QTest::mouseClick(w.findChild<QAbstractButton *>("btnSalvar"), Qt::LeftButton);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join("; ") + " / " + w.statusPanel(0)));
        // The status text carries the virtual clock time.
        QCOMPARE(w.statusPanel(0), QStringLiteral("15:04:05: Salvou"));

        // Ordered by vehicle, so the first row is vehicle 1 (lane A, "Esquerda") and the second is
        // vehicle 2 (lane B, "Direita").
        QSqlQuery q = conn->exec("select COD_VEICULO, STATUS, TFINAL, RACE, LADO_PISTA, COD_CATEGORIA, BATERIA "
                                 "from resultados order by COD_VEICULO");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), QStringLiteral("Valido"));
        QCOMPARE(q.value(2).toDouble(), totalA);
        QCOMPARE(q.value(3).toInt(), 1);
        QCOMPARE(q.value(4).toString(), QStringLiteral("Esquerda"));
        QCOMPARE(q.value(5).toInt(), 3);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(2).toDouble(), totalB);
        QCOMPARE(q.value(3).toInt(), 1);
        QCOMPARE(q.value(4).toString(), QStringLiteral("Direita"));
        // Exactly two rows: one per car of the single saved pairing.
        QVERIFY(!q.next());

        // Positions follow the totals: the lower total is "1º".
        const bool aWins = totalA < totalB;
        const QString posA = aWins ? "1º" : "2º";
        const QString posB = aWins ? "2º" : "1º";
        // "salvou:D@" is awaited first, then the whole message order is checked: posA, posB,
        // salvou, and then "Nova" for the next pairing.
        QTRY_VERIFY(companionMessages.mid(before).contains("salvou:D@"));
        const QStringList sent = companionMessages.mid(before);
        QVERIFY(sent.indexOf("posA:" + posA + "@") >= 0);
        QVERIFY(sent.indexOf("posA:" + posA + "@") < sent.indexOf("posB:" + posB + "@"));
        QVERIFY(sent.indexOf("posB:" + posB + "@") < sent.indexOf("salvou:D@"));
        QVERIFY(sent.indexOf("salvou:D@") < sent.indexOf("Nova:D@")); // the next pairing
        QCOMPARE(w.findChild<QLabel *>("lblPosA")->text(), posA);
        // Saving writes its own log under "log", apart from the "log2" stop log.
        QVERIFY(QFile::exists(programDir.path() + "/log/20260305/20260305-150405.txt"));
        QVERIFY(w.findChild<QAbstractButton *>("btnSalvar")->isEnabled());
        // The next pairing opens with empty lanes, so vehicle code 0.
        QCOMPARE(console->state().laneA.CodVeiculo, 0);
    }
};

// Creates the application object Qt Test needs for widgets and sockets, then runs the slots in
// order.
QTEST_MAIN(TestE2eRace)
#include "tst_e2e_race.moc"
