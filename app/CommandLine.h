#pragma once

#include <QString>
#include <QStringList>

// What the command line asks the program to do. It is read before any window, display or
// database is touched, so a script that asks for help or mistypes an option gets its answer
// at once instead of a console waiting for a login.
class CommandLine
{
public:
    enum class Action { OpenConsole, RunDemo, ShowHelp, ShowVersion, Refuse };

    // arguments[0] is the program, as in QCoreApplication::arguments().
    static CommandLine parse(const QStringList &arguments);
    static QStringList fromArgv(int argc, char **argv);
    static QString usage();

    Action action() const { return m_action; }
    // Help, version and refusals end the program before it starts anything.
    bool endsHere() const;
    int exitCode() const;
    QString standardOutput() const;
    QString standardError() const;

private:
    Action m_action = Action::OpenConsole;
    QString m_error;
};
