#pragma once

#include "reports/ReportPages.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct EventInfo;
class RaceConnection;

// The inscription form ("FICHA DE INSCRIÇÃO") of one vehicle with its inscriptions in the
// event and the driver's waiver, as a preview or as one PDF per vehicle.
namespace RegistrationTerm {

struct Vehicle
{
    int code = 0;
    QString number; // PLACA
    QString driver;
    QString car;
    QString city;
    QString cpf;
    QString licence;
    QString phone;
    QList<QPair<QString, QString>> categories; // SIGLA, CATEGORIA
};

// The vehicle and its inscriptions in the event, read now. Throws DbError; an unknown
// vehicle throws RaceError.
Vehicle read(const RaceConnection &db, int vehicle, int event);
Report::Document build(const EventInfo &event, const Vehicle &vehicle, const QDateTime &printedAt);
// The print job's title: "ZAK - TERMO: " + PLACA + " - " + PILOTO.
QString jobTitle(const Vehicle &vehicle);
QString waiver();

// INSCRICOES/<yyyymmdd of the event's date> under the program folder, created when missing.
QString folder(const EventInfo &event);
// The number made safe; "_" + CODIGO when it is empty or another vehicle took it already.
QString fileName(const Vehicle &vehicle, QStringList &taken);
// Each vehicle's form re-read and written as a PDF; returns the files written. Throws
// RaceError naming the file that failed.
QStringList writeAll(const RaceConnection &db, const EventInfo &event, const QList<int> &vehicles,
                     const QDateTime &printedAt);

} // namespace RegistrationTerm
