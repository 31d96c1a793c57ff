#pragma once

class ConsoleDisplay;
class PartnerPanel;

// The console's auto-start and scoreboard pictures with equipment 'P'. They show partner
// options, and a click switches those options at once: the controller learns them with the
// next command frame.
class PartnerIndicators
{
public:
    PartnerIndicators(PartnerPanel &panel, ConsoleDisplay &display) : m_panel(panel), m_display(display) {}

    // Both pictures as the options stand (the connect step and every switch).
    void show();
    // The auto-start picture: "Largada Automática" on/off.
    void toggleAutoStart();
    // The scoreboard picture: "Modo Lista ( Áreas )" and "Mostra '===' na Velocidade" together.
    void toggleScoreboard();

private:
    PartnerPanel &m_panel;
    ConsoleDisplay &m_display;
};
