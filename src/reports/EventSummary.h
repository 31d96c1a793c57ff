#pragma once

#include "reports/ListReport.h"

// "Informações Gerais": one page with the organiser and the event, and the event's best
// valid total under "Melhor Tempo".
namespace EventSummary {

Report::Data data(const ListContext &context);
Report::Layout layout();
Report::Document document(const ListContext &context);

} // namespace EventSummary
