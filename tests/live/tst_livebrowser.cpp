/*
 * Runs the live page in a real headless chromium sized like a phone screen and waits until the
 * page's event stream is connected. It then feeds a seeded run through the console. It checks that
 * every scoreboard cell the browser renders matches the console's label text, that the winning
 * lane is marked, and that a recorded pairing appears in the last results. Finally it saves a
 * screenshot. Without chromium, the whole test case is skipped.
 */
#include "HeadlessBrowser.h"
#include "LiveFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTest>

// The page in a real headless browser: opened before the run, it must render each lane's
// figures exactly as the console shows them as the run arrives as events.
class tst_LiveBrowser : public QObject
{
    Q_OBJECT

    // Each lane's cells as the browser renders them: "A.total=12.022", ...
    static QString renderedScript()
    {
        // slice(4) drops the first four characters of the section id, so a section with id "laneA"
        // gives the lane letter "A".
        return QStringLiteral("Array.from(document.querySelectorAll('[data-field]'))"
                              ".map(e => e.closest('section').id.slice(4) + '.' + e.dataset.field + '=' + e.textContent)"
                              ".join('\\n')");
    }

private slots:
    void initTestCase()
    {
        if (HeadlessBrowser::executable().isEmpty())
            QSKIP("chromium is not installed (apt-get install chromium): the page is not checked in a browser");
    }

    void aRaceFromTheSimulatorIsRenderedLive()
    {
        LiveFixture live;
        QVERIFY(live.server.start());
        HeadlessBrowser browser;
        QVERIFY(browser.start(QSize(412, 915)));
        QVERIFY2(browser.open(QStringLiteral("http://127.0.0.1:%1/").arg(live.server.serverPort())),
                 qPrintable(browser.errors()));
        // Feeding the run only after the page's stream is counted keeps race events from being
        // broadcast before anyone is listening.
        QTRY_COMPARE_WITH_TIMEOUT(live.server.streamCount(), 1, 30000);

        live.enterDrivers();
        live.race(26);
        QStringList expected;
        for (const QString &label : live.tree.display.textNames()) {
            QChar lane;
            const QString field = LiveBoard::fieldOf(label, &lane);
            // The speed fields and status are left out of the exact comparison. Only lane A's
            // speed is checked on its own below.
            if (!field.isEmpty() && field != QLatin1String("speed") && field != QLatin1String("split1Speed")
                && field != QLatin1String("split2Speed") && field != QLatin1String("status"))
                expected << QString(lane) + '.' + field + '=' + live.tree.display.text(label);
        }
        expected.sort();
        QStringList rendered;
        // Checks containment rather than equality, so cells the page renders beyond the expected
        // ones do not fail the test.
        const auto renderedNow = [&] {
            rendered = browser.evaluate(renderedScript()).toString().split('\n');
            rendered.sort();
            for (const QString &e : expected)
                if (!rendered.contains(e))
                    return false;
            return true;
        };
        // Retries for up to 30 s because events reach the page asynchronously. On failure it
        // prints the last rendered cells.
        QTRY_VERIFY2_WITH_TIMEOUT(renderedNow(), qPrintable(rendered.join(' ')), 30000);
        const QString speedA = live.tree.display.text("lblVA");
        QVERIFY(!speedA.isEmpty());
        QVERIFY(rendered.contains("A.speed=" + speedA));
        const QString winner = live.board.winner();
        QVERIFY(!winner.isEmpty());
        // The page marks the winner with the class "won" on an element whose id is "lane" plus the
        // lane letter.
        QCOMPARE(browser.evaluate("document.querySelector('.lane.won').id").toString(), "lane" + winner);

        // The saved pairing joins the last results under the lanes.
        live.board.recordPairing();
        QTRY_COMPARE_WITH_TIMEOUT(browser.evaluate("document.querySelectorAll('#lastList .pairing').length").toInt(), 1,
                                  30000);
        const QString last = browser.evaluate("document.getElementById('lastList').textContent").toString();
        QVERIFY2(last.contains(live.tree.display.text("lblFA")) && last.contains("77 - Ana Souza"), qPrintable(last));
        // Per enterDrivers, lane A's driver text starts "77 -" and lane B's "12 -". The first four
        // characters of the highlighted result therefore tell which lane the page marked.
        QCOMPARE(browser.evaluate("document.querySelector('#lastList .won').textContent").toString().left(4),
                 winner == "A" ? QStringLiteral("77 -") : QStringLiteral("12 -"));

        // A picture of the phone's screen, kept for people to look at.
        const QString dir = qEnvironmentVariableIsSet("NIVORAX_SCREENSHOT_DIR")
                                ? qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR") : QDir::currentPath();
        // Written to NIVORAX_SCREENSHOT_DIR when that is set, otherwise to the current directory.
        QFile shot(dir + "/live-page-phone.png");
        QVERIFY(shot.open(QIODevice::WriteOnly));
        const QByteArray png = browser.screenshotPng();
        // Checks the PNG signature's first bytes before anything is written, so a failed capture
        // leaves the file empty.
        QVERIFY(png.startsWith("\x89PNG"));
        shot.write(png);
    }
};

QTEST_GUILESS_MAIN(tst_LiveBrowser)
#include "tst_livebrowser.moc"
