/*
 * Opens the partner controller's serial port from the connect button and closes it, keeping the
 * link's connected flag in step with the port. A successful open marks the console button ON and
 * disables it, moves pairing out of the no-link phase, raises DTR, sends a reset command and
 * refreshes the auto-start and scoreboard pictures.
 */
#include "partner/PartnerConnector.h"

#include "io/SerialLink.h"
#include "partner/PartnerCommands.h"
#include "partner/PartnerIndicators.h"
#include "platform/OperatorDialogs.h"
#include "race/StateDisplay.h"

PartnerConnector::PartnerConnector(SerialLink &port, PartnerContext &context, PartnerCommands &commands)
    : m_port(port), m(context), m_commands(commands)
{
}

void PartnerConnector::connectPort(const QString &portText)
{
    // Closing first means an open that throws below leaves the flag false, since it is set only
    // after open returns.
    close();
    const QString device = portText.trimmed();
    if (device.isEmpty() || device == QLatin1String("> Selecione <") || device == QLatin1String("WiFi")) {
        m.dialogs.inform(QStringLiteral("Selecione a porta de Comunicação !"));
        return;
    }
    m_port.open(device, SerialLink::Options{kBaud, true, false});
    // Set before the reset below: SWrite sends nothing while this flag is false.
    m.link.PortaConectada = true;
    m.display.setText(QStringLiteral("btnConetaCom"), QStringLiteral("ON"));
    m.display.setEnabled(QStringLiteral("btnConetaCom"), false);
    if (m.state.pairing == PairingPhase::NoLink)
        StateDisplay::setPairingPhase(m.state, m.display, PairingPhase::Ready);
    m.link.raiseDtr(true);
    m_commands.SB_ZerarClick();
    showIndicators();
}

void PartnerConnector::close()
{
    m_port.close();
    m.link.PortaConectada = false;
}

void PartnerConnector::showIndicators() { PartnerIndicators(m.panel, m.display).show(); }
