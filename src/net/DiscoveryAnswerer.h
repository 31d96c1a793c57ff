#pragma once

#include <QHostAddress>
#include <QObject>

#include <functional>

class QUdpSocket;

// The main computer's side of the discovery: every datagram that is exactly "PING" gets
// this PC's server address back, sent to the asker's address and port; all else is ignored.
class DiscoveryAnswerer : public QObject
{
    Q_OBJECT
public:
    // The address is read at each answer: it is settled only after the answerer starts.
    explicit DiscoveryAnswerer(std::function<QString()> address, QObject *parent = nullptr);
    ~DiscoveryAnswerer() override;

    // Port 0 picks a free port (tests). Returns false with the socket's error.
    bool start(quint16 port, QString *error = nullptr, const QHostAddress &bindTo = QHostAddress::AnyIPv4);
    void stop();
    bool isActive() const;
    quint16 port() const;

private:
    void answer();

    std::function<QString()> m_address;
    QUdpSocket *m_socket = nullptr;
};
