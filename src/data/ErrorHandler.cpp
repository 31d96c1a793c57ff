#include "data/ErrorHandler.h"

#include "common/LogList.h"
#include "common/ProgramFolder.h"
#include "common/WholeFile.h"

namespace {
// Cuts UTF-8 text to at most maxBytes without splitting a character.
QByteArray cutUtf8(QByteArray bytes, qint64 maxBytes)
{
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype end = maxBytes;
    while (end > 0 && (uchar(bytes.at(end)) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}
} // namespace

ErrorHandler::ErrorHandler(LogList &eventLog, QObject *parent) : QObject(parent), m_eventLog(eventLog)
{
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(kWriteDelayMs);
    connect(&m_writeTimer, &QTimer::timeout, this, &ErrorHandler::flush);
    // A save clears the event log; the errors reported before it still reach the file.
    connect(&m_eventLog, &LogList::aboutToClear, this, &ErrorHandler::flush);
}

ErrorHandler::~ErrorHandler() { flush(); }

QString ErrorHandler::logFilePath() const
{
    return ProgramFolder::path() + QStringLiteral("/logErro.txt");
}

void ErrorHandler::report(const QString &message)
{
    emit statusMessage(message);
    m_eventLog.append(message);
    m_pending = true;
    if (!m_writeTimer.isActive())
        m_writeTimer.start();
}

void ErrorHandler::flush()
{
    m_writeTimer.stop();
    if (!m_pending)
        return;
    m_pending = false;
    writeFile();
}

void ErrorHandler::writeFile()
{
    const QString path = logFilePath();
    QString reason;
    if (WholeFile::save(path, fileContents(m_eventLog.lines(), m_maxFileBytes), &reason)) {
        m_fileFailing = false;
        emit logFileWritten();
        return;
    }
    // The status bar and the event log still carry the errors. Said once until the file
    // works again, and without asking for another rewrite: a full disk must not keep the
    // handler writing.
    if (m_fileFailing)
        return;
    m_fileFailing = true;
    m_eventLog.append(QStringLiteral("Não foi possível gravar %1: %2").arg(path, reason));
}

QByteArray ErrorHandler::fileContents(const QStringList &lines, qint64 maxBytes)
{
    QList<QByteArray> newestFirst;
    qint64 total = 0;
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        QByteArray bytes = line->toUtf8() + '\n';
        if (total + bytes.size() > maxBytes) {
            if (newestFirst.isEmpty())
                newestFirst.append(cutUtf8(bytes, maxBytes));
            break;
        }
        total += bytes.size();
        newestFirst.append(bytes);
    }
    QByteArray out;
    out.reserve(total);
    for (auto bytes = newestFirst.crbegin(); bytes != newestFirst.crend(); ++bytes)
        out += *bytes;
    return out;
}
