/*
 * Tests TreeMessageDecoder on its own. decodeLine turns a text line into a TreeLine of code, lane
 * and value text, and decodeWord turns a framed word plus an optional value into a TreeWord. Both
 * return an empty optional for input they do not know. The anonymous helpers build expected values
 * so the rows stay short, and the last slot checks that every word the decoder lists decodes.
 */
#include "tree/TreeMessageDecoder.h"

#include <QtTest>

// Registering both types lets QTest data columns hold them.
Q_DECLARE_METATYPE(TreeLine)
Q_DECLARE_METATYPE(TreeWord)

namespace {
TreeLine line(TreeLineCode code, char lane, const char *value) { return {code, QLatin1Char(lane), QLatin1String(value)}; }

// A lane of 0 gives a null QChar, used for words without a lane. on defaults to false.
TreeWord word(TreeWordCode code, char lane = 0, bool on = false)
{
    TreeWord w;
    w.code = code;
    w.lane = lane ? QChar(QLatin1Char(lane)) : QChar();
    w.on = on;
    return w;
}

TreeWord beam(char lane, BeamKind kind, bool high, const char *text)
{
    // The high/low state is stored in on, and text keeps the whole word.
    TreeWord w = word(TreeWordCode::Beam, lane, high);
    w.beam = kind;
    w.text = QLatin1String(text);
    return w;
}

TreeWord sensor(char lane, char which, bool high, const char *text)
{
    TreeWord w = word(TreeWordCode::Sensor, lane, high);
    w.sensor = QLatin1Char(which);
    w.text = QLatin1String(text);
    return w;
}
} // namespace

// The decoder alone: what each line and word means, before anything is shown or sent.
class TestTreeMessageDecoder : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("known");
        QTest::addColumn<TreeLine>("expected");
        using C = TreeLineCode;
        QTest::newRow("red light A") << "QA" << true << line(C::RedLight, 'A', "");
        // Codes must match case exactly and "QA" only as the whole line. A known code with an
        // empty value still decodes.
        QTest::newRow("red light only as the whole line") << "QAx" << false << TreeLine{};
        // The value text keeps its comma; conversion happens later in the handler.
        QTest::newRow("reaction B keeps the text") << "RB0,45" << true << line(C::Reaction, 'B', "0,45");
        // "V2AA" is tested before "VFA" and "FA": the longer code wins by table order.
        QTest::newRow("trap speed A") << "V2AA250.3" << true << line(C::TrapSpeedClampedHigh, 'A', "250.3");
        QTest::newRow("trap speed B") << "VAB250" << true << line(C::TrapSpeed, 'B', "250");
        QTest::newRow("auxiliary trap") << "VFA36000" << true << line(C::AuxiliaryTrap, 'A', "36000");
        QTest::newRow("first split speed B") << "VBB120" << true << line(C::FirstSplitSpeed, 'B', "120");
        QTest::newRow("total A") << "FA7.5" << true << line(C::Total, 'A', "7.5");
        QTest::newRow("track B") << "BJ6.9" << true << line(C::TrackTime, 'B', "6.9");
        QTest::newRow("lane A extra") << "AH-2.5" << true << line(C::ExtraAH, 'A', "-2.5");
        QTest::newRow("empty value") << "RA" << true << line(C::Reaction, 'A', "");
        QTest::newRow("unknown") << "ZZ1.5" << false << TreeLine{};
        QTest::newRow("empty line") << "" << false << TreeLine{};
        QTest::newRow("lower case") << "ra0.4" << false << TreeLine{};
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(bool, known);
        QFETCH(TreeLine, expected);
        const auto decoded = TreeMessageDecoder::decodeLine(text);
        QCOMPARE(decoded.has_value(), known);
        if (known)
            QCOMPARE(*decoded, expected);
    }

    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("known");
        QTest::addColumn<TreeWord>("expected");
        using C = TreeWordCode;
        TreeWord pro = word(C::TreeMode);
        pro.mode = TreeMode::Pro;
        TreeWord version = word(C::FirmwareVersion);
        version.text = QStringLiteral("3.2");
        QTest::newRow("fim") << "fim" << "" << true << word(C::Finished);
        // "MODO-DRAG" decodes to Pro mode.
        QTest::newRow("drag mode is PRO") << "MODO-DRAG" << "" << true << pro;
        QTest::newRow("track scoreboard") << "PLACAR-PISTA" << "" << true << word(C::ScoreboardShows, 0, false);
        // The ON and OFF suffixes set on to true or false for the same TrackClosed code.
        QTest::newRow("track closed") << "PistaFechadaON" << "" << true << word(C::TrackClosed, 0, true);
        QTest::newRow("track reopened") << "PistaFechadaOFF" << "" << true << word(C::TrackClosed, 0, false);
        QTest::newRow("lane B green") << "sB_Verde" << "" << true << word(C::LaneGreen, 'B');
        QTest::newRow("pre-stage B low") << "BPS-LOW" << "" << true
                                         << beam('B', BeamKind::PreStage, false, "BPS-LOW");
        QTest::newRow("stage A high") << "e_AA-HIGH" << "" << true << beam('A', BeamKind::Stage, true, "e_AA-HIGH");
        QTest::newRow("guard B high") << "e_BB-HIGH" << "" << true << beam('B', BeamKind::Guard, true, "e_BB-HIGH");
        QTest::newRow("finish B low") << "e_BJ-LOW" << "" << true << sensor('B', 'J', false, "e_BJ-LOW");
        // The version arrives as a separate value and ends up in text.
        QTest::newRow("version") << "versao:" << "3.2" << true << version;
        // "e_AH-HIGH" is rejected, so H is not an accepted sensor letter.
        QTest::newRow("no sensor H") << "e_AH-HIGH" << "" << false << TreeWord{};
        QTest::newRow("unknown") << "Largar" << "" << false << TreeWord{};
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(bool, known);
        QFETCH(TreeWord, expected);
        const auto decoded = TreeMessageDecoder::decodeWord(text, value);
        QCOMPARE(decoded.has_value(), known);
        if (known)
            QCOMPARE(*decoded, expected);
    }

    void everyFramedWordDecodes()
    {
        // decodeWord is called without a value here, so each listed word must decode from its text
        // alone.
        for (const QString &w : TreeMessageDecoder::words())
            QVERIFY2(TreeMessageDecoder::decodeWord(w).has_value(), qPrintable(w));
    }
};

QTEST_GUILESS_MAIN(TestTreeMessageDecoder)
#include "tst_treemessagedecoder.moc"
