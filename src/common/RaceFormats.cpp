/*
 * Formats and parses the console's numbers. fixedHalfAwayFromZero rounds through text:
 * significantFixed writes the magnitude with 15 significant digits, the digit after the kept
 * decimals decides the rounding, and a carry can run through nines. Times always use a point,
 * while formatFloat and the speeds use the decimal separator, read once from the system locale
 * unless set. The minutes, totals and positions build on these, and parseValue accepts either
 * separator and throws RaceError on anything else.
 */
#include "common/RaceFormats.h"

#include "common/RaceError.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace {
// A null value means unset: decimalSeparator fills it from the locale on first use, and
// resetDecimalSeparator returns it to that state.
QChar g_separator;

// The magnitude's 15 significant digits as fixed text ("1.50750000000000"): products such
// as 1.5 x 1.005 then read 1.5075, as the operator would write them, not 1.50749999...
std::string significantFixed(double magnitude)
{
    char buf[64];
    // 14 digits after the point make 15 significant digits. For 0.0123 the text is
    // "1.23000000000000e-02": the exponent is -2 and intDigits is -1, so the result is "0.0"
    // followed by the mantissa.
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    const std::string s(buf, r.ptr);
    const auto e = s.find('e');
    const int exponent = std::stoi(s.substr(e + 1));
    const std::string mantissa = s.substr(0, 1) + s.substr(2, e - 2);
    const int intDigits = exponent + 1;
    if (intDigits <= 0)
        return "0." + std::string(size_t(-intDigits), '0') + mantissa;
    // The number has more integer digits than the mantissa holds, so zeros are padded on and no
    // point is written.
    if (size_t(intDigits) >= mantissa.size())
        return mantissa + std::string(size_t(intDigits) - mantissa.size(), '0');
    return mantissa.substr(0, size_t(intDigits)) + "." + mantissa.substr(size_t(intDigits));
}

QString fixedHalfAwayFromZero(double value, int decimals, QChar separator)
{
    // NaN and infinities fall back to QString::number's text.
    if (!std::isfinite(value))
        return QString::number(value);
    const bool negative = std::signbit(value);
    const std::string text = significantFixed(std::fabs(value));
    const auto dot = text.find('.');
    std::string intPart = dot == std::string::npos ? text : text.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    // Only the first dropped digit counts. For 1.2345 at 3 decimals, frac[3] is '5', so "1234"
    // becomes "1235" and the result is "1.235". The sign is added afterwards, so -1.2345 rounds
    // the same way, away from zero.
    const bool roundUp = frac.size() > size_t(decimals) && frac[size_t(decimals)] >= '5';
    frac.resize(size_t(decimals), '0');
    std::string digits = intPart + frac;
    if (roundUp) {
        int i = int(digits.size()) - 1;
        // The carry turns trailing nines into zeros. For 9.9996 at 3 decimals, "9999" becomes
        // "0000", a '1' is inserted in front, and the result is "10.000".
        while (i >= 0 && digits[size_t(i)] == '9')
            digits[size_t(i--)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[size_t(i)];
    }
    const size_t intLen = digits.size() - size_t(decimals);
    QString out = QString::fromLatin1(digits.data(), qsizetype(intLen));
    if (decimals > 0)
        out += separator + QString::fromLatin1(digits.data() + intLen, decimals);
    // A value that rounds to zero shows no sign.
    if (negative && digits.find_first_not_of('0') != std::string::npos)
        out.prepend(QLatin1Char('-'));
    return out;
}
} // namespace

QChar RaceFormats::decimalSeparator()
{
    if (g_separator.isNull()) {
        // An empty decimal point from the locale falls back to '.'.
        const QString point = QLocale::system().decimalPoint();
        g_separator = point.isEmpty() ? QChar('.') : point.at(0);
    }
    return g_separator;
}

void RaceFormats::setDecimalSeparator(QChar separator) { g_separator = separator; }
void RaceFormats::resetDecimalSeparator() { g_separator = QChar(); }

// Swaps points and commas in one pass: "1.234,5" gives "1,234.5".
QString RaceFormats::TrocaPontoVirgula(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
        else if (c == QLatin1Char(','))
            c = QLatin1Char('.');
    }
    return out;
}

// Keeps only the ASCII digits 0 to 9, in order; every other character is dropped.
QString RaceFormats::SoNumeros(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString RaceFormats::formatFloat(double value, int decimals)
{
    return fixedHalfAwayFromZero(value, decimals, decimalSeparator());
}

QString RaceFormats::formatTime(double seconds)
{
    return fixedHalfAwayFromZero(seconds, 3, QLatin1Char('.'));
}

QString RaceFormats::formatSpeed(double kmh) { return formatFloat(kmh, 1); }
QString RaceFormats::formatSpeed2(double kmh) { return formatFloat(kmh, 2); }

QString RaceFormats::formatMinutes(double seconds)
{
    // Rounded to the millisecond before the split, so 59.9996 s is "1:00,000", not "0:60,000".
    const QString rounded = fixedHalfAwayFromZero(seconds, 3, QLatin1Char('.'));
    // Removing the point from the rounded text gives whole milliseconds: "65.432" gives 65432. A
    // negative value formats its magnitude and puts '-' in front.
    const qint64 signedMs = QString(rounded).remove(QLatin1Char('.')).toLongLong();
    if (signedMs < 0)
        return QLatin1Char('-') + formatMinutes(-seconds);
    const qint64 ms = signedMs;
    // 65432 ms gives 1 minute and 5432 ms. "5.432" has its separator at index 1, so it becomes
    // "05.432", or "05,432" with a comma separator.
    const qint64 minutes = ms / 60000;
    // Seconds keep two digits after the minutes, as a clock reads: 65.432 -> "1:05,432".
    QString rest = formatFloat(double(ms - minutes * 60000) / 1000.0, 3);
    if (rest.indexOf(decimalSeparator()) == 1)
        rest.prepend(QLatin1Char('0'));
    return QString::number(minutes) + QLatin1Char(':') + rest;
}

// The comparison uses the rounded value, so 59.9996 takes the minutes form rather than showing
// "60.000".
QString RaceFormats::formatTotal(double seconds)
{
    // Under a minute, and a negative total, have no minutes part.
    if (!std::isfinite(seconds) || fixedHalfAwayFromZero(seconds, 3, QLatin1Char('.')).toDouble() < 60.0)
        return formatFloat(seconds, 3);
    return formatMinutes(seconds);
}

QString RaceFormats::formatPosition(int position)
{
    // Appends the masculine ordinal sign: 3 gives "3º".
    return QString::number(position) + QChar(0x00BA);
}

double RaceFormats::parseValue(const QString &text)
{
    // After the exchange the separator may be either character; both mean the decimal point.
    QString normal = TrocaPontoVirgula(text).trimmed();
    // After the swap, either character may be the decimal point, so both "1,5" and "1.5" parse as
    // 1.5.
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // Blank text skips the conversion and leaves ok false, so it throws like any other non-number.
    // Infinite results are rejected as well.
    const double value = normal.isEmpty() ? 0.0 : QLocale::c().toDouble(normal, &ok);
    if (!ok || !std::isfinite(value))
        throw RaceError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
    return value;
}
