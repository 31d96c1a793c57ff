#pragma once

#include "reports/ListReport.h"

#include <QSqlRecord>

// "RESULTADOS DOS TREINOS AGRUPADO": the cars that ran in the practice category, grouped by
// their main category of the event, each with its best practice total and its runs there.
namespace TrainingResults {

struct Car
{
    int codVeiculo = 0;
    QString placa, veiculo, piloto, apelido;
    double minTfinal = 0.0;
    QList<QSqlRecord> runs;
};

struct SubCategory
{
    int codigo = 0; // 0: cars with no other category in the event
    QString sigla, categoria;
    QList<Car> cars;
};

// The practice category: TREINO = 'S' of lowest code; 0 when the championship has none.
int trainingCategory(const RaceConnection &db, int codCampeonato);
QString carsStatement();
QString runsStatement();
QList<SubCategory> load(const RaceConnection &db, int codEvento, int codCampeonato);

Report::Data data(const ListContext &context, const QList<SubCategory> &groups);
Report::Layout layout();
Report::Document document(const ListContext &context);

} // namespace TrainingResults
