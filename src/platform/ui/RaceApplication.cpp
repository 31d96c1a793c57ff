/*
 * Names the application and wraps every event delivery so that a thrown exception goes to
 * reportError instead of ending the program.
 */
#include "platform/ui/RaceApplication.h"

#include <QDebug>
#include <exception>

RaceApplication::RaceApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("NIVORAX - Kelvitron ZAK"));
    setApplicationDisplayName(QStringLiteral("NIVORAX - Kelvitron ZAK"));
}

bool RaceApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportError(QString::fromStdString(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Erro desconhecido"));
    }
    // Reached only after a throw: the event counts as unhandled and the rest of its work is
    // abandoned.
    return false;
}

void RaceApplication::reportError(const QString &message)
{
    if (m_sink)
        m_sink(message);
    else
        qWarning().noquote() << message;
}
