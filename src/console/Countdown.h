#pragma once

#include "i18n/Language.h"

#include <QObject>
#include <QTimer>

class ConsoleDisplay;
class TextPort;

// The countdown clock for a driver who must reach the line in time: edtContagem counts
// down each second and lane A's display shows it.
class Countdown : public QObject
{
    Q_OBJECT
public:
    Countdown(ConsoleDisplay &display, TextPort &controller, QObject *parent = nullptr);

    QTimer *timer() { return &m_timer; }
    // What the operator typed into edtContagem ("mm:ss").
    void setText(const QString &text) { m_text = text; }
    const QString &text() const { return m_text; }

    void btnContagemClick();
    void tick();
    // The caption follows the clock in this language; the first caption is the window's own.
    void setLanguage(Language language);

private:
    enum class Phase { Idle, Running, Stopped };
    void setEdit(const QString &text);
    void setPhase(Phase phase);

    ConsoleDisplay &m_display;
    TextPort &m_controller;
    QTimer m_timer;
    QString m_text = QStringLiteral("03:00");
    Phase m_phase = Phase::Idle;
    Language m_language = Language::Portuguese;
};
