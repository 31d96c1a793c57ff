#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class TextPort;

// The lane displays' test: a counter shown on both displays, one text every 30 ms (lane A
// time, lane A speed, lane B time, lane B speed), the next count 30 ms after the fourth.
// Timer-driven, so it never blocks the window and cannot re-enter itself.
class DisplayTest : public QObject
{
    Q_OBJECT
public:
    static constexpr int StepMs = 30;
    static constexpr int StartCount = 100;
    static constexpr int LastCount = 10000;

    explicit DisplayTest(TextPort &tree, QObject *parent = nullptr);

    // The four sample labels: time and speed texts, the same on both lanes.
    std::function<void(const QString &time, const QString &speed)> showLabels;
    // A failed write: reported once, and the test stops.
    std::function<void(const QString &message)> reportError;
    std::function<void()> stopped;

    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    int counter() const { return m_counter; }
    // One text (the timer's handler; tests call it directly).
    void step();
    QTimer &timer() { return m_timer; }

private:
    void nextCount();

    TextPort &m_tree;
    QTimer m_timer;
    int m_counter = StartCount;
    int m_phase = 0; // which of the four texts is next
    QString m_time;
    QString m_speed;
};
