/*
 * Drives a fully assembled console through its main window the way an operator does: connect
 * presses that start the HTTP push listener, requests that must leave the screen unchanged, the
 * companion launchers behind a label, a tool button and a menu action, the updater due check and
 * the running indicators. The database, data module, dialog recorder, program folder and console
 * pointer are inherited from AssembledConsole. initTestCase seeds the race rows once; init builds
 * a new console on free ports for each test, so logs and recorded dialogs start empty each time.
 */
#include "app/AssembledConsole.h"
#include "HttpExchange.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// The console's companion launchers, running indicators and HTTP endpoint, reached through
// its window as the operator reaches them.
class TestConsoleLaunch : public QObject, AssembledConsole
{
    Q_OBJECT

    void pressConnect(const QString &portText)
    {
        // Sets the serial port choice and then presses the connect button, which also starts the
        // HTTP listener.
        console->window().serialCombo()->setCurrentText(portText);
        QTest::mouseClick(console->window().findChild<QPushButton *>("btnConetaCom"), Qt::LeftButton);
    }

    QString startLine() const
    {
        // The debug-log line each successful start writes, for the listener's current port.
        return QStringLiteral("15:04:05  Servidor HTTP ON na porta %1 (endpoint /push).")
            .arg(console->httpListener().port());
    }

    // Every text, state and colour the operator can see on the console.
    QStringList screen() const
    {
        // Hidden labels and disabled buttons are marked, so a change of visibility or state also
        // changes the snapshot.
        QStringList out;
        for (const QLabel *l : console->window().findChildren<QLabel *>())
            out << l->objectName() + '=' + l->text() + (l->isVisible() ? "" : " (hidden)");
        for (const QAbstractButton *b : console->window().findChildren<QAbstractButton *>())
            out << b->objectName() + '=' + b->text() + (b->isEnabled() ? "" : " (off)");
        // The three indicator shapes by colour name.
        for (const char *shape : {"spEnviaWhats", "spNuvix", "spMataMata"})
            out << QString::fromLatin1(shape) + '=' + console->display().color(shape).name();
        // Both logs are part of the snapshot, so any logged line counts as a change.
        out << console->debugLog().lines() << console->runLog().lines();
        return out;
    }

private slots:
    void initTestCase()
    {
        // Fails the case at once if the console's environment could not be prepared.
        QVERIFY(beginConsole("consolelaunch"));
        REQUIRE_DB(*db);
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO) VALUES (1, 'COPA TESTE')");
        db->exec("INSERT INTO evento (CODIGO, EVENTO, LOCAL, COD_CAMPEONATO) VALUES (5, 'ETAPA 1', 'AUTODROMO', 1)");
        db->exec("INSERT INTO configuracao (EQUIPAMENTO) VALUES ('E')");
        // DT_CONEX_SITE is one day before the day the updater tests treat as today, and
        // COD_EVENTO_ABERTO points at event 5 inserted above.
        db->exec("INSERT INTO organizador (CODIGO, ORGANIZADOR, DT_CONEX_SITE, COD_EVENTO_ABERTO) "
                 "VALUES (1, 'ORGANIZADOR', '2026-03-04', 5)");
        // Opened only after the rows exist, so its queries see them.
        openDataModule();
    }

    void init()
    {
        REQUIRE_DB(*db);
        // Dialogs are kept across tests, so each test clears them itself.
        dialogs.shown.clear();
        console = std::make_unique<ConsoleApp>(*conn, *dm, dialogs, HttpExchange::freePort());
        console->loadRaceContext();
        // Moves the listener to another free port before any press starts it.
        console->httpListener().setPort(HttpExchange::freePort());
        // Shown so isVisible gives the real visibility in screen().
        console->window().show();
    }

    // Destroying the console ends its listener and timers before the next test.
    void cleanup() { console.reset(); }

    void cleanupTestCase()
    {
        endConsole();
    }

    void everyConnectPressLogsTheStartLine()
    {
        // No port chosen: the port message, and the endpoint starts all the same.
        pressConnect(QStringLiteral("> Selecione <"));
        // Pressed twice: each press shows the port message once and logs its own start line.
        pressConnect(QStringLiteral("> Selecione <"));
        QCOMPARE(dialogs.texts(), QStringList(2, QStringLiteral("Selecione a porta de Comunicação !")));
        QCOMPARE(console->debugLog().lines(), QStringList({startLine(), startLine()}));
        QVERIFY(console->httpListener().isListening());
    }

    void wifiLeavesTheEndpointOff()
    {
        // With WiFi chosen the port message still appears, but nothing is logged and the listener
        // stays off.
        pressConnect(QStringLiteral("WiFi"));
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Selecione a porta de Comunicação !")});
        QCOMPARE(console->debugLog().lines(), QStringList());
        QVERIFY(!console->httpListener().isListening());
    }

    void busyPortLogsTheErrorAndTheConsoleGoesOn()
    {
        QTcpServer busy;
        // Holding a port in this process makes the listener's start on it fail.
        QVERIFY(busy.listen(QHostAddress::Any, 0));
        console->httpListener().setPort(busy.serverPort());
        pressConnect(QStringLiteral("> Selecione <"));
        QCOMPARE(console->debugLog().lines().size(), 1);
        const QString line = console->debugLog().lines().first();
        QVERIFY2(line.startsWith(QStringLiteral("15:04:05  Erro ao ligar servidor: ")), qPrintable(line));
        QVERIFY(!console->httpListener().isListening());
        // Nothing reached the program's error handler; the next press tries again.
        QCOMPARE(console->runLog().lines(), QStringList());
        busy.close();
        // With the port free again, the same press starts the listener.
        pressConnect(QStringLiteral("> Selecione <"));
        QCOMPARE(console->debugLog().lines().last(), startLine());
    }

    void requestsChangeNothingOnTheConsole()
    {
        pressConnect(QStringLiteral("> Selecione <"));
        QVERIFY(console->httpListener().isListening());
        // Let the console's own hub connection settle first: it logs a line of its own.
        console->companions().activate();
        QTRY_VERIFY(console->companions().client().isConnected());
        QTRY_COMPARE(console->companions().hub().connectionCount(), 1);
        QTRY_VERIFY(console->debugLog().text().contains(QStringLiteral("Servidor :> Conectado")));
        // Taken after the hub connection's own log line, so only the requests below could change
        // it.
        const QStringList before = screen();
        const quint16 port = console->httpListener().port();
        // Content-Length 18 is the length of "lblRA=9.999&Stop=s": 11 + 1 + 6 bytes; the body
        // names a label and a value, and still nothing on screen may change.
        QCOMPARE(HttpExchange::status(HttpExchange::request(
                     port, "POST /push HTTP/1.1\r\nContent-Length: 18\r\n\r\nlblRA=9.999&Stop=s")),
                 200);
        QCOMPARE(HttpExchange::status(HttpExchange::request(port, "GET /lblPilotoA?texto=X HTTP/1.1\r\n\r\n")), 200);
        // A line that is not HTTP gets 400.
        QCOMPARE(HttpExchange::status(HttpExchange::request(port, "reler@check@\r\n\r\n")), 400);
        // Lets any queued update land before the screen is compared.
        QTest::qWait(50);
        QCOMPARE(screen(), before);
    }

    void launchersNameTheMissingFile_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("file");
        // Trigger object names and the file each launcher looks for in the program folder.
        QTest::newRow("double click WhatsApp") << QStringLiteral("lblWhatps") << QStringLiteral("zak_EnvioWhatsapp.exe");
        QTest::newRow("double click Nuvix") << QStringLiteral("lblNuvix") << QStringLiteral("nuvix.exe");
        QTest::newRow("Web button") << QStringLiteral("btnExportWeb") << QStringLiteral("zak_transfereWeb.exe");
        QTest::newRow("update menu item") << QStringLiteral("VerificarAtuliazao1") << QStringLiteral("nivorax_updt.exe");
    }
    void launchersNameTheMissingFile()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, file);
        TfrmPrincipal &w = console->window();
        // The kind of trigger follows from which child type carries the name: a label is
        // double-clicked, a tool button clicked, anything else must be a menu action.
        if (auto *label = w.findChild<QLabel *>(trigger)) {
            QTest::mouseDClick(label, Qt::LeftButton);
        } else if (auto *button = w.findChild<QToolButton *>(trigger)) {
            QCOMPARE(button->toolTip(), QStringLiteral("Eviar Site"));
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            auto *action = w.findChild<QAction *>(trigger);
            QVERIFY(action);
            QCOMPARE(action->text(), QStringLiteral("Verificar Atuliazação"));
            action->trigger();
        }
        // No companion is installed in this suite, so each launcher reports its file missing with
        // the full program-folder path.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Programa não encontrado: ") + programDir.filePath(file)});
    }

    void updaterCheckFollowsTheOrganizerRow_data()
    {
        QTest::addColumn<QString>("lastContact");
        QTest::addColumn<bool>("due");
        QTest::newRow("yesterday") << QStringLiteral("'2026-03-04'") << true;
        QTest::newRow("never") << QStringLiteral("NULL") << true;
        QTest::newRow("today") << QStringLiteral("'2026-03-05'") << false;
    }
    void updaterCheckFollowsTheOrganizerRow()
    {
        QFETCH(QString, lastContact);
        QFETCH(bool, due);
        // The row value is a SQL literal, quoted date or NULL, spliced in as given.
        db->exec("UPDATE organizador SET DT_CONEX_SITE=" + lastContact + " WHERE CODIGO=1");
        dm->qryOrganizador->close();
        // Reopening the query makes the console read the updated row.
        dm->qryOrganizador->open();
        // Lines logged before the check, so only the lines it adds are compared.
        const int logged = console->debugLog().lines().size();
        console->checkUpdaterDue();
        // A missing updater does not hold up the start-up with a message box; the log says it.
        QVERIFY(dialogs.texts().isEmpty());
        const QStringList added = console->debugLog().lines().mid(logged);
        QCOMPARE(added.size(), due ? 1 : 0);
        if (due)
            QVERIFY(added.first().endsWith(QStringLiteral("  Programa não encontrado: ")
                                           + programDir.filePath("nivorax_updt.exe")));
    }

    void runningIndicatorsPaintTheConsole()
    {
        CompanionIndicators &indicators = console->companionIndicators();
        QVERIFY(indicators.timer().isActive());
        QCOMPARE(indicators.timer().interval(), 10000);
        // Painted green first, so a red result shows the check ran and repainted it.
        console->display().setColor("spNuvix", QColor(0, 128, 0));
        indicators.check();
        // No cloud-sync program runs here.
        QCOMPARE(console->display().color("spNuvix"), QColor(255, 0, 0));
    }
};

// A full application is needed, because the window and its widgets are shown.
QTEST_MAIN(TestConsoleLaunch)
#include "tst_consolelaunch.moc"
