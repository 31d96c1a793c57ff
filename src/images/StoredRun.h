#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// The times of one stored run as the pictures show them; a NULL column has no value.
struct RunTimes
{
    std::optional<double> reaction;  // REACAO
    std::optional<double> sixtyFeet; // TPES
    std::optional<double> split;     // T100, the second split
    std::optional<double> track;     // TPISTA
    std::optional<double> speed;     // VEL_FINAL
    std::optional<double> total;     // TFINAL
};

// One lane of a stored run with its vehicle and category.
struct StoredRun
{
    enum class Lane { A, B, None };
    enum class Status { Valid, RedLight, Disqualified, Other };

    int codigo = 0;
    int vehicle = 0;
    int category = 0;
    Lane lane = Lane::None;
    Status status = Status::Other;
    QDateTime at; // DATA and HORA together, as a plain (UTC) moment with no daylight saving
    QVariant race; // RACE as stored (NULL when never numbered)
    RunTimes times;
    QString placa;
    QString piloto;
    QString sigla;
    QString categoria;

    // "Esquerda" / "Direita" by the first letter, as every query tests it.
    static Lane laneOf(const QString &ladoPista);
    static Status statusOf(const QString &status);
};
