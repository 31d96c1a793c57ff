/*
 * Applies the caption table to a window by object name. Each row's target is resolved to the
 * window itself, a child widget or a child QAction, and the text is then set through the property
 * that kind of object displays. apply() skips rows that resolve to nothing, and missingTargets()
 * lists exactly those rows, because both use the same resolution.
 */
#include "i18n/ui/CaptionApplier.h"

#include "i18n/CaptionTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace {

// The object a row names: the window itself, a widget, a menu or a menu item.
QObject *targetOf(const QWidget &window, const QString &name)
{
    // The window row is checked first because the window is not its own child and findChild would
    // never return it.
    if (name == CaptionTable::windowTarget())
        return const_cast<QWidget *>(&window);
    // Widgets are searched before actions; a QMenu is a QWidget, so menus are found here.
    // findChild searches recursively and returns the first match.
    if (auto *widget = window.findChild<QWidget *>(name))
        return widget;
    return window.findChild<QAction *>(name);
}

void setCaption(QObject *target, const QWidget &window, const QString &text)
{
    // A QMenu is none of QLabel, QAbstractButton or QGroupBox, so it reaches its own branch. An
    // object of any other kind matches no branch and keeps its text.
    if (target == &window)
        static_cast<QWidget *>(target)->setWindowTitle(text);
    else if (auto *label = qobject_cast<QLabel *>(target))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(target))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(target))
        group->setTitle(text);
    else if (auto *menu = qobject_cast<QMenu *>(target))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(target))
        action->setText(text);
}

} // namespace

namespace CaptionApplier {

// Each call sets every row it can find, so calling it again with another language simply
// overwrites the earlier texts.
void apply(QWidget &window, Language language)
{
    for (const CaptionTable::Caption &row : CaptionTable::rows()) {
        const QString name = QString::fromLatin1(row.target);
        if (QObject *target = targetOf(window, name))
            setCaption(target, window, CaptionTable::text(row, language));
    }
}

QStringList missingTargets(const QWidget &window)
{
    QStringList missing;
    for (const CaptionTable::Caption &row : CaptionTable::rows()) {
        const QString name = QString::fromLatin1(row.target);
        if (!targetOf(window, name))
            missing << name;
    }
    return missing;
}

} // namespace CaptionApplier
