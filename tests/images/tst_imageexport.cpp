/*
 * Runs the built program as a child process with "--export" options against the fixture database,
 * and checks its exit code, the file paths it prints, the image sizes and its error stream. The
 * fixture is built once in initTestCase and shared by every slot. Each slot passes its own
 * temporary folder as the program folder. run() is the only way the program is started: it hands
 * the database settings over through environment variables and can aim the port at a port with no
 * server or make the disk look full.
 */
#include "ImageFixture.h"

#include "support/FreePorts.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The real program writing pictures from the command line, without a display.
class TestImageExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<ImageFixture> f;

    struct Outcome
    {
        // Stays -1 with empty output when the child did not start or finish in time, so
        // comparisons with 0 or 1 fail.
        int exitCode = -1;
        QStringList files;
        QString err;
    };

    Outcome run(const QStringList &arguments, const QString &programDir, quint16 port = 0, bool diskFull = false)
    {
        const DbSettings s = f->db.settings();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Display variables are removed so the program must export without a display.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        env.insert("RACE_DB_HOST", s.host);
        // A port of 0 keeps the fixture's own port; any other value redirects the connection.
        env.insert("RACE_DB_PORT", QString::number(port ? port : s.port));
        env.insert("RACE_DB_NAME", s.database);
        env.insert("RACE_DB_USER", s.user);
        env.insert("RACE_DB_PASSWORD", s.password);
        env.insert("RACE_PROGRAM_DIR", programDir);
        QProcess p;
        p.setProcessEnvironment(env);
        // Both the working folder and RACE_PROGRAM_DIR are the temporary folder, so default
        // outputs land inside it and vanish with it.
        p.setWorkingDirectory(programDir);
        if (diskFull)
            FullDisk::forChild(p);
        p.start(QStringLiteral(NIVORAX_PATH), arguments);
        Outcome o;
        // Allows 10 s to start and 120 s to finish. On timeout the child is killed and waited for,
        // so none outlives the test.
        if (!p.waitForStarted(10000) || !p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return o;
        }
        o.exitCode = p.exitCode();
        // Each non-empty line of standard output is taken as one written file's path.
        o.files = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        o.err = QString::fromLocal8Bit(p.readAllStandardError());
        return o;
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ImageFixture>("imageexport");
        REQUIRE_DB(f->db);
    }

    void stripsIntoAFolder()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("saida");
        const Outcome o = run({"--export", "strips", "--out", out}, dir.path());
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.files.size(), 6);
        for (const QString &file : o.files) {
            QVERIFY2(QFileInfo(file).absolutePath() == out, qPrintable(file));
            QCOMPARE(QImage(file).size(), QSize(1680, 149));
        }
        // The name is the race moment as day, month, year, then hour, minute, second, followed by
        // "#number - category" for lane A and lane B, joined by " x ".
        QCOMPARE(QFileInfo(o.files.first()).fileName(), QStringLiteral("05032024-100000 #101 - D12 x #102 - D12.png"));
    }

    // Without --event: the event open in the console; without --out: the program folder's.
    void cardsOfTheOpenEvent()
    {
        QTemporaryDir dir;
        const Outcome o = run({"--export", "cards", "--category", "D12"}, dir.path());
        QCOMPARE(o.exitCode, 0);
        // Inscriptions in D12 with VALIDO 'S' are cars 101 to 105. Car 106 is marked 'N' there, so
        // it gets no card.
        QCOMPARE(QDir(dir.filePath("img/1/1/D12")).entryList(QDir::Files, QDir::Name),
                 (QStringList{"101.jpg", "102.jpg", "103.jpg", "104.jpg", "105.jpg"}));
        QCOMPARE(o.files.size(), 5);
        QCOMPARE(QImage(o.files.first()).size(), QSize(1053, 600));
    }

    void anotherEvent()
    {
        QTemporaryDir dir;
        const Outcome o = run({"--export", "strips", "--event", "2"}, dir.path());
        QCOMPARE(o.exitCode, 0);
        // Event 2 has one lane B run, so the name has nothing before " x". The folder is the
        // event's code and name.
        QCOMPARE(o.files, QStringList{dir.filePath("imgTempCcarro/2_OUTRA ETAPA/05032024-102500 x #102 - D12.png")});
    }

    void failuresExitOne_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("noServer");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown category") << QStringList{"--export", "cards", "--category", "NOPE"} << false << false
                                          << "nivorax: Categoria NOPE não encontrada no campeonato 1";
        QTest::newRow("unknown event") << QStringList{"--export", "strips", "--event", "77"} << false << false
                                       << "nivorax: Evento 77 não encontrado";
        // Only the prefix is expected here, since the wording of a connection failure comes from
        // the database driver.
        QTest::newRow("no database") << QStringList{"--export", "strips"} << true << false << "nivorax: ";
        QTest::newRow("cards, disk full") << QStringList{"--export", "cards", "--category", "D12"} << false << true
                                          << "nivorax: Erro ao gravar o arquivo ";
        QTest::newRow("strips, disk full") << QStringList{"--export", "strips"} << false << true
                                           << "nivorax: Error Writing PNG File!";
    }
    void failuresExitOne()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, noServer);
        QFETCH(bool, diskFull);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const Outcome o = run(arguments, dir.path(), noServer ? freeTcpPort() : 0, diskFull);
        QCOMPARE(o.exitCode, 1);
        // Qt may add its own notes on the error stream; ours is one line naming the cause.
        const QStringList ours = o.err.split('\n').filter(QRegularExpression("^nivorax: "));
        QCOMPARE(ours.size(), 1);
        // The prefix is 9 characters long, so more than 10 guarantees some cause follows it.
        QVERIFY2(ours.first().startsWith(message) && ours.first().size() > 10, qPrintable(o.err));
        QCOMPARE(o.files, QStringList());
        // No picture left, whole or cut short.
        QDirIterator left(dir.path(), {"*.jpg*", "*.png*", "*.bmp*"}, QDir::Files | QDir::Hidden,
                          QDirIterator::Subdirectories);
        QVERIFY2(!left.hasNext(), qPrintable(left.hasNext() ? left.next() : QString()));
    }
};

// The test process draws nothing itself; only the child does.
QTEST_GUILESS_MAIN(TestImageExport)
#include "tst_imageexport.moc"
