#pragma once

#include "reports/EventInfo.h"
#include "reports/ReportBands.h"
#include "reports/ReportPages.h"

#include <QDateTime>

#include <functional>

class RaceConnection;
struct BarChartModel;

// What every printed list of the event is built from: the database, the event's header
// facts, the print time, and the painter of bar charts (the windows' Qt Charts; none
// leaves the chart out).
struct ListContext
{
    const RaceConnection &db;
    EventInfo event;
    QDateTime printedAt;
    std::function<Report::Drawing(const BarChartModel &model)> chart;
};

// Pieces the printed lists share beyond the standard bands.
namespace ListReport {

// The display name PILOTO_EXIBICAO over a vehicle alias: nickname " - " first and last word
// of the name; a one-word name is the name itself.
QString displayNameSql(const QString &vehicle);
// Leaves out the Shark Tank copies of runs (stored "Valido" whatever the run was).
QString notSharkSql(const QString &run);

struct FooterParts
{
    bool notice = false;
    bool dataProtection = false;
    bool printedAt = false;
    QString legend;
};
// The credit line with the parts asked for, top to bottom: legend, notice, print time.
Report::Band footer(double widthMm, const FooterParts &parts);

// The standard header with a table's headings under it, so they repeat on every page.
Report::Band headerWithHeadings(double widthMm, const QList<ReportBands::Column> &columns);
constexpr double kLineMm = 4.6;
inline const QColor kZebra{0xea, 0xea, 0xea};
// A zebra detail band of the columns' cells.
Report::Band tableLines(const QList<ReportBands::Column> &columns);

// Each car's runs as a table indented under the car's band (the layout's group header): the
// headings go at the foot of that band (top at headingTopMm), the zebra lines follow, a rule
// ends the car. The band's height stays the caller's.
void runsUnderEachCar(Report::Layout &l, const QList<ReportBands::Column> &runs, double indentMm, double headingTopMm,
                      double headingMm);

// A table under the standard header: headings on every page, zebra lines, the footer asked for.
Report::Layout tableLayout(const QList<ReportBands::Column> &columns, const FooterParts &footer,
                           bool landscape = false);

// The standard fields and pictures, with the title lines.
Report::Data standardData(const ListContext &context, const QString &title, const QString &subtitle = QString());

// "logotipo.bmp" of the program folder; a null picture when it is missing or unreadable.
QImage logoFile();

} // namespace ListReport
