/*
 * Paints laid-out pages with QPainter, turning the millimetre positions of pages, bands and items
 * into device pixels. paintPage is the one drawing path: paintDocument calls it once per page on a
 * paged device, renderPage calls it on a white image, and writePdf runs paintDocument through a
 * PDF writer. Each paintPage call makes its own Canvas, so the font cache matches that call's
 * device. Failures become RaceError naming the document or the file.
 */
#include "reports/ReportPainter.h"

#include "common/RaceError.h"
#include "common/WholeFile.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace Report {
namespace {

// Text never touches the edge of its cell or bar.
constexpr double kTextPaddingMm = 0.6;

class Canvas
{
public:
    // Pixels per millimetre come from the device's logical DPI: at 300 dpi the factor is 300 /
    // 25.4 ≈ 11.81, so a 10 mm cell spans about 118 px. Both axes use this one factor.
    Canvas(QPainter &painter) : m_p(painter), m_scale(painter.device()->logicalDpiX() / 25.4) {}

    double px(double mm) const { return mm * m_scale; }
    QRectF rect(const QRectF &mm, double x0, double y0) const
    {
        return QRectF(px(x0 + mm.x()), px(y0 + mm.y()), px(mm.width()), px(mm.height()));
    }

    void paintItem(const Page &page, const PlacedBand &placed, const Item &item, double x0)
    {
        const QRectF r = rect(item.mm, x0, placed.yMm);
        switch (item.kind) {
        case Item::Kind::Text:
            paintText(r, item, page.expand(item.text, placed.values));
            break;
        case Item::Kind::Image:
            // The image key is expanded too, so a band value can pick the picture. An unknown key
            // yields a null QImage, which paintImage skips.
            paintImage(r, page.images.value(page.expand(item.text, placed.values)));
            break;
        case Item::Kind::Drawing:
            // Drawings are looked up by the raw text. A missing or empty callable draws nothing,
            // and save/restore keeps the callable's pen or transform changes away from later
            // items.
            if (const auto draw = page.drawings.constFind(item.text); draw != page.drawings.constEnd() && *draw) {
                m_p.save();
                (*draw)(m_p, r);
                m_p.restore();
            }
            break;
        case Item::Kind::Line:
            m_p.setPen(QPen(item.color, px(item.penMm)));
            m_p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case Item::Kind::Box:
            if (item.fill.isValid())
                m_p.fillRect(r, item.fill);
            if (item.penMm > 0) {
                m_p.setPen(QPen(item.color, px(item.penMm)));
                m_p.setBrush(Qt::NoBrush);
                m_p.drawRect(r);
            }
            break;
        }
    }

private:
    void paintText(const QRectF &r, const Item &item, const QString &text)
    {
        if (item.fill.isValid())
            m_p.fillRect(r, item.fill);
        if (text.isEmpty())
            return;
        const Face &face = this->face(item.font);
        m_p.setFont(face.font);
        m_p.setPen(item.color);
        const double pad = (item.align & Qt::AlignHCenter) ? 0.0 : px(kTextPaddingMm);
        const QRectF inner = r.adjusted(pad, 0, -pad, 0);
        if (item.wrap) {
            m_p.drawText(inner, int(item.align) | Qt::TextWordWrap, text);
            return;
        }
        // One line placed by hand: the rectangle form of drawText lays the text out as a
        // paragraph, which costs most of a page's time and gives the same line.
        QString line = text;
        double width = face.metrics.horizontalAdvance(line);
        // Text that is too wide is cut with a trailing ellipsis and then measured again, so right
        // and centre alignment place the shortened line.
        if (width > inner.width()) {
            line = face.metrics.elidedText(text, Qt::ElideRight, inner.width());
            width = face.metrics.horizontalAdvance(line);
        }
        double x = inner.left();
        if (item.align & Qt::AlignRight)
            x = inner.right() - width;
        else if (item.align & Qt::AlignHCenter)
            x = inner.center().x() - width / 2;
        // The default baseline centres the glyph box. With a centre of 50, an ascent of 10 and a
        // descent of 3, the baseline is 53.5 and the glyphs run from 43.5 to 56.5.
        double y = inner.center().y() + (face.metrics.ascent() - face.metrics.descent()) / 2;
        if (item.align & Qt::AlignTop)
            y = inner.top() + face.metrics.ascent();
        else if (item.align & Qt::AlignBottom)
            y = inner.bottom() - face.metrics.descent();
        m_p.drawText(QPointF(x, y), line);
    }

    struct Face
    {
        QFont font;
        QFontMetricsF metrics;
    };

    // Fonts and their metrics looked up once per page, not once per cell.
    const Face &face(const Font &wanted)
    {
        // A bold 8.5 pt face gets the key "<family>/8.5b", and a regular one ends in "r".
        const QString key = wanted.family + QLatin1Char('/') + QString::number(wanted.points) + (wanted.bold ? u'b' : u'r');
        auto it = m_faces.find(key);
        if (it == m_faces.end()) {
            QFont font(wanted.family);
            font.setPointSizeF(wanted.points);
            font.setBold(wanted.bold);
            // Paper needs the designed outlines: hinting only costs time there.
            font.setHintingPreference(QFont::PreferNoHinting);
            it = m_faces.insert(key, Face{font, QFontMetricsF(font, m_p.device())});
        }
        return *it;
    }

    void paintImage(const QRectF &r, const QImage &image)
    {
        if (image.isNull())
            return;
        QSizeF size = image.size();
        // The image is fitted without distortion and centred: a 200×100 image in a 40×40 cell
        // becomes 40×20, with 10 units free above and below.
        size.scale(r.size(), Qt::KeepAspectRatio);
        const QRectF target(r.center() - QPointF(size.width() / 2, size.height() / 2), size);
        m_p.drawImage(target, image);
    }

    QPainter &m_p;
    double m_scale;
    QHash<QString, Face> m_faces;
};

QPageSize pageSize(const Page &page)
{
    return QPageSize(page.sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    Canvas canvas(painter);
    const double x0 = page.marginsMm.left();
    const double width = page.sizeMm.width() - page.marginsMm.left() - page.marginsMm.right();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlacedBand &placed : page.bands) {
        // Shading is painted under the items and needs both the row's shaded flag and a valid
        // zebra colour. It spans the width between the two margins.
        if (placed.shaded && placed.band.zebra.isValid())
            painter.fillRect(canvas.rect(QRectF(0, 0, width, placed.band.heightMm), x0, placed.yMm),
                             placed.band.zebra);
        for (const Item &item : placed.band.items)
            canvas.paintItem(page, placed, item, x0);
    }
    painter.restore();
}

void paintDocument(QPagedPaintDevice &device, const Document &doc)
{
    if (doc.pages.isEmpty())
        return;
    // Zero device margins put the painter's origin on the paper corner, because Page positions
    // already include the page margins.
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The first size must be set before begin() opens the first page. Later pages set theirs
    // before newPage().
    device.setPageSize(pageSize(doc.pages.first()));
    QPainter painter;
    if (!painter.begin(&device))
        throw RaceError(QStringLiteral("Não foi possível iniciar a impressão de \"%1\"").arg(doc.title));
    for (qsizetype i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            device.setPageSize(pageSize(doc.pages.at(i)));
            if (!device.newPage()) {
                painter.end();
                throw RaceError(QStringLiteral("Falha ao criar a página %1 de \"%2\"").arg(i + 1).arg(doc.title));
            }
        }
        paintPage(painter, doc.pages.at(i));
    }
    if (!painter.end())
        throw RaceError(QStringLiteral("Falha ao concluir a impressão de \"%1\"").arg(doc.title));
}

QImage renderPage(const Page &page, double dpi)
{
    const double scale = dpi / 25.4;
    QImage image(qRound(page.sizeMm.width() * scale), qRound(page.sizeMm.height() * scale),
                 QImage::Format_RGB32);
    // The DPI goes into the image so that Canvas scales by it. At 300 dpi that is 11811 dots per
    // metre, and an 80 mm page at 203 dpi is qRound(639.37) = 639 px wide.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    if (image.isNull())
        throw RaceError(QStringLiteral("Página grande demais para uma imagem de %1 dpi").arg(dpi));
    // RGB32 has no alpha and a new image's pixels are uninitialised, so the page is filled white
    // before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page);
    return image;
}

void writePdf(const Document &doc, const QString &path)
{
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw RaceError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
    {
        // The writer lives in its own scope, so it is destroyed before commitWhole runs.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("NIVORAX"));
        paintDocument(writer, doc);
    }
    QString reason;
    if (!file.commitWhole(&reason))
        throw RaceError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, reason));
}

} // namespace Report
