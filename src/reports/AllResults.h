#pragma once

#include "reports/ListReport.h"

// "TODOS RESULTADOS": every run of the event in the order it was made.
namespace AllResults {

QString statement();
Report::Data data(const ListContext &context);
Report::Layout layout();
Report::Document document(const ListContext &context);

} // namespace AllResults
