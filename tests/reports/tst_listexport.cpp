/*
 * Runs the real program's export of each printed list as a separate process, with no display,
 * against the lists fixture. Each list writes one PDF of the whole event. The tests check that
 * every list in PrintedLists can be named on the command line, that each list writes its file with
 * its expected text, where the file goes when no folder is given, and how a failed write or an
 * unknown event ends the run.
 */
#include "app/CommandLine.h"
#include "reports/PrintedLists.h"
#include "reports/ListsFixture.h"
#include "reports/ExportRun.h"
#include "reports/ReportsSupport.h"

#include <QTemporaryDir>
#include <QtTest>

// "nivorax --export LIST" as a race office runs it: the real program, no display, one PDF of
// the whole event per list.
class TestListExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    using Run = ExportRun;
    // Passes the arguments as given, with the list name first.
    Run nivorax(const QStringList &arguments, const QString &programDir, bool diskFull = false)
    {
        return ExportRun::run(db->settings(), arguments, programDir, diskFull);
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("listexport");
        REQUIRE_DB(*db);
        loadListsFixture(*db);
    }

    // Needs no database. The names in PrintedLists and the command line's list names have to match
    // one for one and in the same order.
    void theCommandLineTakesEveryListThereIs()
    {
        QStringList lists;
        for (const PrintedLists::Entry &e : PrintedLists::entries())
            lists << e.name;
        QCOMPARE(lists, CommandLine::listNames());
    }

    // Each row gives a list name, the file it writes, and a text that has to appear in it as
    // pdftotext reads it.
    void eachListWritesItsFile_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("drivers") << "drivers" << "PILOTOS_POR_CATEGORIA.pdf" << "Pilotos Inscritos por Categoria";
        QTest::newRow("categories") << "categories" << "CATEGORIAS.pdf" << "LISTA DE CATEGORIAS";
        QTest::newRow("disqualified") << "disqualified" << "DESCLASSIFICADOS.pdf" << "ABAIXO DO MINIMO";
        QTest::newRow("jeep") << "jeep" << "CLASSIFICACAO_JEEP.pdf" << "1:05.432";
        QTest::newRow("driver-times") << "driver-times" << "TEMPOS_PILOTOS.pdf" << "TOTAL(R+P)";
        QTest::newRow("event-info") << "event-info" << "RESUMO_EVENTO.pdf" << "Melhor Tempo";
        QTest::newRow("best-times") << "best-times" << "MELHORES_TEMPOS.pdf" << "Melhores Tempos - Total";
        QTest::newRow("starts") << "starts" << "RANK_LARGADAS.pdf" << "MARIAZINHA - MARIA SANTOS";
        QTest::newRow("ontarget") << "ontarget" << "ONTARGET.pdf" << "CLASSIFICAÇÃO ONTARGET";
        QTest::newRow("training") << "training" << "TEMPOS_TREINOS.pdf" << "RESULTADOS DOS TREINOS AGRUPADO";
        QTest::newRow("all-results") << "all-results" << "TODOS_RESULTADOS.pdf" << "DESLCASSIFICADO";
    }
    void eachListWritesItsFile()
    {
        REQUIRE_DB(*db);
        QFETCH(QString, list);
        QFETCH(QString, file);
        QFETCH(QString, text);
        QTemporaryDir programDir;
        QTemporaryDir out;
        // The only path printed on the output stream has to be the written file.
        const Run run = nivorax({list, "--event", "1", "--out", out.path()}, programDir.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out.trimmed(), out.filePath(file));
        QVERIFY2(pdfText(out.filePath(file)).contains(text), qPrintable(pdfText(out.filePath(file))));
    }

    void withoutFolderTheEventsPdfFolderIsUsed()
    {
        REQUIRE_DB(*db);
        QTemporaryDir programDir;
        // With no --out option the file goes to PDF/ under the program folder, in the subfolder
        // for the lists fixture's event date.
        const Run run = nivorax({"ontarget", "--event", "1"}, programDir.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out.trimmed(), programDir.path() + "/PDF/20240510/ONTARGET.pdf");
    }

    // No room for the file: exit 1 with the reason, nothing on the output, and the file of an
    // earlier export is left as it was rather than cut short.
    void aFileThatCannotBeWrittenExitsWithTheReason_data()
    {
        // Two ways to fail. In the first, the disk is full while a file from an earlier export
        // already sits in the output folder. In the second, --out names an existing file, so the
        // folder cannot be created.
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full") << true
                                   << QString::fromUtf8("nivorax: Não foi possível gravar o arquivo %1/ONTARGET.pdf: ");
        QTest::newRow("folder is a file") << false << QString::fromUtf8("nivorax: Não foi possível criar a pasta %1");
    }
    void aFileThatCannotBeWrittenExitsWithTheReason()
    {
        REQUIRE_DB(*db);
        QFETCH(bool, diskFull);
        QFETCH(QString, reason);
        QTemporaryDir programDir;
        QTemporaryDir out;
        // In the disk-full row the earlier file has the same name the export would write. The
        // later check therefore shows that the failed write did not truncate or replace it.
        const QString folder = diskFull ? out.path() : out.filePath("before.pdf");
        QFile before(out.filePath(diskFull ? "ONTARGET.pdf" : "before.pdf"));
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("before");
        before.close();
        const Run run = nivorax({"ontarget", "--event", "1", "--out", folder}, programDir.path(), diskFull);
        QVERIFY2(run.exitCode == 1, qPrintable(run.out + run.err));
        // Qt may add its own notes on the error stream; ours is one line naming the cause.
        const QStringList ours = run.err.split('\n').filter(QRegularExpression("^nivorax: "));
        QCOMPARE(ours.size(), 1);
        QVERIFY2(ours.first().startsWith(reason.arg(folder)), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // Afterwards the folder has to hold only the earlier file, and its contents have to still
        // read "before".
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(before).fileName()});
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), QByteArray("before"));
    }

    void anUnknownEventExitsWithTheReason()
    {
        REQUIRE_DB(*db);
        QTemporaryDir programDir;
        const Run run = nivorax({"starts", "--event", "999"}, programDir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QString::fromUtf8("Evento 999 não encontrado")), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestListExport)
#include "tst_listexport.moc"
