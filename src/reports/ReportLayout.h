#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

// A printed report as data: a layout of bands in millimetres and the rows that fill them.
// Every text is decided before painting ("{FIELD}" placeholders are filled from the band's
// values, then the report's), so painting the same pages twice gives the same paper.
namespace Report {

using Values = QHash<QString, QString>;

struct Font
{
    QString family;
    double points = 8.0;
    bool bold = false;
};

struct Item
{
    enum class Kind { Text, Image, Line, Box, Drawing };
    Kind kind = Kind::Text;
    QRectF mm;    // within the band
    // Text: literal with "{FIELD}" placeholders; Image, Drawing: the key of the report's picture or drawing
    QString text;
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black;
    QColor fill;        // Box and Text backgrounds; invalid = none
    bool wrap = false;  // Text: break into lines instead of cutting with "..."
    double penMm = 0.2; // Line and Box outline
};

struct Band
{
    double heightMm = 0.0; // 0: the band is not printed
    QList<Item> items;
    // Detail lines: every second line of a group gets this background.
    QColor zebra;
};

struct Layout
{
    // Height 0: receipt paper, one page as tall as its content.
    QSizeF pageMm{210.0, 297.0};
    QMarginsF marginsMm{6.0, 6.0, 6.0, 6.0};
    Band pageHeader;
    Band groupHeader;
    Band detail;
    Band groupFooter;
    Band pageFooter;
    Band summary;
    // Group headers other than groupHeader, by the name a group gives (a heading over
    // several groups, as a category over its cars).
    QHash<QString, Band> headers;

    double contentWidthMm() const { return pageMm.width() - marginsMm.left() - marginsMm.right(); }
    bool receipt() const { return pageMm.height() <= 0.0; }
};

struct Group
{
    QString headerBand; // a key of Layout::headers; empty: groupHeader
    Values header;
    QList<Values> details;
    Values footer;
};

// Vector drawings painted into their item's rectangle (device pixels), such as a chart whose
// texts must stay texts in a PDF.
using Drawing = std::function<void(QPainter &painter, const QRectF &target)>;

// The row model of one report: its own fields (titles, event lines), its groups and pictures.
struct Data
{
    Values fields;
    QList<Group> groups;
    QHash<QString, QImage> images;
    QHash<QString, Drawing> drawings;
};

// Shorthands for building layouts.
inline Item text(const QRectF &mm, const QString &text, const Font &font,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    Item i;
    i.mm = mm;
    i.text = text;
    i.font = font;
    i.align = align;
    return i;
}

// Text in a colour on a filled bar (category names on black bars).
inline Item barText(const QRectF &mm, const QString &text, const Font &font, const QColor &fill,
                    const QColor &color = Qt::white, Qt::Alignment align = Qt::AlignCenter)
{
    Item i = Report::text(mm, text, font, align);
    i.fill = fill;
    i.color = color;
    return i;
}

inline Item line(double x1, double y, double x2, double penMm = 0.2)
{
    Item i;
    i.kind = Item::Kind::Line;
    i.mm = QRectF(x1, y, x2 - x1, 0.0);
    i.penMm = penMm;
    return i;
}

inline Item box(const QRectF &mm, const QColor &fill, double penMm = 0.0)
{
    Item i;
    i.kind = Item::Kind::Box;
    i.mm = mm;
    i.fill = fill;
    i.penMm = penMm;
    return i;
}

inline Item image(const QRectF &mm, const QString &key)
{
    Item i;
    i.kind = Item::Kind::Image;
    i.mm = mm;
    i.text = key;
    return i;
}

inline Item drawing(const QRectF &mm, const QString &key)
{
    Item i = image(mm, key);
    i.kind = Item::Kind::Drawing;
    return i;
}

} // namespace Report
