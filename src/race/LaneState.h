#pragma once

#include "race/LaneStatus.h"

#include <QString>

// One lane's driver, category and run values. Times in seconds, speeds in km/h.
struct LaneState
{
    int CodVeiculo = 0; // 0 = lane empty
    int CodCateg = 0;
    QString TxtPainel;
    QString heat; // as stored in BATERIA: "1".."11", "T" for training; empty = none chosen
    double TempoMin = 0.0; // 0 = no minimum
    QString MinPistaTotal; // the category's "P" track time or "T" total, as stored
    bool targetMode = false; // the category stages with the driver's target time
    QString MataMataCat;

    QString driverShown; // the entered driver's name; empty until a driver is entered
    QString trapShown;   // the trap entry time, then the trap speed, as the lane's speed label shows it
    QString sixtyShown;  // the 60 ft label: the time, or the launch speed on a launched start
    QString trackShown;  // the track time label
    QString positionShown; // the place in the category, as its label shows it ("3º")
    bool redLight = false; // the lane red-lighted or broke the launch speed limit
    LaneStatus status = LaneStatus::None;
    double Reacao = 0.0;
    double Pes60 = 0.0;
    double Parcial1 = 0.0;
    double Parcial2 = 0.0;
    double TempoTrap = 0.0;
    // Track time; also 1.0 / 0.0 while the finish beam reports blocked / clear.
    double Pista = 0.0;
    double Total = 0.0;
    double VelFinal = 0.0;
    double VelParc1 = 0.0;
    double VelParc2 = 0.0;
    int VelInicial = 0;
    double MelhorPista = 0.0;
    int DialMs = 0;

    bool burned() const { return redLight; }
    bool training() const { return heat == QLatin1String("T"); }

    // The controller's start word clears the values of the run about to start.
    void resetForStart()
    {
        redLight = false;
        Reacao = 0.0;
        Pes60 = 0.0;
        Parcial2 = 0.0;
        Total = 0.0;
        VelInicial = 0;
    }

    // A new pairing clears the driver and every run value; the category stays.
    void resetForNewRun()
    {
        resetForStart();
        CodVeiculo = 0;
        Parcial1 = 0.0;
        VelFinal = 0.0;
        VelParc1 = 0.0;
        VelParc2 = 0.0;
        MelhorPista = 0.0;
        DialMs = 0;
    }
};
