#pragma once

#include <QObject>
#include <QTimer>

class ConsoleDisplay;
class ConsoleState;

// The on-screen tree after the controller's start word: ambers one by one, then green,
// then dark. The steps follow Timer1; tests call tick() directly.
class TreeAnimation : public QObject
{
    Q_OBJECT
public:
    TreeAnimation(ConsoleState &state, ConsoleDisplay &display, QObject *parent = nullptr);

    QTimer *Timer1() { return &m_timer; }
    // The amber step in ms, from the hidden list cbTmrLamp (default 350).
    void setAmberStep(int ms) { m_amberStep = ms > 0 ? ms : 350; }

    // Called by the start word once the first ambers are shown.
    void start();
    void tick();

private:
    void show(const char *prefix, bool on);

    ConsoleState &m_state;
    ConsoleDisplay &m_display;
    QTimer m_timer;
    int m_amberStep = 350;
};
