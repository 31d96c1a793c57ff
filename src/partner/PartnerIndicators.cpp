/*
 * Keeps the console's on/off picture pairs in step with two partner options and flips those
 * options when a picture is clicked.
 */
#include "partner/PartnerIndicators.h"

#include "partner/PartnerPanel.h"
#include "race/ConsoleDisplay.h"

void PartnerIndicators::show()
{
    const PartnerOptions &o = m_panel.options();
    // Each pair shows exactly one of its two pictures.
    m_display.setVisible(QStringLiteral("imgAutoStartOn"), o.CB_Larg_Aut);
    m_display.setVisible(QStringLiteral("imgAutoStartOff"), !o.CB_Larg_Aut);
    m_display.setVisible(QStringLiteral("imgPlacarOn"), o.CB_Modo_Listas);
    m_display.setVisible(QStringLiteral("imgPlacarOff"), !o.CB_Modo_Listas);
}

void PartnerIndicators::toggleAutoStart()
{
    // Going through the panel emits checkedChanged, so the panel widgets follow the flip before
    // the pictures are repainted.
    m_panel.setChecked(QStringLiteral("CB_Larg_Aut"), !m_panel.options().CB_Larg_Aut);
    show();
}

void PartnerIndicators::toggleScoreboard()
{
    // The picture follows the list mode; the striped speed box is forced to the same state.
    const bool on = !m_panel.options().CB_Modo_Listas;
    m_panel.setChecked(QStringLiteral("CB_Modo_Listas"), on);
    m_panel.setChecked(QStringLiteral("CB_Painel_Listras"), on);
    show();
}
