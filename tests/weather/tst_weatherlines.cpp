#include "weather/WeatherLineReader.h"
#include "weather/WeatherStation.h"

#include <QtTest>

// The station's lines, alone: what becomes a reading, what ends a set, what is skipped.
class TestWeatherLines : public QObject
{
    Q_OBJECT

    struct Run
    {
        WeatherLineReader reader;
        int sets = 0;
        QStringList bad;
        void feed(const QByteArray &bytes)
        {
            reader.feed(bytes, {[this] { ++sets; }, [this](const QString &line) { bad << line; }});
        }
    };

private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<double>>("readings"); // temperature, humidity, pressure, altitude
        QTest::addColumn<int>("sets");
        QTest::addColumn<QStringList>("bad");
        QTest::newRow("a whole set, CR LF")
            << QByteArray("tempAmb:23.5\r\numidAmb:61\r\npressAtm:950.26\r\naltitude:812\r\nfimEst\r\n")
            << QList<double>{23.5, 61, 950.26, 812} << 1 << QStringList();
        QTest::newRow("comma separator") << QByteArray("tempAmb:23,5\r") << QList<double>{23.5, 0, 0, 0} << 0
                                         << QStringList();
        QTest::newRow("no colon is another line") << QByteArray("tempAmb23.5\r") << QList<double>{0, 0, 0, 0} << 0
                                                  << QStringList();
        QTest::newRow("LF ends nothing") << QByteArray("tempAmb:2\n3.5\r") << QList<double>{23.5, 0, 0, 0} << 0
                                         << QStringList();
        QTest::newRow("not a number keeps the value and the next lines")
            << QByteArray("tempAmb:20\rtempAmb:x1\rumidAmb:55\rfimEst\r") << QList<double>{20, 55, 0, 0} << 1
            << QStringList{"tempAmb:x1"};
        QTest::newRow("unknown lines ignored") << QByteArray("vento:12\r\rfimEstacao\r") << QList<double>{0, 0, 0, 0}
                                               << 1 << QStringList();
        QTest::newRow("no CR yet, nothing") << QByteArray("tempAmb:23.5") << QList<double>{0, 0, 0, 0} << 0
                                            << QStringList();
    }
    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<double>, readings);
        QFETCH(int, sets);
        QFETCH(QStringList, bad);
        Run run;
        run.feed(bytes);
        const WeatherReadings &r = run.reader.readings();
        QCOMPARE((QList<double>{r.temperature, r.humidity, r.pressure, r.altitude}), readings);
        QCOMPARE(run.sets, sets);
        QCOMPARE(run.bad, bad);
    }

    void aLineSplitOverReads()
    {
        Run run;
        for (const char *part : {"press", "Atm:95", "0.26\r", "\nfim", "Est\r"})
            run.feed(part);
        QCOMPARE(run.reader.readings().pressure, 950.26);
        QCOMPARE(run.sets, 1);
    }

    void statusTexts()
    {
        QCOMPARE(WeatherStation::statusText(QTime(14, 5, 9), {23.5, 61, 950.26, 812}),
                 QStringLiteral("14:05:09 | T: 23.5ºc | U: 61.0% | P: 950.3hPa | A: 812.0m"));
        QCOMPARE(WeatherStation::silentText(QTime(0, 10, 1)),
                 QStringLiteral("00:10:01 ESTAÇAO SEM DADOS HA MAIS DE 5 MIN"));
    }
};

QTEST_GUILESS_MAIN(TestWeatherLines)
#include "tst_weatherlines.moc"
