/*
 * Drives PrinterSink's preview through Qt's own preview dialog with queued timers: the preview
 * call blocks in a modal dialog, so each click is scheduled before the call that opens that
 * dialog. A file of the target's name is written first. With FullDisk::Scope active, the sink must
 * throw a RaceError naming the file and leave the old contents. Otherwise the new file must hold
 * the first and last of the document's 30 lines. In both cases no other file may be left in the
 * folder.
 */
#include "common/RaceError.h"
#include "reports/ReportBands.h"
#include "reports/ReportFonts.h"
#include "reports/ReportPages.h"
#include "reports/ReportsSupport.h"
#include "reports/ui/PrinterSink.h"
#include "support/FullDisk.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

using namespace Report;

// The preview's "Export to PDF", driven as the operator does it: the file is whole or the
// preview says why, and a file of the same name from before is never left cut short.
class TestPrinterSink : public QObject
{
    Q_OBJECT

    static Document document()
    {
        // Nine 10 mm rows fit in the 90 mm between margins, so the 30 rows take several pages.
        Layout l;
        l.pageMm = QSizeF(100, 100);
        l.marginsMm = QMarginsF(5, 5, 5, 5);
        l.detail.heightMm = 10;
        l.detail.items << text(QRectF(0, 0, 90, 10), QStringLiteral("Linha {N}"), ReportBands::font(8));
        Data d;
        Group group;
        for (int i = 1; i <= 30; ++i)
            group.details.append({{QStringLiteral("N"), QString::number(i)}});
        d.groups.append(group);
        return paginate(l, d, QStringLiteral("Largadas"));
    }

    // The preview's "Print" to a PDF file, as the operator names it: Qt asks for the file
    // when no printing system is there, else its print dialog offers a print to file.
    static void exportFromPreview(const QString &file, const std::function<void()> &preview)
    {
        // Runs once preview has opened its modal dialog; the Print action is found by its English
        // text.
        QTimer::singleShot(0, [file] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QAction *print = nullptr;
            for (QAction *a : dialog->findChildren<QAction *>())
                if (a->text() == QLatin1String("Print"))
                    print = a;
            QVERIFY(print);
            // Queued before triggering Print, because the trigger opens the next modal dialog and
            // does not return until it closes.
            QTimer::singleShot(0, [file] { nameTheFile(file); });
            print->trigger();
        });
        preview();
    }

    static void nameTheFile(const QString &file)
    {
        // Replacing the file from before is confirmed.
        QTimer::singleShot(0, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            files->selectFile(file);
            static_cast<QDialog *>(files)->accept();
        } else if (auto *print = qobject_cast<QPrintDialog *>(modal)) {
            // These object names and the entry's text are looked up inside QPrintDialog's own
            // widgets.
            auto *printers = print->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *name = print->findChild<QLineEdit *>(QStringLiteral("filename"));
            QVERIFY(printers && name);
            const int toFile = printers->findText(QStringLiteral("Print to File (PDF)"));
            QVERIFY(toFile >= 0);
            printers->setCurrentIndex(toFile);
            name->setText(file);
            print->accept();
        } else {
            QFAIL("no file asked for");
        }
    }

private slots:
    void initTestCase() { ReportFonts::ensureRegistered(); }

    void exportToPdfIsWholeOrSaysWhy_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("room enough") << false;
        QTest::newRow("disk full") << true;
    }
    void exportToPdfIsWholeOrSaysWhy()
    {
        QFETCH(bool, diskFull);
        QTemporaryDir dir;
        const QString file = dir.filePath("largadas.pdf");
        QFile before(file);
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("before");
        before.close();
        PrinterSink sink;
        QString error;
        {
            // The disk-full state lasts only within these braces and ends before the files are
            // checked.
            std::optional<FullDisk::Scope> full;
            if (diskFull)
                full.emplace();
            exportFromPreview(file, [&] {
                try {
                    sink.preview(document());
                } catch (const RaceError &e) {
                    error = e.message();
                }
            });
        }
        // Hidden files are listed too, so a partly written or temporary file left beside the
        // target fails here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"largadas.pdf"});
        if (diskFull) {
            const QString reason = QString::fromUtf8("Não foi possível gravar o arquivo ") + file + ": ";
            QVERIFY2(error.startsWith(reason), qPrintable(error));
            QVERIFY(before.open(QIODevice::ReadOnly));
            QCOMPARE(before.readAll(), QByteArray("before"));
        } else {
            QCOMPARE(error, QString());
            const QString text = pdfText(file);
            QVERIFY2(text.contains("Linha 1") && text.contains("Linha 30"), qPrintable(text));
        }
    }
};

QTEST_MAIN(TestPrinterSink)
#include "tst_printersink.moc"
