#pragma once

#include "reports/ListReport.h"

// "CLASSIFICAÇÃO ONTARGET": every car of the event once, by its smallest deviation from its
// target time (its earliest run with that deviation), then by run.
namespace TargetList {

QString statement();
Report::Data data(const ListContext &context);
Report::Layout layout();
Report::Document document(const ListContext &context);

} // namespace TargetList
