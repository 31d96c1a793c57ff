/*
 * Checks the printed lists against the fixture database. Each test asks a list for its
 * Report::Data or Report::Document and compares chosen fields row by row, then writes the document
 * as PDF and reads its text back. The helpers details and headers flatten the groups into one
 * column of values, pdf squeezes the extracted text, and inOrder checks that the pieces appear in
 * sequence. All tests share one connection and a context for event 1 with a fixed print time. The
 * program folder is an empty temporary directory, so the logo test controls which files are in it.
 */
#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "data/RaceConnection.h"
#include "reports/AllResults.h"
#include "reports/BestTimes.h"
#include "reports/CategoryLists.h"
#include "reports/ClassificationReport.h"
#include "reports/DisqualifiedList.h"
#include "reports/DriverTimes.h"
#include "reports/EventSummary.h"
#include "reports/JeepClassification.h"
#include "reports/PrintedLists.h"
#include "reports/ReportFonts.h"
#include "reports/ReportPainter.h"
#include "reports/StartRanking.h"
#include "reports/TargetList.h"
#include "reports/TrainingResults.h"
#include "reports/ListsFixture.h"
#include "reports/ReportsSupport.h"

#include <QImage>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The printed lists against a real database: which rows, in which order, with which texts,
// read back from their PDF files.
class TestPrintedLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    QTemporaryDir programDir;
    QTemporaryDir out;

    // Built anew on each call, so a test may change its own copy, as the driver-times test does
    // with chart. The fixed date and time make the printed time line predictable.
    ListContext context() const
    {
        return ListContext{*conn, EventInfo::load(*conn, 1), QDateTime(QDate(2024, 5, 10), QTime(18, 30)), {}};
    }
    // Walks every detail row of every group in order. A row's index in the result is its place in
    // the whole list, so tests read several fields of one row at the same index.
    static QStringList details(const Report::Data &data, const QString &field)
    {
        QStringList values;
        for (const Report::Group &g : data.groups)
            for (const Report::Values &v : g.details)
                values << v.value(field);
        return values;
    }
    // One value per group, taken from the group's header, not from its rows.
    static QStringList headers(const Report::Data &data, const QString &field)
    {
        QStringList values;
        for (const Report::Group &g : data.groups)
            values << g.header.value(field);
        return values;
    }
    // The PDF's text with runs of blanks made one, so columns read as words.
    QString pdf(const Report::Document &doc, const QString &name)
    {
        // Each name gives its own file in out, so the tests do not overwrite each other's PDFs.
        const QString path = out.filePath(name + ".pdf");
        Report::writePdf(doc, path);
        // Only spaces and tabs are squeezed, not newlines, so one part passed to inOrder cannot
        // span two printed lines.
        return pdfText(path).replace(QRegularExpression("[ \\t]+"), " ");
    }
    // Each text found after the one before it.
    static bool inOrder(const QString &text, const QStringList &parts)
    {
        // Each search starts just past the previous match, so every part must begin after the one
        // before it ends. For example, parts "AB" then "B" fail in "AB": after the first match at
        // is 2 and no "B" follows.
        qsizetype at = 0;
        for (const QString &p : parts) {
            at = text.indexOf(p, at);
            if (at < 0)
                return false;
            at += p.size();
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("printedlists");
        REQUIRE_DB(*db);
        loadListsFixture(*db);
        conn = std::make_unique<RaceConnection>("printedlists");
        conn->setSettings(db->settings());
        conn->open();
        ReportFonts::ensureRegistered();
        // The program folder points at an empty temporary directory, so logotipo.bmp exists only
        // while the logo test writes it.
        ProgramFolder::setPath(programDir.path());
    }

    void bestTimesLeaveOutSharkTankCopiesAndTraining()
    {
        REQUIRE_DB(*db);
        const Report::Data data = BestTimes::data(context());
        // Car 9's Shark Tank copy (4.100) and training run (4.000) would have put it first.
        QCOMPARE(details(data, "PLACA"), (QStringList{"10", "9", "30", "A1", "40", "2"}));
        // Times rise along the list in step with the plate order checked above.
        QCOMPARE(details(data, "TEMPO"), (QStringList{"5.100", "5.500", "6.200", "7.000", "7.500", "9.990"}));
        const QString text = pdf(BestTimes::document(context()), "best");
        // On failure QVERIFY2 prints the whole PDF text, so a changed layout can be read from the
        // test log.
        QVERIFY2(inOrder(text, {"Melhores Tempos - Total", "POS Piloto Veiculo Equipe / Mecanica Tempo",
                                "1 MARIA DA SILVA SANTOS OPALA EQUIPE A 5.100 10", "2 JOAO GOL EQUIPE B 5.500 9",
                                "RESULTADOS EXTRA-OFICIAIS", "LGPD"}),
                 qPrintable(text));
    }

    void startRankingCountsEveryStartButSharkTankCopies()
    {
        REQUIRE_DB(*db);
        const Report::Data data = StartRanking::data(context());
        // Training, red-light and disqualified starts count; a run without a total does not.
        // Equal counts go by display name; a one-word name stays one word.
        QCOMPARE(details(data, "PILOTO_EXIBICAO"), (QStringList{"MARIAZINHA - MARIA SANTOS", "JOAO", "PEDRO ALVES",
                                                                "LUCAS LIMA", "BETO", "ZECA"}));
        // The counts fall in step with the names above; the two single starts are ordered by
        // display name.
        QCOMPARE(details(data, "QTD_LARGADAS"), (QStringList{"7", "6", "3", "2", "1", "1"}));
        const QString text = pdf(StartRanking::document(context()), "starts");
        QVERIFY2(inOrder(text, {"Rank de Largadas", "1 MARIAZINHA - MARIA SANTOS 7 10 OPALA", "2 JOAO 6 9 GOL",
                                "6 ZECA 1 A1 UNO"}),
                 qPrintable(text));
    }

    void targetListHasEachCarOnceFromTheCurrentEvent()
    {
        REQUIRE_DB(*db);
        // The organiser's open event is event 2, where car 10 hit the target exactly: the list
        // is of the event it is asked for. Car 10's disqualified 0.010 and car 2's break-out
        // do not count, nor car A1's Shark Tank copy; car 9 tied itself, its first run counts.
        const Report::Data data = TargetList::data(context());
        QCOMPARE(headers(data, "PILOTO"), (QStringList{"JOAO", "MARIA DA SILVA SANTOS"}));
        QCOMPARE(headers(data, "NA_MOSCA"), (QStringList{"0.030", "0.050"}));
        QCOMPARE(headers(data, "POS"), (QStringList{"1°", "2°"}));
        const QString text = pdf(TargetList::document(context()), "target");
        QVERIFY2(inOrder(text, {"CLASSIFICAÇÃO ONTARGET", "JOAO TEMPO ALVO TOTAL", "1° #9 | GOL 10.030 - 10.000 = 0.030",
                                "MARIA DA SILVA SANTOS", "2° #10 | OPALA 10.050 - 10.000 = 0.050",
                                "Impresso em: 10/05/2024 18:30"}),
                 qPrintable(text));
        // JOAO is counted once, showing that car 9's tied run does not give it a second entry.
        QCOMPARE(text.count("JOAO"), 1);
    }

    void targetStatementPicksTheEarliestBestRun()
    {
        REQUIRE_DB(*db);
        // The bare statement runs with only the event bound and gives one run per car, runs 111
        // and 109 in that order.
        QSqlQuery q = conn->exec(TargetList::statement(), {{"cod_evento", 1}});
        QStringList runs;
        while (q.next())
            runs << q.value("CODIGO").toString();
        QCOMPARE(runs, (QStringList{"111", "109"}));
    }

    void allResultsListEveryRunButSharkTankCopiesInTheOrderMade()
    {
        REQUIRE_DB(*db);
        const Report::Data data = AllResults::data(context());
        // 22 rows, the Shark Tank copies left out.
        QCOMPARE(details(data, "REG").size(), 22);
        // The first row is from the evening before the second, so rows follow the time each run
        // was made.
        QCOMPARE(details(data, "DATA_HORA").first(), QStringLiteral("09/05 18:00"));
        QCOMPARE(details(data, "DATA_HORA").at(1), QStringLiteral("10/05 08:00"));
        const QStringList status = details(data, "STATUS");
        QVERIFY(status.contains("V") && status.contains("Q") && status.contains("D") && status.contains("E"));
        // Red light of car 2 at 10:05, lane letter E, status Q, the stored 99.999.
        const qsizetype red = details(data, "DATA_HORA").indexOf("10/05 10:05");
        QCOMPARE(details(data, "STATUS").at(red), QStringLiteral("Q"));
        QCOMPARE(details(data, "LADO").at(red), QStringLiteral("E"));
        QCOMPARE(details(data, "PILOTO").at(red), QStringLiteral("PEDRO ALVES"));
        QCOMPARE(details(data, "TFINAL").at(red), QStringLiteral("99.999"));
        // One-word names stay one word.
        QVERIFY(details(data, "PILOTO").contains("JOAO"));
        QVERIFY(!details(data, "PILOTO").contains("JOAO JOAO"));
        const QString text = pdf(AllResults::document(context()), "all");
        QVERIFY2(inOrder(text, {"TODOS RESULTADOS", "REG DATA / HORA PILOTO CAT VEICULO",
                                "1 09/05 18:00 LUCAS LIMA ZZ CIVIC 1 E V",
                                "STATUS: V = VALIDO, Q = QUEIMOU , D = DESLCASSIFICADO"}),
                 qPrintable(text));
        // The Shark Tank copies' totals.
        QVERIFY(!text.contains("4.100") && !text.contains("10.001"));
    }

    void disqualificationsPrintTheCategoryWhenTheRowHasNoSigla()
    {
        REQUIRE_DB(*db);
        const Report::Data data = DisqualifiedList::data(context());
        // Both disqualified rows of event 1, in this order; the check on the text below shows none
        // from another event is printed.
        QCOMPARE(details(data, "SIGLA"), (QStringList{"D12", "XY"}));
        QCOMPARE(details(data, "MOTIVO"), (QStringList{"ABAIXO DO MINIMO", "QUEIMOU A LINHA"}));
        const QString text = pdf(DisqualifiedList::document(context()), "disq");
        QVERIFY2(inOrder(text, {"RESULTADOS DESCLASSIFICADOS", "Num: 2 Piloto: PEDRO ALVES Categ.: D12 Bateria: 2 Tempo: 4.900",
                                "Motivo: ABAIXO DO MINIMO", "Num: 10", "Categ.: XY"}),
                 qPrintable(text));
        QVERIFY(!text.contains("OUTRO EVENTO"));
    }

    void jeepRanksByBestSumWithMinutes()
    {
        REQUIRE_DB(*db);
        // Cars come best sum first; car 22 leads with 19.876 seconds, printed as 0:19.876.
        const QList<JeepClassification::Car> cars = JeepClassification::rank(*conn, 1, 6);
        QCOMPARE(cars.size(), 2);
        QCOMPARE(cars.at(0).codVeiculo, 22);
        QCOMPARE(cars.at(0).best, 19.876);
        // Error and training runs are left out of the run lines.
        QCOMPARE(cars.at(0).runs.size(), 1);
        QCOMPARE(cars.at(1).runs.size(), 0);
        // Built by hand with code 6, the code rank was asked for above.
        const ReportCategory jeep{6, "JP", "JEEP", false};
        const QString text = pdf(JeepClassification::document(context(), jeep), "jeep");
        QVERIFY2(inOrder(text, {"EQUIPE TESTE", "Categoria: JP JEEP", "CLASSIFICAÇÃO", "Patrocinio: PATROCÍNIO TESTE",
                                "#10 MARIA DA SILVA SANTOS", "1° OPALA 0:19.876", "1 Esquerda 0.500 1.000 0:09.876 Valido",
                                "#9 JOAO", "2° GOL 1:05.432", "Impresso em:"}),
                 qPrintable(text));
    }

    void jeepLogoIsTheProgramFoldersPictureOrBlank()
    {
        REQUIRE_DB(*db);
        const ReportCategory jeep{6, "JP", "JEEP", false};
        // No "logotipo.bmp": the header's picture is blank and the pages are still made.
        QVERIFY(JeepClassification::data(context(), jeep, {}).images.value("logo").isNull());
        QVERIFY(!JeepClassification::document(context(), jeep).isEmpty());
        // A 40x20 picture saved into the program folder is returned at that size by the next data
        // call, so the file is read again on each call.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(programDir.filePath("logotipo.bmp"), "BMP"));
        QCOMPARE(JeepClassification::data(context(), jeep, {}).images.value("logo").size(), QSize(40, 20));
        // Removed so that later tests find the folder empty again.
        QFile::remove(programDir.filePath("logotipo.bmp"));
    }

    void categoriesWithoutStartOrderComeLast()
    {
        REQUIRE_DB(*db);
        QStringList siglas;
        for (const CategoryLists::Category &c : CategoryLists::categories(*conn, 1))
            siglas << c.sigla;
        // Categories follow their start order; ZZ, which has none, comes last.
        QCOMPARE(siglas, (QStringList{"OT", "D12", "ST", "JP", "MM", "TR", "ZZ"}));
        const QString text = pdf(CategoryLists::categoryList(context()), "categories");
        QVERIFY2(inOrder(text, {"LISTA DE CATEGORIAS", "OT ONTARGET 1", "D12 DIANTEIRA 12 2", "ZZ SEM ORDEM", "LGPD"}),
                 qPrintable(text));
    }

    void driversOrders_data()
    {
        // Each row pairs a driver order, passed as an int, with the plates expected for event 1,
        // category 1.
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("plates");
        // Only valid inscriptions; numbers as numbers ("9" before "10"), then as text.
        QTest::newRow("Nome") << int(CategoryLists::DriverOrder::Name) << QStringList{"2", "9", "10", "A1"};
        QTest::newRow("Numero") << int(CategoryLists::DriverOrder::Number) << QStringList{"A1", "2", "9", "10"};
        QTest::newRow("Equipe") << int(CategoryLists::DriverOrder::Team) << QStringList{"A1", "10", "9", "2"};
    }
    void driversOrders()
    {
        REQUIRE_DB(*db);
        QFETCH(int, order);
        QFETCH(QStringList, plates);
        QStringList got;
        for (const CategoryLists::Driver &d : CategoryLists::drivers(*conn, 1, 1, CategoryLists::DriverOrder(order)))
            got << d.placa;
        QCOMPARE(got, plates);
    }

    void randomOrderHasTheSameDrivers()
    {
        REQUIRE_DB(*db);
        QStringList got;
        for (const CategoryLists::Driver &d : CategoryLists::drivers(*conn, 1, 1, CategoryLists::DriverOrder::Random))
            got << d.placa;
        // Random has no fixed order, so the plates are sorted as text before comparing, which puts
        // "10" before "2".
        got.sort();
        QCOMPARE(got, (QStringList{"10", "2", "9", "A1"}));
    }

    void driversOfACategoryPrintDisplayNamesTotalAndRecord()
    {
        REQUIRE_DB(*db);
        // Index 1 is D12, given the category order checked in the test above.
        const CategoryLists::Category d12 = CategoryLists::categories(*conn, 1).at(1);
        const QString text =
            pdf(CategoryLists::driversOfCategory(context(), d12, CategoryLists::DriverOrder::Number), "drivers");
        QVERIFY2(inOrder(text, {"Pilotos Inscritos: D12 • DIANTEIRA 12", "NUM Piloto Veiculo Cidade Equipe / Mecanica",
                                "A1 ZECA UNO BAURU", "2 PEDRO ALVES FUSCA SANTOS EQUIPE C", "9 JOAO GOL",
                                "10 MARIAZINHA - MARIA SANTOS OPALA", "Total Inscritos: 4", "Record: 12.004 - ANA LIMA"}),
                 qPrintable(text));
        const QString all = pdf(CategoryLists::driversOfAll(context(), CategoryLists::DriverOrder::Name), "drivers-all");
        QVERIFY2(inOrder(all, {"Pilotos Inscritos por Categoria", "1 OT - ONTARGET Total Inscritos: 1", "MARIAZINHA",
                               "2 D12 - DIANTEIRA 12 Total Inscritos: 4", "ZZ - SEM ORDEM Total Inscritos: 1", "LUCAS LIMA"}),
                 qPrintable(all));
    }

    void trainingGroupsPracticeCarsByTheirOwnCategory()
    {
        REQUIRE_DB(*db);
        const QList<TrainingResults::SubCategory> groups = TrainingResults::load(*conn, 1, 1);
        QStringList got;
        for (const TrainingResults::SubCategory &g : groups) {
            QStringList cars;
            for (const TrainingResults::Car &c : g.cars)
                cars << QStringLiteral("%1:%2:%3").arg(c.placa).arg(c.minTfinal, 0, 'f', 3).arg(c.runs.size());
            // A group with an empty sigla prints as "=40:...": the cars with no category of their
            // own in the event.
            got << g.sigla + "=" + cars.join(',');
        }
        // The invalid D12 inscription of car 30 does not make D12 its category; car 40 has
        // none of its own in this event.
        QCOMPARE(got, (QStringList{"D12=9:5.800:1,10:6.500:2,A1:7.000:1", "ZZ=30:6.200:1", "=40:7.500:0"}));
        const QString text = pdf(TrainingResults::document(context()), "training");
        QVERIFY2(inOrder(text, {"RESULTADOS DOS TREINOS AGRUPADO", "CATEGORIA: D12 DIANTEIRA 12", "QUANT: 3", "#9", "JOAO",
                                "5.800", "1 E 10/05 10:00 VALIDO", "CATEGORIA: ZZ SEM ORDEM", "QUANT: 1",
                                "CATEGORIA: SEM CATEGORIA"}),
                 qPrintable(text));
    }

    void splitDifferences_data()
    {
        QTest::addColumn<QVariant>("shorter");
        QTest::addColumn<QVariant>("longer");
        QTest::addColumn<QString>("text");
        // 3.3 - 1.5 gives 1.800. A zero or NULL split gives 0.000, and so does a longer split
        // smaller than the shorter, where 3.0 - 3.3 would be -0.300.
        QTest::newRow("both") << QVariant(1.5) << QVariant(3.3) << "1.800";
        QTest::newRow("shorter missing") << QVariant(0.0) << QVariant(3.3) << "0.000";
        QTest::newRow("longer missing") << QVariant(1.5) << QVariant(0.0) << "0.000";
        QTest::newRow("NULL") << QVariant() << QVariant(3.3) << "0.000";
        QTest::newRow("never negative") << QVariant(3.3) << QVariant(3.0) << "0.000";
    }
    void splitDifferences()
    {
        QFETCH(QVariant, shorter);
        QFETCH(QVariant, longer);
        QFETCH(QString, text);
        QCOMPARE(DriverTimes::splitDifference(shorter, longer), text);
    }

    void driverTimesChartHasOneSeriesPerRun()
    {
        REQUIRE_DB(*db);
        // The chart leaves out the Shark Tank copy (108) and training (105).
        QList<QSqlRecord> runs = DriverTimes::runs(*conn, DriverTimes::chartStatement(), 1, 21);
        const BarChartModel model = DriverTimes::chartModel(EventInfo::load(*conn, 1), runs);
        QCOMPARE(model.categories, (QStringList{"REACAO", "60P", "60M", "330FT", "PISTA", "TOTAL(R+P)"}));
        QStringList titles;
        for (const BarChartModel::Series &s : model.series)
            titles << s.title;
        // One series per run, newest first, titled by its time.
        QCOMPARE(titles, (QStringList{"12:10:00", "12:00:00", "11:30:00", "11:20:00", "10:00:00"}));
        // The oldest run's values in category order; TOTAL(R+P) 5.5 is reaction 0.2 plus track
        // 5.3.
        QCOMPARE(model.series.last().values, (QList<double>{0.2, 1.2, 2.0, 3.3, 5.3, 5.5}));
    }

    void driverTimesTableCaptionsAndDifferences()
    {
        REQUIRE_DB(*db);
        int charts = 0;
        ListContext c = context();
        // Swaps the chart for a counter that returns a drawing painting nothing, so this test
        // needs no Qt Charts rendering and can check that each document asks for one chart.
        c.chart = [&charts](const BarChartModel &model) -> Report::Drawing {
            ++charts;
            return [n = model.series.size()](QPainter &, const QRectF &) { Q_UNUSED(n); };
        };
        const Report::Document doc = DriverTimes::document(c, 22);
        QCOMPARE(charts, 1);
        const QString text = pdf(doc, "driver");
        // Newest first; the run without its second split prints 0.000 in both differences.
        QVERIFY2(inOrder(text, {"#10 - MARIA DA SILVA SANTOS", "Veiculo: OPALA | Equipe: EQUIPE A",
                                "330FT 201M Total", "60ft - 330FT 330FT - 201M", "JEEP 1 Esquerda 13:00:00",
                                "DIANTEIRA 12 2 Esquerda 10:20:00 Valido 0.200 1.500 0.000 4.900 5.100 153.0 5.100 0.000 0.000",
                                "DIANTEIRA 12 1 Direita 10:00:00 Valido 0.100 1.300 3.400 5.100 5.200 151.0 5.200 2.100 1.700"}),
                 qPrintable(text));
        // An unknown driver makes document throw RaceError instead of returning empty pages.
        QVERIFY_THROWS_EXCEPTION(RaceError, DriverTimes::document(c, 999));
    }

    void eventSummaryNamesTheBestTime()
    {
        REQUIRE_DB(*db);
        const QString text = pdf(EventSummary::document(context()), "summary");
        QVERIFY2(inOrder(text, {"EQUIPE TESTE", "Site: www.exemplo.com.br", "Fone: 1133334444", "E-mail: a@b.c",
                                "Campeonato: CAMPEONATO PAULISTA", "Evento: ETAPA SÃO JOSÉ", "Data: 10/05/2024",
                                "Local: AUTÓDROMO", "Melhor Tempo", "5.100 • #10 MARIA DA SILVA SANTOS • OPALA"}),
                 qPrintable(text));
    }

    void everyListOfTheCatalogMakesPages()
    {
        REQUIRE_DB(*db);
        // The catalogue holds 11 lists; each must build a non-empty document from the shared
        // context and name a .pdf file.
        QCOMPARE(PrintedLists::entries().size(), 11);
        for (const PrintedLists::Entry &e : PrintedLists::entries()) {
            const Report::Document doc = e.build(context());
            QVERIFY2(!doc.isEmpty(), qPrintable(e.name));
            QVERIFY2(e.file.endsWith(".pdf"), qPrintable(e.file));
        }
        // find looks an entry up by key: "ontarget" is in the catalogue and "classification" is
        // not.
        QVERIFY(PrintedLists::find("ontarget"));
        QVERIFY(!PrintedLists::find("classification"));
    }
};

QTEST_MAIN(TestPrintedLists)
#include "tst_printedlists.moc"
