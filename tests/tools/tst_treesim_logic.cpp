/*
 * Unit-tests the simulator's logic in namespace treesim with no process or terminal: value
 * formatting, run generation from a std::mt19937, the order and format of result lines, script
 * instruction parsing, splitting console input into texts, log escaping and the AutoController's
 * replies. AutoController turns each console text into a Reply, which holds a list of Emissions
 * (bytes, a delay in milliseconds, an endsRun flag) and a cancelPending flag. The tests rebuild
 * the expected run by seeding their own generator with the controller's seed, so both draw the
 * same numbers. After a start@ reply, runFinished must be called before reler@ will repeat that
 * run.
 */
#include "AutoController.h"
#include "Instruction.h"
#include "RunGenerator.h"

#include <QtTest>

using namespace treesim;

namespace {

// Concatenates only the emission bytes; delays and flags are dropped, so two replies compare equal
// whenever they send the same bytes.
QByteArray joined(const Reply &r)
{
    QByteArray out;
    for (const Emission &e : r.emissions)
        out += QByteArray::fromStdString(e.bytes);
    return out;
}

// "FA9.123" -> 9123
int millisOf(const std::string &line, int codeLength)
{
    // Skips the code prefix and joins whole seconds and the three-digit fraction, e.g. "RA0.050"
    // with codeLength 2 gives 0 * 1000 + 50 = 50; the assert only guards debug builds.
    const QString v = QString::fromStdString(line.substr(codeLength));
    const QStringList parts = v.split('.');
    Q_ASSERT(parts.size() == 2 && parts[1].size() == 3);
    return parts[0].toInt() * 1000 + parts[1].toInt();
}

// The first text a controller sees also gets the one-time version line, so sending "hello" first
// leaves later replies holding only their own bytes.
AutoController greeted(std::uint32_t seed)
{
    AutoController c(seed);
    c.onText("hello");
    return c;
}

} // namespace

class TestTreeSimLogic : public QObject
{
    Q_OBJECT
private slots:
    void formats_data()
    {
        QTest::addColumn<bool>("tenths");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        // Milliseconds always get three decimals and tenths one, e.g. 5 ms becomes "0.005" and 5
        // tenths becomes "0.5".
        QTest::newRow("zero ms") << false << 0 << "0.000";
        QTest::newRow("leading zeros") << false << 5 << "0.005";
        QTest::newRow("tens of ms") << false << 50 << "0.050";
        QTest::newRow("seconds") << false << 12000 << "12.000";
        QTest::newRow("mixed") << false << 9123 << "9.123";
        QTest::newRow("speed") << true << 1875 << "187.5";
        QTest::newRow("round speed") << true << 1200 << "120.0";
        QTest::newRow("slow") << true << 5 << "0.5";
    }
    void formats()
    {
        QFETCH(bool, tenths);
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(tenths ? formatTenths(value) : formatMillis(value)), text);
    }

    void runIsPlausible_data()
    {
        QTest::addColumn<uint>("seed");
        // The seeds include 0 and the largest 32-bit value, so both ends of the seed range are
        // covered.
        for (uint s : {0u, 1u, 2u, 7u, 99u, 12345u, 4294967295u})
            QTest::addRow("%u", s) << s;
    }
    void runIsPlausible()
    {
        QFETCH(uint, seed);
        std::mt19937 rng(seed);
        // Fifty runs in a row from each generator check that later draws keep the same bounds as
        // the first.
        for (int n = 0; n < 50; ++n) {
            const Run run = generateRun(rng);
            QVERIFY(run.durationMs >= 1000 && run.durationMs <= 2000);
            for (const LaneRun &l : {run.a, run.b}) {
                QVERIFY2(l.reactionMs >= 50 && l.reactionMs <= 600, qPrintable(QString::number(l.reactionMs)));
                QVERIFY(l.sixtyFtMs >= 1200 && l.sixtyFtMs <= 2200);
                QVERIFY(l.trackMs >= 6000 && l.trackMs <= 12000);
                // Times must rise strictly from the sixty-foot mark to the full track and the
                // speeds must rise from split to trap, so no draw may reorder them.
                QVERIFY(l.sixtyFtMs < l.split1Ms);
                QVERIFY(l.split1Ms < l.split2Ms);
                QVERIFY(l.split2Ms < l.trapEntryMs);
                QVERIFY(l.trapEntryMs < l.trackMs);
                QVERIFY(l.trapSpeedTenths >= 1200 && l.trapSpeedTenths <= 2500);
                QVERIFY(l.split1SpeedTenths < l.split2SpeedTenths);
                QVERIFY(l.split2SpeedTenths < l.trapSpeedTenths);
            }
        }
    }

    void linesCarryTheRunInOrder()
    {
        std::mt19937 rng(3);
        const Run run = generateRun(rng);
        const std::vector<std::string> lines = runLines(run);
        const QStringList codes = {"RA", "RB", "PA", "PB", "LA", "LB", "VBA", "VBB", "CA", "CB",
                                   "VCA", "VCB", "TA", "TB", "AJ", "BJ", "V2AA", "VAB", "FA", "FB"};
        QCOMPARE(int(lines.size()), codes.size());
        // A value is digits, a dot, then either three digits (milliseconds) or one digit (tenths).
        const QRegularExpression value(R"(^\d+\.(\d{3}|\d)$)");
        for (int i = 0; i < codes.size(); ++i) {
            const QString l = QString::fromStdString(lines[i]);
            QVERIFY2(l.startsWith(codes[i]), qPrintable(l));
            const QString v = l.mid(codes[i].size());
            QVERIFY2(value.match(v).hasMatch(), qPrintable(l));
            // The digit count after the dot decides the unit: "9.123" has 5 - 1 = 4, so
            // milliseconds, while "187.5" has 5 - 3 = 2, so tenths; only the V codes may carry
            // tenths.
            const bool millis = v.size() - v.indexOf('.') == 4;
            QCOMPARE(millis, !codes[i].startsWith('V'));
        }
        // Indices 18 and 19 are FA and FB, 0 and 1 are RA and RB, 14 and 15 are AJ and BJ, so each
        // lane's FA/FB value must equal its R value plus its J value.
        QCOMPARE(millisOf(lines[18], 2), millisOf(lines[0], 2) + millisOf(lines[14], 2));
        QCOMPARE(millisOf(lines[19], 2), millisOf(lines[1], 2) + millisOf(lines[15], 2));
        QCOMPARE(lines[0], "RA" + formatMillis(run.a.reactionMs));
        QCOMPARE(lines[17], "VAB" + formatTenths(run.b.trapSpeedTenths));
    }

    // The engine's output is fixed by the standard; this pins our use of it, so a
    // given --seed replays the same run on every build.
    void firstRunOfSeedOneIsStable()
    {
        std::mt19937 rng(1);
        const std::vector<std::string> lines = runLines(generateRun(rng));
        QCOMPARE(QString::fromStdString(lines[0]), QStringLiteral("RA0.418"));
        QCOMPARE(QString::fromStdString(lines[18]), QStringLiteral("FA9.000"));
    }

    void sameSeedSameRuns()
    {
        // Generators a and b stay equal over three runs in a row, while seed 43 must differ from
        // seed 42 on every one of them.
        std::mt19937 a(42), b(42), c(43);
        for (int n = 0; n < 3; ++n) {
            const auto la = runLines(generateRun(a));
            QCOMPARE(la, runLines(generateRun(b)));
            QVERIFY(la != runLines(generateRun(c)));
        }
    }

    void parseInstruction_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("waitMs");
        // The kinds are stored as ints so that the data rows can hold them.
        const int nothing = int(Instruction::Kind::Nothing), sendK = int(Instruction::Kind::Send),
                  waitK = int(Instruction::Kind::Wait), err = int(Instruction::Kind::Error);
        QTest::newRow("line") << "line RA0.456" << sendK << QByteArray("RA0.456\n") << 0;
        QTest::newRow("line keeps blanks") << "line  a b " << sendK << QByteArray(" a b \n") << 0;
        // A bare "line" still sends the newline, giving "\n".
        QTest::newRow("empty line") << "line" << sendK << QByteArray("\n") << 0;
        QTest::newRow("word") << "word Alinhar" << sendK << QByteArray("Alinhar") << 0;
        // A trailing '\r' from a CRLF script is dropped before the instruction is parsed.
        QTest::newRow("crlf script") << "word fim\r" << sendK << QByteArray("fim") << 0;
        QTest::newRow("cr") << "cr" << sendK << QByteArray("\r") << 0;
        // Each hex field is one byte, a single digit is allowed ("7" gives 0x07), and a zero byte
        // is kept, hence the explicit length of 5.
        QTest::newRow("hex") << "hex 41 0a ff 00 7" << sendK << QByteArray("A\n\xff\0\x07", 5) << 0;
        // Only spaces separate the name from its fields: a tab makes the line an error, while
        // repeated spaces are accepted.
        QTest::newRow("tab after name") << "hex\t4F\t4b" << err << QByteArray() << 0;
        QTest::newRow("hex spaced") << "hex  4F   4b " << sendK << QByteArray("OK") << 0;
        QTest::newRow("wait") << "wait 250" << waitK << QByteArray() << 250;
        QTest::newRow("wait zero") << "wait 0" << waitK << QByteArray() << 0;
        QTest::newRow("blank") << "   " << nothing << QByteArray() << 0;
        QTest::newRow("comment") << "# staging" << nothing << QByteArray() << 0;
        QTest::newRow("unknown") << "send x" << err << QByteArray() << 0;
        QTest::newRow("word without text") << "word" << err << QByteArray() << 0;
        QTest::newRow("cr with text") << "cr x" << err << QByteArray() << 0;
        QTest::newRow("hex not hex") << "hex 4g" << err << QByteArray() << 0;
        // A value over ff does not fit one byte and is rejected.
        QTest::newRow("hex too wide") << "hex 100" << err << QByteArray() << 0;
        QTest::newRow("hex empty") << "hex" << err << QByteArray() << 0;
        QTest::newRow("wait negative") << "wait -5" << err << QByteArray() << 0;
        QTest::newRow("wait text") << "wait 5s" << err << QByteArray() << 0;
        QTest::newRow("wait missing") << "wait" << err << QByteArray() << 0;
        // Instruction names are matched with their case.
        QTest::newRow("case matters") << "LINE x" << err << QByteArray() << 0;
    }
    void parseInstruction()
    {
        QFETCH(QString, input);
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(int, waitMs);
        const Instruction i = treesim::parseInstruction(input.toStdString());
        QCOMPARE(int(i.kind), kind);
        QCOMPARE(QByteArray::fromStdString(i.bytes), bytes);
        QCOMPARE(i.waitMs, waitMs);
        // The error text is filled in exactly when the kind is Error and empty for every other
        // kind.
        QCOMPARE(i.error.empty(), kind != int(Instruction::Kind::Error));
    }

    void splitAfterAt_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one") << QByteArray("check@") << QStringList{"check@"};
        QTest::newRow("two") << QByteArray("reler@check@") << QStringList{"reler@", "check@"};
        QTest::newRow("no at") << QByteArray("YA187.5") << QStringList{"YA187.5"};
        QTest::newRow("tail") << QByteArray("XA@Largada") << QStringList{"XA@", "Largada"};
        // A leading "Largada" is cut from the text after it even without an '@', while "Largada@"
        // further down stays whole.
        QTest::newRow("echo, then start") << QByteArray("Largadastart@") << QStringList{"Largada", "start@"};
        QTest::newRow("command, echo, command")
            << QByteArray("alinhar@Largadastart@") << QStringList{"alinhar@", "Largada", "start@"};
        QTest::newRow("echo closed by at") << QByteArray("Largada@") << QStringList{"Largada@"};
        // Each '@' closes a text of its own, so "@@" gives two texts; empty input gives none.
        QTest::newRow("lone at") << QByteArray("@@") << QStringList{"@", "@"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void splitAfterAt()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(QStringList, texts);
        QStringList got;
        for (const std::string &t : treesim::splitAfterAt(chunk.toStdString()))
            got << QString::fromStdString(t);
        QCOMPARE(got, texts);
    }

    void logText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line") << QByteArray("RA0.456\n") << "RA0.456";
        QTest::newRow("word") << QByteArray("Alinhar") << "Alinhar";
        QTest::newRow("cr") << QByteArray("\r") << "\\r";
        // One trailing '\n' is left out of the log and any other newline shows as \n, so "\n\n"
        // shows a single \n; bytes that cannot be printed show as lower-case \xNN.
        QTest::newRow("inner lf") << QByteArray("a\nb\n") << "a\\nb";
        QTest::newRow("two lfs") << QByteArray("\n\n") << "\\n";
        QTest::newRow("binary") << QByteArray("\x00\x1b\xff", 3) << "\\x00\\x1b\\xff";
    }
    void logText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(treesim::logText(text.toStdString())), shown);
    }

    void controllerReplies_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QByteArray>("lastReply");
        // Each row feeds its texts in turn to a greeted controller and compares only the reply to
        // the last one.
        QTest::newRow("check") << QStringList{"check@"}
                               << QByteArray("e_AC-LOW\ne_AD-LOW\ne_AE-LOW\ne_AF-LOW\ne_AG-LOW\ne_AI-LOW\ne_AJ-LOW\n"
                                             "e_BC-LOW\ne_BD-LOW\ne_BE-LOW\ne_BF-LOW\ne_BG-LOW\ne_BI-LOW\ne_BJ-LOW\nSysOK\n");
        QTest::newRow("alinhar") << QStringList{"alinhar@"} << QByteArray("Alinhar");
        QTest::newRow("stop") << QStringList{"stop@"} << QByteArray("stop\nrecebeu_stop\n");
        QTest::newRow("close track") << QStringList{"fechapista@"} << QByteArray("PistaFechadaON\n");
        // fechapista@ toggles: the first call answers ON, the second OFF.
        QTest::newRow("reopen track") << QStringList{"fechapista@", "fechapista@"} << QByteArray("PistaFechadaOFF\n");
        // Texts that are not recognised commands, or that lack the '@', get an empty reply.
        QTest::newRow("reler before any run") << QStringList{"reler@"} << QByteArray();
        QTest::newRow("echoed Largada") << QStringList{"Largada"} << QByteArray();
        QTest::newRow("lane text") << QStringList{"KA12@"} << QByteArray();
        QTest::newRow("command without at") << QStringList{"check"} << QByteArray();
    }
    void controllerReplies()
    {
        QFETCH(QStringList, texts);
        QFETCH(QByteArray, lastReply);
        AutoController c = greeted(1);
        Reply r;
        for (const QString &t : texts)
            r = c.onText(t.toStdString());
        QCOMPARE(joined(r), lastReply);
    }

    void versionGoesBeforeTheFirstReplyOnly()
    {
        AutoController c(1);
        // The version line goes before the first reply only, and it is still sent when that first
        // text gets no reply of its own, as "KA12@" shows.
        QCOMPARE(joined(c.onText("alinhar@")), QByteArray("versao:4.5\nAlinhar"));
        QCOMPARE(joined(c.onText("alinhar@")), QByteArray("Alinhar"));
        AutoController quiet(1);
        QCOMPARE(joined(quiet.onText("KA12@")), QByteArray("versao:4.5\n"));
    }

    void startSendsTheGeneratedRun()
    {
        AutoController c = greeted(9);
        const Reply r = c.onText("start@");
        // A start sets cancelPending, the same flag stop@ sets to call off a run.
        QVERIFY(r.cancelPending);
        std::mt19937 rng(9);
        const Run run = generateRun(rng);
        const std::vector<std::string> lines = runLines(run);
        // The reply is "Largada" at delay 0, then one emission per result line with a positive
        // delay, then "fim" flagged as ending the run; the delays add up to the generated run's
        // duration.
        QCOMPARE(r.emissions.size(), lines.size() + 2);
        QCOMPARE(r.emissions.front().bytes, std::string("Largada\n"));
        QCOMPARE(r.emissions.front().delayMs, 0);
        int total = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Emission &e = r.emissions[i + 1];
            QCOMPARE(e.bytes, lines[i] + "\n");
            QVERIFY(e.delayMs > 0);
            QVERIFY(!e.endsRun);
            total += e.delayMs;
        }
        QCOMPARE(r.emissions.back().bytes, std::string("fim"));
        QVERIFY(r.emissions.back().endsRun);
        total += r.emissions.back().delayMs;
        QCOMPARE(total, run.durationMs);
    }

    void aFixedRunTimeKeepsTheSeedsRun_data()
    {
        QTest::addColumn<int>("runMs");
        QTest::newRow("at once") << 0;
        QTest::newRow("shorter than any generated run") << 150;
        QTest::newRow("longer than any generated run") << 5000;
    }
    void aFixedRunTimeKeepsTheSeedsRun()
    {
        QFETCH(int, runMs);
        AutoController generated = greeted(9);
        // The second argument fixes the run's length: the bytes stay those of the seed's own run,
        // and only the delays change so that they add up to runMs, each being 0 when runMs is 0.
        AutoController fixed(9, runMs);
        fixed.onText("hello");
        for (int run = 0; run < 3; ++run) {
            const Reply a = generated.onText("start@");
            const Reply b = fixed.onText("start@");
            QCOMPARE(joined(b), joined(a));
            int total = 0;
            for (const Emission &e : b.emissions) {
                QVERIFY(e.delayMs >= 0);
                total += e.delayMs;
            }
            QCOMPARE(total, runMs);
            QVERIFY(b.emissions.back().endsRun);
            // Marking both runs finished before the next start keeps the two controllers in step
            // over all three runs.
            generated.runFinished();
            fixed.runFinished();
        }
    }

    void relerRepeatsTheLastFinishedRun()
    {
        AutoController c = greeted(5);
        const Reply first = c.onText("start@");
        c.runFinished();
        QByteArray lines;
        // The first ("Largada") and last ("fim") emissions are skipped, leaving just the result
        // lines that reler@ must repeat.
        for (std::size_t i = 1; i + 1 < first.emissions.size(); ++i)
            lines += QByteArray::fromStdString(first.emissions[i].bytes);
        QCOMPARE(joined(c.onText("reler@")), lines);
        // A run called off by stop leaves the finished one in place.
        const Reply second = c.onText("start@");
        // The second start draws a new run from the same generator, so its bytes differ from the
        // first run's.
        QVERIFY(joined(second) != joined(first));
        QVERIFY(c.onText("stop@").cancelPending);
        QCOMPARE(joined(c.onText("reler@")), lines);
    }
};

QTEST_GUILESS_MAIN(TestTreeSimLogic)
#include "tst_treesim_logic.moc"
