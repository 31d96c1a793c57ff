/*
 * Copies the paid, non-cancelled sales of one online event into local vehicles and inscriptions.
 * run opens the online connection, and importAll finds the single online event linked to the local
 * event code and account key. importAll then loads the local category codes and the practice
 * category and hands each sale row to importSale. importSale cuts the texts to the local widths
 * and updates or inserts the matching vehicle in its own transaction; when exactly one local
 * vehicle matches afterwards, inscribe enters it in the sale's categories and in practice.
 * Problems with single sales go to the skipped list, while a RaceError stops the import and
 * becomes its error.
 */
#include "registration/OnlineImport.h"

#include "common/RaceError.h"
#include "data/RaceConnection.h"
#include "data/TableWriter.h"
#include "data/Transaction.h"
#include "platform/OperatorDialogs.h"
#include "registration/EarlierRegistration.h"
#include "registration/Inscriptions.h"

#include <QSqlQuery>

namespace {
// Local column widths (veiculo).
constexpr int kPlaca = 8, kPiloto = 60, kApelido = 15, kVeiculo = 60, kCpf = 14, kCelular = 15, kCidade = 70,
              kEquipe = 100;

// Inscriptions of the import are always valid and need no operator messages.
class NoDialogs : public OperatorDialogs
{
public:
    // Messages are dropped and questions take their default answer, so nothing waits for the
    // operator during an import.
    void inform(const QString &, const QString &, Icon) override {}
    bool askYesNo(const QString &, const QString &, bool defaultYes, Icon) override { return defaultYes; }
};
} // namespace

struct OnlineImport::Sale
{
    // Texts of one sale already fitted to the local widths; number is written to PLACA.
    QString driver, nickname, car, cpf, phone, city, team, number;
};

QString ImportSummary::text() const
{
    // The counts line comes first, then one line per skipped sale or category.
    QString out = QStringLiteral("Concluiu Importar GLR: %1 novos, %2 atualizados, %3 ignorados.")
                      .arg(imported)
                      .arg(updated)
                      .arg(skipped.size());
    if (!skipped.isEmpty())
        out += QLatin1Char('\n') + skipped.join(QLatin1Char('\n'));
    if (error.isEmpty())
        return out;
    // An error with nothing counted, such as a missing online event, is shown alone; an error
    // after some sales puts the interruption notice before the counts.
    if (imported + updated + skipped.size() == 0)
        return error;
    return QStringLiteral("Importação interrompida: %1\n").arg(error) + out;
}

OnlineImport::OnlineImport(RaceConnection &local, RaceConnection &online, int championship, int event,
                           QString accountKey)
    : m_local(local), m_online(online), m_championship(championship), m_event(event),
      m_accountKey(std::move(accountKey))
{
}

QString OnlineImport::manyEventsText()
{
    return QStringLiteral("Mais de um evento do GLR está ligado a este evento; corrija o cadastro no GLR.");
}

QString OnlineImport::eventStatement()
{
    return QStringLiteral("SELECT\n  eventos.*\nFROM eventos\n  INNER JOIN usuarios\n    ON eventos.id_usuario = usuarios.id\n"
                          "WHERE eventos.crono_cod_evento =:cod_evento\nAND usuarios.controleweb=:controleweb");
}

QString OnlineImport::salesStatement()
{
    return QStringLiteral("SELECT\n  pilotos.*,\n  modelo,\n  foto,\n  num_adesivo AS Num_evento,\n  numAdesivo AS Num_Veiculo,\n"
                          "  status_pagamento,\n  vendas_inscricoes.id AS id_venda\nFROM vendas_inscricoes\n"
                          "  INNER JOIN veiculos\n    ON vendas_inscricoes.id_veiculo = veiculos.id\n"
                          "  INNER JOIN pilotos\n    ON vendas_inscricoes.id_piloto = pilotos.id\n"
                          "WHERE vendas_inscricoes.id_evento =:id_evento\n"
                          "AND vendas_inscricoes.status_pagamento <> 'cancelado'");
}

QString OnlineImport::categoriesStatement()
{
    return QStringLiteral("SELECT\n  inscricoes.*,\n  nome,\n  cod_crono,\n  crono_cod\nFROM inscricoes\n"
                          "  INNER JOIN categorias_evento\n    ON inscricoes.id_categoria_evento = categorias_evento.id\n"
                          "WHERE inscricoes.id_venda =:id_venda");
}

QString OnlineImport::fitted(const QVariant &value, int width)
{
    // simplified collapses inner whitespace runs before the cut, and the second trim drops a space
    // left at the cut: "  ana   maria " with width 4 becomes "ana maria", then "ana ", then "ana";
    // NULL gives empty text.
    return value.isNull() ? QString() : value.toString().simplified().left(width).trimmed();
}

ImportSummary OnlineImport::run()
{
    ImportSummary summary;
    // status and progress are optional; an unset callback is skipped.
    if (status)
        status(startText());
    try {
        m_online.open();
        importAll(summary);
    } catch (const RaceError &e) {
        // Sales committed before the failure stay in the local database, and the summary keeps
        // their counts next to the error.
        summary.error = e.message();
    }
    // Reached both after a normal import and after a caught RaceError, including a failed open.
    m_online.close();
    return summary;
}

void OnlineImport::importAll(ImportSummary &summary)
{
    // The event is looked up by the local event code together with the account's controleweb key,
    // so another account's event with the same code is not matched.
    QSqlQuery events = m_online.exec(eventStatement(), {{QStringLiteral("cod_evento"), m_event},
                                                        {QStringLiteral("controleweb"), m_accountKey}});
    QList<QVariant> found;
    while (events.next())
        found.append(events.value(QStringLiteral("id")));
    // No linked event, or more than one, stops the import before anything local is read or
    // written.
    if (found.isEmpty())
        throw RaceError(noEventText());
    if (found.size() > 1)
        throw RaceError(manyEventsText());

    NoDialogs quiet;
    // Looked up once per import; 0 means sales get no practice inscription.
    m_practice = Inscriptions(m_local, quiet).practiceCategory(m_championship);
    // Only these codes are accepted as an online category's crono_cod in inscribe.
    QSqlQuery local = m_local.exec(QStringLiteral("select CODIGO from categoria where COD_CAMPEONATO = :cod_camp"),
                                   {{QStringLiteral("cod_camp"), m_championship}});
    while (local.next())
        m_categories.append(local.value(0).toInt());

    QSqlQuery q = m_online.exec(salesStatement(), {{QStringLiteral("id_evento"), found.first()}});
    QList<QSqlRecord> sales;
    // All sale rows are collected first, so the online result is complete before inscribe runs
    // further online queries.
    while (q.next())
        sales.append(q.record());
    for (int i = 0; i < sales.size(); ++i) {
        // progress gets a 1-based count, e.g. 1 of 40 for the first sale, with the driver's fitted
        // upper-case name.
        if (progress)
            progress(i + 1, int(sales.size()), fitted(sales.at(i).value(QStringLiteral("nome")), kPiloto).toUpper());
        importSale(sales.at(i), summary);
    }
}

QList<int> OnlineImport::matches(const QString &driver, const QString &car) const
{
    // NULL and '' are the same empty value.
    QSqlQuery q = m_local.exec(QStringLiteral("select codigo, piloto from veiculo\n"
                                              "where upper(IFNULL(PILOTO, ''))=:PILOTO\n"
                                              "and cod_campeonato=:cod_camp\n"
                                              "and upper(IFNULL(VEICULO, ''))=:VEICULO\n"
                                              "order by codigo"),
                               {{QStringLiteral("PILOTO"), driver},
                                {QStringLiteral("cod_camp"), m_championship},
                                {QStringLiteral("VEICULO"), car}});
    QList<int> out;
    while (q.next())
        out.append(q.value(0).toInt());
    return out;
}

int OnlineImport::writeVehicle(const Sale &sale, const QList<int> &found)
{
    // PILOTO and VEICULO are always written, even when VEICULO is empty, because they are what
    // matches compares.
    QVariantMap values{{QStringLiteral("COD_CAMPEONATO"), m_championship},
                       {QStringLiteral("PILOTO"), sale.driver},
                       {QStringLiteral("VEICULO"), sale.car}};
    // Empty online values never erase what the station holds.
    for (const auto &[column, value] :
         {std::pair{"PLACA", sale.number}, std::pair{"APELIDO", sale.nickname}, std::pair{"CPF", sale.cpf},
          std::pair{"CELULAR", sale.phone}, std::pair{"CIDADE", sale.city}, std::pair{"EQUIPE", sale.team}})
        if (!value.isEmpty())
            values.insert(QString::fromLatin1(column), value);
    const TableWriter vehicles(QStringLiteral("veiculo"));
    // With several matches only the lowest code is updated, since matches orders by codigo;
    // importSale sees the count afterwards and skips the inscriptions.
    if (!found.isEmpty()) {
        vehicles.update(m_local, values, found.first());
        return found.first();
    }
    // An earlier registration of the same driver lends its photos.
    if (const std::optional<QSqlRecord> earlier = findEarlierRegistration(m_local, QString(), sale.cpf))
        for (const char *c : {"FOTO_PILOTO", "NOME_ARQ_FOTO", "FOTO_CARRO", "NOME_ARQ_FOTO_carro"})
            values.insert(QString::fromLatin1(c), earlier->value(QString::fromLatin1(c)));
    return vehicles.insert(m_local, values).toInt();
}

void OnlineImport::importSale(const QSqlRecord &row, ImportSummary &summary)
{
    Sale sale;
    // Texts are upper-cased so they compare equal under the upper() in matches; the event number
    // is kept as it arrives.
    sale.driver = fitted(row.value(QStringLiteral("nome")), kPiloto).toUpper();
    sale.nickname = fitted(row.value(QStringLiteral("apelido")), kApelido).toUpper();
    sale.car = fitted(row.value(QStringLiteral("modelo")), kVeiculo).toUpper();
    sale.cpf = fitted(row.value(QStringLiteral("cpf")), kCpf).toUpper();
    sale.phone = fitted(row.value(QStringLiteral("celular")), kCelular).toUpper();
    sale.city = fitted(row.value(QStringLiteral("cidade")), kCidade).toUpper();
    sale.team = fitted(row.value(QStringLiteral("equipe")), kEquipe).toUpper();
    sale.number = fitted(row.value(QStringLiteral("Num_evento")), kPlaca);
    // A sale without a driver name is identified by its sale id in the skipped list.
    const QString name = sale.driver.isEmpty() ? QStringLiteral("(venda %1)").arg(row.value(QStringLiteral("id_venda")).toInt())
                                               : sale.driver;
    // Such a sale writes nothing and counts as neither imported nor updated.
    if (sale.driver.isEmpty()) {
        summary.skipped.append(name + QStringLiteral(": sem nome do piloto"));
        return;
    }
    // The vehicle write and its inscriptions belong to this transaction until commit; a RaceError
    // thrown before commit skips it and ends the whole import.
    Transaction transaction(m_local);
    const QList<int> before = matches(sale.driver, sale.car);
    const int vehicle = writeVehicle(sale, before);
    // Matching again after the write counts the rows now equal to the sale. 1 means one vehicle; 2
    // or more leaves the inscriptions ambiguous, so they are skipped, while the vehicle write is
    // still committed.
    const QList<int> after = matches(sale.driver, sale.car);
    if (after.size() == 1)
        inscribe(vehicle, name, summary, row.value(QStringLiteral("id_venda")).toInt());
    else
        summary.skipped.append(name + QStringLiteral(": %1 veículos iguais no sistema, sem inscrições").arg(after.size()));
    transaction.commit();
    // The count follows the match before the write, so a sale with duplicate vehicles still counts
    // as updated.
    if (before.isEmpty())
        ++summary.imported;
    else
        ++summary.updated;
}

void OnlineImport::inscribe(int vehicle, const QString &name, ImportSummary &summary, int sale)
{
    NoDialogs quiet;
    // These inscriptions are always valid, because addQuietly writes 'S'.
    Inscriptions inscriptions(m_local, quiet);
    QSqlQuery q = m_online.exec(categoriesStatement(), {{QStringLiteral("id_venda"), sale}});
    while (q.next()) {
        const QVariant code = q.value(QStringLiteral("crono_cod"));
        const QString category = fitted(q.value(QStringLiteral("nome")), 50);
        // An online category with no crono_cod, a non-positive one or a code outside this
        // championship is reported and skipped; the sale's other categories are still inscribed.
        if (code.isNull() || code.toInt() <= 0 || !m_categories.contains(code.toInt())) {
            summary.skipped.append(QStringLiteral("%1: categoria %2 sem código do cronômetro válido").arg(name, category));
            continue;
        }
        // The result is ignored, so an inscription that already exists is left alone and
        // re-importing a sale adds nothing twice.
        inscriptions.addQuietly(m_event, code.toInt(), vehicle);
    }
    // Every sale that reaches inscribe also goes into practice when the championship has a
    // practice category.
    if (m_practice > 0)
        inscriptions.addQuietly(m_event, m_practice, vehicle);
}
