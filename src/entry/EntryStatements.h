#pragma once

#include <QChar>
#include <QString>

// The statements of driver entry. Typed text only ever reaches them as a parameter:
// cod_evento, cod_categ / cod_categoria, cod_placa, cod_camp, bateria.
namespace EntryStatements {

// Random category: the number among the event's regular categories.
QString randomLookup();
// The number in the lane's category.
QString categoryLookup();
// Training: the number in the championship, any category.
QString trainingLookup();
// qryCatA / qryCatB.
QString categoryRow();
// The vehicle's earlier runs in the lane's category (its count + 1 is the next heat).
QString resultList();
// qryRoundA / qryRoundB.
QString rounds();
// Every valid inscription of the category; lane B spells it its own way.
QString allDrivers(QChar lane);
// Only the drivers without a run in the heat.
QString driversNotInHeat();
// qryDadosMM: the bracket race of a round holding the vehicle, with both plates.
QString bracketRace();

} // namespace EntryStatements
