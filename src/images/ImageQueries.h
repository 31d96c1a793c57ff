#pragma once

#include "images/StoredRun.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class RaceConnection;

// What the time pictures read from the race database. Reads only: no picture changes a
// stored run. Each throws DbError with the server's message; a missing event or category
// is a RaceError naming it.
namespace ImageQueries {

struct Event
{
    int codigo = 0;
    QString name; // EVENTO
    QDate date;
    int trackLength = 0; // COMPRIMENTO_PISTA
    int championship = 0;
    QString championshipName;
};

struct Category
{
    int codigo = 0;
    QString sigla;
    QString name;
};

struct Car
{
    int codigo = 0;
    QString placa;
    QString veiculo;
    QString piloto;
};

Event event(const RaceConnection &db, int codEvento);
// The event open in the console (organizador.COD_EVENTO_ABERTO), 0 when none.
int openEvent(const RaceConnection &db);
// The configuration's caption of the second split sensor (S_100M), "100M" when unset.
QString secondSplitCaption(const RaceConnection &db);

// The championship's categories by SIGLA.
QList<Category> categories(const RaceConnection &db, int codCampeonato);
Category categoryBySigla(const RaceConnection &db, int codCampeonato, const QString &sigla);
// Cars with a valid inscription in the category for the event.
QList<Car> cars(const RaceConnection &db, int codCategoria, int codEvento);
// Each car's best run in the category: a valid run of a numbered heat (not training) with a
// track time, the lowest track time, the earlier run on a tie. Keyed by vehicle.
QHash<int, StoredRun> bestRuns(const RaceConnection &db, int codCategoria, int codEvento);

// The event's ordinary runs (no Shark Tank copies) with a total over 3 s and a date and time,
// with vehicle and category, by date, time and key: the material of the strips.
QList<StoredRun> stripRuns(const RaceConnection &db, int codEvento);

} // namespace ImageQueries
