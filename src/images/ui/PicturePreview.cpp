/*
 * Shows a picture scaled to fit and centred over a chequer. setPicture keeps the original and a
 * display copy in which, when black counts as transparent, every pure-black pixel is cleared;
 * paintEvent draws the chequer under the picture's rectangle, then the display copy, then a
 * border. heightForWidth keeps the widget's height in the picture's proportion.
 */
#include "images/ui/PicturePreview.h"

#include <QPainter>

namespace {
QImage withBlackTransparent(const QImage &picture)
{
    // ARGB32, not premultiplied, so writing 0 clears colour and alpha together.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] & 0xFFFFFF) == 0)
                row[x] = 0;
    }
    return out;
}
} // namespace

PicturePreview::PicturePreview(const QSize &pictureSize, QWidget *parent) : QWidget(parent), m_size(pictureSize)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // For a 1680x149 picture the minimum is 320x28.
    setMinimumSize(m_size.scaled(320, 320, Qt::KeepAspectRatio));
}

void PicturePreview::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_shown = m_blackTransparent && !picture.isNull() ? withBlackTransparent(picture) : picture;
    update();
}

QSize PicturePreview::sizeHint() const { return m_size; }

int PicturePreview::heightForWidth(int width) const { return width * m_size.height() / m_size.width(); }

QRect PicturePreview::pictureRect() const
{
    // Worked: a 1680x149 picture in an 840x400 widget fits as 840x74 and starts 163 px down.
    // boundedTo never lets the picture grow past its own size.
    const QSize fitted = m_size.scaled(size(), Qt::KeepAspectRatio).boundedTo(m_size);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void PicturePreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect target = pictureRect();
    const int cell = 8;
    for (int y = target.top(); y <= target.bottom(); y += cell)
        for (int x = target.left(); x <= target.right(); x += cell) {
            // A cell is dark when the sum of its column and row index is odd, which alternates the
            // two greys.
            const bool dark = ((x - target.left()) / cell + (y - target.top()) / cell) % 2;
            // Cells on the right and bottom edges are clipped to the picture's rectangle.
            p.fillRect(QRect(x, y, cell, cell).intersected(target), dark ? QColor(58, 64, 72) : QColor(86, 94, 104));
        }
    if (!m_shown.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_shown);
    }
    p.setPen(QColor(90, 100, 110));
    // Shrinking by one pixel keeps the border inside the rectangle the picture covers.
    p.drawRect(target.adjusted(0, 0, -1, -1));
}
