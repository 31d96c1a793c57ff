#pragma once

#include <QApplication>

#include <functional>

// The application object: an exception that escapes an event handler is handed to the
// program-wide error sink instead of ending the program, and the operation is abandoned.
class RaceApplication : public QApplication
{
public:
    RaceApplication(int &argc, char **argv);

    void setErrorSink(std::function<void(const QString &)> sink) { m_sink = std::move(sink); }
    bool notify(QObject *receiver, QEvent *event) override;

    // Hands an error to the sink (stderr when none is installed yet).
    void reportError(const QString &message);

private:
    std::function<void(const QString &)> m_sink;
};
