#pragma once

#include "i18n/Language.h"
#include "race/LaneState.h"

#include <QString>

// What the staging button does next: "Check", "Alinhar" or "Abortar".
enum class StagingStep { Check, Stage, Abort };
// What the start button does next: "Largada", or "Abortar" while the track is closed.
enum class StartAction { Start, Abort };
// Which time the controller's scoreboard shows.
enum class ScoreboardMode { Unknown, Track, Total };
// Where the pairing stands: no controller yet, ready for a new pairing, or a pairing open
// from "Nova" until its save or cancel. The pairing commands and the entry controls follow it.
enum class PairingPhase { NoLink, Ready, Open };

// Championship switches the console reads (campeonato), 'S' already decoded.
struct ChampionshipSwitches
{
    bool launchedStart = false; // LARG_LANCADA
    int maxLaunchSpeed = 0;     // VEL_MAX_LANCADO, km/h; a launched speed above it burns the lane
    bool proSolo = false;       // PROSOLO: single-driver pro solo
    bool jeep = false;          // JEEP: two-lane sum
    bool bonus = false;         // BONUS: bonus and penalty boxes
};

// The state the console's collaborators share: both lanes and the console-wide flags.
// Captions and labels are drawn from it; nothing decides on what a caption says.
class ConsoleState
{
public:
    LaneState laneA;
    LaneState laneB;
    LaneState &lane(QChar which) { return which == QLatin1Char('B') ? laneB : laneA; }
    const LaneState &lane(QChar which) const { return which == QLatin1Char('B') ? laneB : laneA; }

    QString BufferRx;
    QString VersaoArvore = QStringLiteral("0");
    PairingPhase pairing = PairingPhase::NoLink;
    StagingStep staging = StagingStep::Check;
    StartAction startAction = StartAction::Start;
    // The captions' language; nothing the console decides depends on it.
    Language language = Language::Portuguese;
    ScoreboardMode scoreboardMode = ScoreboardMode::Unknown;
    bool scoreboardOn = false;  // the controller's scoreboard shows times
    bool autoStart = false;     // the controller starts by itself once both lanes are staged
    bool guardBeam = false;
    bool panelOn = false;       // the direct lane display port is open
    bool tvOn = false;          // the TV window is shown
    bool randomCategory = false; // driver entry takes any category by number
    bool bracketMode = false;    // driver entry follows the bracket rounds
    int Cadencia = 300;
    int displayBrightness = 5; // lane displays, 1..5, as last sent
    int ContadorLampada = 0;

    // Lane A's extra controller values "AF", "AG", "AH": kept, never shown or saved.
    double AF = 0.0;
    double AG = 0.0;
    double AH = 0.0;
    // Lane A stage and guard beam states (1 blocked, 0 clear).
    int EstadoStageA = 0;
    int EstadoGuardA = 0;

    ChampionshipSwitches campeonato;
    int codCampeonato = 0;
    int codEvento = 0;

    bool cbAjuste4p = false; // "UP 3,5%"

    bool launchedStart() const { return campeonato.launchedStart; }
    bool proSolo() const { return campeonato.proSolo; }

    // Controller firmware up to 4.3 stages with "Alinhar"; later ones check the sensors first.
    bool oldTreeFirmware() const;
    // Numeric firmware version; the leading number of the text, 0 when there is none.
    double treeFirmwareVersion() const;
    // The staging step a reset leads to: old firmware stages at once, newer checks first.
    StagingStep stagingAfterReset() const { return oldTreeFirmware() ? StagingStep::Stage : StagingStep::Check; }
};
