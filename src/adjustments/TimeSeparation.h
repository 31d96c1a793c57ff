#pragma once

#include <QString>

#include <functional>

class RaceConnection;

// Separation by time ("Filtrar" of "Classif Pilotos"): every vehicle of the championship
// goes, with its ordinary runs of the event, into the one separable category whose band
// TEMPO_MINIMO <= B < TEMPO_MAX holds its best time B. Bracket, list, Shark Tank, practice
// and OnTarget runs stay where they are. One transaction per vehicle.
class TimeSeparation
{
public:
    enum class TimeOf { Track, Total };

    struct Summary
    {
        int placed = 0;
        int moved = 0;
        int noBand = 0;
        int overlapping = 0;
        int noTime = 0;
    };

    TimeSeparation(RaceConnection &db, int codCampeonato, int codEvento);

    // Each memo line goes to `memo` as it is made; a summary line ends the walk. A write the
    // server refuses leaves that vehicle's runs as they were, stops the walk with a line
    // naming the vehicle, and is thrown on (DbError).
    Summary run(TimeOf time, const std::function<void(const QString &)> &memo);

    // B as the statements compare it: 15 significant digits, so a sum such as
    // 7.499999999999999 lands in the band that starts at 7.5.
    static double bandValue(double best);
    // B in its shortest decimal form with the system's decimal separator.
    static QString bandText(double best);

    static QString placedLine(const QString &sigla, double best, const QString &placa);
    static QString noBandLine(const QString &placa, double best);
    static QString overlapLine(const QString &placa, double best, const QStringList &siglas);
    static QString stoppedLine(const QString &placa, const QString &error);
    static QString summaryLine(const Summary &summary);
    static QString confirmQuestion();

    static QString vehicleStatement();
    static QString bestTimeStatement(TimeOf time);
    static QString candidatesStatement();
    static QString runsToMoveStatement();

private:
    struct Vehicle
    {
        int codigo = 0;
        QString placa;
    };
    // Returns the runs moved; the walk's counts go into the summary.
    void separate(const Vehicle &vehicle, TimeOf time, Summary &summary, const std::function<void(const QString &)> &memo);

    RaceConnection &m_db;
    int m_codCampeonato;
    int m_codEvento;
};
