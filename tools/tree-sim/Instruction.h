#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace treesim {

// One stdin line of the simulator's script.
struct Instruction {
    enum class Kind { Nothing, Send, Wait, Error };
    Kind kind = Kind::Nothing;
    std::string bytes;  // Send: what goes to the console
    int waitMs = 0;     // Wait
    std::string error;  // Error: reason for the "ERR" line
};

// "line TEXT", "word TEXT", "cr", "hex HH ...", "wait MS"; blank and '#' lines do nothing.
Instruction parseInstruction(std::string_view line);

// Console texts split after every '@'; a tail without '@' is a text of its own, and so is
// the console's echo "Largada" when another text follows it.
std::vector<std::string> splitAfterAt(std::string_view chunk);

// A text as one printable log line: the trailing LF of a line message is dropped,
// other control bytes and non-ASCII show as \r, \n or \xHH.
std::string logText(std::string_view text);

} // namespace treesim
