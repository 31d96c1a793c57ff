/*
 * Counts how many rows still refer to a championship, event or category, and turns the counts into
 * a phrase for the operator. Each of* factory runs one count query per kind of dependent row, in a
 * fixed order, and describe lists the kinds in that same order. isEmpty is true only when every
 * count is zero.
 */
#include "registration/DependentRows.h"

#include "data/RaceConnection.h"

#include <QSqlQuery>

void DependentRows::add(const RaceConnection &connection, const QString &sql, int code, const char *one,
                        const char *many)
{
    // The code is bound as the named parameter :codigo. A query that returns no row counts as 0.
    QSqlQuery q = connection.exec(sql, {{QStringLiteral("codigo"), code}});
    counts.append({q.next() ? q.value(0).toInt() : 0, QString::fromUtf8(one), QString::fromUtf8(many)});
}

DependentRows DependentRows::ofChampionship(const RaceConnection &connection, int code)
{
    DependentRows d;
    d.add(connection, QStringLiteral("select count(*) from evento where COD_CAMPEONATO = :codigo"), code, "evento",
          "eventos");
    // Results and inscriptions reach the championship only through their event, hence the join on
    // evento.
    d.add(connection,
          QStringLiteral("select count(*) from resultados R join evento E on E.CODIGO = R.COD_EVENTO "
                         "where E.COD_CAMPEONATO = :codigo"),
          code, "resultado", "resultados");
    d.add(connection,
          QStringLiteral("select count(*) from inscricao I join evento E on E.CODIGO = I.COD_EVENTO "
                         "where E.COD_CAMPEONATO = :codigo"),
          code, "inscrição", "inscrições");
    return d;
}

DependentRows DependentRows::ofEvent(const RaceConnection &connection, int code)
{
    DependentRows d;
    d.add(connection, QStringLiteral("select count(*) from resultados where COD_EVENTO = :codigo"), code, "resultado",
          "resultados");
    d.add(connection, QStringLiteral("select count(*) from inscricao where COD_EVENTO = :codigo"), code, "inscrição",
          "inscrições");
    return d;
}

DependentRows DependentRows::ofCategory(const RaceConnection &connection, int code)
{
    DependentRows d;
    d.add(connection, QStringLiteral("select count(*) from inscricao where COD_CATEGORIA = :codigo"), code,
          "inscrição", "inscrições");
    d.add(connection, QStringLiteral("select count(*) from resultados where COD_CATEGORIA = :codigo"), code,
          "resultado", "resultados");
    // Categories that name this one in CATEG_PAI also block its delete.
    d.add(connection, QStringLiteral("select count(*) from categoria where CATEG_PAI = :codigo"), code,
          "mata-mata ligado a ela", "mata-matas ligados a ela");
    return d;
}

bool DependentRows::isEmpty() const
{
    for (const Count &c : counts)
        if (c.rows > 0)
            return false;
    return true;
}

QString DependentRows::describe() const
{
    QStringList parts;
    for (const Count &c : counts)
        if (c.rows > 0)
            parts.append(QStringLiteral("%1 %2").arg(c.rows).arg(c.rows == 1 ? c.one : c.many));
    // With no parts this returns an empty string; with one part it returns that part alone.
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    // The last part is joined with " e " and the rest with commas: ["2 eventos", "340 resultados",
    // "55 inscrições"] gives "2 eventos, 340 resultados e 55 inscrições".
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
}
