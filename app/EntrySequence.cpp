/*
 * Starts the program. It shows the splash, looks for a main computer on the LAN, rewrites the ini
 * file, opens the database connection, builds the data module and the console, then logs in and
 * chooses an event, either through dialogs or unattended. A failure is shown through the operator
 * dialogs, the splash is closed, and the result is Failed. A cancelled login or event dialog gives
 * Cancelled. The sequence owns the connection, the data module and the console, which are built in
 * that order because each uses the one before.
 */
#include "app/EntrySequence.h"

#include "app/ConsoleApp.h"
#include "data/DataModule.h"
#include "data/EventList.h"
#include "data/NamedQuery.h"
#include "data/RaceConnection.h"
#include "data/StartupSequence.h"
#include "data/ui/TfrmBuscaEvento.h"
#include "data/ui/TfrmLogin.h"
#include "net/BdIni.h"
#include "net/ui/TfrmAbertura.h"
#include "platform/ui/MessageBoxDialogs.h"

EntrySequence::EntrySequence(OperatorDialogs &dialogs) : m_dialogs(dialogs) {}

// The console goes before the data module and the connection it uses.
EntrySequence::~EntrySequence()
{
    m_console.reset();
    m_dm.reset();
    m_connection.reset();
}

EntrySequence::Outcome EntrySequence::fail(const QString &message)
{
    // Every early failure goes through here, so the operator always sees the message and no splash
    // window is left open.
    m_dialogs.inform(message, QStringLiteral("NIVORAX - Kelvitron ZAK"), OperatorDialogs::Icon::Error);
    m_splash.reset();
    return Outcome::Failed;
}

namespace {
// Message boxes sit on the window in front: the splash during the start-up, then the console.
void parentDialogs(OperatorDialogs &dialogs, QWidget *parent)
{
    // Only message-box dialogs take a parent. Other OperatorDialogs, such as the demonstration's,
    // are left as they are.
    if (auto *boxes = dynamic_cast<MessageBoxDialogs *>(&dialogs))
        boxes->setParent(parent);
}
} // namespace

EntrySequence::Outcome EntrySequence::run(const Options &options)
{
    // The splash asks the LAN for a main computer while it is created.
    m_splash = std::make_unique<TfrmAbertura>();
    const DiscoveryResult found = ServerDiscovery(options.discovery).run();
    m_splash->showDiscovery(found);
    try {
        // The ini file is rewritten from the discovery result. A RaceError from the rewrite ends
        // the start-up through fail.
        BdIni::rewrite(options.iniPath, found.found, found.address);
    } catch (const RaceError &e) {
        return fail(e.message());
    }
    m_splash->show();
    m_splash->repaint();
    parentDialogs(m_dialogs, m_splash.get());

    m_splash->setStatus(QStringLiteral("Acessando o Banco de Dados"));
    m_connection = std::make_unique<RaceConnection>();
    m_connection->setSettings(options.database);
    QString error;
    // tryOpen fills in the error text that fail shows.
    if (!m_connection->tryOpen(&error))
        return fail(error);
    m_dm = std::make_unique<TDM>(*m_connection, m_dialogs);
    m_splash->advance();
    m_dm->ServidorEncontrado = found.found ? QStringLiteral("S") : QStringLiteral("N");

    m_splash->setStatus(QStringLiteral("Carregando Banco de Dados"));
    m_splash->advance();
    m_splash->setStatus(QStringLiteral("Carregando: Tela Principal"));
    m_console = std::make_unique<ConsoleApp>(*m_connection, *m_dm, m_dialogs, options.hubPort);
    m_console->chooseNetworkRole(m_dialogs, options.discovery.port);
    // Discovery problems are reported only once the console's error handler exists.
    for (const QString &problem : found.problems)
        m_console->errors().report(problem);
    m_splash->advance();

    Outcome outcome;
    try {
        // The Startup steps throw RaceError on failure, and this catch turns that into a shown
        // message and Failed.
        outcome = afterConnecting(found, options);
    } catch (const RaceError &e) {
        return fail(e.message());
    }
    if (outcome != Outcome::Run) {
        m_splash.reset();
        return outcome;
    }
    m_splash->setStatus(QStringLiteral("Finalizando"));
    // Dialogs are reparented to the console window before the splash is destroyed, so later boxes
    // sit on the console.
    parentDialogs(m_dialogs, &m_console->window());
    m_splash.reset();
    // The interface language comes from the IDIOMA column of the configuration query.
    m_console->applyLanguage(m_dm->qryConfiguracao->value(QStringLiteral("IDIOMA")).toString());
    m_console->loadRaceContext();
    m_console->window().show();
    return Outcome::Run;
}

EntrySequence::Outcome EntrySequence::afterConnecting(const DiscoveryResult &found, const Options &options)
{
    Startup::connectToServer(*m_dm, found.address, options.database.host);
    m_console->showDatabaseServer();
    Startup::openBaseRows(*m_dm);
    m_console->checkUpdaterDue();

    m_splash->setStatus(QStringLiteral("Realizando Login"));
    m_splash->advance();
    if (const Outcome o = logIn(options); o != Outcome::Run)
        return o;
    m_splash->setStatus(QStringLiteral("Selecionando Evento / Etapa"));
    m_splash->advance();
    if (const Outcome o = chooseEvent(options); o != Outcome::Run)
        return o;
    Startup::reopenVehicles(*m_dm);
    return Outcome::Run;
}

EntrySequence::Outcome EntrySequence::logIn(const Options &options)
{
    // Unattended runs check the given credentials directly. A rejection fails with the
    // login-failed text instead of showing a dialog.
    if (options.unattended) {
        if (!Startup::checkLogin(*m_dm, options.unattended->user, options.unattended->password))
            return fail(Startup::loginFailedText());
        return Outcome::Run;
    }
    TfrmLogin login(*m_dm, m_dialogs);
    return login.exec() == QDialog::Accepted ? Outcome::Run : Outcome::Cancelled;
}

EntrySequence::Outcome EntrySequence::chooseEvent(const Options &options)
{
    if (options.unattended) {
        // Unattended runs search the event list as on activation with an empty filter. A false
        // result from choose means no event could be chosen.
        NamedQuery list(QStringLiteral("qryBuscaEvento"), m_dm->connection(), QString());
        EventList::search(list, EventList::Search::OnActivation, QString());
        if (!EventList::choose(*m_dm, list))
            return fail(QStringLiteral("Nenhum evento cadastrado."));
        return Outcome::Run;
    }
    TfrmBuscaEvento events(*m_dm);
    return events.exec() == QDialog::Accepted ? Outcome::Run : Outcome::Cancelled;
}
