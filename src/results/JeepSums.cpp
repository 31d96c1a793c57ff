/*
 * Computes and stores the two-lane total of jeep events. The total is the vehicle's valid final
 * time on the other lane side, in the same event, category and heat, added to this run's total
 * less its penalty. store writes whatever value it is given to result_jeep, and text formats a sum
 * as minutes.
 */
#include "results/JeepSums.h"

#include "common/RaceFormats.h"
#include "data/RaceConnection.h"
#include "results/RunRows.h"

#include <QSqlQuery>

#include <cmath>

std::optional<double> JeepSums::sum(const RaceConnection &db, int codEvento, const LaneRun &run)
{
    QSqlQuery q = db.exec(QStringLiteral("select resultados.tfinal from resultados\n"
                                         "where\n"
                                         "(resultados.cod_evento =:cod_evento)\n"
                                         "and (resultados.cod_veiculo =:cod_veiculo )\n"
                                         "and (resultados.cod_categoria =:cod_categoria )\n"
                                         "and (resultados.bateria = :bateria )\n"
                                         "and (resultados.lado_pista <> :lado_pista)\n"
                                         "and (resultados.status='Valido')"),
                          {{QStringLiteral("cod_evento"), codEvento},
                           {QStringLiteral("cod_veiculo"), run.codVeiculo},
                           {QStringLiteral("cod_categoria"), run.codCateg},
                           {QStringLiteral("bateria"), run.heat},
                           {QStringLiteral("lado_pista"), run.side}});
    // No valid run on the other side yet means there is no sum; when several rows match, only the
    // first is used.
    if (!q.next())
        return std::nullopt;
    // Example: other side tfinal 5.2, this run total 5.5 with penalty 0.3, giving 5.2 + 5.2 =
    // 10.4.
    return q.value(0).toDouble() + (run.total - run.penalty);
}

void JeepSums::store(const RaceConnection &db, int codEvento, const LaneRun &run, double total)
{
    RunRows::insert(db, QStringLiteral("result_jeep"),
                    {{QStringLiteral("cod_evento"), codEvento},
                     {QStringLiteral("cod_veiculo"), run.codVeiculo},
                     {QStringLiteral("cod_categoria"), run.codCateg},
                     {QStringLiteral("bateria"), run.heat},
                     {QStringLiteral("total_sec"), total}});
}

QString JeepSums::text(double sum)
{
    return RaceFormats::formatMinutes(sum);
}
