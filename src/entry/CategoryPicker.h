#pragma once

#include <QChar>

struct EntryContext;
class BracketRounds;
class DriverLists;
class LaneSources;

// A lane's category chosen in its picker (DBLBoxCatA / DBLBoxCatB) or in the category search.
class CategoryPicker
{
public:
    CategoryPicker(EntryContext &ctx, LaneSources &a, LaneSources &b, DriverLists &lists, BracketRounds &rounds);

    // The picker closed on a category of the championship.
    void pick(QChar lane, int codCateg);
    // The category search (F2 / F3) returned; 0 = nothing chosen.
    void fromSearch(QChar lane, int codCateg);

private:
    LaneSources &sources(QChar lane) const;
    void updateFlagMataMata(QChar lane);
    void toPanel(const QString &text);

    EntryContext &m_ctx;
    LaneSources &m_a;
    LaneSources &m_b;
    DriverLists &m_lists;
    BracketRounds &m_rounds;
};
