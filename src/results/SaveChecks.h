#pragma once

#include "results/RunRows.h"
#include "results/SaveContext.h"

#include <optional>

// What one save stores, decided before anything is written.
struct SavePlan
{
    bool training = false; // a lane's heat is "T": only training rows
    LaneRun a;
    LaneRun b;
    bool storeA = false;
    bool storeB = false;
};

// The lane statuses and every check of both lanes, in the order the operator meets them,
// before any row is written. A check that fails shows its message and stops the save.
class SaveChecks
{
public:
    explicit SaveChecks(SaveContext &ctx) : m_ctx(ctx) {}

    std::optional<SavePlan> run();

    static QString sameVehicle()
    {
        return QStringLiteral("O mesmo piloto esta selecionando nas 2 pistas. \rSalvamento abortado.");
    }
    static QString noDriver(QChar lane) { return QStringLiteral("Não Informou o Piloto ") + lane; }
    static QString jeepPenalty(QChar lane)
    {
        return QStringLiteral("O Piloto da pista ") + lane + QStringLiteral(" queimou, preencher a penalização");
    }
    static QString noVehicle() { return QStringLiteral("Selecionar pelo menos 1 Veiculo!"); }
    static QString noCategory() { return QStringLiteral("Selecionar pelo menos 1 Categoria!"); }
    static QString noHeat(QChar lane)
    {
        return QStringLiteral("Selecionar a Bateria da pista ") + lane + QLatin1Char('!');
    }
    static QString noPenaltyQuestion() { return QStringLiteral("Não teve Penalização ??"); }

private:
    // Who drives in a lane: the vehicle code, or in a training heat (which enters no code)
    // the typed vehicle number; empty when nobody.
    QString vehicleIdentity(QChar lane) const;
    bool stop(const QString &message, const QString &focus = QString());
    void laneStatus(QChar lane);
    void missingTotal(QChar lane);
    bool jeepChecks();
    std::optional<SavePlan> regularChecks(SavePlan plan);
    LaneRun laneRun(QChar lane) const;

    SaveContext &m_ctx;
};
