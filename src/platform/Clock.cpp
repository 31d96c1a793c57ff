/*
 * Routes every time reading and wait through one process-wide clock pointer, which starts at a
 * static SystemClock. Install swaps the pointer, and ClockScope saves and restores it around a
 * scope. SystemClock reads the wall clock and a monotonic timer, then sleeps or pumps events.
 * VirtualClock moves its own time forward by each requested wait and records it.
 */
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

namespace {
SystemClock g_system;
Clock *g_current = &g_system;

QElapsedTimer &monotonic()
{
    // Started on the first call, so elapsedMs counts from the first use rather than from program
    // start.
    static QElapsedTimer timer = [] { QElapsedTimer t; t.start(); return t; }();
    return timer;
}
} // namespace

Clock &Clock::current() { return *g_current; }
// Null puts the system clock back, so the current clock is never empty.
void Clock::install(Clock *clock) { g_current = clock ? clock : &g_system; }

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }
qint64 SystemClock::elapsedMs() const { return monotonic().elapsed(); }

void SystemClock::pause(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void SystemClock::waitProcessingEvents(int ms)
{
    QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // With 0 ms, queued events are still delivered once, because the body runs before the
        // deadline is checked.
        if (!deadline.hasExpired())
            QThread::msleep(1);
    } while (!deadline.hasExpired());
}

VirtualClock::VirtualClock(const QDateTime &start) : m_now(start) {}

QDateTime VirtualClock::now() const { return m_now; }
qint64 VirtualClock::elapsedMs() const { return m_elapsed; }

void VirtualClock::pause(int ms)
{
    m_pauses.append(ms);
    advance(ms);
}

void VirtualClock::waitProcessingEvents(int ms)
{
    m_pauses.append(ms);
    // Deliver what is already queued, as a real wait would, then jump ahead.
    QCoreApplication::processEvents();
    advance(ms);
}

void VirtualClock::advance(int ms)
{
    m_now = m_now.addMSecs(ms);
    m_elapsed += ms;
}

void VirtualClock::setNow(const QDateTime &now) { m_now = now; }

ClockScope::ClockScope(Clock &clock) : m_previous(&Clock::current()) { Clock::install(&clock); }
// Restores whatever was current at construction, so nested scopes have to end in reverse order.
ClockScope::~ClockScope() { Clock::install(m_previous); }
