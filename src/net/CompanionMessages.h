#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The companion wire format: key + value + "@", single-byte Latin text (Windows-1252,
// the code page the companion programs read). No escaping: a value holding "@" is cut
// by every receiver, and one holding ":" is read up to its first colon as the key.
namespace CompanionMessages {

inline constexpr char kTerminator = '@';
// A receiver keeps at most this much of an unterminated message; beyond it the peer is
// sending no messages at all, and the rest is thrown away.
inline constexpr qsizetype kMaxPartialBytes = 64 * 1024;

struct Split
{
    QList<QByteArray> messages; // complete messages, without the "@"; empty ones skipped
    QByteArray rest;            // the start of a message still to come
};

// Cuts a byte stream at every "@" (TCP joins and cuts messages).
Split split(QByteArrayView bytes);

// Takes the complete messages out of a receive buffer, leaving the unterminated rest.
// A rest longer than maxPartial is discarded so a peer that never ends a message
// cannot grow the buffer.
QList<QByteArray> take(QByteArray &buffer, qsizetype maxPartial = kMaxPartialBytes);

// key + value + "@" as sent on the wire ("RA:" + "1.234" -> "RA:1.234@").
QByteArray encode(const QString &key, const QString &value = QString());

struct Message
{
    QString key;   // text before the first ":" (the whole text when there is none)
    QString value; // text after it
};
Message parse(QByteArrayView message);

// Windows-1252 text; characters it cannot hold become "?".
QByteArray toWire(const QString &text);
QString fromWire(QByteArrayView bytes);

} // namespace CompanionMessages
