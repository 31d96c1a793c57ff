#pragma once

#include "reports/BarChartModel.h"
#include "reports/ListReport.h"

#include <QSqlRecord>

// A driver's runs of the event: the table of every timed run and a bar chart of each run's
// reaction, splits, track time and total.
namespace DriverTimes {

struct Driver
{
    int codVeiculo = 0;
    QString placa, piloto, veiculo, equipe;
};

QString tableStatement();
QString chartStatement();
QList<QSqlRecord> runs(const RaceConnection &db, const QString &statement, int codEvento, int codVeiculo);

// T(longer) − T(shorter) in "0.000": 0.000 when either split is missing, never negative.
QString splitDifference(const QVariant &shorter, const QVariant &longer);
BarChartModel chartModel(const EventInfo &event, const QList<QSqlRecord> &runs);

Report::Data data(const ListContext &context, const Driver &driver, const QList<QSqlRecord> &table);
Report::Layout layout(const EventInfo &event, bool withChart);
// Throws RaceError for a vehicle that does not exist.
Report::Document document(const ListContext &context, int codVeiculo);
// Every car with runs in the event, each on pages of its own.
Report::Document wholeEvent(const ListContext &context);

} // namespace DriverTimes
