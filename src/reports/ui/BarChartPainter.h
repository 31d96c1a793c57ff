#pragma once

#include "reports/BarChartModel.h"
#include "reports/ReportLayout.h"

class QChart;

// Bar charts of the reports through Qt Charts, painted as vectors into their band, so
// their texts stay texts in a PDF. Needs the widgets application object.
namespace BarChartPainter {

// The chart of the model; the caller owns it.
QChart *chart(const BarChartModel &model);
Report::Drawing drawing(const BarChartModel &model);

} // namespace BarChartPainter
