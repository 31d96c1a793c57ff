// Corrections of stored runs ("Ajustes Piloto", "Separar Pilotos por Tempo"), list rounds and
// category records, each a modal window of the current championship and event.
#include "app/ConsoleApp.h"

#include "adjustments/ui/TfrmCadDesclassica.h"
#include "adjustments/ui/TfrmClassifPilotos.h"
#include "data/DataModule.h"
#include "standings/ui/TfrmAreaRodada.h"
#include "standings/ui/TfrmPrintRecord.h"

#include <QAction>

void ConsoleApp::wireAdjustments(OperatorDialogs &dialogs)
{
    auto report = [this](const QString &m) { m_errors.report(m); };
    auto menu = [this](const char *name, std::function<void()> open) {
        if (auto *action = m_window.findChild<QAction *>(QString::fromLatin1(name))) {
            action->setEnabled(true);
            action->setProperty("pending", false);
            connect(action, &QAction::triggered, this, [this, open] { guarded(open); });
        }
    };
    menu("Desclassificar1", [this, &dialogs, report] {
        TfrmCadDesclassica window(m_connection, dialogs, m_state.codCampeonato, m_state.codEvento, &m_window);
        window.reportError = report;
        window.exec();
    });
    menu("SepararPilotosporTempo1", [this, &dialogs, report] {
        TfrmClassifPilotos window(m_connection, dialogs, m_state.codCampeonato, m_state.codEvento, &m_window);
        window.reportError = report;
        window.exec();
    });
    menu("Rodadas1", [this, &dialogs, report] {
        TfrmAreaRodada window(m_connection, dialogs, m_state.codCampeonato, m_state.codEvento, &m_window);
        window.reportError = report;
        window.categoriesChanged = [this] {
            if (m_dm.qryCategoria->isOpen())
                m_dm.qryCategoria->refresh();
        };
        window.exec();
    });
    menu("Records1", [this, &dialogs, report] {
        TfrmPrintRecord window(m_connection, dialogs, *m_reportSink, m_state.codCampeonato, m_state.codEvento, &m_window);
        window.reportError = report;
        window.exec();
    });
}
