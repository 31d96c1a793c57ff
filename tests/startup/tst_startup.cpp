/*
 * Tests the windowless start-up steps, Startup's free functions and EventList, against the
 * fixture's database. All slots share one TDM and one connection, and QtTest runs slots in
 * declaration order. The unreachable-server test therefore reconnects to the test server before
 * returning, and the base-rows test checks the stored event before the choosing tests change it.
 * init only clears the scripted dialogs; data-module fields set by one test stay for the next.
 */
#include "data/DbError.h"
#include "data/EventList.h"
#include "data/StartupSequence.h"
#include "StartupFixture.h"

#include <QtTest>

// The start-up steps that need no window: network role, host, base rows, login, event list
// and choice, vehicles.
class TestStartup : public QObject
{
    Q_OBJECT
    StartupFixture fx{QStringLiteral("startup")};
    TDM &dm() { return *fx.dm; }

    // Collects CODIGO from every row in row order, so comparisons check both which rows came back
    // and their order.
    QList<int> codes(const NamedQuery &q)
    {
        QList<int> out;
        for (int i = 0; i < q.rowCount(); ++i)
            out << q.rowAt(i).value("CODIGO").toInt();
        return out;
    }

private slots:
    void initTestCase() { QVERIFY2(fx.setUp(), qPrintable(fx.db.error())); }
    void init()
    {
        fx.dialogs.shown.clear();
        fx.dialogs.answers.clear();
    }

    void networkRole_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("host");
        QTest::newRow("another PC answered: client of it")
            << "S" << QList<bool>{} << false << int(Startup::NetworkRole::Client) << "N" << "192.168.1.20";
        QTest::newRow("nobody answered, Yes: main computer on its own database")
            << "N" << QList<bool>{true} << true << int(Startup::NetworkRole::Server) << "S" << "127.0.0.1";
        QTest::newRow("nobody answered, No: this PC's LAN address")
            << "N" << QList<bool>{false} << true << int(Startup::NetworkRole::Undecided) << "N" << "192.168.1.20";
    }
    void networkRole()
    {
        QFETCH(QString, found);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, asked);
        QFETCH(int, role);
        QFETCH(QString, local);
        QFETCH(QString, host);
        dm().ServidorEncontrado = found;
        dm().ServidorLocal = QStringLiteral("S"); // reset by the step
        fx.dialogs.answers = answers;
        // The role is compared as an int because the data column stores the enum that way.
        QCOMPARE(int(Startup::chooseNetworkRole(dm(), fx.dialogs)), role);
        QCOMPARE(dm().ServidorLocal, local);
        QCOMPARE(fx.dialogs.shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(fx.dialogs.shown[0].text, QStringLiteral("Computador Principal ??"));
            QCOMPARE(fx.dialogs.shown[0].title, QStringLiteral("Ativar Servidor"));
            QVERIFY(fx.dialogs.shown[0].question);
        }
        dm().IPServidor = QStringLiteral("192.168.1.20");
        QCOMPARE(Startup::databaseHost(dm(), QStringLiteral("127.0.0.1")), host);
    }

    // With ServidorLocal "S", the chosen address is only stored in IPServidor, while the
    // connection opens to the host given as the last argument.
    void reconnectsToTheChosenHost()
    {
        dm().ServidorLocal = QStringLiteral("S");
        Startup::connectToServer(dm(), QStringLiteral("192.168.0.9"), fx.db.settings().host);
        QCOMPARE(dm().IPServidor, QStringLiteral("192.168.0.9"));
        QCOMPARE(fx.connection.settings().host, fx.db.settings().host);
        QVERIFY(fx.connection.isOpen());
        QVERIFY(fx.connection.ping());
    }

    void unreachableServerEndsWithTheClientError()
    {
        // Nothing listens there: the client library refuses at once instead of hanging.
        dm().ServidorLocal = QStringLiteral("N");
        try {
            Startup::connectToServer(dm(), QStringLiteral("127.0.0.2"), fx.db.settings().host);
            QFAIL("connected to a host without a server");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains("127.0.0.2"), qPrintable(e.message()));
        }
        QVERIFY(!fx.connection.isOpen());
        // Back to the test server for the cases below.
        dm().ServidorLocal = QStringLiteral("S");
        // The empty chosen address with ServidorLocal "S" reconnects to the test server that later
        // slots need.
        Startup::connectToServer(dm(), QString(), fx.db.settings().host);
    }

    // Each query's first opened signal is recorded once. The listed names must appear at strictly
    // increasing positions; a missing name has index -1 and fails the check. The connections are
    // removed at the end because the lambdas capture the local list by reference, and later slots
    // open these queries again.
    void opensTheBaseRowsInOrder()
    {
        QStringList opened;
        for (NamedQuery *q : dm().findChildren<NamedQuery *>())
            connect(q, &NamedQuery::opened, this, [&opened, q] {
                if (!opened.contains(q->name()))
                    opened << q->name();
            });
        Startup::openBaseRows(dm());
        const QStringList inOrder{"qryOrganizador", "qryConfiguracao", "qryCampeonato", "qryResultados",
                                  "qryResult_Treinos", "qryInscricao"};
        int last = -1;
        for (const QString &name : inOrder) {
            QVERIFY2(opened.indexOf(name) > last, qPrintable(opened.join(',')));
            last = opened.indexOf(name);
        }
        for (NamedQuery *q : {dm().qryCategoria, dm().qryEvento, dm().qryDesclassificados})
            QVERIFY2(q->isOpen(), qPrintable(q->name()));
        // No championship is chosen yet.
        QVERIFY(dm().qryCampeonato->isEmpty());
        // Read before any choosing test updates the stored open event.
        QCOMPARE(dm().qryOrganizador->value("COD_EVENTO_ABERTO").toInt(), 10);
        for (NamedQuery *q : dm().findChildren<NamedQuery *>())
            disconnect(q, &NamedQuery::opened, this, nullptr);
    }

    // User names match regardless of case, while passwords must match exactly, so a case change or
    // a trailing space fails. Inactive or unknown users and a user name containing quotes are
    // refused.
    void login_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ok");
        QTest::newRow("as stored") << "OPERADOR" << "12345" << true;
        QTest::newRow("user in lower case") << "operador" << "12345" << true;
        QTest::newRow("stored in lower case, typed in upper case") << "SUPERVISOR" << "Senha9" << true;
        QTest::newRow("password compared exactly") << "SUPERVISOR" << "senha9" << false;
        QTest::newRow("password with a trailing space") << "OPERADOR" << "12345 " << false;
        QTest::newRow("wrong password") << "OPERADOR" << "54321" << false;
        QTest::newRow("inactive user") << "INATIVO" << "abc" << false;
        QTest::newRow("unknown user") << "NINGUEM" << "12345" << false;
        QTest::newRow("quote in the user name") << "OPERADOR' OR '1'='1" << "12345" << false;
    }
    void login()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, ok);
        QCOMPARE(Startup::checkLogin(dm(), user, password), ok);
    }

    // With empty text, every event is listed in the order the statements give, by date descending.
    // Activation searches only event names, so "COPA" finds nothing there, while key release also
    // searches championship names. The characters % and _ match only themselves.
    void eventList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("events");
        const int act = int(EventList::Search::OnActivation), key = int(EventList::Search::OnKeyRelease);
        QTest::newRow("activation, empty: all, most recent first") << act << "" << QList<int>{12, 11, 13, 10, 14};
        QTest::newRow("key release, empty: all") << key << "" << QList<int>{12, 11, 13, 10, 14};
        QTest::newRow("activation searches event names only") << act << "COPA" << QList<int>{};
        QTest::newRow("key release finds the championship's events") << key << "COPA" << QList<int>{11, 10};
        QTest::newRow("key release finds by event name") << key << "FINAL" << QList<int>{11};
        QTest::newRow("typed in lower case") << key << "etapa" << QList<int>{11, 10};
        QTest::newRow("quote, activation") << act << "D'AGUA" << QList<int>{12};
        QTest::newRow("quote, key release") << key << "D'AGUA" << QList<int>{12};
        QTest::newRow("percent matches itself") << key << "50%" << QList<int>{13};
        QTest::newRow("underscore matches itself") << key << "_" << QList<int>{};
        QTest::newRow("nothing matches") << key << "ZZZ" << QList<int>{};
    }
    void eventList()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QList<int>, events);
        NamedQuery list("qryBusca", fx.connection);
        // The int column is cast back to the enum before searching.
        EventList::search(list, EventList::Search(kind), typed);
        QCOMPARE(codes(list), events);
    }

    // Pins the exact statement text, spacing included. Activation filters on the event name only;
    // key release filters on the event or the championship name.
    void statementsKeepTheirText()
    {
        QCOMPARE(EventList::statement(EventList::Search::OnActivation),
                 QStringLiteral("SELECT evento.*, campeonato.CODIGO as COD_CAMP,  CAMPEONATO FROM evento\n"
                                "INNER JOIN campeonato\nON evento.COD_CAMPEONATO = campeonato.CODIGO\n"
                                "where upper(evento) like :texto\norder by data DESC"));
        QCOMPARE(EventList::statement(EventList::Search::OnKeyRelease),
                 QStringLiteral("SELECT evento.*, campeonato.CODIGO as COD_CAMP,  campeonato.CAMPEONATO FROM evento\n"
                                "INNER JOIN campeonato\nON evento.COD_CAMPEONATO = campeonato.CODIGO\n"
                                "where ((upper(evento.evento) like :texto) \n"
                                " or (upper( campeonato.CAMPEONATO) like :texto) )\norder by data DESC"));
    }

    // row is the position in the activation list with empty text. Row 0 is event 12 of
    // championship 2, row 4 is event 14 of championship 3.
    void choosingAnEventOpensItAndRecordsIt_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("championship");
        QTest::addColumn<int>("event");
        QTest::newRow("without moving: the most recent") << 0 << 2 << 12;
        QTest::newRow("second row") << 1 << 1 << 11;
        QTest::newRow("last row") << 4 << 3 << 14;
    }
    void choosingAnEventOpensItAndRecordsIt()
    {
        QFETCH(int, row);
        QFETCH(int, championship);
        QFETCH(int, event);
        Startup::openBaseRows(dm());
        NamedQuery list("qryBusca", fx.connection);
        EventList::search(list, EventList::Search::OnActivation, QString());
        // Row 0 is not moved to: the choice relies on the list resting on its first row after the
        // search.
        if (row)
            QVERIFY(list.moveTo(row));
        QVERIFY(EventList::choose(dm(), list));
        QCOMPARE(dm().currentChampionship(), championship);
        QCOMPARE(dm().currentEvent(), event);
        QCOMPARE(dm().qryEvento->value("EVENTO").toString(), list.value("EVENTO").toString());
        // The championship's categories and the event's lists follow the choice.
        QCOMPARE(dm().qryCategoria->param("cod_campeonato").toInt(), championship);
        QCOMPARE(dm().qryDesclassificados->param("cod_evento").toInt(), event);
        // Choosing writes the event into COD_EVENTO_ABERTO.
        QCOMPARE(fx.db.scalar("select COD_EVENTO_ABERTO from organizador").toInt(), event);
    }

    // A closed list and an empty result both choose nothing. The current event and the stored open
    // event stay as they were.
    void emptyListChoosesNothing()
    {
        Startup::openBaseRows(dm());
        const int before = dm().currentEvent();
        const QVariant recorded = fx.db.scalar("select COD_EVENTO_ABERTO from organizador");
        NamedQuery list("qryBusca", fx.connection);
        QVERIFY(!EventList::choose(dm(), list)); // closed
        EventList::search(list, EventList::Search::OnKeyRelease, "ZZZ");
        QVERIFY(!EventList::choose(dm(), list));
        QCOMPARE(dm().currentEvent(), before);
        QCOMPARE(fx.db.scalar("select COD_EVENTO_ABERTO from organizador"), recorded);
    }

    void vehiclesOfTheChosenChampionship()
    {
        Startup::openBaseRows(dm());
        NamedQuery list("qryBusca", fx.connection);
        // Key release on "COPA" lists 11 then 10, so choose takes event 11 from the current first
        // row.
        EventList::search(list, EventList::Search::OnKeyRelease, "COPA");
        QVERIFY(EventList::choose(dm(), list));
        Startup::reopenVehicles(dm());
        QCOMPARE(codes(*dm().qryVeiculo), (QList<int>{1, 2}));
        // The inscriptions follow the current vehicle within the chosen event.
        QCOMPARE(dm().qryInscricao->param("cod_evento").toInt(), 11);
    }
};

// No QApplication widgets are needed here, so the GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
