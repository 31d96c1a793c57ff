/*
 * Checks the classification reports against a live test database loaded with the shared fixture:
 * the ranking each criterion gives, the texts of each car band, the pages and files that
 * ClassificationPrint produces, and the written PDFs read back through pdftotext and pdfinfo. One
 * connection, opened once in initTestCase, serves every test. ClassificationReport ranks the cars
 * with rank() and turns that list into band data with data(). ClassificationPrint runs the whole
 * job and either writes one PDF per category or hands the document to a RecordingSink, which
 * stands in for the preview and the printer.
 */
#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "data/RaceConnection.h"
#include "race/CategoryPosition.h"
#include "reports/ClassificationPrint.h"
#include "reports/ClassificationReport.h"
#include "reports/ReportFonts.h"
#include "reports/SpeedClassification.h"
#include "reports/ClassificationFixture.h"
#include "reports/ReportsSupport.h"
#include "support/ScriptedDialogs.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The classifications against a real database: who ranks where by each criterion, the car
// band's texts, and the PDF files read back with poppler.
class TestClassification : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    QTemporaryDir programDir;
    // A fixed print time, so that the "Impresso em" line and every written PDF come out the same
    // on each run.
    const QDateTime printedAt{QDate(2024, 3, 16), QTime(18, 5)};

    // Loads the event through the live connection each time it is called. Code 2 is the
    // flying-start event used by the speed tests.
    EventInfo event(int code = 1) const { return EventInfo::load(*conn, code); }
    // Category 8 is looked up in the list that categories() returns for 2, and every other code in
    // the list for 1. A code that matches nothing gives a default-constructed ReportCategory.
    ReportCategory category(int code) const
    {
        for (const ReportCategory &c : ClassificationReport::categories(*conn, code == 8 ? 2 : 1))
            if (c.codigo == code)
                return c;
        return {};
    }
    // Turns a ranking into "car:value" strings with three decimals. For example, car 11 at 5.1
    // becomes "11:5.100", so a comparison checks both the order and the values.
    static QStringList ranked(const QList<RankedCar> &cars)
    {
        QStringList out;
        for (const RankedCar &car : cars)
            out << QStringLiteral("%1:%2").arg(car.codVeiculo).arg(car.value, 0, 'f', 3);
        return out;
    }
    // Gives one entry per group, which is one per car band in ranking order. This lets a single
    // comparison check a column down the whole list.
    static QStringList headerValues(const Report::Data &data, const QString &field)
    {
        QStringList out;
        for (const Report::Group &g : data.groups)
            out << g.header.value(field);
        return out;
    }
    // Reads the session's statement counter. Two readings taken around a call bound how many
    // statements that call sent. It returns -1 if the status query gives no row.
    int questions()
    {
        QSqlQuery q = conn->exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
        return q.next() ? q.value(1).toInt() : -1;
    }

private slots:
    // The fixture has to be loaded before the connection opens and reads it. The fonts are
    // registered before any page is laid out. The program folder points at a temporary directory,
    // so the default PDF folder that pdfModeWritesUnderTheEventsDateAndSaysWhere expects lives
    // under programDir.
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("classification");
        REQUIRE_DB(*db);
        loadClassificationFixture(*db);
        conn = std::make_unique<RaceConnection>("classification");
        conn->setSettings(db->settings());
        conn->open();
        ReportFonts::ensureRegistered();
        ProgramFolder::setPath(programDir.path());
    }

    // Criterion codes as used here: 0 total, 1 track time, 2 reaction plus the second split, 3
    // second split, 4 reaction, 5 first split, 6 on target. On event 2, criterion 0 ranks by speed
    // instead.
    void rankings_data()
    {
        QTest::addColumn<int>("eventCode");
        QTest::addColumn<int>("categoryCode");
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QStringList>("expected");
        // 14 and 12 tie at 5.350: 14 set it first. Training (12: 4.000), the red light
        // (13: 99.999) and the disqualified run (15) never count.
        QTest::newRow("total") << 1 << 1 << 0 << QStringList{"11:5.100", "14:5.350", "12:5.350", "13:5.400"};
        // Car 11's best track time, 4.900, comes from a different run than its best total of
        // 5.100.
        QTest::newRow("track time, from another run than the best total")
            << 1 << 1 << 1 << QStringList{"11:4.900", "13:5.100", "12:5.150", "14:5.200"};
        QTest::newRow("reaction plus the second split")
            << 1 << 1 << 2 << QStringList{"11:3.300", "12:3.500", "14:3.550", "13:3.650"};
        QTest::newRow("second split") << 1 << 1 << 3 << QStringList{"11:3.100", "12:3.300", "13:3.350", "14:3.400"};
        // Every category; the red light's negative reaction and training runs left out; 13 and
        // 15 tie at 0.300 and 13's run came first.
        QTest::newRow("reaction, whole event")
            << 1 << 0 << 4 << QStringList{"11:0.100", "16:0.120", "14:0.150", "12:0.200", "13:0.300", "15:0.300"};
        QTest::newRow("first split") << 1 << 1 << 5 << QStringList{"11:2.100", "12:2.250", "14:2.300", "13:2.400"};
        // Right on target is the best there is; a run under the target does not count.
        QTest::newRow("on target") << 1 << 4 << 6 << QStringList{"16:0.000", "11:0.012"};
        QTest::newRow("flying start ranks by speed, highest first")
            << 2 << 8 << 0 << QStringList{"11:187.300", "12:180.000"};
    }
    // Ranks one category by one criterion and compares both the order and the values to the row.
    void rankings()
    {
        REQUIRE_DB(*db);
        QFETCH(int, eventCode);
        QFETCH(int, categoryCode);
        QFETCH(int, criterion);
        QFETCH(QStringList, expected);
        const ClassificationReport report(event(eventCode), criterion, printedAt);
        // Ranking a second time from the same report has to give the same list. This shows that
        // tied cars keep a fixed order rather than whatever order the database returns them in.
        const QList<RankedCar> first = report.rank(*conn, category(categoryCode));
        QCOMPARE(ranked(first), expected);
        // A reprint never swaps two places.
        QCOMPARE(ranked(report.rank(*conn, category(categoryCode))), expected);
    }

    // For each car, the console's PosicaoNaCategoria has to equal its place in the printed total
    // ranking (criterion 0). For example, the car at index 0 must be reported at position 1.
    void theConsolesPlaceIsThePrintedPlace()
    {
        REQUIRE_DB(*db);
        const QList<RankedCar> cars = ClassificationReport(event(), 0, printedAt).rank(*conn, category(1));
        for (int i = 0; i < cars.size(); ++i)
            QCOMPARE(CategoryPosition::PosicaoNaCategoria(*conn, 1, 1, cars.at(i).codVeiculo), i + 1);
    }

    // VALOR pads the seconds to two digits. LIDER is the gap to the first car: 5.350 - 5.100 =
    // 0.250. ANTERIOR is the gap to the car just above: 5.400 - 5.350 = 0.050, and it is 0.000
    // between the two tied cars.
    void carBandsCarryPlaceValueAndDifferences()
    {
        REQUIRE_DB(*db);
        const ClassificationReport report(event(), 0, printedAt);
        const Report::Data data = report.data(category(1), report.rank(*conn, category(1)), false);
        QCOMPARE(headerValues(data, "POS"), (QStringList{"1°", "2°", "3°", "4°"}));
        QCOMPARE(headerValues(data, "VALOR"), (QStringList{"05.100", "05.350", "05.350", "05.400"}));
        QCOMPARE(headerValues(data, "LIDER"), (QStringList{"00.000", "00.250", "00.250", "00.300"}));
        QCOMPARE(headerValues(data, "ANTERIOR"), (QStringList{"00.000", "00.250", "00.000", "00.050"}));
        // MELHOR spells out the best run as reaction plus track time equals total.
        QCOMPARE(headerValues(data, "MELHOR").first(), QString("0.100 + 5.000 = 5.100"));
        QCOMPARE(data.fields.value("TITULO"), QString("CLASSIFICAÇÃO POR TEMPO TOTAL (R+P): 201 m"));
        QCOMPARE(data.fields.value("SUBTITULO"), QString("CATEG.: D12 - DIANTEIRA 12"));
        // The runs under a car: valid before red light, then in the order they were made.
        QStringList heats;
        // Group 3 is the fourth car, car 13. Its valid run 2 is listed before run 1, which was a
        // red light.
        for (const Report::Values &run : data.groups.at(3).details)
            heats << run.value("B") + run.value("STATUS");
        QCOMPARE(heats, (QStringList{"2Valido", "1Queimou"}));
        // The red light's final time of 99.999 s is printed with minutes, as 1:39.999.
        QCOMPARE(data.groups.at(3).details.at(1).value("TFINAL"), QString("1:39.999"));
    }

    // Under criterion 1 the band's MELHOR has to come from the run with the best track time. In
    // this case that is 0.400 + 4.900 = 5.300, not the run behind car 11's best total.
    void theBestRunIsTheOneThatSetTheRankingValue()
    {
        REQUIRE_DB(*db);
        // By track time car 11's best is its second run (4.900), not the run of its best total.
        const ClassificationReport report(event(), 1, printedAt);
        const Report::Data data = report.data(category(1), report.rank(*conn, category(1)), false);
        QCOMPARE(headerValues(data, "MELHOR").first(), QString("0.400 + 4.900 = 5.300"));
        QCOMPARE(data.fields.value("TITULO"), QString("CLASSIFICAÇÃO POR TEMPO DE PISTA: 201 m"));
    }

    void theReactionListNamesNoCategory()
    {
        REQUIRE_DB(*db);
        // Criterion 4 is a whole-event list. title() and categoryLine() therefore ignore the
        // category passed in, and rank() draws runs from every category.
        const ClassificationReport report(event(), 4, printedAt);
        QVERIFY(report.wholeEvent());
        QCOMPARE(report.title(), QString("CLASSIFICAÇÃO: MELHOR REAÇÃO"));
        QCOMPARE(report.categoryLine(category(1)), QString("TODAS AS CATEGORIAS"));
        // Its runs come from every category, Shark Tank copies left out.
        const QList<RankedCar> cars = report.rank(*conn, category(1));
        QCOMPARE(cars.first().runs.size(), 3);
    }

    // Speeds are printed with one decimal, and the leader gap is in km/h: 187.3 - 180.0 = 7.3.
    void flyingStartPrintsSpeedsAndKmhDifferences()
    {
        REQUIRE_DB(*db);
        const ClassificationReport report(event(2), 0, printedAt);
        const Report::Data data = report.data(category(8), report.rank(*conn, category(8)), false);
        QCOMPARE(headerValues(data, "VALOR"), (QStringList{"187.3", "180.0"}));
        QCOMPARE(headerValues(data, "LIDER"), (QStringList{"0.0", "7.3"}));
        QCOMPARE(data.fields.value("TITULO"), QString("CLASSIFICAÇÃO POR VELOCIDADE FINAL"));
        // Takes the texts of the first laid-out page. The layout has to show the speed headings
        // and drop the reaction, 60 ft and total columns.
        const QStringList headings = Report::paginate(report.layout(category(8), false), data).pages.at(0).texts();
        QVERIFY(headings.contains("Vel Inic."));
        QVERIFY(headings.contains("120"));
        for (const char *hidden : {"Reação", "60 pés", "Total (R+P)"})
            QVERIFY2(!headings.contains(QString::fromUtf8(hidden)), hidden);
    }

    // With summary set to true, data() keeps one band for each of the four ranked cars but leaves
    // out every run under them.
    void summaryPrintsCarBandsOnly()
    {
        REQUIRE_DB(*db);
        const ClassificationReport report(event(), 0, printedAt);
        const Report::Data data = report.data(category(1), report.rank(*conn, category(1), false), true);
        QCOMPARE(data.groups.size(), 4);
        for (const Report::Group &g : data.groups)
            QVERIFY(g.details.isEmpty());
    }

    // Ranks every category of event 1 by top speed, highest first. Each run appears only once in a
    // car's list.
    void speedClassificationListsEachRunOnce()
    {
        REQUIRE_DB(*db);
        const QList<RankedCar> cars = SpeedClassification::rank(*conn, 1);
        QCOMPARE(ranked(cars),
                 (QStringList{"11:186.400", "12:181.000", "14:180.000", "13:179.900", "16:160.000", "15:155.000"}));
        // Runs 2, 7 and 10; the Shark Tank copy of run 7 is not listed again.
        QCOMPARE(cars.first().runs.size(), 3);
        const EventInfo info = event();
        QCOMPARE(SpeedClassification::title(info), QString("CLASSIFICAÇÃO POR VELOCIDADE - 201m"));
        const QStringList texts = SpeedClassification::document(*conn, info, printedAt).pages.at(0).texts();
        for (const char *heading : {"100M", "60M", "Maior Velocidade", "186.4"})
            QVERIFY2(texts.contains(QString::fromLatin1(heading)), heading);
    }

    // A single writeAll over the whole event may send at most 16 statements. That allows one for
    // the category list and two for each of the 7 categories, so the statement count does not grow
    // with the number of runs.
    void aWholeEventTakesAFewStatementsPerCategory()
    {
        REQUIRE_DB(*db);
        QTemporaryDir out;
        ClassificationPrint print(*conn, event(), printedAt);
        const int before = questions();
        print.writeAll(0, out.path());
        // The category list, then the ranking and the runs of each of the 7 categories.
        QVERIFY2(questions() - before <= 1 + 2 * 7 + 1, qPrintable(QString::number(questions() - before)));
    }

    // The folder named here does not exist yet, and writeAll creates it. The paths come back in
    // the order the files were written.
    void everyCategoryWithCarsBecomesOnePdf()
    {
        REQUIRE_DB(*db);
        QTemporaryDir out;
        const QStringList files = ClassificationPrint(*conn, event(), printedAt).writeAll(0, out.path() + "/novo");
        QStringList names;
        for (const QString &f : files)
            names << QFileInfo(f).fileName();
        // The repeated SIGLA gets its code, the blank one a fixed name; the training-only and
        // the empty category are not written.
        QCOMPARE(names, (QStringList{"D12.pdf", "D12_2.pdf", "SEM_SIGLA.pdf", "OT.pdf", "ST.pdf"}));
        // Reads the first file back through pdftotext. This checks the accented titles, the header
        // and footer lines, the page count and a padded value as they appear on paper.
        const QString text = pdfText(files.first());
        for (const char *expected : {"CLASSIFICAÇÃO POR TEMPO TOTAL (R+P): 201 m", "CATEG.: D12 - DIANTEIRA 12",
                                     "ETAPA SÃO JOSÉ", "Data: 15/03/2024", "ANA ÇÃO", "1°", "Pag.: 1/1",
                                     "Impresso em: 16/03/2024 18:05", "RESULTADOS EXTRA-OFICIAIS",
                                     "LEI Nº 13.709/2018", "05.100"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // pdfinfo reports the paper size, and the file has to be A4.
        QVERIFY(pdfInfo(files.first()).contains("A4"));
    }

    // Adds category 9 with 7 cars of 8 valid runs each, 56 runs in all. That is more than one page
    // holds once every run is listed under its band. The times grow with both the car and the run:
    // car 0 run 1 has a track time of 6.00, and car 6 run 8 has 6.67.
    void aLongCategoryNumbersItsPages()
    {
        REQUIRE_DB(*db);
        db->exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, ORDEM_LARGADA) "
                 "values (9, 'LONGA', 'LONGA', 1, 9)");
        for (int car = 0; car < 7; ++car) {
            db->exec(QStringLiteral("insert into veiculo (CODIGO, PLACA, PILOTO, COD_CAMPEONATO) values (%1, '%1', 'P%1', 1)")
                         .arg(200 + car));
            for (int run = 0; run < 8; ++run)
                db->exec(QStringLiteral("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, BATERIA, "
                                        "STATUS, REACAO, TPISTA, TFINAL) values (1, %1, 9, '%2', 'Valido', 0.2, %3, %4)")
                             .arg(200 + car)
                             .arg(run + 1)
                             .arg(6.0 + car * 0.1 + run * 0.01)
                             .arg(6.2 + car * 0.1 + run * 0.01));
        }
        QTemporaryDir out;
        const QStringList files = ClassificationPrint(*conn, event(), printedAt).writeAll(0, out.path());
        // The rows are removed before any check. A failing QVERIFY returns at once, and rows left
        // behind would add a page or a file to the later tests.
        db->exec("delete from resultados where COD_CATEGORIA = 9");
        db->exec("delete from categoria where CODIGO = 9");
        const QString longFile = out.filePath("LONGA.pdf");
        QVERIFY(files.contains(longFile));
        // The file has to have exactly 2 pages, each numbered out of 2, and the seventh place has
        // to be printed.
        QVERIFY2(pdfInfo(longFile).contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(pdfInfo(longFile)));
        const QString text = pdfText(longFile);
        QVERIFY(text.contains("Pag.: 1/2"));
        QVERIFY(text.contains("Pag.: 2/2"));
        QVERIFY(text.contains("7°"));
    }

    // The default folder is PDF/ under the program folder, followed by a subfolder named after the
    // event's date.
    void pdfModeWritesUnderTheEventsDateAndSaysWhere()
    {
        REQUIRE_DB(*db);
        ClassificationPrint print(*conn, event(), printedAt);
        const QString folder = programDir.path() + "/PDF/20240315";
        QCOMPARE(print.defaultFolder(), folder);
        // Category 4 with criterion 6 (on target) in PDF mode gives one file named after the
        // category. It shows one saved message naming the folder and sends nothing to the sink.
        ClassificationOptions options;
        options.category = 4;
        options.criterion = 6;
        options.pdf = true;
        RecordingSink sink;
        ScriptedDialogs dialogs;
        const QStringList files = print.run(options, sink, dialogs);
        QCOMPARE(files, QStringList{folder + "/OT.pdf"});
        QCOMPARE(dialogs.texts(), QStringList{"Relatorios salvos com Sucesso na pasta " + folder});
        QVERIFY(sink.calls.isEmpty());
        QVERIFY(pdfText(files.first()).contains("CLASSIFICAÇÃO POR ONTARGET"));
    }

    // A plain file named PDF takes the place of the folder, so the subfolder cannot be created.
    // writeAll has to throw a RaceError whose message names the path.
    void aPlaceThatCannotBeWrittenIsReported()
    {
        REQUIRE_DB(*db);
        QTemporaryDir out;
        QFile blocker(out.filePath("PDF"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        try {
            ClassificationPrint(*conn, event(), printedAt).writeAll(0, out.filePath("PDF/20240315"));
            QFAIL("no error");
        } catch (const RaceError &e) {
            QVERIFY2(e.message().contains(out.filePath("PDF/20240315")), qPrintable(e.message()));
        }
    }

    // The first run uses the default options, which lead to a preview. The second run turns the
    // preview off and asks for 3 copies on a named printer. Each run has to make exactly one sink
    // call.
    void allCategoriesGoToOnePreviewOrOnePrintJob()
    {
        REQUIRE_DB(*db);
        ClassificationPrint print(*conn, event(), printedAt);
        ClassificationOptions options;
        options.allCategories = true;
        RecordingSink sink;
        ScriptedDialogs dialogs;
        print.run(options, sink, dialogs);
        options.preview = false;
        options.copies = 3;
        options.printer = "Recibos";
        print.run(options, sink, dialogs);
        QCOMPARE(sink.calls.size(), 2);
        QCOMPARE(sink.calls.at(0).kind, QString("preview"));
        // One page per category with cars, each numbered on its own.
        QCOMPARE(sink.calls.at(0).doc.pages.size(), 5);
        QVERIFY(sink.calls.at(0).doc.pages.at(1).texts().contains("CATEG.: D12 - DIANTEIRA 12 B"));
        QVERIFY(sink.calls.at(0).doc.pages.at(1).texts().contains("Pag.: 1/1"));
        QCOMPARE(sink.calls.at(1).kind, QString("print"));
        QCOMPARE(sink.calls.at(1).printer, QString("Recibos"));
        QCOMPARE(sink.calls.at(1).copies, 3);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Thermal mode lays the category out on an 80 mm wide page. It carries the place, the driver,
    // the time and the disqualification notice.
    void receiptListIsOneNarrowPagePerCategory()
    {
        REQUIRE_DB(*db);
        ClassificationOptions options;
        options.category = 1;
        options.thermal = true;
        RecordingSink sink;
        ScriptedDialogs dialogs;
        ClassificationPrint(*conn, event(), printedAt).run(options, sink, dialogs);
        QCOMPARE(sink.calls.size(), 1);
        const Report::Page page = sink.calls.first().doc.pages.first();
        QCOMPARE(page.sizeMm.width(), 80.0);
        const QStringList texts = page.texts();
        for (const char *expected : {"DIANTEIRA 12", "D12", "1°", "ANA ÇÃO", "05.100", "SUJEITOS A DESCLASSIFICAÇÃO"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    }

    // When a single category is picked, category 7 still gets a page even though it has no cars.
    // writeAll, by contrast, skips empty categories.
    void aSingleEmptyCategoryStillPrintsItsPage()
    {
        REQUIRE_DB(*db);
        ClassificationOptions options;
        options.category = 7;
        RecordingSink sink;
        ScriptedDialogs dialogs;
        ClassificationPrint(*conn, event(), printedAt).run(options, sink, dialogs);
        QCOMPARE(sink.calls.size(), 1);
        QCOMPARE(sink.calls.first().doc.pages.size(), 1);
        QVERIFY(sink.calls.first().doc.pages.first().texts().contains("CATEG.: VAZ - VAZIA"));
    }
};

QTEST_MAIN(TestClassification)
#include "tst_classification.moc"
