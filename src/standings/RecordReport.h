#pragma once

#include "reports/ReportPages.h"

#include <QDateTime>

class RaceConnection;
struct EventInfo;

// The printed record list: one line per category of the records list, in its order.
namespace RecordReport {

Report::Layout layout();
// Throws DbError.
Report::Data data(RaceConnection &db, const EventInfo &event, const QDateTime &printedAt);
Report::Document document(RaceConnection &db, const EventInfo &event, const QDateTime &printedAt);

} // namespace RecordReport
