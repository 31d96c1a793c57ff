#pragma once

#include "reports/ReportLayout.h"

#include <QList>
#include <QStringList>
#include <QString>

// The first pass: rows laid out on pages. The page count is known before anything is
// painted, and a page holds every text it prints, so the preview, a repaint and the
// printer all get the same pages.
namespace Report {

struct PlacedBand
{
    Band band;
    Values values;
    double yMm = 0.0; // from the page's top edge
    bool shaded = false;
};

struct Page
{
    QSizeF sizeMm;
    QMarginsF marginsMm;
    QList<PlacedBand> bands;
    Values fields; // the report's fields
    QHash<QString, QImage> images;
    QHash<QString, Drawing> drawings;
    int number = 1;
    int count = 1;

    // "{FIELD}" placeholders filled from the band's values, the page number ("{PAGE}",
    // "{PAGES}") and the report's fields; an unknown field reads blank.
    QString expand(const QString &text, const Values &values) const;
    // The texts the page prints, top to bottom, left to right within a band.
    QStringList texts() const;
};

struct Document
{
    QString title;
    QList<Page> pages;

    bool isEmpty() const { return pages.isEmpty(); }
    // Another report's pages after these; each keeps its own page numbers.
    void append(const Document &other) { pages += other.pages; }
};

Document paginate(const Layout &layout, const Data &data, const QString &title = QString());

} // namespace Report
