#include "common/DriverNames.h"

namespace DriverNames {

QString PrimeiroNome(const QString &name)
{
    const QString trimmed = name.simplified();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.left(blank).trimmed();
}

QString UltimoNome(const QString &name)
{
    // Trailing blanks would leave nothing after the last one.
    const QString trimmed = name.simplified();
    const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.mid(blank + 1);
}

QString NomeCurto(const QString &name)
{
    // A one-word name stands alone; "ANA ANA" is two names that happen to match.
    const QString first = PrimeiroNome(name);
    if (!name.simplified().contains(QLatin1Char(' ')))
        return first;
    return first + QLatin1Char(' ') + UltimoNome(name);
}

} // namespace DriverNames
