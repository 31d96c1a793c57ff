/*
 * Assembles the running console. The constructor hands the shared ConsoleState, ConsoleDisplay and
 * logs to the tree link, panel port, TV screen, companion link, message handler and keep-alive,
 * then connects signals and runs every wire* step, startUpDuties and the keep-alive. Operator
 * actions and incoming controller bytes run through guarded, which turns a thrown std::exception
 * into a report to ErrorHandler so the console keeps running. Menu items go live only through
 * answerMenu. chooseNetworkRole, loadRaceContext, checkUpdaterDue and applyLanguage are start-up
 * steps called from outside, after construction.
 */
#include "app/ConsoleApp.h"

#include "common/ConsoleLog.h"
#include "common/ProgramFolder.h"
#include "console/ConsoleActivation.h"
#include "console/ControllerSettings.h"
#include "data/DataModule.h"
#include "data/RaceConnection.h"
#include "data/SchemaExport.h"
#include "data/StartupSequence.h"
#include "i18n/Language.h"
#include "i18n/ui/CaptionApplier.h"
#include "net/DiscoveryAnswerer.h"
#include "net/UpdaterCheck.h"
#include "partner/ui/PartnerPanelView.h"
#include "platform/Clock.h"
#include "platform/ui/QtLanguage.h"
#include "race/CategoryPosition.h"
#include "race/StateDisplay.h"
#include "registration/ui/TfrmBuscaCateg.h"
#include "reports/ReportSink.h"
#include "reports/TicketPrinter.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Members are built in the header's declaration order, not in this list's order. m_window,
// m_panelOut and m_handler rely on m_display, the logs, m_state, m_companions, m_tree, m_panelOut
// and m_tv being declared before them. The m_treeTexts predicate calls m_link.equipment, which is
// assigned only later in the body, so it must not run during construction.
ConsoleApp::ConsoleApp(RaceConnection &connection, TDM &dm, OperatorDialogs &dialogs, quint16 hubPort,
                       QObject *parent)
    : QObject(parent), m_connection(connection), m_dm(dm), m_window(m_display, m_debugLog, m_runLog),
      m_errors(m_runLog), m_tree(QStringLiteral("VaComm1")), m_panel(QStringLiteral("VaComm2")),
      m_panelOut(m_panel, m_state.panelOn, [this](const QString &m) { m_errors.report(m); }),
      m_tv(m_state), m_companions(m_debugLog, hubPort),
      m_handler(TreeMessageContext{m_state, m_display, m_companions.sender(), m_tree, &m_panelOut, &m_tv, m_debugLog,
                                   m_runLog, m_rxDebugLog, CategoryPosition::forConsole(connection, m_state), {},
                                   [this](const QString &m) { m_errors.report(m); }}),
      m_receiver(m_handler), m_link(m_tree, m_state, m_display, dialogs),
      m_treeTexts(m_tree, [this] { return m_link.equipment() != QLatin1String("P"); }),
      m_keepAlive(connection, m_debugLog, [this](const QString &m) { m_errors.report(m); }),
      m_launcher(dialogs),
      m_indicators([this](const QString &control, const QColor &color) { m_display.setColor(control, color); })
{
    // ErrorHandler's status messages go to status panel 0.
    connect(&m_errors, &ErrorHandler::statusMessage, &m_window,
            [this](const QString &m) { m_window.setStatusPanel(0, m); });
    // Bytes from the tree controller are handled under guarded, so an exception while handling
    // them is reported instead of escaping the Qt slot.
    connect(&m_tree, &SerialLink::received, this,
            [this](const QByteArray &bytes) { guarded([&] { m_receiver.onBytes(bytes); }); });
    // A pulled cable: told once, the port closed, "Conectar" ready for when it is back.
    connect(&m_tree, &SerialLink::lost, this, [this](const QString &reason) {
        // false leaves the partner controller's port open, the same as a disconnect request that
        // does not include the partner.
        m_link.disconnect(false);
        m_errors.report(reason);
    });
    connect(&m_companions.hub(), &CompanionHub::startFailed, &m_errors, &ErrorHandler::report);
    connect(&m_window, &TfrmPrincipal::unknownControl, &m_errors, &ErrorHandler::report);
    // The hub's WhatsApp status turns spEnviaWhats green when on and red when off.
    connect(&m_companions.hub(), &CompanionHub::whatsStatusReceived, this, [this](bool on) {
        m_display.setColor(QStringLiteral("spEnviaWhats"), on ? QColor(0, 128, 0) : QColor(255, 0, 0));
    });
    // The greeting is read from the current championship and event rows each time the hub asks,
    // not once here.
    m_companions.hub().setGreetingProvider([this] {
        return CompanionGreeting{m_dm.qryCampeonato->value(QStringLiteral("CAMPEONATO")).toString(),
                                 m_dm.qryEvento->value(QStringLiteral("EVENTO")).toString(),
                                 m_dm.qryEvento->value(QStringLiteral("LOCAL")).toString()};
    });
    // An empty EQUIPAMENTO counts as "E". Only "P" selects the partner controller's paths, which
    // loadRaceContext and lerDadosClicked test.
    m_link.equipment = [this] {
        const QString e = m_dm.qryConfiguracao->value(QStringLiteral("EQUIPAMENTO")).toString();
        return e.isEmpty() ? QStringLiteral("E") : e;
    };
    // wireDriverEntry creates m_entry, which loadRaceContext later dereferences. The steps run in
    // this order, once, before startUpDuties.
    wireWindow();
    wireDriverEntry(dialogs);
    wireCompanions();
    wirePartner(dialogs);
    wireStaging(dialogs);
    wireReports(dialogs);
    wireSaving(dialogs);
    wireRegistration();
    wireImages(dialogs);
    wireCompetition(dialogs);
    wireWeather();
    wireSettings(dialogs);
    wireAdjustments(dialogs);
    wireLists(dialogs);
    wireLiveResults();
    startUpDuties();
    m_keepAlive.start();
}

ConsoleApp::~ConsoleApp() = default;

void ConsoleApp::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        // A RaceError's own message is preferred over what(). Exceptions not derived from
        // std::exception are not caught here.
        const auto *race = dynamic_cast<const RaceError *>(&e);
        m_errors.report(race ? race->message() : QString::fromStdString(e.what()));
    }
}

void ConsoleApp::answerMenu(const QString &name, std::function<void()> open)
{
    // Actions are found by objectName among the window's children. A name with no action is
    // ignored without a report.
    QAction *action = m_window.findChild<QAction *>(name);
    if (!action)
        return;
    action->setEnabled(true);
    action->setProperty("pending", false);
    // The handler is moved into the connection and runs under guarded on each trigger.
    connect(action, &QAction::triggered, this, [this, open = std::move(open)] { guarded(open); });
}

void ConsoleApp::wireWindow()
{
    // Only connecting is guarded. A disconnect request calls m_link directly.
    connect(&m_window, &TfrmPrincipal::connectRequested, this,
            [this](const QString &port) { guarded([&] { m_link.btnConetaComClick(port); }); });
    connect(&m_window, &TfrmPrincipal::disconnectRequested, this,
            [this](bool alsoPartner) { m_link.disconnect(alsoPartner); });
    connect(&m_window, &TfrmPrincipal::portListOpened, this,
            [this] { m_window.fillPortList(SerialLink::availablePorts(), false); });
    connect(&m_window, &TfrmPrincipal::activated, this, [this] { guarded([this] { activationDuties(); }); });
    connect(&m_window, &TfrmPrincipal::schemaExportRequested, this, [this] { guarded([&] { exportSchema(); }); });
    // The TV button is optional. On each click the organizer row is opened if needed, and its
    // OP_MONITOR value, read as an int, is handed to the TV screen.
    if (auto *tv = m_window.findChild<QAbstractButton *>(QStringLiteral("btnMiniPlacar")))
        connect(tv, &QAbstractButton::clicked, this, [this] {
            guarded([this] {
                if (!m_dm.qryOrganizador->isOpen())
                    m_dm.qryOrganizador->open();
                m_tv.open(m_dm.qryOrganizador->value(QStringLiteral("OP_MONITOR")).toInt());
            });
        });
}

void ConsoleApp::wireCompanions()
{
    m_link.startHttpListener = [this] { m_http.startLogged(m_debugLog); };
    // launch turns one of Companion's factory functions into a slot. The factory is called on each
    // click, inside guarded, so a failed launch is reported.
    auto launch = [this](Companion (*companion)()) {
        return [this, companion] { guarded([&] { m_launcher.launch(companion()); }); };
    };
    connect(&m_window, &TfrmPrincipal::whatsAppLaunchRequested, this, launch(&Companion::whatsApp));
    connect(&m_window, &TfrmPrincipal::nuvixLaunchRequested, this, launch(&Companion::nuvix));
    connect(&m_window, &TfrmPrincipal::webTransferRequested, this, launch(&Companion::webTransfer));
    connect(&m_window, &TfrmPrincipal::updateCheckRequested, this, launch(&Companion::updater));
}

void ConsoleApp::checkUpdaterDue()
{
    if (!m_dm.qryOrganizador->isOpen())
        m_dm.qryOrganizador->open();
    // Both the last-contact value and today are read from the row and the console's Clock, so
    // tests that set the Clock decide whether the updater is due.
    const QVariant lastContact = m_dm.qryOrganizador->value(QStringLiteral("DT_CONEX_SITE"));
    const QDate today = Clock::current().now().date();
    if (!UpdaterCheck::isDue(lastContact, today))
        return;
    // A station without the updater installed starts quietly: the menu item still reports it.
    const QString updater = ProgramFolder::path() + QLatin1Char('/') + Companion::updater().file;
    // A missing updater is written to the debug log only, with no error report.
    if (!QFileInfo::exists(updater)) {
        m_debugLog.append(ConsoleLog::line(Clock::current().now(), CompanionLauncher::missingMessage(updater)));
        return;
    }
    UpdaterCheck::runIfDue(m_launcher, lastContact, today);
}

void ConsoleApp::wireDriverEntry(OperatorDialogs &dialogs)
{
    // The driver entry shares the state, display, tree text gate and panel port. Its errors go to
    // the same handler.
    m_entry = std::make_unique<DriverEntry>(EntryContext{m_state, m_display, m_companions.sender(), m_treeTexts, dialogs,
                                                         m_dm, &m_panelOut, {},
                                                         [this](const QString &m) { m_errors.report(m); }});
    m_entryView = std::make_unique<DriverEntryView>(m_window, *m_entry, m_display, m_dm);
    // Actions from the entry view run under guarded.
    m_entryView->guard = [this](const std::function<void()> &action) { guarded(action); };
    m_entryView->categorySearch = [this] {
        // The championship is taken when the search opens, not when it is wired.
        return TfrmBuscaCateg::choose(m_connection, m_dm.currentChampionship(), &m_window);
    };
    connect(&m_window, &TfrmPrincipal::functionKey, m_entryView.get(), &DriverEntryView::functionKey);
}

void ConsoleApp::startUpDuties()
{
    m_window.fillPortList(SerialLink::availablePorts(), true);
    // A simulator's pseudo-terminal is not in the system's list: scripts hand it over.
    const QString simulated = qEnvironmentVariable("RACE_TREE_PORT");
    if (!simulated.isEmpty())
        m_window.serialCombo()->setCurrentText(simulated);
    const QString today = Clock::current().now().toString(QStringLiteral("yyyyMMdd"));
    // Creates log/<today as yyyyMMdd> under the program folder, with any missing parents.
    QDir(ProgramFolder::subFolder(QStringLiteral("log"))).mkpath(today);
    StateDisplay::setPairingPhase(m_state, m_display, PairingPhase::NoLink);
    // The interval label starts at the state's Cadencia.
    m_display.setText(QStringLiteral("lblInterval"), QString::number(m_state.Cadencia));
    m_window.setStatusPanel(4, m_connection.settings().host);
}

void ConsoleApp::chooseNetworkRole(OperatorDialogs &dialogs, quint16 discoveryPort)
{
    switch (Startup::chooseNetworkRole(m_dm, dialogs)) {
    case Startup::NetworkRole::Server: {
        // A child of the console: it stops answering when the console goes.
        auto *answerer = new DiscoveryAnswerer([this] { return m_dm.IPServidor; }, this);
        QString error;
        if (!answerer->start(discoveryPort, &error)) {
            // Still the main computer (its database is here), but no station can find it.
            m_errors.report(QStringLiteral("SERVIDOR UDP não ativado na porta %1: %2").arg(discoveryPort).arg(error));
            // On failure the answerer is deleted and lblRede is left unchanged, as with an
            // undecided role.
            delete answerer;
            break;
        }
        m_debugLog.append(QStringLiteral("SERVIDOR UDP ativado"));
        m_display.setText(QStringLiteral("lblRede"), QStringLiteral("Server"));
        break;
    }
    case Startup::NetworkRole::Client:
        m_display.setText(QStringLiteral("lblRede"), QStringLiteral("Cliente"));
        break;
    case Startup::NetworkRole::Undecided:
        break;
    }
}

void ConsoleApp::activationDuties()
{
    // The version text combines the build version with the executable file's modification date.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    ConsoleActivation::apply(
        m_state, m_display,
        ActivationSettings{ConsoleActivation::versionText(QStringLiteral(NIVORAX_VERSION), program.lastModified().date()),
                           m_dm.qryConfiguracao->value(QStringLiteral("S_50M")).toString(),
                           m_dm.qryConfiguracao->value(QStringLiteral("S_100M")).toString()});
    // The companion hub is activated on every activation of the window, not once.
    m_companions.activate();
}

void ConsoleApp::showDatabaseServer() { m_window.setStatusPanel(4, m_connection.settings().host); }

void ConsoleApp::loadRaceContext()
{
    // A null or missing championship code converts to 0, which showEventTitle takes as no
    // championship.
    const QVariant camp = m_dm.qryCampeonato->value(QStringLiteral("CODIGO"));
    m_state.codCampeonato = camp.toInt();
    m_state.codEvento = m_dm.currentEvent();
    // Runs as soon as the codes are set, before the championship flags below are read.
    refreshLiveStandings();
    auto col = [this](const char *name) { return m_dm.qryCampeonato->value(QString::fromLatin1(name)); };
    // Each flag is on only when its column is exactly "S". Any other value, null included, turns
    // it off.
    m_state.campeonato.launchedStart = col("LARG_LANCADA").toString() == QLatin1String("S");
    m_state.campeonato.maxLaunchSpeed = col("VEL_MAX_LANCADO").toInt();
    m_state.campeonato.proSolo = col("PROSOLO").toString() == QLatin1String("S");
    m_state.campeonato.jeep = col("JEEP").toString() == QLatin1String("S");
    m_state.campeonato.bonus = col("BONUS").toString() == QLatin1String("S");
    // Guarded, so a failed queue refresh does not stop the equipment label, the partner buttons or
    // the title from being set.
    guarded([&] { m_entry->queued().refresh(); }); // edtNextA / edtNextB show the queued numbers
    const QString equipment = m_link.equipment();
    // The equipment label and the partner buttons both follow whether the equipment is "P".
    m_display.setText(QStringLiteral("lblEquip"), equipment == QLatin1String("P") ? QStringLiteral("KELVITRON")
                                                                                  : QStringLiteral("ZAK"));
    PartnerStation::showButtons(m_display, equipment == QLatin1String("P"));
    showEventTitle();
}

void ConsoleApp::showEventTitle()
{
    // With no championship loaded, the window keeps whatever title it already has.
    if (m_state.codCampeonato)
        m_window.setWindowTitle(QStringLiteral("KELVITRON & ZAK | ")
                                + m_dm.qryCampeonato->value(QStringLiteral("CAMPEONATO")).toString() + QStringLiteral(" - ")
                                + m_dm.qryEvento->value(QStringLiteral("EVENTO")).toString());
}

void ConsoleApp::applyLanguage(const QString &code)
{
    // A code that names no language returns before anything changes, the stored language included.
    const std::optional<Language> language = Languages::fromSetting(code);
    if (!language)
        return;
    m_state.language = *language;
    // English is Qt's own: no translation loads, and Qt's texts stay in English.
    QtLanguage::use(Languages::qtLocale(*language));
    CaptionApplier::apply(m_window, *language);
    StateDisplay::showCaptions(m_state, m_display);
    // m_countdown is dereferenced here, so applyLanguage must not be called before it is created.
    m_countdown->setLanguage(*language);
    // The event's name outranks the program's in the title, and the configured split names and
    // a rolling start's "Vel. Inic" outrank the table: the activation puts them back.
    showEventTitle();
    // These two run last because CaptionApplier overwrites the title and the split captions that
    // they set again.
    activationDuties();
}

void ConsoleApp::exportSchema()
{
    // One timestamp serves both the exported file and the log line, so the two agree.
    const QDateTime now = Clock::current().now();
    const QString file = SchemaExport::write(m_connection, ProgramFolder::path(), now);
    m_debugLog.append(now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(": Estrutura exportada para: ") + file);
}

void ConsoleApp::wirePartner(OperatorDialogs &dialogs)
{
    // The partner station is created here. Its transmit and receive logs are the ones the partner
    // panel view shows.
    m_partner = std::make_unique<PartnerStation>(m_state, m_display, m_companions.sender(), dialogs, m_partnerTxLog,
                                                 m_partnerRxLog);
    m_partner->link().notice = [this](const QString &m) { m_rxDebugLog.append(m); };
    m_partner->context().tv = &m_tv;
    m_partner->commands().reportError = [this](const QString &m) { m_errors.report(m); };
    // The tree link controller opens and closes the partner's port through these two callbacks.
    m_link.connectPartner = [this](const QString &port) { m_partner->connector().connectPort(port); };
    m_link.closePartner = [this] { m_partner->connector().close(); };
    // Losing the partner is handled like losing the tree controller's cable: the tree link
    // disconnects without the partner, and the reason is reported.
    connect(m_partner.get(), &PartnerStation::lost, this, [this](const QString &reason) {
        m_link.disconnect(false);
        m_errors.report(reason);
    });
    auto *view = PartnerPanelView::attach(m_window, m_partner->panel(), m_display, m_partnerTxLog, m_partnerRxLog);
    // on connects one panel signal to one action on the current m_partner, run under guarded.
    auto on = [this, view](auto signal, auto action) {
        connect(view, signal, this, [this, action] { guarded([&] { action(*m_partner); }); });
    };
    on(&PartnerPanelView::zerarClicked, [](PartnerStation &p) { p.commands().SB_ZerarClick(); });
    on(&PartnerPanelView::alinharClicked, [](PartnerStation &p) { p.commands().SB_AlinharClick(); });
    on(&PartnerPanelView::largarClicked, [](PartnerStation &p) { p.commands().SB_LargarClick(); });
    on(&PartnerPanelView::readLeftClicked, [](PartnerStation &p) { p.reading().Ler_Tempo_Esq(); });
    on(&PartnerPanelView::readRightClicked, [](PartnerStation &p) { p.reading().Ler_Tempo_Dir(); });
    on(&PartnerPanelView::ledSendClicked, [](PartnerStation &p) { p.commands().Env_Placar('#'); });
    // Reading the data is ignored unless the equipment is "P".
    connect(view, &PartnerPanelView::lerDadosClicked, this, [this] {
        if (m_link.equipment() == QLatin1String("P"))
            guarded([&] { m_partner->reading().lerDados(); });
    });
    // The panel view's debug lines go to the main debug log.
    connect(view, &PartnerPanelView::debugLine, &m_debugLog, &LogList::append);
}
