#pragma once

#include "net/CompanionLauncher.h"

#include <QDate>
#include <QVariant>

#include <optional>

// Once per start: when the organizer's last contact with the maker's site (DT_CONEX_SITE) is
// older than today, the updater companion is started.
namespace UpdaterCheck {

// An empty date counts as never: the updater is due.
bool isDue(const QVariant &lastSiteContact, const QDate &today);

// Starts the updater through the launcher (with its notice when it already runs) when due;
// nothing when not due.
std::optional<CompanionLauncher::Result> runIfDue(CompanionLauncher &launcher, const QVariant &lastSiteContact,
                                                  const QDate &today);

} // namespace UpdaterCheck
