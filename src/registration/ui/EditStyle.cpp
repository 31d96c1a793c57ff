/*
 * Supplies the dark look of the edit windows in two parts that EditWindow's constructor applies
 * together: a Qt style sheet and a QPalette. The sheet styles widgets by class, by object name
 * (ToolBar1, btnSalvar, btnDelete, btnSobe, btnDesce and the image labels) and by dynamic property
 * (role, fixed, readOnly), so a widget takes a look just by carrying that name or property. The
 * palette repeats the sheet's main colours for what the style paints itself, so the two agree.
 */
#include "registration/ui/EditStyle.h"

#include <QPalette>

// Property selectors such as role, fixed and readOnly are matched when a widget is polished, so a
// property changed after the widget is shown needs a re-polish before its look follows.
QString EditStyle::sheet()
{
    // Rules of equal weight are settled by their order, which the sheet relies on:
    // QLineEdit[fixed="true"] comes after QLineEdit:read-only, so a fixed field, which is also
    // read-only, shows the fixed look, and the QComboBox:disabled background follows the shared
    // disabled colour rule.
    return QStringLiteral(R"(
QDialog { background: #15191e; }
QWidget { color: #e8eaed; font-size: 10pt; }
QWidget#ToolBar1 { background: #20262d; border-bottom: 1px solid #2b323a; }
QLabel { color: #b9c1c9; background: transparent; }
QLabel[role="note"] { color: #8d97a1; font-style: italic; }
QLabel[role="current"] { color: #ffffff; font-size: 12pt; font-weight: bold; }
QToolButton { background: #2b323a; border: 1px solid #3a434d; border-radius: 4px; padding: 5px 12px; font-weight: bold; }
QToolButton:hover { background: #36404a; }
QToolButton:pressed { background: #232a31; }
QToolButton:disabled { color: #5d656d; background: #1b2026; border-color: #262c33; }
QToolButton#btnSalvar:enabled { background: #1d6b3c; border-color: #2f8f56; }
QToolButton#btnSalvar:enabled:hover { background: #237d47; }
QToolButton#btnDelete:enabled { color: #ffb3ad; }
QToolButton#btnSobe, QToolButton#btnDesce { font-size: 14pt; padding: 2px; min-width: 36px; }
QLineEdit, QComboBox, QPlainTextEdit { background: #0b0e11; border: 1px solid #3a434d; border-radius: 3px; padding: 3px 6px; color: #f5f5f5; selection-background-color: #2f5f9e; }
QLineEdit:focus, QComboBox:focus, QPlainTextEdit:focus { border-color: #4d8fd6; }
QLineEdit:read-only { background: #1b2026; color: #c8ccd0; }
QLineEdit[fixed="true"] { background: #1b2026; color: #8fb8e8; font-weight: bold; }
QPlainTextEdit[readOnly="true"] { background: #1b2026; color: #c8ccd0; }
QComboBox:disabled, QCheckBox:disabled, QRadioButton:disabled { color: #9aa4ae; }
QComboBox:disabled { background: #1b2026; }
QComboBox QAbstractItemView { background: #0b0e11; selection-background-color: #36404a; border: 1px solid #3a434d; }
QGroupBox { border: 1px solid #3a434d; border-radius: 4px; margin-top: 12px; padding-top: 6px; font-weight: bold; color: #9aa4ae; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
QCheckBox, QRadioButton { spacing: 7px; font-weight: normal; color: #e8eaed; }
QCheckBox::indicator, QRadioButton::indicator { width: 14px; height: 14px; border: 1px solid #7d8894; background: #0b0e11; }
QCheckBox::indicator { border-radius: 3px; }
QRadioButton::indicator { border-radius: 8px; }
QCheckBox::indicator:checked { background: #4d8fd6; border-color: #9cc8ff; }
QRadioButton::indicator:checked { border-color: #4d8fd6; background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #ffffff, stop:0.45 #ffffff, stop:0.55 #4d8fd6, stop:1 #4d8fd6); }
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { border-color: #4a535c; background: #15191e; }
QCheckBox::indicator:checked:disabled { background: #49698f; border-color: #6d8db3; }
QRadioButton::indicator:checked:disabled { border-color: #49698f; background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #c8ccd0, stop:0.45 #c8ccd0, stop:0.55 #49698f, stop:1 #49698f); }
QTabWidget::pane { border: 1px solid #3a434d; border-radius: 0 4px 4px 4px; background: #1a1f25; top: -1px; }
QTabBar::tab { background: #20262d; color: #9aa4ae; border: 1px solid #3a434d; border-bottom: none; padding: 6px 18px; margin-right: 2px; border-top-left-radius: 4px; border-top-right-radius: 4px; font-weight: bold; }
QTabBar::tab:selected { background: #1a1f25; color: #ffffff; }
QTableView { background: #0b0e11; alternate-background-color: #12171c; gridline-color: #2b323a; border: 1px solid #3a434d; selection-background-color: #2f5f9e; selection-color: #ffffff; }
QHeaderView::section { background: #20262d; color: #9aa4ae; border: none; border-right: 1px solid #2b323a; border-bottom: 1px solid #2b323a; padding: 3px 6px; font-weight: bold; }
QScrollBar:vertical { background: #15191e; width: 12px; } QScrollBar::handle:vertical { background: #3a434d; min-height: 20px; border-radius: 4px; }
QScrollBar:horizontal { background: #15191e; height: 12px; } QScrollBar::handle:horizontal { background: #3a434d; min-width: 20px; border-radius: 4px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
QLabel#imgLogo, QLabel#imgQrCode, QLabel#imgLogotipo { background: #0b0e11; border: 1px dashed #3a434d; color: #6b737b; }
)");
}

// Window, Base and AlternateBase repeat the dialog, field and alternate-row backgrounds given in
// the sheet, so drawing the sheet does not reach matches it.
QPalette EditStyle::palette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x15, 0x19, 0x1e));
    p.setColor(QPalette::WindowText, QColor(0xe8, 0xea, 0xed));
    p.setColor(QPalette::Base, QColor(0x0b, 0x0e, 0x11));
    p.setColor(QPalette::AlternateBase, QColor(0x12, 0x17, 0x1c));
    p.setColor(QPalette::Text, QColor(0xf5, 0xf5, 0xf5));
    p.setColor(QPalette::Button, QColor(0x2b, 0x32, 0x3a));
    p.setColor(QPalette::ButtonText, QColor(0xe8, 0xea, 0xed));
    // Highlight repeats the sheet's focus border and checked-indicator colour.
    p.setColor(QPalette::Highlight, QColor(0x4d, 0x8f, 0xd6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // The calls above without a group set every colour group; these three come after them so they
    // replace only the Disabled group, and moving them earlier would let the group-wide calls
    // overwrite them.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9a, 0xa4, 0xae));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9a, 0xa4, 0xae));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0x1b, 0x20, 0x26));
    return p;
}
