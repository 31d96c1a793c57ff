#pragma once

#include "reports/EventInfo.h"
#include "reports/ReportPages.h"

#include <QDateTime>
#include <QVariant>

#include <functional>

class ConsoleDisplay;
class ConsoleState;

// One lane as the console shows it when the ticket is asked for.
struct TicketLane
{
    QChar lane;
    bool occupied = false; // a vehicle was entered
    QString number;        // edtPlaca
    QString categoryShort; // the category list's shown text (SIGLA)
    QString category;      // the category caption
    QString heat;
    QString reaction, sixty, split1, split2, track, speed, total, status;
    QString driver, plate, vehicle;
};

// Both lanes and the event, copied once: a repaint or a later pairing never changes a
// ticket already made.
struct TicketSnapshot
{
    TicketLane a, b;
    EventInfo event;
    QDateTime taken;

    const TicketLane &lane(QChar which) const { return which == QLatin1Char('B') ? b : a; }
    bool anyOccupied() const { return a.occupied || b.occupied; }

    using DriverField = std::function<QVariant(QChar lane, const QString &column)>;
    static TicketSnapshot take(const ConsoleState &state, const ConsoleDisplay &display, const EventInfo &event,
                               const DriverField &driver, const QDateTime &now);
};

// The ticket layouts: both lanes on 80 mm paper, one lane on 57 mm paper (58 mm rolls),
// and the 57 mm ticket with the final speed large.
namespace RunTicket {
Report::Document twoLanes(const TicketSnapshot &snapshot);
Report::Document oneLane(const TicketSnapshot &snapshot, QChar lane, bool speedLarge);
} // namespace RunTicket
