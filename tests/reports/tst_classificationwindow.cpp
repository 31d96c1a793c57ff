/*
 * Drives the classification window the way a user would: it finds widgets by object name and
 * triggers the print action on the toolbar, then checks what reaches the sink, the dialogs and the
 * error handler. The window is built from a connection, a dialog service, a sink and an error
 * callback, followed by an event code and the console's category code. RecordingSink captures the
 * output, and FailingSink makes every output throw. A full-disk scope and a folder scan check that
 * a failed PDF leaves no file behind. An optional test saves pictures of the window, the preview
 * and other layouts.
 */
#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "data/DataModule.h"
#include "data/RaceConnection.h"
#include "reports/ReportFonts.h"
#include "reports/ReportPainter.h"
#include "reports/RunTicket.h"
#include "reports/SpeedClassification.h"
#include "reports/ui/PrinterSink.h"
#include "reports/ui/TfrmPrintClassificacao.h"
#include "reports/ClassificationFixture.h"
#include "reports/ReportsSupport.h"
#include "support/FullDisk.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QPrintPreviewDialog>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {
// A sink whose preview and print both throw the same RaceError. It lets the tests check how the
// window reports a printer that fails.
class FailingSink : public ReportSink
{
public:
    void preview(const Report::Document &) override { throw RaceError("Impressora desligada"); }
    void print(const Report::Document &, const QString &, int) override { throw RaceError("Impressora desligada"); }
};
} // namespace

// The classification window: its choices, its own category list, and what it hands over.
class TestClassificationWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;

    // Looks up a child by object name. It gives null if the window has no such child or the child
    // is of another type.
    template <typename T> T *child(QWidget &w, const char *name) { return w.findChild<T *>(QString::fromLatin1(name)); }
    // Triggers the btnImprimir action inside ToolBar1, which is the same path a click on the print
    // button takes.
    void print(TfrmPrintClassificacao &window)
    {
        child<QToolBar>(window, "ToolBar1")->findChild<QAction *>("btnImprimir")->trigger();
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("classwindow");
        REQUIRE_DB(*db);
        loadClassificationFixture(*db);
        conn = std::make_unique<RaceConnection>("classwindow");
        conn->setSettings(db->settings());
        conn->open();
        ReportFonts::ensureRegistered();
    }

    void theCriteriaAreFilledOnceAndKeepTheChoice()
    {
        REQUIRE_DB(*db);
        ScriptedDialogs dialogs;
        RecordingSink sink;
        // Event 1, with the console on category 4.
        TfrmPrintClassificacao window({*conn, dialogs, sink, {}}, 1, 4);
        auto *criteria = child<QComboBox>(window, "cbClassificar");
        QStringList captions;
        for (int i = 0; i < criteria->count(); ++i)
            captions << criteria->itemText(i);
        // The combo box order is the criterion code: index 3 becomes criterion 3 in options().
        QCOMPARE(captions, (QStringList{"TEMPO TOTAL (R+P): 201 m", "TEMPO DE PISTA: 201 m", "TEMPO TOTAL (R+P): 100M",
                                        "TEMPO DE PISTA: 100M", "REAÇÃO", "TEMPO DE PISTA: 60M", "ONTARGET"}));
        QCOMPARE(criteria->currentIndex(), 0);
        criteria->setCurrentIndex(3);
        // Back from a preview the window is activated again: the choice stays.
        window.show();
        // Activating the window and showing it again must not refill the combo box. A refill would
        // reset the choice to index 0.
        QApplication::sendEvent(&window, new QEvent(QEvent::WindowActivate));
        window.hide();
        window.show();
        QCOMPARE(criteria->currentIndex(), 3);
        QCOMPARE(window.options().criterion, 3);
        // The console's category is the one highlighted.
        QCOMPARE(window.options().category, 4);
    }

    // Ticking all categories unticks the preview, and ticking the preview unticks all categories.
    // The preview starts ticked.
    void allCategoriesAndPreviewExcludeEachOther()
    {
        REQUIRE_DB(*db);
        ScriptedDialogs dialogs;
        RecordingSink sink;
        TfrmPrintClassificacao window({*conn, dialogs, sink, {}}, 1, 1);
        auto *all = child<QCheckBox>(window, "ckTodasCategorias");
        auto *preview = child<QCheckBox>(window, "ckVisualizar");
        QVERIFY(preview->isChecked());
        all->setChecked(true);
        QVERIFY(!preview->isChecked());
        preview->setChecked(true);
        QVERIFY(!all->isChecked());
    }

    void walkingAllCategoriesLeavesTheConsolesCategoryWhereItWas()
    {
        REQUIRE_DB(*db);
        ScriptedDialogs dialogs;
        // Opens the data module's category query for championship 1 and moves it to row 2. That
        // row's CODIGO becomes the console's category.
        TDM dm(*conn, dialogs);
        dm.qryCategoria->setParam("cod_campeonato", 1);
        dm.qryCategoria->open();
        dm.qryCategoria->moveTo(2);
        RecordingSink sink;
        TfrmPrintClassificacao window({*conn, dialogs, sink, {}}, 1, dm.qryCategoria->value("CODIGO").toInt());
        // Ticking every category clears the preview: the pages go to the printer in one job.
        child<QCheckBox>(window, "ckTodasCategorias")->setChecked(true);
        print(window);
        QCOMPARE(sink.calls.size(), 1);
        QCOMPARE(sink.calls.first().kind, QString("print"));
        QCOMPARE(sink.calls.first().doc.pages.size(), 5);
        // The window walks its own category list. The data module's query has to still be on row 2
        // after all five pages have printed.
        QCOMPARE(dm.qryCategoria->currentRow(), 2);
    }

    void aFailingPrinterIsReportedAndTheWindowStays()
    {
        REQUIRE_DB(*db);
        ScriptedDialogs dialogs;
        FailingSink sink;
        QStringList reported;
        // The error callback collects messages, so the test can check that the sink's failure
        // reached both it and the dialogs exactly once.
        TfrmPrintClassificacao window({*conn, dialogs, sink, [&](const QString &m) { reported << m; }}, 1, 1);
        window.show();
        print(window);
        QCOMPARE(reported, QStringList{"Impressora desligada"});
        QCOMPARE(dialogs.texts(), QStringList{"Impressora desligada"});
        // The window stays open after the failure, so the user can try again.
        QVERIFY(window.isVisible());
    }

    // "Gerar Arquivo PDF" on a full disk: the reason in a message and to the error handler,
    // never the saved message, no PDF cut short, and the window stays.
    void aFullDiskPdfIsReportedAndTheWindowStays()
    {
        REQUIRE_DB(*db);
        QTemporaryDir programDir;
        ProgramFolder::setPath(programDir.path());
        ScriptedDialogs dialogs;
        RecordingSink sink;
        QStringList reported;
        TfrmPrintClassificacao window({*conn, dialogs, sink, [&](const QString &m) { reported << m; }}, 1, 1);
        window.show();
        child<QCheckBox>(window, "ckGerarPdf")->setChecked(true);
        {
            // The disk is full only inside this block. The scope ends before the checks that read
            // the folder.
            FullDisk::Scope full;
            print(window);
        }
        QCOMPARE(reported.size(), 1);
        // The message has to name a file under the program folder's PDF directory.
        QVERIFY2(reported.first().startsWith(QString::fromUtf8("Não foi possível gravar o arquivo ")
                                             + programDir.path() + "/PDF/"),
                 qPrintable(reported.first()));
        QCOMPARE(dialogs.texts(), reported);
        QVERIFY(sink.calls.isEmpty());
        // Scans the whole program folder, hidden files and subfolders included. Neither a partial
        // PDF nor a temporary file may be left behind.
        QDirIterator left(programDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY2(!left.hasNext(), qPrintable(left.hasNext() ? left.next() : QString()));
        QVERIFY(window.isVisible());
    }

    // Skipped unless the environment variable names a folder to save pictures in. The database
    // checks come after that test.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the window and its preview");
        REQUIRE_DB(*db);
        // NIVORAX_SCREENSHOT_DATABASE pictures another database's event 1 (the demo's, say).
        RaceConnection shown("classwindow-shots");
        DbSettings settings = db->settings();
        // If the variable is not set, the fixture database is used.
        settings.database = qEnvironmentVariable("NIVORAX_SCREENSHOT_DATABASE", settings.database);
        shown.setSettings(settings);
        shown.open();
        ScriptedDialogs dialogs;
        PrinterSink sink;
        TfrmPrintClassificacao window({shown, dialogs, sink, {}}, 1, 1);
        window.show();
        QVERIFY(window.grab().save(dir + "/TfrmPrintClassificacao.png"));
        // The preview at the two screen sizes, over the real pages.
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
            // Preview opens a modal dialog, and print() does not return until that dialog closes.
            // The timer is therefore queued first; it fires inside the dialog's event loop,
            // resizes and saves it, then rejects it so that print() returns and the next size can
            // run.
            QTimer::singleShot(300, [&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *preview = qobject_cast<QPrintPreviewDialog *>(w)) {
                        preview->resize(size);
                        QTest::qWait(300);
                        preview->grab().save(
                            QStringLiteral("%1/preview-%2x%3.png").arg(dir).arg(size.width()).arg(size.height()));
                        preview->reject();
                    }
            });
            print(window);
        }
        // Only the last size is checked for a saved file.
        QVERIFY(QFile::exists(dir + "/preview-1920x1080.png"));

        // The other layouts as PDF files, for a look at the paper.
        const QDateTime now(QDate(2024, 3, 16), QTime(18, 5));
        const EventInfo info = EventInfo::load(*conn, 1);
        Report::writePdf(SpeedClassification::document(*conn, info, now), dir + "/velocidade.pdf");
        const ClassificationReport report(info, 0, now);
        const ReportCategory d12{1, "D12", "DIANTEIRA 12", false};
        Report::writePdf(Report::paginate(report.receiptLayout(), report.receiptData(d12, report.rank(*conn, d12))),
                         dir + "/termica.pdf");
        // Two lanes with fixed values make up one ticket. twoLanes prints both, and oneLane prints
        // lane A or lane B.
        TicketLane a{'A', true, "101", "D12", "DIANTEIRA 12", "2", "0.412", "1.701", "4.512", "6.104", "6.811",
                     "201.4", "7.223", "Valido", "MARCOS ANTONIO FERRAZ", "101", "GOL GTI 2.0"};
        TicketLane b{'B', true, "102", "D12", "DIANTEIRA 12", "2", "0.398", "1.688", "4.476", "6.012", "6.733",
                     "199.6", "7.131", "Valido", "RENATO DIAS CAVALCANTE", "102", "OPALA SS 4.1"};
        const TicketSnapshot ticket{a, b, info, now};
        Report::writePdf(RunTicket::twoLanes(ticket), dir + "/ticket80.pdf");
        Report::writePdf(RunTicket::oneLane(ticket, 'A', false), dir + "/ticket57.pdf");
        Report::writePdf(RunTicket::oneLane(ticket, 'B', true), dir + "/ticketV.pdf");
    }
};

QTEST_MAIN(TestClassificationWindow)
#include "tst_classificationwindow.moc"
