/*
 * Drives StripMaker and CardMaker in-process against the shared fixture database, checking their
 * plans, file names and folders, drawn badges, best-run choice and error cases. Small helpers
 * build a fresh maker for event 1 with captions made from "100M" and 201. Files go under temporary
 * roots. runsChecksum, taken before and after, shows that making pictures never changes
 * resultados. bestRunRules adds runs and deletes them afterwards, and cardsOfACategory changes
 * plates and restores them, so that later slots see the fixture as built.
 */
#include "ImageFixture.h"

#include "common/RaceError.h"
#include "images/CardMaker.h"
#include "images/ImageArt.h"
#include "images/ImageFiles.h"
#include "images/ImageQueries.h"
#include "images/JpegFile.h"
#include "images/StripMaker.h"

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Each spot sits at offset (3,13) inside its badge; the badge origins are given at each badgeAt
// call.
const QPoint kBadgeSpotA(114, 125);
const QPoint kBadgeSpotB(1381, 124);

bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Which badge a written strip shows at a spot no word covers.
QString badgeAt(const QImage &strip, QPoint spot, QPoint badgeOrigin)
{
    // Tries each badge's art at the spot's offset inside the badge and returns the first match
    // within 2 per channel, or "-" when none matches.
    for (auto [badge, name] : {std::pair{Badge::Winner, "winner"}, std::pair{Badge::RedLight, "red"},
                               std::pair{Badge::Disqualified, "disq"}})
        if (near(strip.pixel(spot), ImageArt::badge(badge).pixel(spot - badgeOrigin), 2))
            return QString::fromLatin1(name);
    return QStringLiteral("-");
}

// Every file under a folder, relative to it.
QStringList filesUnder(const QString &root)
{
    QStringList files;
    // Hidden files are included, so stray temporary files also count.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // Sorting makes the comparison independent of directory iteration order.
    files.sort();
    return files;
}

void writePhoto(const QString &file, QRgb colour)
{
    // The photo path may point into folders that do not exist yet.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(colour);
    JpegFile::write(file, photo, 90);
}
} // namespace

class TestImageMakers : public QObject
{
    Q_OBJECT

    std::unique_ptr<ImageFixture> f;

    ImageQueries::Event event(int code = 1) { return ImageQueries::event(*f->conn, code); }
    // Each call builds a fresh maker and queries event 1 again.
    StripMaker strips(const QString &root) { return StripMaker(*f->conn, event(), TimeCaptions::of("100M", 201), root); }
    CardMaker cards(const QString &root) { return CardMaker(*f->conn, event(), TimeCaptions::of("100M", 201), root); }
    ImageQueries::Category category(const QString &sigla) { return ImageQueries::categoryBySigla(*f->conn, 1, sigla); }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ImageFixture>("imagemakers");
        REQUIRE_DB(f->db);
    }

    // One strip per race, named by its moment and lanes, badges as the results say; the
    // stored runs stay exactly as they were.
    void stripsOfTheEvent()
    {
        QTemporaryDir root;
        const QString before = f->runsChecksum();
        const StripMaker maker = strips(root.path());
        // The '/' in the event name "ETAPA TESTE/1" becomes '_', so the folder stays a single
        // level.
        QCOMPARE(maker.defaultFolder(), root.path() + "/imgTempCcarro/1_ETAPA TESTE_1");
        const QStringList files = maker.makeAll(maker.defaultFolder());
        // Lone lanes give names with an empty side. At 10:25 the lane B run belongs to event 2, so
        // it is not paired with event 1's lane A. The Shark Tank copy and the run at 10:30 give no
        // file.
        const QStringList expected{"05032024-100000 #101 - D12 x #102 - D12.png",
                                   "05032024-100500 #103 - D12 x #104 - D12.png",
                                   "05032024-101000 #101 - D12 x #102 - D12.png",
                                   "05032024-101500 x #105 - D12.png",
                                   "05032024-102000 #101 - D12 x #106 - D11.png",
                                   "05032024-102500 #101 - D12.png"};
        QStringList names;
        for (const QString &file : files)
            names << QFileInfo(file).fileName();
        QCOMPARE(names, expected);
        QCOMPARE(filesUnder(root.path()), [&] {
            QStringList l;
            for (const QString &n : expected)
                l << "imgTempCcarro/1_ETAPA TESTE_1/" + n;
            l.sort();
            return l;
        }());

        // 10:05 is a tie, so no badge. At 10:10 lane A's red light loses to B. At 10:15 the lone B
        // is disqualified. At 10:20 lane A wins across categories, 10.000 against 11.500. A lone
        // lane A gets none.
        const QStringList badges{"winner/-", "-/-", "red/winner", "-/disq", "winner/-", "-/-"};
        for (int i = 0; i < files.size(); ++i) {
            const QImage strip(files.at(i));
            QCOMPARE(strip.size(), QSize(1680, 149));
            QVERIFY(strip.hasAlphaChannel());
            // The corner must be keyed transparent and the plate opaque.
            QCOMPARE(qAlpha(strip.pixel(2, 2)), 0);
            QCOMPARE(qAlpha(strip.pixel(104, 75)), 255);
            QCOMPARE(badgeAt(strip, kBadgeSpotA, {111, 112}) + "/" + badgeAt(strip, kBadgeSpotB, {1378, 111}),
                     badges.at(i));
        }
        QCOMPARE(f->runsChecksum(), before);

        // A second run writes the same files over the first ones, and nothing else.
        QCOMPARE(maker.makeAll(maker.defaultFolder()), files);
        QCOMPARE(filesUnder(root.path()).size(), expected.size());
        QCOMPARE(f->runsChecksum(), before);
    }

    // The stored race numbers are what the window shows; nothing renumbers them.
    void stripsKeepStoredRaceNumbers()
    {
        const QList<StripMaker::Strip> plan = strips(QDir::tempPath()).plan();
        QCOMPARE(plan.size(), 6);
        // Index 4 is the 10:20 race. Lane A keeps stored race 5 and the D11 lane B keeps race 1,
        // even though they differ.
        QCOMPARE(plan.at(0).pairing.laneA->race.toInt(), 1);
        QCOMPARE(plan.at(4).pairing.laneB->race.toInt(), 1);
        QCOMPARE(plan.at(4).pairing.laneA->race.toInt(), 5);
    }

    void captureAndConvert()
    {
        QTemporaryDir root;
        const StripMaker maker = strips(root.path());
        const QList<StripMaker::Strip> plan = maker.plan();
        // Index 3 is the lone disqualified lane B. capture writes tempo.bmp into the root, and
        // convert turns it into the named PNG and deletes the bitmap.
        const QString bitmap = StripMaker::capture(maker.draw(plan.at(3)), root.path());
        QCOMPARE(QFileInfo(bitmap).fileName(), QStringLiteral("tempo.bmp"));
        const QString png = StripMaker::convert(root.path(), QStringLiteral("05032024-101500 x #105 - D12"));
        QVERIFY(!QFile::exists(bitmap));
        const QImage strip(png);
        QCOMPARE(strip.size(), QSize(1680, 149));
        QCOMPARE(badgeAt(strip, kBadgeSpotB, {1378, 111}), QStringLiteral("disq"));
        // Nothing to convert: the writer's own message, and no file made.
        try {
            // The bitmap is already gone, so convert must throw with the writer's message.
            StripMaker::convert(root.path(), QStringLiteral("again"));
            QFAIL("no error");
        } catch (const RaceError &e) {
            QVERIFY(e.message().startsWith("Error Opening File "));
        }
        QVERIFY(!QFile::exists(root.filePath("again.png")));
    }

    // The best run: valid, of a numbered heat, with a track time; the lowest track time,
    // the earlier run when two tie.
    void bestRunRules()
    {
        // For car 103, only the two runs of heat 8 count. Both have track 9.990, and the earlier
        // one, with total 10.010, wins. Car 101's best is 9.700, since its red light 9.500 and
        // Shark Tank copy are left out. Car 105 has only a disqualification, so no best.
        f->run(1, 13, 1, "Esquerda", "Valido", "11:00:00", 9.500, 9.300, 7, "N", "T");   // training
        f->run(1, 13, 1, "Esquerda", "Valido", "11:01:00", 9.600, 0.000, 7);              // no track time
        f->run(1, 13, 1, "Esquerda", "Desclass", "11:02:00", 9.700, 9.400, 7);            // not valid
        f->run(2, 13, 1, "Esquerda", "Valido", "11:03:00", 9.800, 9.450, 7);              // other event
        f->run(1, 13, 1, "Esquerda", "Valido", "11:04:00", 10.010, 9.990, 8);             // tie, first
        f->run(1, 13, 1, "Direita", "Valido", "11:05:00", 10.020, 9.990, 8);              // tie, later
        const QList<CardMaker::Card> plan = cards(QDir::tempPath()).plan(category("D12"));
        QStringList numbers;
        QHash<QString, std::optional<RunTimes>> best;
        for (const CardMaker::Card &c : plan) {
            numbers << c.car.placa;
            best.insert(c.car.placa, c.best);
        }
        QCOMPARE(numbers, (QStringList{"101", "102", "103", "104", "105"}));
        QCOMPARE(*best.value("101")->track, 9.700);
        QCOMPARE(*best.value("102")->track, 10.000);
        QCOMPARE(*best.value("103")->total, 10.010);
        QVERIFY(!best.value("105").has_value());
        // Every added run is at 11:00 or later, and the fixture's latest is 10:30, so this removes
        // exactly the added rows.
        f->db.exec("delete from resultados where HORA >= '11:00:00'");
    }

    // Cards of a category: one JPEG per car, in its own folder, whatever the numbers hold;
    // two cars with one number get a file each.
    void cardsOfACategory()
    {
        QTemporaryDir root;
        // Car 14 gets a plate containing a path, and car 15 takes car 11's plate "101".
        f->db.exec("update veiculo set PLACA='../x' where CODIGO=14");
        f->db.exec("update veiculo set PLACA='101' where CODIGO=15");
        writePhoto(ImageFiles::photoPath(root.path(), 1, 11), qRgb(0, 160, 220));
        // Starts like a JPEG but cannot decode, so car 12's card must look as if it had no photo.
        QFile corrupt(ImageFiles::photoPath(root.path(), 1, 12));
        QVERIFY(corrupt.open(QIODevice::WriteOnly));
        corrupt.write("\xFF\xD8\xFF\xE0 broken");
        corrupt.close();
        const QString before = f->runsChecksum();
        const CardMaker maker = cards(root.path());
        const ImageQueries::Category d12 = category("D12");
        QCOMPARE(maker.defaultFolder(d12), root.path() + "/img/1/1/D12");
        const QStringList files = maker.makeAll(d12, maker.defaultFolder(d12));
        // Plates are restored before any check, since a failing QCOMPARE returns from the slot and
        // would leave them changed.
        f->db.exec("update veiculo set PLACA='104' where CODIGO=14");
        f->db.exec("update veiculo set PLACA='105' where CODIGO=15");
        // The two cars sharing 101 get their vehicle code appended, and the path-like plate stays
        // inside the folder.
        QCOMPARE(filesUnder(root.path() + "/img"),
                 (QStringList{"1/1/D12/101_11.jpg", "1/1/D12/101_15.jpg", "1/1/D12/102.jpg", "1/1/D12/103.jpg",
                              "1/1/D12/_._x.jpg"}));
        QCOMPARE(files.size(), 5);
        const QImage withPhoto(root.path() + "/img/1/1/D12/101_11.jpg", "JPG");
        const QImage brokenPhoto(root.path() + "/img/1/1/D12/102.jpg", "JPG");
        const QImage noPhoto(root.path() + "/img/1/1/D12/103.jpg", "JPG");
        QCOMPARE(withPhoto.size(), QSize(1053, 600));
        for (const QPoint spot : {QPoint(763, 317), QPoint(600, 200), QPoint(900, 450)}) {
            QVERIFY(near(withPhoto.pixel(spot), qRgb(0, 160, 220), 8));
            // At each spot the broken-photo card matches the card without a photo, and is far from
            // the real photo's colour.
            QVERIFY(near(brokenPhoto.pixel(spot), noPhoto.pixel(spot), 8));
            QVERIFY(!near(brokenPhoto.pixel(spot), qRgb(0, 160, 220), 60));
        }
        QCOMPARE(f->runsChecksum(), before);
    }

    void categoryWithoutCarsMakesNothing()
    {
        QTemporaryDir root;
        const CardMaker maker = cards(root.path());
        const ImageQueries::Category empty = category("VAZ");
        // VAZ has no inscriptions, so nothing is written and not even the img folder is created.
        QCOMPARE(maker.makeAll(empty, maker.defaultFolder(empty)), QStringList());
        QVERIFY(!QDir(root.path() + "/img").exists());
    }

    void unknownCategoryAndEvent()
    {
        QVERIFY_THROWS_EXCEPTION(RaceError, category("XYZ"));
        QVERIFY_THROWS_EXCEPTION(RaceError, event(99));
        // The fixture's organizer marks event 1 as the open one.
        QCOMPARE(ImageQueries::openEvent(*f->conn), 1);
    }

    // A folder that cannot be made is the operator's error, named.
    void unwritableFolder()
    {
        QTemporaryDir root;
        // A plain file takes the folder's name, so the strips folder cannot be created.
        QFile blocker(root.filePath("imgTempCcarro"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const StripMaker maker = strips(root.path());
        try {
            maker.makeAll(maker.defaultFolder());
            QFAIL("no error");
        } catch (const RaceError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Não foi possível criar a pasta ")), qPrintable(e.message()));
        }
    }
};

// Drawing text and images needs a GUI application object, which QTEST_MAIN creates here.
QTEST_MAIN(TestImageMakers)
#include "tst_imagemakers.moc"
