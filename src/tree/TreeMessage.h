#pragma once

#include <QChar>
#include <QString>

// What a controller line reports; the lane comes with it.
enum class TreeLineCode {
    RedLight,             // "QA" / "QB"
    Reaction,             // "RA" / "RB"
    SixtyFeet,            // "PA" / "PB": 60 ft, or the launch trap on a launched start
    ExtraAF,              // lane A only: kept, never shown
    ExtraAG,
    ExtraAH,
    FirstSplit,           // "LA" / "LB"
    SecondSplit,          // "CA" / "CB"
    TrapEntry,            // "TA" / "TB"
    TrackTime,            // "AJ" / "BJ"
    TrapSpeed,            // "VAB": lane B, 5 km/h floor only
    TrapSpeedClampedHigh, // "V2AA" / "V2AB": also zero above 750 km/h
    AuxiliaryTrap,        // "VFA": lane A, microseconds over 10 m
    FirstSplitSpeed,      // "VBA" / "VBB"
    SecondSplitSpeed,     // "VCA" / "VCB"
    Total,                // "FA" / "FB"
};

// One decoded line. The value stays the received text: some labels show it as it came.
struct TreeLine
{
    TreeLineCode code = TreeLineCode::Reaction;
    QChar lane;
    QString value;

    bool operator==(const TreeLine &) const = default;
};

enum class TreeWordCode {
    Finished,           // "fim"
    TreeMode,           // "MODO-..."
    AutoStart,          // "START-AUTO" / "START-MANUAL"
    ScoreboardShows,    // "PLACAR-PISTA" / "PLACAR-TOTAL": on = total
    Scoreboard,         // "PLACAR-ON" / "PLACAR-OFF"
    GuardBeam,          // "GuardBeamON" / "GuardBeamOFF"
    Stop,               // "stop"
    LaneGreen,          // "sA_Verde" / "sB_Verde"
    LampsOff,           // "DesligouLampadas"
    SystemReady,        // "SysOK"
    StagingRefused,     // "nao_alinhar"
    Staged,             // "Alinhar"
    TrackClosed,        // "PistaFechadaON" / "PistaFechadaOFF"
    StopReceived,       // "recebeu_stop"
    Started,            // "Largada"
    Beam,               // pre-stage, stage and guard beams: "APS-HIGH", "e_AA-LOW" ...
    Sensor,             // photocells C..J: "e_AC-HIGH" ...
    FirmwareVersion,    // "versao:" + text
    AutoStartCountdown, // "ATSA" + text
};

enum class TreeMode { Full, Pro, Handicap, Outlaw };
enum class BeamKind { PreStage, Stage, Guard };

// One decoded word. Which fields mean something depends on the code.
struct TreeWord
{
    TreeWordCode code = TreeWordCode::Finished;
    QChar lane;              // LaneGreen, Beam, Sensor
    bool on = false;         // the two-state words; a beam or sensor's HIGH
    TreeMode mode = TreeMode::Full;
    BeamKind beam = BeamKind::PreStage;
    QChar sensor;            // Sensor: 'C'..'J'
    QString text;            // FirmwareVersion, AutoStartCountdown; Beam, Sensor: the word as received

    bool operator==(const TreeWord &) const = default;
};
