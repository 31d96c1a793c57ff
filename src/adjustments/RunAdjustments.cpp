/*
 * Holds two parameterised queries, the chosen vehicle's header and its runs in the event, and
 * applies operator corrections to the run under the runs cursor. chooseVehicle must come first,
 * because it binds and opens both queries; until then every button sees no current run. Each
 * decision re-reads the stored row by key, and each write goes through the runs query's table
 * writer. Warnings and notices go through the dialogs object.
 */
#include "adjustments/RunAdjustments.h"

#include "adjustments/RunTimes.h"
#include "common/RaceFormats.h"
#include "data/RaceConnection.h"
#include "data/StatementText.h"
#include "data/Transaction.h"
#include "platform/OperatorDialogs.h"
#include "results/MinimumTime.h"

#include <QSqlQuery>

namespace {
const QString kResultados = QStringLiteral("resultados");
} // namespace

RunAdjustments::RunAdjustments(RaceConnection &db, OperatorDialogs &dialogs, int codCampeonato, int codEvento)
    : m_db(db), m_dialogs(dialogs), m_codCampeonato(codCampeonato), m_codEvento(codEvento),
      m_vehicle(QStringLiteral("qryVeiculo"), db, vehicleStatement()),
      m_runs(QStringLiteral("qryResultados"), db, runsStatement())
{
    // Only resultados' own columns are ever written; the category names are for reading.
    m_runs.setWriter(TableWriter(kResultados));
}

QString RunAdjustments::vehicleStatement()
{
    return statementLines({"select ", "    veiculo.codigo,", "    veiculo.placa,", "    veiculo.veiculo,", "    veiculo.piloto,",
                  "    veiculo.cidade,", "    veiculo.detalhes_veiculo,", "    veiculo.equipe,", "    veiculo.email,",
                  "    veiculo.celular,", "    veiculo.cod_campeonato,", "    veiculo.web,", "    veiculo.apelido",
                  "from veiculo", "where ", "   (", "      (veiculo.codigo =:cod_veiculo)", "   )"});
}

QString RunAdjustments::runsStatement()
{
    // An outer join: a run whose category was deleted is still listed, so it can be moved.
    return statementLines({"select ", "    resultados.*,", "    categoria.sigla,", "categoria.categoria", "from resultados",
                  "   left join categoria on (resultados.cod_categoria = categoria.codigo)", "where ", "   (",
                  "      (resultados.cod_evento =:cod_evento)", "   and ", "      (resultados.cod_veiculo =:cod_veiculo)",
                  "   )", "order by resultados.codigo"});
}

void RunAdjustments::chooseVehicle(int codVeiculo)
{
    // Zero or a negative key keeps the previous vehicle, its parameters and its open queries
    // untouched.
    if (codVeiculo <= 0)
        return;
    m_codVeiculo = codVeiculo;
    m_runs.close();
    m_runs.setParam(QStringLiteral("cod_evento"), m_codEvento);
    m_runs.setParam(QStringLiteral("cod_veiculo"), codVeiculo);
    m_runs.open();
    m_vehicle.close();
    m_vehicle.setParam(QStringLiteral("cod_veiculo"), codVeiculo);
    m_vehicle.open();
}

QVariant RunAdjustments::currentRun() const
{
    // A closed list, an empty list or a list with no cursor row gives a null key, which every
    // caller treats as nothing to do.
    if (!m_runs.isOpen() || m_runs.isEmpty() || m_runs.currentRow() < 0)
        return QVariant();
    return m_runs.value(QStringLiteral("CODIGO"));
}

QSqlRecord RunAdjustments::storedRun(const QVariant &key) const
{
    // Only the four columns that the time and status rules need are selected, by primary key.
    return m_runs.tableWriter()->select(
        m_db, {QStringLiteral("STATUS"), QStringLiteral("TPISTA"), QStringLiteral("TFINAL"), QStringLiteral("REACAO")},
        key);
}

void RunAdjustments::writeRun(QVariantMap values)
{
    // Added here so that no caller has to pass it; a WEB already in values is overwritten.
    values.insert(QStringLiteral("WEB"), QStringLiteral("A"));
    m_runs.writeColumns(values);
}

bool RunAdjustments::validate()
{
    const QVariant key = currentRun();
    if (key.isNull())
        return false;
    // Judged on the stored TFINAL: 0 (lost) or 99.999 (red light) fails realTotal, warns the
    // operator and leaves STATUS as it was.
    if (!RunTimes::realTotal(storedRun(key).value(QStringLiteral("TFINAL")).toDouble())) {
        m_dialogs.inform(noTimeMessage(), QString(), OperatorDialogs::Icon::Warning);
        return false;
    }
    writeRun({{QStringLiteral("STATUS"), QStringLiteral("Valido")}});
    return true;
}

bool RunAdjustments::disqualify()
{
    if (currentRun().isNull())
        return false;
    writeRun({{QStringLiteral("STATUS"), QStringLiteral("Desclass")}});
    return true;
}

bool RunAdjustments::resendWhatsApp()
{
    if (currentRun().isNull())
        return false;
    // The vehicle key is taken from the run's own COD_VEICULO column, not from chosenVehicle.
    QSqlQuery q = m_db.exec(QStringLiteral("select CELULAR from veiculo where CODIGO=:cod_veiculo"),
                            {{QStringLiteral("cod_veiculo"), m_runs.value(QStringLiteral("COD_VEICULO"))}});
    // A missing vehicle row, or a phone whose SoNumeros result is empty, counts as no phone.
    if (!q.next() || RaceFormats::SoNumeros(q.value(0).toString()).isEmpty()) {
        m_dialogs.inform(noPhoneMessage(), QString(), OperatorDialogs::Icon::Warning);
        return false;
    }
    writeRun({{QStringLiteral("WHATS_ENVIADO"), QStringLiteral("N")}});
    return true;
}

bool RunAdjustments::proSolo() const
{
    QSqlQuery q = m_db.exec(QStringLiteral("select PROSOLO from campeonato where CODIGO=:cod_camp"),
                            {{QStringLiteral("cod_camp"), m_codCampeonato}});
    // Only an exact 'S' counts; a missing championship row or any other value reads as not pro
    // solo.
    return q.next() && q.value(0).toString() == QLatin1String("S");
}

bool RunAdjustments::rebuildTrackTime()
{
    const QVariant key = currentRun();
    if (key.isNull())
        return false;
    const QSqlRecord run = storedRun(key);
    // Example: TPISTA 0, TFINAL 12.345, REACAO 0.412 outside pro solo gives 11.933. A TPISTA of 1
    // or more, pro solo or an unreal total gives none, and nothing is written.
    const std::optional<double> track =
        RunTimes::rebuiltTrackTime(run.value(QStringLiteral("TPISTA")).toDouble(),
                                   run.value(QStringLiteral("TFINAL")).toDouble(),
                                   run.value(QStringLiteral("REACAO")).toDouble(), proSolo());
    if (!track)
        return false;
    writeRun({{QStringLiteral("TPISTA"), *track}});
    return true;
}

void RunAdjustments::transferCategory(int codCategoria)
{
    const QVariant key = currentRun();
    // The write needs both a positive category and a current run; without them control goes
    // straight to the refresh.
    if (codCategoria > 0 && !key.isNull()) {
        // The category read and the update share this transaction; it is committed even when the
        // category is gone and nothing was written.
        Transaction t(m_db);
        // The category's minimum as stored now, read by key.
        QSqlQuery c = m_db.exec(
            QStringLiteral("select TEMPO_MINIMO, MIN_PISTA_TOTAL from categoria where CODIGO=:cod_categoria"),
            {{QStringLiteral("cod_categoria"), codCategoria}});
        // A category deleted since the search listed it receives nothing.
        if (c.next()) {
            QVariantMap values{{QStringLiteral("COD_CATEGORIA"), codCategoria}, {QStringLiteral("WEB"), QStringLiteral("A")}};
            const QSqlRecord run = storedRun(key);
            // Values 0 and 1 are TEMPO_MINIMO and MIN_PISTA_TOTAL. A run already Valido that falls
            // below the new category's minimum is disqualified in the same update; any other
            // status is kept.
            if (run.value(QStringLiteral("STATUS")).toString() == QLatin1String("Valido")
                && MinimumTime::below(c.value(0).toDouble(), c.value(1).toString(),
                                      run.value(QStringLiteral("TPISTA")).toDouble(),
                                      run.value(QStringLiteral("TFINAL")).toDouble()))
                values.insert(QStringLiteral("STATUS"), QStringLiteral("Desclass"));
            // Written through the table writer directly rather than writeRun, which is why WEB 'A'
            // is put into values above.
            m_runs.tableWriter()->update(m_db, values, key);
        }
        t.commit();
    }
    // Guarded because this can be called before any vehicle was chosen, when the runs query was
    // never opened.
    if (m_runs.isOpen())
        m_runs.refresh();
}

void RunAdjustments::moveRuns(const QList<QVariant> &keys, int codVeiculo)
{
    // Unlike transferCategory, with no runs listed nothing is refreshed and no message is shown.
    if (!m_runs.isOpen() || m_runs.isEmpty())
        return;
    if (codVeiculo > 0 && !keys.isEmpty()) {
        Transaction t(m_db);
        for (const QVariant &key : keys)
            m_runs.tableWriter()->update(
                m_db, {{QStringLiteral("COD_VEICULO"), codVeiculo}, {QStringLiteral("WEB"), QStringLiteral("A")}}, key);
        t.commit();
    }
    m_runs.refresh();
    // Shown after every attempt made with runs listed, even when codVeiculo was 0 and nothing
    // moved.
    m_dialogs.inform(checkCategoryMessage());
}

void RunAdjustments::transferVehicle(int codVeiculo)
{
    const QVariant key = currentRun();
    // With no current run the key list is empty, so moveRuns writes nothing but still refreshes
    // and shows its message.
    moveRuns(key.isNull() ? QList<QVariant>() : QList<QVariant>{key}, codVeiculo);
}

void RunAdjustments::transferAll(int codVeiculo)
{
    QList<QVariant> keys;
    // Keys come from every listed row of the open query, not only the current one.
    if (m_runs.isOpen())
        for (int row = 0; row < m_runs.rowCount(); ++row)
            keys << m_runs.rowAt(row).value(QStringLiteral("CODIGO"));
    moveRuns(keys, codVeiculo);
}
