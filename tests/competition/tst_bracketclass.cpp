/*
 * Drives the knockout final-classification window against a real test database. It checks which
 * brackets the window lists, how rows are saved or refused through its edit session, that deletes
 * ask for confirmation, and how printing behaves while an unsaved row is pending. initTestCase
 * seeds one event, two parent categories, three bracket categories and six cars entered in two
 * brackets. init empties mata_mata_class and the scripted dialog and sink state before each test.
 */
#include "competition/ui/TfrmMataMata_class.h"
#include "data/RaceConnection.h"
#include "reports/BracketClassReport.h"
#include "reports/ReportPainter.h"
#include "reports/ReportSink.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace {
// Report sink that stores each previewed document so the tests can read its page texts. Print
// requests are ignored.
class RecordingSink : public ReportSink
{
public:
    void preview(const Report::Document &doc) override { previews << doc; }
    void print(const Report::Document &, const QString &, int) override {}
    QList<Report::Document> previews;
};

// Gathers the texts of every page in page order, so checks can search the whole report as one
// list.
QStringList allTexts(const Report::Document &doc)
{
    QStringList out;
    for (const Report::Page &p : doc.pages)
        out << p.texts();
    return out;
}
} // namespace

// The final classification window and its printout on the real database.
class TestBracketClass : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    ScriptedDialogs dialogs;
    RecordingSink sink;

    // Counts mata_mata_class rows that match a raw SQL condition. The default 1=1 counts every
    // row.
    int count(const QString &where = "1=1")
    {
        return db->scalar("select count(*) from mata_mata_class where " + where).toInt();
    }
    std::unique_ptr<TfrmMataMata_class> open()
    {
        auto w = std::make_unique<TfrmMataMata_class>(*conn, dialogs, sink, 1, 1);
        // Any error the session reports fails the running test at once. Refusals that a test
        // expects must therefore arrive as dialog texts.
        w->editor().session().reportError = [](const QString &m) { QFAIL(qPrintable(m)); };
        return w;
    }
    // Enters one new row with a car and a place and returns whether salvar stored it. The row goes
    // to the bracket currently chosen in the window.
    bool place(TfrmMataMata_class &w, int car, int place)
    {
        EditSession &s = w.editor().session();
        s.novo();
        s.setValue("CD_VEICULO", car);
        s.setValue("POSICAO", place);
        return s.salvar();
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("bracketclass");
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>("bracketclass");
        conn->setSettings(db->settings());
        conn->open();
        db->exec("insert into campeonato (CODIGO, CAMPEONATO) values (1, 'CAMPEONATO DEMO')");
        db->exec("insert into evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO) values "
                 "(1, 'ETAPA DEMO', '2026-03-05', 'AUTODROMO DEMO', 1)");
        // 10 and 11 are brackets of D12 and D11; 12 has no parent and is never listed.
        db->exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, MATA_MATA_QUANT, "
                 "CATEG_PAI) values (1, 'D12', 'DIANTEIRA 12', 1, 'N', null, null), "
                 "(2, 'D11', 'DIANTEIRA 11', 1, 'N', null, null), (10, 'MM8', 'MATA-MATA D12', 1, 'S', 8, 1), "
                 "(11, 'MM4', 'MATA-MATA D11', 1, 'S', 4, 2), (12, 'MMX', 'SEM PAI', 1, 'S', 8, 99)");
        // Each of cars 1 to 6 gets plate 101 to 106 and a valid entry for event 1 in both bracket
        // 10 and bracket 11.
        for (int v = 1; v <= 6; ++v) {
            db->exec(QStringLiteral("insert into veiculo (CODIGO, PLACA, VEICULO, PILOTO) values (%1, '%2', 'CARRO %1', "
                                    "'PILOTO %1')")
                         .arg(v)
                         .arg(100 + v));
            db->exec(QStringLiteral("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values "
                                    "(1, 11, %1, 'S'), (1, 10, %1, 'S')")
                         .arg(v));
        }
    }

    void init()
    {
        REQUIRE_DB(*db);
        // Only classifications are cleared between tests; the seeded events, categories and cars
        // stay.
        db->exec("delete from mata_mata_class");
        dialogs.shown.clear();
        dialogs.answers.clear();
        sink.previews.clear();
    }

    void listsBracketsWithAParentByTheParentsName()
    {
        auto w = open();
        // Only the two brackets with an existing parent are listed, and the D11 bracket comes
        // first. Its position combo holds an empty choice plus one entry per slot, 1 + 4.
        QCOMPARE(w->editor().categories().rowCount(), 2);
        QCOMPARE(w->editor().categories().value("CATEGORIA").toString(), QString("MATA-MATA D11"));
        QCOMPARE(w->findChild<QComboBox *>("cbPosicao")->count(), 1 + 4);
    }

    void aSavedRowTakesTheEventAndTheChosenCategory()
    {
        auto w = open();
        w->chooseCategory(1); // MATA-MATA D12
        QVERIFY(place(*w, 3, 1));
        QCOMPARE(count("CD_EVENTO=1 and CD_CATEGORIA=10 and CD_VEICULO=3 and POSICAO=1"), 1);
        QCOMPARE(w->editor().list().rowCount(), 1);
        // After the 8-slot bracket is chosen, the position combo holds an empty entry plus eight
        // places.
        QCOMPARE(w->findChild<QComboBox *>("cbPosicao")->count(), 1 + 8);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("car");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("message");
        QTest::newRow("no car") << 0 << 1 << "Informe o piloto.";
        QTest::newRow("no place") << 2 << 0 << "Informe a posição, de 1 a 4.";
        QTest::newRow("place beyond the bracket") << 2 << 5 << "Informe a posição, de 1 a 4.";
        QTest::newRow("car already placed") << 1 << 3 << "Este piloto já está classificado neste Mata-Mata.";
    }
    void refusals()
    {
        QFETCH(int, car);
        QFETCH(int, place);
        QFETCH(QString, message);
        auto w = open();
        // Car 1 is saved at place 2 first, so the duplicate-car case has a row to clash with.
        // Every refused save must leave the count at that one row.
        QVERIFY(this->place(*w, 1, 2));
        EditSession &s = w->editor().session();
        s.novo();
        if (car)
            s.setValue("CD_VEICULO", car);
        if (place)
            s.setValue("POSICAO", place);
        QVERIFY(!s.salvar());
        QCOMPARE(dialogs.texts().last(), message);
        s.cancelar();
        QCOMPARE(count(), 1);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, answer);
        auto w = open();
        QVERIFY(place(*w, 1, 1));
        // The scripted answer to the confirmation decides whether the row is removed.
        dialogs.answers = {answer};
        w->editor().session().excluir();
        QCOMPARE(dialogs.texts().last(), QString("Deseja EXCLUIR esse registro ??"));
        QCOMPARE(count(), answer ? 0 : 1);
    }

    void printingKeepsThePendingRowAndPrintsEveryBracket()
    {
        // Adds three rows in the D11 bracket, two of them sharing place 2, and one row in the
        // parentless bracket 12 that must stay out of the report.
        db->exec("insert into mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO) values "
                 "(1, 11, 1, 1), (1, 11, 2, 2), (1, 11, 3, 2), (1, 12, 4, 1)");
        auto w = open();
        EditSession &s = w->editor().session();
        s.novo();
        s.setValue("CD_VEICULO", 5);
        s.setValue("POSICAO", 4);
        // Printing happens while a new row is still being edited. The session must stay in insert
        // mode with its values, so the later salvar still stores the row and D11 ends with four
        // rows.
        w->btnImprimirClick();
        QCOMPARE(sink.previews.size(), 1);
        QCOMPARE(s.mode(), EditSession::Mode::Insert);
        QCOMPARE(s.value("CD_VEICULO").toInt(), 5);
        const QStringList texts = allTexts(sink.previews.first());
        QVERIFY(texts.contains("CLASSIFICAÇÃO DO MATA-MATA"));
        QVERIFY(texts.contains("  DIANTEIRA 11  —  MATA-MATA D11"));
        // A bracket without rows prints its bar alone; one without a parent is left out.
        QVERIFY(texts.contains("  DIANTEIRA 12  —  MATA-MATA D12"));
        QVERIFY(!texts.join('|').contains("SEM PAI"));
        // Two rows at one place are both printed.
        QCOMPARE(texts.count("2º"), 2);
        QVERIFY(texts.contains("PILOTO 3"));
        QVERIFY(!texts.contains("PILOTO 4"));
        QVERIFY(texts.contains("SUJEITOS A DESCLASSIFICAÇÃO"));
        QVERIFY(s.salvar());
        QCOMPARE(count("CD_CATEGORIA=11"), 4);
    }

    void marginsNeverInsideThePrintersReach_data()
    {
        QTest::addColumn<QMarginsF>("printer");
        QTest::addColumn<QMarginsF>("margins");
        // Margins are in millimetres. Each side is the larger of the printer's minimum and a
        // default of 0, 5, 2, 5 for left, top, right, bottom; a 4 mm printer gives 4, 5, 4, 5.
        QTest::newRow("no minimum") << QMarginsF() << QMarginsF(0, 5, 2, 5);
        QTest::newRow("a laser's 4 mm") << QMarginsF(4, 4, 4, 4) << QMarginsF(4, 5, 4, 5);
        QTest::newRow("a deep top") << QMarginsF(1, 8, 1, 1) << QMarginsF(1, 8, 2, 5);
    }
    void marginsNeverInsideThePrintersReach()
    {
        QFETCH(QMarginsF, printer);
        QFETCH(QMarginsF, margins);
        QCOMPARE(BracketClassReport::layout(printer).marginsMm, margins);
    }

    void screenshots_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void screenshots()
    {
        QFETCH(QSize, size);
        // Pictures are saved only when the environment variable names a folder; otherwise the test
        // is skipped.
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the window");
        db->exec("insert into mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO) values "
                 "(1, 11, 1, 1), (1, 11, 2, 2), (1, 11, 3, 3)");
        auto w = open();
        w->resize(size);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Saves the window grab at each size, then the first preview page rendered through
        // Report::renderPage.
        QVERIFY(w->grab().save(dir + QStringLiteral("/matamata-class-%1x%2.png").arg(size.width()).arg(size.height())));
        w->btnImprimirClick();
        QVERIFY(Report::renderPage(sink.previews.first().pages.first(), 100).save(dir + "/matamata-class-print.png"));
    }
};

QTEST_MAIN(TestBracketClass)
#include "tst_bracketclass.moc"
