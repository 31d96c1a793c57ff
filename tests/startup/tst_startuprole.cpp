#include "app/ConsoleApp.h"
#include "common/ProgramFolder.h"
#include "DiscoveryPing.h"
#include "StartupFixture.h"
#include "support/FreePorts.h"

#include <QLabel>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

// The console's network role at start-up: the main computer answers the discovery with the
// server address until the console goes; a client shows "Cliente".
class TestStartupRole : public QObject
{
    Q_OBJECT
    StartupFixture fx{QStringLiteral("startuprole")};
    QTemporaryDir programDir;


private slots:
    void initTestCase()
    {
        ProgramFolder::setPath(programDir.path());
        QVERIFY2(fx.setUp(), qPrintable(fx.db.error()));
    }
    void init() { fx.dialogs.shown.clear(); }

    void mainComputerAnswersUntilTheConsoleGoes()
    {
        const quint16 port = freeUdpPort();
        auto console = std::make_unique<ConsoleApp>(fx.connection, *fx.dm, fx.dialogs, freeTcpPort());
        fx.dm->ServidorEncontrado = QStringLiteral("N");
        fx.dialogs.answers = {true};
        console->chooseNetworkRole(fx.dialogs, port);
        QCOMPARE(fx.dialogs.texts(), QStringList{"Computador Principal ??"});
        QCOMPARE(fx.dm->ServidorLocal, QStringLiteral("S"));
        QCOMPARE(console->display().text("lblRede"), QStringLiteral("Server"));
        QCOMPARE(console->window().findChild<QLabel *>("lblRede")->text(), QStringLiteral("Server"));
        QVERIFY(console->debugLog().lines().contains("SERVIDOR UDP ativado"));
        // The address is settled after the question and answered as it is then.
        fx.dm->IPServidor = QStringLiteral("192.168.1.20");
        QCOMPARE(pingDiscovery(port), QStringList{"192.168.1.20"});
        console.reset();
        QVERIFY(pingDiscovery(port).isEmpty());
    }

    // Another program holds the port: this PC is still the main computer (the operator said
    // so), but nobody can find it, and the console says so instead of claiming the server.
    void answererThatCannotBindIsReported()
    {
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, 0));
        ConsoleApp console(fx.connection, *fx.dm, fx.dialogs, freeTcpPort());
        fx.dm->ServidorEncontrado = QStringLiteral("N");
        fx.dialogs.answers = {true};
        console.chooseNetworkRole(fx.dialogs, holder.localPort());
        QCOMPARE(fx.dm->ServidorLocal, QStringLiteral("S"));
        QVERIFY(!console.debugLog().lines().contains("SERVIDOR UDP ativado"));
        QCOMPARE(console.display().text("lblRede"), QString());
        const QString reported = console.window().statusPanel(0);
        QVERIFY2(reported.startsWith(QStringLiteral("SERVIDOR UDP não ativado na porta %1: ").arg(holder.localPort())),
                 qPrintable(reported));
        QCOMPARE(console.runLog().lines().last(), reported);
    }

    void clientShowsItsRole()
    {
        ConsoleApp console(fx.connection, *fx.dm, fx.dialogs, freeTcpPort());
        fx.dm->ServidorEncontrado = QStringLiteral("S");
        const quint16 port = freeUdpPort();
        console.chooseNetworkRole(fx.dialogs, port);
        QVERIFY(fx.dialogs.shown.isEmpty());
        QCOMPARE(console.display().text("lblRede"), QStringLiteral("Cliente"));
        QVERIFY(!console.debugLog().lines().contains("SERVIDOR UDP ativado"));
        QVERIFY(pingDiscovery(port).isEmpty());
    }

    void statusBarNamesTheDatabaseServer()
    {
        ConsoleApp console(fx.connection, *fx.dm, fx.dialogs, freeTcpPort());
        fx.connection.setHost(QStringLiteral("10.1.1.4"));
        console.showDatabaseServer();
        QCOMPARE(console.window().statusPanel(4), QStringLiteral("10.1.1.4"));
        fx.connection.setHost(fx.db.settings().host);
    }
};

QTEST_MAIN(TestStartupRole)
#include "tst_startuprole.moc"
