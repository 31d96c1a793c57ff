/*
 * Tests the drawing of the video strip and the time card in-process, by their sizes, alpha values
 * and pixel colours. Helpers build a Pairing of up to two StoredRuns with chosen statuses and
 * totals. Pixel counters then compare the drawn images with the ImageArt backgrounds or badge art
 * inside fixed rectangles. Files go into one temporary directory owned by the test object and are
 * read back, to check what PngWriter and JpegFile keep. Slots share nothing else, so they can run
 * in any order.
 */
#include "common/RaceError.h"
#include "images/ImageArt.h"
#include "images/ImageFonts.h"
#include "images/JpegFile.h"
#include "images/PngWriter.h"
#include "images/StripMaker.h"
#include "images/TimeCard.h"
#include "images/VideoStrip.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Status = StoredRun::Status;

// Only lane, status and total vary; the car, category, moment and other times are fixed. codigo is
// 1 for lane A and 2 for lane B, so the two runs of a pairing never share a code.
StoredRun laneRun(StoredRun::Lane lane, Status status, double total)
{
    StoredRun r;
    r.codigo = lane == StoredRun::Lane::A ? 1 : 2;
    r.lane = lane;
    r.status = status;
    r.at = QDateTime(QDate(2024, 10, 11), QTime(13, 0), Qt::UTC);
    r.times = RunTimes{0.123, 1.9, 6.2, 9.8, 180.5, total};
    r.placa = QStringLiteral("101");
    r.piloto = QStringLiteral("MARCOS ANTONIO FERRAZ");
    r.sigla = QStringLiteral("D12");
    r.categoria = QStringLiteral("DIANTEIRA 12.0");
    return r;
}

// A lane gets a run only when its status is given, so std::nullopt leaves that side of the Pairing
// empty. With the default totals, 10.0 against 10.5, lane A is faster when both runs are valid,
// and the "A wins" row of badgesShown relies on that.
Pairing race(std::optional<Status> a, std::optional<Status> b, double totalA = 10.0, double totalB = 10.5)
{
    Pairing p;
    if (a)
        p.laneA = laneRun(StoredRun::Lane::A, *a, totalA);
    if (b)
        p.laneB = laneRun(StoredRun::Lane::B, *b, totalB);
    p.at = QDateTime(QDate(2024, 10, 11), QTime(13, 0), Qt::UTC);
    return p;
}

// QRect's right() and bottom() are inclusive, so the loops use <= and visit exactly width×height
// pixels. The area must lie inside the image.
int countIn(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Returns 0 only when both images are identical over the whole area. Both images must cover it.
int differing(const QImage &a, const QImage &b, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// Alpha is ignored. For example, (30,90,200) against (33,88,205) with tolerance 6 differs by 3, 2
// and 5, so it is near.
bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Lane A's badge lies in the left half and lane B's in the right half of the 1680-wide strip.
// badgesShown uses x < 840 to pick which rectangle a spot belongs to.
const QRect kBadgeA(111, 112, 192, 26);
const QRect kBadgeB(1378, 111, 192, 26);
const QPoint kBadgeEdgeA(114, 125); // inside the badge, left of its word
// Same offset inside its badge as the lane A spot: (1381,124) - (1378,111) = (3,13), and (114,125)
// - (111,112) = (3,13).
const QPoint kBadgeEdgeB(1381, 124);
} // namespace

// Lets the data rows store Badge values, which QTest::addColumn<Badge> and QFETCH need.
Q_DECLARE_METATYPE(Badge)

class TestImageComposition : public QObject
{
    Q_OBJECT
private slots:
    // Every slot that writes a file uses m_dir, so the test stops here if it could not be created.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Skipped when the font file is absent. Otherwise it checks that the requested font resolves
    // to that family and not to a fallback.
    void digitalFiguresUseDseg()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf")))
            QSKIP("fonts-dseg not installed");
        QCOMPARE(QFontInfo(ImageFonts::digital(32)).family(), QStringLiteral("DSEG7 Classic"));
    }

    void stripSizeAndTransparency()
    {
        const QImage strip = VideoStrip::draw(race(Status::Valid, Status::Valid), TimeCaptions{});
        QCOMPARE(strip.size(), QSize(1680, 149));
        const QString file = m_dir.filePath(QStringLiteral("strip.png"));
        // StripMaker::kTransparent is the key colour: pixels of that colour come back with alpha 0
        // and all others with alpha 255, which the two point lists check.
        PngWriter::write(file, strip, StripMaker::kTransparent);
        const QImage back(file);
        QCOMPARE(back.size(), QSize(1680, 149));
        QVERIFY(back.hasAlphaChannel());
        // Footage shows outside the plates and between them; the plates themselves are opaque.
        for (QPoint p : {QPoint(2, 2), QPoint(50, 75), QPoint(1677, 146), QPoint(840, 5), QPoint(745, 130)})
            QCOMPARE(qAlpha(back.pixel(p)), 0);
        for (QPoint p : {QPoint(104, 75), QPoint(700, 135), QPoint(1575, 75), QPoint(1000, 135), QPoint(840, 117)})
            QCOMPARE(qAlpha(back.pixel(p)), 255);
    }

    // The badges by their colour at a spot no word covers.
    void badgesShown_data()
    {
        QTest::addColumn<int>("statusA");
        QTest::addColumn<int>("statusB");
        QTest::addColumn<Badge>("badgeA");
        QTest::addColumn<Badge>("badgeB");
        // Statuses travel as ints so that -1 can mean no run in that lane.
        const int V = int(Status::Valid), Q = int(Status::RedLight), D = int(Status::Disqualified);
        QTest::newRow("A wins") << V << V << Badge::Winner << Badge::None;
        QTest::newRow("red light loses") << Q << V << Badge::RedLight << Badge::Winner;
        QTest::newRow("disqualified") << V << D << Badge::Winner << Badge::Disqualified;
        QTest::newRow("only lane B, red light") << -1 << Q << Badge::None << Badge::RedLight;
    }
    void badgesShown()
    {
        QFETCH(int, statusA);
        QFETCH(int, statusB);
        QFETCH(Badge, badgeA);
        QFETCH(Badge, badgeB);
        // A negative status becomes std::nullopt and leaves that lane empty; any other value is
        // cast back to Status.
        const Pairing p = race(statusA < 0 ? std::nullopt : std::optional<Status>(Status(statusA)),
                               statusB < 0 ? std::nullopt : std::optional<Status>(Status(statusB)));
        const QImage strip = VideoStrip::draw(p, TimeCaptions{});
        const QImage &background = ImageArt::stripBackground();
        // An absent badge must leave the background pixel untouched. A present one must match its
        // art within 2 per channel and differ from the background by more than 20 in some channel,
        // so art that happens to resemble the background cannot pass.
        for (auto [badge, spot] : {std::pair{badgeA, kBadgeEdgeA}, std::pair{badgeB, kBadgeEdgeB}}) {
            if (badge == Badge::None) {
                QCOMPARE(strip.pixel(spot), background.pixel(spot));
            } else {
                const QImage &art = ImageArt::badge(badge);
                // The spot minus the badge's top-left gives the same pixel inside the art, e.g.
                // (114,125) - (111,112) = (3,13).
                const QPoint inArt = spot - (spot.x() < 840 ? kBadgeA.topLeft() : kBadgeB.topLeft());
                QVERIFY(near(strip.pixel(spot), art.pixel(inArt), 2));
                QVERIFY(!near(strip.pixel(spot), background.pixel(spot), 20));
            }
        }
    }

    // Black letters and outlines of a badge stay opaque: only the background is keyed.
    void blackInBadgesStaysOpaque()
    {
        const QImage strip = VideoStrip::draw(race(Status::Disqualified, Status::Valid), TimeCaptions{});
        // Badge A's black is expected as exactly 0x010101 in the drawn strip. More than 50 such
        // pixels show the letters were drawn. After keying, no pixel in either badge rectangle may
        // lose opacity.
        const int lifted = countIn(strip, kBadgeA, [](QRgb p) { return (p & 0xFFFFFF) == 0x010101; });
        QVERIFY2(lifted > 50, "the disqualification badge has black letters");
        const QString file = m_dir.filePath(QStringLiteral("opaque.png"));
        PngWriter::write(file, strip, StripMaker::kTransparent);
        const QImage back(file);
        QCOMPARE(countIn(back, kBadgeA, [](QRgb p) { return qAlpha(p) != 255; }), 0);
        QCOMPARE(countIn(back, kBadgeB, [](QRgb p) { return qAlpha(p) != 255; }), 0);
    }

    void emptyLaneLeavesItsPlateBare()
    {
        const QImage strip = VideoStrip::draw(race(Status::Valid, std::nullopt), TimeCaptions{});
        const QImage &background = ImageArt::stripBackground();
        // Lane B's name, line and value cells hold nothing but their captions.
        QCOMPARE(differing(strip, background, QRect(1366, 22, 203, 62)), 0);
        QCOMPARE(differing(strip, background, QRect(1310, 87, 259, 20)), 0);
        QCOMPARE(differing(strip, background, QRect(960, 46, 95, 20)), 0);
        // Lane A's counterpart must differ, proving the strip was drawn at all and the zeros above
        // are not from an empty picture.
        QVERIFY(differing(strip, background, QRect(398, 46, 82, 20)) > 0);
    }

    void cardWithoutRunHasEmptyTimes()
    {
        CardContent card;
        card.driver = QStringLiteral("MARCOS ANTONIO FERRAZ");
        const QImage image = TimeCard::draw(card);
        QCOMPARE(image.size(), QSize(1053, 600));
        const QImage &background = ImageArt::cardBackground();
        const QRect figures(60, 440, 355, 36);
        // With no best run, the figures rectangle must equal the background. After setting best,
        // over 100 differing pixels show that this is where the figures go.
        QCOMPARE(differing(image, background, figures), 0);
        card.best = RunTimes{0.123, 1.9, 6.2, 9.8, 180.5, 9.923};
        QVERIFY(differing(TimeCard::draw(card), background, figures) > 100);
    }

    // The photo keeps its proportions, centred in its box; the frame shows around it.
    void photoScaledAndCentred()
    {
        QImage photo(600, 300, QImage::Format_RGB32);
        photo.fill(qRgb(0, 200, 0));
        CardContent card;
        card.photo = photo;
        const QImage image = TimeCard::draw(card);
        const QRect box = TimeCard::kPhotoBox;
        // The photo is 2:1 and scaled to the box width, so it shows at half that width in height.
        // For example, a box 400 wide and 300 high gives a shownHeight of 200 and a top of
        // box.top() + 50.
        const int shownHeight = box.width() * 300 / 600;
        const int top = box.top() + (box.height() - shownHeight) / 2;
        QCOMPARE(image.pixel(box.center()), qRgb(0, 200, 0));
        // A pixel just inside the photo's top-left corner is green, while one 4 pixels above its
        // top shows the card background. This assumes the box is higher than half its width.
        QCOMPARE(image.pixel(box.left() + 1, top + 2), qRgb(0, 200, 0));
        QCOMPARE(image.pixel(box.center().x(), top - 4), ImageArt::cardBackground().pixel(box.center().x(), top - 4));
    }

    void cardAsJpeg()
    {
        CardContent card;
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(qRgb(30, 90, 200));
        card.photo = photo;
        const QString file = m_dir.filePath(QStringLiteral("card.jpg"));
        JpegFile::write(file, TimeCard::draw(card), 90);
        const QImage back(file, "JPG");
        QCOMPARE(back.size(), QSize(1053, 600));
        // JPEG is lossy, so the centre colour is checked within 6 per channel.
        QVERIFY(near(back.pixel(TimeCard::kPhotoBox.center()), qRgb(30, 90, 200), 6));
        // The folder "none" does not exist inside m_dir, so writing there must throw RaceError and
        // not fail quietly.
        QVERIFY_THROWS_EXCEPTION(RaceError, JpegFile::write(m_dir.filePath(QStringLiteral("none/card.jpg")),
                                                            TimeCard::draw(card), 90));
    }

    // A camera's photo is decoded at a fraction of its size, just covering the box.
    void largePhotoDecodedSmall()
    {
        QImage big(4000, 3000, QImage::Format_RGB32);
        big.fill(qRgb(200, 50, 50));
        const QString file = m_dir.filePath(QStringLiteral("big.jpg"));
        JpegFile::write(file, big, 80);
        // 1000×750 is a quarter of 4000×3000 on each side, with the aspect kept.
        const QImage photo = JpegFile::readScaled(file, TimeCard::kPhotoBox.size());
        QCOMPARE(photo.size(), QSize(1000, 750));
        QVERIFY(near(photo.pixel(500, 375), qRgb(200, 50, 50), 6));
    }

    void brokenPhotosAreMissing_data()
    {
        // One decodable JPEG, then the same bytes cut in half, bytes that are not a JPEG, and an
        // empty file.
        QTest::addColumn<QByteArray>("bytes");
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(qRgb(10, 120, 10));
        const QByteArray whole = JpegFile::encode(image, 90);
        QTest::newRow("whole") << whole;
        QTest::newRow("truncated") << whole.left(whole.size() / 2);
        QTest::newRow("not a jpeg") << QByteArray("GIF89a not a photo at all");
        QTest::newRow("empty") << QByteArray();
    }
    void brokenPhotosAreMissing()
    {
        QFETCH(QByteArray, bytes);
        // Naming the file after the data tag gives each row its own file.
        const QString file = m_dir.filePath(QStringLiteral("%1.jpg").arg(QTest::currentDataTag()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const QImage photo = JpegFile::readScaled(file, TimeCard::kPhotoBox.size());
        // Only the "whole" row may decode. Broken content, and a path that does not exist, give a
        // null image rather than an exception.
        QCOMPARE(photo.isNull(), QByteArray(QTest::currentDataTag()) != "whole");
        QVERIFY(JpegFile::readScaled(m_dir.filePath(QStringLiteral("absent.jpg")), QSize(100, 100)).isNull());
    }

    // Pictures to look at: set NIVORAX_SCREENSHOT_DIR.
    void samples()
    {
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        // Writes nothing unless the variable names a folder, so normal runs skip this slot.
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save sample pictures");
        PngWriter::write(dir + "/sample-strip.png",
                         VideoStrip::draw(race(Status::Valid, Status::Disqualified), TimeCaptions{}), 0);
        PngWriter::write(dir + "/sample-strip-redlight.png",
                         VideoStrip::draw(race(Status::RedLight, Status::Valid), TimeCaptions{}), 0);
        CardContent card;
        card.championship = QStringLiteral("CAMPEONATO DEMO ARRANCADA 2026");
        card.event = QStringLiteral("ETAPA DEMO - ARRANCADA 201M");
        card.eventDate = QStringLiteral("11/10/2024");
        card.driver = QStringLiteral("MARCOS ANTONIO FERRAZ");
        card.number = QStringLiteral("101");
        card.vehicle = QStringLiteral("GOL GTI 2.0");
        card.sigla = QStringLiteral("D12");
        card.categoryName = QStringLiteral("DIANTEIRA 12.0");
        card.best = RunTimes{0.123, 1.912, 6.204, 9.801, 180.5, 9.924};
        PngWriter::write(dir + "/sample-card.png", TimeCard::draw(card), PngWriter::kNoTransparency);
    }

private:
    // A single directory for all slots, removed with the test object; the slots use distinct file
    // names inside it.
    QTemporaryDir m_dir;
};

// Text and image drawing need a GUI application object, which QTEST_MAIN creates here.
QTEST_MAIN(TestImageComposition)
#include "tst_imagecomposition.moc"
