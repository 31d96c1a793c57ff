/*
 * Table-driven checks of two things. The SqlParams helpers are tested for which :name parameters a
 * statement holds and how typed text becomes a LIKE pattern, and DbSettings for which ini lines
 * set connection fields.
 */
#include "data/DbSettings.h"
#include "data/SqlParams.h"

#include <QtTest>

class TestSqlParams : public QObject
{
    Q_OBJECT
private slots:
    // Names come back once each, in order of appearance and in the spelling of their first use.
    // Quoted text, := assignments, :: casts and a colon with no name yield none.
    void names_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain") << "select * from evento where cod_campeonato=:cod_campeonato and codigo=:codigo"
                               << QStringList{"cod_campeonato", "codigo"};
        QTest::newRow("repeated, any case") << "where a=:cod_evento or b=:COD_EVENTO" << QStringList{"cod_evento"};
        QTest::newRow("quoted text skipped") << "DATE_FORMAT(DATA, '%d/%m/%Y :x') = :d" << QStringList{"d"};
        QTest::newRow("no space after =") << "valorprinc=SHA2(:senha,256)" << QStringList{"senha"};
        QTest::newRow("assignment and casts") << "set @a:=1, b = x::int" << QStringList{};
        QTest::newRow("lone colon") << "select ':' , : from t" << QStringList{};
    }
    void names()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        QCOMPARE(SqlParams::names(sql), expected);
    }

    // The typed text is wrapped in % for a contains match, with %, _ and the backslash itself
    // escaped by a backslash so they match literally. Empty text gives %%, which matches any
    // value.
    void containsPatternEscapesWildcards_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("plain") << "ETAPA" << "%ETAPA%";
        QTest::newRow("percent") << "50%" << "%50\\%%";
        QTest::newRow("underscore") << "A_B" << "%A\\_B%";
        QTest::newRow("backslash") << "A\\B" << "%A\\\\B%";
        QTest::newRow("empty") << "" << "%%";
    }
    void containsPatternEscapesWildcards()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QCOMPARE(SqlParams::containsPattern(typed), pattern);
    }

    // The first two lines are skipped whatever they hold, so host comes from the third line.
    // Spaces around '=' are trimmed and only the first '=' splits, giving a password of a=b. Lines
    // starting with '#', lines without '=' and the non-numeric port leave earlier values alone, so
    // port stays 3310.
    void settingsFromIniLinesThreeAndLater()
    {
        DbSettings s;
        s.applyIniLines({"host=10.0.0.9", "3.8", "host = 192.168.0.5", "port=3310", "# port=1",
                         "database=zak2", "user=op", "password=a=b", "port=notanumber", "garbage"});
        QCOMPARE(s.host, QStringLiteral("192.168.0.5")); // line 1 is the start-up's, not a setting
        QCOMPARE(s.port, 3310);
        QCOMPARE(s.database, QStringLiteral("zak2"));
        QCOMPARE(s.user, QStringLiteral("op"));
        QCOMPARE(s.password, QStringLiteral("a=b"));
    }
};

QTEST_GUILESS_MAIN(TestSqlParams)
#include "tst_sqlparams.moc"
