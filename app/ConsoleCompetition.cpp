// The bracket windows of the "Cadastros" menu.
#include "app/ConsoleApp.h"

#include "competition/ui/TfrmMataMata.h"
#include "competition/ui/TfrmMataMata_class.h"
#include "data/DataModule.h"
#include "reports/ui/PrinterSink.h"

// Each menu action builds its window only when chosen. The window therefore gets the championship
// and event that are current at that moment, not the ones current when this wiring ran. Both
// windows send their errors to the console's error log through the one shared lambda.
void ConsoleApp::wireCompetition(OperatorDialogs &dialogs)
{
    auto report = [this](const QString &m) { m_errors.report(m); };
    answerMenu(QStringLiteral("MataMata1"), [this, &dialogs, report] {
        TfrmMataMata window(m_connection, dialogs, m_dm.currentChampionship(), m_state.codEvento, &m_window);
        window.reportError = report;
        window.exec();
    });
    answerMenu(QStringLiteral("MataMataClass1"), [this, &dialogs, report] {
        // This window also needs the report sink, which is dereferenced when the action runs, so
        // the sink must exist by then.
        TfrmMataMata_class window(m_connection, dialogs, *m_reportSink, m_dm.currentChampionship(), m_state.codEvento,
                                  &m_window);
        window.session().reportError = report;
        window.exec();
    });
}
