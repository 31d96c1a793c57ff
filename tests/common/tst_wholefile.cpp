#include "common/WholeFile.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

// Files saved whole beside the target: on a disk that fills up, at the first byte or at
// the last block still held in memory, the file from before stays and nothing is left over.
class TestWholeFile : public QObject
{
    Q_OBJECT
private slots:
    void theTargetChangesOnlyWhenEveryByteIsWritten_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("piece");
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("whole");
        QTest::newRow("room enough") << qint64(100000) << qint64(100) << qint64(200000) << true;
        QTest::newRow("one large write, room enough") << qint64(100000) << qint64(100000) << qint64(200000) << true;
        QTest::newRow("small file, no room") << qint64(10) << qint64(10) << qint64(0) << false;
        QTest::newRow("held in memory past the room") << qint64(6000) << qint64(100) << qint64(4096) << false;
        QTest::newRow("small writes past the room") << qint64(100000) << qint64(100) << qint64(4096) << false;
        // What a PDF's picture does: the disk takes part, and nothing is written after it.
        QTest::newRow("last write taken in part") << qint64(100000) << qint64(100000) << qint64(4096) << false;
    }
    void theTargetChangesOnlyWhenEveryByteIsWritten()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, piece);
        QFETCH(qint64, room);
        QFETCH(bool, whole);
        QTemporaryDir dir;
        const QString path = dir.filePath("run.txt");
        {
            QFile before(path);
            QVERIFY(before.open(QIODevice::WriteOnly));
            before.write("before");
        }
        const QByteArray content(size, 'x');
        bool committed = false;
        QString reason;
        {
            FullDisk::Scope full{rlim_t(room)};
            WholeFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (qint64 at = 0; at < size; at += piece)
                file.write(content.mid(at, piece));
            committed = file.commitWhole(&reason);
        }
        QCOMPARE(committed, whole);
        // The disk's own reason: a file-size limit says "too large" where a disk says "no space".
        QCOMPARE(reason, whole ? QString() : qt_error_string(EFBIG));
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), whole ? content : QByteArray("before"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"run.txt"});
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
