#pragma once

#include <QColor>
#include <QObject>
#include <QTimer>

#include <functional>

// tmrChecaAPP: every 10 s paints spEnviaWhats and spNuvix green when the WhatsApp sender and
// the cloud-sync program run, red when they do not. Runs from its creation.
class CompanionIndicators : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 10000;
    static QColor green() { return QColor(0, 128, 0); }
    static QColor red() { return QColor(255, 0, 0); }

    using Paint = std::function<void(const QString &control, const QColor &color)>;
    using RunningCheck = std::function<bool(const QString &programFile)>;

    explicit CompanionIndicators(Paint paint, RunningCheck isRunning = {}, QObject *parent = nullptr);

    // One round of the timer.
    void check();
    const QTimer &timer() const { return m_timer; }

private:
    Paint m_paint;
    RunningCheck m_isRunning;
    QTimer m_timer;
};
