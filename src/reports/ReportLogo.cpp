#include "reports/ReportLogo.h"

#include "reports/ReportFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

QImage ReportLogo::image()
{
    static const QImage logo = [] {
        ReportFonts::ensureRegistered();
        // 30 mm at 300 dpi; opaque, so a PDF carries no separate transparency mask per copy.
        QImage img(360, 180, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(0.5, 0.5);
        // The tree: a dark housing with the stage, three amber and the green lamps per lane.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x15, 0x19, 0x1e));
        p.drawRoundedRect(QRectF(30, 20, 150, 300), 24, 24);
        p.drawRect(QRectF(95, 300, 20, 40));
        const QColor lamps[] = {QColor(0xff, 0xf3, 0xb0), QColor(0xff, 0x9f, 0x1a), QColor(0xff, 0x9f, 0x1a),
                                QColor(0xff, 0x9f, 0x1a), QColor(0x2e, 0xcc, 0x40)};
        for (int i = 0; i < 5; ++i) {
            p.setBrush(lamps[i]);
            const double r = i == 0 ? 14 : 20;
            for (double x : {72.0, 138.0})
                p.drawEllipse(QPointF(x, 60 + i * 55), r, r);
        }
        QFont font(ReportFonts::body());
        font.setBold(true);
        // As large as the name fits beside the tree.
        const QString name = QStringLiteral("NIVORAX");
        for (int size = 130; size > 40; size -= 4) {
            font.setPixelSize(size);
            if (QFontMetricsF(font).horizontalAdvance(name) <= 490)
                break;
        }
        p.setFont(font);
        p.setPen(QColor(0x15, 0x19, 0x1e));
        p.drawText(QRectF(204, 40, 516, 170), Qt::AlignLeft | Qt::AlignVCenter, name);
        font.setPixelSize(44);
        font.setBold(false);
        p.setFont(font);
        p.drawText(QRectF(206, 200, 510, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CRONOMETRAGEM"));
        p.fillRect(QRectF(206, 280, 500, 12), QColor(0xd4, 0xa0, 0x17));
        return img;
    }();
    return logo;
}
