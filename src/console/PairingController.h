#pragma once

#include <QString>

#include <functional>

class CompanionSender;
class ConsoleDisplay;
class ConsoleState;
class LogList;
class TextPort;

// What a pairing needs from driver entry and the configuration row.
struct PairingHooks
{
    std::function<void()> startConfigRefresh;
    std::function<void()> reloadDriverLists;
    std::function<QString(QChar lane)> plate;
    std::function<void(QChar lane, const QString &text)> setPlate;
    // ProcessaPlacaA / ProcessaPlacaB.
    std::function<void(QChar lane)> enterLane;
    // Takes the number queued for a lane (NEXT_PILA / NEXT_PILB) and clears it in the row.
    std::function<QString(QChar lane)> takeQueuedNumber;
    // configuracao.LADO_PISTA.
    std::function<QString()> trackSide;
    // The entered-driver queries (qryPilotoA / qryPilotoB) closed.
    std::function<void()> closeEnteredDrivers;
    // Both driver lists read again and both result lists closed, so no grid or heat
    // count carries the previous pair's runs.
    std::function<void()> refreshLists;
    // Moves the keyboard focus to the named control.
    std::function<void(const QString &control)> focus;
};

// Opening, cancelling and swapping a pairing, and clearing both lanes.
class PairingController
{
public:
    PairingController(ConsoleState &state, ConsoleDisplay &display, CompanionSender &companion,
                      TextPort &controller, LogList &runLog, PairingHooks hooks);

    void btnNovaClick();
    void btnCancelarClick();
    void btnTrocaPistaClick();
    void LimpaDados();

private:
    void mark(const QString &text);
    void focus(const QString &control);
    void closeEnteredDrivers();
    void resetLabels();

    ConsoleState &m_state;
    ConsoleDisplay &m_display;
    CompanionSender &m_companion;
    TextPort &m_controller;
    LogList &m_runLog;
    PairingHooks m_hooks;
};
