#include "io/SerialLink.h"
#include "weather/WeatherLineReader.h"

#include <QProcess>
#include <QtTest>

// The simulator's sets read through a real serial link on its pseudo-terminal.
class TestWeatherSim : public QObject
{
    Q_OBJECT

private slots:
    void setsArriveThroughTheSerialLink()
    {
        QProcess sim;
        sim.start(QStringLiteral(WEATHER_SIM_PATH), {"--count", "3", "--interval", "100", "--seed", "7"});
        QVERIFY(sim.waitForStarted());
        QVERIFY(sim.waitForReadyRead(5000));
        const QString first = QString::fromLatin1(sim.readLine()).trimmed();
        QVERIFY2(first.startsWith(QLatin1String("PTY ")), qPrintable(first));

        SerialLink link(QStringLiteral("estacao"));
        link.open(first.mid(4), SerialLink::Options{115200, false, false});
        WeatherLineReader reader;
        int sets = 0;
        QStringList bad;
        connect(&link, &SerialLink::received, this, [&](const QByteArray &bytes) {
            reader.feed(bytes, {[&] { ++sets; }, [&](const QString &line) { bad << line; }});
        });
        QTRY_COMPARE_WITH_TIMEOUT(sets, 3, 10000);
        QVERIFY(bad.isEmpty());
        QCOMPARE(reader.readings().altitude, 812.0);
        QVERIFY(reader.readings().temperature > 20 && reader.readings().temperature < 28);
        QVERIFY(reader.readings().pressure > 940 && reader.readings().pressure < 960);
        if (sim.state() != QProcess::NotRunning)
            QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.exitCode(), 0);
    }

    void badOptionsExitTwo()
    {
        QProcess sim;
        sim.start(QStringLiteral(WEATHER_SIM_PATH), {"--interval", "soon"});
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWeatherSim)
#include "tst_weathersim.moc"
