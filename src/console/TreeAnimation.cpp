/*
 * Animates the on-screen tree on both lanes at once, keeping the step count in the shared
 * ConsoleState.ContadorLampada. start() zeroes the count and fires the first step after 350 ms.
 * Steps 1 to 3 light the ambers, step 4 lights green for 3 s, and any later step darkens all lamps
 * and stops the timer.
 */
#include "console/TreeAnimation.h"

#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"

TreeAnimation::TreeAnimation(ConsoleState &state, ConsoleDisplay &display, QObject *parent)
    : QObject(parent), m_state(state), m_display(display)
{
    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setInterval(450);
    connect(&m_timer, &QTimer::timeout, this, &TreeAnimation::tick);
}

void TreeAnimation::show(const char *lamp, bool on)
{
    // "spA?1" names lane A's "spAA1" and lane B's "spAB1".
    for (const char lane : {'A', 'B'})
        m_display.setVisible(QString::fromLatin1(lamp).replace(QLatin1Char('?'), QLatin1Char(lane)), on);
}

void TreeAnimation::start()
{
    m_state.ContadorLampada = 0;
    m_timer.start(350);
}

void TreeAnimation::tick()
{
    ++m_state.ContadorLampada;
    switch (m_state.ContadorLampada) {
    case 1:
        show("spA?1", true);
        break;
    case 2:
        show("spA?1", false);
        show("spA?2", true);
        // Later amber steps wait m_amberStep instead of the first 350 ms.
        m_timer.setInterval(m_amberStep);
        break;
    case 3:
        show("spA?1", false);
        show("spA?2", false);
        show("spA?3", true);
        m_timer.setInterval(m_amberStep);
        break;
    case 4:
        show("spA?3", false);
        show("spVE?", true);
        m_timer.start(3000);
        break;
    default:
        for (const char *lamp : {"spA?1", "spA?2", "spA?3", "spVE?"})
            show(lamp, false);
        m_timer.stop();
        // The interval returns to 450 ms, its value before start().
        m_timer.setInterval(450);
        break;
    }
}
