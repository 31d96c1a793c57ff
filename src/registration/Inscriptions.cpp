/*
 * Writes inscriptions, which are rows of inscricao keyed by event, category and vehicle, through
 * the shared connection. add and addQuietly both refuse non-positive codes, skip a triple that
 * already exists and otherwise insert. add names each bad code to the operator and takes VALIDO
 * from the event unless told the row is valid, while addQuietly always writes 'S'.
 * addRecentToPractice uses addQuietly to put recently registered vehicles into the category that
 * practiceCategory finds.
 */
#include "registration/Inscriptions.h"

#include "data/RaceConnection.h"
#include "platform/OperatorDialogs.h"

#include <QSqlQuery>

Inscriptions::Inscriptions(RaceConnection &connection, OperatorDialogs &dialogs)
    : m_connection(connection), m_dialogs(dialogs)
{
}

bool Inscriptions::exists(int event, int category, int vehicle) const
{
    QSqlQuery q = m_connection.exec(QStringLiteral("select inscricao.codigo from inscricao\n"
                                                   "where cod_evento=:cod_evento\n"
                                                   "and cod_categoria=:cod_categoria\n"
                                                   "and cod_veiculo=:cod_veiculo"),
                                    {{QStringLiteral("cod_evento"), event},
                                     {QStringLiteral("cod_categoria"), category},
                                     {QStringLiteral("cod_veiculo"), vehicle}});
    // Only whether a row exists matters; its code is not read.
    return q.next();
}

QString Inscriptions::validByEvent(int event) const
{
    QSqlQuery q = m_connection.exec(QStringLiteral("select APROVA_AUTO from evento where CODIGO=:codigo"),
                                    {{QStringLiteral("codigo"), event}});
    // Gives 'S' only when the event row exists and APROVA_AUTO is exactly 'S'; a missing event,
    // NULL or any other value gives 'N'.
    return q.next() && q.value(0).toString() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
}

void Inscriptions::insert(int event, int category, int vehicle, const QString &valid)
{
    m_connection.exec(QStringLiteral("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO)\n"
                                     "values (:cod_evento, :cod_categoria, :cod_veiculo, :valido)"),
                      {{QStringLiteral("cod_evento"), event},
                       {QStringLiteral("cod_categoria"), category},
                       {QStringLiteral("cod_veiculo"), vehicle},
                       {QStringLiteral("valido"), valid}});
}

Inscriptions::Result Inscriptions::add(int event, int category, int vehicle, Validity validity)
{
    // Each non-positive code gets its own message, so a call with all three codes at 0 shows three
    // dialogs before the refusal.
    if (event <= 0 || category <= 0 || vehicle <= 0) {
        const QString title = QStringLiteral("Atenção");
        if (event <= 0)
            m_dialogs.inform(QStringLiteral("Erro: Codigo evento nulo !"), title, OperatorDialogs::Icon::Error);
        if (category <= 0)
            m_dialogs.inform(QStringLiteral("Erro: Codigo Categoria nulo !"), title, OperatorDialogs::Icon::Error);
        if (vehicle <= 0)
            m_dialogs.inform(QStringLiteral("Erro: Codigo Veiculo nulo !"), title, OperatorDialogs::Icon::Error);
        return Result::Refused;
    }
    // A duplicate returns AlreadyThere without a dialog; the caller decides whether to show
    // duplicateMessage.
    if (exists(event, category, vehicle))
        return Result::AlreadyThere;
    // The event is queried only when the caller did not ask for Valid.
    insert(event, category, vehicle, validity == Validity::Valid ? QStringLiteral("S") : validByEvent(event));
    return Result::Added;
}

Inscriptions::Result Inscriptions::addQuietly(int event, int category, int vehicle)
{
    // The same checks in the same order as add, but without dialogs and with VALIDO 'S' whatever
    // the event's APROVA_AUTO.
    if (event <= 0 || category <= 0 || vehicle <= 0)
        return Result::Refused;
    if (exists(event, category, vehicle))
        return Result::AlreadyThere;
    insert(event, category, vehicle, QStringLiteral("S"));
    return Result::Added;
}

int Inscriptions::practiceCategory(int championship) const
{
    // The lowest code, as the practice report reads it.
    QSqlQuery q = m_connection.exec(QStringLiteral("SELECT CODIGO FROM categoria\n"
                                                   "WHERE COD_CAMPEONATO =:COD_CAMPEONATO\n"
                                                   "AND TREINO = 'S'\n"
                                                   "ORDER BY CODIGO\n"
                                                   "LIMIT 1"),
                                    {{QStringLiteral("COD_CAMPEONATO"), championship}});
    // Returns 0 when no category is marked; add and addQuietly refuse a category of 0, so passing
    // that result on writes nothing.
    return q.next() ? q.value(0).toInt() : 0;
}

QString Inscriptions::recentStatement()
{
    // NOW() is evaluated by the database, so the two days are counted back from the server's
    // current time, not by calendar day.
    return QStringLiteral("select CODIGO from veiculo\n"
                          "where DT_HR_CAD >= NOW() - INTERVAL 2 DAY\n"
                          "and (cod_campeonato) = :cod_camp\n"
                          "order by Piloto");
}

int Inscriptions::addRecentToPractice(int championship, int event, int practice)
{
    QSqlQuery q = m_connection.exec(recentStatement(), {{QStringLiteral("cod_camp"), championship}});
    // All codes are collected before the first insert, so the select's rows are read completely
    // before addQuietly runs its own statements on the same connection.
    QList<int> vehicles;
    while (q.next())
        vehicles.append(q.value(0).toInt());
    int added = 0;
    // Vehicles already in the category return AlreadyThere and are not counted, so a second run
    // right after the first returns 0; a practice code of 0 is refused for every vehicle and also
    // gives 0.
    for (int vehicle : vehicles)
        if (addQuietly(event, practice, vehicle) == Result::Added)
            ++added;
    return added;
}
