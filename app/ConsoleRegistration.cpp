// The registration windows of the "Cadastros" menu and the about box, opened from the console.
#include "app/ConsoleApp.h"

#include "data/DataModule.h"
#include "platform/ui/MessageBoxDialogs.h"
#include "registration/ui/TfrmCadCampeonatos.h"
#include "registration/ui/TfrmCadCategoria.h"
#include "registration/ui/TfrmCadEvento.h"
#include "registration/ui/TfrmCadVeiculo.h"
#include "registration/ui/TfrmOrganizador.h"
#include "registration/ui/TfrmSobre.h"

namespace {
// Shows a window modally with its message boxes over it and its errors in the console's log.
template <typename Window, typename Make>
void runModal(Make make, const std::function<void(const QString &)> &report)
{
    // The dialogs are declared before the window, so the window is destroyed first when the
    // function returns, and the dialogs outlive it.
    MessageBoxDialogs dialogs;
    std::unique_ptr<Window> window = make(dialogs);
    // The window is made first because the dialogs can only be placed over it once it exists. The
    // factory already holds the dialogs by reference.
    dialogs.setParent(window.get());
    window->session().reportError = report;
    window->exec();
}
} // namespace

// Connects each registration request of the main window to a modal window. Every handler except
// the about box runs inside guarded, and all of them share copies of one report function.
void ConsoleApp::wireRegistration()
{
    const std::function<void(const QString &)> report = [this](const QString &m) { m_errors.report(m); };
    connect(&m_window, &TfrmPrincipal::vehiclesRequested, this, [this, report] {
        guarded([&] {
            runModal<TfrmCadVeiculo>(
                [this](OperatorDialogs &d) {
                    // The vehicle window gets its term printing and online import actions before
                    // it runs.
                    auto window = std::make_unique<TfrmCadVeiculo>(m_dm, d, &m_window);
                    wireVehicleWindow(*window, d);
                    return window;
                },
                report);
            // The data module's vehicles as saved in the window.
            m_dm.qryVeiculo->close();
            // Rebinding the current championship before reopening means the reopened query lists
            // that championship's vehicles, including rows changed in the window.
            m_dm.qryVeiculo->setParam(QStringLiteral("cod_camp"), m_dm.currentChampionship());
            m_dm.qryVeiculo->open();
        });
    });
    connect(&m_window, &TfrmPrincipal::categoriesRequested, this, [this, report] {
        guarded([&] {
            // After the window closes, each lane's category query is refreshed only if it is open.
            // A lane whose query was never opened is left closed.
            runModal<TfrmCadCategoria>(
                [this](OperatorDialogs &d) { return std::make_unique<TfrmCadCategoria>(m_dm, d, &m_window); }, report);
            // The lanes' categories as saved in the window (minimum times, panel texts, modes).
            for (const QChar lane : {QLatin1Char('A'), QLatin1Char('B')})
                if (NamedQuery *category = m_entry->sources(lane).qryCat; category->isOpen())
                    category->refresh();
        });
    });
    connect(&m_window, &TfrmPrincipal::championshipsRequested, this, [this, report] {
        guarded([&] {
            runModal<TfrmCadCampeonatos>(
                [this](OperatorDialogs &d) {
                    // The championship and event windows take the connection and the current code,
                    // not the data module.
                    return std::make_unique<TfrmCadCampeonatos>(m_connection, d, m_dm.currentChampionship(), &m_window);
                },
                report);
        });
    });
    connect(&m_window, &TfrmPrincipal::eventsRequested, this, [this, report] {
        guarded([&] {
            runModal<TfrmCadEvento>(
                [this](OperatorDialogs &d) {
                    return std::make_unique<TfrmCadEvento>(m_connection, d, m_dm.currentEvent(), &m_window);
                },
                report);
        });
    });
    connect(&m_window, &TfrmPrincipal::organizerRequested, this, [this, report] {
        guarded([&] {
            runModal<TfrmOrganizador>(
                [this](OperatorDialogs &d) { return std::make_unique<TfrmOrganizador>(m_dm, d, &m_window); }, report);
        });
    });
    // The about box is neither run through guarded nor given an error reporter.
    connect(&m_window, &TfrmPrincipal::aboutRequested, this, [this] {
        TfrmSobre about(&m_window);
        about.exec();
    });
}
