/*
 * Checks ListRounds against a test database for championship 1, event 10. initTestCase opens one
 * RaceConnection and seeds the championship, two events and 22 vehicles. init empties area_rodada,
 * inscricao and categoria, so each test starts with no sheet row and no pairing. Tests write
 * positions through setPosition, then read the stored columns back with plain SQL through db
 * rather than through the sheet, so what lands in the table is checked and not only what
 * ListRounds reports. startRound1 is expected to pair positions 2X3, 4X5 and so on into knockout
 * categories (MATA_MATA='A') with one inscription per car, and to add nothing when run again.
 */
#include "data/DbError.h"
#include "data/RaceConnection.h"
#include "standings/ListRounds.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QtTest>

// The list-round sheet: one row per event, each page its own columns, round 1 from the
// initial ranking with exactly the pair's two cars valid in each pairing category.
class TestListRounds : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    // ListRounds writes through this connection, while db seeds and inspects the tables on its
    // own.
    std::unique_ptr<RaceConnection> conn;
    using Page = ListRounds::Page;

    // Each call opens a new sheet on event 10. Opening must reuse the event's existing area_rodada
    // row, which oneRowPerEvent checks by calling this twice.
    std::unique_ptr<ListRounds> sheet()
    {
        auto s = std::make_unique<ListRounds>(*conn, 1, 10);
        s->open();
        return s;
    }
    // Cars 1..n (vehicle 1 included) in positions 1..n of the initial ranking.
    void rank(ListRounds &s, const QList<int> &cars)
    {
        // Position p+1 receives cars[p], so {11, 12} puts car 11 at position 1 and car 12 at
        // position 2.
        for (int p = 0; p < cars.size(); ++p)
            QVERIFY(s.setPosition(Page::Initial, p + 1, cars[p]));
    }
    QStringList pairings()
    {
        QStringList out;
        // Gives each pairing category as CATEGORIA|SIGLA|TXT_PAINEL, ordered by CODIGO so the
        // order of creation is compared too.
        QSqlQuery q = conn->exec("SELECT CATEGORIA, SIGLA, TXT_PAINEL FROM categoria WHERE MATA_MATA='A' ORDER BY CODIGO");
        while (q.next())
            out << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
        return out;
    }
    QString inscriptions(const QString &name)
    {
        // Each vehicle code is glued to its VALIDO flag and sorted by vehicle, e.g. "2S,3S". A
        // category with no inscriptions in event 10 yields NULL, which reads back as an empty
        // string.
        return db->scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(i.COD_VEICULO, i.VALIDO) ORDER BY i.COD_VEICULO) FROM inscricao i "
                                         "JOIN categoria c ON c.CODIGO = i.COD_CATEGORIA WHERE c.CATEGORIA='%1' AND i.COD_EVENTO=10")
                              .arg(name))
            .toString();
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("listrounds");
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'ARRANCADA', 'N')");
        // Event 11 exists so a second event can own a sheet row of its own.
        db->exec("INSERT INTO evento (CODIGO, EVENTO, COD_CAMPEONATO) VALUES (10, 'ETAPA 1', 1), (11, 'ETAPA 2', 1)");
        // Vehicles 1 to 22 get plate 100+v, so 20 ranked cars still leave spares such as 21 for
        // the tests that move a car in.
        for (int v = 1; v <= 22; ++v)
            db->exec(QStringLiteral("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, PILOTO) VALUES (%1, '%2', 1, 'PILOTO %1')")
                         .arg(v)
                         .arg(100 + v));
    }
    void init()
    {
        // Championship, events and vehicles persist across tests. Only the rows the sheet and
        // startRound1 write are wiped, and inscriptions go before the categories they name through
        // COD_CATEGORIA.
        for (const char *t : {"area_rodada", "inscricao"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        db->exec("DELETE FROM categoria");
    }

    void oneRowPerEvent()
    {
        // Opening event 10 twice and event 11 once must still leave one row for event 10.
        sheet();
        sheet();
        auto other = std::make_unique<ListRounds>(*conn, 1, 11);
        other->open();
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM area_rodada WHERE COD_EVENTO=10").toInt(), 1);
        // The table itself refuses a second row for the event, not only ListRounds.
        QVERIFY_THROWS_EXCEPTION(DbError, conn->exec("INSERT INTO area_rodada (COD_EVENTO) VALUES (10)"));
    }

    void eachPageItsOwnColumns_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("column");
        // A column name is the page prefix, an underscore and the position, so position 7 maps to
        // INI_7, ROD1_7 and so on up to FIM_7.
        QTest::newRow("initial") << int(Page::Initial) << "INI_7";
        QTest::newRow("round 1") << int(Page::Round1) << "ROD1_7";
        QTest::newRow("round 2") << int(Page::Round2) << "ROD2_7";
        QTest::newRow("round 3") << int(Page::Round3) << "ROD3_7";
        QTest::newRow("round 4") << int(Page::Round4) << "ROD4_7";
        QTest::newRow("final") << int(Page::Final) << "FIM_7";
    }
    void eachPageItsOwnColumns()
    {
        QFETCH(int, page);
        QFETCH(QString, column);
        auto s = sheet();
        // Car 17 ends at initial position 7. Writing car 21 to position 7 of the chosen page is
        // allowed because car 21 is on no page yet.
        rank(*s, {11, 12, 13, 14, 15, 16, 17});
        QVERIFY(s->setPosition(Page(page), 7, 21));
        QCOMPARE(db->scalar("SELECT " + column + " FROM area_rodada").toInt(), 21);
        // Only that column: the initial ranking keeps its car unless it is the page written.
        QCOMPARE(db->scalar("SELECT INI_7 FROM area_rodada").toInt(), page == int(Page::Initial) ? 21 : 17);
        // A fresh sheet reads the value back from the table, so a value held only in memory would
        // fail here.
        QCOMPARE(sheet()->position(Page(page), 7), 21);
    }

    void sameCarTwiceOnAPageIsRefused()
    {
        auto s = sheet();
        rank(*s, {5, 6});
        // Car 5 already holds initial position 1, so the write is refused and holder names
        // position 1 as the one holding it.
        QVERIFY(!s->setPosition(Page::Initial, 3, 5));
        QCOMPARE(s->holder(Page::Initial, 5, 3), std::optional<int>(1));
        QVERIFY(db->scalar("SELECT INI_3 FROM area_rodada").isNull());
        QVERIFY(s->setPosition(Page::Round2, 3, 5)); // another page is another list
        QVERIFY(s->setPosition(Page::Initial, 1, 5)); // the same place again
        // Car 0 clears a position. Once position 1 is empty, car 5 may take position 3.
        QVERIFY(s->setPosition(Page::Initial, 1, 0));
        QVERIFY(s->setPosition(Page::Initial, 3, 5));
    }

    void fullRankingCreatesNinePairings()
    {
        auto s = sheet();
        QList<int> cars;
        // With twenty cars, position 1 sits out and position 20 has no position 21 to meet, so
        // positions 2 to 19 make nine pairs.
        for (int v = 1; v <= 20; ++v)
            cars << v; // vehicle 1 is a car like any other
        rank(*s, cars);
        const auto result = s->startRound1();
        QCOMPARE(result.created.size(), 9);
        for (int p = 1; p <= 20; ++p)
            QCOMPARE(db->scalar(QStringLiteral("SELECT ROD1_%1 FROM area_rodada").arg(p)).toInt(), p);
        QStringList expected;
        for (int k = 1; k <= 9; ++k)
            expected << QStringLiteral("ROD1 %1X%2|R1R%3|%1X%2").arg(2 * k).arg(2 * k + 1).arg(k);
        QCOMPARE(pairings(), expected);
        QCOMPARE(inscriptions("ROD1 2X3"), QString("2S,3S"));
        QCOMPARE(inscriptions("ROD1 18X19"), QString("18S,19S"));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM categoria WHERE CATEGORIA IN ('ROD1 1X2', 'ROD1 20X21')").toInt(), 0);
        // Every flag written: none reads NULL in lists that compare it.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM categoria WHERE LISTA='S' AND WEB='S' AND TREE_MODE=3 AND SHARKTANK='N' "
                            "AND TREINO='N' AND NA_MOSCA='N' AND SEPARA_AUTO='N' AND COD_CAMPEONATO=1").toInt(),
                 9);
        // Again: nothing twice.
        QCOMPARE(s->startRound1().created.size(), 0);
        // There are still nine pairings with two inscriptions each, 18 in all.
        QCOMPARE(pairings().size(), 9);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM inscricao").toInt(), 18);
    }

    void partialRanking_data()
    {
        QTest::addColumn<QList<int>>("cars"); // position i+1 holds cars[i]; 0 empty
        QTest::addColumn<QStringList>("names");
        // Position 1 is empty and positions 2 to 5 hold cars 1 to 4, giving pairs 2X3 and 4X5.
        QTest::newRow("positions 2 to 5") << QList<int>{0, 1, 2, 3, 4} << QStringList{"ROD1 2X3", "ROD1 4X5"};
        // Position 5 is empty, so 4X5 is skipped while 2X3 and 6X7 are made.
        QTest::newRow("a hole breaks its pair") << QList<int>{0, 7, 8, 9, 0, 11, 12} << QStringList{"ROD1 2X3", "ROD1 6X7"};
        // A lone car at position 1 has no pair, so nothing is created.
        QTest::newRow("only the first") << QList<int>{5} << QStringList{};
    }
    void partialRanking()
    {
        QFETCH(QList<int>, cars);
        QFETCH(QStringList, names);
        auto s = sheet();
        for (int p = 0; p < cars.size(); ++p)
            QVERIFY(s->setPosition(Page::Initial, p + 1, cars[p]));
        // created lists the new category names in pairing order.
        QCOMPARE(s->startRound1().created, names);
    }

    void rerunAfterARankingChange()
    {
        auto s = sheet();
        rank(*s, {1, 2, 3, 4, 5});
        // After the first run, 2X3 holds cars 2 and 3 and 4X5 holds cars 4 and 5.
        s->startRound1();
        // Car 2 leaves position 2 for car 9; car 3 moves to position 4 and car 4 to position 3.
        QVERIFY(s->setPosition(Page::Initial, 2, 9));
        // The clearing comes first because a car may sit only once per page. Emptying position 3
        // frees car 3 for position 4, and that move frees car 4 for position 3.
        QVERIFY(s->setPosition(Page::Initial, 3, 0));
        QVERIFY(s->setPosition(Page::Initial, 4, 3));
        QVERIFY(s->setPosition(Page::Initial, 3, 4));
        s->startRound1();
        // The rerun keeps the old inscriptions but flags them N, and adds the new cars as S. In
        // 2X3, cars 2 and 3 give way to cars 4 and 9. In 4X5, car 4 gives way to car 3 while car 5
        // stays.
        QCOMPARE(inscriptions("ROD1 2X3"), QString("2N,3N,4S,9S"));
        QCOMPARE(inscriptions("ROD1 4X5"), QString("3S,4N,5S"));
        QCOMPARE(db->scalar("SELECT ROD1_2 FROM area_rodada").toInt(), 9);
    }

    void duplicatePairingCategoryIsReported()
    {
        // Two categories already named ROD1 2X3 make that pairing ambiguous.
        db->exec("INSERT INTO categoria (CATEGORIA, SIGLA, COD_CAMPEONATO, MATA_MATA) VALUES "
                 "('ROD1 2X3', 'R1R1', 1, 'A'), ('ROD1 2X3', 'R1R1', 1, 'A')");
        auto s = sheet();
        rank(*s, {1, 2, 3, 4, 5});
        const auto result = s->startRound1();
        // The duplicate name is reported instead of created, and no inscriptions go into either
        // copy, while 4X5 is still made.
        QCOMPARE(result.duplicates, QStringList{"ROD1 2X3"});
        QCOMPARE(result.created, QStringList{"ROD1 4X5"});
        QCOMPARE(inscriptions("ROD1 2X3"), QString());
    }

    void winnersAndMarks()
    {
        auto s = sheet();
        rank(*s, {1, 2, 3, 4, 5});
        s->startRound1();
        // No winner is marked before one is recorded.
        QVERIFY(!s->showsWinnerMark(1, 2));
        QVERIFY(!s->showsWinnerMark(1, 3));
        // In round 1, position 3 beats position 2, so the pair's VENC column takes 3 and PERD
        // takes 2.
        QVERIFY(s->recordWinner(1, 3));
        QVERIFY(!s->showsWinnerMark(1, 2));
        QVERIFY(s->showsWinnerMark(1, 3));
        QCOMPARE(db->scalar("SELECT CONCAT(VENC_ROD1_2X3, '-', PERD_ROD1_2X3) FROM area_rodada").toString(), QString("3-2"));
        QVERIFY(s->recordWalkoverLoss(1, 5)); // 5 did not run: 4 wins
        QCOMPARE(db->scalar("SELECT CONCAT(VENC_ROD1_4X5, '-', PERD_ROD1_4X5) FROM area_rodada").toString(), QString("4-5"));
        QVERIFY(!s->recordWinner(1, 1));  // position 1 sits out round 1
        QVERIFY(!s->recordWinner(1, 6));  // pair 6X7 has no cars
        QVERIFY(!s->showsWinnerMark(1, 6)); // no car, no recorded winner: no mark
        // Round 2 pairs start on odd positions, so positions 1 and 2 form 1X2 there.
        QVERIFY(s->setPosition(Page::Round2, 1, 1));
        QVERIFY(s->setPosition(Page::Round2, 2, 3));
        QVERIFY(s->recordWinner(2, 1));
        QCOMPARE(db->scalar("SELECT VENC_ROD2_1X2 FROM area_rodada").toInt(), 1);
    }

    void pairColumnsComeFromTheSheetOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("round");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("column");
        // pairColumn joins kind, round and pair into one column name. Each row with an empty
        // column expects DbError: pair 1X2 in round 1, pair 2X3 in round 2, any pair in round 5,
        // and CODIGO as the kind.
        QTest::newRow("round 1") << "VENC" << 1 << 2 << 3 << "VENC_ROD1_2X3";
        QTest::newRow("round 4") << "PERD" << 4 << 19 << 20 << "PERD_ROD4_19X20";
        QTest::newRow("odd round, even pair") << "VENC" << 1 << 1 << 2 << "";
        QTest::newRow("even round, odd pair") << "VENC" << 2 << 2 << 3 << "";
        QTest::newRow("no round 5") << "VENC" << 5 << 2 << 3 << "";
        QTest::newRow("unknown kind") << "CODIGO" << 1 << 2 << 3 << "";
    }
    void pairColumnsComeFromTheSheetOnly()
    {
        QFETCH(QString, kind);
        QFETCH(int, round);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, column);
        // k keeps the Latin-1 bytes alive for the calls below, which take a C string.
        const QByteArray k = kind.toLatin1();
        if (column.isEmpty())
            QVERIFY_THROWS_EXCEPTION(DbError, ListRounds::pairColumn(k.constData(), round, {a, b}));
        else
            QCOMPARE(ListRounds::pairColumn(k.constData(), round, {a, b}), column);
    }
};

QTEST_GUILESS_MAIN(TestListRounds)
#include "tst_listrounds.moc"
