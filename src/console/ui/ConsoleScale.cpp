/*
 * Scales the console's marked widgets and lamps to the window. follow stores a widget's reference
 * font size, and its minimum width when one is given, as dynamic properties and applies them once.
 * factorFor turns a window size into one factor. apply recomputes every marked descendant from
 * those stored bases, so scaling again and again never compounds.
 */
#include "console/ui/ConsoleScale.h"

#include "console/ui/LampWidget.h"

#include <QWidget>

#include <cmath>

namespace {
// Property names whose presence marks a widget for apply; their values keep the unscaled sizes.
const char *const BasePoints = "scaleBasePoints";
const char *const BaseMinimumWidth = "scaleBaseMinimumWidth";
} // namespace

void ConsoleScale::follow(QWidget *widget, int points, int minimumWidth)
{
    widget->setProperty(BasePoints, points);
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
    if (minimumWidth > 0) {
        widget->setProperty(BaseMinimumWidth, minimumWidth);
        widget->setMinimumWidth(minimumWidth);
    }
}

double ConsoleScale::factorFor(QSize window)
{
    const double byWidth = double(window.width()) / ReferenceSize.width();
    const double byHeight = double(window.height()) / ReferenceSize.height();
    // A 1366x768 window gives 0.949 by width and 0.768 by height, so 0.768. A 1920x1080 window
    // gives 1.333 and 1.08, so 1.08.
    return std::clamp(std::min(byWidth, byHeight), 0.6, 1.3);
}

void ConsoleScale::apply(QWidget &root, double factor)
{
    for (QWidget *w : root.findChildren<QWidget *>()) {
        if (auto *lamp = qobject_cast<LampWidget *>(w)) {
            lamp->scale(factor);
            continue;
        }
        const QVariant points = w->property(BasePoints);
        if (!points.isValid())
            continue;
        QFont font = w->font();
        // Always from the stored base, never below 7 points: base 40 at 0.768 gives 30.72, rounded
        // to 31.
        font.setPointSize(std::max(7, int(std::lround(points.toInt() * factor))));
        w->setFont(font);
        const QVariant width = w->property(BaseMinimumWidth);
        if (width.isValid())
            w->setMinimumWidth(int(std::lround(width.toInt() * factor)));
    }
}
