/*
 * Qt Test suite that drives the video strip window and the car card window against a fixture
 * database, clicks their buttons, and checks the files written, the progress bar, status labels,
 * dialogs and reported errors. Each window is built from context(), which hands it the fixture
 * connection, scripted dialogs that record the texts shown, an error handler that appends to
 * errors, and a temporary root under which every output folder lives. init clears the dialogs and
 * errors before every test function and data row, so each check counts from zero. Full-disk cases
 * wrap exactly one click in a FullDisk::Scope.
 */
#include "ImageFixture.h"

#include "images/ui/TfrmImgTempoCarros.h"
#include "images/ui/TfrmImgTemposVideo.h"
#include "support/FullDisk.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Looks a child up by object name and stops the whole run with qFatal when it is absent, so a
// renamed control fails loudly instead of being dereferenced as null.
template <typename T>
T *control(QWidget &window, const char *name)
{
    T *c = window.findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

QStringList pngsIn(const QString &folder)
{
    // Only *.png files, sorted by name, are counted, so the capture's tempo.bmp never changes a
    // strip count.
    return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

void screenshots(QWidget &window, const QString &name)
{
    const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
    // With the variable unset nothing is grabbed, so ordinary runs write no pictures.
    if (dir.isEmpty())
        return;
    // Each window is saved at two screen sizes, e.g. name "video" at 1366x768 becomes
    // "video-1366x768.png" in that folder.
    for (QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        window.resize(size);
        window.show();
        // Lets the resize and show be laid out and painted before grab() reads the window.
        QApplication::processEvents();
        window.grab().save(dir + QStringLiteral("/%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height()));
    }
}
} // namespace

class TestImageWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<ImageFixture> f;
    // Records what each dialog would have shown; dialogs.texts() is compared after every run that
    // should end with "ok".
    ScriptedDialogs dialogs;
    QStringList errors;
    // Every output folder is made under this directory, so nothing outlives the test object.
    QTemporaryDir root;

    ImageWindowContext context()
    {
        // The handler captures this and appends to errors, which lives as long as the test object
        // and so outlives every window made here.
        return ImageWindowContext{*f->conn, dialogs, [this](const QString &m) { errors << m; }, root.path()};
    }

private slots:
    void initTestCase()
    {
        // Built once for all test functions; every window below reads event 1 from it unless
        // stated.
        f = std::make_unique<ImageFixture>("imagewindows");
        REQUIRE_DB(f->db);
    }
    void init()
    {
        // Runs before each test function and each data row, so state from a full-disk row never
        // leaks into the next.
        dialogs.shown.clear();
        errors.clear();
    }

    void videoWindowWritesEveryRaceAndOneOnRequest()
    {
        // The runs' checksum is taken before the window opens and compared at the end, proving the
        // window only reads the runs.
        const QString before = f->runsChecksum();
        TfrmImgTemposVideo window(context(), 1);
        QCOMPARE(window.windowTitle(), QStringLiteral("ZAK - Gerar Imagem para Videos"));
        auto *runs = control<QTableWidget>(window, "DBGrid1");
        auto *captura = control<QPushButton>(window, "btnCaptura");
        auto *png = control<QPushButton>(window, "btnPng");
        // Ten stored runs are listed; capture and PNG stay disabled until strips have been
        // written, and no output folder is chosen yet.
        QCOMPARE(runs->rowCount(), 10);
        QVERIFY(!captura->isEnabled());
        QVERIFY(!png->isEnabled());
        QCOMPARE(control<QLabel>(window, "lblRaceA")->text(), QStringLiteral("1"));
        QVERIFY(window.outputFolder().isEmpty());

        const QString folder = root.filePath(QStringLiteral("strips"));
        window.setOutputFolder(folder);
        // Button1 writes one strip per race: the ten runs pair into six races, so six PNGs appear
        // and the progress bar ends at 6.
        control<QPushButton>(window, "Button1")->click();
        QCOMPARE(pngsIn(folder).size(), 6);
        QCOMPARE(control<QProgressBar>(window, "Gauge1")->value(), 6);
        QCOMPARE(window.outputFolder(), folder);
        // The base name is the current race's strip name without ".png": date and time, then the
        // number and category of each lane.
        QCOMPARE(window.baseName(), QStringLiteral("05032024-102500 #101 - D12"));
        QVERIFY(captura->isEnabled());
        QVERIFY(!png->isEnabled());

        // The lane B only race: its stored number shows, lane A shows none.
        runs->setCurrentCell(6, 0);
        QCOMPARE(control<QLabel>(window, "lblRaceA")->text(), QString());
        QCOMPARE(control<QLabel>(window, "lblRaceB")->text(), QStringLiteral("4"));
        QCOMPARE(control<QTableWidget>(window, "DBGrid3")->item(0, 0)->text(), QStringLiteral("105"));
        QCOMPARE(control<QTableWidget>(window, "DBGrid2")->rowCount(), 0);
        // That race's strip is removed first, so the later check that it exists and the count is
        // back to six proves the capture path writes exactly this file.
        QFile::remove(QDir(folder).filePath("05032024-101500 x #105 - D12.png"));
        // Capture leaves tempo.bmp in the folder and enables btnPng; pressing btnPng turns it into
        // the race's PNG, removes the bitmap and disables itself again.
        captura->click();
        QVERIFY(QFile::exists(QDir(folder).filePath("tempo.bmp")));
        QVERIFY(png->isEnabled());
        png->click();
        QVERIFY(!QFile::exists(QDir(folder).filePath("tempo.bmp")));
        QVERIFY(QFile::exists(QDir(folder).filePath("05032024-101500 x #105 - D12.png")));
        QVERIFY(!png->isEnabled());
        QCOMPARE(pngsIn(folder).size(), 6);
        QCOMPARE(errors, QStringList());
        QCOMPARE(f->runsChecksum(), before);
        screenshots(window, QStringLiteral("video"));
    }

    void cardWindowWritesTheCategorysCards()
    {
        TfrmImgTempoCarros window(context(), 1);
        auto *categories = control<QTableWidget>(window, "DBGrid1");
        auto *cars = control<QTableWidget>(window, "DBGrid2");
        // Category row 1 is D12 with five cars; column 3 shows a time with three decimals.
        QCOMPARE(categories->rowCount(), 4);
        QCOMPARE(categories->item(1, 0)->text(), QStringLiteral("D12"));
        categories->setCurrentCell(1, 0);
        QCOMPARE(cars->rowCount(), 5);
        QCOMPARE(cars->item(0, 3)->text(), QStringLiteral("9.700"));
        const QString folder = root.filePath(QStringLiteral("cards"));
        window.setOutputFolder(folder);
        control<QPushButton>(window, "Button1")->click();
        // One JPEG per car, named by its number, and one "ok" dialog for the finished run.
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{"101.jpg", "102.jpg", "103.jpg", "104.jpg", "105.jpg"}));
        QCOMPARE(dialogs.texts(), QStringList{"ok"});
        screenshots(window, QStringLiteral("cards"));

        // No valid inscription: no card, still "ok".
        categories->setCurrentCell(3, 0);
        QCOMPARE(cars->rowCount(), 0);
        window.setOutputFolder(root.filePath(QStringLiteral("none")));
        control<QPushButton>(window, "Button1")->click();
        QVERIFY(!QDir(root.filePath(QStringLiteral("none"))).exists());
        QCOMPARE(dialogs.texts(), (QStringList{"ok", "ok"}));
        QCOMPARE(errors, QStringList());
    }

    // A full disk at each button that writes a picture: the reason in the window and in the
    // error handler, the button ready again, no "ok", and no picture cut short; the bitmap
    // of a capture stays for the next try.
    void aFullDiskReachesTheOperator_data()
    {
        // Each row names the button pressed under a full disk, the prefix its error must start
        // with, and the files that must remain in the folder.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("cards") << "Button1" << "Erro ao gravar o arquivo " << QStringList();
        QTest::newRow("strips") << "Button1" << "Error Writing PNG File!" << QStringList();
        QTest::newRow("capture") << "btnCaptura" << "Erro ao gravar o arquivo " << QStringList();
        QTest::newRow("png") << "btnPng" << "Error Writing PNG File!" << QStringList{"tempo.bmp"};
    }
    void aFullDiskReachesTheOperator()
    {
        QFETCH(QString, button);
        QFETCH(QString, error);
        QFETCH(QStringList, left);
        // A folder per data row keeps the rows from seeing each other's files.
        const QString folder = root.filePath(QStringLiteral("full-") + QTest::currentDataTag());
        std::unique_ptr<QWidget> window;
        if (QByteArray(QTest::currentDataTag()) == "cards") {
            auto *cards = new TfrmImgTempoCarros(context(), 1);
            window.reset(cards);
            control<QTableWidget>(*cards, "DBGrid1")->setCurrentCell(1, 0);
            cards->setOutputFolder(folder);
        } else {
            auto *video = new TfrmImgTemposVideo(context(), 1);
            window.reset(video);
            video->setOutputFolder(folder);
            // Capture and PNG rows first write all strips, then delete them, so the folder is
            // empty before the pressed button writes; row 6 selects the lane B only race.
            if (button != "Button1") {
                control<QPushButton>(*video, "Button1")->click();
                for (const QString &png : pngsIn(folder))
                    QVERIFY(QFile::remove(QDir(folder).filePath(png)));
                control<QTableWidget>(*video, "DBGrid1")->setCurrentCell(6, 0);
            }
            // The PNG row captures the bitmap before the disk fills; it must survive the failed
            // conversion, hence "tempo.bmp" in left.
            if (button == "btnPng")
                control<QPushButton>(*video, "btnCaptura")->click();
        }
        // The setup itself must report nothing, so the single error counted below comes from the
        // pressed button.
        QCOMPARE(errors, QStringList());
        auto *pressed = control<QPushButton>(*window, qPrintable(button));
        QVERIFY(pressed->isEnabled());
        {
            // The disk is full only inside this block; it is restored before the window's state is
            // checked.
            FullDisk::Scope full;
            pressed->click();
        }
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.constFirst().startsWith(error), qPrintable(errors.constFirst()));
        // The file and the disk's reason, where the message has room for them.
        const QRegularExpression named("^Erro ao gravar o arquivo " + QRegularExpression::escape(folder)
                                       + "/[^:]+: .+$");
        // The PNG writer's message is fixed text, so only the "Erro ao" form is checked for the
        // file name and reason.
        if (error.startsWith("Erro ao"))
            QVERIFY2(named.match(errors.constFirst()).hasMatch(), qPrintable(errors.constFirst()));
        QCOMPARE(control<QLabel>(*window, "lblStatus")->text(), errors.constFirst());
        QVERIFY(pressed->isEnabled());
        QCOMPARE(dialogs.texts(), QStringList());
        // Hidden files count too, so a temporary file left by a cut-short write would fail the
        // comparison.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), left);
        screenshots(*window, QStringLiteral("full-disk-") + QTest::currentDataTag());
    }

    // A failure reaches the operator in the window and the program's error handler.
    void errorsReachTheOperator()
    {
        // Event 99 is absent from the fixture; the constructor reports it through the handler and
        // the status label instead of throwing.
        TfrmImgTemposVideo window(context(), 99);
        QCOMPARE(errors, QStringList{"Evento 99 não encontrado"});
        QCOMPARE(control<QLabel>(window, "lblStatus")->text(), errors.constFirst());

        TfrmImgTempoCarros cards(context(), 1);
        control<QTableWidget>(cards, "DBGrid1")->setCurrentCell(1, 0);
        // A plain file named "blocked" makes "blocked/cards" impossible to create, because a part
        // of the path is a file.
        QFile blocker(root.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        cards.setOutputFolder(root.filePath(QStringLiteral("blocked/cards")));
        control<QPushButton>(cards, "Button1")->click();
        // The folder error is the second message after event 99's, the button is ready again and
        // no "ok" dialog is shown.
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors.at(1).startsWith(QStringLiteral("Não foi possível criar a pasta ")), qPrintable(errors.at(1)));
        QVERIFY(control<QPushButton>(cards, "Button1")->isEnabled());
        QCOMPARE(dialogs.texts(), QStringList());
    }
};

// QTEST_MAIN provides the QApplication the widgets need.
QTEST_MAIN(TestImageWindows)
#include "tst_imagewindows.moc"
