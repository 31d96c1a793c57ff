/*
 * Tests PngWriter::write to a path or a QIODevice: colour-key transparency, channel order and
 * colour type, reading other pixel formats, and the RaceError thrown when opening or writing
 * fails. The failure cases check that a failed write leaves no new file, keeps an older file of
 * the same name unchanged, and does not stop the next write from succeeding. Helpers read the
 * colour type straight from the file header, stand in for a device that fills up, and build seeded
 * noise pictures whose data barely compresses, so their output is large enough to run out of room
 * part way.
 */
#include "common/RaceError.h"
#include "images/PngWriter.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// PNG colour type: the byte after the bit depth in the IHDR chunk.
int colourType(const QString &file)
{
    // The PNG header is an 8-byte signature, then IHDR's length and type (8 bytes), width and
    // height (8) and bit depth (1), so the colour type is byte 25 of the first 26.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(26);
    // A file that cannot be opened or is shorter than 26 bytes gives -1, which no expected type
    // matches.
    return head.size() == 26 ? int(quint8(head.at(25))) : -1;
}

// A device that takes a number of bytes and then refuses, like a disk that fills up.
class FillingDevice : public QIODevice
{
public:
    // The device opens itself, so it can be handed to the writer straight away.
    explicit FillingDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    // Bytes accepted so far; the roomy device checks it to show the writer produced more than the
    // signature.
    qint64 taken = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        // A write that does not fit whole is refused whole: with room 8, writes are taken until
        // the first one that would pass 8 bytes, which returns -1.
        if (taken + length > m_room)
            return -1;
        taken += length;
        return length;
    }

private:
    qint64 m_room;
};

QImage noise(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    // A fixed seed gives the same picture on every run, so each failing row stops at the same
    // byte.
    QRandomGenerator random(7);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000);
    return image;
}
} // namespace

class TestPngWriter : public QObject
{
    Q_OBJECT
private slots:
    // Every file in this suite is written under m_dir.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Only the exact key colour turns transparent; the key is 0x00BBGGRR.
    void colourKey_data()
    {
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<quint32>("key");
        QTest::addColumn<int>("alpha");
        // With the key layout 0x00BBGGRR, red 255 is 0x0000FF and blue is 0xFF0000; in the last
        // row 0x0F1E140A has blue 0x1E (30), green 0x14 (20), red 0x0A (10), and its top byte is
        // ignored.
        QTest::newRow("black keyed") << qRgb(0, 0, 0) << quint32(0) << 0;
        QTest::newRow("near-black red") << qRgb(1, 0, 0) << quint32(0) << 255;
        QTest::newRow("near-black blue") << qRgb(0, 0, 1) << quint32(0) << 255;
        QTest::newRow("white") << qRgb(255, 255, 255) << quint32(0) << 255;
        QTest::newRow("red key, red") << qRgb(255, 0, 0) << quint32(0x0000FF) << 0;
        QTest::newRow("red key, blue") << qRgb(0, 0, 255) << quint32(0x0000FF) << 255;
        QTest::newRow("blue key, blue") << qRgb(0, 0, 255) << quint32(0xFF0000) << 0;
        QTest::newRow("high bits ignored") << qRgb(10, 20, 30) << quint32(0x0F1E140A) << 0;
    }
    void colourKey()
    {
        QFETCH(QRgb, pixel);
        QFETCH(quint32, key);
        QFETCH(int, alpha);
        QImage picture(3, 2, QImage::Format_RGB32);
        // The background matches none of the keys, so only pixel (1,1) can turn transparent and
        // (0,0) must stay opaque.
        picture.fill(qRgb(200, 100, 50));
        picture.setPixel(1, 1, pixel);
        const QString file = m_dir.filePath(QStringLiteral("key.png"));
        PngWriter::write(file, picture, key);
        // Any key produces colour type 6 (RGBA), even when no pixel matches it.
        QCOMPARE(colourType(file), 6);
        const QImage back(file);
        QCOMPARE(back.size(), picture.size());
        QCOMPARE(qAlpha(back.pixel(1, 1)), alpha);
        // A keyed pixel keeps its colour; only its alpha becomes 0.
        QCOMPARE(back.pixel(1, 1) & 0xFFFFFF, pixel & 0xFFFFFF);
        QCOMPARE(qAlpha(back.pixel(0, 0)), 255);
    }

    void rgbOrderTopRowFirst_data()
    {
        QTest::addColumn<quint32>("key");
        QTest::addColumn<int>("type");
        // kNoTransparency writes type 2 (RGB with no alpha); a key of 0 makes it RGBA.
        QTest::newRow("no key: RGB") << PngWriter::kNoTransparency << 2;
        QTest::newRow("key: RGBA") << quint32(0) << 6;
    }
    void rgbOrderTopRowFirst()
    {
        QFETCH(quint32, key);
        QFETCH(int, type);
        // A different colour in each corner catches swapped channels and pictures stored bottom
        // row first.
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(1, 0, qRgb(0, 255, 0));
        picture.setPixel(0, 1, qRgb(0, 0, 255));
        picture.setPixel(1, 1, qRgb(10, 20, 30));
        const QString file = m_dir.filePath(QStringLiteral("order.png"));
        PngWriter::write(file, picture, key);
        QCOMPARE(colourType(file), type);
        // Converting to ARGB32 makes RGB and RGBA files compare on the same pixel values.
        const QImage back = QImage(file).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(back.pixel(0, 0), qRgba(255, 0, 0, 255));
        QCOMPARE(back.pixel(1, 0), qRgba(0, 255, 0, 255));
        QCOMPARE(back.pixel(0, 1), qRgba(0, 0, 255, 255));
        QCOMPARE(back.pixel(1, 1), qRgba(10, 20, 30, 255));
    }

    // A picture held in another pixel format is read row by row all the same.
    void otherFormats()
    {
        QImage picture(4, 3, QImage::Format_RGB888);
        picture.fill(QColor(0, 0, 0));
        picture.setPixelColor(2, 1, QColor(9, 8, 7));
        const QString file = m_dir.filePath(QStringLiteral("rgb888.png"));
        // RGB888 filled black with key 0: black pixels come back transparent, the one coloured
        // pixel opaque.
        PngWriter::write(file, picture, 0);
        const QImage back(file);
        QCOMPARE(qAlpha(back.pixel(0, 0)), 0);
        QCOMPARE(back.pixel(2, 1), qRgba(9, 8, 7, 255));
    }

    void unwritablePath()
    {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // Neither parent folder exists, and the writer does not create them.
        const QString file = m_dir.filePath(QStringLiteral("missing/folder/x.png"));
        try {
            PngWriter::write(file, picture, 0);
            QFAIL("no error");
        } catch (const RaceError &e) {
            QCOMPARE(e.message(), QStringLiteral("Error Opening File ") + file + QStringLiteral("!"));
        }
        // The failed open must not leave an empty file behind.
        QVERIFY(!QFile::exists(file));
    }

    // A device that fills up mid-picture: an exception, and the writer is sound afterwards.
    void failingStream_data()
    {
        QTest::addColumn<qint64>("room");
        // Rows run out of room before anything, after the signature, after the header, and in the
        // picture data.
        QTest::newRow("nothing") << qint64(0);
        QTest::newRow("signature only") << qint64(8);
        QTest::newRow("header written") << qint64(100);
        QTest::newRow("mid picture") << qint64(20000);
    }
    void failingStream()
    {
        QFETCH(qint64, room);
        const QImage picture = noise(128);
        FillingDevice device(room);
        try {
            PngWriter::write(device, picture, 0);
            QFAIL("no error");
        } catch (const RaceError &e) {
            // Every stage of failure gives the same writeError() message.
            QCOMPARE(e.message(), PngWriter::writeError());
        }
        // A second write on a large device after the exception must succeed, so a failure leaves
        // the writer usable.
        FillingDevice roomy(1 << 24);
        PngWriter::write(roomy, picture, 0);
        QVERIFY(roomy.taken > 8);
    }

    // The kernel's full device refuses at the flush: still an exception, not an abort.
    void fullDevice()
    {
        QFile full(QStringLiteral("/dev/full"));
        if (!full.open(QIODevice::WriteOnly))
            QSKIP("no /dev/full here");
        QVERIFY_THROWS_EXCEPTION(RaceError, PngWriter::write(full, noise(64), 0));
    }

    // A disk that fills up while the file is written: the error is thrown, no file is left,
    // and a file of the same name from before stays as it was.
    void fullDiskLeavesNoFile()
    {
        // A private folder, so the entry list check below sees only these two files.
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("fresh.png"));
        const QString existing = dir.filePath(QStringLiteral("existing.png"));
        {
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("before");
        }
        const QImage picture = noise(256);
        {
            // Both writes run while the disk is full, one to a new name and one over an existing
            // file.
            FullDisk::Scope full(4096);
            QVERIFY_THROWS_EXCEPTION(RaceError, PngWriter::write(fresh, picture, 0));
            QVERIFY_THROWS_EXCEPTION(RaceError, PngWriter::write(existing, picture, 0));
        }
        // Hidden files count too, so a temporary file from the failed writes would show up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("existing.png")});
        QFile f(existing);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("before"));
        // Once the scope ends the same write succeeds and the picture reads back at full size.
        PngWriter::write(fresh, picture, 0);
        QCOMPARE(QImage(fresh).size(), picture.size());
    }

    void nullPicture()
    {
        // A null picture throws before any file is created.
        QVERIFY_THROWS_EXCEPTION(RaceError, PngWriter::write(m_dir.filePath(QStringLiteral("null.png")), QImage(), 0));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("null.png"))));
    }

private:
    QTemporaryDir m_dir;
};

// No GUI is needed; QImage reads and writes files without one.
QTEST_GUILESS_MAIN(TestPngWriter)
#include "tst_pngwriter.moc"
