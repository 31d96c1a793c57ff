#pragma once

#include "reports/RunTicket.h"

#include <functional>

class OperatorDialogs;
class ReportSink;

// btnTicketClick: the ticket of the pairing on the console, by hand ("Ticket ", F5) or after
// each save when automatic tickets are on. It never throws: the save step goes on after it
// whatever the printer does, and a failure reaches the program-wide handler.
class TicketPrinter
{
public:
    struct Context
    {
        OperatorDialogs &dialogs;
        ReportSink &sink;
        // Both lanes and the event as they are now.
        std::function<TicketSnapshot()> snapshot;
        // The receipt printer's name; empty for the system's default printer.
        std::function<QString()> printer;
        std::function<void(const QString &message)> reportError;
    };

    explicit TicketPrinter(Context ctx) : m_ctx(std::move(ctx)) {}

    void btnTicketClick();

    static QString cutMessage() { return QStringLiteral("Recorte o Ticket"); }
    static QString noModelMessage() { return QStringLiteral("Modelo de ticket não configurado"); }

private:
    void print(const TicketSnapshot &snapshot);

    Context m_ctx;
};

// The receipt printer: "ticket_printer=" among bd.ini's key lines, RACE_TICKET_PRINTER in
// the environment above it; empty for the system's default printer.
namespace TicketSettings {
QString receiptPrinter(const QString &iniPath = QStringLiteral("bd.ini"));
}
