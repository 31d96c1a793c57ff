#pragma once

#include "reports/ListReport.h"

#include <QSqlRecord>

struct ReportCategory;

// "Classificação Jeep": the cars of a category by their best Jeep sum (both lanes of a
// heat), each with its runs.
namespace JeepClassification {

struct Car
{
    int codVeiculo = 0;
    double best = 0.0; // MIN(TOTAL_SEC)
    QString placa, piloto, veiculo;
    QList<QSqlRecord> runs;
};

QString rankingStatement();
QString runsStatement();
QList<Car> rank(const RaceConnection &db, int codEvento, int codCategoria);

Report::Data data(const ListContext &context, const ReportCategory &category, const QList<Car> &cars);
Report::Layout layout();
// One category; its place counter starts at 1.
Report::Document document(const ListContext &context, const ReportCategory &category);
// Every category with Jeep sums, one after another.
Report::Document wholeEvent(const ListContext &context);

} // namespace JeepClassification
