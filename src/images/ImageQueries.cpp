/*
 * Reads events, categories, cars and runs from the race database through RaceConnection::exec with
 * named parameters, and maps each row into the structs of ImageQueries.h. Small helpers read a
 * column by name: number keeps SQL NULL as an empty optional so an absent time differs from zero,
 * while text and integer convert directly. StoredRun's lane and status are translated here from
 * their stored strings. A missing event or category throws RaceError, while empty lists and the
 * open-event and caption lookups fall back to defaults.
 */
#include "images/ImageQueries.h"

#include "common/RaceError.h"
#include "data/RaceConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
std::optional<double> number(const QSqlQuery &q, const char *field)
{
    const QVariant v = q.value(QString::fromLatin1(field));
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

RunTimes timesOf(const QSqlQuery &q)
{
    // The columns are matched to RunTimes by position, not by name.
    return RunTimes{number(q, "REACAO"), number(q, "TPES"), number(q, "T100"),
                    number(q, "TPISTA"), number(q, "VEL_FINAL"), number(q, "TFINAL")};
}

QString text(const QSqlQuery &q, const char *field) { return q.value(QString::fromLatin1(field)).toString(); }

int integer(const QSqlQuery &q, const char *field) { return q.value(QString::fromLatin1(field)).toInt(); }
} // namespace

// Only the first letter counts: a value starting with E is lane A and one starting with D is lane
// B, and an empty or other value gives None.
StoredRun::Lane StoredRun::laneOf(const QString &ladoPista)
{
    if (ladoPista.startsWith(QLatin1Char('E')))
        return Lane::A;
    if (ladoPista.startsWith(QLatin1Char('D')))
        return Lane::B;
    return Lane::None;
}

StoredRun::Status StoredRun::statusOf(const QString &status)
{
    // These are exact, case-sensitive matches, so any other stored status, an empty one included,
    // becomes Other.
    if (status == QLatin1String("Valido"))
        return Status::Valid;
    if (status == QLatin1String("Queimou"))
        return Status::RedLight;
    if (status == QLatin1String("Desclass"))
        return Status::Disqualified;
    return Status::Other;
}

namespace ImageQueries {

Event event(const RaceConnection &db, int codEvento)
{
    QSqlQuery q = db.exec(QStringLiteral("select evento.CODIGO, evento.EVENTO, evento.DATA, evento.COMPRIMENTO_PISTA,"
                                         " evento.COD_CAMPEONATO, campeonato.CAMPEONATO"
                                         " from evento left join campeonato on campeonato.CODIGO = evento.COD_CAMPEONATO"
                                         " where evento.CODIGO = :cod_evento"),
                          {{QStringLiteral("cod_evento"), codEvento}});
    // No row means the code is unknown; the left join still returns an event whose championship
    // row is missing, with an empty championship name.
    if (!q.next())
        throw RaceError(QStringLiteral("Evento %1 não encontrado").arg(codEvento));
    return Event{integer(q, "CODIGO"), text(q, "EVENTO"), q.value(QStringLiteral("DATA")).toDate(),
                 integer(q, "COMPRIMENTO_PISTA"), integer(q, "COD_CAMPEONATO"), text(q, "CAMPEONATO")};
}

int openEvent(const RaceConnection &db)
{
    QSqlQuery q = db.exec(QStringLiteral("select COD_EVENTO_ABERTO from organizador order by CODIGO limit 1"));
    // Only the first organizer row by CODIGO is read, and a missing row gives 0, the same as no
    // open event.
    return q.next() ? q.value(0).toInt() : 0;
}

QString secondSplitCaption(const RaceConnection &db)
{
    QSqlQuery q = db.exec(QStringLiteral("select S_100M from configuracao order by CODIGO limit 1"));
    const QString caption = q.next() ? q.value(0).toString().trimmed() : QString();
    // A caption that is blank or only whitespace counts as unset once it is trimmed.
    return caption.isEmpty() ? QStringLiteral("100M") : caption;
}

QList<Category> categories(const RaceConnection &db, int codCampeonato)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from categoria where COD_CAMPEONATO=:cod_campeonato order by sigla"),
                          {{QStringLiteral("cod_campeonato"), codCampeonato}});
    QList<Category> list;
    while (q.next())
        list.append({integer(q, "CODIGO"), text(q, "SIGLA"), text(q, "CATEGORIA")});
    return list;
}

Category categoryBySigla(const RaceConnection &db, int codCampeonato, const QString &sigla)
{
    QSqlQuery q = db.exec(QStringLiteral("select CODIGO, SIGLA, CATEGORIA from categoria"
                                         " where COD_CAMPEONATO=:cod_campeonato and SIGLA=:sigla order by CODIGO"),
                          {{QStringLiteral("cod_campeonato"), codCampeonato}, {QStringLiteral("sigla"), sigla}});
    // When several rows share the sigla, the order by CODIGO makes the lowest key the one
    // returned.
    if (!q.next())
        throw RaceError(QStringLiteral("Categoria %1 não encontrada no campeonato %2").arg(sigla).arg(codCampeonato));
    return {integer(q, "CODIGO"), text(q, "SIGLA"), text(q, "CATEGORIA")};
}

QList<Car> cars(const RaceConnection &db, int codCategoria, int codEvento)
{
    QSqlQuery q = db.exec(QStringLiteral("select veiculo.CODIGO, veiculo.PLACA, veiculo.VEICULO, veiculo.PILOTO"
                                         " from veiculo inner join inscricao on inscricao.COD_VEICULO = veiculo.CODIGO"
                                         " where inscricao.COD_CATEGORIA=:cod_categ and inscricao.COD_EVENTO=:cod_evento"
                                         " and inscricao.VALIDO='S'"
                                         " order by veiculo.PLACA, veiculo.CODIGO"),
                          {{QStringLiteral("cod_categ"), codCategoria}, {QStringLiteral("cod_evento"), codEvento}});
    QList<Car> list;
    while (q.next())
        list.append({integer(q, "CODIGO"), text(q, "PLACA"), text(q, "VEICULO"), text(q, "PILOTO")});
    return list;
}

QHash<int, StoredRun> bestRuns(const RaceConnection &db, int codCategoria, int codEvento)
{
    // One read for the whole category; the first row of each vehicle is its best.
    QSqlQuery q = db.exec(QStringLiteral("select CODIGO, COD_VEICULO, COD_CATEGORIA, STATUS, DATA, HORA, REACAO, TPES,"
                                         " T100, TPISTA, VEL_FINAL, TFINAL from resultados"
                                         " where COD_EVENTO=:cod_evento and COD_CATEGORIA=:cod_categoria"
                                         " and STATUS='Valido' and IFNULL(BATERIA,'')<>'T' and TPISTA > 0"
                                         " order by COD_VEICULO, TPISTA, CODIGO"),
                          {{QStringLiteral("cod_evento"), codEvento}, {QStringLiteral("cod_categoria"), codCategoria}});
    // The rows are sorted by vehicle, then track time, then key, so the first row of each vehicle
    // is its lowest track time, with the lowest key on a tie, and later rows are skipped. Example:
    // vehicle 7 with runs (TPISTA 6.2, key 40) and (6.1, key 55) keeps key 55.
    QHash<int, StoredRun> best;
    while (q.next()) {
        const int vehicle = integer(q, "COD_VEICULO");
        if (best.contains(vehicle))
            continue;
        StoredRun run;
        run.codigo = integer(q, "CODIGO");
        run.vehicle = vehicle;
        run.category = integer(q, "COD_CATEGORIA");
        // The status is set directly because the query admits only 'Valido' rows; lane and race
        // keep their defaults.
        run.status = StoredRun::Status::Valid;
        // Date and time are joined with Qt::UTC, so the stored wall-clock values are kept as they
        // are, with no local-zone conversion or daylight gaps.
        run.at = QDateTime(q.value(QStringLiteral("DATA")).toDate(), q.value(QStringLiteral("HORA")).toTime(), Qt::UTC);
        run.times = timesOf(q);
        best.insert(vehicle, run);
    }
    return best;
}

QList<StoredRun> stripRuns(const RaceConnection &db, int codEvento)
{
    // Shark Tank copies are excluded, with NULL counted as 'N'; rows without a date or time are
    // left out because run.at is built from both.
    QSqlQuery q = db.exec(
        QStringLiteral("select resultados.CODIGO, resultados.COD_VEICULO, resultados.COD_CATEGORIA, resultados.LADO_PISTA,"
                       " resultados.STATUS, resultados.DATA, resultados.HORA, resultados.REACAO, resultados.TPES,"
                       " resultados.T100, resultados.TPISTA, resultados.VEL_FINAL, resultados.TFINAL, resultados.RACE,"
                       " veiculo.PLACA, veiculo.PILOTO, categoria.SIGLA, categoria.CATEGORIA"
                       " from resultados"
                       " inner join veiculo on veiculo.CODIGO = resultados.COD_VEICULO"
                       " inner join categoria on categoria.CODIGO = resultados.COD_CATEGORIA"
                       " where resultados.COD_EVENTO=:cod_evento and IFNULL(resultados.SHARKTANK,'N')='N'"
                       " and resultados.TFINAL > 3 and resultados.DATA is not null and resultados.HORA is not null"
                       " order by resultados.DATA, resultados.HORA, resultados.CODIGO"),
        {{QStringLiteral("cod_evento"), codEvento}});
    QList<StoredRun> runs;
    while (q.next()) {
        StoredRun run;
        run.codigo = integer(q, "CODIGO");
        run.vehicle = integer(q, "COD_VEICULO");
        run.category = integer(q, "COD_CATEGORIA");
        run.lane = StoredRun::laneOf(text(q, "LADO_PISTA"));
        run.status = StoredRun::statusOf(text(q, "STATUS"));
        run.at = QDateTime(q.value(QStringLiteral("DATA")).toDate(), q.value(QStringLiteral("HORA")).toTime(), Qt::UTC);
        // RACE is kept as the raw QVariant, so a NULL stays distinguishable from 0.
        run.race = q.value(QStringLiteral("RACE"));
        run.times = timesOf(q);
        run.placa = text(q, "PLACA");
        run.piloto = text(q, "PILOTO");
        run.sigla = text(q, "SIGLA");
        run.categoria = text(q, "CATEGORIA");
        runs.append(run);
    }
    return runs;
}

} // namespace ImageQueries
