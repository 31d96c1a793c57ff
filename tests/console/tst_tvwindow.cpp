/*
 * Drives the TV scoreboard through the same receive path the console uses. Each test feeds text
 * lines to a TreeReceiver, which passes them to a TreeMessageHandler whose context refers to this
 * object's ConsoleState, ConsoleDisplay, recording ports and TvScreen; the test then reads the
 * window's labels by object name. init builds the screen, handler and receiver fresh for every
 * test, and cleanup checks that no error was reported before destroying them. The data-driven
 * tests cover which option opens the window, closing and reopening, which message reaches which
 * label, and how large the figures are drawn at several window sizes.
 */
#include "common/LogList.h"
#include "common/ProgramFolder.h"
#include "common/RaceFormats.h"
#include "console/ui/TfrmMonitor2.h"
#include "console/ui/TvScreen.h"
#include "platform/Clock.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "support/Recorders.h"
#include "tree/TreeMessageHandler.h"
#include "tree/TreeReceiver.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using L = QStringList;

// The TV scoreboard fed by the real receive path: its lifecycle, the labels the controller's
// messages reach and figures that fill the window without being clipped.
class TestTvWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir folder;
    // Declared before clockScope because members are built in declaration order, and the scope is
    // constructed from this clock.
    VirtualClock clock{QDateTime(QDate(2026, 3, 5), QTime(14, 30, 7))};
    ClockScope clockScope{clock};
    ConsoleState state;
    ConsoleDisplay display;
    RecordingCompanionSender companion;
    RecordingTextPort controller;
    LogList debugLog, runLog, rxDebugLog;
    L errors;
    // Held by pointer so that init can rebuild them for each test and cleanup can destroy them in
    // a chosen order.
    std::unique_ptr<TvScreen> tv;
    std::unique_ptr<TreeMessageHandler> handler;
    std::unique_ptr<TreeReceiver> receiver;

    // Sends each text as Latin-1 bytes with a trailing newline, one onBytes call per line.
    void lines(const L &texts)
    {
        for (const QString &t : texts)
            receiver->onBytes(t.toLatin1() + '\n');
    }
    // Dereferences the findChild result without a check, so it needs the window open and a QLabel
    // with that object name inside it.
    QString shown(const QString &label) { return tv->window()->findChild<QLabel *>(label)->text(); }
    void closeWindow()
    {
        tv->window()->close();
        // Delivers pending deferred deletions at once, so the close takes full effect before the
        // test checks tvOn and window().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        // A comma separator for the whole run; the speed row below expects a point on the TV in
        // spite of it.
        RaceFormats::setDecimalSeparator(QLatin1Char(','));
        // Any file the code under test puts in the program folder lands in the temporary
        // directory.
        ProgramFolder::setPath(folder.path());
    }

    void init()
    {
        // Assigns a new value instead of replacing the object, so state keeps the address that the
        // screen and handler built below refer to.
        state = ConsoleState{};
        tv = std::make_unique<TvScreen>(state);
        // Designated initializers must follow the order in which TreeMessageContext declares its
        // fields; reportError collects messages into errors for cleanup to check.
        handler = std::make_unique<TreeMessageHandler>(TreeMessageContext{
            .state = state,
            .display = display,
            .companion = companion,
            .controller = controller,
            .tv = tv.get(),
            .debugLog = debugLog,
            .runLog = runLog,
            .rxDebugLog = rxDebugLog,
            .position = {},
            .startTreeAnimation = {},
            .reportError = [this](const QString &m) { errors << m; },
        });
        // Built last because it takes the handler by reference.
        receiver = std::make_unique<TreeReceiver>(*handler);
    }

    void cleanup()
    {
        // The test fails if any message reached reportError while it ran.
        QCOMPARE(errors, L{});
        errors.clear();
        // Destroyed in reverse order of construction: the receiver refers to the handler, and the
        // handler refers to the screen.
        receiver.reset();
        handler.reset();
        tv.reset();
    }

    void onlyOptionTwoOpensTheWindow_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("opens");
        QTest::newRow("1") << 1 << false;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("not set") << 0 << false;
        QTest::newRow("3") << 3 << false;
    }
    void onlyOptionTwoOpensTheWindow()
    {
        QFETCH(int, option);
        QFETCH(bool, opens);
        // Only option 2 sets tvOn and creates a window; 0, 1 and 3 leave window() null.
        tv->open(option);
        QCOMPARE(state.tvOn, opens);
        QCOMPARE(tv->window() != nullptr, opens);
        if (opens) {
            QVERIFY(tv->window()->isVisible());
            QVERIFY(!tv->window()->isModal());
            QCOMPARE(tv->window()->windowTitle(), QStringLiteral("Resultados"));
            // Before any message arrives, the labels show their initial texts.
            QCOMPARE(shown("lblTempoA"), QStringLiteral("10.000"));
            QCOMPARE(shown("lblvelB"), QStringLiteral("000"));
            QCOMPARE(shown("Label2"), QStringLiteral("Km/h"));
        }
    }

    // A second press raises the open window; there is never a stale copy on the screen.
    void aSecondPressKeepsOneWindow()
    {
        tv->open(2);
        TfrmMonitor2 *first = tv->window();
        tv->open(2);
        QCOMPARE(tv->window(), first);
        // Counts every top-level widget of the monitor's type, so a hidden second window would
        // also make the count exceed 1.
        int windows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += qobject_cast<TfrmMonitor2 *>(w) != nullptr;
        QCOMPARE(windows, 1);
    }

    void closingClearsTheFlagAndStopsUpdates()
    {
        tv->open(2);
        lines({"RA0.456"});
        QCOMPARE(shown("lblTempoA"), QStringLiteral("0.456"));
        closeWindow();
        QVERIFY(!state.tvOn);
        QVERIFY(!tv->window());
        // After the close the TV must not be touched, but the console display still takes the
        // messages, as the lblPA check shows.
        lines({"PA1.013", "V2AA250.3"});
        QCOMPARE(display.text("lblPA"), QStringLiteral("1.013")); // the console goes on

        // Opened again, the window starts from its own texts until the next message.
        tv->open(2);
        QVERIFY(state.tvOn);
        // The value 0.456 received before the close is not carried over to the reopened window.
        QCOMPARE(shown("lblTempoA"), QStringLiteral("10.000"));
        QCOMPARE(shown("lblvelA"), QStringLiteral("000"));
    }

    void treeMessagesReachTheLabels_data()
    {
        QTest::addColumn<L>("received");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("reaction A") << L{"RA0.456"} << "lblTempoA" << "0.456";
        // A received 1.1 is shown with three decimals as 1.100.
        QTest::newRow("60 ft B") << L{"PB1.1"} << "lblTempoB" << "1.100";
        QTest::newRow("red light A") << L{"RA0.456", "QA"} << "lblTempoA" << "QUEI";
        // 250.34 is shown as 250.3, with a point even though the separator is a comma.
        QTest::newRow("speed with '.' on the TV") << L{"V2AA250.34"} << "lblvelA" << "250.3";
        // Lane B's figure is the total minus the reaction time: 7.200 − 0.300 = 6.900.
        QTest::newRow("lane B total gives its track") << L{"RB0.300", "FB7.200"} << "lblTempoB" << "6.900";
        // The start message puts the speed label back to 000 after V2AB240 set it.
        QTest::newRow("start of a run") << L{"RA0.456", "V2AB240", "Largada"} << "lblvelB" << "000";
        QTest::newRow("red light keeps QUEI over later times")
            << L{"RA0.456", "QA", "PA1.1", "AA2.5", "FA7.2"} << "lblTempoA" << "QUEI";
        QTest::newRow("red-lit lane's speed still shows") << L{"RA0.456", "QA", "V2AA250.34"} << "lblvelA" << "250.3";
        // A red light on lane A leaves lane B's times updating.
        QTest::newRow("the other lane's times go on") << L{"QA", "RB0.300", "PB1.2"} << "lblTempoB" << "1.200";
    }
    void treeMessagesReachTheLabels()
    {
        QFETCH(L, received);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // Opened before the lines are fed, so the labels exist when the messages arrive.
        tv->open(2);
        lines(received);
        QCOMPARE(shown(label), text);
    }

    // One screen: a normal window beside the console, not full screen.
    void withoutASecondScreenTheTvIsANormalWindow()
    {
        // Needs exactly one screen; with one screen, tvScreen() is expected to return null and
        // open(2) to give an ordinary window.
        QCOMPARE(QGuiApplication::screens().size(), 1);
        QVERIFY(!TvScreen::tvScreen());
        tv->open(2);
        QVERIFY(tv->window()->isVisible());
        QVERIFY(!tv->window()->isFullScreen());
    }

    // The figures take the largest size at which they fit: never clipped, and filling most
    // of their share of a small window or of a large TV.
    void figuresFitTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // Landscape sizes from small to 4K, plus one portrait size, 800x1280.
        for (const QSize size : {QSize(640, 480), QSize(946, 844), QSize(1366, 768), QSize(1920, 1080),
                                 QSize(3840, 2160), QSize(800, 1280)}) {
            const QByteArray at = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow(at + " 10.000") << size << "lblTempoA" << "10.000";
            QTest::newRow(at + " QUEI") << size << "lblTempoB" << "QUEI";
            // 1:02.345 is the longest of the four texts.
            QTest::newRow(at + " Jeep sum") << size << "lblTempoA" << "1:02.345";
            QTest::newRow(at + " speed") << size << "lblvelA" << "312.5";
        }
    }
    void figuresFitTheWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QString, label);
        QFETCH(QString, text);
        tv->open(2);
        tv->window()->resize(size);
        // Lets the resize and layout settle, so the label's contentsRect reflects the new size
        // before setText chooses a font.
        QCoreApplication::processEvents();
        // Set directly on the screen by label name, without going through a message.
        tv->setText(label, text);
        auto *figure = tv->window()->findChild<QLabel *>(label);
        const QRect room = figure->contentsRect();
        const QFontMetrics metrics(figure->font());
        QVERIFY2(metrics.horizontalAdvance(text) <= room.width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(metrics.horizontalAdvance(text)).arg(room.width())));
        QVERIFY(metrics.height() <= room.height());
        // The larger of the width and height ratios; for example, text 300 px wide in a 400 px
        // room and 100 px tall in 250 px gives max(0.75, 0.4) = 0.75, which passes the 0.6 bar.
        const qreal filled = std::max(qreal(metrics.horizontalAdvance(text)) / room.width(),
                                      qreal(metrics.height()) / room.height());
        QVERIFY2(filled > 0.6, qPrintable(QString::number(filled)));
    }

    void screenshot_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void screenshot()
    {
        QFETCH(QSize, size);
        tv->open(2);
        tv->window()->resize(size);
        // Fills both lanes' times and speeds so the picture shows a busy screen.
        lines({"RA0.456", "RB0.512", "FB7.214", "V2AA250.34", "V2AB238.1", "AJ6.789"});
        QCoreApplication::processEvents();
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        // The window is filled even when no directory is set; only the saving is skipped.
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the TV window");
        // The data tag, such as 1366x768, makes a separate file for each size.
        const QString file = QStringLiteral("%1/TfrmMonitor2-%2.png").arg(dir, QTest::currentDataTag());
        QVERIFY(tv->window()->grab().save(file));
    }
};

QTEST_MAIN(TestTvWindow)
#include "tst_tvwindow.moc"
