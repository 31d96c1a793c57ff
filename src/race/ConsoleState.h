#pragma once

#include "race/LaneState.h"

#include <QString>

// Championship columns the console reads (campeonato).
struct ChampionshipSwitches
{
    QString LARG_LANCADA;    // "S" = launched start
    int VEL_MAX_LANCADO = 0; // km/h; a launched speed above it burns the lane
    QString PROSOLO;         // "S" = single-driver pro solo
    QString JEEP;            // "S" = two-lane sum
    QString BONUS;           // "S" = bonus and penalty boxes
};

// The state the console's collaborators share: both lanes and the console-wide flags.
class ConsoleState
{
public:
    LaneState laneA;
    LaneState laneB;
    LaneState &lane(QChar which) { return which == QLatin1Char('B') ? laneB : laneA; }
    const LaneState &lane(QChar which) const { return which == QLatin1Char('B') ? laneB : laneA; }

    QString BufferRx;
    QString VersaoArvore = QStringLiteral("0");
    QString ModoPlacar;   // "P" track, "T" total
    QString PlacarLigado; // "S" / "N"
    QString GuardBeam;    // "S" / "N"
    bool panelOn = false; // the direct lane display port is open
    QString TVLigada = QStringLiteral("n");
    QString CatAleatoria = QStringLiteral("N");
    QString FlagMataMata = QStringLiteral("N");
    int Cadencia = 300;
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

    bool tvInUse() const { return TVLigada == QLatin1String("s"); }
    bool launchedStart() const { return campeonato.LARG_LANCADA == QLatin1String("S"); }
    bool proSolo() const { return campeonato.PROSOLO == QLatin1String("S"); }

    // Controller firmware up to 4.3 stages with "Alinhar"; later ones check the sensors first.
    bool oldTreeFirmware() const;
    // Numeric firmware version; the leading number of the text, 0 when there is none.
    double treeFirmwareVersion() const;
};
