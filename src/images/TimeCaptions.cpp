/*
 * Builds the split and track captions and spells them for the card: " t100 " gives "T100", length
 * 201 gives "201M", and onCard turns "201M" into "201 m:" and "PISTA" into "PISTA:".
 */
#include "images/TimeCaptions.h"

TimeCaptions TimeCaptions::of(const QString &secondSplit, int trackLength)
{
    TimeCaptions c;
    if (!secondSplit.trimmed().isEmpty())
        c.split = secondSplit.trimmed().toUpper();
    c.track = trackLength > 0 ? QString::number(trackLength) + QLatin1Char('M') : QStringLiteral("PISTA");
    return c;
}

QString TimeCaptions::onCard(const QString &caption)
{
    if (caption.size() > 1 && caption.endsWith(QLatin1Char('M')) && caption.at(caption.size() - 2).isDigit())
        return caption.chopped(1) + QStringLiteral(" m:");
    return caption + QLatin1Char(':');
}
