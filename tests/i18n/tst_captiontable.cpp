/*
 * Checks the caption table with no window at all (QTEST_APPLESS_MAIN). The tests cover parsing the
 * language setting's codes and writing them back, the table's rows being unique and complete in
 * all three languages, and the state captions, such as Start or Abort, agreeing with the fixed
 * rows for the same buttons.
 */
#include "i18n/CaptionTable.h"
#include "i18n/Language.h"

#include <QSet>
#include <QtTest>

// The caption table on its own: the setting's codes and the rows' texts.
class TestCaptionTable : public QObject
{
    Q_OBJECT
private slots:
    void settingCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("language"); // -1: no language
        QTest::newRow("PORT") << "PORT" << int(Language::Portuguese);
        QTest::newRow("ESP") << "ESP" << int(Language::Spanish);
        QTest::newRow("EN") << "EN" << int(Language::English);
        // Padding is accepted, but case is not ("port" fails) and PT is not an alias of PORT.
        QTest::newRow("padded") << "EN  " << int(Language::English);
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("null") << QString() << -1;
        QTest::newRow("unknown") << "XX" << -1;
        QTest::newRow("lower case") << "port" << -1;
        QTest::newRow("PT") << "PT" << -1;
    }
    void settingCodes()
    {
        QFETCH(QString, code);
        QFETCH(int, language);
        const std::optional<Language> parsed = Languages::fromSetting(code);
        QCOMPARE(parsed ? int(*parsed) : -1, language);
        // Writing the parsed language back gives the trimmed code, e.g. "EN  " parses to English,
        // which writes as "EN".
        if (parsed)
            QCOMPARE(Languages::setting(*parsed), code.trimmed());
    }

    // One row per target, every row with all three texts.
    void rowsAreWhole()
    {
        QSet<QString> seen;
        // seen catches a target repeated in the table; each failure message names the target.
        for (const CaptionTable::Caption &row : CaptionTable::rows()) {
            const QString target = QString::fromLatin1(row.target);
            QVERIFY2(!seen.contains(target), qPrintable(target));
            seen.insert(target);
            for (Language l : {Language::Portuguese, Language::Spanish, Language::English})
                QVERIFY2(!CaptionTable::text(row, l).isEmpty(), qPrintable(target));
        }
        // A live display left out of the table must not also have a row, or the table would
        // overwrite what the race shows.
        for (const QString &live : CaptionTable::liveTargetsLeftOut())
            QVERIFY2(!seen.contains(live), qPrintable(live));
    }

    // A command reads alike in the fixed row and in the state's caption.
    void stateCaptionsMatchTheFixedRows_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("PORT") << int(Language::Portuguese);
        QTest::newRow("ESP") << int(Language::Spanish);
        QTest::newRow("EN") << int(Language::English);
    }
    void stateCaptionsMatchTheFixedRows()
    {
        QFETCH(int, language);
        const auto l = Language(language);
        using CaptionTable::StateCaption;
        // Start must equal btnLargada's text exactly, while Stage and Check need only be prefixes,
        // so a fixed row may add something such as a key hint after the state's word.
        QCOMPARE(CaptionTable::text(StateCaption::Start, l), CaptionTable::text(QStringLiteral("btnLargada"), l));
        QVERIFY(CaptionTable::text(QStringLiteral("SB_Alinhar"), l)
                    .startsWith(CaptionTable::text(StateCaption::Stage, l)));
        QVERIFY(CaptionTable::text(QStringLiteral("btnAlinhar"), l)
                    .startsWith(CaptionTable::text(StateCaption::Check, l)));
        // Abort and Start must differ, or a button switching between the two would show no change.
        QVERIFY(CaptionTable::text(StateCaption::Abort, l) != CaptionTable::text(StateCaption::Start, l));
    }
};

QTEST_APPLESS_MAIN(TestCaptionTable)
#include "tst_captiontable.moc"
