/*
 * Checks the exact text each TreeCommands builder produces, with one table row per builder
 * compared by QCOMPARE. Most commands end with '@'; the two rows named "no terminator" expect
 * none. The track-closed and track-reopened helpers return several commands, and their order is
 * checked as well.
 */
#include "tree/TreeCommands.h"

#include <QtTest>

using namespace TreeCommands;

class TestTreeCommands : public QObject
{
    Q_OBJECT
private slots:
    // Expected strings are literal. target() writes seconds as milliseconds, so 6.5 gives "6500"
    // and 6.123 gives "6123" with no floating noise, while 6.5005 keeps the half millisecond as
    // "6500.5".
    void commands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("reler") << reler() << "reler@";
        QTest::newRow("check") << check() << "check@";
        QTest::newRow("alinhar") << alinhar() << "alinhar@";
        QTest::newRow("stop") << stop() << "stop@";
        QTest::newRow("start") << start() << "start@";
        QTest::newRow("fechapista") << fechaPista() << "fechapista@";
        QTest::newRow("demo") << demo() << "demo@";
        QTest::newRow("treeprosolo") << treeProsolo() << "treeprosolo@";
        QTest::newRow("offVerde10") << offVerde10() << "offVerde10@";
        QTest::newRow("treepro") << treePro() << "treepro@";
        QTest::newRow("treedrag") << treeDrag() << "treedrag@";
        QTest::newRow("treehandicap") << treeHandicap() << "treehandicap@";
        QTest::newRow("treelista") << treeLista() << "treelista@";
        QTest::newRow("tmpDial B") << tmpDial('B', 350) << "tmpDialB350@";
        QTest::newRow("tmpDial A") << tmpDial('A', 1200) << "tmpDialA1200@";
        QTest::newRow("target whole ms") << target('A', 6.5) << "targetA6500@";
        QTest::newRow("target no float noise") << target('B', 6.123) << "targetB6123@";
        QTest::newRow("target fraction of ms") << target('A', 6.5005) << "targetA6500.5@";
        // Category text is cut to four characters: "D12XY" becomes "D12X" after the "KA" prefix.
        QTest::newRow("category text 4 chars") << laneCategoryText('A', "D12XY") << "KAD12X@";
        QTest::newRow("category text short") << laneCategoryText('B', "PR") << "KBPR@";
        // Entry numbers get a blank after the lane letter. Staging numbers give "123" for A and "
        // 45" for B.
        QTest::newRow("entry number A") << laneEntryNumber('A', "123") << "ZA 123@";
        QTest::newRow("entry number B") << laneEntryNumber('B', "45") << "ZB 45@";
        QTest::newRow("staging number A") << laneStagingNumber('A', "123") << "KA123@";
        QTest::newRow("staging number B") << laneStagingNumber('B', "45") << "KB 45@";
        // The staging category keeps five characters ("D12XYZ" becomes "D12XY"). The staging
        // target is written with three decimals and '.', so 6.5 gives "6.500".
        QTest::newRow("staging category 5 chars") << laneStagingCategory('A', "D12XYZ") << "ZAD12XY@";
        QTest::newRow("staging target") << laneStagingTarget('B', 6.5) << "ZB6.500@";
        QTest::newRow("tmrlamp") << tmrLamp(450) << "tmrlamp450@";
        QTest::newRow("placar pista") << placarPista() << "PLACAR-PISTA@";
        QTest::newRow("placar total") << placarTotal() << "PLACAR-TOTAL@";
        QTest::newRow("placar on") << placarOn() << "PLACAR-ON@";
        QTest::newRow("placar off") << placarOff() << "PLACAR-OFF@";
        QTest::newRow("start auto") << startAuto() << "START-AUTO@";
        QTest::newRow("start manual") << startManual() << "START-MANUAL@";
        QTest::newRow("brightness") << brightness(3) << "XW3@";
        QTest::newRow("display text") << displayText("YB", "123") << "YB123@";
        // Lane A's launched speed has a blank after "XA"; lane B's has none.
        QTest::newRow("launched A has a blank") << launchedSpeed('A', 300) << "XA 300@";
        QTest::newRow("launched B has none") << launchedSpeed('B', 288) << "XB288@";
        QTest::newRow("over A") << overSpeed('A') << "YAOVER@";
        QTest::newRow("over B") << overSpeed('B') << "YBOVER@";
        QTest::newRow("countdown") << countdownTime("02:59") << "XA02:59@";
        QTest::newRow("countdown zero") << countdownZero() << "XAW.O.    .@";
        // These two builders return text without the '@' terminator.
        QTest::newRow("save speed has no terminator") << saveSpeedText('B', "250,3") << "YB250,3";
        QTest::newRow("largada echo has no terminator") << largadaEcho() << "Largada";
    }
    void commands()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // Both helpers return ordered lists, so the order in which the commands are sent is part of
    // the check.
    void trackClosedAndReopenedInOrder()
    {
        QCOMPARE(pistaFechada(), (QStringList{"XAPISTA@", "XBFECHADA@"}));
        QCOMPARE(pistaReaberta(), (QStringList{"XA@", "XB@", "YAZAK@", "YBTORSK@"}));
    }
};

QTEST_GUILESS_MAIN(TestTreeCommands)
#include "tst_treecommands.moc"
