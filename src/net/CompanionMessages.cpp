/*
 * Converts between QString and the single-byte wire text, and cuts a received stream into
 * '@'-terminated messages. toWire and fromWire share one table for bytes 0x80..0x9F, and every
 * other byte maps to the character with the same code. take wraps split for a receive buffer, and
 * parse cuts one message at its first colon.
 */
#include "net/CompanionMessages.h"

#include <array>

namespace CompanionMessages {
namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes keep their C1 control value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Codes below 0x80 and codes 0xA0..0xFF pass through unchanged. A code found in the table becomes
// 0x80 plus its index, and anything else becomes '?'.
char toByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

Split split(QByteArrayView bytes)
{
    Split out;
    qsizetype start = 0;
    // For "A@@B@C": "A" is taken, then start sits on the second '@', so the empty message is
    // skipped, then "B" is taken, and rest is "C".
    for (qsizetype at = bytes.indexOf(kTerminator); at >= 0;
         at = bytes.indexOf(kTerminator, start)) {
        if (at > start)
            out.messages.append(bytes.sliced(start, at - start).toByteArray());
        start = at + 1;
    }
    out.rest = bytes.sliced(start).toByteArray();
    return out;
}

QList<QByteArray> take(QByteArray &buffer, qsizetype maxPartial)
{
    Split s = split(buffer);
    // An oversized rest is dropped whole, not trimmed, so the buffer starts again empty.
    buffer = s.rest.size() > maxPartial ? QByteArray() : std::move(s.rest);
    return std::move(s.messages);
}

QByteArray encode(const QString &key, const QString &value)
{
    QByteArray out = toWire(key + value);
    out.append(kTerminator);
    return out;
}

Message parse(QByteArrayView message)
{
    const QString text = fromWire(message);
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {text, QString()};
    return {text.left(colon), text.mid(colon + 1)};
}

QByteArray toWire(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    // Surrogate pairs are outside the code page: each half becomes one "?", so count
    // a pair once.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair skips its low half, and the high half, which matches no range toByte
        // accepts, gives a single '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out.append(toByte(c.unicode()));
    }
    return out;
}

QString fromWire(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Each byte yields exactly one character, which is why the string is sized to the byte
        // count up front.
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
    return out;
}

} // namespace CompanionMessages
