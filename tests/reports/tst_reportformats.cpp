/*
 * Checks the value texts used on printed reports. FormataTempo turns seconds into minute and
 * second text, and the other formatters handle time, speed, padded speed, difference and place.
 * Every case runs with a comma set as the station's decimal separator, so each expected dot shows
 * that the formatters ignore that setting.
 */
#include "common/RaceFormats.h"
#include "reports/ReportFormats.h"

#include <QtTest>

// The value texts of the printed reports, whatever the station's decimal separator.
class TestReportFormats : public QObject
{
    Q_OBJECT
private slots:
    // A comma is forced here so that any formatter following the station separator would print a
    // comma and fail.
    void init() { RaceFormats::setDecimalSeparator(QLatin1Char(',')); }
    // Restored after each case, so the forced separator does not leak into other tests.
    void cleanup() { RaceFormats::resetDecimalSeparator(); }

    void formataTempo_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("under ten seconds") << 9.876 << "09.876";
        QTest::newRow("a minute and more") << 65.432 << "1:05.432";
        // 59.9996 rounds to 60.000, and the carry has to reach the minutes: the text is 1:00.000,
        // not 59.1000 or 60.000.
        QTest::newRow("rounds up into the next minute") << 59.9996 << "1:00.000";
        QTest::newRow("stays under the minute") << 59.9994 << "59.999";
        QTest::newRow("whole minutes") << 120.0 << "2:00.000";
        // 5.0005 has no exact binary form, and the expected 05.001 shows that half a millisecond
        // still rounds up.
        QTest::newRow("half a millisecond rounds away from zero") << 5.0005 << "05.001";
        QTest::newRow("zero") << 0.0 << "00.000";
        QTest::newRow("red light total") << 99.999 << "1:39.999";
    }
    void formataTempo()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(ReportFormats::FormataTempo(seconds), text);
    }

    void valueTexts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("time") << ReportFormats::time(7.1) << "7.100";
        QTest::newRow("null time is blank") << ReportFormats::time(QVariant()) << "";
        QTest::newRow("speed") << ReportFormats::speed(187.25) << "187.3";
        QTest::newRow("null speed is blank") << ReportFormats::speed(QVariant()) << "";
        QTest::newRow("ranking speed") << ReportFormats::paddedSpeed(187.3) << "187.3";
        // 95.25 is rounded to 95.3 and then padded to three digits before the point, giving 095.3,
        // so ranking columns line up.
        QTest::newRow("ranking speed padded") << ReportFormats::paddedSpeed(95.25) << "095.3";
        QTest::newRow("difference") << ReportFormats::difference(0.25) << "00.250";
        // 5.4 - 5.35 is not exactly 0.05 in binary, and the text must still come out as 00.050.
        QTest::newRow("difference of a float sum") << ReportFormats::difference(5.4 - 5.35) << "00.050";
        QTest::newRow("place") << ReportFormats::place(1) << QString::fromUtf8("1°");
    }
    void valueTexts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }
};

QTEST_GUILESS_MAIN(TestReportFormats)
#include "tst_reportformats.moc"
