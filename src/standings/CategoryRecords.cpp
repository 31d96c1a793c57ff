/*
 * Computes and stores the record of each ordinary category of a championship. listStatement
 * selects the categories, and bestRunStatement finds the fastest valid run of one category or of
 * its direct children. update reads the category codes first, then runs updateCategory for each
 * inside one Transaction. updateCategory compares times in whole milliseconds and writes only when
 * the best run is strictly faster than the stored record. It moves the old record into the _ANT
 * columns only when the new run is dated after it.
 */
#include "standings/CategoryRecords.h"

#include "data/RaceConnection.h"
#include "data/StatementText.h"
#include "data/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cmath>

namespace {
// The holder text is cut to this many characters before it is stored.
constexpr int kHolderWidth = 100; // RECORD_PILOTO
} // namespace

QString CategoryRecords::Run::holder() const
{
    // Example: plate "ABC1234" and driver "X" give "#ABC1234 - X". Longer combinations are
    // truncated at the width, so the driver part is lost first.
    return (QStringLiteral("#") + placa + QStringLiteral(" - ") + piloto).left(kHolderWidth);
}

CategoryRecords::CategoryRecords(RaceConnection &db, int codCampeonato) : m_db(db), m_codCampeonato(codCampeonato) {}

QString CategoryRecords::listStatement()
{
    // A NULL flag reads 'N'; list pairings ('A') are no ordinary categories either.
    return statementLines({"SELECT *", "FROM categoria", "WHERE COD_CAMPEONATO = :cod_campeonato",
                  "  AND IFNULL(MATA_MATA, 'N') NOT IN ('S', 'A')", "  AND IFNULL(SHARKTANK, 'N') <> 'S'",
                  "  AND IFNULL(LISTA, 'N') <> 'S'", "ORDER BY", "  -- 1) prefixo alfabético (D, DL, DRM, etc.)",
                  "  REGEXP_REPLACE(SIGLA, '[0-9\\\\.]', '') ASC,",
                  "  -- 2) valor numérico (ordenado DESC para D12 > D11 > D10.5)", "  CAST(",
                  "    NULLIF(REGEXP_REPLACE(SIGLA, '[^0-9\\\\.]', ''), '')", "    AS DECIMAL(6,2)", "  ) DESC,",
                  "  -- 3) fallback", "  SIGLA ASC;"});
}

QString CategoryRecords::bestRunStatement()
{
    // Children are found one level down only, through CATEG_PAI. Ties in rounded milliseconds fall
    // to the earliest date, then hour, then lowest row code, so the same data always picks the
    // same run.
    return statementLines({"SELECT", "  veiculo.PLACA,", "  veiculo.PILOTO,", "  resultados.DATA,", "  resultados.TPISTA",
                  "FROM resultados", "  INNER JOIN veiculo", "    ON resultados.COD_VEICULO = veiculo.CODIGO",
                  "WHERE resultados.TPISTA > 1", "AND resultados.STATUS = 'Valido'",
                  "AND IFNULL(resultados.BATERIA, '') <> 'T'",
                  "AND (resultados.COD_CATEGORIA = :COD_CATEGORIA",
                  "     OR resultados.COD_CATEGORIA IN (SELECT CODIGO FROM categoria WHERE CATEG_PAI = :COD_CATEGORIA))",
                  "ORDER BY ROUND(resultados.TPISTA * 1000) ASC, resultados.DATA ASC, resultados.HORA ASC,",
                  "  resultados.CODIGO ASC", "LIMIT 1"});
}

qint64 CategoryRecords::millis(double seconds)
{
    // Example: 10.1234 s becomes 10123, so two times that differ only below the millisecond
    // compare equal.
    return std::llround(seconds * 1000.0);
}

std::optional<CategoryRecords::Run> CategoryRecords::bestRun(int codCategoria) const
{
    QSqlQuery q = m_db.exec(bestRunStatement(), {{QStringLiteral("COD_CATEGORIA"), codCategoria}});
    if (!q.next())
        return std::nullopt;
    // Fields are read by column name, so the order of the SELECT list does not matter here.
    return Run{q.value(QStringLiteral("TPISTA")).toDouble(), q.value(QStringLiteral("PLACA")).toString(),
               q.value(QStringLiteral("PILOTO")).toString(), q.value(QStringLiteral("DATA")).toDate()};
}

int CategoryRecords::update()
{
    QList<int> categories;
    // The list is read completely before the transaction starts, so the loop works on a fixed set
    // of codes.
    QSqlQuery q = m_db.exec(listStatement(), {{QStringLiteral("cod_campeonato"), m_codCampeonato}});
    while (q.next())
        categories << q.value(QStringLiteral("CODIGO")).toInt();
    // commit is reached only when every category's update went through. An exception from any of
    // them leaves t uncommitted.
    Transaction t(m_db);
    int changed = 0;
    for (int codigo : categories)
        changed += updateCategory(codigo) ? 1 : 0;
    t.commit();
    return changed;
}

bool CategoryRecords::updateCategory(int codigo)
{
    const std::optional<Run> best = bestRun(codigo);
    if (!best) // no valid run: the record stays
        return false;
    QSqlQuery c = m_db.exec(
        QStringLiteral("select RECORD_TEMPO, RECORD_PILOTO, DATA_RECORD from categoria where CODIGO=:codigo"),
        {{QStringLiteral("codigo"), codigo}});
    // The category row can be gone by now; it is then counted as unchanged.
    if (!c.next())
        return false;
    const double record = c.value(0).toDouble();
    // A stored time below 1 s, including NULL read as 0, counts as no record. Any valid run then
    // replaces it, and nothing is moved to the _ANT columns.
    const bool hasRecord = record >= 1;
    // Example: a best run of 10.1234 against a record of 10.123 gives 10123 on both sides, so the
    // record stays.
    if (hasRecord && millis(best->tpista) >= millis(record))
        return false;
    QVariantMap values{{QStringLiteral("tempo"), best->tpista},
                       {QStringLiteral("piloto"), best->holder()},
                       {QStringLiteral("data"), best->data},
                       {QStringLiteral("codigo"), codigo}};
    QString sql = QStringLiteral("update categoria set RECORD_TEMPO=:tempo, RECORD_PILOTO=:piloto, DATA_RECORD=:data");
    const QDate since = c.value(2).toDate();
    // A newer record pushes the old one into the previous-record columns; a faster run dated
    // before the stored record only corrects it.
    if (hasRecord && (!since.isValid() || best->data > since)) {
        sql += QStringLiteral(", RECORD_TEMPO_ANT=:tempo_ant, RECORD_PILOTO_ANT=:piloto_ant, DATA_RECORD_ANT=:data_ant");
        values.insert(QStringLiteral("tempo_ant"), c.value(0));
        values.insert(QStringLiteral("piloto_ant"), c.value(1));
        values.insert(QStringLiteral("data_ant"), c.value(2));
    }
    m_db.exec(sql + QStringLiteral(" where CODIGO=:codigo"), values);
    return true;
}
