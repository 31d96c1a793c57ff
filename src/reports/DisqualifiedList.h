#pragma once

#include "reports/ListReport.h"

// "RESULTADOS DESCLASSIFICADOS": the event's disqualifications as the data module lists them.
namespace DisqualifiedList {

Report::Data data(const ListContext &context);
Report::Layout layout();
Report::Document document(const ListContext &context);

} // namespace DisqualifiedList
