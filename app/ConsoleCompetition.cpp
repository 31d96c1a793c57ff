// The bracket windows of the "Cadastros" menu.
#include "app/ConsoleApp.h"

#include "competition/ui/TfrmMataMata.h"
#include "competition/ui/TfrmMataMata_class.h"
#include "reports/ui/PrinterSink.h"
#include "data/DataModule.h"

#include <QAction>

void ConsoleApp::wireCompetition(OperatorDialogs &dialogs)
{
    auto report = [this](const QString &m) { m_errors.report(m); };
    auto menu = [this](const char *name, std::function<void()> open) {
        if (auto *action = m_window.findChild<QAction *>(QString::fromLatin1(name))) {
            action->setEnabled(true);
            action->setProperty("pending", false);
            connect(action, &QAction::triggered, this, [this, open] { guarded(open); });
        }
    };
    menu("MataMata1", [this, &dialogs, report] {
        TfrmMataMata window(m_connection, dialogs, m_dm.currentChampionship(), m_state.codEvento, &m_window);
        window.reportError = report;
        window.exec();
    });
    menu("MataMataClass1", [this, &dialogs, report] {
        TfrmMataMata_class window(m_connection, dialogs, *m_reportSink, m_dm.currentChampionship(), m_state.codEvento,
                                  &m_window);
        window.session().reportError = report;
        window.exec();
    });
}
