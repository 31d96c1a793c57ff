/*
 * Checks the weather station's line reader on its own and the status texts built from readings.
 * Run wraps a reader with two callbacks, one counting completed sets and one collecting notes, and
 * renders the last complete set as four strings. Each data row is fed in two chunks split at every
 * byte position and then one byte at a time, so the results must not depend on where the serial
 * data breaks. The rows cover line endings, number formats, range limits, how sets replace one
 * another and overlong lines.
 */
#include "weather/WeatherLineReader.h"
#include "weather/WeatherStation.h"

#include <QtTest>

// The station's lines, alone: what becomes a reading, what ends a set, what is dropped.
// Every case is also fed split at each byte, as a serial port may deliver it.
class TestWeatherLines : public QObject
{
    Q_OBJECT

    struct Run
    {
        WeatherLineReader reader;
        int sets = 0;
        QStringList notes;
        void feed(const QByteArray &bytes)
        {
            // The first callback runs when a set ends and the second receives each note.
            reader.feed(bytes, {[this] { ++sets; }, [this](const QString &note) { notes << note; }});
        }
        // temperature, humidity, pressure, altitude; "-" for a missing reading.
        QStringList readings() const
        {
            // readings() holds the last complete set, not the lines read since.
            const WeatherReadings &r = reader.readings();
            QStringList out;
            for (const auto &v : {r.temperature, r.humidity, r.pressure, r.altitude})
                out << (v ? QString::number(*v) : QStringLiteral("-"));
            return out;
        }
    };

    // The expected note for a line whose value is rejected.
    static QString invalid(const char *line) { return QStringLiteral("Estação: valor inválido em \"%1\"").arg(line); }

private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("readings"); // of the last complete set
        QTest::addColumn<int>("sets");
        QTest::addColumn<QStringList>("notes");
        const QStringList none{"-", "-", "-", "-"};
        // A complete first set, so later rows can show what a second set keeps or drops.
        const QByteArray set1("tempAmb:20\rumidAmb:50\rpressAtm:950\raltitude:800\rfimEst\r");
        QTest::newRow("a whole set, CR LF")
            << QByteArray("tempAmb:23.5\r\numidAmb:61\r\npressAtm:950.26\r\naltitude:812\r\nfimEst\r\n")
            << QStringList{"23.5", "61", "950.26", "812"} << 1 << QStringList();
        QTest::newRow("LF alone ends lines") << QByteArray("tempAmb:23.5\nfimEst\n")
                                             << QStringList{"23.5", "-", "-", "-"} << 1 << QStringList();
        QTest::newRow("CR alone ends lines") << QByteArray("umidAmb:40\rfimEst\r") << QStringList{"-", "40", "-", "-"}
                                             << 1 << QStringList();
        QTest::newRow("comma separator") << QByteArray("tempAmb:23,5\rfimEst\r") << QStringList{"23.5", "-", "-", "-"}
                                         << 1 << QStringList();
        QTest::newRow("negative") << QByteArray("tempAmb:-3.5\rfimEst\r") << QStringList{"-3.5", "-", "-", "-"} << 1
                                  << QStringList();
        QTest::newRow("no set before fimEst") << QByteArray("tempAmb:23.5\r") << none << 0 << QStringList();
        // "fimEst" counts only once its line has ended.
        QTest::newRow("no line end yet") << QByteArray("tempAmb:23.5\rfimEst") << none << 0 << QStringList();
        QTest::newRow("no colon is another line") << QByteArray("tempAmb23.5\rfimEst\r") << none << 1 << QStringList();
        // An empty line and "vento" are ignored, while "fimEstacao" still completes a set, with no
        // readings.
        QTest::newRow("unknown lines ignored") << QByteArray("vento:12\r\rfimEstacao\r") << none << 1 << QStringList();
        // The second set has no humidity, pressure or altitude, and these show as missing rather
        // than set1's values.
        QTest::newRow("a missing reading is empty, not the last one")
            << set1 + "tempAmb:21\rfimEst\r" << QStringList{"21", "-", "-", "-"} << 2 << QStringList();
        // An unfinished second set leaves set1 in place.
        QTest::newRow("sets never mix") << set1 + "tempAmb:30\rumidAmb:60\r" << QStringList{"20", "50", "950", "800"}
                                        << 1 << QStringList();
        // The rejected temperature leaves set1's 20 in place, while the fields the second set
        // never sends show as missing.
        QTest::newRow("not a number keeps the previous value")
            << set1 + "tempAmb:x1\rumidAmb:55\rfimEst\r" << QStringList{"20", "55", "-", "-"} << 2
            << QStringList{invalid("tempAmb:x1")};
        QTest::newRow("two separators") << set1 + "pressAtm:1.013,2\rfimEst\r" << QStringList{"-", "-", "950", "-"}
                                        << 2 << QStringList{invalid("pressAtm:1.013,2")};
        QTest::newRow("not finite") << QByteArray("tempAmb:nan\rumidAmb:inf\rfimEst\r") << none << 1
                                    << QStringList{invalid("tempAmb:nan"), invalid("umidAmb:inf")};
        QTest::newRow("exponent") << QByteArray("altitude:8e2\rfimEst\r") << none << 1
                                  << QStringList{invalid("altitude:8e2")};
        QTest::newRow("empty value") << QByteArray("altitude:\rfimEst\r") << none << 1
                                     << QStringList{invalid("altitude:")};
        QTest::newRow("humidity above 100") << set1 + "umidAmb:140\rfimEst\r" << QStringList{"-", "50", "-", "-"} << 2
                                            << QStringList{invalid("umidAmb:140")};
        // -60 and 71 are rejected while 70 is accepted, so 70 is within the temperature range.
        QTest::newRow("temperature out of range")
            << QByteArray("tempAmb:-60\rtempAmb:71\rtempAmb:70\rfimEst\r") << QStringList{"70", "-", "-", "-"} << 1
            << QStringList{invalid("tempAmb:-60"), invalid("tempAmb:71")};
        QTest::newRow("pressure out of range") << QByteArray("pressAtm:99\rpressAtm:1200\rfimEst\r") << none << 1
                                               << QStringList{invalid("pressAtm:99"), invalid("pressAtm:1200")};
        // 9 + 116 + 3 = 128 characters is still read; one more zero makes 129 and the line is
        // dropped.
        QTest::newRow("a line of 128 is read") << "altitude:" + QByteArray(116, '0') + "812\rfimEst\r"
                                               << QStringList{"-", "-", "-", "812"} << 1 << QStringList();
        QTest::newRow("a longer line is dropped to its end")
            << "altitude:" + QByteArray(117, '0') + "812\rfimEst\r" << none << 1
            << QStringList{"Estação: linha com mais de 128 caracteres descartada"};
        // A 5000-byte run without a line end gives one note, and the line after it is read
        // normally.
        QTest::newRow("a flood is one note, the next line is read")
            << QByteArray(5000, 'x') + "\r\ntempAmb:22\rfimEst\r" << QStringList{"22", "-", "-", "-"} << 1
            << QStringList{"Estação: linha com mais de 128 caracteres descartada"};
    }
    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, readings);
        QFETCH(int, sets);
        QFETCH(QStringList, notes);
        // Splits run from 0 to the full size, so an empty first or second chunk is covered too.
        for (int split = 0; split <= bytes.size(); ++split) {
            Run run;
            run.feed(bytes.left(split));
            run.feed(bytes.mid(split));
            QCOMPARE(run.readings(), readings);
            QCOMPARE(run.sets, sets);
            QCOMPARE(run.notes, notes);
        }
        Run byByte;
        for (const char c : bytes)
            byByte.feed(QByteArray(1, c));
        QCOMPARE(byByte.readings(), readings);
        QCOMPARE(byByte.notes, notes);
    }

    void statusTexts()
    {
        // Temperature, humidity and altitude are shown with one decimal, and pressure 950.26
        // rounds to 950.3.
        QCOMPARE(WeatherStation::statusText(QTime(14, 5, 9), {23.5, 61, 950.26, 812}),
                 QStringLiteral("14:05:09 | T: 23.5ºc | U: 61.0% | P: 950.3hPa | A: 812.0m"));
        // Missing readings are shown as "--" before the unit.
        QCOMPARE(WeatherStation::statusText(QTime(14, 5, 9), {23.5, std::nullopt, 950.26, std::nullopt}),
                 QStringLiteral("14:05:09 | T: 23.5ºc | U: --% | P: 950.3hPa | A: --m"));
        QCOMPARE(WeatherStation::silentText(QTime(0, 10, 1)),
                 QStringLiteral("00:10:01 ESTAÇAO SEM DADOS HA MAIS DE 5 MIN"));
    }
};

QTEST_GUILESS_MAIN(TestWeatherLines)
#include "tst_weatherlines.moc"
