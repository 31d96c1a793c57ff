/*
 * Repaints two status controls on a timer: each tick calls check, which asks the running-check
 * whether each companion's program file is running and paints that control green or red through
 * the paint callback.
 */
#include "net/CompanionIndicators.h"

#include "net/CompanionLauncher.h"
#include "net/ProcessList.h"

CompanionIndicators::CompanionIndicators(Paint paint, RunningCheck isRunning, QObject *parent)
    : QObject(parent), m_paint(std::move(paint)), m_isRunning(std::move(isRunning)), m_timer(this)
{
    // An empty running-check falls back to the process list.
    if (!m_isRunning)
        m_isRunning = [](const QString &file) { return ProcessList::ProgramaAberto(file); };
    m_timer.setObjectName(QStringLiteral("tmrChecaAPP"));
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &CompanionIndicators::check);
    m_timer.start();
}

void CompanionIndicators::check()
{
    const struct { const char *control; Companion companion; } indicators[] = {
        {"spEnviaWhats", Companion::whatsApp()},
        {"spNuvix", Companion::nuvix()},
    };
    for (const auto &i : indicators)
        m_paint(QString::fromLatin1(i.control), m_isRunning(i.companion.file) ? green() : red());
}
