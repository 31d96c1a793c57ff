/*
 * Drives TimeSeparation against a fixture database seeded with categories of championship 1, plus
 * one of championship 2 with D6's band. It checks which category each run ends in, the memo lines
 * reported, the WEB mark on moved runs, the stop and rollback when one update is refused, and the
 * text of band values. addRun turns colon-separated descriptions into runs of event 10. separate
 * runs one pass and collects the memo in order. init resets runs, trigger and decimal separator
 * before every test function and every data row.
 */
#include "AdjustmentsFixture.h"

#include "adjustments/TimeSeparation.h"
#include "common/RaceFormats.h"
#include "data/DbError.h"

#include <QtTest>

// Separation by time: which best time counts, which band takes the vehicle, which runs move,
// what the memo says, one transaction per vehicle, and a second pass that changes nothing.
class TestTimeSeparation : public QObject
{
    Q_OBJECT
    AdjustmentsFixture f;

    // Key of the seeded category with this SIGLA; the sigla is pasted into the SQL text, so it
    // must be a plain seeded sigla without quotes.
    int category(const QString &sigla)
    {
        return f.db->scalar(QStringLiteral("SELECT CODIGO FROM categoria WHERE SIGLA='%1'").arg(sigla)).toInt();
    }
    // Current sigla of a run; the LEFT JOIN with IFNULL yields '?' when COD_CATEGORIA matches no
    // category row.
    QString siglaOf(int run)
    {
        return f.db->scalar(QStringLiteral("SELECT IFNULL(c.SIGLA,'?') FROM resultados r LEFT JOIN categoria c ON "
                                           "c.CODIGO=r.COD_CATEGORIA WHERE r.CODIGO=%1").arg(run)).toString();
    }
    // "SIGLA:STATUS:TPISTA:TFINAL[:shark|:training|:lista]"
    int addRun(int vehicle, const QString &described)
    {
        // Field 0 is the sigla, 1 STATUS, 2 the track time, 3 the final time; fields 0 to 3 are
        // indexed directly, so every description needs all four, while value(4) gives an empty
        // string when the marker is absent.
        const QStringList p = described.split(':');
        QString extra, values;
        // Shark and list runs get their flag column set to 'S' in the insert itself; no marker, or
        // training, adds no column.
        if (p.value(4) == "shark")
            extra = "SHARKTANK", values = "'S'";
        else if (p.value(4) == "lista")
            extra = "LISTA", values = "'S'";
        // Every run goes to event 10, the event every separate call below walks.
        const int key = f.run(10, vehicle, category(p[0]), p[1], p[2].toDouble(), p[3].toDouble(), 0.15, extra, values);
        // Training runs are marked by a separate UPDATE on the key the insert returned.
        if (p.value(4) == "training")
            f.db->exec(QStringLiteral("UPDATE resultados SET BATERIA='T' WHERE CODIGO=%1").arg(key));
        return key;
    }
    // One pass over championship 1, event 10; the summary is copied out only when a pointer is
    // given.
    QStringList separate(TimeSeparation::TimeOf time, TimeSeparation::Summary *summary = nullptr)
    {
        QStringList memo;
        const auto s = TimeSeparation(*f.conn, 1, 10).run(time, [&](const QString &l) { memo << l; });
        if (summary)
            *summary = s;
        return memo;
    }

private slots:
    // The seeded bands cover each placement case: Q and QN without limits (QN with SEPARA_AUTO
    // 'N'), D6 and D7 meeting at 6.5, overlapping OV1 and OV2, NB without an upper limit, and
    // categories flagged in MATA_MATA, SHARKTANK, TREINO or NA_MOSCA.
    void initTestCase()
    {
        QVERIFY2(f.open("timeseparation"), qPrintable(f.db->error()));
        f.db->exec("INSERT INTO categoria (SIGLA, CATEGORIA, COD_CAMPEONATO, TEMPO_MINIMO, TEMPO_MAX, MIN_PISTA_TOTAL, "
                   "SEPARA_AUTO, MATA_MATA, SHARKTANK, LISTA, TREINO, NA_MOSCA, CATEG_PAI) VALUES "
                   "('Q', 'QUALIFICACAO', 1, NULL, NULL, 'P', 'S', 'N', 'N', 'N', 'N', 'N', NULL), "
                   "('QN', 'NAO SEPARA', 1, NULL, NULL, 'P', 'N', 'N', 'N', 'N', 'N', 'N', NULL), "
                   "('D6', 'DIANTEIRA 6', 1, 6.0, 6.5, 'P', 'S', 'N', 'N', 'N', 'N', 'N', NULL), "
                   "('D7', 'DIANTEIRA 7', 1, 6.5, 7.0, 'P', 'S', NULL, NULL, NULL, NULL, NULL, NULL), "
                   "('T7', 'TOTAL 7', 1, 7.0, 7.5, 'T', 'S', 'N', 'N', 'N', 'N', 'N', NULL), "
                   "('T75', 'TOTAL 7.5', 1, 7.5, 8.0, 'T', 'S', 'N', 'N', 'N', 'N', 'N', NULL), "
                   "('OV1', 'SOBREPOSTA 1', 1, 8.0, 9.0, 'P', 'S', 'N', 'N', 'N', 'N', 'N', NULL), "
                   "('OV2', 'SOBREPOSTA 2', 1, 8.5, 9.5, 'P', 'S', 'N', 'N', 'N', 'N', 'N', NULL), "
                   "('NB', 'SEM TETO', 1, 9.5, NULL, 'P', 'S', 'N', 'N', 'N', 'N', 'N', NULL), "
                   "('MM', 'MATA D6', 1, 6.0, 7.0, 'P', 'S', 'S', 'N', 'N', 'N', 'N', 3), "
                   "('SK', 'SHARK', 1, 6.0, 7.0, 'P', 'S', 'N', 'S', 'N', 'N', 'N', NULL), "
                   "('R1R1', 'ROD1 2X3', 1, NULL, NULL, 'P', 'S', 'A', 'N', 'N', 'N', 'N', NULL), "
                   "('TR', 'TREINO', 1, 6.0, 7.0, 'P', 'S', 'N', 'N', 'N', 'S', 'N', NULL), "
                   "('OT', 'ONTARGET', 1, 6.0, 7.0, 'P', 'S', 'N', 'N', 'N', 'N', 'S', NULL), "
                   "('X6', 'OUTRO CAMP', 2, 6.0, 6.5, 'P', 'S', 'N', 'N', 'N', 'N', 'N', NULL)");
    }
    // Dropping the trigger here keeps the refusal test's trigger from refusing updates in any
    // later test, even when that test failed halfway.
    void init()
    {
        f.clearRuns();
        f.db->exec("DROP TRIGGER IF EXISTS tst_refuse");
        RaceFormats::setDecimalSeparator(',');
    }
    // The separator is process-wide, so it is restored once all tests are done.
    void cleanupTestCase() { RaceFormats::resetDecimalSeparator(); }

    // Per row: separate by total time or not, the memo's decimal separator, vehicle 1's runs in
    // insert order, each run's expected sigla afterwards, and the first memo line, empty when only
    // the closing line is expected.
    void placement_data()
    {
        QTest::addColumn<bool>("total");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("line");
        // The burnt run at 6.1 and the disqualified one at 5.0 are faster, yet the memo shows 6,4,
        // and all three runs of the vehicle move to D6.
        QTest::newRow("6.4 to D6") << false << QChar(',') << QStringList{"Q:Valido:6.4:6.55", "Q:Queimou:6.1:99.999", "Q:Desclass:5.0:5.15"}
                                   << QStringList{"D6", "D6", "D6"} << "D6 : 6,4 : 101";
        QTest::newRow("point separator") << false << QChar('.') << QStringList{"Q:Valido:6.4:6.55"} << QStringList{"D6"}
                                         << "D6 : 6.4 : 101";
        // 6.5 is both D6's maximum and D7's minimum and lands in D7: lower bound inclusive, upper
        // bound exclusive.
        QTest::newRow("exactly 6.5 to D7") << false << QChar(',') << QStringList{"Q:Valido:6.5:6.65"} << QStringList{"D7"}
                                           << "D7 : 6,5 : 101";
        // With total time, the non-separable QN run is considered, and a total just under 7.5
        // lands in T75 (minimum 7.5) and prints as 7,5.
        QTest::newRow("rebuilt sum lands at 7.5") << true << QChar(',') << QStringList{"QN:Valido:7.349999999999999:7.499999999999999"}
                                                  << QStringList{"T75"} << "T75 : 7,5 : 101";
        // A zero track time is skipped when choosing the best, but that run still moves with the
        // vehicle.
        QTest::newRow("runs without time ignored") << false << QChar(',') << QStringList{"Q:Valido:0:6.2", "Q:Valido:6.6:6.75"}
                                                   << QStringList{"D7", "D7"} << "D7 : 6,6 : 101";
        QTest::newRow("shark copy of a disqualified run") << false << QChar(',')
            << QStringList{"Q:Desclass:5.9:6.05", "SK:Valido:5.9:6.05:shark", "Q:Valido:6.6:6.75"}
            << QStringList{"D7", "SK", "D7"} << "D7 : 6,6 : 101";
        QTest::newRow("training heat ignored") << false << QChar(',') << QStringList{"Q:Valido:6.1:6.25:training", "Q:Valido:6.6:6.75"}
                                               << QStringList{"D7", "D7"} << "D7 : 6,6 : 101";
        // The best, 6.2, comes from a plain Q run; bracket, R1R1, list, practice and OnTarget runs
        // keep their category, while the run already in D7 follows the vehicle to D6.
        QTest::newRow("bracket, list, practice and OnTarget runs stay") << false << QChar(',')
            << QStringList{"Q:Valido:6.2:6.35", "MM:Valido:6.7:6.85", "R1R1:Valido:6.8:6.95", "Q:Valido:6.9:7.05:lista",
                           "TR:Valido:6.8:6.95", "OT:Valido:6.8:6.95", "D7:Valido:6.6:6.75"}
            << QStringList{"D6", "MM", "R1R1", "Q", "TR", "OT", "D6"} << "D6 : 6,2 : 101";
        // 8.7 lies in both OV1 (8.0–9.0) and OV2 (8.5–9.5), so no run moves and both siglas are
        // named.
        QTest::newRow("overlapping bands") << false << QChar(',') << QStringList{"Q:Valido:8.7:8.85"} << QStringList{"Q"}
                                           << "101 : 8,7 : faixas sobrepostas (OV1, OV2), resultados não movidos";
        QTest::newRow("no band") << false << QChar(',') << QStringList{"Q:Valido:12.25:12.4"} << QStringList{"Q"}
                                 << "101 : 12,25 : nenhuma categoria com essa faixa de tempo";
        // 9.6 is above NB's minimum, but NB's NULL maximum never takes a vehicle.
        QTest::newRow("NULL maximum never receives") << false << QChar(',') << QStringList{"Q:Valido:9.6:9.75"} << QStringList{"Q"}
                                                     << "101 : 9,6 : nenhuma categoria com essa faixa de tempo";
        // Track mode skips the QN run entirely: no vehicle line, only the closing one.
        QTest::newRow("not separable: skipped with Pista") << false << QChar(',') << QStringList{"QN:Valido:6.4:7.2"}
                                                           << QStringList{"QN"} << "";
        QTest::newRow("not separable: considered with Total") << true << QChar(',') << QStringList{"QN:Valido:6.4:7.2"}
                                                              << QStringList{"T7"} << "T7 : 7,2 : 101";
    }
    void placement()
    {
        QFETCH(bool, total);
        QFETCH(QChar, separator);
        QFETCH(QStringList, runs);
        QFETCH(QStringList, after);
        QFETCH(QString, line);
        RaceFormats::setDecimalSeparator(separator);
        QList<int> keys;
        for (const QString &r : runs)
            keys << addRun(1, r);
        const QStringList memo = separate(total ? TimeSeparation::TimeOf::Total : TimeSeparation::TimeOf::Track);
        QStringList siglas;
        for (int k : keys)
            siglas << siglaOf(k);
        QCOMPARE(siglas, after);
        // One line when only the closing summary is expected, two when a vehicle line precedes it.
        QCOMPARE(memo.size(), line.isEmpty() ? 1 : 2);
        if (!line.isEmpty())
            QCOMPARE(memo.first(), line);
        QVERIFY(memo.last().startsWith("Fim: "));
        // Only moved runs are marked for the publisher.
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(f.column(keys[i], "WEB").toString(), runs[i].section(':', 0, 0) == after[i] ? QString() : QString("A"));
    }

    // Vehicle 1 moves from Q to D6 and vehicle 2 from D6 to D7 (moved 2, placed 2), vehicle 3
    // overlaps; a second pass must count the same placements but move and mark nothing.
    void secondRunChangesNothing()
    {
        addRun(1, "Q:Valido:6.4:6.55");
        addRun(2, "D6:Valido:6.7:6.85");
        addRun(3, "Q:Valido:8.7:8.85");
        TimeSeparation::Summary first;
        separate(TimeSeparation::TimeOf::Track, &first);
        QCOMPARE(first.placed, 2);
        QCOMPARE(first.moved, 2);
        QCOMPARE(first.overlapping, 1);
        // With every WEB set to 'S', the later count catches any run the second pass marks again.
        f.db->exec("UPDATE resultados SET WEB='S'");
        // Keys and category codes of all runs in key order, one string to compare the whole table.
        const QString before = f.db->scalar("SELECT GROUP_CONCAT(CODIGO, COD_CATEGORIA ORDER BY CODIGO) FROM resultados").toString();
        TimeSeparation::Summary second;
        const QStringList memo = separate(TimeSeparation::TimeOf::Track, &second);
        QCOMPARE(second.moved, 0);
        QCOMPARE(second.placed, 2);
        QCOMPARE(f.db->scalar("SELECT GROUP_CONCAT(CODIGO, COD_CATEGORIA ORDER BY CODIGO) FROM resultados").toString(), before);
        QCOMPARE(f.db->scalar("SELECT COUNT(*) FROM resultados WHERE WEB<>'S'").toInt(), 0);
        QCOMPARE(memo.last(), TimeSeparation::summaryLine(second));
    }

    // Vehicle 1 is placed and committed; vehicle 2's best is its valid 6.6, and the trigger
    // refuses the update of its burnt run b; vehicle 3 comes later in the walk.
    void refusedRunStopsTheWalkAndKeepsTheVehicle()
    {
        const int first = addRun(1, "Q:Valido:6.4:6.55");
        const int a = addRun(2, "Q:Valido:6.6:6.75");
        const int b = addRun(2, "Q:Queimou:6.0:99.999");
        const int later = addRun(3, "Q:Valido:6.2:6.35");
        // The trigger raises a user error with message 'recusado' for any UPDATE of run b and no
        // other row.
        f.db->exec(QStringLiteral("CREATE TRIGGER tst_refuse BEFORE UPDATE ON resultados FOR EACH ROW "
                                  "IF OLD.CODIGO = %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF")
                       .arg(b));
        QStringList memo;
        // Written out instead of through separate because run throws, and the memo lines gathered
        // before the throw are still needed.
        QVERIFY_THROWS_EXCEPTION(DbError, TimeSeparation(*f.conn, 1, 10).run(TimeSeparation::TimeOf::Track,
                                                                           [&](const QString &l) { memo << l; }));
        QCOMPARE(siglaOf(first), QString("D6"));
        QCOMPARE(siglaOf(a), QString("Q")); // rolled back with its companion run
        QCOMPARE(siglaOf(b), QString("Q"));
        QCOMPARE(siglaOf(later), QString("Q")); // the walk stopped
        // Three lines: vehicle 1's placement, the stop naming vehicle 2 and the database message,
        // and a closing line counting only committed work.
        QCOMPARE(memo.size(), 3);
        QCOMPARE(memo[0], QString("D6 : 6,4 : 101"));
        QVERIFY2(memo[1].startsWith("Separação interrompida no veiculo 202: "), qPrintable(memo[1]));
        QVERIFY(memo[1].contains("recusado"));
        QVERIFY(memo[2].startsWith("Fim: 1 veiculos separados, 1 resultados movidos"));
    }

    // Shortest text with the comma from init: a whole number drops decimals, a 16-digit value just
    // under 7.5 rounds to 7,5, three decimals are kept.
    void bandText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << 6.4 << "6,4";
        QTest::newRow("whole") << 7.0 << "7";
        QTest::newRow("16 digits") << 7.499999999999999 << "7,5";
        QTest::newRow("milliseconds") << 6.123 << "6,123";
    }
    void bandText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(TimeSeparation::bandText(value), text);
    }
};

// Runs the suite under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestTimeSeparation)
#include "tst_timeseparation.moc"
