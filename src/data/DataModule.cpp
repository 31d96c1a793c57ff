/*
 * Builds the named queries that every window shares and wires them together. Each query runs on
 * the one race connection; a query given a table gets a TableWriter for it, and one without stays
 * read-only. Lookup fields on qryInscricao take category names from qryCategoria's loaded rows.
 * Removing a row from the main lists asks the operator first, and removing a vehicle first removes
 * its runs. A query's scrolled signal reopens the lists that depend on its current row, so one
 * move can set off a chain of reopens.
 */
#include "data/DataModule.h"

#include "platform/OperatorDialogs.h"

namespace {
// Joins the parts with '\n', so each multi-line statement reads one clause per line.
QString lines(std::initializer_list<const char *> parts)
{
    QStringList out;
    for (const char *p : parts)
        out.append(QString::fromUtf8(p));
    return out.join(QLatin1Char('\n'));
}
} // namespace

TDM::TDM(RaceConnection &connection, OperatorDialogs &dialogs, QObject *parent)
    : QObject(parent), m_connection(connection), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("DM"));
    // Narrowed by ":codigo" to one championship; EventList::choose sets it before opening.
    qryCampeonato = add("qryCampeonato",
                        lines({"select * from campeonato", "where codigo=:codigo", "order by campeonato"}),
                        "campeonato");
    qryOrganizador = add("qryOrganizador", "select * from organizador", "organizador");
    // DATA_EVENTO is empty without DATA. It is one day/month/year date when there is no end or the
    // end equals the start. Otherwise it is both dates joined by " a ".
    qryEvento = add("qryEvento",
                    lines({"select *, CASE", "  WHEN DATA IS NULL THEN ''",
                           "  WHEN DATA_FIM IS NULL OR DATA_FIM = DATA",
                           "    THEN DATE_FORMAT(DATA, '%d/%m/%Y')", "  ELSE CONCAT(",
                           "    DATE_FORMAT(DATA, '%d/%m/%Y'),", "    ' a ',",
                           "    DATE_FORMAT(DATA_FIM, '%d/%m/%Y')", "  )",
                           "END AS DATA_EVENTO from evento", "where cod_campeonato=:cod_campeonato",
                           "and codigo=:codigo"}),
                    "evento");
    qryVeiculo = add("qryVeiculo",
                     lines({"select * from veiculo", "where cod_campeonato=:cod_camp", "order by placa"}),
                     "veiculo");
    // IFNULL with 9999 sends categories that have no start order after those that have one; ties
    // go by sigla.
    qryCategoria = add("qryCategoria",
                       lines({"select * from categoria", "where COD_CAMPEONATO=:cod_campeonato",
                              "ORDER BY IFNULL(ORDEM_LARGADA, 9999), sigla"}),
                       "categoria");
    // No table is passed here: the writer is set on the next line with an explicit column list
    // rather than the table-only writer that add would create.
    qryInscricao = add("qryInscricao",
                       lines({"select * from INSCRICAO", "where cod_veiculo=:cod_veiculo",
                              "and cod_evento=:cod_evento"}));
    qryInscricao->setWriter(TableWriter(QStringLiteral("inscricao"),
                                        {"CODIGO", "COD_EVENTO", "COD_CATEGORIA", "COD_VEICULO", "VALIDO"}));
    // Builds a lookup for one category column. It scans qryCategoria's rows as loaded when the
    // lookup runs, at fetch, post or writeColumns. A null COD_CATEGORIA, or a category not in the
    // current championship's list, gives a null value.
    auto categoryField = [this](const char *field) {
        return [this, field](const QSqlRecord &row) -> QVariant {
            const QVariant cat = row.value(QStringLiteral("COD_CATEGORIA"));
            for (int i = 0; i < qryCategoria->rowCount(); ++i) {
                const QSqlRecord c = qryCategoria->rowAt(i);
                if (!cat.isNull() && c.value(QStringLiteral("CODIGO")) == cat)
                    return c.value(QString::fromLatin1(field));
            }
            return QVariant();
        };
    };
    qryInscricao->addLookupField(QStringLiteral("Categ"), categoryField("CATEGORIA"));
    qryInscricao->addLookupField(QStringLiteral("Sigla_categ"), categoryField("SIGLA"));

    qryResultados = add("qryResultados", lines({"select  * from resultados", "limit 1"}), "resultados");
    qryResult_Treinos = add("qryResult_Treinos", lines({"select  * from result_treinos", "limit 1"}),
                            "result_treinos");
    qryDesclassificados = add("qryDesclassificados", disqualifiedStatement(), "DESCLASSICADOS");
    // The left join keeps a result whose vehicle row is missing, with null vehicle columns. Rows
    // come by category, then by total seconds.
    qryRESULT_JEEP = add("qryRESULT_JEEP",
                         lines({"select J.*, V.veiculo, V.piloto, V.cidade, V.placa", "from result_jeep J",
                                "left join veiculo V on V.codigo = J.cod_veiculo",
                                "where J.cod_evento=:cod_evento", "order by J.cod_categoria, J.total_sec"}),
                         "result_jeep");
    // Only deleteRunsOfVehicle uses this query, to find the runs it must delete.
    qryDelResult = add("qryDelResult",
                       lines({"select codigo, cod_veiculo from resultados", "where cod_veiculo=:cod_veiculo"}),
                       "resultados");
    qryConfiguracao = add("qryConfiguracao", "SELECT * FROM CONFIGURACAO", "configuracao");
    qryVerShark = add("qryVerShark", lines({"select codigo from categoria", "where COD_CAMPEONATO=:cod_campeonato",
                                            "and SHARKTANK='S'"}));
    qryAREA_RODADA = add("qryAREA_RODADA", lines({"select * from AREA_RODADA", "where cod_evento=:cod_evento"}),
                         "area_rodada");
    // Only runs with tpista above 2 count. There is no row when none qualifies or when the event
    // or vehicle has no runs.
    qryMelhorTempoPista = add(
        "qryMelhorTempoPista",
        lines({"select", "min( resultados.tpista ) as min,", "resultados.cod_evento,", "resultados.cod_veiculo",
               "from resultados", "where", "(", "(resultados.cod_evento =:cod_evento)", "and",
               "(resultados.cod_veiculo =:cod_veiculo)", "and", "(resultados.tpista > 2)", ")",
               "group by resultados.cod_evento, resultados.cod_veiculo"}));
    qryVeicEdt = add("qryVeicEdt", lines({"select * from veiculo", "where codigo=:codigo"}), "veiculo");
    // "cont" is null when the category has no run in the event yet.
    qryContRace = add("qryContRace", lines({"select max(RACE) as cont from resultados",
                                            "where COD_CATEGORIA=:COD_CATEGORIA", "and COD_EVENTO=:COD_EVENTO"}));
    qryEstacao = add("qryEstacao", lines({"SELECT * FROM estacao", "limit 1"}));
    qryEstacao->setWriter(TableWriter(QStringLiteral("estacao"), {}, QStringLiteral("codigo")));
    // The name is compared upper-cased on the server, so the caller must pass ":usuario"
    // upper-cased. The password is compared as its SHA2-256 digest, computed by the server from
    // ":senha".
    qryLogin = add("qryLogin", lines({"select * from usuarios", "where ativo=1", "and upper(usuario)=:usuario",
                                      "and valorprinc=SHA2(:senha,256)"}));
    // Empty statements: callers must call setSql before opening these.
    qryAux = add("qryAux", QString());
    qryAux2 = add("qryAux2", QString());

    // Both steps dereference the query pointers, so they run only after every query above exists.
    confirmDeletes();
    keepListsInStep();
}

// The queries are QObject children of this module, so QObject deletes them with it.
TDM::~TDM() = default;

QString TDM::disqualifiedStatement()
{
    return lines({"select D.*, C.SIGLA as SIGLA_CATEGORIA, V.PLACA, V.PILOTO", "from DESCLASSICADOS D",
                  "left join CATEGORIA C on C.CODIGO = D.COD_CATEGORIA",
                  "left join VEICULO V on V.CODIGO = D.COD_PILOTO", "where D.COD_EVENTO=:cod_evento",
                  "order by D.CODIGO"});
}

// The query is parented to this module, which owns it. An empty table leaves it without a writer,
// so any edit, post or remove on it throws "consulta somente leitura".
NamedQuery *TDM::add(const QString &name, const QString &sql, const QString &table)
{
    auto *q = new NamedQuery(name, m_connection, sql, this);
    if (!table.isEmpty())
        q->setWriter(TableWriter(table));
    return q;
}

// All nine main lists share one yes/no question; a "no" makes NamedQuery::remove return false with
// nothing deleted.
void TDM::confirmDeletes()
{
    auto ask = [this] {
        return m_dialogs.askYesNo(deleteQuestion(), deleteTitle(), false, OperatorDialogs::Icon::Warning);
    };
    for (NamedQuery *q : {qryCampeonato, qryOrganizador, qryEvento, qryResultados, qryResult_Treinos,
                          qryVeiculo, qryCategoria, qryInscricao, qryDesclassificados})
        q->setDeleteConfirmation(ask);
    // Runs before the vehicle row itself is deleted, so its results are not left pointing at a
    // missing vehicle.
    qryVeiculo->setBeforeDelete(
        [this](const QSqlRecord &row) { deleteRunsOfVehicle(row.value(QStringLiteral("CODIGO"))); });
}

// Deletes the first listed run, then re-reads the list, until it is empty. With three runs that is
// three deletes and one open plus three refreshes. Refresh cannot find the deleted CODIGO again,
// so it falls back to the first remaining row.
void TDM::deleteRunsOfVehicle(const QVariant &vehicle)
{
    // Every run of the vehicle, in every event; inscriptions and disqualifications stay.
    qryDelResult->close();
    qryDelResult->setParam(QStringLiteral("cod_veiculo"), vehicle);
    qryDelResult->open();
    const TableWriter runs(QStringLiteral("resultados"));
    while (!qryDelResult->isEmpty()) {
        runs.remove(m_connection, qryDelResult->value(QStringLiteral("CODIGO")));
        qryDelResult->refresh();
    }
    qryDelResult->close();
}

// Each reopen closes, rebinds and opens. Open emits scrolled, so the chain cascades: a
// championship move reopens qryEvento, whose own scrolled then reopens its three lists. Close
// throws DbError when the dependent query has a pending edit, so a move in a parent list fails
// while a child has unsaved changes.
void TDM::keepListsInStep()
{
    auto reopen = [](NamedQuery *q, const char *param, const QVariant &value) {
        q->close();
        q->setParam(QString::fromLatin1(param), value);
        q->open();
    };
    connect(qryCampeonato, &NamedQuery::scrolled, this, [this, reopen] {
        const QVariant camp = qryCampeonato->value(QStringLiteral("CODIGO"));
        // The event keeps its ":codigo": an event of another championship leaves the list empty.
        reopen(qryEvento, "cod_campeonato", camp);
        reopen(qryCategoria, "cod_campeonato", camp);
        reopen(qryVerShark, "cod_campeonato", camp);
    });
    connect(qryEvento, &NamedQuery::scrolled, this, [this, reopen] {
        const QVariant event = qryEvento->value(QStringLiteral("CODIGO"));
        reopen(qryDesclassificados, "cod_evento", event);
        reopen(qryRESULT_JEEP, "cod_evento", event);
        reopen(qryAREA_RODADA, "cod_evento", event);
    });
    // Uses the current event's key as well, so the inscription list shows this vehicle's entry in
    // the open event only.
    connect(qryVeiculo, &NamedQuery::scrolled, this, [this] {
        qryInscricao->close();
        qryInscricao->setParam(QStringLiteral("cod_veiculo"), qryVeiculo->value(QStringLiteral("CODIGO")));
        qryInscricao->setParam(QStringLiteral("cod_evento"), qryEvento->value(QStringLiteral("CODIGO")));
        qryInscricao->open();
    });
}

// A missing current row gives a null value, and toInt turns it into 0.
int TDM::currentChampionship() const { return qryCampeonato->value(QStringLiteral("CODIGO")).toInt(); }
int TDM::currentEvent() const { return qryEvento->value(QStringLiteral("CODIGO")).toInt(); }
