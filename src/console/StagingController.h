#pragma once

#include <QString>

#include <functional>

class CompanionSender;
class ConsoleDisplay;
class ConsoleState;
class OperatorDialogs;
class TextPort;

// What staging reads about the entered vehicles and categories.
struct StagingLookups
{
    // The text of a lane's vehicle box (edtPlacaA / edtPlacaB).
    std::function<QString(QChar lane)> plate;
    // veiculo.TMP_ALVO of a vehicle; 0 when none.
    std::function<double(int codVeiculo)> targetTime;
    // categoria.TREE_MODE and DIAL_AUTO of a category.
    std::function<int(int codCateg)> treeMode;
    std::function<QString(int codCateg)> dialAuto;
};

// The staging button ("Check", "Alinhar", "Abortar"), the start button and the other
// tree commands of the toolbar and the centre panel.
class StagingController
{
public:
    StagingController(ConsoleState &state, ConsoleDisplay &display, CompanionSender &companion,
                      TextPort &controller, OperatorDialogs &dialogs, StagingLookups lookups);

    // Equipment "P" switches partner options instead of sending tree commands.
    std::function<bool()> partnerEquipment = [] { return false; };
    std::function<void()> togglePartnerAutoStart;
    std::function<void()> togglePartnerScoreboard;

    void btnAlinharClick();
    void btnLargadaClick();
    void ToolButton1Click(); // "Fechar"
    void demoDoubleClick();
    void autoStartImageClick();
    void placarImageClick();

    static QString noDriversMessage() { return QStringLiteral("Favor informar os Pilotos !!!!"); }

private:
    void stage();
    bool sendLaneText(QChar lane);
    bool finishSensorClear(QChar lane);
    void handicap();
    void command(const QString &text);
    void pause();

    ConsoleState &m_state;
    ConsoleDisplay &m_display;
    CompanionSender &m_companion;
    TextPort &m_controller;
    OperatorDialogs &m_dialogs;
    StagingLookups m_lookups;
};
