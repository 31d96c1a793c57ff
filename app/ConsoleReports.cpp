// The reports the console answers: the classification windows of the "Relatorios" menu and
// the run ticket ("Ticket ", F5 and the save step's automatic ticket).
#include "app/ConsoleApp.h"

#include "data/DataModule.h"
#include "platform/Clock.h"
#include "reports/TicketPrinter.h"
#include "reports/ui/PrinterSink.h"
#include "reports/ui/TfrmPrintClassifVeloc.h"
#include "reports/ui/TfrmPrintClassificacao.h"

#include <QAbstractButton>

// Creates the report sink and ticket printer that the list, bracket and save wiring use. It then
// binds the ticket button, F5 and the two classification menus.
void ConsoleApp::wireReports(OperatorDialogs &dialogs)
{
    m_reportSink = std::make_unique<PrinterSink>(&m_window);
    auto report = [this](const QString &m) { m_errors.report(m); };
    // The snapshot lambda runs once per ticket. Each ticket therefore reads the lanes' driver
    // rows, the event and the clock at print time.
    m_tickets = std::make_unique<TicketPrinter>(TicketPrinter::Context{
        dialogs, *m_reportSink,
        [this] {
            const auto driver = [this](QChar lane, const QString &column) {
                return m_entry->sources(lane).qryPiloto->value(column);
            };
            return TicketSnapshot::take(m_state, m_display, EventInfo::load(m_connection, m_state.codEvento), driver,
                                        Clock::current().now());
        },
        [] { return TicketSettings::receiptPrinter(); }, report});

    // A window without btnTicket can still print tickets through F5 and through the save step's
    // printTicket.
    if (auto *button = m_window.findChild<QAbstractButton *>(QStringLiteral("btnTicket")))
        connect(button, &QAbstractButton::clicked, this, [this] { m_tickets->btnTicketClick(); });
    connect(&m_window, &TfrmPrincipal::functionKey, this, [this](int key) {
        if (key == Qt::Key_F5)
            m_tickets->btnTicketClick();
    });

    answerMenu(QStringLiteral("Classificao1"), [this, &dialogs, report] {
        // The category passed is the row the data module's category query is on when the menu is
        // chosen.
        TfrmPrintClassificacao window({m_connection, dialogs, *m_reportSink, report}, m_state.codEvento,
                                      m_dm.qryCategoria->value(QStringLiteral("CODIGO")).toInt(), &m_window);
        window.exec();
    });
    answerMenu(QStringLiteral("ClassificaoporVelocidade1"), [this, &dialogs] {
        TfrmPrintClassifVeloc::preview(m_connection, m_state.codEvento, *m_reportSink, dialogs);
    });
}
