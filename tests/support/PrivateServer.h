#pragma once

#include "support/FreePorts.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

// A MariaDB server of one suite's own, on a free port, that the suite may kill and start again
// without disturbing the server every other suite shares. Runs scripts/dev-db.
class PrivateServer
{
public:
    PrivateServer() : m_port(freeTcpPort()) {}

    quint16 port() const { return m_port; }
    bool isValid() const { return m_dir.isValid(); }

    // Starts it (the first time creates its data folder); the output says why it failed.
    bool start(QString *output = nullptr) { return run({QStringLiteral("start")}, output); }
    // SIGKILL, as a crash or a pulled power cord would end it.
    void kill()
    {
        QFile pid(m_dir.filePath(QStringLiteral("mysqld.pid")));
        if (pid.open(QIODevice::ReadOnly))
            ::kill(pid_t(pid.readAll().trimmed().toLongLong()), SIGKILL);
        waitForExit();
    }
    // Kills the server once a statement is sleeping in it (a trigger's SLEEP): the kill lands
    // between the statements of whatever transaction the sleeper belongs to.
    void killWhenAStatementSleeps(QProcess &watcher)
    {
        const QString script = QStringLiteral(
            "until [ \"$(scripts/dev-db sql -N -e \"select count(*) from information_schema.processlist "
            "where state='User sleep'\" 2>/dev/null)\" = 1 ]; do sleep 0.02; done; kill -9 \"$(cat '%1')\"")
                                   .arg(m_dir.filePath(QStringLiteral("mysqld.pid")));
        watcher.setProcessEnvironment(environment());
        watcher.setWorkingDirectory(QStringLiteral(NIVORAX_SOURCE_DIR));
        watcher.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
        watcher.waitForStarted();
    }
    void stop() { run({QStringLiteral("stop")}, nullptr); }
    ~PrivateServer() { stop(); }

    // What scripts/dev-db and the settings read to reach this server.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("RACE_DB_DIR"), m_dir.path());
        env.insert(QStringLiteral("RACE_DB_PORT"), QString::number(m_port));
        return env;
    }

private:
    bool run(const QStringList &args, QString *output)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.setWorkingDirectory(QStringLiteral(NIVORAX_SOURCE_DIR));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("scripts/dev-db"), args);
        const bool done = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (output)
            *output = QString::fromLocal8Bit(p.readAll());
        return done;
    }
    void waitForExit()
    {
        // The socket file goes with the process; a restart must not find the old one alive.
        for (int i = 0; i < 200 && run({QStringLiteral("status")}, nullptr); ++i)
            QThread::msleep(50);
    }

    QTemporaryDir m_dir;
    quint16 m_port;
};
