#pragma once

#include "reports/ListReport.h"

class ReportSink;

// The printed lists that open straight into the preview from a menu item, and the context
// every list window builds its pages from.
namespace ListPreviews {

// The event's header facts, the time now and the Qt Charts painter. Throws RaceError.
ListContext context(const RaceConnection &db, int codEvento);

struct MenuItem
{
    QString action; // the menu item's object name
    QString list;   // PrintedLists name
};
const QList<MenuItem> &menuItems();

// Throws RaceError.
void preview(const QString &list, const RaceConnection &db, int codEvento, ReportSink &sink);

} // namespace ListPreviews
