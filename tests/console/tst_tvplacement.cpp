#include "console/ui/TfrmMonitor2.h"
#include "console/ui/TvScreen.h"
#include "race/ConsoleState.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// The TV scoreboard on a PC with a second screen (two offscreen screens): it opens full
// screen on the screen that is not the primary one.
class TestTvPlacement : public QObject
{
    Q_OBJECT
private slots:
    void opensFullScreenOnTheSecondScreen()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QScreen *tvScreen = TvScreen::tvScreen();
        QVERIFY(tvScreen);
        QVERIFY(tvScreen != QGuiApplication::primaryScreen());
        QCOMPARE(tvScreen->geometry(), QRect(1366, 0, 1920, 1080));
        QCOMPARE(TvScreen::tvScreen(tvScreen), nullptr); // that screen going away leaves none

        ConsoleState state;
        TvScreen tv(state);
        tv.open(2);
        QVERIFY(tv.window()->isVisible());
        QVERIFY(tv.window()->isFullScreen());
        QCOMPARE(tv.window()->screen(), tvScreen);
        QCOMPARE(tv.window()->geometry(), tvScreen->geometry());
        // A second press keeps it there.
        tv.open(2);
        QCOMPARE(tv.window()->screen(), tvScreen);
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [
        {"name": "console", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "tv", "x": 1366, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestTvPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tvplacement.moc"
