#pragma once

#include <QChar>

struct EntryContext;
class LaneSources;

// The lanes' driver lists (listaPilotosCat) and the heat boxes that filter them.
class DriverLists
{
public:
    DriverLists(EntryContext &ctx, LaneSources &a, LaneSources &b);

    // Both lanes whose category row was read, each with its own category and heat.
    void listaPilotosCat();
    // One lane's list for its category: every valid inscription, or with BAT_SEQ "N" only
    // the drivers without a run in the lane's heat.
    void reload(QChar lane);
    // Both lists read again as they were last opened.
    void reopen();
    // A heat chosen in cbBateriaA / cbBateriaB.
    void heatChosen(QChar lane);
    // The number of the driver under the list's cursor; empty when the list is empty.
    QString currentPlate(QChar lane) const;

private:
    LaneSources &sources(QChar lane) const;

    EntryContext &m_ctx;
    LaneSources &m_a;
    LaneSources &m_b;
};
