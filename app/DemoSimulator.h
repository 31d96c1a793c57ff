#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The tree controller simulator the demonstration races against, started next to the
// console (build/tools/tree-sim, the installed tree-sim beside it, or RACE_TREE_SIM) on a
// pseudo-terminal of its own.
class DemoSimulator
{
public:
    ~DemoSimulator();

    // Starts it (with options beyond --auto, e.g. --run-ms) and answers its port; throws
    // RaceError with the reason when it cannot.
    QString start(const QStringList &options = {});
    static QString program();

private:
    QProcess m_process;
};
