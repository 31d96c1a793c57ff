/*
 * Draws the monitor tab's pictures into a transparent 300x150 pixmap. A local helper paints one
 * screen with its stand and centred bold text. monitorOption places a single centred screen for
 * any option but 2. For option 2 it places a smaller console screen on the left and a larger one
 * on the right.
 */
#include "console/ui/SettingsPictures.h"

#include <QPainter>

namespace {
void screen(QPainter &p, const QRect &r, const QString &text, const QColor &ink)
{
    p.setPen(QPen(QColor(0x9a, 0xa4, 0xae), 3));
    p.setBrush(QColor(0x05, 0x06, 0x07));
    p.drawRoundedRect(r, 6, 6);
    p.drawLine(r.center().x(), r.bottom(), r.center().x(), r.bottom() + 14);
    p.drawLine(r.center().x() - 22, r.bottom() + 14, r.center().x() + 22, r.bottom() + 14);
    p.setPen(ink);
    QFont f = p.font();
    f.setBold(true);
    // The text height follows the screen, a quarter of its height in pixels: 20 for an 80-pixel
    // screen, 25 for 100.
    f.setPixelSize(r.height() / 4);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
}
} // namespace

QPixmap SettingsPictures::monitorOption(int option)
{
    QPixmap picture(300, 150);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (option == 2) {
        screen(p, QRect(6, 30, 120, 80), QStringLiteral("Console"), QColor(0xe8, 0xea, 0xed));
        screen(p, QRect(146, 10, 148, 100), QStringLiteral("10.000\n000"), QColor(0x39, 0xff, 0x14));
    } else {
        screen(p, QRect(80, 20, 140, 90), QStringLiteral("Console"), QColor(0xe8, 0xea, 0xed));
    }
    return picture;
}
