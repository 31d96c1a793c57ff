#pragma once

#include "reports/EventInfo.h"
#include "reports/Rankings.h"
#include "reports/ReportPages.h"

#include <QDateTime>

class RaceConnection;

// Every car of the event by its highest final speed, with its runs of any category
// (Shark Tank copies left out, so no run shows twice).
namespace SpeedClassification {

RankingStatement::Order ranking();
QList<RankedCar> rank(const RaceConnection &db, int codEvento);
Report::Data data(const EventInfo &event, const QList<RankedCar> &cars, const QDateTime &printedAt);
Report::Layout layout(const EventInfo &event);
QString title(const EventInfo &event);
// Both passes in one call; an empty list gives no pages.
Report::Document document(const RaceConnection &db, const EventInfo &event, const QDateTime &printedAt);

} // namespace SpeedClassification
