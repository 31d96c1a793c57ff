#pragma once

#include "race/LaneStatus.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

class RaceConnection;

// One lane as the save step stores it: the run values, the operator's boxes and the rows
// of its category and vehicle.
struct LaneRun
{
    QChar lane;
    int codVeiculo = 0;
    int codCateg = 0;
    QString side; // "Esquerda" / "Direita"
    LaneStatus laneStatus = LaneStatus::None;
    QString heat;
    QString plate;
    double reacao = 0, pes60 = 0, pista = 0, total = 0, parcial1 = 0, parcial2 = 0;
    double velFinal = 0, velParc1 = 0, velParc2 = 0, tempoTrap = 0;
    int velInicial = 0;
    int penalty = 0; // TPENALIZACAO
    double tfinal = 0;
    double tempoMin = 0;
    QString minPistaTotal;
    // Columns of the lane's category.
    QString mataMata, naMosca, lista;
    // Columns of the vehicle.
    double target = 0;
    QString noShark;
    // The round chosen in the console (bracket categories).
    QString round;

    bool burned() const { return laneStatus == LaneStatus::RedLight; }
    bool bracket() const { return mataMata == QLatin1String("S"); }
    bool targetTime() const { return naMosca == QLatin1String("S"); }
    // Total less target to the operands' precision, as shown and stored (7.012 - 7.0 is 0.012).
    double targetDifference() const;
    // The category minimum: true when the compared time is below it.
    bool belowMinimum() const;
    // The lane's status as decided at the save, and as stored in STATUS.
    LaneStatus decidedStatus() const { return belowMinimum() ? LaneStatus::Disqualified : laneStatus; }
    QString status() const { return LaneStatusText::stored(decidedStatus(), lane); }
};

// When and for which event the rows are written.
struct SaveStamp
{
    QDateTime when;
    int codEvento = 0;
};

// The bracket race a run belongs to.
struct BracketRef
{
    int codigo = 0;
    int round = 0;
    int race = 0;
};

namespace RunRows {

// result_treinos keeps texts copied from wider columns (veiculo.VEICULO and PILOTO are 60
// characters, PLACA 8); a strict server refuses a text wider than its column.
constexpr int kTrainingPlateWidth = 5;
constexpr int kTrainingNameWidth = 50;

QVariantMap result(const LaneRun &run, const SaveStamp &stamp, int race, const std::optional<BracketRef> &bracket);
QVariantMap training(const LaneRun &run, const SaveStamp &stamp, const QString &vehicle, const QString &driver);
QVariantMap disqualification(const LaneRun &run, const SaveStamp &stamp);
QVariantMap sharkTank(const LaneRun &run, const SaveStamp &stamp, int sharkCategory);

QString motivo(QChar lane);

// INSERT of the given columns, every value bound; throws DbError.
void insert(const RaceConnection &db, const QString &table, const QVariantMap &row);

// The last race number of a category in the event (0 when none).
int raceCount(const RaceConnection &db, int codCategoria, int codEvento);
// The championship's only shark-tank category; none when it has none or several.
std::optional<int> sharkCategory(const RaceConnection &db, int codCampeonato);
// The bracket race of a vehicle in a round of a bracket category.
std::optional<BracketRef> bracketRace(const RaceConnection &db, int codEvento, int codCategoria, int round,
                                      int codVeiculo);

} // namespace RunRows
