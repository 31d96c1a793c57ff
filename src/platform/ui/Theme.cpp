/*
 * Returns a fixed style sheet in which every rule is scoped by the QDialog selector. Appending it
 * to a window's sheet restyles only the dialogs opened over that window, never the window's own
 * widgets.
 */
#include "platform/ui/Theme.h"

QString Theme::dialogs()
{
    // The :default rule borders the button that setDefaultButton chose, so the operator sees which
    // answer Enter gives.
    return QStringLiteral(R"(
QDialog { background: #20262d; }
QDialog QLabel { color: #e8eaed; background: transparent; }
QDialog QPushButton { background: #2b323a; color: #e8eaed; border: 1px solid #3a434d; border-radius: 4px; padding: 4px 14px; min-width: 64px; }
QDialog QPushButton:default { border: 1px solid #d4a017; }
QDialog QPushButton:hover { background: #36404a; }
QDialog QLineEdit, QDialog QComboBox, QDialog QAbstractSpinBox { background: #0b0e11; color: #f5f5f5; border: 1px solid #3a434d; border-radius: 3px; padding: 3px; }
QDialog QAbstractItemView { background: #0b0e11; color: #e8eaed; alternate-background-color: #12171c; selection-background-color: #2f5f9e; }
QDialog QHeaderView::section { background: #20262d; color: #9aa4ae; border: none; padding: 2px 4px; }
QDialog QToolButton { background: #2b323a; color: #e8eaed; border: 1px solid #3a434d; border-radius: 3px; }
)");
}
