/*
 * Shows a fixed-size modal about box whose whole face is drawn in paintEvent. The picture is a
 * dark gradient, a two-lane road running to a vanishing point with a dashed centre line, a start
 * tree, the title and subtitle, and versionLine() on a darkened band along the bottom. No widgets
 * are laid out, and any mouse press accepts the dialog.
 */
#include "registration/ui/TfrmSobre.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

TfrmSobre::TfrmSobre(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    setModal(true);
    setFixedSize(560, 320);
}

void TfrmSobre::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(0x0b, 0x0e, 0x11));
    sky.setColorAt(1, QColor(0x1d, 0x24, 0x2c));
    p.fillRect(r, sky);

    // Two lanes running to the horizon, a dashed line between them.
    const QPointF vanish(r.width() * 0.36, r.height() * 0.48);
    QPainterPath strip;
    strip.moveTo(vanish + QPointF(-4, 0));
    strip.lineTo(vanish + QPointF(4, 0));
    strip.lineTo(r.width() * 0.72, r.height());
    strip.lineTo(0, r.height());
    strip.closeSubpath();
    p.fillPath(strip, QColor(0x2b, 0x32, 0x3a));
    p.setPen(QPen(QColor(0xf5, 0xc5, 0x18), 3, Qt::DashLine));
    p.drawLine(vanish, QPointF(r.width() * 0.36, r.height()));

    // The start tree at the right: three ambers and the green, both lanes.
    const QPointF pole(r.width() * 0.80, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x26, 0x2d));
    p.drawRoundedRect(QRectF(pole.x() - 46, pole.y() - 12, 92, 146), 10, 10);
    p.fillRect(QRectF(pole.x() - 4, pole.y() + 134, 8, r.height()), QColor(0x20, 0x26, 0x2d));
    const QColor lamps[] = {QColor(0xff, 0xb3, 0x00), QColor(0xff, 0xb3, 0x00), QColor(0xff, 0xb3, 0x00),
                            QColor(0x2e, 0xe5, 0x6b)};
    // Lamp rows are 32 pixels apart, at y 44, 76, 108 and 140, with one lamp 22 pixels to each
    // side of the pole. Only the fourth row is green.
    for (int i = 0; i < 4; ++i)
        for (int side : {-1, 1}) {
            p.setBrush(lamps[i]);
            p.drawEllipse(QPointF(pole.x() + side * 22, pole.y() + 8 + i * 32), 12, 12);
        }

    QFont title = font();
    title.setPointSize(28);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 5);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(28, 28, 340, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("NIVORAX"));
    QFont sub = font();
    sub.setPointSize(10);
    p.setFont(sub);
    p.setPen(QColor(0x9a, 0xa4, 0xae));
    p.drawText(QRectF(30, 86, 340, 24), Qt::AlignLeft, QStringLiteral("Cronometragem de arrancada"));

    // The version line on a band across the foot of the picture.
    const QRectF band(0, r.height() - 46, r.width(), 46);
    p.fillRect(band, QColor(0, 0, 0, 150));
    QFont version = font();
    version.setPointSize(12);
    version.setBold(true);
    p.setFont(version);
    p.setPen(Qt::white);
    p.drawText(band.adjusted(0, 0, -20, 0), Qt::AlignRight | Qt::AlignVCenter, versionLine());
}

// Clicking anywhere accepts and closes the dialog.
void TfrmSobre::mousePressEvent(QMouseEvent *) { accept(); }
