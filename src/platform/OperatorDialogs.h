#pragma once

#include <QString>

// The operator's message boxes. Production shows QMessageBox; tests script the answers
// and check the exact texts in order.
class OperatorDialogs
{
public:
    enum class Icon { Information, Warning, Error, Question };

    virtual ~OperatorDialogs() = default;

    virtual void inform(const QString &text, const QString &title = QString(),
                        Icon icon = Icon::Information) = 0;
    // Returns true for Yes.
    virtual bool askYesNo(const QString &text, const QString &title, bool defaultYes,
                          Icon icon = Icon::Question) = 0;
};
