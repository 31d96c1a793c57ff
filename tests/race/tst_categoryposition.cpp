/*
 * Checks CategoryPosition against a test database: initTestCase fills resultados with runs
 * covering best-of-runs, training, invalid status, zero totals, ties and other categories or
 * events, and each test asks for one vehicle's place. The expected values rank each vehicle by its
 * lowest TFINAL among Valido, non-training, non-zero runs in the event and category, with equal
 * totals placed by whose run was inserted first. A vehicle with no counted run gets 0. forConsole
 * binds the lookup to a ConsoleState's event at call time.
 */
#include "data/RaceConnection.h"
#include "race/CategoryPosition.h"
#include "race/ConsoleState.h"
#include "support/TestDatabase.h"

#include <QtTest>

#include <memory>

class TestCategoryPosition : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<RaceConnection> m_connection;

    // Builds the row by text substitution; the two-argument arg fills %4 and %5 together, and
    // status and battery are quoted as strings.
    void run(int evento, int veiculo, int categoria, const char *status, const char *bateria, double tfinal)
    {
        m_db->exec(QStringLiteral("INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, "
                                  "TFINAL) VALUES (%1, %2, %3, '%4', '%5', %6)")
                       .arg(evento)
                       .arg(veiculo)
                       .arg(categoria)
                       .arg(QLatin1String(status), QLatin1String(bateria))
                       .arg(tfinal));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>(QStringLiteral("categoryposition"));
        REQUIRE_DB(*m_db);
        m_connection = std::make_unique<RaceConnection>(QStringLiteral("categoryposition"));
        m_connection->setSettings(m_db->settings());
        m_connection->open();
        // Event 1, category 10.
        run(1, 100, 10, "Valido", "1", 7.0);
        run(1, 101, 10, "Valido", "1", 8.0);
        // 101's best is 6.5, lower than every other counted total, so it is first.
        run(1, 101, 10, "Valido", "2", 6.5);
        run(1, 102, 10, "Valido", "T", 6.0); // training run: ignored
        run(1, 102, 10, "Valido", "3", 7.5);
        run(1, 103, 10, "Desclass", "1", 5.0); // not valid: ignored
        // Queimou is not Valido either, so 103 has no counted run at all.
        run(1, 103, 10, "Queimou", "2", 5.5);
        run(1, 104, 10, "Valido", "1", 0.0); // no total: ignored
        run(1, 107, 10, "Valido", "2", 7.0); // ties with 100
        run(1, 109, 10, "Valido", "1", 6.8);
        run(1, 108, 10, "Valido", "1", 6.8); // ties with 109, whose run came first,
        run(1, 108, 10, "Valido", "2", 6.8); // however many times it repeats it
        run(1, 105, 11, "Valido", "1", 1.0); // other category
        run(2, 106, 10, "Valido", "1", 1.0); // other event
    }
    void cleanupTestCase()
    {
        // Drops the connection before the database it was opened on.
        m_connection.reset();
        m_db.reset();
    }

    void position_data()
    {
        QTest::addColumn<int>("veiculo");
        QTest::addColumn<int>("expected");
        QTest::newRow("best of its runs") << 101 << 1;
        // With its 6.0 training run ignored, 102's 7.5 ranks after 6.5, 6.8, 6.8, 7.0 and 7.0, so
        // sixth.
        QTest::newRow("training run not counted") << 102 << 6;
        QTest::newRow("tie: the earlier run") << 109 << 2;
        QTest::newRow("tie: the later run") << 108 << 3;
        QTest::newRow("only invalid runs") << 103 << 0;
        QTest::newRow("zero total") << 104 << 0;
        QTest::newRow("other category") << 105 << 0;
        QTest::newRow("other event") << 106 << 0;
        QTest::newRow("unknown") << 999 << 0;
    }
    void position()
    {
        REQUIRE_DB(*m_db);
        QFETCH(int, veiculo);
        QFETCH(int, expected);
        // Event 1 and category 10 are fixed; only the vehicle varies per row.
        QCOMPARE(CategoryPosition::PosicaoNaCategoria(*m_connection, 1, 10, veiculo), expected);
    }

    void tiesTakeTheTwoPlacesTheyShare()
    {
        REQUIRE_DB(*m_db);
        // 100's run came first.
        QCOMPARE(CategoryPosition::PosicaoNaCategoria(*m_connection, 1, 10, 100), 4);
        // Both 7.0 totals come after 101, 109 and 108, so they take places 4 and 5 in the order
        // their runs were inserted.
        QCOMPARE(CategoryPosition::PosicaoNaCategoria(*m_connection, 1, 10, 107), 5);
    }

    void boundToTheConsolesEvent()
    {
        REQUIRE_DB(*m_db);
        ConsoleState state;
        state.codEvento = 2;
        // The returned callable reads state.codEvento on each call, so changing it afterwards
        // changes the event looked up.
        const auto position = CategoryPosition::forConsole(*m_connection, state);
        // 106 is the only run in event 2, category 10, so it is first there and absent from event
        // 1.
        QCOMPARE(position(10, 106), 1);
        state.codEvento = 1;
        QCOMPARE(position(10, 106), 0);
        QCOMPARE(position(10, 101), 1);
    }
};

QTEST_GUILESS_MAIN(TestCategoryPosition)
#include "tst_categoryposition.moc"
