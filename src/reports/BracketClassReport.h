#pragma once

#include "reports/ReportLayout.h"
#include "reports/ReportPages.h"

#include <QDateTime>

class RaceConnection;

// "CLASSIFICAÇÃO DO MATA-MATA": every bracket category of the championship (by its
// parent's name) with its places in the event, read by statements of its own.
namespace BracketClassReport {

// Printer's unprintable edge: the page margins never go below it.
Report::Layout layout(const QMarginsF &printerMinimumMm = {});
Report::Data data(const RaceConnection &db, int championship, int event, const QDateTime &now);
Report::Document document(const RaceConnection &db, int championship, int event, const QDateTime &now,
                          const QMarginsF &printerMinimumMm = {});

} // namespace BracketClassReport
