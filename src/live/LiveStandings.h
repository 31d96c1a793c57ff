#pragma once

#include <QJsonArray>

class RaceConnection;

// Each category's classification for the page, by the printed classification's statement
// and tie order: place, car number, driver, vehicle and best total. Nothing else of the
// registry is read.
namespace LiveStandings {
QJsonArray read(const RaceConnection &db, int codEvento);
} // namespace LiveStandings
