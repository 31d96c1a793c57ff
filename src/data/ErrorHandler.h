#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class LogList;

// Where every error that no window handles ends: the first status bar panel, the event
// log, and "logErro.txt" in the program folder rewritten with the event log. A burst of
// errors costs one rewrite per write delay, not one per error; a pending rewrite is done
// before the event log is cleared and when the handler goes. A file that cannot be written
// is noted once in the event log.
class ErrorHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWriteDelayMs = 500;
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    explicit ErrorHandler(LogList &eventLog, QObject *parent = nullptr);
    ~ErrorHandler() override;

    void report(const QString &message);
    // Writes a pending rewrite now.
    void flush();
    QString logFilePath() const;

    void setWriteDelay(int ms) { m_writeTimer.setInterval(ms); }
    void setMaxFileBytes(qint64 bytes) { m_maxFileBytes = bytes; }

    // The newest lines that fit in maxBytes of UTF-8, one per line; a newest line longer
    // than that alone is cut to it.
    static QByteArray fileContents(const QStringList &lines, qint64 maxBytes);

signals:
    void statusMessage(const QString &message);
    void logFileWritten();

private:
    void writeFile();

    LogList &m_eventLog;
    QTimer m_writeTimer;
    bool m_pending = false;
    bool m_fileFailing = false;
    qint64 m_maxFileBytes = kMaxFileBytes;
};
