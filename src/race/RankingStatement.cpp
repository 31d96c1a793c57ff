#include "race/RankingStatement.h"

#include <QStringList>

QString RankingStatement::bestRuns(const Order &order)
{
    const QString direction = order.highestFirst ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QStringList where{QStringLiteral("r.COD_EVENTO = :cod_evento"), QStringLiteral("r.BATERIA <> 'T'"),
                      QStringLiteral("(%1) IS NOT NULL").arg(order.value)};
    if (order.perCategory)
        where << QStringLiteral("r.COD_CATEGORIA = :cod_categoria");
    if (!order.conditions.isEmpty())
        where << order.conditions;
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
                      .arg(order.value, direction, where.join(QStringLiteral("\n    AND ")));
    if (order.limit > 0)
        sql += QStringLiteral("\nLIMIT %1").arg(order.limit);
    return sql;
}

RankingStatement::Order RankingStatement::bestTotal()
{
    return {QStringLiteral("r.TFINAL"), QStringLiteral("r.TFINAL > 0 AND r.STATUS = 'Valido'")};
}
