/*
 * Each dialog call adds its text to the shown list and prints it to standard error. A question
 * returns its default answer without waiting for anyone.
 */
#include "app/DemoDialogs.h"

#include <cstdio>

void DemoDialogs::inform(const QString &text, const QString &title, Icon icon)
{
    Q_UNUSED(title)
    Q_UNUSED(icon)
    m_shown.append(text);
    std::fprintf(stderr, "demo: message: %s\n", qPrintable(text));
}

bool DemoDialogs::askYesNo(const QString &text, const QString &title, bool defaultYes, Icon icon)
{
    Q_UNUSED(title)
    Q_UNUSED(icon)
    m_shown.append(text);
    std::fprintf(stderr, "demo: question: %s -> %s\n", qPrintable(text), defaultYes ? "yes" : "no");
    return defaultYes;
}
