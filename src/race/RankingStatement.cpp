/*
 * Builds the SQL text that ranks cars by their best non-training run. All three statements share
 * the WHERE list from ranked(), so they filter runs alike and differ only in how they pick or
 * count best runs. The caller binds :cod_evento, and also :cod_categoria when perCategory is set.
 * The value and conditions are pasted in as SQL text.
 */
#include "race/RankingStatement.h"

#include <QStringList>

namespace {
QString direction(const RankingStatement::Order &order)
{
    return order.highestFirst ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

QStringList ranked(const RankingStatement::Order &order)
{
    // Runs whose ranked value is null never rank, and training heats (BATERIA 'T') are left out.
    QStringList where{QStringLiteral("r.COD_EVENTO = :cod_evento"), QStringLiteral("r.BATERIA <> 'T'"),
                      QStringLiteral("(%1) IS NOT NULL").arg(order.value)};
    if (order.perCategory)
        where << QStringLiteral("r.COD_CATEGORIA = :cod_categoria");
    if (!order.conditions.isEmpty())
        where << order.conditions;
    return where;
}
} // namespace

QString RankingStatement::bestRuns(const Order &order)
{
    const QStringList where = ranked(order);
    // ROW_NUMBER numbers each car's runs best first, breaking ties by the lower CODIGO, so ordem =
    // 1 keeps exactly one row per car even when two runs share the best value.
    QString sql = QStringLiteral("SELECT best.COD_VEICULO, best.VALOR AS min, best.CODIGO AS COD_MELHOR,\n"
                                 "  best.REACAO, best.TPISTA, best.TFINAL, best.VEL_INICIAL\n"
                                 "FROM (\n"
                                 "  SELECT r.CODIGO, r.COD_VEICULO, r.REACAO, r.TPISTA, r.TFINAL, r.VEL_INICIAL,\n"
                                 "    (%1) AS VALOR,\n"
                                 "    ROW_NUMBER() OVER (PARTITION BY r.COD_VEICULO ORDER BY (%1) %2, r.CODIGO) AS ordem\n"
                                 "  FROM resultados r\n"
                                 "  WHERE %3\n"
                                 ") best\n"
                                 "WHERE best.ordem = 1\n"
                                 "ORDER BY best.VALOR %2, best.CODIGO, best.COD_VEICULO")
                      .arg(order.value, direction(order), where.join(QStringLiteral("\n    AND ")));
    // A zero or negative limit returns every car.
    if (order.limit > 0)
        sql += QStringLiteral("\nLIMIT %1").arg(order.limit);
    return sql;
}

QString RankingStatement::bestRunOf(const Order &order)
{
    const QStringList where = ranked(order) << QStringLiteral("r.COD_VEICULO = :cod_veiculo");
    return QStringLiteral("SELECT (%1) AS VALOR, r.CODIGO FROM resultados r\nWHERE %2\nORDER BY VALOR %3, r.CODIGO\nLIMIT 1")
        .arg(order.value, where.join(QStringLiteral("\n  AND ")), direction(order));
}

QString RankingStatement::carsAhead(const Order &order)
{
    // A car is ahead when any of its runs is: its best can only be better still. The bounds
    // are plain values so the server walks the index from the top down to them.
    const QString better = order.highestFirst ? QStringLiteral(">") : QStringLiteral("<");
    const QString atLeast = order.highestFirst ? QStringLiteral(">=") : QStringLiteral("<=");
    // Example with lowest first: a best run of 10.2 with CODIGO 50 counts another car's run of
    // 10.1, or of 10.2 with CODIGO 40, but not one of 10.2 with CODIGO 60.
    const QStringList where = ranked(order)
                              << QStringLiteral("r.COD_VEICULO <> :cod_veiculo")
                              << QStringLiteral("(%1) %2 :valor").arg(order.value, atLeast)
                              << QStringLiteral("((%1) %2 :valor OR r.CODIGO < :codigo)").arg(order.value, better);
    return QStringLiteral("SELECT COUNT(DISTINCT r.COD_VEICULO) FROM resultados r\nWHERE %1")
        .arg(where.join(QStringLiteral("\n  AND ")));
}

RankingStatement::Order RankingStatement::bestTotal()
{
    // highestFirst stays false, so the lowest total ranks first.
    return {QStringLiteral("r.TFINAL"), QStringLiteral("r.TFINAL > 0 AND r.STATUS = 'Valido'")};
}
