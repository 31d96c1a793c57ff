#pragma once

#include "common/LogList.h"
#include "console/Countdown.h"
#include "console/PairingController.h"
#include "console/StagingController.h"
#include "console/TreeAnimation.h"
#include "console/TreeLinkController.h"
#include "console/ui/TfrmPrincipal.h"
#include "console/ui/TvScreen.h"
#include "data/DbKeepAlive.h"
#include "data/ErrorHandler.h"
#include "entry/DriverEntry.h"
#include "entry/ui/DriverEntryView.h"
#include "io/PanelLink.h"
#include "io/PanelPort.h"
#include "io/SerialLink.h"
#include "live/LiveResults.h"
#include "net/CompanionIndicators.h"
#include "net/CompanionLauncher.h"
#include "net/CompanionLink.h"
#include "net/HttpPushListener.h"
#include "partner/PartnerStation.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "results/RunSaver.h"
#include "tree/TreeMessageHandler.h"
#include "tree/TreeReceiver.h"
#include "tree/TreeTextGate.h"
#include "weather/WeatherStation.h"

#include <QObject>

#include <memory>

class OperatorDialogs;
class RaceConnection;
class ReportSink;
class TDM;
class TfrmCadVeiculo;
class TicketPrinter;
class ControllerSettings;
class StationSettings;
class QDialog;

// The console assembled: the window, the shared state and the collaborators that act on it,
// wired to each other. One per program; tests build their own on a free hub port.
class ConsoleApp : public QObject
{
    Q_OBJECT
public:
    ConsoleApp(RaceConnection &connection, TDM &dm, OperatorDialogs &dialogs, quint16 hubPort,
               QObject *parent = nullptr);
    ~ConsoleApp() override;

    TfrmPrincipal &window() { return m_window; }
    ConsoleState &state() { return m_state; }
    ConsoleDisplay &display() { return m_display; }
    LogList &debugLog() { return m_debugLog; }
    LogList &runLog() { return m_runLog; }
    LogList &partnerTxLog() { return m_partnerTxLog; }
    LogList &partnerRxLog() { return m_partnerRxLog; }
    SerialLink &treeLink() { return m_tree; }
    CompanionLink &companions() { return m_companions; }
    // btnMiniPlacar's TV scoreboard, written by the console while it is open.
    TvScreen &tv() { return m_tv; }
    ErrorHandler &errors() { return m_errors; }
    DbKeepAlive &keepAlive() { return m_keepAlive; }
    DriverEntry &driverEntry() { return *m_entry; }
    CompanionLauncher &launcher() { return m_launcher; }
    CompanionIndicators &companionIndicators() { return m_indicators; }
    // IdHTTPServer1; its port is a setting (8090 by default).
    HttpPushListener &httpListener() { return m_http; }
    // The live results page (port 8091 by default, off unless enabled).
    LiveResults &liveResults() { return m_live; }
    // The partner controller (equipment 'P'): Modem_Ser, its commands and time reading.
    PartnerStation &partner() { return *m_partner; }
    PairingController &pairing() { return *m_pairing; }
    StagingController &staging() { return *m_staging; }
    RunSaver &saver() { return *m_saver; }
    // btnTicketClick of the console.
    TicketPrinter &tickets() { return *m_tickets; }
    // The weather station and its port, connected from the settings window.
    WeatherStation &weather() { return *m_weather; }
    SerialLink &weatherLink() { return m_weatherLink; }
    ControllerSettings &controllerSettings() { return *m_controllerSettings; }
    // "Configurações" while it is open (modal), else null.
    QDialog *settingsWindow() const { return m_settingsWindow; }

    // Reads the championship and event now current in the data module.
    void loadRaceContext();
    // Start-up: this PC's network role, asking whether it is the main computer when no
    // server answered; the main computer answers the discovery until the console goes.
    void chooseNetworkRole(OperatorDialogs &dialogs, quint16 discoveryPort);
    // Each activation of the window: the version, the championship's controls, the
    // configured split captions, and the companion hub and its own client.
    void activationDuties();
    // The interface language chosen at login or in the settings window (configuracao.IDIOMA):
    // the window's fixed captions and the state's captions in it. Live displays keep their
    // values; a code that names no language changes nothing.
    void applyLanguage(const QString &code);
    // Start-up: the status bar names the database server once the host is chosen.
    void showDatabaseServer();
    // Start-up, once the organizer row is open: the updater starts when the last contact with
    // the site (DT_CONEX_SITE) is older than today.
    void checkUpdaterDue();

private:
    // Runs an operator action; an error goes to the program-wide handler and the console goes on.
    void guarded(const std::function<void()> &action);
    void wireWindow();
    // A menu item the console answers: enabled from now on (the championship's states then
    // apply), its window opened under the program-wide error handler.
    void answerMenu(const QString &name, std::function<void()> open);
    void wireDriverEntry(OperatorDialogs &dialogs);
    void wireCompanions();
    void wirePartner(OperatorDialogs &dialogs);
    void wireStaging(OperatorDialogs &dialogs);
    void wireSaving(OperatorDialogs &dialogs);
    void wireRegistration();
    // The vehicle window's term printing and online import.
    void wireVehicleWindow(TfrmCadVeiculo &window, OperatorDialogs &dialogs);
    void wireReports(OperatorDialogs &dialogs);
    void wireImages(OperatorDialogs &dialogs);
    void wireCompetition(OperatorDialogs &dialogs);
    void wireWeather();
    void wireSettings(OperatorDialogs &dialogs);
    void openSettings(OperatorDialogs &dialogs);
    void settingsClosed(StationSettings &settings, const QString &equipmentBefore);
    void connectWeather(const QString &port);
    void wireAdjustments(OperatorDialogs &dialogs);
    void wireLists(OperatorDialogs &dialogs);
    // The live results page: started at start-up when bd.ini or the environment enable it.
    void wireLiveResults();
    // Starts or stops the page; whether it runs now.
    bool switchLiveResults(bool on);
    // The page's category classifications read again (at its start and after each save).
    void refreshLiveStandings();
    void exportSchema();
    void showEventTitle();
    void startUpDuties();

    RaceConnection &m_connection;
    TDM &m_dm;
    LogList m_debugLog;   // Memo1
    LogList m_runLog;     // Memo2, the event log
    LogList m_rxDebugLog; // the hidden list of controller lines and marks
    // The partner debug console: emptied before every exchange with the partner controller.
    LogList m_partnerTxLog;
    LogList m_partnerRxLog;
    ConsoleDisplay m_display;
    ConsoleState m_state;
    TfrmPrincipal m_window;
    ErrorHandler m_errors;
    SerialLink m_tree;
    SerialLink m_panel;
    PanelPort m_panelOut; // what the console writes to the lane display panel
    TvScreen m_tv;
    CompanionLink m_companions;
    TreeMessageHandler m_handler;
    TreeReceiver m_receiver;
    TreeLinkController m_link;
    TreeTextGate m_treeTexts; // driver entry's and pairing's texts for the tree controller
    DbKeepAlive m_keepAlive;
    CompanionLauncher m_launcher;
    CompanionIndicators m_indicators;
    HttpPushListener m_http;
    LiveResults m_live{m_state, m_display};
    quint16 m_livePort = LiveServer::kDefaultPort;
    std::unique_ptr<DriverEntry> m_entry;
    std::unique_ptr<DriverEntryView> m_entryView;
    std::unique_ptr<PartnerStation> m_partner;
    std::unique_ptr<StagingController> m_staging;
    std::unique_ptr<PairingController> m_pairing;
    std::unique_ptr<TreeAnimation> m_treeAnimation;
    std::unique_ptr<Countdown> m_countdown;
    std::unique_ptr<PanelLink> m_panelLink;
    std::unique_ptr<RunSaver> m_saver;
    std::unique_ptr<ReportSink> m_reportSink;
    std::unique_ptr<TicketPrinter> m_tickets;
    SerialLink m_weatherLink{QStringLiteral("VaCommEstacao")};
    std::unique_ptr<WeatherStation> m_weather;
    std::unique_ptr<ControllerSettings> m_controllerSettings;
    QDialog *m_settingsWindow = nullptr;
};
