/*
 * Parses the partner controller's poll and manual-read replies into plain value structs and does
 * not touch any display. Every read goes through PartnerReply, whose at() and text() return
 * nothing outside the payload, so a short frame gives empty optionals or, for splits and finish,
 * no result. kind() sorts a frame by its bytes at indexes 1 to 4, and the caller then picks
 * status() or time() to decode it.
 */
#include "partner/PartnerReplies.h"

std::optional<QString> PartnerReply::text(int from, int to) const
{
    // A one-byte range has from equal to to. A reversed range, or either end outside the payload,
    // gives nothing.
    if (!has(from) || !has(to) || to < from)
        return std::nullopt;
    return QString::fromLatin1(m_frame.mid(from, to - from + 1));
}

namespace PartnerReplies {

Kind kind(const QByteArray &frame)
{
    const PartnerReply r(frame);
    if (r.at(1) != 0x22 || r.at(2) != quint8('x'))
        return Kind::Other;
    const auto type = r.at(3);
    if (type == quint8(' '))
        return Kind::Status;
    if (type == 0x27 || type == quint8('4'))
        return r.at(4) == quint8('%') ? Kind::Time : Kind::MarksOnly;
    return Kind::Other;
}

Status status(const QByteArray &frame)
{
    const PartnerReply r(frame);
    return Status{r.at(4), r.at(5), r.at(6), r.at(7), r.at(8)};
}

QString withComma(const QString &fiveDigits) { return fiveDigits.left(2) + QLatin1Char(',') + fiveDigits.mid(2); }

namespace {
std::optional<Record> record(const PartnerReply &r, int at)
{
    // A record is ten bytes from at: code, sign, five time digits and three speed characters. Lane
    // A starts at 5 and lane B at 15.
    const auto time = r.text(at + 2, at + 6);
    const auto speed = r.text(at + 7, at + 9);
    if (!time || !speed)
        return std::nullopt;
    return Record{char(*r.at(at)), r.at(at + 1) == 0x2D, withComma(*time), *speed};
}
} // namespace

Time time(const QByteArray &frame)
{
    const PartnerReply r(frame);
    Time t;
    t.a = record(r, 5);
    t.b = record(r, 15);
    // A missing byte counts as a blank, so a short frame keeps the track-time layout.
    t.finishIsTrackTime = r.at(25).value_or(' ') == ' ';
    t.winner = char(r.at(27).value_or(0));
    t.memos = r.at(28);
    t.blue = r.at(30);
    t.lampsA = r.at(31);
    t.lampsB = r.at(32);
    return t;
}

std::optional<Splits> splits(const QByteArray &frame)
{
    const PartnerReply r(frame);
    // Index 37 is the highest one read, so passing this check makes every dereference below
    // certain.
    if (!r.has(37))
        return std::nullopt;
    return Splits{*r.text(4, 9), *r.text(10, 15), *r.text(16, 21), *r.text(22, 24),
                  *r.text(25, 30), *r.text(31, 36), bool(*r.at(37) & 0x01)};
}

std::optional<Finish> finish(const QByteArray &frame)
{
    const PartnerReply r(frame);
    if (!r.has(28))
        return std::nullopt;
    return Finish{*r.text(4, 6), *r.text(7, 9), *r.text(10, 15), *r.text(16, 21), *r.text(22, 27), *r.text(28, 28)};
}

} // namespace PartnerReplies
