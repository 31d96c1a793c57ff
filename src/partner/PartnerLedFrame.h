#pragma once

#include "partner/PartnerOptions.h"

#include <QByteArray>

// The LED scoreboard display frame (Env_Placar): nine characters per lane. Pure.
namespace PartnerLedFrame {

// An empty edit contributes no character, so the frame shortens by one per empty edit.
QByteArray build(const PartnerOptions &options, char separator = '#');

} // namespace PartnerLedFrame
