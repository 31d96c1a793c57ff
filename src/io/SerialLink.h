#pragma once

#include "io/TextPort.h"

#include <QObject>
#include <QSerialPort>
#include <QStringList>

// One serial port of the console (tree controller, lane display panel, partner controller,
// weather station). Everything waiting in the port is delivered at once by received().
class SerialLink : public QObject, public TextPort
{
    Q_OBJECT
public:
    struct Options
    {
        qint32 baud = 14400;
        bool dtr = false;
        bool rts = false;
    };

    explicit SerialLink(const QString &name, QObject *parent = nullptr);

    // Throws RaceError with the system's reason when the port cannot be opened or refuses
    // the speed or the framing; the port is then left closed.
    void open(const QString &device, const Options &options);
    void close();
    bool isOpen() const override;
    // Queues and pushes the bytes out at once, so a blocking pause after a command
    // really separates it from the next. Throws RaceError when closed or failing.
    void write(const QByteArray &bytes) override;
    // Line control that a pseudo-terminal refuses ("Inappropriate ioctl for device"):
    // reported by the return value, never fatal.
    bool setDtr(bool on);

    QString device() const { return m_port.portName(); }

    // The serial ports the system knows, in its order.
    static QStringList availablePorts();

signals:
    void received(const QByteArray &bytes);
    // The device went away (unplugged); the port stays open until its owner closes it.
    void lost(const QString &reason);

private:
    QSerialPort m_port;
};
