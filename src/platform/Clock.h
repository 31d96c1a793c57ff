#pragma once

#include <QDateTime>
#include <QList>

// Every pause and every reading of "now" goes through one clock, so tests can run
// the mandated controller pauses on a virtual clock instead of sleeping.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    // Monotonic milliseconds, for measuring intervals.
    virtual qint64 elapsedMs() const = 0;
    // Blocks the thread without running events: a handler must not re-enter a
    // half-sent command sequence.
    virtual void pause(int ms) = 0;
    // Waits while the event loop keeps running (reply waits, busy-waits).
    virtual void waitProcessingEvents(int ms) = 0;

    // The clock the program runs on; tests install a VirtualClock.
    static Clock &current();
    // The time of day as the logs stamp it: "hh:mm:ss".
    static QString stamp() { return current().now().toString(QStringLiteral("hh:mm:ss")); }
    static void install(Clock *clock);
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    qint64 elapsedMs() const override;
    void pause(int ms) override;
    void waitProcessingEvents(int ms) override;
};

// Advances at once and records each pause, so tests assert the pauses instead of sleeping.
class VirtualClock : public Clock
{
public:
    explicit VirtualClock(const QDateTime &start = QDateTime(QDate(2026, 3, 5), QTime(14, 30, 0)));

    QDateTime now() const override;
    qint64 elapsedMs() const override;
    void pause(int ms) override;
    void waitProcessingEvents(int ms) override;

    void advance(int ms);
    void setNow(const QDateTime &now);
    const QList<int> &pauses() const { return m_pauses; }
    void clearPauses() { m_pauses.clear(); }

private:
    QDateTime m_now;
    qint64 m_elapsed = 0;
    QList<int> m_pauses;
};

// Installs a clock for the lifetime of a scope and restores the previous one.
class ClockScope
{
public:
    explicit ClockScope(Clock &clock);
    ~ClockScope();
    ClockScope(const ClockScope &) = delete;
    ClockScope &operator=(const ClockScope &) = delete;

private:
    Clock *m_previous;
};
