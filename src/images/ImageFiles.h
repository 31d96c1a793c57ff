#pragma once

#include "images/ImageQueries.h"
#include "images/RunPairing.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where the pictures go and what they are called. Every part that comes from the data
// (category code, event name, number) is made fit for a file name first, so no stored
// text can lead a file out of its folder.
namespace ImageFiles {

// root/img/<championship>/<event>/<SIGLA>
QString cardFolder(const QString &root, int championship, int event, const QString &sigla);
// root/imgTempCcarro/<event>_<EVENTO>
QString stripFolder(const QString &root, int event, const QString &eventName);
// root/fotos/<championship>/<vehicle>.jpg: the operator puts the car photos there.
QString photoPath(const QString &root, int championship, int vehicle);

// Creates the folder and every missing level above it; RaceError when it cannot.
void makeFolder(const QString &path);

// One name per car: number + ".jpg", or number + "_" + vehicle code + ".jpg" for every car
// whose number would give the same name as another's.
QStringList cardNames(const QList<ImageQueries::Car> &cars);
// One name per race: its base name + ".png", + "_" + the first run's key when two races
// would share one.
QStringList stripNames(const QList<Pairing> &pairings);

} // namespace ImageFiles
