/*
 * Walks every vehicle of the championship in plate order. For each one it reads the best valid
 * time of the event, looks for the ordinary separable categories whose band holds that time, and
 * moves the vehicle's ordinary runs only when exactly one category matches. Vehicles with no time,
 * no band or several bands are counted, mostly written to the memo, and left alone. Each vehicle's
 * moves use their own transaction, and a RaceError stops the walk after a stop line and the
 * summary so far.
 */
#include "adjustments/TimeSeparation.h"

#include "common/RaceFormats.h"
#include "data/DbError.h"
#include "data/RaceConnection.h"
#include "data/StatementText.h"
#include "data/Transaction.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
// Ordinary categories only: a NULL flag reads 'N'; 'A' marks a list pairing.
const char *kOrdinary = "and IFNULL(c.MATA_MATA,'N')='N' and IFNULL(c.SHARKTANK,'N')<>'S' and IFNULL(c.LISTA,'N')<>'S' "
                        "and IFNULL(c.TREINO,'N')<>'S' and IFNULL(c.NA_MOSCA,'N')<>'S'";
} // namespace

TimeSeparation::TimeSeparation(RaceConnection &db, int codCampeonato, int codEvento)
    : m_db(db), m_codCampeonato(codCampeonato), m_codEvento(codEvento)
{
}

QString TimeSeparation::vehicleStatement()
{
    // Ordered by plate, so the memo lines come out sorted by plate.
    return statementLines({"select * from veiculo", "where cod_campeonato=:cod_camp", "order by placa"});
}

QString TimeSeparation::bestTimeStatement(TimeOf time)
{
    // Runs with a time only, never a training heat or a Shark Tank copy (a copy of a
    // disqualified run is stored "Valido").
    if (time == TimeOf::Track)
        return statementLines({"SELECT ", "  r.TPISTA,", "  r.COD_CATEGORIA", "FROM resultados r", "JOIN categoria c ",
                      "  ON c.CODIGO = r.COD_CATEGORIA", "WHERE r.COD_EVENTO   = :COD_EVENTO",
                      "  AND r.COD_VEICULO  = :COD_VEICULO", "  AND r.STATUS       = 'Valido'",
                      "  AND c.SEPARA_AUTO  = 'S'", "  AND r.TPISTA >= 1", "  AND IFNULL(r.BATERIA,'') <> 'T'",
                      "  AND IFNULL(r.SHARKTANK,'N') <> 'S'", "ORDER BY r.TPISTA", "LIMIT 1"});
    return statementLines({"select TFINAL, COD_CATEGORIA from resultados", "where COD_EVENTO=:COD_EVENTO",
                  "and COD_VEICULO=:COD_VEICULO", "and status='Valido'", "and TFINAL > 0",
                  "and IFNULL(BATERIA,'') <> 'T'", "and IFNULL(SHARKTANK,'N') <> 'S'", "order by TFINAL", "limit 1"});
}

QString TimeSeparation::candidatesStatement()
{
    // The band is half-open: with TEMPO_MINIMO 7.5 and TEMPO_MAX 8.0, 7.5 falls inside and 8.0
    // does not. MIN_PISTA_TOTAL must equal the mode letter, 'P' for track or 'T' for total.
    return statementLines({"select c.CODIGO, c.SIGLA from categoria c", "where c.COD_CAMPEONATO=:cod_camp",
                  "and c.TEMPO_MINIMO<=:tempo", "and c.TEMPO_MAX>:tempo", "and c.MIN_PISTA_TOTAL=:min_pista_total",
                  kOrdinary, "and c.SEPARA_AUTO='S'", "order by c.sigla"});
}

QString TimeSeparation::runsToMoveStatement()
{
    // Runs already in the target category are skipped; list and Shark Tank runs, and runs in a
    // non-ordinary category, are never selected.
    return statementLines({"select r.CODIGO from resultados r", "join categoria c on c.CODIGO = r.COD_CATEGORIA",
                  "where r.COD_EVENTO=:COD_EVENTO", "and r.COD_VEICULO=:COD_VEICULO",
                  "and r.COD_CATEGORIA<>:COD_CATEGORIA", "and IFNULL(r.LISTA,'N')='N'",
                  "and IFNULL(r.SHARKTANK,'N')='N'", kOrdinary, "order by r.CODIGO"});
}

double TimeSeparation::bandValue(double best)
{
    // Formats to 15 significant digits and parses back, so the number bound to :tempo is the same
    // one bandText prints.
    return QString::number(best, 'g', 15).toDouble();
}

QString TimeSeparation::bandText(double best)
{
    // Example: 12.5 prints as "12.5" and becomes "12,5" where the decimal separator is a comma.
    return QString::number(bandValue(best), 'g', 15).replace(QLatin1Char('.'), RaceFormats::decimalSeparator());
}

QString TimeSeparation::placedLine(const QString &sigla, double best, const QString &placa)
{
    return sigla + QStringLiteral(" : ") + bandText(best) + QStringLiteral(" : ") + placa;
}

QString TimeSeparation::noBandLine(const QString &placa, double best)
{
    return placa + QStringLiteral(" : ") + bandText(best) + QStringLiteral(" : nenhuma categoria com essa faixa de tempo");
}

QString TimeSeparation::overlapLine(const QString &placa, double best, const QStringList &siglas)
{
    return placa + QStringLiteral(" : ") + bandText(best) + QStringLiteral(" : faixas sobrepostas (")
        + siglas.join(QStringLiteral(", ")) + QStringLiteral("), resultados não movidos");
}

QString TimeSeparation::stoppedLine(const QString &placa, const QString &error)
{
    return QStringLiteral("Separação interrompida no veiculo ") + placa + QStringLiteral(": ") + error;
}

QString TimeSeparation::summaryLine(const Summary &s)
{
    return QStringLiteral("Fim: %1 veiculos separados, %2 resultados movidos, %3 sem categoria, "
                          "%4 com faixas sobrepostas, %5 sem tempo valido.")
        .arg(s.placed)
        .arg(s.moved)
        .arg(s.noBand)
        .arg(s.overlapping)
        .arg(s.noTime);
}

QString TimeSeparation::confirmQuestion()
{
    return QStringLiteral("Mover os resultados do evento de todos os veiculos do campeonato para a categoria "
                          "da faixa do seu melhor tempo ?");
}

TimeSeparation::Summary TimeSeparation::run(TimeOf time, const std::function<void(const QString &)> &memo)
{
    QList<Vehicle> vehicles;
    // The whole vehicle list is read before the first vehicle is separated; every later query and
    // transaction runs after this result has been consumed.
    QSqlQuery q = m_db.exec(vehicleStatement(), {{QStringLiteral("cod_camp"), m_codCampeonato}});
    while (q.next())
        vehicles.append({q.value(QStringLiteral("CODIGO")).toInt(), q.value(QStringLiteral("PLACA")).toString()});

    Summary summary;
    for (const Vehicle &v : vehicles) {
        // Vehicles separated before a failure keep their committed moves; the failing vehicle
        // never reaches its commit.
        try {
            separate(v, time, summary, memo);
        } catch (const RaceError &e) {
            memo(stoppedLine(v.placa, e.message()));
            memo(summaryLine(summary));
            // Rethrown unchanged after both lines, so the caller still sees the error.
            throw;
        }
    }
    memo(summaryLine(summary));
    return summary;
}

void TimeSeparation::separate(const Vehicle &v, TimeOf time, Summary &summary,
                              const std::function<void(const QString &)> &memo)
{
    QSqlQuery best = m_db.exec(bestTimeStatement(time),
                               {{QStringLiteral("COD_EVENTO"), m_codEvento}, {QStringLiteral("COD_VEICULO"), v.codigo}});
    // With no qualifying run the vehicle is counted as noTime and gets no memo line.
    if (!best.next()) {
        ++summary.noTime;
        return;
    }
    // Column 0 is TPISTA in track mode and TFINAL in total mode.
    const double b = best.value(0).toDouble();
    // bandValue(b) is bound to :tempo, which both band bounds use, so the rounded value decides
    // the band.
    QSqlQuery found = m_db.exec(candidatesStatement(),
                                {{QStringLiteral("cod_camp"), m_codCampeonato},
                                 {QStringLiteral("tempo"), bandValue(b)},
                                 {QStringLiteral("min_pista_total"),
                                  time == TimeOf::Track ? QStringLiteral("P") : QStringLiteral("T")}});
    QList<QPair<int, QString>> candidates;
    while (found.next())
        candidates.append({found.value(0).toInt(), found.value(1).toString()});
    if (candidates.isEmpty()) {
        ++summary.noBand;
        memo(noBandLine(v.placa, b));
        return;
    }
    // Two or more bands hold b, so no category is chosen; the siglas are listed in the statement's
    // sigla order.
    if (candidates.size() > 1) {
        QStringList siglas;
        for (const auto &c : candidates)
            siglas << c.second;
        ++summary.overlapping;
        memo(overlapLine(v.placa, b, siglas));
        return;
    }
    const int category = candidates.first().first;
    Transaction t(m_db);
    QSqlQuery runs = m_db.exec(runsToMoveStatement(), {{QStringLiteral("COD_EVENTO"), m_codEvento},
                                                       {QStringLiteral("COD_VEICULO"), v.codigo},
                                                       {QStringLiteral("COD_CATEGORIA"), category}});
    // Keys are all collected before the first update.
    QList<int> keys;
    while (runs.next())
        keys << runs.value(0).toInt();
    // Each run is updated by its own key and also gets WEB 'A' for the publisher.
    for (int key : keys)
        m_db.exec(QStringLiteral("update resultados set COD_CATEGORIA=:cod_categoria, WEB='A' where CODIGO=:codigo"),
                  {{QStringLiteral("cod_categoria"), category}, {QStringLiteral("codigo"), key}});
    t.commit();
    // A vehicle whose runs are all already in its category still counts as placed, with 0 runs
    // moved.
    summary.moved += int(keys.size());
    ++summary.placed;
    // The line names the category by its sigla and passes the raw b, which bandText rounds for
    // display.
    memo(placedLine(candidates.first().second, b, v.placa));
}
