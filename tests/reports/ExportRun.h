#pragma once

#include "data/DbSettings.h"
#include "support/FullDisk.h"

#include <QProcess>
#include <QStringList>

// "nivorax --export ..." as a race office runs it: the real program (NIVORAX_PATH) with no
// display, the database settings from the environment as the console reads them.
struct ExportRun
{
    int exitCode = -1;
    QString out, err;

    static ExportRun run(const DbSettings &db, const QStringList &arguments, const QString &programDir,
                         bool diskFull = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        env.insert("RACE_DB_HOST", db.host);
        env.insert("RACE_DB_PORT", QString::number(db.port));
        env.insert("RACE_DB_NAME", db.database);
        env.insert("RACE_PROGRAM_DIR", programDir);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(programDir);
        if (diskFull)
            FullDisk::forChild(p);
        p.start(QStringLiteral(NIVORAX_PATH), QStringList{"--export"} + arguments);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }
};
