#include "data/ErrorHandler.h"

#include "common/LogList.h"
#include "common/ProgramFolder.h"

#include <QSaveFile>
#include <QTextStream>

ErrorHandler::ErrorHandler(LogList &eventLog, QObject *parent) : QObject(parent), m_eventLog(eventLog) {}

QString ErrorHandler::logFilePath() const
{
    return ProgramFolder::path() + QStringLiteral("/logErro.txt");
}

void ErrorHandler::report(const QString &message)
{
    emit statusMessage(message);
    m_eventLog.append(message);
    QSaveFile file(logFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return; // the status bar and the event log still carry the message
    QTextStream out(&file);
    for (const QString &line : m_eventLog.lines())
        out << line << '\n';
    out.flush();
    file.commit();
}
