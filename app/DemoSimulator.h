#pragma once

#include <QProcess>
#include <QString>

// The tree controller simulator the demonstration races against, started next to the
// console (build/tools/tree-sim, the installed tree-sim beside it, or RACE_TREE_SIM) on a
// pseudo-terminal of its own.
class DemoSimulator
{
public:
    ~DemoSimulator();

    // Starts it and answers its port; throws RaceError with the reason when it cannot.
    QString start();
    static QString program();

private:
    QProcess m_process;
};
