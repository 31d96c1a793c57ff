/*
 * Implements the operator dialogs with Qt message boxes. The parent can be set after construction,
 * so boxes open over a window created later.
 */
#pragma once

#include "platform/OperatorDialogs.h"

class QWidget;

class MessageBoxDialogs : public OperatorDialogs
{
public:
    explicit MessageBoxDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void inform(const QString &text, const QString &title, Icon icon) override;
    bool askYesNo(const QString &text, const QString &title, bool defaultYes, Icon icon) override;

private:
    QWidget *m_parent;
};
