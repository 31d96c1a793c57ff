/*
 * Paints a round lamp at a current diameter inside a fixed square 4 pixels larger than it, so
 * there is a 2-pixel margin on each side for the outline. The lamp is drawn darker when unlit, and
 * scale resizes that square from the diameter the lamp was built with.
 */
#include "console/ui/LampWidget.h"

#include <QPainter>

#include <cmath>

LampWidget::LampWidget(const QString &name, const QColor &color, int diameter, QWidget *parent)
    : QWidget(parent), m_color(color), m_baseDiameter(diameter), m_diameter(diameter)
{
    setObjectName(name);
    setFixedSize(sizeHint());
}

void LampWidget::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void LampWidget::setLit(bool lit)
{
    m_lit = lit;
    update();
}

void LampWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // darker(500) keeps the hue but divides its brightness by five.
    const QColor fill = m_lit ? m_color : m_color.darker(500);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, m_diameter, m_diameter));
    if (m_lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawEllipse(QRectF(2 + m_diameter * 0.2, 2 + m_diameter * 0.15, m_diameter * 0.35, m_diameter * 0.3));
    }
}

void LampWidget::scale(double factor)
{
    // Scaled from the base diameter, not the current one, with a floor of 8: a base of 20 at 0.6
    // gives 12.
    const int diameter = std::max(8, int(std::lround(m_baseDiameter * factor)));
    // An unchanged size skips the resize and the repaint.
    if (diameter == m_diameter)
        return;
    m_diameter = diameter;
    setFixedSize(sizeHint());
    update();
}
