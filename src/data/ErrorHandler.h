#pragma once

#include <QObject>
#include <QString>

class LogList;

// Where every error that no window handles ends: the first status bar panel, the event
// log, and "logErro.txt" in the program folder rewritten with the whole event log.
class ErrorHandler : public QObject
{
    Q_OBJECT
public:
    explicit ErrorHandler(LogList &eventLog, QObject *parent = nullptr);

    void report(const QString &message);
    QString logFilePath() const;

signals:
    void statusMessage(const QString &message);

private:
    LogList &m_eventLog;
};
