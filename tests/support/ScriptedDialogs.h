/*
 * Tests fill answers before the code under test runs and read shown or texts() afterwards. Each
 * askYesNo consumes answers from the front, so with {true, false} the first question gets Yes and
 * the second No. Information messages and questions share one list, kept in the order they were
 * shown.
 */
#pragma once

#include "platform/OperatorDialogs.h"

#include <QList>
#include <QStringList>

// Records every message box and answers questions from a script (No when the script is empty).
class ScriptedDialogs : public OperatorDialogs
{
public:
    struct Shown
    {
        QString text;
        QString title;
        bool question;
        bool defaultYes;
        Icon icon;
    };

    void inform(const QString &text, const QString &title, Icon icon) override
    {
        shown.append({text, title, false, false, icon});
    }
    bool askYesNo(const QString &text, const QString &title, bool defaultYes, Icon icon) override
    {
        shown.append({text, title, true, defaultYes, icon});
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Shown &s : shown)
            out.append(s.text);
        return out;
    }

    QList<bool> answers;
    QList<Shown> shown;
};
