// The printed lists of the "Relatorios" menu besides the classifications.
#include "app/ConsoleApp.h"

#include "data/DataModule.h"
#include "registration/ui/TfrmBuscaPiloto.h"
#include "reports/ReportSink.h"
#include "reports/ui/ListPreviews.h"
#include "reports/ui/TfrmPrintPilotosCateg.h"
#include "reports/ui/TfrmPrintResultJeep.h"
#include "reports/ui/TfrmPrintTempPiloto.h"

void ConsoleApp::wireLists(OperatorDialogs &dialogs)
{
    // Each list that ListPreviews names gets its own menu action. The init-capture copies the
    // list, so the action does not depend on the loop variable.
    for (const ListPreviews::MenuItem &item : ListPreviews::menuItems())
        answerMenu(item.action, [this, list = item.list] {
            ListPreviews::preview(list, m_connection, m_state.codEvento, *m_reportSink);
        });
    // Called once per window, so each window receives its own Services bundle with the shared sink
    // and error reporter.
    auto services = [this, &dialogs] {
        return ListWindow::Services{m_connection, dialogs, *m_reportSink, [this](const QString &m) { m_errors.report(m); }};
    };
    // Reads the row the data module's category query is on when the action runs, not when it was
    // wired. Both print windows receive that code.
    auto category = [this] { return m_dm.qryCategoria->value(QStringLiteral("CODIGO")).toInt(); };
    answerMenu(QStringLiteral("PilotosportegoriaC1"), [this, services, category] {
        TfrmPrintPilotosCateg window(services(), m_state.codEvento, category(), &m_window);
        window.exec();
    });
    answerMenu(QStringLiteral("temposJeep1"), [this, services, category] {
        TfrmPrintResultJeep window(services(), m_state.codEvento, category(), &m_window);
        window.exec();
    });
    answerMenu(QStringLiteral("emposdoPiloto1"), [this, &dialogs] {
        // The driver search window opens only when the preview calls this chooser lambda. Wiring
        // the menu does not open it.
        TfrmPrintTempPiloto::preview(
            m_connection, m_state.codEvento,
            [this] { return TfrmBuscaPiloto::choose(m_connection, m_dm.currentChampionship(), &m_window); },
            *m_reportSink, dialogs);
    });
}
