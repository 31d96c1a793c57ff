/*
 * Sets up the pseudo-terminal the simulators talk through, plus an optional symlink to its slave.
 * Failures come back as error texts built from errno rather than as exceptions.
 * PseudoTerminal::open must succeed before masterFd, slavePath or waitUntilRead give usable
 * values, and any descriptors it opened before a failure are closed by the destructor. SlaveLink
 * takes its target from slavePath and, on destruction, removes the link only if it still points
 * there.
 */
#include "PseudoTerminal.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace treesim {

namespace {

std::string failure(const char *what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

PseudoTerminal::~PseudoTerminal()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

std::string PseudoTerminal::open()
{
    // The steps must run in this order: the slave can be opened only after grantpt and unlockpt.
    // cfmakeraw then turns off echo and line editing on the slave, so bytes pass through unchanged
    // in both directions.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return failure("posix_openpt");
    if (::grantpt(master_) != 0)
        return failure("grantpt");
    if (::unlockpt(master_) != 0)
        return failure("unlockpt");
    const char *name = ::ptsname(master_);
    if (!name)
        return failure("ptsname");
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0)
        return failure("open slave");
    termios tio {};
    if (::tcgetattr(slave_, &tio) != 0)
        return failure("tcgetattr");
    ::cfmakeraw(&tio);
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0)
        return failure("tcsetattr");
    // Writes must never block the loop when nobody drains the slave.
    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0)
        return failure("fcntl");
    return {};
}

// Sleeps one step first, then checks every 20 ms how many bytes the slave still holds. It returns
// as soon as that count is zero or FIONREAD fails, so timeoutMs 1000 allows at most 1 + 49 sleeps,
// about one second.
void PseudoTerminal::waitUntilRead(int timeoutMs) const
{
    // The kernel moves written bytes to the slave's queue a moment after write().
    constexpr int step = 20;
    ::poll(nullptr, 0, step);
    for (int waited = step; waited < timeoutMs; waited += step) {
        int pending = 0;
        if (::ioctl(slave_, FIONREAD, &pending) != 0 || pending == 0)
            return;
        ::poll(nullptr, 0, step);
    }
}

SlaveLink::~SlaveLink()
{
    if (path_.empty())
        return;
    // Only remove the link if it is still ours.
    char buf[PATH_MAX];
    // readlink adds no terminator, so only its n bytes are compared with the recorded target.
    const ssize_t n = ::readlink(path_.c_str(), buf, sizeof buf);
    if (n >= 0 && std::string(buf, static_cast<std::size_t>(n)) == target_)
        ::unlink(path_.c_str());
}

std::string SlaveLink::create(const std::string &linkPath, const std::string &target)
{
    struct stat st {};
    // lstat looks at the link itself rather than its target, so an old link to a vanished pty is
    // still found and replaced.
    if (::lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode))
            return linkPath + " exists and is not a symlink";
        if (::unlink(linkPath.c_str()) != 0)
            return failure(("unlink " + linkPath).c_str());
    }
    if (::symlink(target.c_str(), linkPath.c_str()) != 0)
        return failure(("symlink " + linkPath).c_str());
    // The path and target are recorded only after success, so after a failed create the destructor
    // has nothing to remove.
    path_ = linkPath;
    target_ = target;
    return {};
}

} // namespace treesim
