/*
 * Checks three jobs of ProgramFolder: turning a name into one safe file-name component, choosing
 * the default program folder, and creating subfolders inside the folder set with setPath. choose
 * is tested as a pure function of a setting, the executable's folder, a writable flag and a
 * per-user fallback. Only the last test touches the file system.
 */
#include "common/ProgramFolder.h"

#include <QTemporaryDir>
#include <QtTest>

class TestProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void safeFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "JOAO DA SILVA" << "JOAO DA SILVA";
        QTest::newRow("separators") << "a/b\\c" << "a_b_c";
        // Separators become underscores, and so does a dot at the very start. So '..' gives '_.',
        // while the later dots stay.
        QTest::newRow("parent") << ".." << "_.";
        QTest::newRow("hidden") << "../../etc/passwd" << "_._.._etc_passwd";
        QTest::newRow("reserved") << "x:y*z?\"<>|" << "x_y_z_____";
        QTest::newRow("control") << QString("a\nb") << "a_b";
        // An empty name gives '_' rather than an empty component.
        QTest::newRow("empty") << "" << "_";
    }
    void safeFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ProgramFolder::safeFileName(name), expected);
    }

    void defaultFolder_data()
    {
        QTest::addColumn<QString>("fromEnvironment");
        QTest::addColumn<QString>("executableDir");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("expected");
        const QString user = "/home/op/.local/share/nivorax";
        QTest::newRow("setting wins") << "/srv/pista" << "/home/op/build/app" << true << "/srv/pista";
        QTest::newRow("build folder") << "" << "/home/op/build/app" << true << "/home/op/build/app";
        // Without a setting, the executable's folder is used only when it is writable and not
        // under a system prefix such as /usr or /opt. Otherwise the per-user path passed last
        // wins, even for root.
        QTest::newRow("read-only folder") << "" << "/home/op/ro" << false << user;
        QTest::newRow("installed, as an operator") << "" << "/usr/bin" << false << user;
        QTest::newRow("installed, as root") << "" << "/usr/bin" << true << user;
        QTest::newRow("installed locally, as root") << "" << "/usr/local/bin" << true << user;
        QTest::newRow("under /opt, as root") << "" << "/opt/nivorax/bin" << true << user;
        // The prefix is matched on whole path components, so /usrdata is not treated as /usr.
        QTest::newRow("name only looks alike") << "" << "/usrdata/app" << true << "/usrdata/app";
    }
    void defaultFolder()
    {
        QFETCH(QString, fromEnvironment);
        QFETCH(QString, executableDir);
        QFETCH(bool, writable);
        QFETCH(QString, expected);
        QCOMPARE(ProgramFolder::choose(fromEnvironment, executableDir, writable, "/home/op/.local/share/nivorax"),
                 expected);
    }

    void subFolderIsCreatedInsideTheProgramFolder()
    {
        QTemporaryDir dir;
        ProgramFolder::setPath(dir.path());
        // A name containing '../' must still produce a directory that starts with the temporary
        // folder's path plus a slash.
        const QString sub = ProgramFolder::subFolder(QStringLiteral("../log2"));
        QVERIFY(sub.startsWith(dir.path() + "/"));
        QVERIFY(QFileInfo(sub).isDir());
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
