#pragma once

#include "data/DbSettings.h"
#include "net/ServerDiscovery.h"

#include <QString>

#include <memory>
#include <optional>

class ConsoleApp;
class OperatorDialogs;
class RaceConnection;
class TDM;
class TfrmAbertura;

// The program's entry: the splash with the discovery, the database, the console with its
// network role, the chosen host, the base rows, login, event selection and the vehicles.
// What it builds stays alive for the message loop; the splash goes at the end.
struct UnattendedLogin
{
    QString user;
    QString password;
};

class EntrySequence
{
public:
    struct Options
    {
        DiscoverySettings discovery;
        DbSettings database;
        QString iniPath = QStringLiteral("bd.ini");
        quint16 hubPort = 3335;
        // Set for the demonstration run: this login instead of the login window, and the
        // most recent event instead of the event selection window.
        std::optional<UnattendedLogin> unattended;
    };
    enum class Outcome { Run, Cancelled, Failed };

    explicit EntrySequence(OperatorDialogs &dialogs);
    ~EntrySequence();

    // Shows the error of a step that cannot be done and answers Failed.
    Outcome run(const Options &options);

    ConsoleApp *console() const { return m_console.get(); }
    TDM *dataModule() const { return m_dm.get(); }
    RaceConnection *connection() const { return m_connection.get(); }
    // Alive until the sequence ends.
    TfrmAbertura *splash() const { return m_splash.get(); }

private:
    Outcome fail(const QString &message);
    Outcome afterConnecting(const DiscoveryResult &found, const Options &options);
    Outcome logIn(const Options &options);
    Outcome chooseEvent(const Options &options);

    OperatorDialogs &m_dialogs;
    std::unique_ptr<TfrmAbertura> m_splash;
    std::unique_ptr<RaceConnection> m_connection;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<ConsoleApp> m_console;
};
