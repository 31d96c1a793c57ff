#pragma once

#include <QString>
#include <stdexcept>

// An error that abandons the operation and reaches the program-wide handler
// (status bar, event log, logErro.txt).
class RaceError : public std::runtime_error
{
public:
    explicit RaceError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
