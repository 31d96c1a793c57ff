#pragma once

#include "partner/PartnerOptions.h"

#include <QByteArray>

// The payloads the console sends to the partner controller. Pure.
namespace PartnerCommandFrame {

enum class Command : char { Reset = 0x21, Align = 0x24, Start = 0x25 };

// The 33-byte command payload: command, the tree and photocell options, the bracket block.
QByteArray command(Command command, const PartnerOptions &options);
// The status poll: 22 78 29, panel flags, start options, scoreboard content.
QByteArray poll(const PartnerOptions &options);
// Panel flags shared by the poll and the LED frame: 0x80, blink boxes, track closed,
// winner blink, 0x40 once a command was sent.
char panelFlags(const PartnerOptions &options);

// Manual read requests: lane A splits and finish, lane B splits and finish.
inline QByteArray splitsRequest(bool laneA) { return QByteArray("\x22\x78", 2) + (laneA ? '\x2D' : '\x2F'); }
inline QByteArray finishRequest(bool laneA) { return QByteArray("\x22\x78", 2) + (laneA ? '\x2E' : '\x30'); }

} // namespace PartnerCommandFrame
