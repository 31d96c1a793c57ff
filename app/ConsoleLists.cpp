// The printed lists of the "Relatorios" menu besides the classifications.
#include "app/ConsoleApp.h"

#include "data/DataModule.h"
#include "registration/ui/TfrmBuscaPiloto.h"
#include "reports/ReportSink.h"
#include "reports/ui/ListPreviews.h"
#include "reports/ui/TfrmPrintPilotosCateg.h"
#include "reports/ui/TfrmPrintResultJeep.h"
#include "reports/ui/TfrmPrintTempPiloto.h"

#include <QAction>

void ConsoleApp::wireLists(OperatorDialogs &dialogs)
{
    auto menu = [this](const QString &name, std::function<void()> open) {
        if (auto *action = m_window.findChild<QAction *>(name)) {
            action->setEnabled(true);
            action->setProperty("pending", false);
            connect(action, &QAction::triggered, this, [this, open] { guarded(open); });
        }
    };
    for (const ListPreviews::MenuItem &item : ListPreviews::menuItems())
        menu(item.action, [this, list = item.list] {
            ListPreviews::preview(list, m_connection, m_state.codEvento, *m_reportSink);
        });
    auto services = [this, &dialogs] {
        return ListWindow::Services{m_connection, dialogs, *m_reportSink, [this](const QString &m) { m_errors.report(m); }};
    };
    auto category = [this] { return m_dm.qryCategoria->value(QStringLiteral("CODIGO")).toInt(); };
    menu(QStringLiteral("PilotosportegoriaC1"), [this, services, category] {
        TfrmPrintPilotosCateg window(services(), m_state.codEvento, category(), &m_window);
        window.exec();
    });
    menu(QStringLiteral("temposJeep1"), [this, services, category] {
        TfrmPrintResultJeep window(services(), m_state.codEvento, category(), &m_window);
        window.exec();
    });
    menu(QStringLiteral("emposdoPiloto1"), [this, &dialogs] {
        TfrmPrintTempPiloto::preview(
            m_connection, m_state.codEvento,
            [this] { return TfrmBuscaPiloto::choose(m_connection, m_dm.currentChampionship(), &m_window); },
            *m_reportSink, dialogs);
    });
}
