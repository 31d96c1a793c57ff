#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A received frame as the callers index it: 0 is the ESC, 1 the first payload byte. Reads
// stop at the end of the payload, so a short reply never yields its checksum, its EOT or
// anything past them as data.
class PartnerReply
{
public:
    explicit PartnerReply(const QByteArray &frame) : m_frame(frame) {}

    bool has(int index) const { return index >= 1 && index < m_frame.size() - 2; }
    std::optional<quint8> at(int index) const
    {
        return has(index) ? std::optional<quint8>(quint8(m_frame.at(index))) : std::nullopt;
    }
    // Bytes [from..to] when all of them are payload.
    std::optional<QString> text(int from, int to) const;
    qsizetype size() const { return m_frame.size(); }

private:
    QByteArray m_frame;
};

// Replies of the status poll. Pure.
namespace PartnerReplies {

// A time reply carries '%' at index 4; a reply of the time type without it counts only
// for its 60 ft marks.
enum class Kind { Other, Status, Time, MarksOnly };
Kind kind(const QByteArray &frame);

// Lamp bits of a lane (status reply 5/6, time reply 31/32).
enum Lamp : quint8 { Red = 0x01, Green = 0x02, Amber3 = 0x04, Amber2 = 0x08, Amber1 = 0x10, Stage = 0x20, PreStage = 0x40 };

struct Status
{
    std::optional<quint8> blue; // bit 0x02
    std::optional<quint8> lampsA, lampsB;
    std::optional<quint8> photocellsA, photocellsB; // F4 F5 F6 F7 F8 F9 F11 in bits 0..6
};
Status status(const QByteArray &frame);

// One lane's record of a time reply.
struct Record
{
    enum Code : char { Reaction = 0x21, Feet60 = 0x22, Feet330 = 0x23, Feet660 = 0x24, Feet990 = 0x25, Finish = 0x26 };
    char code = 0;
    bool redLightSign = false; // sign byte 0x2D
    QString time;              // "SS,mmm"
    QString speed;             // three characters
};

struct Time
{
    // A lane's record only when its ten bytes are all there.
    std::optional<Record> a, b;
    bool finishIsTrackTime = true; // index 25 a blank (or missing)
    char winner = 0;               // index 27: 'E' or 'D'
    std::optional<quint8> memos, blue, lampsA, lampsB;
};
Time time(const QByteArray &frame);

// Manual read replies; nothing when the reply does not carry its whole layout.
struct Splits
{
    QString reaction, feet60, feet330, speed660, feet660, feet990;
    bool redLight = false;
};
std::optional<Splits> splits(const QByteArray &frame);

struct Finish
{
    QString speed, speedReserve, time, timeReserve, difference, winner;
};
std::optional<Finish> finish(const QByteArray &frame);

// "SSmmm" -> "SS,mmm".
QString withComma(const QString &fiveDigits);

} // namespace PartnerReplies
