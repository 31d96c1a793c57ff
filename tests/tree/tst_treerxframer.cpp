/*
 * Checks that the tree receive framer turns a byte stream into line, clear-log and word events,
 * and leaves any unfinished text in a buffer the caller owns. A helper pushes the bytes one at a
 * time and renders each event as a short text, so a whole sequence can be compared as a string
 * list. Each data row gives a starting buffer, the bytes, the expected events and the buffer left
 * afterwards. A separate test feeds every known word alone.
 */
#include "tree/TreeRxFramer.h"

#include <QtTest>

namespace {
// Events as short texts: "L:<line>", "W:<word>", "W:<prefix>=<value>", "CR".
QStringList frame(QString &buffer, const QByteArray &bytes)
{
    // The framer works on the caller's buffer, so text carried in "before" is continued and
    // whatever is left stays visible to the caller after the loop.
    TreeRxFramer framer(buffer);
    QStringList out;
    for (const char b : bytes) {
        // push gives an empty optional when the byte completes nothing, which is the case for most
        // bytes of a line.
        const auto e = framer.push(b);
        if (!e)
            continue;
        switch (e->kind) {
        case RxEvent::Kind::Line:
            out << "L:" + e->text;
            break;
        case RxEvent::Kind::ClearLog:
            out << "CR";
            break;
        case RxEvent::Kind::Word:
            // Prefix words carry a value that grows byte by byte, so they render with "=value":
            // text "versao:" and value "4" render as "W:versao:=4".
            out << (TreeRxFramer::prefixWords().contains(e->text) ? "W:" + e->text + "=" + e->value : "W:" + e->text);
            break;
        }
    }
    return out;
}
} // namespace

class TestTreeRxFramer : public QObject
{
    Q_OBJECT
private slots:
    void framing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("after");
        QTest::newRow("line") << "" << QByteArray("RA0.456\n") << QStringList{"L:RA0.456"} << "";
        // A carriage return raises a CR event but does not end the line, so "RA0.4" and "56" join
        // into one line.
        QTest::newRow("CR is no line end") << "" << QByteArray("RA0.4\r56\n") << QStringList{"CR", "L:RA0.456"} << "";
        QTest::newRow("partial line stays") << "" << QByteArray("FB7.5") << QStringList{} << "FB7.5";
        QTest::newRow("line continues a buffer") << "FB7." << QByteArray("512\n") << QStringList{"L:FB7.512"} << "";
        QTest::newRow("empty line") << "" << QByteArray("\n") << QStringList{"L:"} << "";
        // "fim" empties the buffer as it fires, so the "\r" that follows gives CR and the "\n"
        // gives an empty line.
        QTest::newRow("fim empties") << "" << QByteArray("fim\r\n") << QStringList{"W:fim", "CR", "L:"} << "";
        QTest::newRow("Alinhar empties") << "" << QByteArray("Alinhar") << QStringList{"W:Alinhar"} << "";
        QTest::newRow("word completes a buffer") << "Alin" << QByteArray("har") << QStringList{"W:Alinhar"} << "";
        // Unlike "fim" and "Alinhar", "stop" stays in the buffer after its word event, so the
        // newline then logs it as a line too.
        QTest::newRow("stop stays then logs as line") << "" << QByteArray("stop\n") << QStringList{"W:stop", "L:stop"} << "";
        // A word is matched only from the start of the buffer, so a leading "x" stops "stop" from
        // firing.
        QTest::newRow("word inside a line is no word") << "" << QByteArray("xstop\n") << QStringList{"L:xstop"} << "";
        // Only the complete word fires; no shorter point of "PLACAR-OFF" raises an event, and the
        // word stays buffered.
        QTest::newRow("longer word after shorter")
            << "" << QByteArray("PLACAR-OFF") << QStringList{"W:PLACAR-OFF"} << "PLACAR-OFF";
        QTest::newRow("two words without line end")
            << "" << QByteArray("fimAlinhar") << QStringList{"W:fim", "W:Alinhar"} << "";
        QTest::newRow("sensor word") << "" << QByteArray("e_BJ-LOW") << QStringList{"W:e_BJ-LOW"} << "e_BJ-LOW";
        // "e_AH-LOW" raises no event and stays in the buffer.
        QTest::newRow("no e_AH sensor") << "" << QByteArray("e_AH-LOW") << QStringList{} << "e_AH-LOW";
        // A prefix word fires once as soon as its prefix is complete, with an empty value, and
        // again after each later byte; the newline still logs the whole line.
        QTest::newRow("versao each character")
            << "" << QByteArray("versao:4.5\n")
            << QStringList{"W:versao:=", "W:versao:=4", "W:versao:=4.", "W:versao:=4.5", "L:versao:4.5"} << "";
        QTest::newRow("ATSA each character")
            << "" << QByteArray("ATSA12") << QStringList{"W:ATSA=", "W:ATSA=1", "W:ATSA=12"} << "ATSA12";
    }
    void framing()
    {
        QFETCH(QString, before);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, events);
        QFETCH(QString, after);
        QString buffer = before;
        QCOMPARE(frame(buffer, bytes), events);
        QCOMPARE(buffer, after);
    }

    void everyWordIsRecognisedAlone()
    {
        for (const QString &word : TreeRxFramer::words()) {
            QString buffer;
            // value(0) yields an empty string when no event came, so a word that is not recognised
            // fails the comparison without an index error.
            QCOMPARE(frame(buffer, word.toLatin1()).value(0), "W:" + word);
        }
        // Fixes the word list at 64 entries, so adding or removing a word must also change this
        // count.
        QCOMPARE(TreeRxFramer::words().size(), 28 + 36);
    }
};

QTEST_GUILESS_MAIN(TestTreeRxFramer)
#include "tst_treerxframer.moc"
