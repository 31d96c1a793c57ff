#pragma once

#include "PartnerRun.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace partnersim {

// What the type P controller answers to each payload (pure: no clock, no I/O).
class PartnerController
{
public:
    explicit PartnerController(std::uint32_t seed);

    // The reply payload to a valid request; nothing for a frame it does not answer
    // (the LED display frame, unknown codes).
    std::optional<std::string> onPayload(std::string_view payload);

    // Status byte of the acknowledgement.
    static constexpr char kAckStatus = '\x80';

private:
    enum class Phase { Idle, Staging, Running };

    std::string statusReply();
    std::string timeReply();
    std::string splitsReply(const LaneRun &lane) const;
    std::string finishReply(const LaneRun &lane, const LaneRun &other) const;

    std::mt19937 rng_;
    Phase phase_ = Phase::Idle;
    int stagingStep_ = 0;
    int recordIndex_ = 0;
    bool hasRun_ = false;
    Run run_;
};

} // namespace partnersim
