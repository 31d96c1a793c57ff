/*
 * Checks SchemaExport's text layout against the race schema and against a bare database. The
 * layout is a DB line and a DATE line, a '---' separator, and then for each table a TABLE line,
 * its COL and IDX lines and a closing '---'. A fixed time is passed in, so both the DATE line and
 * the file name are known in advance.
 */
#include "data/RaceConnection.h"
#include "data/SchemaExport.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

class TestSchemaExport : public QObject
{
    Q_OBJECT
    const QDateTime now{QDate(2026, 3, 5), QTime(9, 7, 3)};

private slots:
    void raceDatabaseDump()
    {
        TestDatabase db("schemaexport");
        REQUIRE_DB(db);
        RaceConnection conn("export");
        conn.setSettings(db.settings());
        conn.open();

        // The header carries DB with the database name and DATE with the given time, followed by
        // '---', and then comes the first table.
        const QStringList lines = SchemaExport::lines(conn, now);
        QCOMPARE(lines.mid(0, 4), (QStringList{"DB|" + db.name(), "DATE|2026-03-05 09:07:03", "---",
                                               "TABLE|area_rodada"}));
        // Tables in name order, each closed by "---".
        QStringList tables;
        // Table names are collected in output order; matching them against a case-blind sort shows
        // tables are ordered by name regardless of case.
        for (const QString &l : lines)
            if (l.startsWith("TABLE|"))
                tables << l.mid(6);
        QStringList sorted = tables;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.toUpper() < b.toUpper(); });
        QCOMPARE(tables, sorted);
        QVERIFY(tables.contains("desclassicados"));
        // One '---' follows the header, plus one closing each table.
        QCOMPARE(lines.count("---"), tables.size() + 1);

        // A column without a default is "default=" followed by nothing.
        QVERIFY(lines.contains("COL|campeonato|CODIGO|int(11)|NO|default=|auto_increment"));
        // COL fields are table, column, type, nullable, default and extra; here the default is
        // quoted text and extra is empty.
        QVERIFY(lines.contains("COL|resultados|SHARKTANK|char(1)|YES|default='N'|"));
        QVERIFY(lines.contains("IDX|campeonato|PRIMARY|0|1|CODIGO"));
        // The count pins area_rodada at 198 columns.
        QCOMPARE(lines.filter(QRegularExpression("^COL\\|area_rodada\\|")).size(), 198);
    }

    void databaseWithoutIndexesWritesNoIndexLines()
    {
        TestDatabase db("schemanoidx", false);
        REQUIRE_DB(db);
        // A single table with no keys, so the file must hold no IDX lines at all.
        db.exec("CREATE TABLE solta (a INT, b VARCHAR(3) NOT NULL)");
        RaceConnection conn("export2");
        conn.setSettings(db.settings());
        conn.open();
        QTemporaryDir dir;

        const QString path = SchemaExport::write(conn, dir.path(), now);

        // The file name carries the passed time as yyyyMMdd_HHmmss.
        QCOMPARE(path, dir.path() + "/schema_nivorax_20260305_090703.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Lines end in CRLF. A nullable column without a default shows default=NULL, and a NOT
        // NULL one shows nothing after default=.
        QCOMPARE(bytes, QByteArray("DB|" + db.name().toLatin1() + "\r\nDATE|2026-03-05 09:07:03\r\n---\r\n"
                                   "TABLE|solta\r\n"
                                   "COL|solta|a|int(11)|YES|default=NULL|\r\n"
                                   "COL|solta|b|varchar(3)|NO|default=|\r\n"
                                   "---\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestSchemaExport)
#include "tst_schemaexport.moc"
