#pragma once

#include <QString>

// The statement that ranks cars by their best run. Every ranking of the program (the
// console's place in the category and the printed classifications) orders ties the same
// fixed way: by the value, then by the run that set it first, then by vehicle code, so the
// announced place and the printed one agree and a reprint never swaps two cars.
//
// Each row is one car's best run: COD_VEICULO, the value as "min", that run's CODIGO as
// COD_MELHOR and its REACAO, TPISTA, TFINAL and VEL_INICIAL.
namespace RankingStatement {

struct Order
{
    QString value;      // the ranked expression over the run's columns ("r.TFINAL")
    QString conditions; // further conditions over the run's columns, joined with AND
    bool highestFirst = false;
    bool perCategory = true; // binds :cod_categoria
    int limit = 0;           // 0: every car
};

QString bestRuns(const Order &order);
// One car's best run (:cod_veiculo): VALOR and CODIGO; no row when it has none.
QString bestRunOf(const Order &order);
// How many cars rank ahead of a best run (:valor, :codigo) of :cod_veiculo, in the same tie
// order: the car's place without ranking the whole category.
QString carsAhead(const Order &order);
// The best valid total of each car, non-training runs: the category's order.
Order bestTotal();

} // namespace RankingStatement
