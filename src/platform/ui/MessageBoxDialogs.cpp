/*
 * Shows each operator dialog as a modal QMessageBox over the stored parent, styled with the dark
 * dialog rules. inform falls back to the application name when no title is given; askYesNo uses
 * its title as passed.
 */
#include "platform/ui/MessageBoxDialogs.h"

#include "platform/ui/Theme.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::Icon toQt(OperatorDialogs::Icon icon)
{
    switch (icon) {
    case OperatorDialogs::Icon::Warning: return QMessageBox::Warning;
    case OperatorDialogs::Icon::Error: return QMessageBox::Critical;
    case OperatorDialogs::Icon::Question: return QMessageBox::Question;
    case OperatorDialogs::Icon::Information: break;
    }
    // Information, and any value the switch does not list, ends up here.
    return QMessageBox::Information;
}
} // namespace

void MessageBoxDialogs::inform(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(toQt(icon), title.isEmpty() ? QApplication::applicationName() : title, text,
                    QMessageBox::Ok, m_parent);
    box.setStyleSheet(Theme::dialogs());
    box.exec();
}

bool MessageBoxDialogs::askYesNo(const QString &text, const QString &title, bool defaultYes, Icon icon)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setStyleSheet(Theme::dialogs());
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // Escape or closing the box counts as No, so askYesNo returns true only when Yes is clicked.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
