/*
 * Drives the assembled console through its real main window with QtTest: each slot clicks
 * controls, presses keys or writes to a pseudo-terminal opened as the controller's port, then
 * checks which widgets are enabled or visible, the dialogs raised, the run log, the database rows
 * and the bytes the console wrote. initTestCase seeds one championship, event, category and two
 * entered vehicles once for all slots. init clears the results, resets the championship switches
 * and builds a fresh ConsoleApp, so every slot starts from the same screen. cleanup drops the
 * console and then the controller's terminal.
 */
#include "app/AssembledConsole.h"
#include "console/ui/TfrmMonitor2.h"
#include "support/FreePorts.h"
#include "support/PseudoTerminal.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QtTest>


using L = QStringList;

// The assembled console through its real window: the controls each stage of a pairing
// allows, the function keys, the activation duties, the pictures and the controller link.
class TestConsoleApp : public QObject, AssembledConsole
{
    Q_OBJECT
    std::unique_ptr<PseudoTerminal> controller;

    // Reaches the window through the current console, so it is only usable between init and
    // cleanup while that console exists.
    TfrmPrincipal &window() { return console->window(); }
    template <typename W = QWidget>
    W *w(const QString &name)
    {
        // The search is recursive over the whole window; on a miss the warning names the control
        // before null is returned, so a failing slot points at the missing name.
        W *found = window().findChild<W *>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    void click(const QString &name) { QTest::mouseClick(w<QAbstractButton>(name), Qt::LeftButton); }

    void connectController()
    {
        // Each call makes a new terminal and replaces any earlier one, which is how
        // aControllerThatVanishesIsReportedOnce connects a second time after closing the first.
        controller = std::make_unique<PseudoTerminal>();
        QVERIFY(controller->isValid());
        // The console's serial combo must name the terminal's port before the connect button is
        // clicked.
        window().serialCombo()->setCurrentText(controller->portName());
        click("btnConetaCom");
        QVERIFY(console->treeLink().isOpen());
        // Drains what the console sent on connecting, so a later readController returns only the
        // bytes the slot's own action caused, as consolePictures compares them exactly.
        readController();
    }
    // What the console wrote to the controller since the last read.
    QString readController() { return QString::fromLatin1(controller->readAll()); }

    void enterLaneA(const QString &number)
    {
        // Picks category 10, the one initTestCase seeds, for lane A before the number is typed;
        // the Return key then submits the number in the box.
        console->driverEntry().picker().pick('A', 10);
        auto *box = w<QLineEdit>("edtPlacaA");
        box->setText(number);
        QTest::keyClick(box, Qt::Key_Return);
    }

    void activate()
    {
        // The window must be shown and active before key clicks reach it; the wait fails the slot
        // if activation never comes.
        window().show();
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

    // The pairing's controls that are enabled, of those a pairing's stage decides.
    L enabledPairingControls()
    {
        // The result keeps the order of the name list below, not the order controls became
        // enabled, so the expected lists in the _data functions follow that order.
        L on;
        for (const char *name :
             {"btnNova", "btnSalvar", "btnCancelar", "btnTrocaPista", "edtPlacaA", "edtPlacaB", "dbgPilotosA"})
            if (w(name)->isEnabled())
                on << QString::fromLatin1(name);
        return on;
    }

private slots:
    void initTestCase()
    {
        // Everything below writes into the database that beginConsole prepared for this test.
        QVERIFY(beginConsole("consoleapp"));
        REQUIRE_DB(*db);
        // One championship (1) with an event (5) that the organizer row marks as open, a category
        // (10) and two vehicles numbered 101 and 202 entered in it; the slots refer to these codes
        // and numbers.
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'COPA TESTE', 'N')");
        db->exec("INSERT INTO evento (CODIGO, EVENTO, LOCAL, COD_CAMPEONATO) VALUES (5, 'ETAPA 1', 'AUTODROMO', 1)");
        // These split names, 100M and 201M, are what the "plain" activation row expects on lbl50m
        // and lbl100m.
        db->exec("INSERT INTO configuracao (EQUIPAMENTO, LADO_PISTA, S_50M, S_100M) VALUES ('E', 'E', '100M', '201M')");
        db->exec("INSERT INTO organizador (CODIGO, ORGANIZADOR, DT_CONEX_SITE, COD_EVENTO_ABERTO) "
                 "VALUES (1, 'ORGANIZADOR', '2026-03-05', 5)");
        db->exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TXT_PAINEL, BAT_SEQ, MATA_MATA, "
                 "TEMPO_MINIMO) VALUES (10, 'D12', 'DIANTEIRA 12', 1, 'D12', 'S', 'N', 0)");
        db->exec("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, PILOTO, VEICULO) VALUES "
                 "(1, '101', 1, 'JOAO DA SILVA', 'OPALA'), (2, '202', 1, 'MARIA SOUZA', 'FUSCA')");
        db->exec("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) VALUES "
                 "(5, 10, 1, 'S'), (5, 10, 2, 'S')");
        // Opened after the inserts so the data module's queries read the seeded rows.
        openDataModule();
    }

    void init()
    {
        REQUIRE_DB(*db);
        // The dialog record is cleared so dialogs.texts() holds only the messages of the running
        // slot.
        dialogs.shown.clear();
        dialogs.answers.clear();
        // Results are wiped so counts such as one row for vehicle 1 after a save hold, and slots
        // that need earlier runs insert their own.
        db->exec("DELETE FROM resultados");
        // Undoes the switches that activation and screenshot rows set; the refresh makes the data
        // module's championship query see the reset row before loadRaceContext reads it.
        db->exec("UPDATE campeonato SET JEEP='N', LARG_LANCADA='N', PROSOLO='N', BONUS='N'");
        dm->qryCampeonato->refresh();
        // A new console per slot, on a free TCP port, so no window state or open port carries from
        // one slot to the next.
        console = std::make_unique<ConsoleApp>(*conn, *dm, dialogs, freeTcpPort());
        console->loadRaceContext();
    }

    void cleanup()
    {
        // The console goes before the controller's terminal, and both are rebuilt by the next
        // slot.
        console.reset();
        controller.reset();
    }

    void cleanupTestCase()
    {
        endConsole();
    }

    // Each stage of a pairing enables its own controls: lane A's driver list only while a
    // pairing is open, also after a save has opened the next one.
    void enabledControlsThroughThePairing_data()
    {
        // Steps name the buttons to click in order; "connect" and "enter" are handled by the slot
        // itself instead of as button names.
        QTest::addColumn<L>("steps");
        QTest::addColumn<L>("enabled");
        // The set of an open pairing: everything but btnNova.
        const L open{"btnSalvar", "btnCancelar", "btnTrocaPista", "edtPlacaA", "edtPlacaB", "dbgPilotosA"};
        QTest::newRow("at start") << L{} << L{};
        QTest::newRow("after connecting") << L{"connect"} << L{"btnNova"};
        QTest::newRow("new pairing") << L{"connect", "btnNova"} << open;
        QTest::newRow("cancel") << L{"connect", "btnNova", "btnCancelar"} << L{"btnNova"};
        // A save opens the next pairing itself, so the enabled set matches a freshly opened one.
        QTest::newRow("save and the next pairing") << L{"connect", "btnNova", "enter", "btnSalvar"} << open;
        QTest::newRow("cancel, then a new pairing") << L{"connect", "btnNova", "btnCancelar", "btnNova"} << open;
    }
    void enabledControlsThroughThePairing()
    {
        QFETCH(L, steps);
        QFETCH(L, enabled);
        window().show();
        // Checked first because enabledPairingControls calls isEnabled on each control it finds.
        QVERIFY(w("dbgPilotosA"));
        for (const QString &step : steps) {
            if (step == "connect")
                connectController();
            else if (step == "enter")
                enterLaneA("101");
            else
                click(step);
        }
        QCOMPARE(enabledPairingControls(), enabled);
        // Only the rows that save: exactly one result for vehicle 1 (number 101), and the run
        // log's last line shows the console opened the next pairing after the save.
        if (steps.contains("btnSalvar")) {
            QCOMPARE(db->scalar("SELECT COUNT(*) FROM resultados WHERE COD_VEICULO=1").toInt(), 1);
            QVERIFY(console->runLog().lines().last().endsWith("#BTN-Nova_Largada!"));
        }
    }

    // F1 opens a pairing only when "Nova" could; F4 saves only while a pairing is open.
    void functionKeys_data()
    {
        QTest::addColumn<L>("steps");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("newPairings");
        QTest::addColumn<L>("messages");
        // The refusal a save gets while a pairing is open and neither lane has a driver entered,
        // as the last F4 row expects.
        const QString same = "O mesmo piloto esta selecionando nas 2 pistas. \rSalvamento abortado.";
        // newPairings counts every Nova log line, including the one from a btnNova step: "F1 after
        // a cancel" is 1 from the click plus 1 from F1, while "F1 with a pairing open" stays at 1
        // because F1 then does nothing.
        QTest::newRow("F1 before connecting") << L{} << int(Qt::Key_F1) << 0 << L{};
        QTest::newRow("F1 when ready") << L{"connect"} << int(Qt::Key_F1) << 1 << L{};
        QTest::newRow("F1 with a pairing open") << L{"connect", "btnNova"} << int(Qt::Key_F1) << 1 << L{};
        QTest::newRow("F1 after a cancel") << L{"connect", "btnNova", "btnCancelar"} << int(Qt::Key_F1) << 2 << L{};
        QTest::newRow("F4 when ready") << L{"connect"} << int(Qt::Key_F4) << 0 << L{};
        QTest::newRow("F4 after a cancel") << L{"connect", "btnNova", "btnCancelar"} << int(Qt::Key_F4) << 1 << L{};
        QTest::newRow("F4 with a pairing open") << L{"connect", "btnNova"} << int(Qt::Key_F4) << 1 << L{same};
    }
    void functionKeys()
    {
        QFETCH(L, steps);
        QFETCH(int, key);
        QFETCH(int, newPairings);
        QFETCH(L, messages);
        activate();
        for (const QString &step : steps)
            step == "connect" ? connectController() : click(step);
        // The key goes to the window rather than a control, so the function keys must work
        // wherever the focus is.
        QTest::keyClick(&window(), Qt::Key(key));
        QCOMPARE(console->runLog().lines().filter("#BTN-Nova_Largada!").size(), newPairings);
        // A save attempt is logged once per refusal here, so its count equals the number of
        // expected dialog texts.
        QCOMPARE(console->runLog().lines().filter("#BTN-Salvar!").size(), messages.size());
        QCOMPARE(dialogs.texts(), messages);
    }

    // A new pairing starts from nothing entered: the focus in lane A's box, no entered driver,
    // no earlier runs in the result lists; after a cancel the driver list enters nobody.
    void newPairingStartsFromNothing()
    {
        // Two valid runs of vehicle 1 in heats 1 and 2, so after entering 101 the result list
        // shows two rows and heat 3 is offered next.
        db->exec("INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, LADO_PISTA, TFINAL) "
                 "VALUES (5, 1, 10, 'Valido', '1', 'Esquerda', 7.1), (5, 1, 10, 'Valido', '2', 'Direita', 7.0)");
        activate();
        connectController();
        click("btnNova");
        enterLaneA("101");
        // The reference lives inside the console and is valid until cleanup resets it.
        LaneSources &a = console->driverEntry().sources('A');
        QVERIFY(a.qryPiloto->isOpen());
        QCOMPARE(w<QTableView>("dbgResultA")->model()->rowCount(), 2);
        QCOMPARE(w<QComboBox>("cbBateriaA")->currentText(), QStringLiteral("3"));

        click("btnCancelar");
        QVERIFY(!a.qryPiloto->isOpen());
        QCOMPARE(w<QLabel>("lblPilotoA")->text(), QString());
        auto *list = w<QTableView>("dbgPilotosA");
        QVERIFY(!list->isEnabled());
        // With the list disabled after the cancel, entering lane B's listed driver must leave its
        // vehicle code at 0.
        console->driverEntry().enterListedDriver('B');
        QCOMPARE(console->state().laneB.CodVeiculo, 0);

        // Focus is moved away first, so the check below proves that Nova itself puts it back in
        // lane A's box; QTRY waits because focus may change only after events are processed.
        w("edtContagem")->setFocus();
        click("btnNova");
        QTRY_VERIFY(w("edtPlacaA")->hasFocus());
        QVERIFY(!a.qryPiloto->isOpen());
        QVERIFY(!a.qryResultPiloto->isOpen());
        QCOMPARE(w<QTableView>("dbgResultA")->model()->rowCount(), 0);
        // Two rows: the two vehicles entered in category 10.
        QCOMPARE(a.qryPilotosCateg->rowCount(), 2); // the driver list is read again
    }

    // Each activation applies the championship's switches and the configured split names,
    // shows the version and starts the companion hub with the console's own client.
    void activationFollowsTheChampionship_data()
    {
        // An SQL assignment appended to an UPDATE of campeonato; init resets the switches
        // afterwards.
        QTest::addColumn<QString>("switches");
        QTest::addColumn<L>("shown");
        QTest::addColumn<L>("hidden");
        // Each entry is "control=expected text", split at the first '=' below.
        QTest::addColumn<L>("texts");
        QTest::addColumn<L>("enabled");
        const L times{"lblPA", "lbl50A", "lbl100B", "lblPistaA", "lblVB", "lbl60", "lbl50m", "lbl100m", "lblVel",
                      "Label12"};
        const L sums{"lblSomaA", "lblSomaB", "lblSomaPistas", "lblJeep", "btnTrocaPista"};
        // In the plain row the 50m, 100m and 60-foot labels keep the configured split names and
        // the default caption.
        QTest::newRow("plain") << "JEEP='N'" << (times + L{"lblRA", "lblFB", "imgDemo"})
                               << (sums + L{"edtPenalAProsolo", "imgProSolo", "Panel2"})
                               << L{"lbl50m=100M", "lbl100m=201M", "lbl60=60Pés", "lblParcAD=---"} << L{};
        QTest::newRow("jeep") << "JEEP='S'" << (sums + L{"lblRA", "lblFA", "lblFB", "Panel2"}) << times << L{} << L{};
        QTest::newRow("launched start") << "LARG_LANCADA='S'" << L{"lbl60"} << L{} << L{"lbl60=Vel. Inic"} << L{};
        QTest::newRow("pro solo") << "PROSOLO='S'" << L{"edtPenalAProsolo", "imgProSolo"} << L{"imgDemo"}
                                  << L{"lblParcAD=PENALIZAR", "edtPenalAProsolo=0"} << L{};
        QTest::newRow("bonus") << "BONUS='S'" << L{"Panel2"} << L{} << L{}
                               << L{"edtPenalA", "edtBonusA", "edtPenalB", "edtBonusB"};
    }
    void activationFollowsTheChampionship()
    {
        QFETCH(QString, switches);
        QFETCH(L, shown);
        QFETCH(L, hidden);
        QFETCH(L, texts);
        QFETCH(L, enabled);
        // The switches reach the console only after the query refresh and a new loadRaceContext.
        db->exec("UPDATE campeonato SET " + switches);
        dm->qryCampeonato->refresh();
        console->loadRaceContext();
        // Loading the race context alone does not start the hub; the activation below must.
        QVERIFY(!console->companions().hub().isListening());
        activate();

        // All names are checked to exist before the loops below dereference them.
        for (const QString &name : shown + hidden + L{"StatusBar1SimpleText"})
            QVERIFY2(w(name), qPrintable(name));
        QVERIFY(w<QAction>("temposJeep1") && w<QAction>("Classificao1"));
        for (const QString &name : shown)
            QVERIFY2(!w(name)->isHidden(), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(w(name)->isHidden(), qPrintable(name));
        for (const QString &t : texts) {
            // For "lblParcAD=---" the name is "lblParcAD" and the text "---"; section('=', 1)
            // keeps everything after the first '='.
            QWidget *control = w(t.section('=', 0, 0));
            const QString text = qobject_cast<QLineEdit *>(control) ? qobject_cast<QLineEdit *>(control)->text()
                                                                    : qobject_cast<QLabel *>(control)->text();
            QCOMPARE(text, t.section('=', 1));
        }
        // Each bonus box is enabled exactly when the row lists it, which only the bonus row does.
        for (const char *box : {"edtPenalA", "edtBonusA", "edtPenalB", "edtBonusB"})
            QCOMPARE(w(box)->isEnabled(), enabled.contains(box));
        const bool jeep = switches == "JEEP='S'";
        QCOMPARE(w<QAction>("temposJeep1")->isVisible(), jeep);
        // The display model and the menu action must agree: the classification is offered in every
        // row but jeep.
        QCOMPARE(console->display().isEnabled("Classificao1"), !jeep);
        QCOMPARE(w<QAction>("Classificao1")->isEnabled(), !jeep); // the classification window exists

        const QString version = w<QLabel>("StatusBar1SimpleText")->text();
        QVERIFY2(QRegularExpression("^Versão \\d+\\.\\d+\\.\\d+\\.\\d+\\+\\d{8}$").match(version).hasMatch(),
                 qPrintable(version));
        QVERIFY(console->companions().hub().isListening());
        // The client connects asynchronously to the hub, hence the retrying check.
        QTRY_VERIFY(console->companions().client().isConnected());
    }

    // "Imagem Tempo Veiculo" and "Imagem Tempo Videos" open their windows on the console's event.
    void imageMenusOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::newRow("cards") << "ImagemTempoVeiculo1" << "TfrmImgTempoCarros";
        QTest::newRow("strips") << "ImagemTempoVideos1" << "TfrmImgTemposVideo";
    }
    void imageMenusOpenTheirWindows()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        activate();
        QAction *item = w<QAction>(action);
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        QString opened;
        QString status;
        // trigger() opens a modal window and blocks in its event loop; this zero-delay timer runs
        // inside that loop, records the modal's name and status text and closes it so trigger()
        // returns. If no modal is active when it fires, opened stays empty and the comparison
        // fails.
        QTimer::singleShot(0, this, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                status = modal->findChild<QLabel *>("lblStatus")->text();
                modal->close();
            }
        });
        item->trigger();
        QCOMPARE(opened, window);
        // After the close no modal window is left behind.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // It read the console's event: the window has its rows, not an error.
        QVERIFY2(status.contains(window == "TfrmImgTempoCarros" ? "veiculos na categoria" : "Nenhuma bateria"),
                 qPrintable(status));
    }

    // The printed lists of the "Relatorios" menu open on the console's event: straight into
    // the preview, or their window of options first.
    void listMenusOpenTheirPreviewOrWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        // These eight list actions go straight into the print preview; only the
        // drivers-by-category list opens its own window of options first.
        for (const char *item : {"ImprimirCategorias1", "Desclassificaes1", "InformaesGerais1", "Melhores1",
                                 "RankLargadas1", "NaMosca1", "ResultadodeTempos1", "odosResultados1"})
            QTest::newRow(item) << item << "PrintPreview";
        QTest::newRow("drivers by category") << "PilotosportegoriaC1" << "TfrmPrintPilotosCateg";
    }
    void listMenusOpenTheirPreviewOrWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        activate();
        QAction *item = w<QAction>(action);
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        QString opened;
        // Same zero-delay timer as in imageMenusOpenTheirWindows: it records and closes the modal
        // that trigger() is waiting on.
        QTimer::singleShot(0, this, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        });
        item->trigger();
        QCOMPARE(opened, window);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void startUpMakesTheDatedLogFolder()
    {
        // The dated folder is nested inside log, not a sibling named log_ plus the date.
        QVERIFY(QDir(programDir.filePath("log/20260305")).exists());
        QVERIFY(!QDir(programDir.filePath("log_20260305")).exists());
        QVERIFY(w<QLabel>("lblInterval"));
        // The lamp interval label starts at 300.
        QCOMPARE(w<QLabel>("lblInterval")->text(), QStringLiteral("300"));
    }

    // Lane A's picture stages like the staging button; a double click on the centre picture
    // runs the controller's demonstration.
    void consolePictures_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("sent");
        // A single click on lane A's picture sends "check@"; a double click on either centre
        // picture sends "demo@".
        QTest::newRow("lane A picture") << "Image3" << false << "check@";
        QTest::newRow("centre picture") << "imgDemo" << true << "demo@";
        QTest::newRow("pro solo centre picture") << "imgProSolo" << true << "demo@";
    }
    void consolePictures()
    {
        QFETCH(QString, picture);
        QFETCH(bool, doubleClick);
        QFETCH(QString, sent);
        window().show();
        connectController();
        QWidget *target = w(picture);
        QVERIFY(target);
        // Shown explicitly because imgProSolo is hidden while the pro solo switch is off, and
        // mouse events need a visible target.
        target->show();
        doubleClick ? QTest::mouseDClick(target, Qt::LeftButton) : QTest::mouseClick(target, Qt::LeftButton);
        // An exact match: connectController drained the connecting bytes, so only the picture's
        // command remains.
        QCOMPARE(readController(), sent);
    }

    // The tree mode label closes the tree controller's port; the communication caption also
    // closes the partner's and hides the scoreboard pictures. The connect button comes back.
    void disconnectDoubleClicks_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("picturesHidden");
        QTest::newRow("tree mode label") << "lblTreeMode" << false;
        QTest::newRow("communication caption") << "lblComunicacao" << true;
    }
    void disconnectDoubleClicks()
    {
        QFETCH(QString, label);
        QFETCH(bool, picturesHidden);
        window().show();
        connectController();
        // While connected the connect button is disabled and reads "ON".
        QVERIFY(!w("btnConetaCom")->isEnabled());
        QCOMPARE(w<QAbstractButton>("btnConetaCom")->text(), QStringLiteral("ON"));
        // Made visible first so the caption's hiding of the scoreboard pictures can be observed.
        console->display().setVisible("imgPlacarOn", true);
        QTest::mouseDClick(w(label), Qt::LeftButton);
        QVERIFY(!console->treeLink().isOpen());
        QVERIFY(w("btnConetaCom")->isEnabled());
        QCOMPARE(console->display().isVisible("imgPlacarOn"), !picturesHidden);
        // Only the communication caption sets a visibility for imgPlacarOff; the tree mode label
        // leaves it unset.
        QCOMPARE(console->display().hasVisibility("imgPlacarOff"), picturesHidden);
        // A pairing stays possible once the port is back.
        QVERIFY(w("btnNova")->isEnabled());
    }

    void aPortThatDoesNotOpenIsNotShownConnected()
    {
        window().show();
        // A port path that does not exist, so opening it fails.
        window().serialCombo()->setCurrentText("/dev/nao-existe");
        click("btnConetaCom");
        QVERIFY(!console->treeLink().isOpen());
        QVERIFY(window().statusPanel(0).startsWith("Erro ao abrir a porta /dev/nao-existe"));
        QVERIFY(w<QAbstractButton>("btnConetaCom")->text() != QStringLiteral("ON"));
        QVERIFY(w("btnConetaCom")->isEnabled());
        // Without an open port no pairing can start.
        QVERIFY(!w("btnNova")->isEnabled());
    }

    // The controller's cable pulled mid-race: told once, the port closed, the console usable,
    // and a new connect works.
    void aControllerThatVanishesIsReportedOnce()
    {
        window().show();
        connectController();
        click("btnNova");
        // Closes the terminal's end, as a pulled cable would.
        controller->close();
        // Noticing the loss can take a while, so the wait allows up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!console->treeLink().isOpen(), 30000);
        QVERIFY2(window().statusPanel(0).startsWith("Porta "), qPrintable(window().statusPanel(0)));
        QVERIFY(w("btnConetaCom")->isEnabled());
        const QStringList lines = console->runLog().lines();
        // Exactly one "perdida" line in the run log: the loss is reported once.
        QCOMPARE(lines.filter("perdida").size(), 1);
        // A fresh terminal replaces the closed one and the console connects to it.
        connectController();
        QVERIFY(console->treeLink().isOpen());
    }

    // With the live page served, a save puts the pairing among the last results and reads the
    // category's classification again.
    void aSaveReachesTheLivePage()
    {
        // An earlier valid run of vehicle 202 in heat 1; until a save the board's standings stay
        // empty even with this row present.
        db->exec("INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, BATERIA, STATUS, TFINAL) "
                 "VALUES (5, 2, 10, '1', 'Valido', 7.5)");
        window().show();
        // The live results server starts on a free port and reports success.
        QVERIFY(console->liveResults().start(freeTcpPort()));
        QCOMPARE(console->liveResults().board().snapshot()["standings"].toArray().size(), 0);
        connectController();
        click("btnNova");
        enterLaneA("101");
        click("btnSalvar");
        const QJsonObject page = console->liveResults().board().snapshot();
        const QJsonArray results = page["results"].toArray();
        // The save added one entry, whose lane A names the driver of vehicle 101.
        QCOMPARE(results.size(), 1);
        QVERIFY2(results[0].toObject()["A"].toObject()["driver"].toString().contains("JOAO DA SILVA"),
                 QJsonDocument(results[0].toObject()).toJson().constData());
        const QJsonArray standings = page["standings"].toArray();
        // The save made the board read the category again; its first row is then vehicle 202.
        QCOMPARE(standings.size(), 1);
        QCOMPARE(standings[0].toObject()["rows"].toArray()[0].toObject()["number"].toString(), QString("202"));
    }

    // "Placar TV" opens the TV window with option 2 only; what the controller reports reaches
    // it while it is open, and closing it stops the updates.
    void tvButtonFollowsTheOption_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("opens");
        QTest::newRow("1") << 1 << false;
        QTest::newRow("2") << 2 << true;
    }
    void tvButtonFollowsTheOption()
    {
        QFETCH(int, option);
        QFETCH(bool, opens);
        // The organizer query is refreshed only when already open, so the console reads the new
        // option either way.
        db->exec(QStringLiteral("UPDATE organizador SET OP_MONITOR=%1").arg(option));
        if (dm->qryOrganizador->isOpen())
            dm->qryOrganizador->refresh();
        window().show();
        click("btnMiniPlacar");
        // Only option 2 turns the TV on and creates its window; with option 1 the click leaves no
        // status message either.
        QCOMPARE(console->state().tvOn, opens);
        QCOMPARE(console->tv().window() != nullptr, opens);
        QCOMPARE(window().statusPanel(0), QString());
    }

    void tvShowsTheControllersTimesWhileOpen()
    {
        db->exec("UPDATE organizador SET OP_MONITOR=2");
        if (dm->qryOrganizador->isOpen())
            dm->qryOrganizador->refresh();
        window().show();
        connectController();
        click("btnMiniPlacar");
        // QPointer turns null when the window is deleted, which the checks below rely on.
        QPointer<TfrmMonitor2> tv = console->tv().window();
        QVERIFY(tv);
        // Closing the TV window alone does not end the application.
        QVERIFY(!tv->testAttribute(Qt::WA_QuitOnClose)); // the console's closing ends the program
        auto *timeA = tv->findChild<QLabel *>("lblTempoA");
        // A controller line "RA0.456" reaches both the TV's lblTempoA and the console's lblRA as
        // "0.456".
        QVERIFY(controller->write("RA0.456\n"));
        QTRY_COMPARE(timeA->text(), QStringLiteral("0.456"));
        QCOMPARE(w<QLabel>("lblRA")->text(), timeA->text());

        tv->close();
        // Closing the window turns the TV off in the console's state.
        QVERIFY(!console->state().tvOn);
        QVERIFY(controller->write("PA1.013\n"));
        // The console still shows controller times after the TV is closed.
        QTRY_COMPARE(w<QLabel>("lblPA")->text(), QStringLiteral("1.013"));
        // The closed window is deleted after the event loop runs, so the pointer empties.
        QTRY_VERIFY(!tv); // closed windows go, and no later text reaches one

        click("btnMiniPlacar");
        tv = console->tv().window();
        QVERIFY(tv);
        // Destroying the console takes the reopened TV window with it at once.
        console.reset();
        QVERIFY(!tv);
    }

    void screenshot_data()
    {
        QTest::addColumn<QString>("switches");
        QTest::addColumn<QSize>("size");
        // The row name becomes the picture's file name through currentDataTag.
        QTest::newRow("console-1366") << "JEEP='N'" << QSize(1366, 768);
        QTest::newRow("console-1920") << "JEEP='N'" << QSize(1920, 1080);
        QTest::newRow("console-jeep-1366") << "JEEP='S'" << QSize(1366, 768);
        QTest::newRow("console-prosolo-1920") << "PROSOLO='S'" << QSize(1920, 1080);
        QTest::newRow("console-bonus-1920") << "BONUS='S'" << QSize(1920, 1080);
    }
    void screenshot()
    {
        QFETCH(QString, switches);
        QFETCH(QSize, size);
        // The slot saves pictures only when this environment variable names a directory.
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the console");
        db->exec("UPDATE campeonato SET " + switches);
        dm->qryCampeonato->refresh();
        console->loadRaceContext();
        window().resize(size);
        activate();
        connectController();
        click("btnNova");
        enterLaneA("101");
        ConsoleDisplay &d = console->display();
        // Fixed texts fill the timing labels so the pictures show a complete race line.
        d.setText("lblRA", "0.412");
        d.setText("lblPA", "1.532");
        d.setText("lbl50A", "4.210");
        d.setText("lblVBA", "162,4");
        d.setText("lblFA", "7.123");
        d.setText("lblVA", "181,2");
        d.setText("Label12", "183,55");
        d.setText("lblSomaA", "0:14,750");
        // A short wait lets layout and painting catch up before grabbing.
        QTest::qWait(50);
        // The race area scrolls below the screen's height; the width always fits.
        QCOMPARE(window().width(), size.width());
        QVERIFY(window().grab().save(dir + '/' + QTest::currentDataTag() + ".png"));
        // The race panel is grabbed on its own to capture the part that scrolls below the screen.
        QVERIFY(w("pnlCorrida")->grab().save(dir + '/' + QTest::currentDataTag() + "-whole.png"));
    }
};

QTEST_MAIN(TestConsoleApp)
#include "tst_consoleapp.moc"
