#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

// What the command line asks the program to do. It is read before any window, display or
// database is touched, so a script that asks for help or mistypes an option gets its answer
// at once instead of a console waiting for a login.
class CommandLine
{
public:
    enum class Action { OpenConsole, RunDemo, Export, ShowHelp, ShowVersion, Refuse };

    // arguments[0] is the program, as in QCoreApplication::arguments().
    static CommandLine parse(const QStringList &arguments);
    static QStringList fromArgv(int argc, char **argv);
    static QString usage();
    // The printed lists "--export" writes as one PDF each.
    static QStringList listNames();
    static bool isList(const QString &report);

    Action action() const { return m_action; }
    // Help, version and refusals end the program before it starts anything.
    bool endsHere() const;
    int exitCode() const;
    QString standardOutput() const;
    QString standardError() const;

    // --export: what to write ("classification", "strips", "cards" or a list), of which event (0: the
    // one open in the console), by which criterion (classification), which category (cards),
    // into which folder (empty: the program folder's).
    struct Export
    {
        QString report;
        int event = 0;
        int criterion = 0;
        QString category;
        QString folder;
    };
    const Export &exportRequest() const { return m_export; }
    // --demo bracket N: the bracket's number of cars (0: the one-pairing self-test).
    int demoBracket() const { return m_demoBracket; }

private:
    void readExport(const QCommandLineParser &parser);
    void readDemoBracket(const QStringList &arguments);

    Action m_action = Action::OpenConsole;
    QString m_error;
    Export m_export;
    int m_demoBracket = 0;
};
