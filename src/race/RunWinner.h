#pragma once

#include "race/LaneState.h"

#include <QChar>

#include <optional>

// The lane announced as the winner when the controller ends a run. A lane without a total
// never wins, a red-lit lane never wins against a clean one, equal totals have no winner,
// and a red-lit lane alone has nobody it could have beaten.
inline std::optional<QChar> runWinner(const LaneState &a, const LaneState &b)
{
    const bool aTimed = a.Total > 0.0;
    const bool bTimed = b.Total > 0.0;
    if (!aTimed && !bTimed)
        return std::nullopt;
    if (aTimed != bTimed) {
        const LaneState &only = aTimed ? a : b;
        if (only.burned())
            return std::nullopt;
        return aTimed ? QChar('A') : QChar('B');
    }
    if (a.burned() != b.burned())
        return a.burned() ? QChar('B') : QChar('A');
    if (a.Total < b.Total)
        return QChar('A');
    if (b.Total < a.Total)
        return QChar('B');
    return std::nullopt;
}
