#pragma once

#include "reports/ListReport.h"

// "Rank de Largadas": every car of the event by its number of starts (runs with a total,
// training and invalid runs included), then by display name.
namespace StartRanking {

QString statement();
Report::Data data(const ListContext &context);
Report::Layout layout();
Report::Document document(const ListContext &context);

} // namespace StartRanking
