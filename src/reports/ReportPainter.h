#pragma once

#include "reports/ReportPages.h"

#include <QImage>

class QPagedPaintDevice;
class QPainter;

// The second pass: pages onto any paint device. One function paints for the preview, the
// printer, the PDF file, receipt paper and pictures.
namespace Report {

// One page, the painter's origin at the paper's top-left corner.
void paintPage(QPainter &painter, const Page &page);
// Every page onto a paged device, each page at its own size. Throws RaceError when the
// painter cannot start (no printer, unwritable file): Qt only warns on the console.
void paintDocument(QPagedPaintDevice &device, const Document &doc);
// Throws RaceError when the picture would be too large to hold.
QImage renderPage(const Page &page, double dpi);
// Written to a temporary file and put in place only once the painter has finished, so a
// failure never leaves half a file under the real name. Throws RaceError naming the file.
void writePdf(const Document &doc, const QString &path);

} // namespace Report
