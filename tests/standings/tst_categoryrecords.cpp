/*
 * Checks CategoryRecords and RecordReport against a scratch database. initTestCase creates one
 * championship, event 10 and two vehicles that every test shares, and init resets results and
 * categories before each test to parent category 1 with bracket children 2 and 3. The data-driven
 * update test seeds a prior record and inserts runs through addRun. It then checks the record and
 * previous-record columns, and runs update a second time to prove a repeat pass changes nothing.
 * The other tests cover which categories listStatement returns and their order, that a refused
 * write leaves category 1 unwritten, and the paginated printout.
 */
#include "data/DbError.h"
#include "data/RaceConnection.h"
#include "reports/EventInfo.h"
#include "standings/CategoryRecords.h"
#include "standings/RecordReport.h"
#include "support/TestDatabase.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <QtTest>

// Category records: which run becomes the record, what the previous record keeps, bracket
// children as one candidate with their parent, the list order through the server, the printout.
class TestCategoryRecords : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;

    // "TPISTA:STATUS:DATE:VEHICLE:CATEGORY[:BATERIA]"
    void addRun(const QString &described)
    {
        // Fields map to columns by position: p[3] is the vehicle, p[4] the category, p[1] the
        // status and p[0] the track time. The heat defaults to "1" when there is no sixth field,
        // and TFINAL is the track time plus 0.15. So "4.8:Valido:2024-04-10:1:2" is vehicle 1
        // racing in category 2 at event 10.
        const QStringList p = described.split(':');
        db->exec(QStringLiteral("INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, TPISTA, TFINAL, "
                                "BATERIA, DATA, HORA) VALUES (10, %1, %2, '%3', %4, %4 + 0.15, '%5', '%6', '10:00:00')")
                     .arg(p[3], p[4], p[1], p[0], p.value(5, "1"), p[2]));
    }
    // Reads one column of one category row through the test database, so the assertions see what
    // update stored; a NULL column comes back as a null QVariant.
    QVariant cat(int codigo, const char *column)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM categoria WHERE CODIGO=%2").arg(QLatin1String(column)).arg(codigo));
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("categoryrecords");
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>();
        // The connection under test uses the same settings, so it sees the rows the test database
        // inserts.
        conn->setSettings(db->settings());
        conn->open();
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'ARRANCADA', 'N')");
        // Event 10 matches the COD_EVENTO that addRun writes, and vehicles 1 and 2 produce the
        // holder strings "#101 - ..." and "#202 - ..." expected below.
        db->exec("INSERT INTO evento (CODIGO, EVENTO, COD_CAMPEONATO, DATA, LOCAL) VALUES "
                 "(10, 'ETAPA 1', 1, '2024-04-10', 'AUTODROMO')");
        db->exec("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, PILOTO) VALUES "
                 "(1, '101', 1, 'JOAO DA SILVA'), (2, '202', 1, 'MARIA SOUZA')");
    }
    void init()
    {
        db->exec("DELETE FROM resultados");
        db->exec("DELETE FROM categoria");
        // The trigger from aRefusedWriteLeavesEveryRecord would refuse any later update to a
        // category coded 4.
        db->exec("DROP TRIGGER IF EXISTS tst_refuse");
        // Category 1 starts with NULL record columns; 2 and 3 are bracket categories (MATA_MATA
        // 'S') whose CATEG_PAI is 1, so their runs compete for category 1's record.
        db->exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, SHARKTANK, LISTA, CATEG_PAI) VALUES "
                 "(1, 'D6', 'DIANTEIRA 6', 1, 'N', 'N', 'N', NULL), (2, 'MM1', 'MATA 1', 1, 'S', 'N', 'N', 1), "
                 "(3, 'MM2', 'MATA 2', 1, 'S', 'N', 'N', 1)");
    }

    void update_data()
    {
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QString>("since");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QVariant>("previous");
        QTest::addColumn<QString>("previousDate");
        // A null QVariant stands for a NULL record or for no previous record.
        const QVariant none;
        QTest::newRow("newer and faster") << QVariant(5.0) << "2024-03-01" << QStringList{"4.95:Valido:2024-04-10:1:1"}
                                          << 4.95 << "#101 - JOAO DA SILVA" << "2024-04-10" << QVariant(5.0) << "2024-03-01";
        QTest::newRow("equal does not replace") << QVariant(4.95) << "2024-04-10" << QStringList{"4.95:Valido:2024-05-01:1:1"}
                                                << 4.95 << "#202 - ANTES" << "2024-04-10" << none << "";
        // 4.9504 s is 4950 whole milliseconds, the same as the record, so it does not replace it.
        QTest::newRow("equal in whole milliseconds") << QVariant(4.95) << "2024-04-10" << QStringList{"4.9504:Valido:2024-05-01:1:1"}
                                                     << 4.95 << "#202 - ANTES" << "2024-04-10" << none << "";
        // The faster run replaces the record, but because it is dated before the old record the
        // old one is not kept as previous.
        QTest::newRow("faster but dated earlier") << QVariant(5.0) << "2024-03-01" << QStringList{"4.9:Valido:2024-02-01:1:1"}
                                                  << 4.9 << "#101 - JOAO DA SILVA" << "2024-02-01" << none << "";
        // A 0.0 record counts as none: the faster of the two runs wins, and 0.0 is not kept as
        // previous.
        QTest::newRow("no record yet") << QVariant(0.0) << "" << QStringList{"5.1:Valido:2024-04-10:2:1", "5.3:Valido:2024-04-10:1:1"}
                                       << 5.1 << "#202 - MARIA SOUZA" << "2024-04-10" << none << "";
        QTest::newRow("NULL record") << none << "" << QStringList{"5.1:Valido:2024-04-10:2:1"} << 5.1 << "#202 - MARIA SOUZA"
                                     << "2024-04-10" << none << "";
        // Desclass status and times of 1 s or less are ignored, so nothing changes; DATA_RECORD
        // stays NULL, which toDate turns into the same invalid date an empty string parses to.
        QTest::newRow("invalid runs and 1 s never count")
            << QVariant(0.0) << "" << QStringList{"4.0:Desclass:2024-04-10:1:1", "1.0:Valido:2024-04-10:1:1", "0.5:Valido:2024-04-10:1:1"}
            << 0.0 << "#202 - ANTES" << "" << none << "";
        // A heat of 'T' is a training heat and never counts.
        QTest::newRow("training heat") << QVariant(5.0) << "2024-03-01" << QStringList{"4.0:Valido:2024-04-10:1:1:T"} << 5.0
                                       << "#202 - ANTES" << "2024-03-01" << none << "";
        QTest::newRow("no runs keeps the record") << QVariant(5.0) << "2024-03-01" << QStringList{} << 5.0 << "#202 - ANTES"
                                                  << "2024-03-01" << none << "";
        // Child category 2's 4.8 beats the parent's own 4.99 and becomes category 1's record.
        QTest::newRow("bracket child faster") << QVariant(5.0) << "2024-03-01"
                                              << QStringList{"4.99:Valido:2024-04-10:2:1", "4.8:Valido:2024-04-10:1:2"} << 4.8
                                              << "#101 - JOAO DA SILVA" << "2024-04-10" << QVariant(5.0) << "2024-03-01";
        QTest::newRow("two children") << QVariant(0.0) << "" << QStringList{"4.9:Valido:2024-04-10:2:2", "4.7:Valido:2024-04-10:1:3"}
                                      << 4.7 << "#101 - JOAO DA SILVA" << "2024-04-10" << none << "";
        // With equal times the date decides: the 2024-03-01 run in category 2 beats the 2024-04-10
        // one.
        QTest::newRow("equal times: the earliest run holds it")
            << QVariant(0.0) << "" << QStringList{"5.0:Valido:2024-04-10:2:1", "5.0:Valido:2024-03-01:1:2"} << 5.0
            << "#101 - JOAO DA SILVA" << "2024-03-01" << none << "";
    }
    void update()
    {
        QFETCH(QVariant, record);
        QFETCH(QString, since);
        QFETCH(QStringList, runs);
        QFETCH(double, expected);
        QFETCH(QString, holder);
        QFETCH(QString, date);
        QFETCH(QVariant, previous);
        QFETCH(QString, previousDate);
        // The prior holder is always "#202 - ANTES", so a holder still equal to it shows the
        // record was kept; an empty since binds a NULL date.
        QSqlQuery q = conn->exec("UPDATE categoria SET RECORD_TEMPO=:t, RECORD_PILOTO='#202 - ANTES', DATA_RECORD=:d WHERE CODIGO=1",
                                 {{"t", record}, {"d", since.isEmpty() ? QVariant() : QVariant(QDate::fromString(since, Qt::ISODate))}});
        for (const QString &r : runs)
            addRun(r);
        CategoryRecords(*conn, 1).update();
        QCOMPARE(cat(1, "RECORD_TEMPO").toDouble(), expected);
        QCOMPARE(cat(1, "RECORD_PILOTO").toString(), holder);
        QCOMPARE(cat(1, "DATA_RECORD").toDate(), QDate::fromString(date, Qt::ISODate));
        QCOMPARE(cat(1, "RECORD_TEMPO_ANT").isNull(), previous.isNull());
        QCOMPARE(cat(1, "RECORD_TEMPO_ANT").toDouble(), previous.toDouble());
        // A null QString and an empty one compare equal, so a NULL previous holder matches
        // QString().
        QCOMPARE(cat(1, "RECORD_PILOTO_ANT").toString(), previous.isNull() ? QString() : QString("#202 - ANTES"));
        QCOMPARE(cat(1, "DATA_RECORD_ANT").toDate(), QDate::fromString(previousDate, Qt::ISODate));
        // A second pass with no new run changes nothing.
        const QString before = db->scalar("SELECT GROUP_CONCAT(CONCAT_WS('|', CODIGO, RECORD_TEMPO, RECORD_PILOTO, DATA_RECORD, "
                                          "RECORD_TEMPO_ANT, DATA_RECORD_ANT) ORDER BY CODIGO) FROM categoria").toString();
        // The snapshot joins every category's record columns in code order; any difference after
        // this second pass fails the comparison.
        CategoryRecords(*conn, 1).update();
        QCOMPARE(db->scalar("SELECT GROUP_CONCAT(CONCAT_WS('|', CODIGO, RECORD_TEMPO, RECORD_PILOTO, DATA_RECORD, "
                            "RECORD_TEMPO_ANT, DATA_RECORD_ANT) ORDER BY CODIGO) FROM categoria").toString(),
                 before);
    }

    void listOrderAndFlags()
    {
        db->exec("DELETE FROM categoria");
        db->exec("INSERT INTO categoria (SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, SHARKTANK, LISTA) VALUES "
                 "('T8', 'a', 1, 'N', 'N', 'N'), ('D9', 'a', 1, 'N', 'N', 'N'), ('DRM', 'a', 1, 'N', 'N', 'N'), "
                 "('D10.5', 'a', 1, 'N', 'N', 'N'), ('D', 'a', 1, 'N', 'N', 'N'), ('D12', 'a', 1, 'N', 'N', 'N'), "
                 "('DL', 'a', 1, 'N', 'N', 'N'), ('X', 'flags NULL', 1, NULL, NULL, NULL), "
                 "('MM', 'a', 1, 'S', 'N', 'N'), ('R1R1', 'a', 1, 'A', 'N', 'N'), ('SK', 'a', 1, 'N', 'S', 'N'), "
                 "('LI', 'a', 1, 'N', 'N', 'S'), ('O2', 'a', 2, 'N', 'N', 'N')");
        // Both the filter and the order come from the SQL statement itself, not from sorting in
        // C++.
        QSqlQuery q = conn->exec(CategoryRecords::listStatement(), {{"cod_campeonato", 1}});
        QStringList siglas;
        while (q.next())
            siglas << q.value("SIGLA").toString();
        // MATA_MATA 'S' or 'A', SHARKTANK 'S', LISTA 'S' and championship 2 drop out, while NULL
        // flags keep X. The D categories with numbers come first, highest number first (12, 10.5,
        // 9), followed by D, DL, DRM, T8 and X.
        QCOMPARE(siglas, (QStringList{"D12", "D10.5", "D9", "D", "DL", "DRM", "T8", "X"}));
    }

    void aRefusedWriteLeavesEveryRecord()
    {
        // Category 4's zero record plus a 6.5 run gives it a new record, so update has to write
        // row 4 and the trigger fires.
        db->exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, RECORD_TEMPO) VALUES (4, 'D7', 'a', 1, 0)");
        addRun("5.5:Valido:2024-04-10:1:1");
        addRun("6.5:Valido:2024-04-10:2:4");
        // Only updates of row 4 are refused; category 1 on its own would take 5.5.
        db->exec("CREATE TRIGGER tst_refuse BEFORE UPDATE ON categoria FOR EACH ROW "
                 "IF OLD.CODIGO = 4 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF");
        QVERIFY_THROWS_EXCEPTION(DbError, CategoryRecords(*conn, 1).update());
        // The update fails as a whole: category 1 keeps its NULL record even though its 5.5 run
        // would be a valid new record.
        QVERIFY(cat(1, "RECORD_TEMPO").isNull());
    }

    void printout()
    {
        db->exec("UPDATE categoria SET RECORD_TEMPO=4.95, RECORD_PILOTO='#101 - JOAO DA SILVA', DATA_RECORD='2024-04-10' WHERE CODIGO=1");
        // Sixty extra categories push the report past one page.
        for (int i = 0; i < 60; ++i)
            db->exec(QStringLiteral("INSERT INTO categoria (SIGLA, CATEGORIA, COD_CAMPEONATO) VALUES ('C%1', 'CATEGORIA %1', 1)").arg(i));
        const EventInfo event = EventInfo::load(*conn, 10);
        // A fixed print time keeps the output the same on every run.
        const Report::Document doc = RecordReport::document(*conn, event, QDateTime(QDate(2024, 4, 10), QTime(18, 30)));
        QVERIFY(doc.pages.size() >= 2);
        const QStringList first = doc.pages.first().texts();
        QVERIFY(first.contains("RECORDES DO CAMPEONATO"));
        QVERIFY(first.contains("Campeonato: ARRANCADA • Evento: ETAPA 1"));
        QVERIFY(first.contains(QStringLiteral("Pag.: 1/%1").arg(doc.pages.size())));
        // D6 lists after the sixty C categories.
        const QStringList last = doc.pages.last().texts();
        const qsizetype line = last.indexOf("D6");
        QVERIFY(line >= 0);
        // Each row holds the code, name, holder, time with three decimals and date as dd/MM/yyyy.
        QCOMPARE(last.mid(line, 5), (QStringList{"D6", "DIANTEIRA 6", "#101 - JOAO DA SILVA", "4.950", "10/04/2024"}));
        QVERIFY(doc.pages.last().texts().contains(QStringLiteral("Pag.: %1/%1").arg(doc.pages.size())));
    }
};

// Generates main, which runs every private slot in turn and calls init before each test function.
QTEST_MAIN(TestCategoryRecords)
#include "tst_categoryrecords.moc"
