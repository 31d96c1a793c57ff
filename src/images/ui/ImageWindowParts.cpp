/*
 * Builds the widgets the two time image windows share, with fixed object names and settings, and
 * supplies their shared dark style sheet. Each widget is created with the given parent, which then
 * owns it under Qt's parent-child rule. The style sheet picks some widgets by object name, such as
 * lblRaceA or lblEvento, so renaming a widget changes its look.
 */
#include "images/ui/ImageWindowParts.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace ImageWindowParts {

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog an autoDefault button becomes the default while it has focus and fires on Enter;
    // turning it off keeps Enter from pressing these buttons.
    b->setAutoDefault(false);
    b->setMinimumWidth(96);
    return b;
}

QTableWidget *grid(const QString &name, const QStringList &headers, int stretched, QWidget *parent)
{
    // The grid starts with no rows; setRow adds them as it fills.
    auto *g = new QTableWidget(0, int(headers.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->setWordWrap(false);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(22);
    g->horizontalHeader()->setHighlightSections(false);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This is set after the general mode, so it overrides ResizeToContents for that one column;
    // stretched is a column index counted from 0.
    g->horizontalHeader()->setSectionResizeMode(stretched, QHeaderView::Stretch);
    return g;
}

void setRow(QTableWidget *grid, int row, const QStringList &texts)
{
    // The grid grows only when it is short, to row + 1 rows: filling row 4 of a 2-row grid gives 5
    // rows, with rows 2 and 3 left empty.
    if (grid->rowCount() <= row)
        grid->setRowCount(row + 1);
    // Texts beyond the column count are dropped, and columns past the texts keep their old items.
    // Each new item replaces the cell's old one, which the grid deletes.
    for (int col = 0; col < texts.size() && col < grid->columnCount(); ++col)
        grid->setItem(row, col, new QTableWidgetItem(texts.at(col)));
}

QProgressBar *gauge(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("Gauge1"));
    // A range of 0..1 rather than 0..0, since an empty range turns the bar into a busy indicator.
    bar->setRange(0, 1);
    bar->setValue(0);
    // %v and %m show the value and the maximum, e.g. "3 / 8".
    bar->setFormat(QStringLiteral("%v / %m"));
    return bar;
}

QLabel *statusLine(QWidget *parent)
{
    auto *line = new QLabel(parent);
    line->setObjectName(QStringLiteral("lblStatus"));
    line->setWordWrap(true);
    // Selectable text lets a message be copied with the mouse.
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return line;
}

void showStatus(QLabel *line, const QString &text, bool error)
{
    // An empty sheet drops the red style, so a plain message after an error is not left red.
    line->setStyleSheet(error ? QStringLiteral("color:#ff6b6b; font-weight:bold;") : QString());
    line->setText(text);
}

QString windowStyle()
{
    return QStringLiteral(R"(
QDialog { background: #20262d; color: #e8eaed; }
QLabel { color: #e8eaed; }
QLabel#lblRaceA, QLabel#lblRaceB, QLabel#lblEvento { color: #fcc112; font-weight: bold; font-size: 12pt; }
QPushButton { background: #2b323a; color: #e8eaed; border: 1px solid #3a434d; border-radius: 4px; padding: 5px 14px; }
QPushButton:hover { background: #36404a; }
QPushButton:disabled { color: #6b737b; border-color: #2b323a; }
QTableWidget { background: #0b0e11; color: #e8eaed; alternate-background-color: #12171c; gridline-color: #2b323a;
               selection-background-color: #2f5f9e; }
QHeaderView::section { background: #20262d; color: #9aa4ae; border: none; padding: 2px 6px; }
QProgressBar { background: #0b0e11; color: #e8eaed; border: 1px solid #3a434d; border-radius: 3px; text-align: center; }
QProgressBar::chunk { background: #d4a017; }
QGroupBox { color: #9aa4ae; border: 1px solid #3a434d; border-radius: 4px; margin-top: 14px; padding-top: 4px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
)");
}

} // namespace ImageWindowParts
