/*
 * Runs the simulator's single-threaded loop. It waits on the pty master and the wake pipe and
 * feeds bytes read from the master through FrameReader. Valid payloads go to the controller, and
 * each reply is wrapped and queued in out_, which is written as the master accepts it. Every
 * received and sent frame is logged on stdout.
 */
#include "SimLoop.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace partnersim {

void printLog(const char *tag, const std::string &text)
{
    std::fprintf(stdout, "%s %s\n", tag, text.c_str());
    // Flushed at once so a process reading stdout sees each line as it happens, the PTY line above
    // all.
    std::fflush(stdout);
}

SimLoop::SimLoop(int masterFd, int wakeFd, PartnerController controller)
    : master_(masterFd), wake_(wakeFd), controller_(std::move(controller))
{
}

int SimLoop::run()
{
    for (;;) {
        pollfd fds[2] = {
            {master_, static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT)), 0},
            {wake_, POLLIN, 0},
        };
        // Waits with no timeout; a signal can interrupt it with EINTR, which only loops again.
        const int n = ::poll(fds, 2, -1);
        if (n < 0 && errno != EINTR) {
            std::perror("poll");
            return 1;
        }
        if (n <= 0)
            continue;
        // Any event on the wake pipe ends the loop with 0 before more console input is handled.
        if (fds[1].revents)
            return 0;
        if (fds[0].revents & POLLIN)
            readConsole();
        else if (fds[0].revents & POLLHUP)
            ::poll(nullptr, 0, 20); // no client yet: the slave we hold keeps the pty alive
        if (fds[0].revents & POLLOUT)
            flushOut();
    }
}

void SimLoop::readConsole()
{
    char buf[4096];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    // EOF and read errors are ignored; the next poll decides what happens.
    if (n <= 0)
        return;
    for (const ReceivedFrame &f : reader_.feed(std::string_view(buf, static_cast<std::size_t>(n)))) {
        printLog("RX", hexText(f.raw));
        // Frames with a bad checksum are logged but not answered.
        if (!f.valid)
            continue;
        if (const auto reply = controller_.onPayload(f.payload))
            send(wrap(*reply));
    }
}

void SimLoop::send(const std::string &bytes)
{
    printLog("TX", hexText(bytes));
    out_ += bytes;
    flushOut();
}

void SimLoop::flushOut()
{
    while (!out_.empty()) {
        const ssize_t n = ::write(master_, out_.data(), out_.size());
        // Unsent bytes stay in out_, and the next poll asks for POLLOUT.
        if (n <= 0)
            return; // full: poll() reports when the console has read some
        // A partial write removes only the bytes that were written.
        out_.erase(0, static_cast<std::size_t>(n));
    }
}

} // namespace partnersim
