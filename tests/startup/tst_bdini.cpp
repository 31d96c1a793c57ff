/*
 * Checks BdIni::rewrite on a bd.ini in a temporary directory, which init empties before each test.
 * Each data row writes a file, rewrites it and compares the result byte for byte. Line one becomes
 * servidorON or servidorOFF, depending on found, followed by the address; line two becomes 3.8;
 * and every line from the third on is kept as read. Further tests rewrite twice, write under a
 * simulated full disk, and put a folder where the file should be.
 */
#include "common/RaceError.h"
#include "net/BdIni.h"
#include "support/FullDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

// bd.ini: the first two lines rewritten on every start, the settings below kept.
class TestBdIni : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QString path() const { return dir.filePath(QStringLiteral("bd.ini")); }

private slots:
    void init() { QFile::remove(path()); }

    void rewrite_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("after");
        // A missing file, like an empty one, gets both lines with plain \n ends.
        QTest::newRow("missing file is created") << false << QByteArray() << false << "192.168.0.9"
                                                 << QByteArray("servidorOFF192.168.0.9\n3.8\n");
        QTest::newRow("empty file") << true << QByteArray() << true << "10.1.1.4"
                                    << QByteArray("servidorON10.1.1.4\n3.8\n");
        // The single line is replaced and the second line is added.
        QTest::newRow("one line is completed") << true << QByteArray("servidorON10.1.1.4\n") << false << "172.16.0.2"
                                               << QByteArray("servidorOFF172.16.0.2\n3.8\n");
        QTest::newRow("two lines replaced")
            << true << QByteArray("servidorOFF1.2.3.4\n3.7\n") << true << "192.168.1.20"
            << QByteArray("servidorON192.168.1.20\n3.8\n");
        QTest::newRow("settings kept as found")
            << true << QByteArray("x\ny\nhost=10.1.1.2\n  port = 3307\n\n; note\npassword=a=b\n") << true
            << "10.1.1.2" << QByteArray("servidorON10.1.1.2\n3.8\nhost=10.1.1.2\n  port = 3307\n\n; note\npassword=a=b\n");
        // The file's CRLF ends carry over to the two rewritten lines.
        QTest::newRow("windows line ends kept")
            << true << QByteArray("a\r\nb\r\nuser=zak\r\n") << false << "192.168.2.5"
            << QByteArray("servidorOFF192.168.2.5\r\n3.8\r\nuser=zak\r\n");
        QTest::newRow("Latin-1 password kept byte for byte")
            << true << QByteArray("a\nb\npassword=cora\xe7\xe3o\n") << true << "10.1.1.4"
            << QByteArray("servidorON10.1.1.4\n3.8\npassword=cora\xe7\xe3o\n");
        // The old first line is replaced whole, its non-ASCII byte included, while the bytes of
        // later lines pass through untouched.
        QTest::newRow("Windows-1252 bytes with Windows line ends")
            << true << QByteArray("servidorON\xe7" "10.0.0.1\r\n3.8\r\nuser=gon\xe7" "alo\r\npassword=\x80\xe7\x9f\r\n")
            << false << "192.168.0.9"
            << QByteArray("servidorOFF192.168.0.9\r\n3.8\r\nuser=gon\xe7" "alo\r\npassword=\x80\xe7\x9f\r\n");
        // A last line with no end gets a \n.
        QTest::newRow("last line without a line end")
            << true << QByteArray("a\nb\nhost=1.1.1.1") << false << "10.0.0.5"
            << QByteArray("servidorOFF10.0.0.5\n3.8\nhost=1.1.1.1\n");
    }
    void rewrite()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, before);
        QFETCH(bool, found);
        QFETCH(QString, address);
        QFETCH(QByteArray, after);
        if (exists) {
            QFile f(path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        // found picks servidorON or servidorOFF, and address follows it on line one.
        BdIni::rewrite(path(), found, address);
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
    }

    void rewritingTwiceKeepsTheSettings()
    {
        {
            QFile f(path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("a\nb\nhost=10.1.1.2\n");
        }
        BdIni::rewrite(path(), false, "192.168.0.9");
        // The second rewrite reads the first rewrite's output, and the host line survives both.
        BdIni::rewrite(path(), true, "192.168.1.20");
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("servidorON192.168.1.20\n3.8\nhost=10.1.1.2\n"));
    }

    // A full disk: the error names the file, and the settings from before stay as they were
    // rather than cut short.
    void aFullDiskKeepsTheSettings()
    {
        const QByteArray before("a\nb\nhost=10.1.1.2\n");
        {
            QFile f(path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        QString error;
        {
            // Writes fail while the scope lives. The error must be the path, a colon, and the
            // EFBIG message.
            FullDisk::Scope full(8);
            try {
                BdIni::rewrite(path(), true, "192.168.1.20");
            } catch (const RaceError &e) {
                error = e.message();
            }
        }
        QCOMPARE(error, path() + ": " + qt_error_string(EFBIG));
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // Only bd.ini remains, hidden files included, so no partial copy is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bd.ini"});
    }

    void unwritableFileEndsWithItsError()
    {
        // A folder in the file's place cannot be written.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bd.ini")));
        QVERIFY_THROWS_EXCEPTION(RaceError, BdIni::rewrite(path(), false, "1.2.3.4"));
        // QFile::remove in init cannot delete a folder, so the folder is removed here.
        QDir(dir.path()).rmdir(QStringLiteral("bd.ini"));
    }
};

QTEST_GUILESS_MAIN(TestBdIni)
#include "tst_bdini.moc"
