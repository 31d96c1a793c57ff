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
        QTest::newRow("parent") << ".." << "_.";
        QTest::newRow("hidden") << "../../etc/passwd" << "_._.._etc_passwd";
        QTest::newRow("reserved") << "x:y*z?\"<>|" << "x_y_z_____";
        QTest::newRow("control") << QString("a\nb") << "a_b";
        QTest::newRow("empty") << "" << "_";
    }
    void safeFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ProgramFolder::safeFileName(name), expected);
    }

    void subFolderIsCreatedInsideTheProgramFolder()
    {
        QTemporaryDir dir;
        ProgramFolder::setPath(dir.path());
        const QString sub = ProgramFolder::subFolder(QStringLiteral("../log2"));
        QVERIFY(sub.startsWith(dir.path() + "/"));
        QVERIFY(QFileInfo(sub).isDir());
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
