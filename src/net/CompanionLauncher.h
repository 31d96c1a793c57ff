#pragma once

#include <QString>

#include <functional>

class OperatorDialogs;

// A companion program of the console: its file in the program folder and the notice shown
// when it already runs.
struct Companion
{
    QString file;
    QString runningNotice;

    static Companion whatsApp();    // double click on "WhatsApp"
    static Companion nuvix();       // double click on "Nuvix"
    static Companion webTransfer(); // toolbar button "Web"
    static Companion updater();     // "Verificar Atuliazação" and the start-up check
};

// Starts companion programs from the program folder, one copy each. A program is started by
// its absolute path, with no search path and no shell, in the program folder, and without
// parameters.
class CompanionLauncher
{
public:
    enum class Outcome { Started, AlreadyRunning, Missing, Failed };
    struct Result
    {
        Outcome outcome;
        qint64 pid = 0; // of the started program
    };
    using RunningCheck = std::function<bool(const QString &programFile)>;

    // The program folder is read at each launch (ProgramFolder), so it follows the setting.
    explicit CompanionLauncher(OperatorDialogs &dialogs, RunningCheck isRunning = {});

    Result launch(const Companion &companion);

    static QString missingMessage(const QString &path);
    static QString failedMessage(const QString &path, const QString &error);

private:
    OperatorDialogs &m_dialogs;
    RunningCheck m_isRunning;
};
