#pragma once

#include "reports/ListReport.h"

// "Melhores Tempos - Total": every car of the event by its best valid total, all categories.
namespace BestTimes {

QString statement();
Report::Data data(const ListContext &context);
Report::Layout layout();
Report::Document document(const ListContext &context);

} // namespace BestTimes
