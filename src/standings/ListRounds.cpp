/*
 * Keeps the list-round sheet of one event cached in m_row, a map from upper-case column name to
 * value, loaded from its AREA_RODADA row. open makes sure the row exists and loads it. position
 * and holder read only the cache. setPosition and recordWinner write through writeColumns, which
 * updates the database row by its CODIGO and then the cache. startRound1 copies the initial
 * ranking into round 1 and creates and inscribes the pairing categories in one transaction,
 * reloading the cache when that fails. Column names are built only by column and pairColumn, which
 * throw for positions or pairings outside the sheet.
 */
#include "standings/ListRounds.h"

#include "data/DbError.h"
#include "data/RaceConnection.h"
#include "data/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// Indexed by the Page value: Initial gives INI, Round1 to Round4 give ROD1 to ROD4, and Final
// gives FIM. For example, column(Page::Round2, 7) is "ROD2_7".
const char *kPrefixes[] = {"INI", "ROD1", "ROD2", "ROD3", "ROD4", "FIM"};

// Rounds 1 to 4 share their numbers with Page::Round1 to Round4, so a valid round converts
// straight to its Page.
bool validRound(int round) { return round >= 1 && round <= 4; }
} // namespace

ListRounds::ListRounds(RaceConnection &db, int codCampeonato, int codEvento)
    : m_db(db), m_codCampeonato(codCampeonato), m_codEvento(codEvento)
{
}

QString ListRounds::column(Page page, int position)
{
    // The range check comes before kPrefixes is used, so a bad position throws instead of naming a
    // column that does not exist.
    if (position < 1 || position > kPositions)
        throw DbError(QStringLiteral("Posição %1 fora da lista").arg(position));
    return QString::fromLatin1(kPrefixes[int(page)]) + QLatin1Char('_') + QString::number(position);
}

QList<ListRounds::Pair> ListRounds::pairs(int round)
{
    QList<Pair> out;
    if (!validRound(round))
        return out;
    // Odd rounds start at 2 and stop at 19: 2X3, 4X5 up to 18X19, nine pairs, with positions 1 and
    // 20 left unpaired. Even rounds start at 1 and stop at 20: 1X2 up to 19X20, ten pairs.
    for (int a = round % 2 == 1 ? 2 : 1; a + 1 <= (round % 2 == 1 ? 19 : 20); a += 2)
        out.append({a, a + 1});
    return out;
}

std::optional<ListRounds::Pair> ListRounds::pairOf(int round, int position)
{
    // Returns nullopt for an unpaired position, such as 1 or 20 in round 1, and for an invalid
    // round.
    for (const Pair &p : pairs(round))
        if (p.a == position || p.b == position)
            return p;
    return std::nullopt;
}

QString ListRounds::pairColumn(const char *kind, int round, const Pair &pair)
{
    // Only the sheet's own pairings and the two kinds of column exist.
    const QString k = QString::fromLatin1(kind);
    // The pair must be one that pairs() produces. Example: {3,4} in round 1 fails, because
    // pairOf(1, 3) gives 2X3 and its b is not 4.
    const std::optional<Pair> known = pairOf(round, pair.a);
    if ((k != QLatin1String("VENC") && k != QLatin1String("PERD")) || !known || known->b != pair.b)
        throw DbError(QStringLiteral("Coluna de rodada desconhecida: %1 %2 %3X%4").arg(k).arg(round).arg(pair.a).arg(pair.b));
    // Example: "VENC_ROD1_2X3".
    return QStringLiteral("%1_ROD%2_%3X%4").arg(k).arg(round).arg(pair.a).arg(pair.b);
}

QString ListRounds::pairingName(int round, const Pair &pair)
{
    // Example: "ROD1 2X3". This is the category name that pairingCategory looks up and creates.
    return QStringLiteral("ROD%1 %2X%3").arg(round).arg(pair.a).arg(pair.b);
}

QString ListRounds::pairingSigla(int round, int k)
{
    // k is the pairing's 1-based place within the round, so 2X3 in round 1 gives "R1R1".
    return QStringLiteral("R%1R%2").arg(round).arg(k);
}

QString ListRounds::duplicateMessage(const QStringList &names)
{
    return QStringLiteral("Categoria de rodada cadastrada mais de uma vez, não alterada: ") + names.join(QStringLiteral(", "));
}

void ListRounds::open()
{
    // One row per event (unique key): a second station opening at the same time finds the first's row.
    m_db.exec(QStringLiteral("INSERT IGNORE INTO AREA_RODADA (COD_EVENTO) SELECT :cod_evento FROM DUAL WHERE NOT EXISTS "
                             "(SELECT 1 FROM AREA_RODADA WHERE COD_EVENTO = :cod_evento)"),
              {{QStringLiteral("cod_evento"), m_codEvento}});
    reload();
}

void ListRounds::reload()
{
    QSqlQuery q = m_db.exec(QStringLiteral("select * from AREA_RODADA\nwhere cod_evento=:cod_evento"),
                            {{QStringLiteral("cod_evento"), m_codEvento}});
    // An event with no row throws before clear, so the previous cache survives.
    if (!q.next())
        throw DbError(QStringLiteral("Rodadas do evento não encontradas"));
    m_row.clear();
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m_row.insert(r.fieldName(i).toUpper(), r.value(i));
    // m_codigo is the key of every later UPDATE in writeColumns.
    m_codigo = m_row.value(QStringLiteral("CODIGO")).toInt();
}

int ListRounds::position(Page page, int position) const
{
    // A missing column or a NULL value reads as 0, meaning an empty position.
    return m_row.value(column(page, position)).toInt();
}

std::optional<int> ListRounds::holder(Page page, int vehicle, int except) const
{
    // Vehicle 0, which clears a position, never conflicts with another position.
    if (vehicle <= 0)
        return std::nullopt;
    for (int p = 1; p <= kPositions; ++p)
        if (p != except && position(page, p) == vehicle)
            return p;
    return std::nullopt;
}

void ListRounds::writeColumns(const QVariantMap &values)
{
    QStringList sets;
    QVariantMap params{{QStringLiteral("OLD_CODIGO"), m_codigo}};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = :") + it.key();
        // Any value of 0 or below is stored as NULL, both here and in the cache, and reads back as
        // 0.
        params.insert(it.key(), it.value().toInt() > 0 ? it.value() : QVariant());
    }
    // Only the column names are put into the SQL text; values are bound. The cache changes only
    // after exec returns, so a failed UPDATE leaves m_row as it was.
    m_db.exec(QStringLiteral("UPDATE AREA_RODADA SET ") + sets.join(QStringLiteral(", "))
                  + QStringLiteral(" WHERE CODIGO = :OLD_CODIGO"),
              params);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_row.insert(it.key(), it.value().toInt() > 0 ? it.value() : QVariant());
}

bool ListRounds::setPosition(Page page, int pos, int vehicle)
{
    // except lets the car stay where it already is. A car held by any other position of the page
    // is refused.
    if (holder(page, vehicle, pos))
        return false;
    writeColumns({{column(page, pos), vehicle}});
    return true;
}

ListRounds::Round1Result ListRounds::startRound1()
{
    try {
        return writeRound1();
    } catch (const DbError &) {
        // writeColumns already changed m_row before the rollback, so the cache must be read again
        // to match the database.
        reload(); // the held row as the rolled-back database has it
        throw;
    }
}

ListRounds::Round1Result ListRounds::writeRound1()
{
    Round1Result result;
    Transaction t(m_db);
    QVariantMap copy;
    // All 20 positions are copied, empty ones too (written as NULL), so round 1 mirrors the
    // initial ranking exactly.
    for (int p = 1; p <= kPositions; ++p)
        copy.insert(column(Page::Round1, p), position(Page::Initial, p));
    writeColumns(copy);
    // k counts every pair, skipped ones included, so each pairing keeps its sigla number: 2X3 is
    // always R1R1.
    int k = 0;
    for (const Pair &pair : pairs(1)) {
        ++k;
        const int carA = position(Page::Round1, pair.a);
        const int carB = position(Page::Round1, pair.b);
        // Any vehicle code above 0 is a car: vehicle 1 exists.
        if (carA <= 0 || carB <= 0)
            continue;
        const int category = pairingCategory(pairingName(1, pair), pair, k, result);
        // 0 means a duplicated name, or a row that could not be found again after its insert; its
        // inscriptions are left alone.
        if (category > 0)
            inscribeExactly(category, carA, carB);
    }
    t.commit();
    return result;
}

int ListRounds::pairingCategory(const QString &name, const Pair &pair, int k, Round1Result &result)
{
    const QVariantMap key{{QStringLiteral("COD_CAMPEONATO"), m_codCampeonato}, {QStringLiteral("CATEGORIA"), name}};
    const QString find = QStringLiteral("select CODIGO from CATEGORIA\nwhere COD_CAMPEONATO=:COD_CAMPEONATO\nand CATEGORIA=:CATEGORIA");
    QSqlQuery q = m_db.exec(find, key);
    QList<int> found;
    while (q.next())
        found << q.value(0).toInt();
    // A duplicated name is reported and no copy is touched, since the code cannot tell which one
    // is meant.
    if (found.size() > 1) {
        result.duplicates << name;
        return 0;
    }
    if (found.size() == 1)
        return found.first();
    // Every flag explicit: a NULL would read differently in lists that compare it.
    m_db.exec(QStringLiteral(
                  "INSERT INTO categoria (COD_CAMPEONATO, CATEGORIA, SIGLA, TXT_PAINEL, MATA_MATA, LISTA, WEB, TREE_MODE, "
                  "SHARKTANK, TREINO, CAT_TREINO, NA_MOSCA, SEPARA_AUTO, DIAL_AUTO, BAT_SEQ, AUTO_START, TEMPO_MINIMO, "
                  "MIN_PISTA_TOTAL) VALUES (:COD_CAMPEONATO, :CATEGORIA, :SIGLA, :TXT_PAINEL, 'A', 'S', 'S', 3, 'N', 'N', "
                  "'N', 'N', 'N', 'N', 'N', 'N', 0, 'P')"),
              {{QStringLiteral("COD_CAMPEONATO"), m_codCampeonato},
               {QStringLiteral("CATEGORIA"), name},
               {QStringLiteral("SIGLA"), pairingSigla(1, k)},
               {QStringLiteral("TXT_PAINEL"), QStringLiteral("%1X%2").arg(pair.a).arg(pair.b)}});
    result.created << name;
    // The new code is found by reading the row again by name.
    QSqlQuery again = m_db.exec(find, key);
    return again.next() ? again.value(0).toInt() : 0;
}

void ListRounds::inscribeExactly(int category, int carA, int carB)
{
    const QVariantMap p{{QStringLiteral("cod_evento"), m_codEvento},
                        {QStringLiteral("cod_categoria"), category},
                        {QStringLiteral("car_a"), carA},
                        {QStringLiteral("car_b"), carB}};
    // Cars of an earlier ranking stay inscribed but no longer valid: their runs keep a reference.
    m_db.exec(QStringLiteral("UPDATE INSCRICAO SET VALIDO='N' WHERE cod_evento=:cod_evento and "
                             "cod_categoria=:cod_categoria and cod_veiculo not in (:car_a, :car_b) and "
                             "IFNULL(VALIDO,'N')<>'N'"),
              p);
    // Each car's existing inscription is made valid again, and a missing one is inserted as valid.
    // Together with the UPDATE above, exactly these two cars end up valid.
    for (int car : {carA, carB}) {
        const QVariantMap one{{QStringLiteral("cod_evento"), m_codEvento},
                              {QStringLiteral("cod_categoria"), category},
                              {QStringLiteral("cod_veiculo"), car}};
        QSqlQuery q = m_db.exec(QStringLiteral("select CODIGO from INSCRICAO\nwhere cod_evento=:cod_evento\nand "
                                               "cod_categoria=:cod_categoria\nand cod_veiculo=:cod_veiculo"),
                                one);
        if (q.next())
            m_db.exec(QStringLiteral("UPDATE INSCRICAO SET VALIDO='S' WHERE cod_evento=:cod_evento and "
                                     "cod_categoria=:cod_categoria and cod_veiculo=:cod_veiculo"),
                      one);
        else
            m_db.exec(QStringLiteral("INSERT INTO INSCRICAO (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) VALUES "
                                     "(:cod_evento, :cod_categoria, :cod_veiculo, 'S')"),
                      one);
    }
}

int ListRounds::winner(int round, int pos) const
{
    const std::optional<Pair> pair = pairOf(round, pos);
    // 0 for an unpaired position, and also when no winner was recorded, because a NULL reads as 0.
    return pair ? m_row.value(pairColumn("VENC", round, *pair)).toInt() : 0;
}

bool ListRounds::recordWinner(int round, int pos)
{
    const std::optional<Pair> pair = pairOf(round, pos);
    if (!pair)
        return false;
    // pairOf succeeded, so the round is 1 to 4 and maps to its Page.
    const Page page = Page(round);
    const int won = position(page, pos);
    // Example: round 2, position 4 is in pair 3X4, so the loser is the car at position 3.
    const int lost = position(page, pos == pair->a ? pair->b : pair->a);
    if (won <= 0 || lost <= 0)
        return false;
    // Both columns go in one UPDATE. Recording again overwrites them, which lets the operator
    // change the winner.
    writeColumns({{pairColumn("VENC", round, *pair), won}, {pairColumn("PERD", round, *pair), lost}});
    return true;
}

bool ListRounds::recordWalkoverLoss(int round, int pos)
{
    const std::optional<Pair> pair = pairOf(round, pos);
    // Example: position 2 of round 1 loses by walkover, which records position 3 as the winner of
    // 2X3.
    return pair && recordWinner(round, pos == pair->a ? pair->b : pair->a);
}

bool ListRounds::showsWinnerMark(int round, int pos) const
{
    // An invalid round yields 0 before any Page conversion, so no mark is shown.
    const int car = validRound(round) ? position(Page(round), pos) : 0;
    return car > 0 && winner(round, pos) == car;
}
