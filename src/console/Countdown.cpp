/*
 * Runs a one-second countdown kept as "mm:ss" text. Each tick parses m_text, shows the seconds
 * before the decrement, and writes the next value to the edit box and the controller. At zero it
 * sends the zero command, stops and resets to 03:00. btnContagemClick toggles between running and
 * stopped, and a stop resets to 05:00.
 */
#include "console/Countdown.h"

#include "i18n/CaptionTable.h"
#include "io/TextPort.h"
#include "race/ConsoleDisplay.h"
#include "tree/TreeCommands.h"

Countdown::Countdown(ConsoleDisplay &display, TextPort &controller, QObject *parent)
    : QObject(parent), m_display(display), m_controller(controller)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &Countdown::tick);
}

void Countdown::setEdit(const QString &text)
{
    m_text = text;
    m_display.setText(QStringLiteral("edtContagem"), text);
}

void Countdown::btnContagemClick()
{
    if (m_phase != Phase::Running) {
        m_timer.start();
        setPhase(Phase::Running);
        return;
    }
    m_timer.stop();
    setPhase(Phase::Stopped);
    setEdit(QStringLiteral("05:00"));
}

void Countdown::tick()
{
    const QStringList parts = m_text.split(QLatin1Char(':'));
    // Minutes times 60 plus seconds, e.g. "05:00" gives 300. A missing or non-numeric part counts
    // as 0.
    const int n = parts.value(0).trimmed().toInt() * 60 + parts.value(1).trimmed().toInt();
    m_display.setText(QStringLiteral("StatusBar1Panel0"), QString::number(n));
    // The next value is kept within 0..3599, so "00:00" gives 3599, shown as "59:59", before the
    // zero check stops the timer.
    const int left = ((n - 1) % 3600 + 3600) % 3600;
    const QString text = QStringLiteral("%1:%2").arg(left / 60, 2, 10, QLatin1Char('0')).arg(left % 60, 2, 10, QLatin1Char('0'));
    setEdit(text);
    m_controller.write(TreeCommands::countdownTime(text).toLatin1());
    // The countdown ends on the tick that reaches 0, e.g. from "00:01".
    if (n - 1 <= 0) {
        m_controller.write(TreeCommands::countdownZero().toLatin1());
        m_timer.stop();
        setPhase(Phase::Stopped);
        setEdit(QStringLiteral("03:00"));
    }
}

void Countdown::setPhase(Phase phase)
{
    m_phase = phase;
    // Idle leaves the button's caption as it is. Running shows the stop caption and Stopped shows
    // the start caption.
    if (phase == Phase::Idle)
        return;
    using CaptionTable::StateCaption;
    m_display.setText(QStringLiteral("btnContagem"),
                      CaptionTable::text(phase == Phase::Running ? StateCaption::CountdownStop
                                                                 : StateCaption::CountdownStart,
                                         m_language));
}

void Countdown::setLanguage(Language language)
{
    m_language = language;
    setPhase(m_phase);
}
