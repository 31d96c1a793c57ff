/*
 * Prints the run tickets for the pairing on the console. btnTicketClick takes a fresh snapshot,
 * hands it to print, and turns any std::exception into a message for reportError. print chooses by
 * the event's ticket model: "8" previews one two-lane ticket, while "5" and "V" send one ticket
 * per occupied lane to the receipt printer. TicketSettings::receiptPrinter finds that printer's
 * name.
 */
#include "reports/TicketPrinter.h"

#include "common/RaceError.h"
#include "platform/OperatorDialogs.h"
#include "reports/ReportSink.h"

#include <QFile>

void TicketPrinter::btnTicketClick()
{
    try {
        print(m_ctx.snapshot());
    } catch (const std::exception &e) {
        // A RaceError supplies its own message, and other exceptions fall back to what(). With no
        // reportError set, the failure is dropped.
        const auto *race = dynamic_cast<const RaceError *>(&e);
        if (m_ctx.reportError)
            m_ctx.reportError(race ? race->message() : QString::fromStdString(e.what()));
    }
}

void TicketPrinter::print(const TicketSnapshot &snapshot)
{
    // With no occupied lane, nothing is printed and no error is raised.
    if (!snapshot.anyOccupied())
        return;
    // Trimming and upper-casing make " v " select the same model as "V".
    const QString model = snapshot.event.ticketModel.trimmed().toUpper();
    if (model == QLatin1String("8")) {
        m_ctx.sink.preview(RunTicket::twoLanes(snapshot));
        return;
    }
    // Any other model, the empty one included, throws, and btnTicketClick catches it.
    if (model != QLatin1String("5") && model != QLatin1String("V"))
        throw RaceError(noModelMessage());
    const bool speedLarge = model == QLatin1String("V");
    const QString printer = m_ctx.printer ? m_ctx.printer() : QString();
    bool printed = false;
    // Lane A prints before lane B, and the cut prompt appears only between two tickets.
    for (const QChar lane : {QLatin1Char('A'), QLatin1Char('B')}) {
        if (!snapshot.lane(lane).occupied)
            continue;
        // The operator tears the first ticket off before the second comes out.
        if (printed)
            m_ctx.dialogs.inform(cutMessage());
        m_ctx.sink.print(RunTicket::oneLane(snapshot, lane, speedLarge), printer, 1);
        printed = true;
    }
}

QString TicketSettings::receiptPrinter(const QString &iniPath)
{
    if (qEnvironmentVariableIsSet("RACE_TICKET_PRINTER"))
        return qEnvironmentVariable("RACE_TICKET_PRINTER").trimmed();
    QFile file(iniPath);
    // A missing or unreadable file gives an empty name, which means the default printer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // Lines 1 and 2 belong to the start-up; the key lines follow.
    int number = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromLocal8Bit(file.readLine()).trimmed();
        if (++number <= 2)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The key matches case-insensitively with spaces trimmed, and the first match wins. For
        // example, "Ticket_Printer = Caixa 1" gives "Caixa 1". eq > 0 skips lines that start with
        // '='.
        if (eq > 0 && line.left(eq).trimmed().compare(QLatin1String("ticket_printer"), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}
