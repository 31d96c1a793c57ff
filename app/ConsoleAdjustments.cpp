// Corrections of stored runs ("Ajustes Piloto", "Separar Pilotos por Tempo"), list rounds and
// category records, each a modal window of the current championship and event.
#include "app/ConsoleApp.h"

#include "adjustments/ui/TfrmCadDesclassica.h"
#include "adjustments/ui/TfrmClassifPilotos.h"
#include "data/DataModule.h"
#include "standings/ui/TfrmAreaRodada.h"
#include "standings/ui/TfrmPrintRecord.h"

void ConsoleApp::wireAdjustments(OperatorDialogs &dialogs)
{
    // One callback shared by the four windows, so each window's errors reach the console's
    // ErrorHandler.
    auto report = [this](const QString &m) { m_errors.report(m); };
    // Each window is built when its item is chosen, with the championship and event current at
    // that moment. exec runs it modally, and it is destroyed on close. dialogs is captured by
    // reference, so it must outlive the menu.
    answerMenu(QStringLiteral("Desclassificar1"), [this, &dialogs, report] {
        TfrmCadDesclassica window(m_connection, dialogs, m_state.codCampeonato, m_state.codEvento, &m_window);
        window.reportError = report;
        window.exec();
    });
    answerMenu(QStringLiteral("SepararPilotosporTempo1"), [this, &dialogs, report] {
        TfrmClassifPilotos window(m_connection, dialogs, m_state.codCampeonato, m_state.codEvento, &m_window);
        window.reportError = report;
        window.exec();
    });
    answerMenu(QStringLiteral("Rodadas1"), [this, &dialogs, report] {
        TfrmAreaRodada window(m_connection, dialogs, m_state.codCampeonato, m_state.codEvento, &m_window);
        window.reportError = report;
        // After rounds change, the data module's category query is read again only if it is
        // already open. A closed query stays closed.
        window.categoriesChanged = [this] {
            if (m_dm.qryCategoria->isOpen())
                m_dm.qryCategoria->refresh();
        };
        window.exec();
    });
    answerMenu(QStringLiteral("Records1"), [this, &dialogs, report] {
        // Dereferences m_reportSink when the item is chosen, so it must be set before then.
        TfrmPrintRecord window(m_connection, dialogs, *m_reportSink, m_state.codCampeonato, m_state.codEvento, &m_window);
        window.reportError = report;
        window.exec();
    });
}
