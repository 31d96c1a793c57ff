/*
 * Runs the whole console in-process against the partner controller simulator. The simulator is a
 * child process that talks over a pseudo-terminal, whose path is its first output line. The slots
 * run in order as one race and share state: the database holds the two-car event, ScriptedDialogs
 * records any message, and simLines gathers every simulator line, RX for frames it received and TX
 * for frames it sent. Each step clicks window buttons by object name, then checks the status
 * panel, labels and display, the simulator's lines and, finally, the stored results.
 */
#include "app/ConsoleApp.h"
#include "common/ProgramFolder.h"
#include "common/RaceFormats.h"
#include "data/DataModule.h"
#include "data/RaceConnection.h"
#include "E2eEvent.h"
#include "partner/PartnerReplies.h"
#include "support/FreePorts.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// The whole console against the partner controller simulator on a pseudo-terminal:
// connect (with its reset), a pairing entered, align, start, the polled times on both
// lanes and the save of the pairing.
class TestE2ePartner : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    // Takes the place of message boxes; tests check its shown list is empty after each operator
    // step.
    ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<ConsoleApp> console;
    QProcess sim;
    // Trimmed simulator output, appended by the handler set up in initTestCase.
    QStringList simLines;
    QTemporaryDir programDir;


    // A missing or hidden button fails the test instead of the click silently doing nothing.
    void click(const char *button)
    {
        auto *b = console->window().findChild<QAbstractButton *>(button);
        QVERIFY2(b && b->isVisible(), button);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QString label(const char *name) { return console->window().findChild<QLabel *>(name)->text(); }

    int received(const QByteArray &payloadStart)
    {
        // The prefix is written the way the simulator prints a received frame. For example, 227821
        // becomes 'RX 1B 1B 1B 22 78 21', so any frame starting with those bytes is counted.
        const QString prefix = "RX 1B 1B 1B " + QString::fromLatin1(payloadStart.toHex(' ').toUpper());
        return int(simLines.filter(QRegularExpression("^" + QRegularExpression::escape(prefix))).size());
    }

    // The last record of each code the simulator sent for a lane.
    QHash<char, PartnerReplies::Record> sentRecords(bool laneA)
    {
        // Each TX line is decoded back into a frame and only time replies are kept; a later record
        // with the same code replaces the earlier one.
        QHash<char, PartnerReplies::Record> out;
        for (const QString &line : simLines) {
            if (!line.startsWith("TX "))
                continue;
            // 'TX ' is cut off and the spaces removed before the hex is turned back into bytes.
            const QByteArray frame = QByteArray::fromHex(line.mid(3).toLatin1().replace(' ', ""));
            if (PartnerReplies::kind(frame) != PartnerReplies::Kind::Time)
                continue;
            const auto t = PartnerReplies::time(frame);
            // A lane the reply carries no record for is skipped.
            if (const auto &r = laneA ? t.a : t.b)
                out.insert(r->code, *r);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // The folder and the decimal comma are set before anything else is built. The event rows
        // go in before the data module opens its queries, and the race context is loaded before
        // the window is shown.
        ProgramFolder::setPath(programDir.path());
        // Expected texts such as '00,000' below assume this comma.
        RaceFormats::setDecimalSeparator(QLatin1Char(','));
        db = std::make_unique<TestDatabase>("e2epartner");
        REQUIRE_DB(*db);
        insertTwoCarEvent(*db, "P");
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
        dm = std::make_unique<TDM>(*conn, dialogs);
        openTwoCarEvent(*dm);
        console = std::make_unique<ConsoleApp>(*conn, *dm, dialogs, freeTcpPort());
        console->loadRaceContext();
        console->window().show();

        // Only whole lines are taken; a partial line stays buffered until its end arrives.
        connect(&sim, &QProcess::readyReadStandardOutput, this, [this] {
            while (sim.canReadLine())
                simLines << QString::fromLatin1(sim.readLine()).trimmed();
        });
        // The fixed seed is passed on the simulator's command line.
        sim.start(QStringLiteral(PARTNER_SIM_PATH), {"--seed", "7"});
        QVERIFY(sim.waitForStarted());
        QTRY_VERIFY(!simLines.isEmpty());
        // connectingSendsTheReset takes the terminal path from this PTY line.
        QVERIFY(simLines.first().startsWith("PTY "));
    }

    void cleanupTestCase()
    {
        // The poll timer is stopped before the simulator is asked to quit. The simulator gets 3 s
        // before it is killed, then objects are released in reverse order of creation and the
        // separator is reset.
        if (console)
            console->partner().commands().TmrLer().stop();
        if (sim.state() != QProcess::NotRunning) {
            sim.terminate();
            if (!sim.waitForFinished(3000))
                sim.kill();
        }
        console.reset();
        dm.reset();
        conn.reset();
        db.reset();
        RaceFormats::resetDecimalSeparator();
    }

    void connectingSendsTheReset()
    {
        QCOMPARE(label("lblEquip"), QStringLiteral("KELVITRON"));
        // The align button stays hidden until the link is up.
        QVERIFY(!console->window().findChild<QWidget *>("btnAlinhar")->isVisible());
        // The terminal path is the PTY line without its four-character prefix.
        console->window().serialCombo()->setCurrentText(simLines.first().mid(4));
        click("btnConetaCom");
        QVERIFY2(console->partner().link().PortaConectada, qPrintable(console->window().statusPanel(0)));
        // Connecting must send exactly one frame starting 227821, turn the button to ON, enable a
        // new pairing and start polling.
        QCOMPARE(received(QByteArray::fromHex("227821")), 1);
        QCOMPARE(console->window().statusPanel(0), QStringLiteral("Zerar(F6)=OK"));
        QCOMPARE(console->window().findChild<QPushButton *>("btnConetaCom")->text(), QStringLiteral("ON"));
        QVERIFY(console->window().findChild<QWidget *>("btnNova")->isEnabled());
        QVERIFY(console->partner().commands().TmrLer().isActive());
    }

    // With equipment 'P' the two pictures are the partner's options: the tree controller's
    // port (here open on a pseudo-terminal to catch any byte) receives nothing.
    void indicatorImagesSwitchThePartnerOptions()
    {
        TfrmPrincipal &w = console->window();
        // A non-blocking pseudo-terminal master; its slave path goes to the tree link, so any byte
        // the console sent there could be read back below.
        const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(master >= 0);
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        console->treeLink().open(QString::fromLatin1(ptsname(master)), SerialLink::Options{});
        const QString status = w.statusPanel(0);
        const PartnerOptions &o = console->partner().panel().options();
        // lit reads a picture's visibility from the display, and box reads a check box's state
        // from the window.
        auto lit = [this](const char *name) { return console->display().isVisible(QString::fromLatin1(name)); };
        auto box = [&w](const char *name) { return w.findChild<QCheckBox *>(name)->isChecked(); };
        // Both options start off.
        QVERIFY(!lit("imgAutoStartOn") && lit("imgAutoStartOff"));
        QVERIFY(!lit("imgPlacarOn") && lit("imgPlacarOff"));

        // Each option is turned on, then off, by clicking whichever picture is shown. Each click
        // must change the option, its check boxes and both pictures together, while the other
        // option keeps its value.
        for (const bool on : {true, false}) {
            QTest::mouseClick(w.findChild<QWidget *>(on ? "imgAutoStartOff" : "imgAutoStartOn"), Qt::LeftButton);
            QCOMPARE(o.CB_Larg_Aut, on);
            QCOMPARE(box("CB_Larg_Aut"), on);
            QCOMPARE(lit("imgAutoStartOn"), on);
            QCOMPARE(lit("imgAutoStartOff"), !on);
            QCOMPARE(o.CB_Modo_Listas, !on); // untouched by the auto-start picture

            QTest::mouseClick(w.findChild<QWidget *>(on ? "imgPlacarOff" : "imgPlacarOn"), Qt::LeftButton);
            QCOMPARE(o.CB_Modo_Listas, on);
            QCOMPARE(o.CB_Painel_Listras, on);
            QCOMPARE(box("CB_Modo_Listas"), on);
            QCOMPARE(box("CB_Painel_Listras"), on);
            QCOMPARE(lit("imgPlacarOn"), on);
            QCOMPARE(lit("imgPlacarOff"), !on);
            QCOMPARE(o.CB_Larg_Aut, on);
        }
        // Only the list mode drives the picture: a lone striped box is switched with it.
        console->partner().panel().setChecked("CB_Painel_Listras", true);
        QTest::mouseClick(w.findChild<QWidget *>("imgPlacarOff"), Qt::LeftButton);
        QVERIFY(o.CB_Modo_Listas && o.CB_Painel_Listras);
        QTest::mouseClick(w.findChild<QWidget *>("imgPlacarOn"), Qt::LeftButton);
        QVERIFY(!o.CB_Modo_Listas && !o.CB_Painel_Listras);

        // The short wait gives any write time to reach the master. The non-blocking read then
        // returns -1, and the status panel must be unchanged.
        QTest::qWait(50);
        char buffer[64];
        const ssize_t got = read(master, buffer, sizeof buffer);
        console->treeLink().close();
        close(master);
        QCOMPARE(got, ssize_t(-1)); // nothing waiting (EAGAIN)
        QCOMPARE(w.statusPanel(0), status);
    }

    void aPairingIsEntered()
    {
        TfrmPrincipal &w = console->window();
        console->driverEntry().setCatAleatoria(true);
        // A new pairing is started, and each plate is typed and confirmed with Return as an
        // operator would.
        QTest::mouseClick(w.findChild<QAbstractButton *>("btnNova"), Qt::LeftButton);
        for (const auto &[box, number] : {std::pair{"edtPlacaA", "101"}, std::pair{"edtPlacaB", "202"}}) {
            auto *edit = w.findChild<QLineEdit *>(box);
            edit->setFocus();
            QTest::keyClicks(edit, number);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join("; ") + " / " + w.statusPanel(0)));
        // The plates map to the vehicle codes 1 and 2 that insertTwoCarEvent seeded.
        QCOMPARE(console->state().laneA.CodVeiculo, 1);
        QCOMPARE(console->state().laneB.CodVeiculo, 2);
        QVERIFY(w.findChild<QLabel *>("lblPilotoA")->text().contains("JOAO DA SILVA"));
        QVERIFY(w.findChild<QLabel *>("lblPilotoB")->text().contains("MARIA SOUZA"));
        // The tree controller's lane texts go nowhere with 'P', so the entry runs to its end.
        QVERIFY2(!console->runLog().text().contains("fechada"), qPrintable(console->runLog().text()));
        // Both heat boxes show 1 for this first pairing.
        for (const char *heat : {"cbBateriaA", "cbBateriaB"})
            QCOMPARE(console->display().text(heat), QStringLiteral("1"));
    }

    void alignSendsTheLedFramesAndPollsTheStaging()
    {
        // Aligning must send one frame starting 227824 and two starting 227827, and check the left
        // lane's count box.
        click("SB_Alinhar");
        QCOMPARE(received(QByteArray::fromHex("227824")), 1);
        QCOMPARE(received(QByteArray::fromHex("227827")), 2);
        QVERIFY(console->partner().panel().isChecked("CB_Ativa_Contagem_Esq"));
        // The simulator stages both lanes over its first polls.
        QTRY_VERIFY_WITH_TIMEOUT(console->display().isVisible("imgStageB"), 5000);
        QVERIFY(console->display().isVisible("imgPreStageA"));
        // By the time lane B shows staged, at least four staging polls have gone out.
        QVERIFY(received(QByteArray::fromHex("227829C083FF")) >= 4);
    }

    void startAndPollingFillBothLanes()
    {
        // Only the status prefix is compared because the rest varies.
        click("SB_Largar");
        QCOMPARE(console->window().statusPanel(0).left(12), QStringLiteral("Largada(F8)="));
        QCOMPARE(received(QByteArray::fromHex("227825")), 1);
        // Waits up to 10 s for both lane sums to leave 00,000.
        QTRY_VERIFY_WITH_TIMEOUT(label("Soma_Dir") != "00,000" && label("Soma_Esq") != "00,000", 10000);
        // Each lane is checked against the last records the simulator sent it: '!' gives Reacao,
        // '"' gives Pes60, and '&' gives the track time and speed. Total is track plus reaction.
        // For example, a track of 6.500 with a reaction of 0.050 flagged red gives a Reacao of
        // -0.05 and a Total of 6.45.
        for (const bool laneA : {true, false}) {
            const auto records = sentRecords(laneA);
            QVERIFY(records.contains(PartnerReplies::Record::Finish));
            const LaneState &lane = laneA ? console->state().laneA : console->state().laneB;
            const QString L = laneA ? "A" : "B";
            const double reaction = RaceFormats::parseValue(records.value('!').time);
            const double track = RaceFormats::parseValue(records.value('&').time);
            // The sign comes from the record's flag, not from the time text.
            QCOMPARE(lane.Reacao, records.value('!').redLightSign ? -reaction : reaction);
            QCOMPARE(lane.Pes60, RaceFormats::parseValue(records.value('"').time));
            QCOMPARE(lane.Pista, track);
            QCOMPARE(label(qPrintable("lblR" + L)), RaceFormats::formatTime(lane.Reacao));
            QCOMPARE(label(qPrintable("lblPista" + L)), RaceFormats::formatTime(track));
            QCOMPARE(label(qPrintable("lblF" + L)), RaceFormats::formatTime(track + lane.Reacao));
            QCOMPARE(label(qPrintable("lblV" + L)),
                     RaceFormats::formatSpeed(RaceFormats::parseValue(records.value('&').speed)));
            QCOMPARE(lane.Total, track + lane.Reacao);
        }
        // The status after the times were shown.
        QCOMPARE(console->window().statusPanel(0), QStringLiteral("Tempos Placar=OK"));
    }

    void readDataFetchesBothLanes()
    {
        // Reading the data must send frames starting 22782D and 227830 and raise no dialog.
        // Lb_Tmp_F11_D then shows lane B's last '&' time.
        click("btnLerDados");
        QCOMPARE(console->window().statusPanel(0), QStringLiteral("Final Direita=OK"));
        QVERIFY(received(QByteArray::fromHex("22782D")) >= 1);
        QVERIFY(received(QByteArray::fromHex("227830")) >= 1);
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(label("Lb_Tmp_F11_D"), sentRecords(false).value('&').time);
    }

    // The partner link empties its own logs before every poll; the console's logs keep theirs.
    void pollingLeavesTheConsoleLogsAlone()
    {
        // A marker is added to both console logs, then at least three more polls must pass. The
        // marker must survive in both logs and in Memo2, and no TX or RX text may enter those
        // logs. The partner's own logs fill up instead.
        const QString mark = QStringLiteral("marca antes das leituras");
        console->runLog().append(mark);
        console->debugLog().append(mark);
        // Polls are counted before the wait, so only new ones satisfy it.
        const int polls = received(QByteArray::fromHex("227829"));
        QTRY_VERIFY_WITH_TIMEOUT(received(QByteArray::fromHex("227829")) >= polls + 3, 5000);
        QVERIFY(console->runLog().lines().contains(mark));
        QVERIFY(console->debugLog().lines().contains(mark));
        auto *memo2 = console->window().findChild<QPlainTextEdit *>("Memo2");
        QVERIFY(memo2->toPlainText().contains(mark));
        QVERIFY(!console->runLog().text().contains("[TX]"));
        QVERIFY(!console->debugLog().text().contains("[RX]"));
        // value(0) stays empty until a poll writes, hence the wait.
        QTRY_VERIFY(console->partnerTxLog().lines().value(0).startsWith("[TX] "));
        QVERIFY(console->partnerTxLog().lines().value(0).contains(" 22  78  29 "));
        QTRY_VERIFY(console->partnerRxLog().lines().value(0).startsWith("[RX] "));
        // One exchange at a time: the sent log holds the last poll only (three renderings).
        QVERIFY(console->partnerTxLog().lines().size() <= 3);
        auto *tx = console->window().findChild<QPlainTextEdit *>("MemoKelvitronTX");
        QVERIFY(tx->toPlainText().startsWith("[TX] "));
    }

    void thePairingIsSavedWithTheShownTotals()
    {
        TfrmPrincipal &w = console->window();
        const ConsoleState &st = console->state();
        // Both lanes must have finished, with totals of at least 1.
        QVERIFY(st.laneA.Total >= 1 && st.laneB.Total >= 1);
        const double totalA = st.laneA.Total;
        const double totalB = st.laneB.Total;
        // burned() decides how each lane is stored.
        const bool burnedA = st.laneA.burned();
        const bool burnedB = st.laneB.burned();
        QCOMPARE(label("lblFA"), RaceFormats::formatTime(totalA));
        QCOMPARE(label("lblFB"), RaceFormats::formatTime(totalB));

        // The status shows whole seconds only, so before is trimmed to the second below and both
        // bounds allow one second of slack.
        const QTime before = QTime::currentTime().addMSecs(-1000);
        QTest::mouseClick(w.findChild<QAbstractButton *>("btnSalvar"), Qt::LeftButton);
        const QTime after = QTime::currentTime().addMSecs(1000);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join("; ") + " / " + w.statusPanel(0)));
        const QString status = w.statusPanel(0);
        QVERIFY2(status.endsWith(": Salvou"), qPrintable(status));
        const QTime saved = QTime::fromString(status.left(8), "hh:mm:ss");
        QVERIFY2(saved.isValid() && saved >= before.addMSecs(-before.msec()) && saved <= after, qPrintable(status));

        // resultados must hold exactly the two runs, in vehicle order. A burned lane is stored as
        // 'Queimou' with 99.999, any other as 'Valido' with its shown total, both in category 3,
        // race 1, on their own lane side.
        QSqlQuery q = conn->exec("select COD_VEICULO, STATUS, TFINAL, LADO_PISTA, COD_CATEGORIA, RACE "
                                 "from resultados order by COD_VEICULO");
        const struct { int vehicle; bool burned; double total; const char *side; } lanes[] = {
            {1, burnedA, totalA, "Esquerda"}, {2, burnedB, totalB, "Direita"}};
        for (const auto &lane : lanes) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), lane.vehicle);
            QCOMPARE(q.value(1).toString(), lane.burned ? QStringLiteral("Queimou") : QStringLiteral("Valido"));
            QCOMPARE(q.value(2).toDouble(), lane.burned ? 99.999 : lane.total);
            QCOMPARE(q.value(3).toString(), QString::fromLatin1(lane.side));
            QCOMPARE(q.value(4).toInt(), 3);
            QCOMPARE(q.value(5).toInt(), 1);
        }
        QVERIFY(!q.next());
        // The next pairing is open.
        QCOMPARE(st.laneA.CodVeiculo, 0);
        QVERIFY(w.findChild<QAbstractButton *>("btnSalvar")->isEnabled());

        // The saved race's finish records repeat until the next reset: they must not come
        // back into the new pairing's lanes.
        const QString shownA = w.findChild<QLabel *>("lblFA")->text();
        // While the simulator keeps repeating the old finish records, both totals must stay 0 and
        // lblFA must keep its text.
        QTest::qWait(800); // four poll periods
        QCOMPARE(st.laneA.Total, 0.0);
        QCOMPARE(st.laneB.Total, 0.0);
        QCOMPARE(w.findChild<QLabel *>("lblFA")->text(), shownA);
    }
};

// QTEST_MAIN rather than the GUI-less variant, since this suite shows widgets and clicks them.
QTEST_MAIN(TestE2ePartner)
#include "tst_e2e_partner.moc"
