/*
 * Turns times, totals, speeds and places into report text. Times first go to whole milliseconds
 * through RaceFormats::formatTime, then get split into minutes, seconds and milliseconds with
 * integer arithmetic, so a rounded 60 seconds becomes a new minute. NULL or invalid QVariants and
 * non-finite times print as an empty string.
 */
#include "reports/ReportFormats.h"

#include "common/RaceFormats.h"

#include <cmath>

namespace {
// Milliseconds, rounded half away from zero as the console's own texts are.
qint64 milliseconds(double seconds)
{
    // This depends on formatTime's text reading as the millisecond count once its '.' is removed.
    return RaceFormats::formatTime(seconds).remove(QLatin1Char('.')).toLongLong();
}

// Example: 1234 ms with 2 digits gives "01.234", and 5 ms gives "00.005". The sign goes in front
// of the zero-padded text, so -1234 gives "-01.234".
QString padded(qint64 ms, int intDigits)
{
    const bool negative = ms < 0;
    const qint64 abs = negative ? -ms : ms;
    const QString text = QStringLiteral("%1.%2")
                             .arg(abs / 1000, intDigits, 10, QLatin1Char('0'))
                             .arg(abs % 1000, 3, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

bool blank(const QVariant &v) { return v.isNull() || !v.isValid(); }

// One decimal, half away from zero on the value as written ("187.25" -> "187.3").
QString tenths(double kmh)
{
    return RaceFormats::formatFloat(kmh, 1).replace(RaceFormats::decimalSeparator(), QLatin1Char('.'));
}
} // namespace

// Example: 75432 ms gives minutes = 1 and "1:15.432", while 9876 ms gives "09.876". A negative
// time never gets a minutes part: -75.432 s prints "-75.432".
QString ReportFormats::FormataTempo(double seconds)
{
    if (!std::isfinite(seconds))
        return QString();
    const qint64 ms = milliseconds(seconds);
    if (ms < 0)
        return padded(ms, 2);
    const qint64 minutes = ms / 60000;
    if (minutes < 1)
        return padded(ms, 2);
    return QString::number(minutes) + QLatin1Char(':') + padded(ms - minutes * 60000, 2);
}

// Unlike FormataTempo, the minutes part is also printed for 0 minutes: 9876 ms gives "0:09.876".
QString ReportFormats::minutesSeconds(const QVariant &seconds)
{
    if (blank(seconds) || !std::isfinite(seconds.toDouble()))
        return QString();
    const qint64 ms = milliseconds(seconds.toDouble());
    if (ms < 0)
        return padded(ms, 2);
    const qint64 minutes = ms / 60000;
    return QString::number(minutes) + QLatin1Char(':') + padded(ms - minutes * 60000, 2);
}

QString ReportFormats::time(const QVariant &seconds)
{
    return blank(seconds) ? QString() : RaceFormats::formatTime(seconds.toDouble());
}

QString ReportFormats::total(const QVariant &seconds)
{
    return blank(seconds) ? QString() : FormataTempo(seconds.toDouble());
}

QString ReportFormats::speed(const QVariant &kmh)
{
    return blank(kmh) ? QString() : tenths(kmh.toDouble());
}

// Zeros are added until three digits stand before the point, so "7.5" becomes "007.5". A leading
// minus is taken off first and put back, giving "-007.5".
QString ReportFormats::paddedSpeed(double kmh)
{
    QString text = tenths(kmh);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    while (text.indexOf(QLatin1Char('.')) < 3)
        text.prepend(QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

QString ReportFormats::difference(double seconds) { return padded(milliseconds(seconds), 2); }

QString ReportFormats::place(int place) { return QString::number(place) + QChar(0x00B0); }
