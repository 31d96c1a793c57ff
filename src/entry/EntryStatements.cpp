/*
 * Builds the SQL text that driver entry runs: lookups of a typed PLACA in three scopes, a
 * category's row, a vehicle's earlier results, a category's bracket rounds and races, and the two
 * forms of a category's driver list. Each statement is a list of lines joined with newlines. Every
 * varying value enters as a named parameter and is never spliced into the text.
 */
#include "entry/EntryStatements.h"

#include <QStringList>

namespace {
// Puts '\n' between the parts and none after the last one.
QString lines(std::initializer_list<const char *> parts)
{
    QStringList out;
    for (const char *p : parts)
        out.append(QString::fromUtf8(p));
    return out.join(QLatin1Char('\n'));
}
} // namespace

QString EntryStatements::randomLookup()
{
    // Matches the PLACA among the event's valid inscriptions, but only in categories whose LISTA,
    // MATA_MATA, TREINO and SHARKTANK are all 'N'; a number inscribed in two such categories of
    // the event returns one row for each inscription.
    return lines({"SELECT   veiculo.CODIGO, veiculo.PLACA, veiculo.NOSHARK, veiculo.CELULAR,veiculo.apelido, "
                  "categoria.MIN_PISTA_TOTAL, veiculo.VEICULO, veiculo.PILOTO, inscricao.COD_CATEGORIA, "
                  "inscricao.VALIDO,inscricao.COD_EVENTO, veiculo.TMP_ALVO FROM inscricao",
                  "INNER JOIN veiculo   ON inscricao.COD_VEICULO = veiculo.CODIGO",
                  "INNER JOIN categoria  ON categoria.CODIGO = inscricao.COD_CATEGORIA",
                  "WHERE inscricao.VALIDO = 'S'",
                  "AND categoria.LISTA = 'N' AND categoria.MATA_MATA = 'N' AND categoria.TREINO = 'N' AND "
                  "categoria.SHARKTANK = 'N'",
                  "AND ( VEICULO.PLACA= :cod_placa)", "AND ( INSCRICAO.COD_EVENTO= :cod_evento)"});
}

QString EntryStatements::categoryLookup()
{
    // Pinned to one category through cod_categ and without the category flags, so a category of
    // any kind matches.
    return lines({"SELECT VEICULO.CODIGO, VEICULO.PLACA, VEICULO.NOSHARK,VEICULO.APELIDO,VEICULO.CELULAR, "
                  "VEICULO.VEICULO,VEICULO.PILOTO,VEICULO.TMP_ALVO,INSCRICAO.COD_CATEGORIA,INSCRICAO.VALIDO,"
                  "INSCRICAO.COD_EVENTO, VEICULO.TMP_ALVO",
                  "FROM VEICULO,INSCRICAO", "WHERE INSCRICAO.COD_VEICULO=VEICULO.CODIGO",
                  "AND ( INSCRICAO.COD_CATEGORIA= :cod_categ)", "AND ( VEICULO.PLACA= :cod_placa)",
                  "AND ( INSCRICAO.VALIDO= 'S')", "AND ( INSCRICAO.COD_EVENTO= :cod_evento)"});
}

QString EntryStatements::trainingLookup()
{
    // Matches on PLACA and the vehicle's cod_campeonato only, with no event, category or VALIDO
    // condition, so one row comes back for each inscription of the vehicle.
    return lines({"SELECT VEICULO.CODIGO, VEICULO.PLACA,VEICULO.apelido, VEICULO.VEICULO,VEICULO.NOSHARK,"
                  "VEICULO.PILOTO,INSCRICAO.COD_CATEGORIA,INSCRICAO.VALIDO,INSCRICAO.COD_EVENTO, VEICULO.TMP_ALVO",
                  "FROM VEICULO,INSCRICAO", "WHERE INSCRICAO.COD_VEICULO=VEICULO.CODIGO",
                  "AND ( VEICULO.PLACA= :cod_placa)", "AND ( VEICULO.cod_campeonato= :cod_camp)"});
}

QString EntryStatements::categoryRow() { return lines({"select * from CATEGORIA", "where codigo=:cod_categoria"}); }

// Rows with tfinal of 1 or less are left out, so they never add to the count that nextHeat turns
// into the next heat; the newest run comes first, by CODIGO.
QString EntryStatements::resultList()
{
    // Only the columns the list shows: it is read at every entry and save, and a vehicle's
    // whole rows, read again and again, made each pairing slower and the heap larger.
    return lines({"SELECT CODIGO, LADO_PISTA, BATERIA, HORA, REACAO, TPISTA, TFINAL, STATUS from resultados",
                  "WHERE ( RESULTADOS.COD_EVENTO= :COD_EVENTO)", "and ( RESULTADOS.COD_CATEGORIA= :cod_categ)",
                  "AND ( RESULTADOS.COD_VEICULO= :cod_veiculo)", "and tfinal > 1", "ORDER BY CODIGO DESC"});
}

QString EntryStatements::rounds()
{
    // DISTINCT returns each round once, however many races it holds, in ascending order.
    return lines({"SELECT DISTINCT(ROUND) from mata_mata", "WHERE CD_EVENTO=:CD_EVENTO",
                  "AND CD_Categoria=:CD_Categoria", "ORDER BY round"});
}

QString EntryStatements::allDrivers(QChar lane)
{
    // Both branches select the same columns with the same filters and order by PILOTO; only the
    // spelling of the text differs.
    if (lane == QLatin1Char('B'))
        return lines({"SELECT VEICULO.CODIGO, VEICULO.PLACA, VEICULO.VEICULO, VEICULO.PILOTO, "
                      "INSCRICAO.COD_CATEGORIA, INSCRICAO.VALIDO, INSCRICAO.COD_EVENTO",
                      "FROM VEICULO,INSCRICAO", "WHERE INSCRICAO.COD_VEICULO=VEICULO.CODIGO",
                      "AND ( INSCRICAO.COD_CATEGORIA= :cod_categ) ", "AND ( INSCRICAO.VALIDO= 'S')",
                      "AND ( INSCRICAO.COD_EVENTO= :cod_evento)", "ORDER BY VEICULO.PILOTO"});
    return lines({"SELECT VEICULO.CODIGO, VEICULO.PLACA, VEICULO.VEICULO,VEICULO.PILOTO,INSCRICAO.COD_CATEGORIA,"
                  "INSCRICAO.VALIDO,INSCRICAO.COD_EVENTO",
                  "FROM VEICULO,INSCRICAO", "WHERE INSCRICAO.COD_VEICULO=VEICULO.CODIGO",
                  "AND ( INSCRICAO.COD_CATEGORIA= :cod_categ) ", "AND ( INSCRICAO.VALIDO= 'S')",
                  "AND ( INSCRICAO.COD_EVENTO= :cod_evento)", "order by piloto"});
}

QString EntryStatements::driversNotInHeat()
{
    // The NOT EXISTS keeps a valid inscription unless RESULTADOS holds a row for the same event,
    // category and vehicle with BATERIA equal to :bateria; with :bateria 2, a vehicle that ran
    // only heat 1 stays in the list.
    return lines({"SELECT v.CODIGO, v.PLACA, v.VEICULO, v.PILOTO, i.COD_CATEGORIA, i.VALIDO, i.COD_EVENTO",
                  "FROM VEICULO v", "JOIN INSCRICAO i ON i.COD_VEICULO = v.CODIGO",
                  "WHERE i.COD_CATEGORIA = :cod_categ", "  AND i.VALIDO = 'S'", "  AND i.COD_EVENTO = :cod_evento",
                  "  AND NOT EXISTS (", "    SELECT 1", "    FROM RESULTADOS r",
                  "    WHERE r.COD_EVENTO    = i.COD_EVENTO", "      AND r.COD_CATEGORIA = i.COD_CATEGORIA",
                  "      AND r.COD_VEICULO   = i.COD_VEICULO", "      AND r.BATERIA       = :bateria", "  )",
                  "ORDER BY v.PILOTO"});
}

QString EntryStatements::bracketRace()
{
    // The left joins keep a race whose CD_VEICULO1 or CD_VEICULO2 finds no vehicle, with that
    // PLACA null; the one :CD_VEICULO parameter is tested against both slots, so the vehicle is
    // found on either side.
    return lines({"select mata_mata.*, v1.PLACA as PLACA1, v2.PLACA as PLACA2", "from mata_mata",
                  "left join veiculo v1 on v1.CODIGO = mata_mata.CD_VEICULO1",
                  "left join veiculo v2 on v2.CODIGO = mata_mata.CD_VEICULO2", "where CD_EVENTO=:CD_EVENTO",
                  "and CD_Categoria=:CD_Categoria", "and round=:round",
                  "and (CD_VEICULO1=:CD_VEICULO or CD_VEICULO2=:CD_VEICULO)"});
}
