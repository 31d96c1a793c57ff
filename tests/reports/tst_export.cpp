/*
 * Runs the real program with "--export classification" as a separate process, with no display,
 * through ExportRun. It passes the test database's settings, a temporary program folder and, if
 * asked, a full disk. Each test checks the exit code, the written paths printed one per line on
 * the output stream, the error stream, and the files that were left.
 */
#include "reports/ClassificationFixture.h"
#include "reports/ExportRun.h"
#include "reports/ReportsSupport.h"

#include <QTemporaryDir>
#include <QtTest>

// "nivorax --export classification" as a race office runs it: the real program, no display,
// the database settings from the environment as the console reads them.
class TestExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    using Run = ExportRun;
    // Adds "classification" in front of the given arguments, so each test passes only its options.
    Run nivorax(const QStringList &arguments, const QString &programDir, bool diskFull = false)
    {
        return ExportRun::run(db->settings(), QStringList{"classification"} + arguments, programDir, diskFull);
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("export");
        REQUIRE_DB(*db);
        loadClassificationFixture(*db);
    }

    void writesTheOpenEventsPdfsUnderItsDate()
    {
        REQUIRE_DB(*db);
        QTemporaryDir programDir;
        // With no options the program writes event 1's categories under the program folder's
        // PDF/date folder. The paths come in the same order as writeAll writes them.
        const Run run = nivorax({}, programDir.path());
        QCOMPARE(run.exitCode, 0);
        const QString folder = programDir.path() + "/PDF/20240315/";
        QCOMPARE(run.out.split('\n', Qt::SkipEmptyParts),
                 (QStringList{folder + "D12.pdf", folder + "D12_2.pdf", folder + "SEM_SIGLA.pdf", folder + "OT.pdf",
                              folder + "ST.pdf"}));
        QVERIFY(pdfText(folder + "D12.pdf").contains(QString::fromUtf8("CATEG.: D12 - DIANTEIRA 12")));
    }

    void takesTheEventCriterionAndFolderAsked()
    {
        REQUIRE_DB(*db);
        QTemporaryDir programDir;
        QTemporaryDir out;
        // Criterion 4 (reaction) ranks the whole event, so a single file named after that list is
        // written to the folder given.
        const Run run = nivorax({"--event", "1", "--criterion", "4", "--out", out.path()}, programDir.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.trimmed(), out.path() + "/MELHOR_REACAO.pdf");
        QVERIFY(pdfText(out.path() + "/MELHOR_REACAO.pdf").contains(QString::fromUtf8("MELHOR REAÇÃO")));
    }

    // No room on the disk: exit 1 naming the file, no file reported as written and none
    // left cut short.
    void aFullDiskExitsWithTheReason()
    {
        REQUIRE_DB(*db);
        QTemporaryDir programDir;
        QTemporaryDir out;
        const Run run = nivorax({"--event", "1", "--out", out.path()}, programDir.path(), true);
        QVERIFY2(run.exitCode == 1, qPrintable(run.out + run.err));
        // Only lines starting with "nivorax: " are the program's own messages, and there has to be
        // exactly one.
        const QStringList ours = run.err.split('\n').filter(QRegularExpression("^nivorax: "));
        QCOMPARE(ours.size(), 1);
        const QString reason = QString::fromUtf8("nivorax: Não foi possível gravar o arquivo %1/").arg(out.path());
        QVERIFY2(ours.first().startsWith(reason), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // The output folder must hold no files, hidden ones included, after the failed write.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void anUnknownEventExitsWithTheReason()
    {
        REQUIRE_DB(*db);
        QTemporaryDir programDir;
        const Run run = nivorax({"--event", "999"}, programDir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QString::fromUtf8("Evento 999 não encontrado")), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
