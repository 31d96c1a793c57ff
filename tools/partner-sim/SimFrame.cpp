/*
 * Wraps payloads as ESC, payload, checksum byte, EOT, and splits received bytes back into frames.
 * FrameReader keeps the raw bytes and the bytes since the last ESC across feed calls, so a frame
 * that arrives in several reads is rebuilt. hexText renders bytes for the log lines.
 */
#include "SimFrame.h"

#include <cstdio>

namespace partnersim {

char checksum(std::string_view payload)
{
    unsigned sum = 0;
    for (const char c : payload)
        sum += static_cast<unsigned char>(c);
    // The checksum is the two's complement of the low byte of the sum, with the high bit set. For
    // example, a sum of 0x1A0 gives 0x100 - 0xA0 = 0x60, then 0xE0; a sum of 0 gives 0x80.
    return static_cast<char>(((0x100u - (sum & 0xFFu)) & 0xFFu) | 0x80u);
}

std::string wrap(std::string_view payload)
{
    std::string out = "\x1B";
    out += payload;
    out += checksum(payload);
    out += '\x04';
    return out;
}

std::string hexText(std::string_view bytes)
{
    std::string out;
    char buf[4];
    for (const char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(c));
        if (!out.empty())
            out += ' ';
        out += buf;
    }
    return out;
}

std::vector<ReceivedFrame> FrameReader::feed(std::string_view bytes)
{
    std::vector<ReceivedFrame> frames;
    for (const char c : bytes) {
        // Raw keeps every byte, including NULs and anything before the ESC, so the log shows
        // exactly what arrived.
        raw_ += c;
        if (c == '\x1B') {
            frame_.clear();
            started_ = true;
        } else if (c == '\x04') {
            ReceivedFrame f;
            f.raw = std::move(raw_);
            // An EOT with no ESC before it, or with nothing in between, still yields an invalid
            // frame with its raw bytes.
            if (started_ && !frame_.empty()) {
                // The last byte before EOT is the checksum; the rest is the payload.
                const std::string payload = frame_.substr(0, frame_.size() - 1);
                f.valid = checksum(payload) == frame_.back();
                if (f.valid)
                    f.payload = payload;
            }
            frames.push_back(std::move(f));
            raw_.clear();
            frame_.clear();
            started_ = false;
        } else if (c != '\0') {
            frame_ += c;
        }
    }
    return frames;
}

} // namespace partnersim
