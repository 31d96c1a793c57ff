/*
 * Wraps one QSerialPort. open configures it as 8N1 without flow control at the requested speed,
 * and write throws RaceError on a closed port or a short write. The port's signals become received
 * for incoming bytes and lost for a vanished device.
 */
#include "io/SerialLink.h"

#include "common/RaceError.h"

#include <QSerialPortInfo>

SerialLink::SerialLink(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
    connect(&m_port, &QSerialPort::readyRead, this, [this] {
        // Delivers everything buffered at once. A readyRead with nothing to read emits no signal.
        const QByteArray bytes = m_port.readAll();
        if (!bytes.isEmpty())
            emit received(bytes);
    });
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // Only a resource error on an open port counts as lost. Other errors, and errors after
        // close, are ignored.
        if (error != QSerialPort::ResourceError || !m_port.isOpen())
            return;
        emit lost(QStringLiteral("Porta %1 perdida: %2").arg(m_port.portName(), m_port.errorString()));
    });
}

void SerialLink::open(const QString &device, const Options &options)
{
    // Closing first lets open switch an already open link to another device.
    close();
    m_port.setPortName(device);
    if (!m_port.open(QIODevice::ReadWrite))
        throw RaceError(QStringLiteral("Erro ao abrir a porta %1: %2").arg(device, m_port.errorString()));
    // A port left at the wrong speed or framing would look connected and read nothing but noise.
    const bool configured = m_port.setBaudRate(options.baud) && m_port.setDataBits(QSerialPort::Data8)
                            && m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::OneStop)
                            && m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        // The reason is read before close, which could replace the error string.
        const QString reason = m_port.errorString();
        m_port.close();
        throw RaceError(QStringLiteral("Erro ao configurar a porta %1 (%2 baud, 8N1): %3")
                            .arg(device)
                            .arg(options.baud)
                            .arg(reason));
    }
    // A pseudo-terminal has no modem lines; the port works without them.
    m_port.setDataTerminalReady(options.dtr);
    m_port.setRequestToSend(options.rts);
    // Clears an error that a refused DTR or RTS setting may leave, so it does not carry into later
    // error strings.
    m_port.clearError();
}

void SerialLink::close()
{
    if (m_port.isOpen())
        m_port.close();
}

bool SerialLink::isOpen() const { return m_port.isOpen(); }

void SerialLink::write(const QByteArray &bytes)
{
    if (!m_port.isOpen())
        throw RaceError(QStringLiteral("Porta de comunicação fechada: \"%1\" não enviado").arg(QString::fromLatin1(bytes)));
    // A short write counts as a failure: queuing 3 of 5 bytes throws.
    if (m_port.write(bytes) != bytes.size())
        throw RaceError(QStringLiteral("Erro ao escrever na porta %1: %2").arg(m_port.portName(), m_port.errorString()));
    m_port.flush();
}

bool SerialLink::setDtr(bool on)
{
    const bool ok = m_port.setDataTerminalReady(on);
    m_port.clearError();
    return ok;
}

QStringList SerialLink::availablePorts()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    return names;
}
