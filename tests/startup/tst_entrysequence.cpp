/*
 * Runs EntrySequence::run from start to finish against the fixture's database, with a 20 ms timer
 * acting as the operator on whichever modal window is active. The per-test state is shared by the
 * operator lambda and the test bodies: the scripted answers in fx.dialogs, cancelLogin,
 * loginPassword and the "seen" log. init resets all of it, gives each test a fresh discovery port,
 * seeds bd.ini, and sets COD_EVENTO_ABERTO to 10. Each test builds Options through options(),
 * which keeps discovery on loopback. cleanup destroys the timer before the next test's
 * EntrySequence exists.
 */
#include "app/ConsoleApp.h"
#include "app/EntrySequence.h"
#include "common/ProgramFolder.h"
#include "DiscoveryPing.h"
#include "net/ui/TfrmAbertura.h"
#include "StartupFixture.h"
#include "support/FreePorts.h"

#include <QApplication>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUdpSocket>
#include <QtTest>

// The whole entry, from the splash to the console window, with the operator's answers
// scripted: the question, the login window and the event window.
class TestEntrySequence : public QObject
{
    Q_OBJECT
    StartupFixture fx{QStringLiteral("entryseq")};
    // Becomes the program folder in initTestCase and holds the bd.ini that each run reads and
    // rewrites.
    QTemporaryDir dir;
    // Refreshed in init. The client test binds its fake server on this same port so the sequence's
    // PING reaches it.
    quint16 discoveryPort = 0;

    // What the operator does in each modal window, and what the splash showed meanwhile.
    QString loginPassword = QStringLiteral("12345");
    // Read by the operator lambda: when set, the login window is cancelled instead of confirmed.
    bool cancelLogin = false;
    // One entry per modal window handled, as "objectName|splash status|gauge value", captured when
    // the window is first seen.
    QStringList seen;
    // Owned here rather than by the test so cleanup can stop it. Its lambda captures the
    // EntrySequence by reference, and that object dies when the test returns.
    std::unique_ptr<QTimer> operatorTimer;


    // Each call asks freeTcpPort for a new hub port, so a test calls it once per run. The 200 ms
    // discovery timeout keeps the "nobody answered" path quick.
    EntrySequence::Options options() const
    {
        EntrySequence::Options o;
        o.discovery.port = discoveryPort;
        o.discovery.broadcast = QHostAddress(QHostAddress::LocalHost);
        o.discovery.timeoutMs = 200;
        o.discovery.directedBroadcasts = {}; // the LAN is not asked from a test
        o.database = fx.db.settings();
        o.iniPath = dir.filePath(QStringLiteral("bd.ini"));
        o.hubPort = freeTcpPort();
        return o;
    }

    // Polls for the active modal window and acts on it once. The dynamic property "operated" marks
    // a window already handled, so later ticks before it closes do nothing. The login window gets
    // loginPassword typed in, or is cancelled; every other window is only confirmed.
    void operate(EntrySequence &entry)
    {
        operatorTimer = std::make_unique<QTimer>();
        operatorTimer->setInterval(20);
        connect(operatorTimer.get(), &QTimer::timeout, this, [this, &entry] {
            QWidget *w = QApplication::activeModalWidget();
            // Nothing to do until a visible modal window exists while the splash is still up.
            // Windows shown after the splash is gone are left alone.
            if (!w || !w->isVisible() || !entry.splash() || w->property("operated").toBool())
                return;
            w->setProperty("operated", true);
            seen << w->objectName() + QLatin1Char('|') + entry.splash()->status() + QLatin1Char('|')
                        + QString::number(entry.splash()->gaugeValue());
            if (w->objectName() == QLatin1String("TfrmLogin")) {
                if (cancelLogin) {
                    w->findChild<QToolButton *>("btnCancelar")->click();
                    return;
                }
                w->findChild<QLineEdit *>("edtSenha")->setText(loginPassword);
            }
            w->findChild<QToolButton *>("btnConfirmar")->click();
        });
        operatorTimer->start();
    }

    // Returns an empty array when bd.ini cannot be opened, so a missing file fails the comparison
    // instead of crashing.
    QByteArray iniFile() const
    {
        QFile f(dir.filePath(QStringLiteral("bd.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // The program folder must point at the temporary directory before the fixture starts. The
    // fixture's data module is dropped because EntrySequence creates the one under test.
    void initTestCase()
    {
        ProgramFolder::setPath(dir.path());
        QVERIFY2(fx.setUp(), qPrintable(fx.db.error()));
        fx.dm.reset(); // the sequence builds its own
    }
    // Each test's operator acts on that test's sequence only.
    void cleanup() { operatorTimer.reset(); }
    // bd.ini is rewritten with an ON marker and seeded values so each test can check exactly what
    // the run changed. The open event goes back to 10 so a recorded 12 proves the sequence wrote
    // it.
    void init()
    {
        fx.dialogs.shown.clear();
        fx.dialogs.answers.clear();
        seen.clear();
        cancelLogin = false;
        discoveryPort = freeUdpPort();
        fx.db.exec("update organizador set COD_EVENTO_ABERTO=10");
        QFile ini(dir.filePath(QStringLiteral("bd.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("servidorON1.2.3.4\n3.7\nport=3307\n");
    }

    // With no discovery reply and the question answered yes, this PC becomes the server. Login
    // appears at gauge 64 (four steps of 16) and event choice at 80. bd.ini's first line becomes
    // servidorOFF plus the own address, the second line changes from 3.7 to 3.8, and the port line
    // stays.
    void nobodyAnsweredThisPcBecomesTheMainComputer()
    {
        fx.dialogs.answers = {true};
        EntrySequence entry(fx.dialogs);
        operate(entry);
        QCOMPARE(entry.run(options()), EntrySequence::Outcome::Run);
        // Computed the same way the sequence picks this PC's address, so the expectations follow
        // the machine running the test.
        const QString own = ServerDiscovery::chooseAddress(ServerDiscovery::localIPv4Addresses());

        QCOMPARE(fx.dialogs.texts(), QStringList{"Computador Principal ??"});
        QCOMPARE(seen, (QStringList{"TfrmLogin|Realizando Login|64",
                                    "TfrmBuscaEvento|Selecionando Evento / Etapa|80"}));
        QCOMPARE(iniFile(), "servidorOFF" + own.toLatin1() + "\n3.8\nport=3307\n");
        TDM &dm = *entry.dataModule();
        QCOMPARE(dm.ServidorEncontrado, QStringLiteral("N"));
        QCOMPARE(dm.ServidorLocal, QStringLiteral("S"));
        QCOMPARE(dm.IPServidor, own);
        QCOMPARE(entry.connection()->settings().host, fx.db.settings().host);
        QVERIFY(entry.connection()->isOpen());
        ConsoleApp &console = *entry.console();
        QCOMPARE(console.display().text("lblRede"), QStringLiteral("Server"));
        QCOMPARE(console.window().statusPanel(4), fx.db.settings().host);
        // The most recent event, its championship's vehicles, recorded as the open event.
        QCOMPARE(dm.currentEvent(), 12);
        QCOMPARE(dm.currentChampionship(), 2);
        QCOMPARE(dm.qryVeiculo->rowCount(), 1);
        QCOMPARE(dm.qryVeiculo->value("CODIGO").toInt(), 3);
        QCOMPARE(fx.db.scalar("select COD_EVENTO_ABERTO from organizador").toInt(), 12);
        QCOMPARE(console.state().codEvento, 12);
        QVERIFY(!entry.splash());
        QVERIFY(console.window().isVisible());
        // Other PCs now find this one.
        QCOMPARE(pingDiscovery(discoveryPort), QStringList{own});
    }

    void anotherPcAnsweredThisOneIsItsClient()
    {
        // Acts as another PC's discovery answerer on loopback: every datagram is answered with the
        // fixture database host, sent back to the sender's address and port.
        QUdpSocket server;
        QVERIFY(server.bind(QHostAddress::LocalHost, discoveryPort));
        connect(&server, &QUdpSocket::readyRead, this, [&server, this] {
            while (server.hasPendingDatagrams()) {
                const QNetworkDatagram d = server.receiveDatagram();
                server.writeDatagram(fx.db.settings().host.toLatin1(), d.senderAddress(), quint16(d.senderPort()));
            }
        });
        EntrySequence entry(fx.dialogs);
        operate(entry);
        QCOMPARE(entry.run(options()), EntrySequence::Outcome::Run);
        // A reply arrived, so the main-computer question is never asked.
        QVERIFY(fx.dialogs.shown.isEmpty());
        // The answering host is written after servidorON, and the seeded second line is still
        // replaced.
        QCOMPARE(iniFile(), "servidorON" + fx.db.settings().host.toLatin1() + "\n3.8\nport=3307\n");
        QCOMPARE(entry.dataModule()->ServidorEncontrado, QStringLiteral("S"));
        QCOMPARE(entry.dataModule()->ServidorLocal, QStringLiteral("N"));
        QCOMPARE(entry.dataModule()->IPServidor, fx.db.settings().host);
        QCOMPARE(entry.console()->display().text("lblRede"), QStringLiteral("Cliente"));
        QCOMPARE(entry.dataModule()->currentEvent(), 12);
    }

    // The IPv4 socket cannot send to an IPv6 address: that PING fails, the other goes out.
    void unsentPingIsReportedOnTheConsole()
    {
        fx.dialogs.answers = {true};
        EntrySequence::Options o = options();
        // Replaces the directed broadcasts with a single IPv6 target, which the IPv4 discovery
        // socket cannot send to.
        o.discovery.directedBroadcasts = [] { return QList<QHostAddress>{QHostAddress(QStringLiteral("::1"))}; };
        EntrySequence entry(fx.dialogs);
        operate(entry);
        QCOMPARE(entry.run(o), EntrySequence::Outcome::Run);
        const QStringList events = entry.console()->runLog().lines();
        const auto reported = std::find_if(events.begin(), events.end(), [](const QString &line) {
            return line.startsWith(QStringLiteral("PING não enviado para ::1: "));
        });
        QVERIFY2(reported != events.end(), qPrintable(events.join('\n')));
        // The failed PING is logged exactly once, and the run still ends with this PC as server.
        QCOMPARE(events.count(*reported), 1);
        QCOMPARE(entry.console()->display().text("lblRede"), QStringLiteral("Server"));
    }

    void noAnswerAndNoUsesThisPcsAddress()
    {
        const QString own = ServerDiscovery::chooseAddress(ServerDiscovery::localIPv4Addresses());
        // The expected refusal depends on this PC's own address not being loopback, where the test
        // server does listen.
        if (QHostAddress(own).isLoopback())
            QSKIP("this machine has no LAN address");
        // Answering no leaves the role undecided, so the database host becomes this PC's LAN
        // address.
        fx.dialogs.answers = {false};
        EntrySequence entry(fx.dialogs);
        operate(entry);
        // The test server listens on loopback only: the client library's refusal ends the start.
        QCOMPARE(entry.run(options()), EntrySequence::Outcome::Failed);
        // Two dialogs are expected: the question, then an error naming the address that was tried,
        // shown with the Error icon.
        QCOMPARE(fx.dialogs.shown.size(), 2);
        QCOMPARE(fx.dialogs.shown[0].text, QStringLiteral("Computador Principal ??"));
        QVERIFY2(fx.dialogs.shown[1].text.contains(own), qPrintable(fx.dialogs.shown[1].text));
        QCOMPARE(fx.dialogs.shown[1].icon, OperatorDialogs::Icon::Error);
        QCOMPARE(entry.connection()->settings().host, own);
        // No modal window ever opened, because the failure happens before login.
        QVERIFY(seen.isEmpty());
        QVERIFY(!entry.splash());
    }

    void cancelledLoginEndsTheStart()
    {
        fx.dialogs.answers = {true};
        // The password is never typed, because the lambda clicks btnCancelar first.
        cancelLogin = true;
        EntrySequence entry(fx.dialogs);
        operate(entry);
        QCOMPARE(entry.run(options()), EntrySequence::Outcome::Cancelled);
        QCOMPARE(seen, QStringList{"TfrmLogin|Realizando Login|64"});
        QVERIFY(!entry.console()->window().isVisible());
        QVERIFY(!entry.splash());
        // Still 10, so cancelling at login records no event.
        QCOMPARE(fx.db.scalar("select COD_EVENTO_ABERTO from organizador").toInt(), 10);
    }

    // operate is not started because the run fails before any window. The database port is moved
    // to a free port where nothing listens, and one dialog must carry the connection error text.
    void unreachableDatabaseShowsTheClientError()
    {
        EntrySequence::Options o = options();
        o.database.port = freeTcpPort(); // nothing listens there
        EntrySequence entry(fx.dialogs);
        QCOMPARE(entry.run(o), EntrySequence::Outcome::Failed);
        QCOMPARE(fx.dialogs.shown.size(), 1);
        QVERIFY2(fx.dialogs.shown[0].text.contains("connect", Qt::CaseInsensitive),
                 qPrintable(fx.dialogs.shown[0].text));
        // No console is created when the database cannot be reached.
        QVERIFY(!entry.console());
        QVERIFY(!entry.splash());
    }
};

QTEST_MAIN(TestEntrySequence)
#include "tst_entrysequence.moc"
