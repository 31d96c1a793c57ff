/*
 * Runs the tree controller simulator as a child process, reads the port it names on its first
 * output line, and from then on discards its output. The destructor stops it by closing its input,
 * and kills it only if it does not exit.
 */
#include "app/DemoSimulator.h"

#include "common/RaceError.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>

DemoSimulator::~DemoSimulator()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // It stops by itself when its input closes.
    m_process.closeWriteChannel();
    // Waits 2000 ms for a clean exit, then kills the process and waits up to 1000 ms more for it
    // to end.
    if (!m_process.waitForFinished(2000))
        m_process.kill();
    m_process.waitForFinished(1000);
}

QString DemoSimulator::program()
{
    const QString configured = qEnvironmentVariable("RACE_TREE_SIM");
    if (!configured.isEmpty())
        return configured;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString built = dir + QStringLiteral("/../tools/tree-sim");
    const QString installed = dir + QStringLiteral("/tree-sim"); // the package puts both in one folder
    // The built path wins unless it is not executable and the installed one is. When neither is
    // executable, the built path is returned and start reports it as missing.
    return !QFileInfo(built).isExecutable() && QFileInfo(installed).isExecutable() ? installed : built;
}

QString DemoSimulator::start(const QStringList &options)
{
    const QString path = program();
    if (!QFileInfo(path).isExecutable())
        throw RaceError(QStringLiteral("the tree controller simulator is missing: %1 (build the tree-sim target, "
                                       "or set RACE_TREE_SIM)").arg(path));
    m_process.setReadChannel(QProcess::StandardOutput);
    // The simulator's standard error goes straight to the console's, while standard output stays
    // readable here.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(path, QStringList{QStringLiteral("--auto")} + options);
    if (!m_process.waitForStarted(5000))
        throw RaceError(QStringLiteral("the tree controller simulator did not start: ") + m_process.errorString());
    // Its first line names the pseudo-terminal.
    const QDeadlineTimer deadline(10000);
    while (!m_process.canReadLine()) {
        // waitForReadyRead also returns false if the process exits, so a dead simulator fails here
        // instead of looping.
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            throw RaceError(QStringLiteral("the tree controller simulator did not name its port"));
    }
    const QString first = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    if (!first.startsWith(QLatin1String("PTY ")))
        throw RaceError(QStringLiteral("the tree controller simulator said \"%1\" instead of its port").arg(first));
    // From here on its trace is of no use to the demonstration; keep the pipe from filling.
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] { m_process.readAll(); });
    // mid(4) drops the "PTY " prefix, leaving only the port.
    return first.mid(4);
}
