#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// The controller's end of a pseudo-terminal; the console opens the other end as its port.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        m_fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd >= 0 && (grantpt(m_fd) != 0 || unlockpt(m_fd) != 0))
            close();
    }
    ~PseudoTerminal() { close(); }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool isValid() const { return m_fd >= 0; }
    QString portName() const { return isValid() ? QString::fromLatin1(ptsname(m_fd)) : QString(); }

    // What the console wrote since the last read.
    QByteArray readAll()
    {
        QByteArray all;
        char buffer[512];
        ssize_t n;
        while (isValid() && (n = ::read(m_fd, buffer, sizeof buffer)) > 0)
            all.append(buffer, n);
        return all;
    }
    bool write(const QByteArray &bytes) { return isValid() && ::write(m_fd, bytes.data(), bytes.size()) == bytes.size(); }
    // The cable pulled: the console's end reads an error from now on.
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};
