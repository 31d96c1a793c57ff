/*
 * A NaN or non-positive minimum fails the first test, so it never counts as below.
 */
#include "results/MinimumTime.h"

bool MinimumTime::below(double minimum, const QString &appliesTo, double track, double total)
{
    if (!(minimum > 0))
        return false;
    if (appliesTo == QLatin1String("P"))
        return minimum > track;
    if (appliesTo == QLatin1String("T"))
        return minimum > total;
    return false;
}
