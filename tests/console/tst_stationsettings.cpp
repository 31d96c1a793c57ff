/*
 * Checks StationSettings against a shared test database. It keeps choices for the configuration
 * and organizer rows as pending values until save(). init() resets both rows and reopens their
 * queries before each test. choose() returns an empty string when it accepts a code and a refusal
 * text otherwise, and current() reports the value a choice left. save() writes both rows and
 * clears the pending state even when it throws. codeOf turns a caption into its stored code
 * through the group's items.
 */
#include "common/RaceError.h"
#include "console/StationSettings.h"
#include "data/NamedQuery.h"
#include "data/RaceConnection.h"
#include "data/TableWriter.h"
#include "support/TestDatabase.h"

#include <QtTest>

// The settings window's stored codes: each caption's code as peers read it back, choices
// kept apart from the configuration row so its one-second refresh never meets them.
class TestStationSettings : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    // Both queries write back through a TableWriter on their own table, so save() has a target for
    // each row.
    std::unique_ptr<NamedQuery> config;
    std::unique_ptr<NamedQuery> organizer;

    // Searches the group's items in order and takes the first matching caption. An unknown caption
    // yields "?", which no row expects, so a renamed caption makes the test fail.
    static QString codeOf(const QString &column, const QString &caption)
    {
        for (const SettingsChoice &c : StationSettings::group(column)->items)
            if (c.caption == caption)
                return c.code;
        return QStringLiteral("?");
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("stationsettings");
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
        config = std::make_unique<NamedQuery>("qryConfiguracao", *conn, "SELECT * FROM CONFIGURACAO");
        config->setWriter(TableWriter(QStringLiteral("configuracao")));
        organizer = std::make_unique<NamedQuery>("qryOrganizador", *conn, "select * from organizador");
        organizer->setWriter(TableWriter(QStringLiteral("organizador")));
    }

    // Rebuilds one configuration row (S_50M 100M, S_100M 201M, IDIOMA PORT) and one organizer row
    // (OP_MONITOR 1). Closing and reopening the queries makes them read these rows rather than the
    // previous test's.
    void init()
    {
        REQUIRE_DB(*db);
        db->exec("DELETE FROM configuracao");
        db->exec("DELETE FROM organizador");
        db->exec("INSERT INTO configuracao (EQUIPAMENTO, LADO_PISTA, S_50M, S_100M, IDIOMA) "
                 "VALUES ('E', 'E', '100M', '201M', 'PORT')");
        db->exec("INSERT INTO organizador (CODIGO, ORGANIZADOR, OP_MONITOR) VALUES (1, 'ORG', '1')");
        config->close();
        config->open();
        organizer->close();
        organizer->open();
    }

    void captionStoresItsCode_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("stored");
        // The timing side's codes look inverted; companions read them so.
        QTest::newRow("esquerda") << "LADO_PISTA" << "ESQUERDA" << "D";
        QTest::newRow("direita") << "LADO_PISTA" << "DIREITA" << "E";
        QTest::newRow("80mm") << "IMPRESSORA_TICKET" << "80MM" << "8";
        QTest::newRow("57mm") << "IMPRESSORA_TICKET" << "57MM" << "5";
        QTest::newRow("vel 57mm") << "IMPRESSORA_TICKET" << "VEL 57MM" << "V";
        QTest::newRow("automatico") << "PRINT_TICKET_AUTO" << "AUTOMATICO" << "A";
        QTest::newRow("manual") << "PRINT_TICKET_AUTO" << "MANUAL" << "M";
        QTest::newRow("s50 50m") << "S_50M" << "50M" << "50M";
        QTest::newRow("s100 402m") << "S_100M" << "402M" << "402M";
        QTest::newRow("zak") << "EQUIPAMENTO" << "ZAK" << "E";
        QTest::newRow("kelvitron") << "EQUIPAMENTO" << "KELVITRON" << "P";
        QTest::newRow("pt-br") << "IDIOMA" << "PT-BR" << "PORT";
        QTest::newRow("esp") << "IDIOMA" << "ESP" << "ESP";
        QTest::newRow("en") << "IDIOMA" << "EN" << "EN";
    }
    void captionStoresItsCode()
    {
        QFETCH(QString, column);
        QFETCH(QString, caption);
        QFETCH(QString, stored);
        // Start from a value no item stores, so the write shows.
        db->exec("UPDATE configuracao SET " + column + " = ''");
        config->refresh();
        StationSettings settings(*config, *organizer);
        // An empty return means the choice was accepted.
        QCOMPARE(settings.choose(column, codeOf(column, caption)), QString());
        // Nothing reaches the row before the window closes.
        QVERIFY(db->scalar("SELECT " + column + " FROM configuracao").toString().isEmpty());
        settings.save();
        QCOMPARE(db->scalar("SELECT " + column + " FROM configuracao").toString(), stored);
        QVERIFY(!settings.hasPending());
    }

    // The language goes through the same pending store as the other choices: current() shows it
    // before save(), and the row holds it after.
    void languageHasOnePlace()
    {
        StationSettings settings(*config, *organizer);
        settings.setLanguage("ESP");
        QCOMPARE(settings.current("IDIOMA"), QString("ESP"));
        settings.save();
        QCOMPARE(db->scalar("SELECT IDIOMA FROM configuracao").toString(), QString("ESP"));
    }

    void splitDistancesMustIncrease_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("taken");
        // Stored: S_50M 100M, S_100M 201M.
        QTest::newRow("first below second") << "S_50M" << "50M" << true;
        QTest::newRow("first equal to second") << "S_50M" << "201M" << false;
        QTest::newRow("second above first") << "S_100M" << "402M" << true;
        QTest::newRow("second equal to first") << "S_100M" << "100M" << false;
    }
    void splitDistancesMustIncrease()
    {
        QFETCH(QString, column);
        QFETCH(QString, code);
        QFETCH(bool, taken);
        StationSettings settings(*config, *organizer);
        const QString refused = settings.choose(column, code);
        QCOMPARE(refused.isEmpty(), taken);
        QCOMPARE(settings.current(column) == code, taken);
    }

    // The monitor option is read from and written to the organizer row, not configuration. After
    // save(), the organizer query itself also reports "2".
    void monitorOptionGoesToTheOrganizerRow()
    {
        StationSettings settings(*config, *organizer);
        QCOMPARE(settings.monitorOption(), QString("1"));
        settings.setMonitorOption("2");
        settings.save();
        QCOMPARE(db->scalar("SELECT OP_MONITOR FROM organizador").toString(), QString("2"));
        QCOMPARE(organizer->value("OP_MONITOR").toString(), QString("2"));
    }

    // The pending side survives a refresh of the configuration query, and save() keeps the
    // NEXT_PILA value written meanwhile rather than one read earlier.
    void refreshMeanwhileKeepsBothSides()
    {
        StationSettings settings(*config, *organizer);
        settings.choose("LADO_PISTA", "D");
        // Another station queues a number; the console re-reads the row as it does every second.
        db->exec("UPDATE configuracao SET NEXT_PILA = '77'");
        config->refresh();
        QCOMPARE(config->value("NEXT_PILA").toString(), QString("77"));
        QCOMPARE(settings.current("LADO_PISTA"), QString("D"));
        settings.save();
        QCOMPARE(db->scalar("SELECT NEXT_PILA FROM configuracao").toString(), QString("77"));
        QCOMPARE(db->scalar("SELECT LADO_PISTA FROM configuracao").toString(), QString("D"));
    }

    // With the configuration row deleted, save() throws RaceError. Pending choices are still
    // cleared, and the organizer row was still written.
    void failedSaveIsReportedAndNothingStaysPending()
    {
        StationSettings settings(*config, *organizer);
        settings.choose("LADO_PISTA", "D");
        settings.setMonitorOption("2");
        db->exec("DELETE FROM configuracao");
        QVERIFY_THROWS_EXCEPTION(RaceError, settings.save());
        QVERIFY(!settings.hasPending());
        // The organizer row was still written.
        QCOMPARE(db->scalar("SELECT OP_MONITOR FROM organizador").toString(), QString("2"));
    }
};

QTEST_MAIN(TestStationSettings)
#include "tst_stationsettings.moc"
