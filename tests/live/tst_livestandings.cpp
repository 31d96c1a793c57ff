/*
 * Fills a test database with three categories, three vehicles with contact data and nine results.
 * It then reads LiveStandings for an event and checks the category order, row order and ties. Only
 * valid non-training runs of that event count, only each car's best run is used, and no contact
 * data appears in the JSON.
 */
#include "data/RaceConnection.h"
#include "live/LiveStandings.h"
#include "support/TestDatabase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The page's classifications from stored runs: the printed order and ties, valid non-training
// runs of the event only, and nothing of the registry beyond number, driver and vehicle.
class tst_LiveStandings : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;

    // One "place number driver vehicle total" string per row, joined by '|', for example "1 11
    // Bruno Lima Uno 10.250".
    static QString rowsText(const QJsonObject &category)
    {
        QStringList out;
        for (const QJsonValue &r : category["rows"].toArray())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r["place"].toInt())
                       .arg(r["number"].toString(), r["driver"].toString(), r["vehicle"].toString(), r["total"].toString());
        return out.join('|');
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("livestandings");
        REQUIRE_DB(*db);
        // Category 3 has only a 'Desclass' run, so the expected result has two categories and
        // VAZIA is not among them.
        db->exec("INSERT INTO categoria (CODIGO, CATEGORIA) VALUES (1, 'TURBO'), (2, 'ASPIRADO'), (3, 'VAZIA')");
        db->exec("INSERT INTO veiculo (CODIGO, PLACA, PILOTO, VEICULO, CELULAR, CPF, EMAIL) VALUES "
                 "(10, '10', 'Ana Souza', 'Gol', '11987654321', '12345678909', 'ana@example.com'),"
                 "(11, '11', 'Bruno Lima', 'Uno', '11911112222', '98765432100', 'bruno@example.com'),"
                 "(12, '12', 'Carla Dias', 'Palio', '11933334444', '11122233344', 'carla@example.com')");
        // For event 5 TURBO, Bruno's best valid run is 10.25, since his 9.5 is training. Ana's
        // best is 10.5 and her 10.75 is ignored. Carla's 10.5 stands, since her 9.0 is 'Queimou'
        // and her 8.0 belongs to event 6.
        db->exec("INSERT INTO resultados (CODIGO, COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, TFINAL) VALUES "
                 "(1, 5, 10, 1, 'Valido', '1', 10.5),"
                 "(2, 5, 11, 1, 'Valido', '1', 10.25),"
                 "(3, 5, 12, 1, 'Valido', '1', 10.5),"   // tie with Ana: her run came first
                 "(4, 5, 10, 1, 'Valido', '2', 10.75),"  // only a car's best run counts
                 "(5, 5, 12, 1, 'Queimou', '2', 9.0),"   // a red light never ranks
                 "(6, 5, 11, 1, 'Valido', 'T', 9.5),"    // nor a training run
                 "(7, 6, 12, 1, 'Valido', '1', 8.0),"    // nor another event's
                 "(8, 5, 12, 2, 'Valido', '1', 12.0),"
                 "(9, 5, 11, 3, 'Desclass', '1', 7.0)");
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
    }

    void categoriesInTheirOrderWithThePrintedTieOrder()
    {
        const QJsonArray standings = LiveStandings::read(*conn, 5);
        QCOMPARE(standings.size(), 2);
        // ASPIRADO, code 2, comes before TURBO, code 1, so the categories are not ordered by code.
        // Totals print with three decimals, so 12.0 reads "12.000".
        QCOMPARE(standings[0]["category"].toString(), QStringLiteral("ASPIRADO"));
        QCOMPARE(rowsText(standings[0].toObject()), QStringLiteral("1 12 Carla Dias Palio 12.000"));
        QCOMPARE(standings[1]["category"].toString(), QStringLiteral("TURBO"));
        QCOMPARE(rowsText(standings[1].toObject()),
                 QStringLiteral("1 11 Bruno Lima Uno 10.250|2 10 Ana Souza Gol 10.500|3 12 Carla Dias Palio 10.500"));
    }

    void noPersonalData()
    {
        const QByteArray json = QJsonDocument(LiveStandings::read(*conn, 5)).toJson();
        // A prefix of Ana's phone number, her CPF and the shared e-mail domain.
        for (const char *personal : {"1198765", "12345678909", "@example.com"})
            QVERIFY2(!json.contains(personal), personal);
    }

    // An event with no results gives an empty array, not an error.
    void anEventWithoutRunsHasNone() { QCOMPARE(LiveStandings::read(*conn, 99).size(), 0); }
};

QTEST_GUILESS_MAIN(tst_LiveStandings)
#include "tst_livestandings.moc"
