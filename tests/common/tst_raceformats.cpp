/*
 * Checks how RaceFormats writes race times, speeds, totals, minute counts and positions, how it
 * parses numbers, and two string helpers. The decimal separator is process-wide state. init sets a
 * comma before every test function and cleanupTestCase restores the default, so
 * pointSeparatorLocale can switch to a point without leaking into other tests. formats picks one
 * formatter per row from the kind column.
 */
#include "common/RaceError.h"
#include "common/RaceFormats.h"

#include <QtTest>

using namespace RaceFormats;

class TestRaceFormats : public QObject
{
    Q_OBJECT
private slots:
    void init() { setDecimalSeparator(QLatin1Char(',')); }
    void cleanupTestCase() { resetDecimalSeparator(); }

    void formats_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // formatTime prints a point and three decimals even under a comma separator, while speeds
        // and totals follow the separator.
        QTest::newRow("time point whatever the locale") << "time" << 6.123 << "6.123";
        QTest::newRow("time pads") << "time" << 4.1 << "4.100";
        // Rounding is half away from zero on the value as written. 1.0125 gives 1.013 and -0.0125
        // gives -0.013, and 1.5 * 1.005 reads as 1.5075 and gives 1.508 even though the double
        // product is not exact.
        QTest::newRow("time half away from zero") << "time" << 1.0125 << "1.013";
        QTest::newRow("time product reads as written") << "time" << 1.5 * 1.005 << "1.508";
        QTest::newRow("time below half") << "time" << 1.01249 << "1.012";
        QTest::newRow("time carry") << "time" << 9.9995 << "10.000";
        QTest::newRow("time negative") << "time" << -0.0125 << "-0.013";
        // A result that rounds to zero prints without a minus sign.
        QTest::newRow("time negative zero has no sign") << "time" << -0.0004 << "0.000";
        QTest::newRow("time difference") << "time" << 7.512 - 0.411 << "7.101";
        QTest::newRow("speed") << "speed" << 250.34 << "250,3";
        QTest::newRow("speed half") << "speed" << 150.25 << "150,3";
        QTest::newRow("speed zero") << "speed" << 0.0 << "0,0";
        QTest::newRow("speed2") << "speed2" << 1000.0 << "1000,00";
        QTest::newRow("total under a minute") << "total" << 7.512 << "7,512";
        // formatTotal rounds to milliseconds before it decides on minutes, with seconds padded to
        // two digits. 59.9996 becomes 60.000 and prints 1:00,000, while 59.9994 stays 59,999, and
        // 65.432 gives 1:05,432.
        QTest::newRow("total minutes") << "total" << 75.5 << "1:15,500";
        QTest::newRow("total minutes padded") << "total" << 65.432 << "1:05,432";
        QTest::newRow("total just under a minute rounds to one") << "total" << 59.9996 << "1:00,000";
        QTest::newRow("total under a minute stays") << "total" << 59.9994 << "59,999";
        QTest::newRow("total exactly a minute") << "total" << 60.0 << "1:00,000";
        QTest::newRow("total two minutes") << "total" << 125.0 << "2:05,000";
        QTest::newRow("total seconds round up to the next minute") << "total" << 119.9996 << "2:00,000";
        // Negative totals stay as plain seconds, so -61.5 gives -61,500.
        QTest::newRow("total negative has no minutes") << "total" << -61.5 << "-61,500";
        // formatMinutes shows the minute part even when it is 0, and it rounds before splitting,
        // so 119.9996 becomes 2:00,000.
        QTest::newRow("minutes under one") << "minutes" << 59.5 << "0:59,500";
        QTest::newRow("minutes padded") << "minutes" << 67.75 << "1:07,750";
        QTest::newRow("minutes round first") << "minutes" << 119.9996 << "2:00,000";
        // Position values pass through int() and gain an ordinal mark.
        QTest::newRow("position") << "position" << 3.0 << "3º";
    }
    void formats()
    {
        QFETCH(QString, kind);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QString got;
        if (kind == "time")
            got = formatTime(value);
        else if (kind == "speed")
            got = formatSpeed(value);
        else if (kind == "speed2")
            got = formatSpeed2(value);
        else if (kind == "total")
            got = formatTotal(value);
        else if (kind == "minutes")
            got = formatMinutes(value);
        else
            got = formatPosition(int(value));
        QCOMPARE(got, expected);
    }

    void pointSeparatorLocale()
    {
        setDecimalSeparator(QLatin1Char('.'));
        QCOMPARE(formatSpeed(250.34), QStringLiteral("250.3"));
        QCOMPARE(formatTotal(75.5), QStringLiteral("1:15.500"));
        QCOMPARE(formatTime(6.123), QStringLiteral("6.123"));
        QCOMPARE(RaceFormats::parseValue(QStringLiteral("6.123")), 6.123);
    }

    void trocaPontoVirgula()
    {
        // TrocaPontoVirgula swaps points and commas with each other. Text with neither comes back
        // unchanged.
        QCOMPARE(TrocaPontoVirgula(QStringLiteral("1.234,5")), QStringLiteral("1,234.5"));
        QCOMPARE(TrocaPontoVirgula(QStringLiteral("abc")), QStringLiteral("abc"));
    }

    void soNumeros()
    {
        // SoNumeros keeps only the digits, and text without digits gives an empty QString.
        QCOMPARE(SoNumeros(QStringLiteral("2026/03/05")), QStringLiteral("20260305"));
        QCOMPARE(SoNumeros(QStringLiteral("(11) 98765-4321")), QStringLiteral("11987654321"));
        QCOMPARE(SoNumeros(QStringLiteral("abc")), QString());
    }

    void parseValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // Under the comma separator, parseValue accepts either a point or a comma as the decimal
        // mark and ignores blanks around the number.
        QTest::newRow("point") << "6.123" << 6.123;
        QTest::newRow("comma") << "6,123" << 6.123;
        QTest::newRow("integer") << "812" << 812.0;
        QTest::newRow("negative") << "-0.012" << -0.012;
        QTest::newRow("blanks") << " 0.5 " << 0.5;
    }
    void parseValue()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(RaceFormats::parseValue(text), expected);
    }

    // Text that is not one finite number (letters, empty text, a second point, or inf) makes
    // parseValue throw a RaceError whose message quotes the input.
    void parseValueRejects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << "12x";
        QTest::newRow("empty") << "";
        QTest::newRow("two points") << "1.2.3";
        QTest::newRow("infinite") << "inf";
    }
    void parseValueRejects()
    {
        QFETCH(QString, text);
        try {
            RaceFormats::parseValue(text);
            QFAIL("no error");
        } catch (const RaceError &e) {
            QCOMPARE(e.message(), QStringLiteral("'%1' não é um valor numérico válido").arg(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestRaceFormats)
#include "tst_raceformats.moc"
