/*
 * Answers the request payloads of the type P controller. onPayload checks the two-byte prefix,
 * then dispatches on the third byte. Reset, align and start change the phase and reply with an
 * acknowledgement. The status poll returns lamp bytes while staging and one time record per poll
 * while running. The splits and finish requests format the last generated run. stagingStep_ and
 * recordIndex_ advance with each poll, so each reply depends on the order of earlier calls. Before
 * the first start, splits and finish replies use an all-zero LaneRun.
 */
#include "PartnerController.h"

#include <algorithm>
#include <cstdlib>

namespace partnersim {

namespace {

// Lamp bits combined into the lane bytes; every lamp byte also carries 0x80.
constexpr unsigned char kRed = 0x01, kGreen = 0x02, kStage = 0x20, kPreStage = 0x40;

// Lamps of both lanes while staging, one step per poll: pre-stage A, pre-stage B, stage A, stage B.
unsigned char stagingLamps(int step, bool laneA)
{
    // 0x80 alone is a lane with no lamp lit.
    unsigned char lamps = 0x80;
    // Lane A pre-stages at step 1 and stages at step 3, lane B at steps 2 and 4; for example step
    // 3 gives lane B 0x80|0x40 = 0xC0.
    if (step >= (laneA ? 1 : 2))
        lamps |= kPreStage;
    if (step >= (laneA ? 3 : 4))
        lamps |= kStage;
    return lamps;
}

// The record of one lane at a step of the run: reaction, 60, 330, 660, 990 ft, then finish.
std::string record(const LaneRun &lane, int index)
{
    const int ms[] = {lane.reactionMs, lane.feet60Ms, lane.feet330Ms, lane.feet660Ms, lane.feet990Ms, lane.finishMs};
    // Indexes past 5 repeat the finish record.
    const int i = std::min(index, 5);
    // The record type byte is 0x21 plus the index, so each of the six records has its own first
    // byte.
    std::string r(1, static_cast<char>(0x21 + i));
    // Only the reaction record can carry '-', and only for a red light.
    r += (i == 0 && lane.redLight()) ? '-' : '+';
    // For example, 8450 ms becomes "08450".
    r += fiveDigits(ms[i]);
    if (i == 1)
        r += "0 " + std::string(lane.redLight() ? "Q" : " "); // photocell and red-light marks
    else if (i == 3)
        r += speedText(lane.speed660);
    else if (i == 5)
        r += speedText(lane.speedFinal);
    else
        r += "000";
    return r;
}

unsigned char runLamps(const LaneRun &lane)
{
    // After a start both lanes show pre-stage and stage, plus red or green; a red light gives
    // 0x80|0x20|0x40|0x01 = 0xE1.
    return static_cast<unsigned char>(0x80 | kStage | kPreStage | (lane.redLight() ? kRed : kGreen));
}

} // namespace

PartnerController::PartnerController(std::uint32_t seed) : rng_(seed) {}

std::optional<std::string> PartnerController::onPayload(std::string_view p)
{
    // Payloads shorter than three bytes or without the prefix get no reply.
    if (p.size() < 3 || p[0] != '\x22' || p[1] != 'x')
        return std::nullopt;
    switch (p[2]) {
    case '!':
        phase_ = Phase::Idle;
        return std::string("\x22\x06", 2) + kAckStatus;
    case '$':
        phase_ = Phase::Staging;
        stagingStep_ = 0;
        return std::string("\x22\x06", 2) + kAckStatus;
    case '%':
        phase_ = Phase::Running;
        recordIndex_ = 0;
        // Each start draws a new run from rng_, so the same seed gives the same runs in the same
        // order.
        run_ = generateRun(rng_);
        hasRun_ = true;
        return std::string("\x22\x06", 2) + kAckStatus;
    case ')':
        // The same poll code returns records after a start and lamp states otherwise.
        return phase_ == Phase::Running ? timeReply() : statusReply();
    case '-':
        return splitsReply(run_.a);
    case '.':
        return finishReply(run_.a, run_.b);
    case '/':
        return splitsReply(run_.b);
    case '0':
        return finishReply(run_.b, run_.a);
    default:
        // Codes not handled here, including the LED frame, get no reply.
        return std::nullopt;
    }
}

std::string PartnerController::statusReply()
{
    std::string r = "\x22x ";
    r += '\x80'; // blue lamp off
    if (phase_ == Phase::Staging) {
        // The step stops at 4, so from the fourth poll on all staging lamps stay lit.
        stagingStep_ = std::min(stagingStep_ + 1, 4);
        r += static_cast<char>(stagingLamps(stagingStep_, true));
        r += static_cast<char>(stagingLamps(stagingStep_, false));
    } else {
        r += "\x80\x80";
    }
    r += "\x80\x80"; // photocells clear
    return r;
}

std::string PartnerController::timeReply()
{
    const int index = recordIndex_;
    // The index is read before it advances, so the first poll after a start returns the reaction
    // record.
    recordIndex_ = std::min(recordIndex_ + 1, 5); // the finish records repeat
    std::string r = "\x22x\x27%";
    r += record(run_.a, index);
    r += record(run_.b, index);
    r += ' ';                                       // 25: the finish time is the track time
    r += ' ';                                       // 26
    // The winner is filled in only from the finish record on.
    r += index >= 5 ? run_.winner() : ' ';          // 27
    r += '\x80';                                    // 28: no scratch memo
    r += ' ';                                       // 29
    r += '\x80';                                    // 30: blue lamp off
    r += static_cast<char>(runLamps(run_.a));
    r += static_cast<char>(runLamps(run_.b));
    return r;
}

std::string PartnerController::splitsReply(const LaneRun &lane) const
{
    const LaneRun none;
    // Before any start, both lanes read as zero.
    const LaneRun &l = hasRun_ ? lane : none;
    std::string r = "\x22x";
    // The lane is identified by address, so only a reference to run_.a gives '-'.
    r += &lane == &run_.a ? '-' : '/';
    r += withComma(l.reactionMs) + withComma(l.feet60Ms) + withComma(l.feet330Ms) + speedText(l.speed660)
         + withComma(l.feet660Ms) + withComma(l.feet990Ms);
    r += static_cast<char>(0x80 | (l.redLight() ? 0x01 : 0x00));
    return r;
}

std::string PartnerController::finishReply(const LaneRun &lane, const LaneRun &other) const
{
    const LaneRun none;
    const LaneRun &l = hasRun_ ? lane : none;
    const LaneRun &o = hasRun_ ? other : none;
    std::string r = "\x22x";
    r += &lane == &run_.a ? '.' : '0';
    r += speedText(l.speedFinal) + "000" + withComma(l.finishMs) + "00,000";
    // The gap compares totals including reaction; for example totals 8200 and 8450 give 250, sent
    // as "00,250".
    r += withComma(std::abs(l.totalMs() - o.totalMs()));
    // '0' stands in the winner position before any start.
    r += hasRun_ ? run_.winner() : '0';
    return r;
}

} // namespace partnersim
