#pragma once

#include <string>

namespace treesim {

// A raw pseudo-terminal whose slave side stays open here too, so the master never
// sees a hang-up while the console closes and reopens the port.
class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Returns an error text, empty on success.
    std::string open();

    int masterFd() const { return master_; }

    // Waits, at most timeoutMs, until a client has read what was sent: closing the
    // master hangs the slave up and drops whatever it still holds.
    void waitUntilRead(int timeoutMs) const;
    const std::string &slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

// A symlink to the slave for the lifetime of the object; an existing symlink is replaced,
// any other file is left alone.
class SlaveLink
{
public:
    SlaveLink() = default;
    ~SlaveLink();
    SlaveLink(const SlaveLink &) = delete;
    SlaveLink &operator=(const SlaveLink &) = delete;

    std::string create(const std::string &linkPath, const std::string &target);

private:
    std::string path_;
    std::string target_;
};

} // namespace treesim
