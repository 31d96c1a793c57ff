#pragma once

#include <QSize>

class QWidget;

// The big figures, headings and tree lamps follow the window's size, so the whole race
// fits a 1366x768 laptop and fills a 1920x1080 screen.
namespace ConsoleScale {
// The size the base sizes are drawn for.
constexpr QSize ReferenceSize{1440, 1000};

// Marks a widget whose font (and minimum width, when given) follow the scale; `points` and
// `minimumWidth` are its sizes at the reference size.
void follow(QWidget *widget, int points, int minimumWidth = 0);

// The scale for a window of that size: the tighter of width and height, within bounds that
// keep the figures readable and the layout sane.
double factorFor(QSize window);

// Applies a scale to every marked widget and lamp under root.
void apply(QWidget &root, double factor);
} // namespace ConsoleScale
