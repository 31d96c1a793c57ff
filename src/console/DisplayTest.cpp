/*
 * Runs the lane display test one text per timer step: each step writes one display command to the
 * tree port, and every fourth step first advances the counter and refreshes the sample labels. A
 * failed write stops the timer and reports the message.
 */
#include "console/DisplayTest.h"

#include "common/RaceError.h"
#include "io/TextPort.h"
#include "tree/TreeCommands.h"

DisplayTest::DisplayTest(TextPort &tree, QObject *parent) : QObject(parent), m_tree(tree)
{
    m_timer.setObjectName(QStringLiteral("tmrTestePainel"));
    m_timer.setInterval(StepMs);
    connect(&m_timer, &QTimer::timeout, this, &DisplayTest::step);
}

void DisplayTest::start()
{
    m_counter = StartCount;
    m_phase = 0;
    if (showLabels)
        showLabels(QString(), QString());
    m_timer.start();
}

void DisplayTest::stop()
{
    // stopped fires only when the timer was running, so a second stop() stays silent.
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    if (stopped)
        stopped();
}

void DisplayTest::nextCount()
{
    // Counts 100 to 10000 show the same number as time and speed; at 10001 the time shows "00000"
    // and the speed "10001", and counting restarts at 1.
    if (m_counter <= LastCount) {
        m_time = m_speed = QString::number(m_counter);
        ++m_counter;
    } else {
        m_time = QStringLiteral("00000");
        m_speed = QString::number(m_counter);
        m_counter = 1;
    }
    if (showLabels)
        showLabels(m_time, m_speed);
}

void DisplayTest::step()
{
    static const char *const families[] = {"XA", "YA", "XB", "YB"};
    if (m_phase == 0)
        nextCount();
    const bool time = m_phase % 2 == 0;
    const QString text =
        TreeCommands::displayText(QString::fromLatin1(families[m_phase]), time ? m_time : m_speed);
    m_phase = (m_phase + 1) % 4;
    try {
        m_tree.write(text.toLatin1());
    } catch (const RaceError &e) {
        stop();
        if (reportError)
            reportError(e.message());
    }
}
