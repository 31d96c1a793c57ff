/*
 * Opens and closes the tree controller link. Connecting always closes the serial link and any
 * partner connection first, then either opens the chosen serial port or hands the port text to the
 * partner. It then starts the HTTP listener unless "WiFi" was chosen.
 */
#include "console/TreeLinkController.h"

#include "platform/OperatorDialogs.h"
#include "race/ConsoleDisplay.h"
#include "race/StateDisplay.h"
#include "tree/TreeCommands.h"

TreeLinkController::TreeLinkController(SerialLink &tree, ConsoleState &state, ConsoleDisplay &display,
                                       OperatorDialogs &dialogs, QObject *parent)
    : QObject(parent), m_tree(tree), m_state(state), m_display(display), m_dialogs(dialogs)
{
}

void TreeLinkController::btnConetaComClick(const QString &portText)
{
    m_tree.close();
    if (closePartner)
        closePartner();
    const bool wifi = portText == QLatin1String("WiFi");
    // Equipment other than "P" uses the serial port; an empty port, the placeholder or "WiFi" only
    // shows a message.
    if (equipment() != QLatin1String("P")) {
        if (portText.trimmed().isEmpty() || portText == QLatin1String("> Selecione <") || wifi) {
            m_dialogs.inform(noPortMessage());
        } else {
            m_tree.open(portText.trimmed(), SerialLink::Options{14400, false, false});
            m_display.setText(QStringLiteral("btnConetaCom"), QStringLiteral("ON"));
            m_display.setEnabled(QStringLiteral("btnConetaCom"), false);
            // A pairing open across a reconnection stays open.
            if (m_state.pairing == PairingPhase::NoLink)
                StateDisplay::setPairingPhase(m_state, m_display, PairingPhase::Ready);
            // Once the port is open, the tree gets reler and then check.
            m_tree.write(TreeCommands::reler().toLatin1());
            m_tree.write(TreeCommands::check().toLatin1());
        }
    } else if (connectPartner) {
        connectPartner(portText);
    }
    // Without a port chosen the HTTP endpoint still starts; only "WiFi" leaves it off.
    if (!wifi && startHttpListener)
        startHttpListener();
}

void TreeLinkController::disconnect(bool alsoPartner)
{
    m_tree.close();
    m_display.setEnabled(QStringLiteral("btnConetaCom"), true);
    // Without alsoPartner, only the serial link closes and the connect button is enabled again;
    // with it, the partner also closes and both scoreboard images are hidden.
    if (!alsoPartner)
        return;
    if (closePartner)
        closePartner();
    for (const char *image : {"imgPlacarOn", "imgPlacarOff"})
        m_display.setVisible(QString::fromLatin1(image), false);
}
