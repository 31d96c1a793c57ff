/*
 * Builds the partner controller's objects in one place and wires the serial port to them. Members
 * are initialised in the order the header declares them, so m_panel and m_link exist before
 * m_context takes references to them. The reading, the commands and the connector are then built
 * on that context.
 */
#include "partner/PartnerStation.h"

PartnerStation::PartnerStation(ConsoleState &state, ConsoleDisplay &display, CompanionSender &companion,
                               OperatorDialogs &dialogs, LogList &txLog, LogList &rxLog, QObject *parent)
    : QObject(parent), m_port(QStringLiteral("Modem_Ser")), m_link(m_port, txLog, rxLog),
      m_context{state, display, companion, m_link, m_panel, dialogs, nullptr, {}}, m_reading(m_context),
      m_commands(m_context, m_reading), m_connector(m_port, m_context, m_commands),
      m_indicators(m_panel, display)
{
    // The link raises DTR through a port it does not own.
    m_link.setDtr = [this](bool on) { return m_port.setDtr(on); };
    connect(&m_port, &SerialLink::received, &m_link, &PartnerLink::onReceived);
    // A pulled cable: the poll would otherwise fail every 200 ms into the error log.
    connect(&m_port, &SerialLink::lost, this, [this](const QString &reason) {
        // The poll timer stops before the connector closes, and lost is emitted only after both.
        m_commands.TmrLer().stop();
        m_connector.close();
        emit lost(reason);
    });
}

void PartnerStation::showButtons(ConsoleDisplay &display, bool partner)
{
    for (const char *name : {"SB_Zerar", "SB_Alinhar", "SB_Largar"})
        display.setVisible(QString::fromLatin1(name), partner);
    for (const char *name : {"btnAlinhar", "btnLargada"})
        display.setVisible(QString::fromLatin1(name), !partner);
    display.setVisible(QStringLiteral("btnLerDados"), true);
}
