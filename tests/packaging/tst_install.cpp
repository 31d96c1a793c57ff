/*
 * Installs the build tree once, before any test, into a temporary prefix by running cmake
 * --install, then checks what landed there. The three programs must be executable and the database
 * scripts must match the source tree byte for byte. The desktop entry must point at an installed
 * program and icon, the icon must parse as SVG, and the installed console must answer --help.
 * Every test reads through installed(), so all of them depend on initTestCase having succeeded.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// What the Debian package holds is what the install step puts under its prefix.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir prefix;

    // Resolves a path relative to the temporary install prefix; QTemporaryDir removes the
    // directory when the test object is destroyed.
    QString installed(const QString &relative) const { return prefix.filePath(relative); }

private slots:
    void initTestCase()
    {
        QVERIFY(prefix.isValid());
        QProcess install;
        // Merging stdout and stderr lets the failure message below carry whatever cmake printed.
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(CMAKE_COMMAND),
                      {"--install", QStringLiteral(BUILD_DIR), "--prefix", prefix.path()});
        // Allows two minutes for the install; a failed check in initTestCase stops every later
        // test from running.
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    }

    void theProgramsAreInstalled_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("console") << "bin/nivorax";
        QTest::newRow("tree controller simulator") << "bin/tree-sim";
        QTest::newRow("partner controller simulator") << "bin/partner-sim";
    }
    void theProgramsAreInstalled()
    {
        QFETCH(QString, file);
        QVERIFY2(QFileInfo(installed(file)).isExecutable(), qPrintable(file));
    }

    void theDatabaseScriptsAreTheSourceTreesOwn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("schema") << "schema.sql";
        QTest::newRow("demo") << "demo.sql";
    }
    void theDatabaseScriptsAreTheSourceTreesOwn()
    {
        QFETCH(QString, name);
        QFile copy(installed("share/nivorax/" + name));
        QFile source(QStringLiteral(NIVORAX_SOURCE_DIR "/db/") + name);
        QVERIFY(copy.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), source.readAll());
    }

    void theMenuEntryStartsTheInstalledConsoleWithItsIcon()
    {
        // The .desktop file is read as INI, so its keys come from the Desktop Entry group. Exec
        // and Icon are taken as names relative to bin and to the hicolor scalable apps folder.
        QSettings entry(installed("share/applications/nivorax.desktop"), QSettings::IniFormat);
        entry.beginGroup("Desktop Entry");
        QCOMPARE(entry.value("Type").toString(), QStringLiteral("Application"));
        QVERIFY(QFileInfo::exists(installed("bin/" + entry.value("Exec").toString())));
        QVERIFY(QFileInfo::exists(installed("share/icons/hicolor/scalable/apps/" + entry.value("Icon").toString()
                                            + ".svg")));
        QCOMPARE(entry.value("Terminal").toString(), QStringLiteral("false"));
    }

    void theIconIsAWellFormedSvg()
    {
        QFile icon(installed("share/icons/hicolor/scalable/apps/nivorax.svg"));
        QVERIFY(icon.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&icon);
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QStringLiteral("svg"));
        // Reading to the end makes the parser check the whole document, not just its opening
        // element.
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    void theInstalledConsoleAnswersHelp()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these variables removed there is no display to reach, so the test passes only if
        // --help is answered without a graphical session.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(installed("bin/nivorax"), {"--help"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        // Checks that the help text lists the --demo option, not merely that the process exited
        // cleanly.
        QVERIFY(p.readAllStandardOutput().contains("--demo"));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
