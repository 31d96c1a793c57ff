#include "common/DriverNames.h"

namespace DriverNames {

QString PrimeiroNome(const QString &name)
{
    const QString trimmed = name.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.left(blank).trimmed();
}

QString UltimoNome(const QString &name)
{
    // Trailing blanks would leave nothing after the last one.
    const QString trimmed = name.trimmed();
    const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.mid(blank + 1);
}

QString NomeCurto(const QString &name)
{
    const QString first = PrimeiroNome(name);
    const QString last = UltimoNome(name);
    return first == last ? first : first + QLatin1Char(' ') + last;
}

} // namespace DriverNames
