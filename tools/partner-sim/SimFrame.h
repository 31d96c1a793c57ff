#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace partnersim {

// The partner controller's framing as the simulator sees it: ESC ... checksum EOT.
char checksum(std::string_view payload);
std::string wrap(std::string_view payload);
// "1B 22 78" : two upper-case hex digits per byte, separated by blanks.
std::string hexText(std::string_view bytes);

// One received frame: the raw bytes up to its EOT and, when the checksum held, its payload.
struct ReceivedFrame {
    std::string raw;
    bool valid = false;
    std::string payload;
};

// Every ESC restarts a frame; 0x00 is skipped; EOT ends it.
class FrameReader
{
public:
    std::vector<ReceivedFrame> feed(std::string_view bytes);

private:
    std::string raw_;
    std::string frame_;
    bool started_ = false;
};

} // namespace partnersim
