/*
 * Feeds raw byte chunks to the receiver to check buffering across reads. Partial text waits in
 * state.BufferRx until a line ends or a word is complete. Each completed line is logged once with
 * the clock time. A parse error drops whatever is left of that read. The last slot plays a whole
 * race and checks final labels, message tails, panel writes and log size.
 */
#include "TreeFixture.h"

#include "common/RaceError.h"

#include <QtTest>

using L = QStringList;

class TestTreeReceiver : public QObject
{
    Q_OBJECT
private slots:
    // "Alinhar" completes without a newline once its last bytes arrive. It sends "Alinhar:s@" to
    // companions and "Largada" to the controller, then empties the buffer.
    void wordSplitOverTwoReads()
    {
        TreeFixture f;
        f.feed("Ali");
        QVERIFY(f.companion.messages.isEmpty());
        QCOMPARE(f.state.BufferRx, QStringLiteral("Ali"));
        f.feed("nhar");
        QCOMPARE(f.companion.messages, L{"Alinhar:s@"});
        QCOMPARE(f.controller.texts(), L{"Largada"});
        QCOMPARE(f.state.BufferRx, QString());
    }

    // The line is logged once, with the time when it completed: 14:30:08, after advancing 1000 ms
    // from 14:30:07.
    void lineSplitOverReadsIsLoggedOnce()
    {
        TreeFixture f;
        f.feed("RA0.");
        f.clock.advance(1000);
        f.feed("456\r\n");
        QCOMPARE(f.runLog.lines(), L{"14:30:08#RA0.456"});
        QCOMPARE(f.rxDebugLog.lines(), L{"14:30:08#RA0.456"});
        QCOMPARE(f.display.text("lblSerial"), QStringLiteral("RA0.456"));
        QCOMPARE(f.companion.messages, L{"RA:0.456@"});
    }

    // A lone '\r' empties the debug log but keeps "RB0." buffered, so the next "3\n" completes
    // "RB0.3".
    void carriageReturnEmptiesTheDebugLogOnly()
    {
        TreeFixture f;
        f.debugLog.append("Servidor HTTP ON na porta 8090 (endpoint /push).");
        f.feed("RB0.");
        f.feed("\r");
        QVERIFY(f.debugLog.isEmpty());
        QCOMPARE(f.state.BufferRx, QStringLiteral("RB0."));
        f.feed("3\n");
        QCOMPARE(f.state.laneB.Reacao, 0.3);
    }

    // RB12x throws, so "RA0.5" and "PA1." from the same read are never handled or logged, and the
    // buffer is left empty. The clock never moves, so every log line reads 14:30:07.
    void unparsableValueDropsTheRestOfTheRead()
    {
        TreeFixture f;
        try {
            f.feed("RA0.4\nRB12x\nRA0.5\nPA1.");
            QFAIL("no error");
        } catch (const RaceError &e) {
            QCOMPARE(e.message(), QStringLiteral("'12x' não é um valor numérico válido"));
        }
        QCOMPARE(f.state.laneA.Reacao, 0.4);
        QCOMPARE(f.runLog.lines(), (L{"14:30:07#RA0.4", "14:30:07#RB12x"}));
        QCOMPARE(f.state.BufferRx, QString());
        // The next read starts from an empty line and works.
        f.feed("PA1.1\n");
        QCOMPARE(f.state.laneA.Pes60, 1.1);
        QCOMPARE(f.runLog.lines().last(), QStringLiteral("14:30:07#PA1.1"));
    }

    // The version is kept and shown in the status bar. A later "Largada" turns btnAlinhar into
    // "Check" with image 12.
    void versionThenStartShowsCheck()
    {
        TreeFixture f;
        f.feed("versao:4.5\n");
        QCOMPARE(f.state.VersaoArvore, QStringLiteral("4.5"));
        QCOMPARE(f.display.text("StatusBar1Panel3"), QStringLiteral("4.5"));
        f.feed("Largada\r\n");
        QCOMPARE(f.display.text("btnAlinhar"), QStringLiteral("Check"));
        QCOMPARE(f.display.image("btnAlinhar"), 12);
        QVERIFY(f.companion.messages.contains("Largada:s@"));
    }

    // The second read ends inside "CA6.1", whose "\r\n" comes in the third read. Lines are counted
    // when they complete: 6 + 7 + 11 = 24. CA keeps its raw "6.1" on the panel, while CB is
    // written as "6.000".
    void wholeRace()
    {
        TreeFixture f;
        f.state.laneA.CodCateg = 3;
        f.state.laneA.CodVeiculo = 77;
        f.position = 2;
        f.feed("versao:4.5\r\nAPS-HIGH\r\nBPS-HIGH\r\ne_AA-HIGH\r\ne_BA-HIGH\r\nAlinhar\r\n");
        f.feed("Largada\r\nRA0.412\r\nRB0.398\r\nPA1.701\r\nPB1.688\r\nLA4.5\r\nLB4.4\r\nCA6.1");
        f.feed("\r\nCB6.0\r\nAJ6.9\r\nTA6.8\r\nV2AA201.4\r\nBJ6.85\r\nTB6.7\r\nVAB199.6\r\nFA7.312\r\nFB7.248\r\nfim\r\n");
        QCOMPARE(f.display.text("lblFA"), QStringLiteral("7,312"));
        QCOMPARE(f.display.text("lblFB"), QStringLiteral("7,248"));
        QCOMPARE(f.display.text("lblPistaB"), QStringLiteral("6.850"));
        QCOMPARE(f.display.text("lblPosA"), QStringLiteral("2º"));
        QCOMPARE(f.companion.messages.mid(f.companion.messages.indexOf("FA:7.312@")),
                 (L{"FA:7.312@", "FA:7,312@", "FB:7,248@", "TPB:6.850@", "VB:199,6@", "GanhaB:s@"}));
        QCOMPARE(f.panel.texts(), (L{"Largada", "XA0.412", "XB0.398", "XA1.701", "XB1.688", "XA4.500", "XB4.400",
                                     "XA6.1", "XB6.000", "XB6.850"}));
        QCOMPARE(f.controller.texts(), L{"Largada"});
        QCOMPARE(f.runLog.lines().size(), 24);
        QCOMPARE(f.state.BufferRx, QString());
    }
};

QTEST_GUILESS_MAIN(TestTreeReceiver)
#include "tst_treereceiver.moc"
