/*
 * Drives the simulator from one poll() call. Console bytes from the pty master are logged and
 * handed to the controller, stdin lines become queued instructions, and due script steps and
 * controller emissions are written back to the master. Each round polls, reads and flushes, then
 * calls runScript and runAuto, so timed work happens whether the wait ended on an event or on the
 * timeout from pollTimeoutMs. All output passes through send into out_, which flushOut drains
 * without blocking; POLLOUT resumes it later. Every event is printed on stdout as a tagged line.
 */
#include "SimLoop.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace treesim {

void printLog(const char *tag, const std::string &text)
{
    std::fprintf(stdout, "%s %s\n", tag, text.c_str());
    // Flushing each line lets a process reading stdout through a pipe see every event at once.
    std::fflush(stdout);
}

SimLoop::SimLoop(int masterFd, int inputFd, int wakeFd, std::optional<AutoController> controller)
    : master_(masterFd)
    , input_(inputFd)
    , wake_(wakeFd)
    , controller_(std::move(controller))
{
}

int SimLoop::run()
{
    while (!stop_ && !finished()) {
        // POLLOUT is asked for only while out_ holds unsent bytes, since otherwise a writable
        // master would wake poll at once. A closed stdin is passed as fd -1, which poll skips.
        pollfd fds[3] = {
            {master_, static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT)), 0},
            {wake_, POLLIN, 0},
            {inputOpen_ ? input_ : -1, POLLIN, 0},
        };
        const int n = ::poll(fds, 3, pollTimeoutMs());
        // An EINTR from a signal is not an error; the next round sees the wake pipe readable.
        if (n < 0 && errno != EINTR) {
            std::perror("poll");
            return 1;
        }
        // Any event on the wake pipe, readable or otherwise, ends the loop after this round.
        if (n > 0 && fds[1].revents)
            stop_ = true;
        if (n > 0 && (fds[0].revents & POLLIN))
            readConsole();
        if (n > 0 && (fds[0].revents & POLLOUT))
            flushOut();
        if (n > 0 && fds[2].revents)
            readInput();
        // Both run every round, including after a timeout with no event.
        runScript();
        runAuto();
    }
    return 0;
}

bool SimLoop::finished() const
{
    // Input closed: leave once the queued instructions and replies are out.
    return !inputOpen_ && script_.empty() && autoQueue_.empty();
}

int SimLoop::pollTimeoutMs() const
{
    // Takes the earlier of the script's resume time and the first queued emission; with nothing
    // pending it returns -1, so poll waits only for descriptors. Rounding up keeps poll from
    // waking just before the deadline: 2.3 ms left waits 3 ms.
    std::optional<Clock::time_point> next;
    if (!script_.empty())
        next = scriptResumeAt_;
    if (!autoQueue_.empty())
        next = next ? std::min(*next, autoQueue_.begin()->first) : autoQueue_.begin()->first;
    if (!next)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

void SimLoop::readConsole()
{
    char buf[4096];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0)
        return; // EAGAIN or EIO between clients; the slave we hold keeps the pty alive
    for (const std::string &text : splitAfterAt(std::string_view(buf, static_cast<std::size_t>(n)))) {
        printLog("RX", logText(text));
        if (controller_)
            schedule(controller_->onText(text));
    }
}

void SimLoop::readInput()
{
    char buf[4096];
    const ssize_t n = ::read(input_, buf, sizeof buf);
    // An interrupted read is retried on a later round. End of input or any other error closes
    // stdin for good, and a last line without LF is still parsed.
    if (n < 0 && errno == EINTR)
        return;
    if (n <= 0) {
        inputOpen_ = false;
        if (!inputBuf_.empty())
            script_.push_back(parseInstruction(inputBuf_));
        inputBuf_.clear();
        return;
    }
    inputBuf_.append(buf, static_cast<std::size_t>(n));
    std::size_t lf;
    while ((lf = inputBuf_.find('\n')) != std::string::npos) {
        script_.push_back(parseInstruction(std::string_view(inputBuf_).substr(0, lf)));
        inputBuf_.erase(0, lf + 1);
    }
}

void SimLoop::runScript()
{
    // Runs every due instruction in one go. A wait moves the resume time ahead, which ends this
    // loop, except for "wait 0", after which the next instruction runs at once.
    while (!script_.empty() && Clock::now() >= scriptResumeAt_) {
        const Instruction ins = std::move(script_.front());
        script_.pop_front();
        switch (ins.kind) {
        case Instruction::Kind::Send:
            send(ins.bytes);
            break;
        case Instruction::Kind::Wait:
            scriptResumeAt_ = Clock::now() + std::chrono::milliseconds(ins.waitMs);
            break;
        case Instruction::Kind::Error:
            printLog("ERR", ins.error);
            break;
        case Instruction::Kind::Nothing:
            break;
        }
    }
}

void SimLoop::runAuto()
{
    // The multimap keeps emissions ordered by due time, with equal times kept in insertion order.
    while (!autoQueue_.empty() && Clock::now() >= autoQueue_.begin()->first) {
        const Emission e = std::move(autoQueue_.begin()->second);
        autoQueue_.erase(autoQueue_.begin());
        send(e.bytes);
        // Emissions are queued only from readConsole when a controller exists, so controller_ is
        // set here.
        if (e.endsRun)
            controller_->runFinished();
    }
}

void SimLoop::schedule(Reply reply)
{
    // Emissions already due are sent first, so a cancel only drops the ones still in the future.
    if (reply.cancelPending) {
        runAuto(); // what is already due has happened; only the future is called off
        autoQueue_.clear();
    }
    // Delays add up from now: delays of 0, 100 and 50 fall at now, now + 100 and now + 150.
    Clock::time_point at = Clock::now();
    for (Emission &e : reply.emissions) {
        at += std::chrono::milliseconds(e.delayMs);
        autoQueue_.emplace(at, std::move(e));
    }
}

void SimLoop::send(const std::string &bytes)
{
    printLog("TX", logText(bytes));
    out_ += bytes;
    flushOut();
}

void SimLoop::flushOut()
{
    while (!out_.empty()) {
        // The master is nonblocking, so a full queue makes write fail, and the unsent rest stays
        // in out_.
        const ssize_t n = ::write(master_, out_.data(), out_.size());
        if (n <= 0)
            return; // full: poll() reports when the console has read some
        out_.erase(0, static_cast<std::size_t>(n));
    }
}

} // namespace treesim
