/*
 * Checks NamedQuery's edit rules against a real test database. Before each test the evento table
 * is reset to codes 1 and 2. The events helper opens a list over that table with a TableWriter,
 * and the tests drive edit, setValue, post, cancel and the cursor moves the way an edit window's
 * buttons would. Each result is checked twice: in the query's own state and rows, and by reading
 * the table directly through the TestDatabase scalar helpers. That way a test sees what reached
 * the server, not only what the query holds.
 */
#include "data/DbError.h"
#include "data/NamedQuery.h"
#include "data/RaceConnection.h"
#include "support/TestDatabase.h"

#include <QtTest>

// What an edit window does to a list: the pending edit is never created from nothing,
// posted by a move, dropped without a word, or written over columns it did not change.
class TestNamedQuery : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;

    // Wraps db->scalar for statements that return a single number, such as count(*) or length().
    int count(const QString &sql) { return db->scalar(sql).toInt(); }
    QString text(const QString &sql) { return db->scalar(sql).toString(); }

    // The writer is what gives post a table to write to. The default statement orders by codigo,
    // so after init row 0 is code 1 and row 1 is code 2. Callers may pass a narrower select to see
    // how columns absent from the list are treated.
    std::unique_ptr<NamedQuery> events(const QString &sql = QStringLiteral("select * from evento order by codigo"))
    {
        auto q = std::make_unique<NamedQuery>(QStringLiteral("qryTeste"), *conn, sql);
        q->setWriter(TableWriter(QStringLiteral("evento")));
        q->open();
        return q;
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>(QStringLiteral("namedquery"));
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>();
        // The connection takes the test database's own settings, so every NamedQuery in the suite
        // runs against that database.
        conn->setSettings(db->settings());
        conn->open();
    }

    void init()
    {
        // Runs before every test, so each one starts from code 1 'PRIMEIRA' and code 2 'SEGUNDA'
        // whatever the previous test posted, appended or deleted.
        db->exec("DELETE FROM evento");
        db->exec("INSERT INTO evento (CODIGO, EVENTO, LOCAL, COD_CAMPEONATO) VALUES "
                 "(1, 'PRIMEIRA', 'CURITIBA', 1), (2, 'SEGUNDA', 'LONDRINA', 1)");
    }

    void cleanupTestCase()
    {
        // The connection is dropped before the database it was opened on.
        conn.reset();
        db.reset();
    }

    // With no rows, edit returns false, setValue throws and post does nothing. The table stays
    // empty and the query stays in Browse with zero rows, so a stray post never turns into an
    // insert.
    void editingAnEmptyListCreatesNoRow()
    {
        db->exec("DELETE FROM evento");
        auto q = events();
        QVERIFY(q->isEmpty());
        // A button that edits, sets and posts, as an edit window's "Salvar" would.
        QVERIFY(!q->edit());
        QVERIFY_THROWS_EXCEPTION(DbError, q->setValue("EVENTO", "FANTASMA"));
        q->post();
        QCOMPARE(count("select count(*) from evento"), 0);
        QCOMPARE(q->state(), NamedQuery::State::Browse);
        QCOMPARE(q->rowCount(), 0);
    }

    // append remains the way to a new row: the post inserts it, and the query then holds the code
    // the database gave it, which must come after the two seeded codes.
    void appendingStillInserts()
    {
        auto q = events();
        q->append();
        q->setValue("EVENTO", "TERCEIRA");
        q->post();
        QCOMPARE(count("select count(*) from evento where EVENTO = 'TERCEIRA'"), 1);
        QVERIFY(q->value("CODIGO").toInt() > 2);
    }

    void aNewRowTakesTheColumnDefaultsForWhatItDidNotSet()
    {
        NamedQuery q("qryTeste", *conn, "select * from campeonato");
        q.setWriter(TableWriter("campeonato"));
        q.open();
        q.append();
        q.setValue("CAMPEONATO", "SEM MODOS");
        // Only CAMPEONATO is set, yet LARG_LANCADA reads 'N', so the insert leaves unset columns
        // to the table's defaults instead of writing nulls into them.
        q.post(); // LARG_LANCADA is NOT NULL with a default
        QCOMPARE(text("select LARG_LANCADA from campeonato where CAMPEONATO = 'SEM MODOS'"), QStringLiteral("N"));
    }

    void aMoveNeverPostsAPendingEdit_data()
    {
        QTest::addColumn<QString>("move");
        // One row per call that moves or reloads the cursor, append included, since it leaves the
        // current row too.
        for (const char *m : {"next", "last", "moveTo", "locate", "refresh", "append"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void aMoveNeverPostsAPendingEdit()
    {
        QFETCH(QString, move);
        auto q = events();
        // There is no edit call: setValue alone puts row 0 into Edit, as the checks after the
        // throw confirm.
        q->setValue("EVENTO", "MEIO DIGITADO");
        auto act = [&] {
            if (move == "next")
                q->next();
            else if (move == "last")
                q->last();
            else if (move == "moveTo")
                q->moveTo(1);
            else if (move == "locate")
                q->locate("CODIGO", 2);
            else if (move == "refresh")
                q->refresh();
            else
                q->append();
        };
        // Every move must throw DbError. The stored row still reads PRIMEIRA, so the throw came
        // before any post.
        QVERIFY_THROWS_EXCEPTION(DbError, act());
        QCOMPARE(text("select EVENTO from evento where CODIGO = 1"), QStringLiteral("PRIMEIRA"));
        // The edit is still there, on the same row, for the operator to save or cancel.
        QCOMPARE(q->state(), NamedQuery::State::Edit);
        QCOMPARE(q->currentRow(), 0);
        QCOMPARE(q->value("EVENTO").toString(), QStringLiteral("MEIO DIGITADO"));
        // After cancel the same kind of move is allowed again, and next lands on row 1, code 2.
        q->cancel();
        QVERIFY(q->next());
        QCOMPARE(q->value("EVENTO").toString(), QStringLiteral("SEGUNDA"));
    }

    void closingOrReplacingTheStatementRefusesToDropAnEdit_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("inserting");
        QTest::newRow("close, edit") << false << false;
        QTest::newRow("close, insert") << false << true;
        QTest::newRow("setSql, edit") << true << false;
        QTest::newRow("setSql, insert") << true << true;
    }
    // Both close and setSql must throw while an edit or an appended row is pending, leaving the
    // query open with the typed value. After cancel the same call goes through and nothing was
    // written, not even the appended row.
    void closingOrReplacingTheStatementRefusesToDropAnEdit()
    {
        QFETCH(bool, replace);
        QFETCH(bool, inserting);
        auto q = events();
        // An appended, unsaved row counts as a pending edit too.
        if (inserting)
            q->append();
        q->setValue("EVENTO", "NAO SALVO");
        auto act = [&] {
            if (replace)
                q->setSql("select * from evento where codigo = 2");
            else
                q->close();
        };
        QVERIFY_THROWS_EXCEPTION(DbError, act());
        QVERIFY(q->isOpen());
        QVERIFY(q->hasPendingEdit());
        QCOMPARE(q->value("EVENTO").toString(), QStringLiteral("NAO SALVO"));
        // Once the operator's edit is dealt with, the list closes as before.
        q->cancel();
        // The same call now succeeds, and in both cases the query ends closed, so setSql does not
        // reopen it.
        act();
        QVERIFY(!q->isOpen());
        QCOMPARE(count("select count(*) from evento where EVENTO = 'NAO SALVO'"), 0);
    }

    void aPostWritesOnlyTheColumnsItChanged()
    {
        auto q = events();
        q->edit();
        // Another station changes the place while this one edits the name.
        db->exec("UPDATE evento SET LOCAL = 'MARINGA' WHERE CODIGO = 1");
        // LOCAL still reads 'MARINGA' after the post, so the update sets EVENTO alone rather than
        // every column the query had loaded.
        q->setValue("EVENTO", "RENOMEADA");
        q->post();
        QCOMPARE(text("select EVENTO from evento where CODIGO = 1"), QStringLiteral("RENOMEADA"));
        QCOMPARE(text("select LOCAL from evento where CODIGO = 1"), QStringLiteral("MARINGA"));
    }

    void aListWithoutSomeColumnsLeavesThemAlone()
    {
        // The eight-byte blob and the file name are set outside the list; the length check below
        // must still find eight bytes.
        db->exec("UPDATE evento SET IMG_LOGO_EVENTO = x'89504e470d0a1a0a', ARQ_LOGO_EVENTO = 'logo_1.png' "
                 "WHERE CODIGO = 1");
        auto q = events("select CODIGO, EVENTO from evento order by codigo");
        // setValue without edit starts the edit on row 0, code 1; the post must leave the logo
        // columns untouched because the list never selected them.
        q->setValue("EVENTO", "SEM FOTO NA LISTA");
        q->post();
        QCOMPARE(text("select ARQ_LOGO_EVENTO from evento where CODIGO = 1"), QStringLiteral("logo_1.png"));
        QCOMPARE(count("select length(IMG_LOGO_EVENTO) from evento where CODIGO = 1"), 8);
    }

    void detailColumnsAreReadForTheCurrentRowOnly()
    {
        const QByteArray logo1("\x89PNG\r\n\x1a\nUM", 10);
        db->exec("UPDATE evento SET IMG_LOGO_EVENTO = x'89504e470d0a1a0a554d' WHERE CODIGO = 1");
        // Detail columns stay out of the row buffer, so rowAt(0) has no such field, and are
        // fetched by value() for the current row only.
        auto q = events(QStringLiteral("select CODIGO, EVENTO from evento order by codigo"));
        q->setDetailColumns({"IMG_LOGO_EVENTO"});
        QVERIFY(q->rowAt(0).indexOf("IMG_LOGO_EVENTO") < 0);
        // Row 0 is code 1, whose ten bytes are fetched on demand.
        QCOMPARE(q->value("IMG_LOGO_EVENTO").toByteArray(), logo1);
        q->next();
        // Code 2 has no picture yet, so the fetched value is null.
        QVERIFY(q->value("IMG_LOGO_EVENTO").isNull());
        // Another station's picture is seen when the row is read again.
        db->exec("UPDATE evento SET IMG_LOGO_EVENTO = x'ffd8ff' WHERE CODIGO = 2");
        // refresh reads the current row again, now code 2, and picks up the three bytes written
        // elsewhere.
        q->refresh();
        QCOMPARE(q->value("IMG_LOGO_EVENTO").toByteArray(), QByteArray("\xff\xd8\xff"));
    }

    // writeColumns writes straight to the table while an edit is pending. Only the two named
    // columns change: EVENTO keeps 'PRIMEIRA' and the LOCAL change from elsewhere survives. The
    // query shows the written values yet still holds the typed EVENTO. The later post saves that
    // EVENTO without undoing the written file name.
    void writeColumnsChangesOnlyThoseColumnsAndKeepsAPendingEdit()
    {
        auto q = events(QStringLiteral("select CODIGO, EVENTO, ARQ_LOGO_EVENTO from evento order by codigo"));
        q->setDetailColumns({"IMG_LOGO_EVENTO"});
        q->setValue("EVENTO", "DIGITANDO");
        db->exec("UPDATE evento SET LOCAL = 'MARINGA' WHERE CODIGO = 1");
        // One detail column and one list column are written in the same call.
        q->writeColumns({{"IMG_LOGO_EVENTO", QByteArray("\xff\xd8\xff")}, {"ARQ_LOGO_EVENTO", "logo_1.jpg"}});
        QCOMPARE(text("select EVENTO from evento where CODIGO = 1"), QStringLiteral("PRIMEIRA"));
        QCOMPARE(text("select LOCAL from evento where CODIGO = 1"), QStringLiteral("MARINGA"));
        QCOMPARE(text("select ARQ_LOGO_EVENTO from evento where CODIGO = 1"), QStringLiteral("logo_1.jpg"));
        QCOMPARE(q->value("IMG_LOGO_EVENTO").toByteArray(), QByteArray("\xff\xd8\xff"));
        QCOMPARE(q->value("ARQ_LOGO_EVENTO").toString(), QStringLiteral("logo_1.jpg"));
        QCOMPARE(q->value("EVENTO").toString(), QStringLiteral("DIGITANDO"));
        q->post();
        QCOMPARE(text("select EVENTO from evento where CODIGO = 1"), QStringLiteral("DIGITANDO"));
        QCOMPARE(text("select ARQ_LOGO_EVENTO from evento where CODIGO = 1"), QStringLiteral("logo_1.jpg"));
    }

    void postingOnlyUnchangedValuesStillChecksTheRowExists()
    {
        // edit with no setValue leaves nothing changed, yet post must still fail once code 1 is
        // gone. The query stays in Edit so the operator can still save or cancel.
        auto q = events();
        q->edit();
        db->exec("DELETE FROM evento WHERE CODIGO = 1");
        QVERIFY_THROWS_EXCEPTION(DbError, q->post());
        QCOMPARE(q->state(), NamedQuery::State::Edit);
    }
};

// The GUI-less main is enough here because no widget is created; the moc include supplies the
// meta-object code for the class declared in this .cpp.
QTEST_GUILESS_MAIN(TestNamedQuery)
#include "tst_namedquery.moc"
