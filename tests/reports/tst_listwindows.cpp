/*
 * Drives the list windows and previews against the fixture database through one connection opened
 * in initTestCase. ScriptedDialogs records the messages and a RecordingSink or PrinterSink takes
 * each built document instead of showing it. Each test builds a window or calls a preview, acts on
 * child widgets found by object name, and checks what reached the sink or the dialogs. The chart
 * test works on a BarChartModel alone and needs no database. The screenshots test runs only when
 * its environment variable names a folder.
 */
#include "common/RaceError.h"
#include "data/RaceConnection.h"
#include "reports/DriverTimes.h"
#include "reports/ReportFonts.h"
#include "reports/ReportPainter.h"
#include "reports/ui/BarChartPainter.h"
#include "reports/ui/ListPreviews.h"
#include "reports/ui/PrinterSink.h"
#include "reports/ui/TfrmPrintPilotosCateg.h"
#include "reports/ui/TfrmPrintResultJeep.h"
#include "reports/ui/TfrmPrintTempPiloto.h"
#include "reports/ListsFixture.h"
#include "reports/ReportsSupport.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

// The list windows and previews: the driver picked first, the options handed over, the
// chart drawn by Qt Charts into the page.
class TestListWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    QTemporaryDir out;

    // Finds a child by type and object name. findChild gives null when nothing matches and the
    // tests use the result directly, so these names must match the windows' object names.
    template <typename T> T *child(QWidget &w, const char *name) { return w.findChild<T *>(QString::fromLatin1(name)); }

private slots:
    // Runs once before all tests, so every test shares the loaded fixture and this connection.
    // Fonts are registered here before any PDF is written.
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("listwindows");
        REQUIRE_DB(*db);
        loadListsFixture(*db);
        conn = std::make_unique<RaceConnection>("listwindows");
        conn->setSettings(db->settings());
        conn->open();
        ReportFonts::ensureRegistered();
    }

    void aCancelledDriverSearchOpensNoPreview()
    {
        REQUIRE_DB(*db);
        ScriptedDialogs dialogs;
        RecordingSink sink;
        // The lambda stands in for the driver search; returning 0 takes the not-found path, so a
        // message is shown and nothing reaches the sink.
        TfrmPrintTempPiloto::preview(*conn, 1, [] { return 0; }, sink, dialogs);
        QCOMPARE(dialogs.texts(), QStringList{"Piloto nao encontrado"});
        QVERIFY(sink.calls.isEmpty());
    }

    void theChosenDriversTimesKeepTheChartsTextsAsText()
    {
        REQUIRE_DB(*db);
        ScriptedDialogs dialogs;
        RecordingSink sink;
        // Driver 21 is found, so exactly one document reaches the sink. Writing it as PDF and
        // reading the text back checks that the chart's labels and the run titles stay text in the
        // file.
        TfrmPrintTempPiloto::preview(*conn, 1, [] { return 21; }, sink, dialogs);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(sink.calls.size(), 1);
        const QString path = out.filePath("driver.pdf");
        Report::writePdf(sink.calls.first().doc, path);
        const QString text = pdfText(path);
        for (const char *label : {"#9 - JOAO", "REACAO", "60P", "60M", "330FT", "PISTA", "TOTAL(R+P)", "12:10:00"})
            QVERIFY2(text.contains(QString::fromUtf8(label)), label);
    }

    void theChartHasTheModelsSeries()
    {
        BarChartModel model;
        model.categories = {"REACAO", "60P"};
        model.series = {{"10:00:00", {0.2, 1.3}}, {"10:20:00", {0.25, 1.4}}};
        // The caller owns the returned chart, hence the unique_ptr. Both model series become bar
        // sets inside one QBarSeries, each labelled with its series title and holding its values
        // in category order, so set 1 at index 1 is 1.4.
        std::unique_ptr<QChart> chart(BarChartPainter::chart(model));
        QCOMPARE(chart->series().size(), 1);
        auto *bars = qobject_cast<QBarSeries *>(chart->series().first());
        QVERIFY(bars);
        QVERIFY(!bars->isLabelsVisible());
        QCOMPARE(bars->count(), 2);
        QCOMPARE(bars->barSets().at(1)->label(), QStringLiteral("10:20:00"));
        QCOMPARE(bars->barSets().at(1)->at(1), 1.4);
    }

    void driversWindowHandsOverCategoryAndOrder()
    {
        REQUIRE_DB(*db);
        ScriptedDialogs dialogs;
        RecordingSink sink;
        // The braced list fills the window's context: the connection, the dialogs, the sink and an
        // empty error callback. The last argument is what category() reports back.
        TfrmPrintPilotosCateg window({*conn, dialogs, sink, {}}, 1, 1);
        QCOMPARE(window.category(), 1);
        QStringList orders;
        auto *order = child<QComboBox>(window, "cbOrdenar");
        for (int i = 0; i < order->count(); ++i)
            orders << order->itemText(i);
        QCOMPARE(orders, (QStringList{"Nome", "Numero", "Aleatório", "Equipe"}));
        // Index 1 is Numero; with it the printed page puts plate A1 before plate 10.
        order->setCurrentIndex(1);
        child<QToolBar>(window, "ToolBar1")->findChild<QAction *>("btnImprimir")->trigger();
        QCOMPARE(sink.calls.size(), 1);
        const QStringList texts = sink.calls.first().doc.pages.first().texts();
        QVERIFY(texts.contains(QString::fromUtf8("Pilotos Inscritos: D12 • DIANTEIRA 12")));
        QVERIFY(texts.indexOf("A1") < texts.indexOf("10"));
        // Ticking the all-categories box makes the same toolbar action print the per-category
        // document, giving a second sink call.
        child<QCheckBox>(window, "ckTodasCategorias")->setChecked(true);
        child<QToolBar>(window, "ToolBar1")->findChild<QAction *>("btnImprimir")->trigger();
        QCOMPARE(sink.calls.size(), 2);
        QVERIFY(sink.calls.last().doc.pages.first().texts().contains("Pilotos Inscritos por Categoria"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void jeepWindowShowsTheSumsAndPreviews()
    {
        REQUIRE_DB(*db);
        ScriptedDialogs dialogs;
        RecordingSink sink;
        TfrmPrintResultJeep window({*conn, dialogs, sink, {}}, 1, 6);
        // Column 4 of the sums grid holds each car's sum written with minutes, 0:19.876 and
        // 1:05.432 for the two cars.
        auto *sums = qobject_cast<QStandardItemModel *>(child<QTableView>(window, "DBGrid2")->model());
        QCOMPARE(sums->rowCount(), 2);
        QCOMPARE(sums->item(0, 4)->text(), QStringLiteral("0:19.876"));
        QCOMPARE(sums->item(1, 4)->text(), QStringLiteral("1:05.432"));
        // Clicked twice so that the second preview shows whether place numbering restarts or
        // carries on from the first.
        child<QPushButton>(window, "Button1")->click();
        child<QPushButton>(window, "Button1")->click();
        QCOMPARE(sink.calls.size(), 2);
        // Each preview counts its places from 1.
        QCOMPARE(sink.calls.at(1).doc.pages.first().texts().count(QString::fromUtf8("1°")), 1);
        // Another category shows its own sums.
        child<QTableView>(window, "DBGrid1")->selectRow(0);
        // Selecting row 0 of the category grid reloads the sums for that category, which has no
        // rows in the fixture.
        QCOMPARE(sums->rowCount(), 0);
    }

    void aFailingPreviewIsReportedAndTheWindowStays()
    {
        REQUIRE_DB(*db);
        // A sink whose preview always throws; print stays empty because these steps never print.
        struct Failing : ReportSink
        {
            void preview(const Report::Document &) override { throw RaceError("Impressora desligada"); }
            void print(const Report::Document &, const QString &, int) override {}
        } sink;
        ScriptedDialogs dialogs;
        QStringList reported;
        // The fourth context member is the error callback. The test expects the message both
        // passed to it and shown through the dialogs, and the window still visible afterwards.
        TfrmPrintResultJeep window({*conn, dialogs, sink, [&](const QString &m) { reported << m; }}, 1, 6);
        window.show();
        child<QPushButton>(window, "Button1")->click();
        QCOMPARE(reported, QStringList{"Impressora desligada"});
        QCOMPARE(dialogs.texts(), QStringList{"Impressora desligada"});
        QVERIFY(window.isVisible());
    }

    void screenshots()
    {
        // Without the folder variable the test is skipped, so normal runs write no pictures.
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the windows and a preview");
        REQUIRE_DB(*db);
        // NIVORAX_SCREENSHOT_DATABASE pictures another database's event 1 (the demo's, say).
        RaceConnection shown("listwindows-shots");
        // A second connection under its own name leaves the shared conn untouched.
        DbSettings settings = db->settings();
        settings.database = qEnvironmentVariable("NIVORAX_SCREENSHOT_DATABASE", settings.database);
        shown.setSettings(settings);
        shown.open();
        ScriptedDialogs dialogs;
        PrinterSink sink;
        TfrmPrintPilotosCateg drivers({shown, dialogs, sink, {}}, 1, 1);
        drivers.show();
        QVERIFY(drivers.grab().save(dir + "/TfrmPrintPilotosCateg.png"));
        TfrmPrintResultJeep jeep({shown, dialogs, sink, {}}, 1, 12);
        jeep.show();
        QVERIFY(jeep.grab().save(dir + "/TfrmPrintResultJeep.png"));
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
            // preview blocks in its modal dialog, so the grab is queued beforehand. After 300 ms
            // the timer finds the open QPrintPreviewDialog, resizes it, waits, saves it and
            // rejects it, which lets preview return. size is captured by reference, which holds
            // only because the timer fires while this iteration's preview still runs.
            QTimer::singleShot(300, [&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *preview = qobject_cast<QPrintPreviewDialog *>(w)) {
                        preview->resize(size);
                        QTest::qWait(300);
                        preview->grab().save(
                            QStringLiteral("%1/list-preview-%2x%3.png").arg(dir).arg(size.width()).arg(size.height()));
                        preview->reject();
                    }
            });
            ListPreviews::preview("starts", shown, 1, sink);
        }
        // Only the last size's file is checked; its existence shows the timer found the dialog at
        // least on the last pass.
        QVERIFY(QFile::exists(dir + "/list-preview-1920x1080.png"));
    }
};

QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
