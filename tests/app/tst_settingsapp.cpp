/*
 * Exercises the settings window of the assembled console against a tree controller simulator
 * process, whose first output line is "PTY " plus its port path and whose "RX " lines echo each
 * command it received. readSim gathers those lines into simLines; a slot notes simLines' size as a
 * mark before acting and received(mark) lists what arrived after it. Slots share one console,
 * simulator and port, so each reconnects when an earlier slot left the port closed. withSettings
 * opens the modal window through its menu action and runs the slot's checks inside it with a
 * zero-delay timer.
 */
#include "app/AssembledConsole.h"
#include "console/ControllerSettings.h"
#include "console/ui/TfrmCofiguracoes.h"
#include "support/FreePorts.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

// "Configurações" in the assembled console, against the tree controller simulator: what each
// control sends, what opening sends (nothing), the stored codes, the weather station's port.
class TestSettingsApp : public QObject, AssembledConsole
{
    Q_OBJECT
    QProcess sim;
    // Every trimmed line the simulator printed, in order; the first is its port line.
    QStringList simLines;
    // Chosen before the console is built and passed through RACE_LIVE_PORT, so the live page's
    // address can be predicted.
    quint16 livePort = 0;

    void readSim()
    {
        // Reads only whole lines; a partial line waits for the next readyRead.
        while (sim.canReadLine())
            simLines << QString::fromLatin1(sim.readLine()).trimmed();
    }
    // What the controller received since a mark, in order.
    QStringList received(int from) const
    {
        QStringList rx;
        // For the line "RX check@" this yields "check@"; other lines are skipped.
        for (int i = from; i < simLines.size(); ++i)
            if (simLines.at(i).startsWith("RX "))
                rx << simLines.at(i).mid(3);
        return rx;
    }

    void connectTree()
    {
        const int mark = simLines.size();
        // mid(4) drops the "PTY " prefix and leaves the port path.
        console->window().serialCombo()->setCurrentText(simLines.first().mid(4));
        QTest::mouseClick(console->window().findChild<QPushButton *>("btnConetaCom"), Qt::LeftButton);
        // On failure the message shows status panel 0, where the console reports the error.
        QVERIFY2(console->treeLink().isOpen(), qPrintable(console->window().statusPanel(0)));
        // The console sends "check@" on connecting; waiting for it means the link is up before the
        // slot goes on.
        QTRY_VERIFY(received(mark).contains("check@"));
    }

    // Opens the settings window, runs body inside it and closes it.
    void withSettings(const std::function<void(TfrmCofiguracoes &)> &body)
    {
        bool ran = false;
        // trigger() below runs the window modally and blocks; the timer fires inside that loop,
        // finds the window and runs body.
        QTimer::singleShot(0, this, [&] {
            auto *w = qobject_cast<TfrmCofiguracoes *>(console->settingsWindow());
            QVERIFY(w);
            // Rejects the window when the lambda is left, even if a QVERIFY in body returned
            // early; ran then stays false and the caller's check fails.
            auto close = qScopeGuard([w] { w->reject(); });
            body(*w);
            ran = true;
        });
        console->window().findChild<QAction *>("Configuraes1")->trigger();
        QVERIFY(ran);
        // After closing, the console no longer holds a settings window.
        QVERIFY(!console->settingsWindow());
    }
    template <typename W>
    static W *in(QWidget &w, const QString &name)
    {
        W *found = w.findChild<W *>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    static void pick(QWidget &w, const QString &group, const QString &caption)
    {
        for (auto *b : in<QGroupBox>(w, group)->findChildren<QRadioButton *>())
            if (b->text() == caption)
                return QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        qWarning("no item %s in %s", qPrintable(caption), qPrintable(group));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(beginConsole("settingsapp"));
        REQUIRE_DB(*db);
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO) VALUES (1, 'COPA TESTE')");
        db->exec("INSERT INTO evento (CODIGO, EVENTO, COD_CAMPEONATO) VALUES (5, 'ETAPA 1', 1)");
        db->exec("INSERT INTO configuracao (EQUIPAMENTO, LADO_PISTA, S_50M, S_100M, IDIOMA) "
                 "VALUES ('E', 'E', '100M', '201M', 'PORT')");
        db->exec("INSERT INTO organizador (CODIGO, ORGANIZADOR, OP_MONITOR, COD_EVENTO_ABERTO) "
                 "VALUES (1, 'ORGANIZADOR', '1', 5)");
        openDataModule();
        dm->qryOrganizador->open();
        // This address is what edtIP and the QR code in addressAndQrCode show.
        dm->IPServidor = "192.168.7.21";
        livePort = freeTcpPort();
        qputenv("RACE_LIVE_PORT", QByteArray::number(livePort));
        console = std::make_unique<ConsoleApp>(*conn, *dm, dialogs, freeTcpPort());
        console->loadRaceContext();
        console->window().show();

        connect(&sim, &QProcess::readyReadStandardOutput, this, &TestSettingsApp::readSim);
        // The simulator's path is fixed at build time by TREE_SIM_PATH.
        sim.start(QStringLiteral(TREE_SIM_PATH), {});
        QVERIFY(sim.waitForStarted());
        // The first line names the port that connectTree selects.
        QTRY_VERIFY(!simLines.isEmpty());
        QVERIFY(simLines.first().startsWith("PTY "));
    }

    void cleanupTestCase()
    {
        // Asks the simulator to stop and kills it if it has not finished within 3 seconds.
        sim.terminate();
        if (!sim.waitForFinished(3000))
            sim.kill();
        endConsole();
    }

    void controllerGroupsWaitForTheTreePort()
    {
        // Runs before any connect: the controller groups stay disabled and the note says the
        // controller is disconnected.
        withSettings([](TfrmCofiguracoes &w) {
            QVERIFY(!in<QGroupBox>(w, "gbControladora")->isEnabled());
            QVERIFY(!in<QGroupBox>(w, "rgTotalPlacar")->isEnabled());
            QVERIFY(!in<QGroupBox>(w, "gbTestePainel")->isEnabled());
            const QString note = in<QLabel>(w, "lblControladora")->text();
            QVERIFY2(note.contains("desconectada"), qPrintable(note));
        });
    }

    void openingSendsNothing()
    {
        connectTree();
        const int mark = simLines.size();
        withSettings([](TfrmCofiguracoes &w) {
            QVERIFY(in<QGroupBox>(w, "gbControladora")->isEnabled());
            // The state's selections, shown without a command.
            QVERIFY(in<QGroupBox>(w, "rgTotalPlacar")->findChildren<QRadioButton *>().first()->isChecked());
            QCOMPARE(in<QSlider>(w, "TrackBar1")->value(), 5);
        });
        // Sent after the window closed so the wait has a line to find; the exact list then proves
        // opening and closing sent nothing.
        console->treeLink().write("check@");
        QTRY_VERIFY(received(mark).contains("check@"));
        QCOMPARE(received(mark), QStringList({"check@"}));
    }

    void eachControlSendsItsCommand_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("command");
        // The first tree mode sends the pro command: the controller's firmware names them so.
        QTest::newRow("fulltree") << "rgModeTree" << "FULLTREE" << "btnConfModo" << "treepro@";
        QTest::newRow("protree") << "rgModeTree" << "PROTREE" << "btnConfModo" << "treedrag@";
        QTest::newRow("handicap") << "rgModeTree" << "HANDICAP" << "btnConfModo" << "treehandicap@";
        QTest::newRow("lista") << "rgModeTree" << "LISTA" << "btnConfModo" << "treelista@";
        // Rows with no button send as soon as the choice is picked.
        QTest::newRow("placar total") << "rgTotalPlacar" << "TOTAL" << "" << "PLACAR-TOTAL@";
        QTest::newRow("placar pista") << "rgTotalPlacar" << "PISTA" << "" << "PLACAR-PISTA@";
        QTest::newRow("tempos nao") << "rgTempoPlacar" << "NAO" << "" << "PLACAR-OFF@";
        QTest::newRow("tempos sim") << "rgTempoPlacar" << "SIM" << "" << "PLACAR-ON@";
    }
    void eachControlSendsItsCommand()
    {
        QFETCH(QString, group);
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(QString, command);
        // Earlier slots may have closed the port, so it is reopened only when needed.
        if (!console->treeLink().isOpen())
            connectTree();
        const int mark = simLines.size();
        withSettings([&](TfrmCofiguracoes &w) {
            pick(w, group, item);
            if (!button.isEmpty())
                QTest::mouseClick(in<QPushButton>(w, button), Qt::LeftButton);
            QTRY_VERIFY(received(mark).contains(command));
        });
        // Exactly one command per choice, with nothing else sent.
        QCOMPARE(received(mark), QStringList({command}));
        if (group == "rgTotalPlacar")
            QCOMPARE(console->window().statusPanel(3), item == "TOTAL" ? "Placar = TOTAL" : "Placar = PISTA");
    }

    void lampIntervalAndBrightness()
    {
        if (!console->treeLink().isOpen())
            connectTree();
        const int mark = simLines.size();
        withSettings([&](TfrmCofiguracoes &w) {
            // The interval is sent by btnConfLamp as "tmrlamp450@"; moving the slider sends "XW3@"
            // without any button.
            in<QComboBox>(w, "cbTmrLamp")->setCurrentText("450");
            QTest::mouseClick(in<QPushButton>(w, "btnConfLamp"), Qt::LeftButton);
            in<QSlider>(w, "TrackBar1")->setValue(3);
            QTRY_VERIFY(received(mark).contains("XW3@"));
        });
        QCOMPARE(received(mark), QStringList({"tmrlamp450@", "XW3@"}));
        // After sending, the state, the interval label and the main window's own combo all hold
        // 450.
        QCOMPARE(console->state().Cadencia, 450);
        QCOMPARE(console->display().text("lblInterval"), QString("450"));
        QCOMPARE(console->window().findChild<QComboBox *>("cbTmrLamp")->currentText(), QString("450"));
        // The next opening shows what was sent.
        withSettings([](TfrmCofiguracoes &w) {
            QCOMPARE(in<QComboBox>(w, "cbTmrLamp")->currentText(), QString("450"));
            QCOMPARE(in<QSlider>(w, "TrackBar1")->value(), 3);
        });
    }

    void aFailedCommandLeavesTheStateAsItWas()
    {
        if (!console->treeLink().isOpen())
            connectTree();
        const int before = console->state().Cadencia;
        withSettings([&](TfrmCofiguracoes &w) {
            // The port is closed while the window is open, so the next send fails; the new value
            // differs from the current one, 700 when it is 800 and 800 otherwise.
            emit console->window().disconnectRequested(false); // closed while the window is open
            in<QComboBox>(w, "cbTmrLamp")->setCurrentText(before == 800 ? "700" : "800");
            QTest::mouseClick(in<QPushButton>(w, "btnConfLamp"), Qt::LeftButton);
        });
        QCOMPARE(console->state().Cadencia, before);
        QVERIFY2(!console->window().statusPanel(0).isEmpty(), "the failure reaches the status bar");
        // Reconnects for the slots after this one.
        connectTree();
    }

    void displayTestRunsAndStops()
    {
        if (!console->treeLink().isOpen())
            connectTree();
        const int mark = simLines.size();
        withSettings([&](TfrmCofiguracoes &w) {
            auto *button = in<QPushButton>(w, "btnTestePainel");
            QTest::mouseClick(button, Qt::LeftButton);
            // The button's caption toggles between running and idle.
            QCOMPARE(button->text(), QString("Testes em execução"));
            QTRY_VERIFY(received(mark).contains("XA101@"));
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(button->text(), QString("Iniciar Testes"));
            QVERIFY(!in<QLabel>(w, "lblPainelXA")->text().isEmpty());
        });
        const QStringList rx = received(mark);
        // The test sweeps the lanes in this order; only the first five commands are compared
        // because more may follow before the stop.
        QCOMPARE(rx.mid(0, 5), QStringList({"XA100@", "YA100@", "XB100@", "YB100@", "XA101@"}));
    }

    void storedCodesAndAQueuedNumberSurviveTheWindow()
    {
        withSettings([&](TfrmCofiguracoes &w) {
            // These choices are stored only when the window closes: inside it LADO_PISTA is still
            // E, after it D.
            pick(w, "rgLadoPista", "ESQUERDA");
            pick(w, "rgTicket", "VEL 57MM");
            pick(w, "rgIdioma", "EN");
            pick(w, "rgOpMonitor", "2");
            // Another station queues a number while the window is open; the console re-reads.
            db->exec("UPDATE configuracao SET NEXT_PILA = '77'");
            console->driverEntry().queued().refresh();
            QCOMPARE(db->scalar("SELECT LADO_PISTA FROM configuracao").toString(), QString("E"));
        });
        QCOMPARE(db->scalar("SELECT LADO_PISTA FROM configuracao").toString(), QString("D"));
        QCOMPARE(db->scalar("SELECT IMPRESSORA_TICKET FROM configuracao").toString(), QString("V"));
        QCOMPARE(db->scalar("SELECT IDIOMA FROM configuracao").toString(), QString("EN"));
        QCOMPARE(db->scalar("SELECT NEXT_PILA FROM configuracao").toString(), QString("77"));
        QCOMPARE(db->scalar("SELECT OP_MONITOR FROM organizador").toString(), QString("2"));
    }

    void splitsThatDoNotIncreaseAreRefused()
    {
        dialogs.shown.clear();
        withSettings([&](TfrmCofiguracoes &w) {
            pick(w, "rgSensor50", "201M");
            // Index 1 is the 100M button, which stays checked because 201M is refused for the 50m
            // sensor.
            auto *kept = in<QGroupBox>(w, "rgSensor50")->findChildren<QRadioButton *>().at(1);
            QVERIFY(kept->isChecked()); // "100M" as stored
        });
        // One refusal dialog, and the stored value is unchanged.
        QCOMPARE(dialogs.texts(), QStringList({"A distância do Sensor 100M deve ser maior que a do Sensor 50M !"}));
        QCOMPARE(db->scalar("SELECT S_50M FROM configuracao").toString(), QString("100M"));
    }

    // A language chosen in the window is stored and reaches the console's captions on close.
    void aChosenLanguageCaptionsTheConsole()
    {
        // EN is stored as EN and the console's captions switch on close; PT-BR is stored as PORT.
        withSettings([](TfrmCofiguracoes &w) { pick(w, "rgIdioma", "EN"); });
        QCOMPARE(db->scalar("select IDIOMA from configuracao").toString(), QStringLiteral("EN"));
        QCOMPARE(console->window().findChild<QAbstractButton *>("btnMiniPlacar")->text(), QStringLiteral("TV Scoreboard"));
        withSettings([](TfrmCofiguracoes &w) { pick(w, "rgIdioma", "PT-BR"); });
        QCOMPARE(console->window().findChild<QAbstractButton *>("btnMiniPlacar")->text(), QStringLiteral("Placar TV"));
        QCOMPARE(db->scalar("select IDIOMA from configuracao").toString(), QStringLiteral("PORT"));
    }

    void addressAndQrCode()
    {
        // The temporary directory and its picture go when the slot ends.
        QTemporaryDir dir;
        const QString file = dir.filePath("qr.png");
        withSettings([&](TfrmCofiguracoes &w) {
            QCOMPARE(in<QLineEdit>(w, "edtIP")->text(), QString("192.168.7.21"));
            QVERIFY(in<QLabel>(w, "imgQR")->pixmap().save(file));
        });
        QProcess zbar;
        // zbarimg decodes the saved QR picture; --raw -q prints only its contents.
        zbar.start("zbarimg", {"--raw", "-q", file});
        QVERIFY(zbar.waitForFinished(10000));
        QCOMPARE(QString::fromLatin1(zbar.readAllStandardOutput()).trimmed(), QString("192.168.7.21"));
    }

    void weatherConnectNeedsAPortThenOpensIt()
    {
        QProcess weather;
        weather.start(QStringLiteral(WEATHER_SIM_PATH), {"--quiet"});
        QVERIFY(weather.waitForStarted());
        QTRY_VERIFY(weather.canReadLine());
        // The weather simulator's first line names its port after a four-character prefix.
        const QString pty = QString::fromLatin1(weather.readLine()).trimmed().mid(4);
        dialogs.shown.clear();
        withSettings([&](TfrmCofiguracoes &w) {
            auto *button = in<QPushButton>(w, "btnComunicar");
            // The first click, with no port chosen, only raises the selection dialog and leaves
            // the caption unchanged.
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(button->text(), QString("Comunicar"));
            in<QComboBox>(w, "cbPortaEstacao")->setCurrentText(pty);
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(button->text(), QString("CONECTADO!"));
            QVERIFY(!button->isEnabled());
        });
        QCOMPARE(dialogs.texts(), QStringList({"Selecione a porta de Comunicação !"}));
        QVERIFY(console->weatherLink().isOpen());
        QVERIFY(console->weather().tmrEstacao().isActive());
        // The station is polled every 15000 ms once connected.
        QCOMPARE(console->weather().tmrEstacao().interval(), 15000);
        weather.write("emit\n");
        // A reading from the station reaches status panel 5, marked by "| T: ".
        QTRY_VERIFY(console->window().statusPanel(5).contains("| T: "));
        weather.closeWriteChannel();
        // Either the simulator has already ended after its input closed, or it must end within 5
        // seconds.
        QVERIFY(weather.state() == QProcess::NotRunning || weather.waitForFinished(5000));
        console->weatherLink().close();
    }

    void equipmentChangeClosesTheControllerPort()
    {
        if (!console->treeLink().isOpen())
            connectTree();
        // Choosing another equipment closes the controller's port and updates lblEquip.
        withSettings([&](TfrmCofiguracoes &w) { pick(w, "rgEquipamento", "KELVITRON"); });
        QVERIFY(!console->treeLink().isOpen());
        QCOMPARE(console->display().text("lblEquip"), QString("KELVITRON"));
        withSettings([&](TfrmCofiguracoes &w) {
            QVERIFY(!in<QGroupBox>(w, "gbControladora")->isEnabled());
            pick(w, "rgEquipamento", "ZAK");
        });
        // With the port closed the second choice is still stored, as code E.
        QCOMPARE(db->scalar("SELECT EQUIPAMENTO FROM configuracao").toString(), QString("E"));
    }

    // Off unless enabled; switched on from the network tab, whose address and QR code lead
    // to the page, served at once.
    void livePageFromTheNetworkTab()
    {
        QVERIFY(!console->liveResults().isRunning());
        QString shown;
        QTemporaryDir dir;
        const QString file = dir.filePath("live.png");
        withSettings([&](TfrmCofiguracoes &w) {
            auto *on = in<QAbstractButton>(w, "ckAoVivo");
            QVERIFY(!on->isChecked());
            QVERIFY(in<QLineEdit>(w, "edtAoVivo")->isHidden());
            on->click();
            QVERIFY(on->isChecked());
            shown = in<QLineEdit>(w, "edtAoVivo")->text();
            QVERIFY(in<QLabel>(w, "imgQRAoVivo")->pixmap().save(file));
        });
        QVERIFY(console->liveResults().isRunning());
        QVERIFY2(QRegularExpression(QStringLiteral("^http://[0-9a-f.:\\[\\]]+:%1/$").arg(livePort)).match(shown).hasMatch(),
                 qPrintable(shown));
        QProcess zbar;
        zbar.start("zbarimg", {"--raw", "-q", file});
        QVERIFY(zbar.waitForFinished(10000));
        // The QR code carries exactly the address shown in the box.
        QCOMPARE(QString::fromLatin1(zbar.readAllStandardOutput()).trimmed(), shown);

        QTcpSocket page;
        // A minimal GET is sent as soon as the socket connects.
        connect(&page, &QTcpSocket::connected, &page, [&] { page.write("GET / HTTP/1.1\r\n\r\n"); });
        page.connectToHost(QHostAddress::LocalHost, livePort);
        QByteArray answer;
        // Reads accumulate until the page's closing html tag arrives.
        QTRY_VERIFY((answer += page.readAll(), answer.contains("</html>")));
        QVERIFY(answer.startsWith("HTTP/1.1 200 OK"));

        // Reopened, the window shows the page as running.
        withSettings([&](TfrmCofiguracoes &w) {
            QVERIFY(in<QAbstractButton>(w, "ckAoVivo")->isChecked());
            QCOMPARE(in<QLineEdit>(w, "edtAoVivo")->text(), shown);
        });
    }

    // Pictures to look at: set NIVORAX_SCREENSHOT_DIR.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the settings window");
        if (!console->treeLink().isOpen())
            connectTree();
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
            console->window().resize(size);
            withSettings([&](TfrmCofiguracoes &w) {
                auto *tabs = in<QTabWidget>(w, "PageControl1");
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    const QPixmap shot = w.grab();
                    // Every tab must fit within the window size under test.
                    QVERIFY(shot.width() <= size.width() && shot.height() <= size.height());
                    QVERIFY(shot.save(QStringLiteral("%1/settings-%2-tab%3.png").arg(dir).arg(size.width()).arg(i + 1)));
                }
            });
        }
    }
};

QTEST_MAIN(TestSettingsApp)
#include "tst_settingsapp.moc"
