#pragma once

#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

// Pieces the two time image windows share.
namespace ImageWindowParts {

QPushButton *button(const QString &name, const QString &caption, QWidget *parent);
// The stretched column takes the room left; the others fit their texts.
QTableWidget *grid(const QString &name, const QStringList &headers, int stretched, QWidget *parent);
// Fills a grid's row, adding rows as needed; the texts are read-only.
void setRow(QTableWidget *grid, int row, const QStringList &texts);
QLabel *statusLine(QWidget *parent);
// Gauge1: the pictures made so far of all to make.
QProgressBar *gauge(QWidget *parent);
// The status line shows an error in red, anything else plainly.
void showStatus(QLabel *line, const QString &text, bool error);
// The windows' dark style, in keeping with the console.
QString windowStyle();

} // namespace ImageWindowParts
