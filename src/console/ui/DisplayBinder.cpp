#include "console/ui/DisplayBinder.h"

#include "console/ui/LampWidget.h"
#include "race/ConsoleDisplay.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

DisplayBinder::DisplayBinder(ConsoleDisplay &display, QWidget &root, QObject *parent)
    : QObject(parent), m_root(root)
{
    connect(&display, &ConsoleDisplay::textChanged, this, &DisplayBinder::applyText);
    connect(&display, &ConsoleDisplay::visibleChanged, this, &DisplayBinder::applyVisible);
    connect(&display, &ConsoleDisplay::colorChanged, this, &DisplayBinder::applyColor);
    connect(&display, &ConsoleDisplay::enabledChanged, this, &DisplayBinder::applyEnabled);
    connect(&display, &ConsoleDisplay::fontSizeChanged, this, &DisplayBinder::applyFontSize);
    connect(&display, &ConsoleDisplay::imageChanged, this, &DisplayBinder::applyImage);
    connect(&display, &ConsoleDisplay::checkedChanged, this, [this](const QString &name, bool checked) {
        if (auto *button = qobject_cast<QAbstractButton *>(control(name)))
            button->setChecked(checked);
    });
}

QWidget *DisplayBinder::control(const QString &name) const
{
    return m_root.findChild<QWidget *>(name);
}

void DisplayBinder::applyText(const QString &name, const QString &text)
{
    QWidget *w = control(name);
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setCurrentText(text);
}

QAction *DisplayBinder::action(const QString &name) const
{
    return m_root.findChild<QAction *>(name);
}

void DisplayBinder::applyVisible(const QString &name, bool visible)
{
    QWidget *w = control(name);
    if (!w) {
        if (QAction *a = action(name))
            a->setVisible(visible);
        return;
    }
    if (auto *lamp = qobject_cast<LampWidget *>(w))
        lamp->setLit(visible);
    else
        w->setVisible(visible);
}

void DisplayBinder::applyColor(const QString &name, const QColor &color)
{
    if (auto *lamp = qobject_cast<LampWidget *>(control(name)))
        lamp->setColor(color);
}

void DisplayBinder::applyEnabled(const QString &name, bool enabled)
{
    if (QWidget *w = control(name))
        w->setEnabled(enabled);
    // A menu item whose window is not built yet stays off whatever the championship allows.
    else if (QAction *a = action(name))
        a->setEnabled(enabled && !a->property("pending").toBool());
}

void DisplayBinder::applyFontSize(const QString &name, int points)
{
    if (QWidget *w = control(name)) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    }
}

void DisplayBinder::applyImage(const QString &name, int index)
{
    if (QWidget *w = control(name))
        w->setProperty("imageIndex", index);
}
