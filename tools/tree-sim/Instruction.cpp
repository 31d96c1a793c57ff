/*
 * Turns script lines from stdin into Instruction values, and cuts raw console reads into separate
 * texts for the log and the controller. parseInstruction picks a handler by the word before the
 * first blank, and parseHex and parseWait check their own arguments. error and send build the
 * result, so every bad line comes back as an Error instruction with a reason instead of stopping
 * the script. splitAfterAt and logText keep no state and can be called on any chunk.
 */
#include "Instruction.h"

#include <charconv>

namespace treesim {

namespace {

Instruction error(std::string reason)
{
    Instruction i;
    i.kind = Instruction::Kind::Error;
    i.error = std::move(reason);
    return i;
}

Instruction send(std::string bytes)
{
    Instruction i;
    i.kind = Instruction::Kind::Send;
    i.bytes = std::move(bytes);
    return i;
}

// Each blank- or tab-separated token must be one or two hex digits, in either case and without a
// prefix: "hex 41 0d 0a" gives the bytes A, CR and LF, while "141", "0x41" or "g1" turn the whole
// line into an error and nothing is sent.
Instruction parseHex(std::string_view args)
{
    std::string bytes;
    std::size_t pos = 0;
    while (pos < args.size()) {
        if (args[pos] == ' ' || args[pos] == '\t') {
            ++pos;
            continue;
        }
        std::size_t end = args.find_first_of(" \t", pos);
        if (end == std::string_view::npos)
            end = args.size();
        const std::string_view token = args.substr(pos, end - pos);
        unsigned value = 0;
        const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value, 16);
        if (token.size() > 2 || ec != std::errc() || ptr != token.data() + token.size())
            return error("bad hex byte '" + std::string(token) + "'");
        bytes.push_back(static_cast<char>(value));
        pos = end;
    }
    // A bare "hex", or one followed only by blanks, gives no bytes and is refused here.
    if (bytes.empty())
        return error("hex needs at least one byte");
    return send(bytes);
}

// The whole argument must be a non-negative decimal count: "wait 250" holds for 250 ms, while
// "wait", "wait -5", "wait 2s" and "wait  250" (two blanks) are errors.
Instruction parseWait(std::string_view args)
{
    int ms = 0;
    const auto [ptr, ec] = std::from_chars(args.data(), args.data() + args.size(), ms);
    if (args.empty() || ec != std::errc() || ptr != args.data() + args.size() || ms < 0)
        return error("wait needs milliseconds, got '" + std::string(args) + "'");
    Instruction i;
    i.kind = Instruction::Kind::Wait;
    i.waitMs = ms;
    return i;
}

} // namespace

Instruction parseInstruction(std::string_view line)
{
    // Stripping one trailing CR makes CRLF scripts parse like LF ones.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Blank lines, and lines whose very first character is '#', give the default Instruction,
    // whose kind is Nothing.
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#')
        return {};
    const std::size_t space = line.find(' ');
    const std::string_view name = line.substr(0, space);
    // Only the one blank after the name separates; the rest is sent as typed.
    const std::string_view args = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // "line" with no text still sends a lone LF, and "line  hi" sends " hi" plus LF.
    if (name == "line")
        return send(std::string(args) + "\n");
    if (name == "word")
        return args.empty() ? error("word needs a text") : send(std::string(args));
    if (name == "cr")
        return args.empty() ? send("\r") : error("cr takes no argument");
    if (name == "hex")
        return parseHex(args);
    if (name == "wait")
        return parseWait(args);
    return error("unknown instruction '" + std::string(name) + "'");
}

// Worked cases: "Largadastart@" gives "Largada" and "start@". "Largada@" stays one text, because
// the echo is cut only when another character follows it. "alinhar@che" gives "alinhar@" and
// "che". Each chunk is split on its own, so a text arriving over two reads comes out as two texts.
std::vector<std::string> splitAfterAt(std::string_view chunk)
{
    // The console's one text without '@' is its echo "Largada"; the operator's "start@" may
    // follow it in the same read.
    constexpr std::string_view echo = "Largada";
    std::vector<std::string> texts;
    std::size_t start = 0;
    while (start < chunk.size()) {
        const std::string_view rest = chunk.substr(start);
        if (rest.size() > echo.size() && rest.substr(0, echo.size()) == echo && rest[echo.size()] != '@') {
            texts.emplace_back(echo);
            start += echo.size();
            continue;
        }
        const std::size_t at = chunk.find('@', start);
        const std::size_t end = at == std::string_view::npos ? chunk.size() : at + 1;
        texts.emplace_back(chunk.substr(start, end - start));
        start = end;
    }
    return texts;
}

// Only one trailing LF is dropped: "AJ1.234\n" logs as "AJ1.234", a CR logs as the two characters
// \r, and the byte 0x1b logs as \x1b.
std::string logText(std::string_view text)
{
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (u < 0x20 || u >= 0x7f)
            out += std::string("\\x") + digits[u >> 4] + digits[u & 15];
        else
            out += c;
    }
    return out;
}

} // namespace treesim
