/*
 * Decides once per start whether the updater companion is due and, when it is, starts it through
 * the launcher.
 */
#include "net/UpdaterCheck.h"

#include <QDateTime>

bool UpdaterCheck::isDue(const QVariant &lastSiteContact, const QDate &today)
{
    if (lastSiteContact.isNull() || !lastSiteContact.isValid())
        return true;
    const QDate last = lastSiteContact.toDate();
    // Only a strictly later day counts: a contact recorded today is not due, yesterday's is, and a
    // value that converts to no valid date counts as never.
    return !last.isValid() || today > last;
}

std::optional<CompanionLauncher::Result> UpdaterCheck::runIfDue(CompanionLauncher &launcher,
                                                                const QVariant &lastSiteContact, const QDate &today)
{
    if (!isDue(lastSiteContact, today))
        return std::nullopt;
    return launcher.launch(Companion::updater());
}
