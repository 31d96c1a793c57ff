#pragma once

#include "reports/ReportLayout.h"

#include <QDateTime>

struct EventInfo;

// Pieces every printed list shares: the standard page header and footer, the notice and
// data-protection lines, table columns, and the fields they print.
namespace ReportBands {

// Field names the shared bands print.
inline const QString kTitle = QStringLiteral("TITULO");
inline const QString kSubtitle = QStringLiteral("SUBTITULO");
inline const QString kLogo = QStringLiteral("logo");
inline const QString kEventLogo = QStringLiteral("logoEvento");

QString notice();           // "RESULTADOS EXTRA-OFICIAIS, SUJEITOS A DESCLASSIFICAÇÃO"
QStringList dataProtection(); // the three LGPD lines
QString credit(const EventInfo &event);

Report::Font font(double points, bool bold = false);

// Title, subtitle, championship and event, date and place, print time, "Pag.: n/N", logos.
Report::Band standardHeader(double widthMm);
// Notice, credit line and, when asked, the data-protection lines.
Report::Band standardFooter(double widthMm, bool dataProtection);
// The fields and pictures the standard bands print.
void fillStandard(Report::Data &data, const EventInfo &event, const QDateTime &printedAt);

// A table's columns: headings on a grey strip and the matching detail cells.
struct Column
{
    QString heading;
    QString field;
    double widthMm;
    Qt::Alignment align = Qt::AlignLeft;
};
// Widths read as weights, stretched to fill the line.
QList<Column> fitted(QList<Column> columns, double widthMm);
// Heading cells from x = 0 at the given height within a band.
QList<Report::Item> headings(const QList<Column> &columns, double yMm, double heightMm, double points);
QList<Report::Item> cells(const QList<Column> &columns, double yMm, double heightMm, double points);

} // namespace ReportBands
