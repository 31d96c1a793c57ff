/*
 * Drives vehicle registration over one list query on table veiculo and one edit session on that
 * list. The constructor wires the session's hooks (defaults for a new row, save check, delete
 * refusal, after-save) and makes the list's before-delete step remove the vehicle's inscriptions.
 * Every re-read goes through reread, which keeps the current vehicle by CODIGO, and every scroll
 * reopens the inscription list for the current vehicle and event. Database work started by the
 * operator runs inside m_session.run, whose false result means it failed. The championship and
 * event are taken from the data module once, at construction.
 */
#include "registration/VehicleEditor.h"

#include "data/DataModule.h"
#include "registration/EarlierRegistration.h"
#include "data/SqlParams.h"
#include "data/Transaction.h"
#include "platform/OperatorDialogs.h"

#include <QSqlQuery>

namespace {
const QString kCode = QStringLiteral("CODIGO");
} // namespace

VehicleEditor::VehicleEditor(TDM &dm, OperatorDialogs &dialogs, QObject *parent)
    : QObject(parent), m_dm(dm), m_connection(dm.connection()), m_dialogs(dialogs),
      m_list(QStringLiteral("qryVeiculo"), dm.connection()), m_session(m_list, dm.connection(), dialogs),
      m_pictures(m_session, dm.connection()), m_inscriptions(dm.connection(), dialogs),
      m_championship(dm.currentChampionship()), m_event(dm.currentEvent())
{
    m_list.setWriter(TableWriter(QStringLiteral("veiculo")));
    m_list.setDetailColumns(pictureColumns());
    m_session.autoEdit = false;
    m_session.confirmDeletes();
    // Text typed in these columns is set to upper case by the session.
    for (const char *c : {"PILOTO", "APELIDO", "VEICULO", "CELULAR", "CELULAR2", "EQUIPE", "CIDADE"})
        m_session.setCase(QString::fromLatin1(c), FieldFormat::Case::Upper);
    // A new row gets NOSHARK "N" and the championship, and in sequential mode a proposed free
    // number in PLACA. That proposal queries the database each time a row is started.
    m_session.defaults = [this](EditSession &s) {
        s.assign(QStringLiteral("NOSHARK"), QStringLiteral("N"));
        s.assign(QStringLiteral("COD_CAMPEONATO"), m_championship);
        if (sequential)
            s.assign(QStringLiteral("PLACA"), proposedNumber());
    };
    // An empty string lets the save go on; any other text is the refusal shown to the operator.
    m_session.check = [this](const EditSession &) { return checkSave(); };
    m_session.refuseDelete = [this](const EditSession &) { return refuseDelete(); };
    m_session.saved = [this] { afterSave(); };
    // The inscriptions are deleted just before the vehicle row, inside whatever transaction
    // excluir has opened.
    m_list.setBeforeDelete([this](const QSqlRecord &row) {
        m_connection.exec(QStringLiteral("delete from inscricao where COD_VEICULO = :cod_veiculo"),
                          {{QStringLiteral("cod_veiculo"), row.value(kCode)}});
    });
    // After any scroll, the inscription list follows the vehicle that is now current.
    connect(&m_list, &NamedQuery::scrolled, this, &VehicleEditor::reopenInscriptions);
}

NamedQuery &VehicleEditor::inscriptionList() { return *m_dm.qryInscricao; }
NamedQuery &VehicleEditor::categoryList() { return *m_dm.qryCategoria; }

QStringList VehicleEditor::pictureColumns()
{
    return {QStringLiteral("FOTO_PILOTO"), QStringLiteral("FOTO_CARRO")};
}

QString VehicleEditor::listStatement(const QString &where, const QString &order) const
{
    // The columns come from the writer's table, minus the picture columns compared
    // case-insensitively, so the list never loads photo bytes. The result reads "select a, b from
    // veiculo", then the where line, then the order line.
    QStringList columns = m_list.tableWriter()->columns(m_connection);
    for (const QString &picture : pictureColumns())
        columns.removeIf([&](const QString &c) { return c.compare(picture, Qt::CaseInsensitive) == 0; });
    return QStringLiteral("select %1 from veiculo\n%2\n%3").arg(columns.join(QStringLiteral(", ")), where, order);
}

void VehicleEditor::reread(const QString &where, const QString &order, const QVariantMap &params)
{
    // The key is read before the statement changes. After the open, the list is placed on the same
    // vehicle if it is still in the new result.
    const QVariant key = m_list.isOpen() ? m_list.value(kCode) : QVariant();
    m_list.setSql(listStatement(where, order));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        m_list.setParam(it.key(), it.value());
    m_list.open();
    if (!key.isNull() && key.isValid())
        m_list.locate(kCode, key);
    emit listChanged();
}

void VehicleEditor::open()
{
    reread(QStringLiteral("where cod_campeonato=:cod_camp"), QStringLiteral("order by codigo desc"),
           {{QStringLiteral("cod_camp"), m_championship}});
}

void VehicleEditor::search(const QString &typed)
{
    if (!m_session.settle())
        return;
    // Both sides are upper-cased, so the like on placa and piloto ignores case.
    m_session.run([&] {
        reread(QStringLiteral("where (upper(placa) like :texto\nor upper(piloto) like :texto)\n"
                              "and (cod_campeonato) = :cod_camp"),
               QStringLiteral("order by Piloto"),
               {{QStringLiteral("texto"), SqlParams::containsPattern(typed.toUpper())},
                {QStringLiteral("cod_camp"), m_championship}});
    });
}

void VehicleEditor::refreshByNumber()
{
    if (!m_session.settle())
        return;
    m_session.run([&] {
        reread(QStringLiteral("where cod_campeonato=:cod_camp"), QStringLiteral("order by placa"),
               {{QStringLiteral("cod_camp"), m_championship}});
    });
}

void VehicleEditor::showByDriver()
{
    reread(QStringLiteral("where cod_campeonato=:cod_camp"), QStringLiteral("order by piloto"),
           {{QStringLiteral("cod_camp"), m_championship}});
}

void VehicleEditor::reopenInscriptions()
{
    NamedQuery &list = inscriptionList();
    m_session.run([&] {
        list.close();
        // With the vehicle list closed, the vehicle parameter is null.
        list.setParam(QStringLiteral("cod_veiculo"), m_list.isOpen() ? m_list.value(kCode) : QVariant());
        list.setParam(QStringLiteral("cod_evento"), m_event);
        list.open();
    });
}

QString VehicleEditor::numberText(int n)
{
    // Below 10 the number is padded to two digits (7 gives "07"); from 10 up it is written
    // plainly.
    return n < 10 ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n);
}

QString VehicleEditor::proposedNumber() const
{
    QSqlQuery q = m_connection.exec(QStringLiteral("select PLACA from veiculo where cod_campeonato=:cod_camp"),
                                    {{QStringLiteral("cod_camp"), m_championship}});
    QSet<QString> used;
    int count = 0;
    while (q.next()) {
        // Numbers are compared trimmed, so a stored " 06" still counts as used.
        used.insert(q.value(0).toString().trimmed());
        ++count;
    }
    int n = count + 1;
    // Both spellings are checked. With 5 plates including "06", n starts at 6, "06" is taken, and
    // "07" is returned if neither "07" nor "7" is used.
    while (used.contains(numberText(n)) || used.contains(QString::number(n)))
        ++n;
    return numberText(n);
}

bool VehicleEditor::novo()
{
    if (readOnly() || !m_session.settle())
        return false;
    // Before the new row starts, the list is re-read newest first over the whole championship.
    if (!m_session.run([this] { open(); }))
        return false;
    return m_session.novo();
}

QString VehicleEditor::checkSave() const
{
    // The check returns empty when the column holds non-blank text. Otherwise it sends focus to
    // the column if a handler is set and returns the message.
    auto missing = [this](const char *column, const char *message) {
        if (!m_session.value(QString::fromLatin1(column)).toString().trimmed().isEmpty())
            return QString();
        if (focusField)
            focusField(QString::fromLatin1(column));
        return QString::fromUtf8(message);
    };
    // The columns are checked in this order and the first blank one refuses the save.
    for (const auto &[column, message] :
         {std::pair{"PLACA", "Preencha Placa ou Numeração!! "}, std::pair{"VEICULO", "Preencha Veiculo!! "},
          std::pair{"PILOTO", "Preencha o nome do Piloto!! "}}) {
        const QString refused = missing(column, message);
        if (!refused.isEmpty())
            return refused;
    }
    // The missing-championship refusal comes only after the field checks.
    if (readOnly())
        return QStringLiteral("Nenhum campeonato escolhido: não é possível salvar o veículo.");
    // A number already in use only warns; the save still goes on.
    warnNumberInUse();
    return QString();
}

void VehicleEditor::warnNumberInUse() const
{
    // Every other vehicle of the championship with this number, not only the first.
    QSqlQuery q = m_connection.exec(QStringLiteral("select piloto from veiculo\n"
                                                   "where placa=:placa\n"
                                                   "and cod_campeonato=:cod_camp\n"
                                                   "and (:codigo is null or codigo <> :codigo)"),
                                    {{QStringLiteral("placa"), m_session.value(QStringLiteral("PLACA"))},
                                     {QStringLiteral("cod_camp"), m_championship},
                                     {QStringLiteral("codigo"), m_session.value(kCode)}});
    const QString typed = m_session.value(QStringLiteral("PILOTO")).toString().trimmed();
    while (q.next()) {
        const QString other = q.value(0).toString();
        // Rows whose driver matches the typed name (trimmed, case-insensitive) are passed over.
        // The first other driver gets a single warning with that driver's name.
        if (other.trimmed().compare(typed, Qt::CaseInsensitive) != 0) {
            m_dialogs.inform(numberInUseMessage() + other, QStringLiteral("Atenção"), OperatorDialogs::Icon::Warning);
            return;
        }
    }
}

void VehicleEditor::afterSave()
{
    // The vehicle just saved stays current: the re-read finds it by its key.
    reread(QStringLiteral("where cod_campeonato=:cod_camp"), QStringLiteral("order by codigo desc"),
           {{QStringLiteral("cod_camp"), m_championship}});
    if (m_dialogs.askYesNo(addCategoryQuestion(), EditSession::confirmTitle(), true))
        addCategories();
}

std::optional<QSqlRecord> VehicleEditor::earlierRegistration(const QString &phone, const QString &cpf) const
{
    return findEarlierRegistration(m_connection, phone, cpf);
}

void VehicleEditor::copyEarlier(const QSqlRecord &earlier, const QStringList &columns)
{
    for (const QString &c : columns)
        m_session.assign(c, earlier.value(c));
}

bool VehicleEditor::reuseByPhone()
{
    const QString phone = m_session.value(QStringLiteral("CELULAR")).toString();
    // Returning true lets the save go on. That happens when no edit is under way or when the phone
    // has 5 characters or fewer.
    if (!m_session.isEditing() || phone.size() <= 5)
        return true;
    std::optional<QSqlRecord> earlier;
    if (!m_session.run([&] { earlier = earlierRegistration(phone, QString()); }))
        return false;
    // No import is offered when there is no earlier registration or a driver name is already
    // typed.
    if (!earlier || !m_session.value(QStringLiteral("PILOTO")).toString().trimmed().isEmpty())
        return true;
    if (!m_dialogs.askYesNo(importQuestion(), EditSession::confirmTitle(), true))
        return false;
    // Both photos and their file names come along with the driver's data.
    copyEarlier(*earlier, {"PILOTO", "APELIDO", "VEICULO", "CPF", "CNH", "EQUIPE", "CIDADE", "FOTO_PILOTO",
                           "NOME_ARQ_FOTO", "FOTO_CARRO", "NOME_ARQ_FOTO_carro"});
    return true;
}

void VehicleEditor::reuseByCpf()
{
    const QString cpf = m_session.value(QStringLiteral("CPF")).toString();
    if (!m_session.isEditing())
        return;
    std::optional<QSqlRecord> earlier;
    if (!m_session.run([&] { earlier = earlierRegistration(QString(), cpf); }))
        return;
    if (!earlier || !m_session.value(QStringLiteral("PILOTO")).toString().trimmed().isEmpty())
        return;
    if (!m_dialogs.askYesNo(importQuestion(), EditSession::confirmTitle(), false))
        return;
    // Unlike the phone path, this path copies the phone but not the car photo. A refusal or
    // failure changes nothing and has no result.
    copyEarlier(*earlier, {"PILOTO", "APELIDO", "VEICULO", "CELULAR", "CPF", "CNH", "EQUIPE", "CIDADE",
                           "FOTO_PILOTO", "NOME_ARQ_FOTO"});
}

void VehicleEditor::addCategories()
{
    if (!chooseCategory || readOnly())
        return;
    // The vehicle key is read once; every category chosen in the loop is added for that vehicle.
    const int vehicle = m_list.value(kCode).toInt();
    for (;;) {
        const int category = chooseCategory();
        // A 0 from chooseCategory adds nothing, but the operator is still asked whether to add
        // another.
        if (category != 0) {
            bool stop = false;
            m_session.run([&] {
                // A duplicate warns and ends the loop. The flag is set inside the lambda so that
                // the break happens outside it.
                if (m_inscriptions.exists(m_event, category, vehicle)) {
                    m_dialogs.inform(Inscriptions::duplicateMessage(), QStringLiteral("Atenção"),
                                     OperatorDialogs::Icon::Warning);
                    stop = true;
                    return;
                }
                // Categories added here use Validity::ByEvent, while a double click uses
                // Validity::Valid.
                m_inscriptions.add(m_event, category, vehicle, Inscriptions::Validity::ByEvent);
            });
            if (stop)
                break;
        }
        reopenInscriptions();
        if (!m_dialogs.askYesNo(anotherCategoryQuestion(), QStringLiteral("Cadastrar "), false))
            break;
    }
    // The inscription list is also reopened on leaving the loop, including after a duplicate.
    reopenInscriptions();
}

void VehicleEditor::addCategoryAtOnce(int category)
{
    // Only a saved row with no edit under way can take a category this way.
    if (readOnly() || m_session.isEditing() || !m_session.hasRow())
        return;
    const int vehicle = m_list.value(kCode).toInt();
    m_session.run([&] { m_inscriptions.add(m_event, category, vehicle, Inscriptions::Validity::Valid); });
    reopenInscriptions();
}

void VehicleEditor::removeInscription()
{
    NamedQuery &list = inscriptionList();
    if (!list.isOpen() || list.isEmpty())
        return;
    // The inscription list is reopened only when the removal succeeded.
    if (m_session.run([&] { list.remove(); }))
        reopenInscriptions();
}

void VehicleEditor::addRecentToPractice()
{
    if (readOnly() || !m_session.settle())
        return;
    m_session.run([this] {
        const int practice = m_inscriptions.practiceCategory(m_championship);
        // A 0 result means the championship has no practice category: the warning is shown and the
        // list is left as it was.
        if (practice == 0) {
            m_dialogs.inform(Inscriptions::noPracticeMessage(), QStringLiteral("Atenção"),
                             OperatorDialogs::Icon::Warning);
            return;
        }
        // The list shows the vehicles registered in the last two days (MySQL interval syntax), by
        // driver, before they are added to practice.
        reread(QStringLiteral("where DT_HR_CAD >= NOW() - INTERVAL 2 DAY\nand (cod_campeonato) = :cod_camp"),
               QStringLiteral("order by Piloto"), {{QStringLiteral("cod_camp"), m_championship}});
        m_inscriptions.addRecentToPractice(m_championship, m_event, practice);
        reopenInscriptions();
        m_dialogs.inform(Inscriptions::practiceDoneMessage(), QStringLiteral("Informação"),
                         OperatorDialogs::Icon::Information);
    });
}

QString VehicleEditor::refuseDelete() const
{
    // One query adds up the rows in three result tables. Any total above zero refuses the delete
    // and quotes the count: 1 gives "corrida", 3 gives "corridas".
    QSqlQuery q = m_connection.exec(QStringLiteral("select (select count(*) from resultados where COD_VEICULO = :codigo)"
                                                   " + (select count(*) from DESCLASSICADOS where COD_PILOTO = :codigo)"
                                                   " + (select count(*) from result_jeep where COD_VEICULO = :codigo)"),
                                    {{QStringLiteral("codigo"), m_session.value(kCode)}});
    const int runs = q.next() ? q.value(0).toInt() : 0;
    if (runs == 0)
        return QString();
    return QStringLiteral("O veículo tem %1 %2 e não pode ser excluído. Para passar as corridas a outro veículo use "
                          "\"Ajuste de Piloto\" > \"Transferir Tudo\".")
        .arg(runs)
        .arg(runs == 1 ? QStringLiteral("corrida") : QStringLiteral("corridas"));
}

bool VehicleEditor::excluir()
{
    // During an edit the session's own delete is used, and no transaction is opened here.
    if (m_session.isEditing())
        return m_session.excluir();
    // The transaction sits in an optional so it can be opened inside run. Returning early without
    // commit leaves it to its destructor.
    std::optional<Transaction> transaction;
    if (!m_session.run([&] { transaction.emplace(m_connection); }))
        return false;
    // The inscriptions go in the list's before-delete step, in the same transaction.
    if (!m_session.excluir())
        return false;
    // A failed commit also returns false.
    return m_session.run([&] { transaction->commit(); });
}
