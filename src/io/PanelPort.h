#pragma once

#include "io/TextPort.h"

#include <QString>

#include <functional>

// The lane display panel as its writers see it: texts go out only while it is in use. A
// failing write (an adapter pulled out) switches it off and is reported once, so no run,
// entry or save ever stops on a display; opening the port again switches it back on.
class PanelPort : public TextPort
{
public:
    PanelPort(TextPort &port, bool &inUse, std::function<void(const QString &)> report)
        : m_port(port), m_inUse(inUse), m_report(std::move(report))
    {
    }

    bool isOpen() const override { return m_inUse && m_port.isOpen(); }
    // Never throws.
    void write(const QByteArray &bytes) override;

    static QString offMessage(const QString &reason) { return QStringLiteral("Painel de pista desligado: ") + reason; }

private:
    TextPort &m_port;
    bool &m_inUse;
    std::function<void(const QString &)> m_report;
};
