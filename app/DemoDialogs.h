#pragma once

#include "platform/OperatorDialogs.h"

#include <QStringList>

// The demonstration run has nobody at the screen: every message box is printed, a question
// takes its default answer, and what was shown stays listed so the run can tell it failed.
class DemoDialogs : public OperatorDialogs
{
public:
    void inform(const QString &text, const QString &title, Icon icon) override;
    bool askYesNo(const QString &text, const QString &title, bool defaultYes, Icon icon) override;

    const QStringList &shown() const { return m_shown; }

private:
    QStringList m_shown;
};
