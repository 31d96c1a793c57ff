/*
 * Keeps one category's elimination bracket of an event in the mata_mata and mata_mata_class
 * tables. Each write path follows the same steps: load reads the stored rows, BracketTree works
 * out the rows the bracket should hold, and sync inserts, updates or deletes only the rows that
 * differ. refresh and classify open their own transaction and take the category row lock first, so
 * two stations working on one bracket take turns. propagate, writePlaces and record run inside the
 * caller's transaction, and the unique race key lets insert merge a row that another station has
 * just written.
 */
#include "competition/BracketStore.h"

#include "data/RaceConnection.h"
#include "data/Transaction.h"

#include <QSqlQuery>

using BracketTree::Race;

namespace {
// A set walkover flag is stored as "S" and a cleared one as SQL null. isSet reads any other value,
// null included, as cleared.
QVariant flag(bool set) { return set ? QVariant(QStringLiteral("S")) : QVariant(QMetaType::fromType<QString>()); }
bool isSet(const QVariant &v) { return v.toString() == QLatin1String("S"); }
} // namespace

BracketStore::BracketStore(const RaceConnection &db, int event, int category)
    : m_db(db), m_event(event), m_category(category)
{
}

QVariantMap BracketStore::key() const
{
    return {{QStringLiteral("CD_EVENTO"), m_event}, {QStringLiteral("CD_CATEGORIA"), m_category}};
}

void BracketStore::ensureUniqueRaces(const RaceConnection &db)
{
    QSqlQuery q = db.exec(QStringLiteral("select count(*) from information_schema.STATISTICS where "
                                         "TABLE_SCHEMA = database() and TABLE_NAME = 'mata_mata' and "
                                         "INDEX_NAME = 'uq_mata_mata_race'"));
    if (q.next() && q.value(0).toInt() > 0)
        return;
    // Of each race's rows keep the decided one (then the first) and drop the others.
    db.exec(QStringLiteral(
        "delete m from mata_mata m join mata_mata k on k.CD_EVENTO <=> m.CD_EVENTO and "
        "k.CD_CATEGORIA <=> m.CD_CATEGORIA and k.ROUND <=> m.ROUND and k.RACE <=> m.RACE and k.CODIGO <> m.CODIGO "
        "where (coalesce(k.CD_GANHOU, 0) > 0) > (coalesce(m.CD_GANHOU, 0) > 0) or "
        "((coalesce(k.CD_GANHOU, 0) > 0) = (coalesce(m.CD_GANHOU, 0) > 0) and k.CODIGO < m.CODIGO)"));
    // The delete has to come first, because adding the key fails while any race still has two
    // rows. Among duplicates, the row kept is the lowest CODIGO of the decided rows, or the lowest
    // CODIGO of all rows when none is decided.
    db.exec(QStringLiteral("alter table mata_mata add unique key uq_mata_mata_race (CD_EVENTO, CD_CATEGORIA, ROUND, RACE)"));
}

// A missing category yields parent 0 and quant 0. Settings::valid rejects these, so refresh then
// seeds nobody.
BracketStore::Settings BracketStore::settings() const
{
    QSqlQuery q = m_db.exec(QStringLiteral("select CATEG_PAI, MATA_MATA_QUANT from categoria where CODIGO=:codigo"),
                            {{QStringLiteral("codigo"), m_category}});
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

// bye is not a column; it is derived here. A row is a bye when it is decided, has no DATA and
// lacks a car. For example, car1 7, car2 0, CD_GANHOU 7, WO2 "S" and DATA null gives bye true,
// while the same row with a DATA counts as recorded instead.
QList<BracketStore::StoredRace> BracketStore::load() const
{
    QSqlQuery q = m_db.exec(QStringLiteral("select CODIGO, ROUND, RACE, CD_VEICULO1, CD_VEICULO2, CD_GANHOU, WO1, WO2, "
                                           "DATA from mata_mata where CD_EVENTO=:CD_EVENTO and "
                                           "CD_CATEGORIA=:CD_CATEGORIA order by ROUND, RACE"),
                            key());
    QList<StoredRace> out;
    while (q.next()) {
        StoredRace s;
        s.codigo = q.value(0).toInt();
        s.race.round = q.value(1).toInt();
        s.race.race = q.value(2).toInt();
        s.race.car1 = q.value(3).toInt();
        s.race.car2 = q.value(4).toInt();
        s.race.outcome.winner = q.value(5).toInt();
        s.race.outcome.wo1 = isSet(q.value(6));
        s.race.outcome.wo2 = isSet(q.value(7));
        s.recorded = !q.isNull(8);
        s.race.bye = !s.recorded && s.race.outcome.decided() && (s.race.car1 <= 0 || s.race.car2 <= 0);
        out << s;
    }
    return out;
}

std::optional<BracketStore::StoredRace> BracketStore::raceOf(int round, int vehicle) const
{
    for (const StoredRace &s : load())
        if (s.race.round == round && s.race.has(vehicle))
            return s;
    return std::nullopt;
}

// Times come from the parent category's results, not this category's. Training heats (BATERIA
// 'T'), untimed runs and runs not marked Valido are left out. rankEntrants then keeps each
// vehicle's best run and cuts the list at quant.
QList<int> BracketStore::entrants(const Settings &s) const
{
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT COD_VEICULO, TFINAL, CODIGO FROM resultados "
                                           "where COD_EVENTO=:cod_evento AND COD_CATEGORIA=:cod_categoria "
                                           "AND BATERIA<>'T' and tfinal>0 and status='Valido'"),
                            {{QStringLiteral("cod_evento"), m_event}, {QStringLiteral("cod_categoria"), s.parent}});
    QList<BracketTree::QualifyingRun> runs;
    while (q.next())
        runs << BracketTree::QualifyingRun{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toInt()};
    return BracketTree::rankEntrants(runs, s.quant);
}

// Both counts are summed. Any bracket row with a DATA, or any result of this category carrying an
// MMROUND, freezes the bracket. No rows at all gives 0, which means not frozen.
bool BracketStore::frozen() const
{
    QSqlQuery q = m_db.exec(
        QStringLiteral("select (select count(*) from mata_mata where CD_EVENTO=:CD_EVENTO and "
                       "CD_CATEGORIA=:CD_CATEGORIA and DATA is not null) + (select count(*) from resultados where "
                       "COD_EVENTO=:CD_EVENTO and COD_CATEGORIA=:CD_CATEGORIA and MMROUND is not null)"),
        key());
    return q.next() && q.value(0).toInt() > 0;
}

// The row lock lasts until the surrounding transaction ends, so it only makes callers take turns
// when it runs inside one. A second station blocks here until the first commits or rolls back.
void BracketStore::lockCategory() const
{
    // Two stations refreshing the same bracket take turns.
    m_db.exec(QStringLiteral("select CODIGO from categoria where CODIGO=:codigo for update"),
              {{QStringLiteral("codigo"), m_category}});
}

// Reseed deletes the bracket first and skips the frozen check, so it always seeds anew and sync
// inserts every race. An exception from any query means commit is never reached.
BracketStore::Result BracketStore::refresh(RaceConnection &connection, Mode mode) const
{
    Transaction transaction(connection);
    lockCategory();
    Result result;
    if (mode == Mode::Reseed) {
        m_db.exec(QStringLiteral("delete from mata_mata where CD_EVENTO=:CD_EVENTO and CD_CATEGORIA=:CD_CATEGORIA"),
                  key());
    }
    result.frozen = mode == Mode::Refresh && frozen();
    if (result.frozen) {
        result.entrants = -1;
        result.races = propagate();
    } else {
        // If the settings are invalid, the seeding is empty, so no races result and sync deletes
        // every stored row. The vehicle total written is then 0. With 5 entrants, round 1 has 8
        // places and three byes decided at once.
        const Settings s = settings();
        const QList<int> seeded = s.valid() ? entrants(s) : QList<int>{};
        result.entrants = int(seeded.size());
        m_db.exec(QStringLiteral("update categoria set MATA_MATA_TOTAL_VEIC=:n where CODIGO=:codigo"),
                  {{QStringLiteral("n"), result.entrants}, {QStringLiteral("codigo"), m_category}});
        inscribe(seeded);
        result.races = BracketTree::resolve(BracketTree::seedRound1(seeded));
        sync(result.races, mode == Mode::Reseed ? QList<StoredRace>{} : load());
    }
    transaction.commit();
    return result;
}

void BracketStore::classify(RaceConnection &connection) const
{
    Transaction transaction(connection);
    lockCategory();
    writePlaces(propagate(), Places::WhenMissing);
    transaction.commit();
}

// Syncs against the same snapshot it resolved from. Stored outcomes that resolve rejects are
// therefore cleared in the table, and unchanged rows are not written.
QList<Race> BracketStore::propagate() const
{
    const QList<StoredRace> stored = load();
    QList<Race> races;
    for (const StoredRace &s : stored)
        races << s.race;
    const QList<Race> resolved = BracketTree::resolve(races);
    sync(resolved, stored);
    return resolved;
}

// Rows are matched by round and race only. A missing race is inserted; changed cars are rewritten;
// a changed outcome also resets the outcome and timing columns. Stored races that the tree no
// longer holds are deleted, such as a race whose two feeders are both undecided. Example: a stored
// winner 9 where resolve now places cars 4 and 12 is cleared, along with its DATA.
void BracketStore::sync(const QList<Race> &desired, const QList<StoredRace> &stored) const
{
    for (const Race &want : desired) {
        const StoredRace *have = nullptr;
        for (const StoredRace &s : stored)
            if (s.race.round == want.round && s.race.race == want.race)
                have = &s;
        if (!have) {
            insert(want);
            continue;
        }
        const bool carsDiffer = have->race.car1 != want.car1 || have->race.car2 != want.car2;
        const bool outcomeDiffers = have->race.outcome != want.outcome;
        if (carsDiffer || outcomeDiffers)
            update(have->codigo, want, outcomeDiffers);
    }
    for (const StoredRace &s : stored)
        if (!BracketTree::find(desired, s.race.round, s.race.race))
            m_db.exec(QStringLiteral("delete from mata_mata where CODIGO=:CODIGO"),
                      {{QStringLiteral("CODIGO"), s.codigo}});
}

void BracketStore::insert(const Race &race) const
{
    QVariantMap p = key();
    p.insert(QStringLiteral("ROUND"), race.round);
    p.insert(QStringLiteral("RACE"), race.race);
    p.insert(QStringLiteral("CD_VEICULO1"), race.car1);
    p.insert(QStringLiteral("CD_VEICULO2"), race.car2);
    p.insert(QStringLiteral("CD_GANHOU"), race.outcome.winner);
    p.insert(QStringLiteral("WO1"), flag(race.outcome.wo1));
    p.insert(QStringLiteral("WO2"), flag(race.outcome.wo2));
    // A row another station wrote a moment ago is the same race: take it over.
    m_db.exec(QStringLiteral("insert into mata_mata (CD_EVENTO, CD_CATEGORIA, ROUND, RACE, CD_VEICULO1, CD_VEICULO2, "
                             "CD_GANHOU, WO1, WO2) values (:CD_EVENTO, :CD_CATEGORIA, :ROUND, :RACE, :CD_VEICULO1, "
                             ":CD_VEICULO2, :CD_GANHOU, :WO1, :WO2) on duplicate key update "
                             "CD_VEICULO1=values(CD_VEICULO1), CD_VEICULO2=values(CD_VEICULO2), "
                             "CD_GANHOU=values(CD_GANHOU), WO1=values(WO1), WO2=values(WO2)"),
              p);
}

void BracketStore::update(int codigo, const Race &race, bool resetOutcome) const
{
    QString sql = QStringLiteral("update mata_mata set CD_VEICULO1=:CD_VEICULO1, CD_VEICULO2=:CD_VEICULO2");
    QVariantMap p{{QStringLiteral("CODIGO"), codigo},
                  {QStringLiteral("CD_VEICULO1"), race.car1},
                  {QStringLiteral("CD_VEICULO2"), race.car2}};
    if (resetOutcome) {
        // A bye is decided here; an outcome that no longer names the race's cars is void.
        sql += QStringLiteral(", CD_GANHOU=:CD_GANHOU, WO1=:WO1, WO2=:WO2, OBS=null, TREACAO=null, TTOTAL=null, "
                              "DATA=null, HORA=null");
        // Clearing DATA makes load report the race as not recorded, so frozen and nextRecorded
        // stop counting it.
        p.insert(QStringLiteral("CD_GANHOU"), race.outcome.winner);
        p.insert(QStringLiteral("WO1"), flag(race.outcome.wo1));
        p.insert(QStringLiteral("WO2"), flag(race.outcome.wo2));
    }
    m_db.exec(sql + QStringLiteral(" where CODIGO=:CODIGO"), p);
}

// Each vehicle gets an entry in this category, not the parent, and only when it has none yet.
// Repeated refreshes therefore add no duplicates.
void BracketStore::inscribe(const QList<int> &vehicles) const
{
    for (int vehicle : vehicles) {
        m_db.exec(QStringLiteral("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) "
                                 "select :e, :c, :v, 'S' from dual where not exists (select 1 from inscricao where "
                                 "COD_EVENTO=:e and COD_CATEGORIA=:c and COD_VEICULO=:v)"),
                  {{QStringLiteral("e"), m_event}, {QStringLiteral("c"), m_category}, {QStringLiteral("v"), vehicle}});
    }
}

// Without a decided final, nothing is written. WhenMissing stops if either finalist already has
// any class row, which keeps a hand-made placing. Otherwise the old places 1 and 2 and every row
// of both finalists are removed first, so no car holds two places. A final won as a bye has second
// 0, so only place 1 is written.
void BracketStore::writePlaces(const QList<Race> &resolved, Places how) const
{
    const std::optional<BracketTree::Places> places = BracketTree::places(resolved);
    if (!places)
        return;
    QVariantMap p = key();
    p.insert(QStringLiteral("first"), places->first);
    p.insert(QStringLiteral("second"), places->second);
    if (how == Places::WhenMissing) {
        QSqlQuery q = m_db.exec(QStringLiteral("select count(*) from mata_mata_class where CD_EVENTO=:CD_EVENTO and "
                                               "CD_CATEGORIA=:CD_CATEGORIA and CD_VEICULO in (:first, :second)"),
                                p);
        if (q.next() && q.value(0).toInt() > 0)
            return;
    }
    m_db.exec(QStringLiteral("delete from mata_mata_class where CD_EVENTO=:CD_EVENTO and CD_CATEGORIA=:CD_CATEGORIA "
                             "and (POSICAO in (1, 2) or CD_VEICULO in (:first, :second))"),
              p);
    const QString insert = QStringLiteral("insert into mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO) "
                                          "values (:CD_EVENTO, :CD_CATEGORIA, :car, :place)");
    for (const auto &[car, place] : {std::pair{places->first, 1}, std::pair{places->second, 2}}) {
        if (car <= 0)
            continue;
        QVariantMap row = key();
        row.insert(QStringLiteral("car"), car);
        row.insert(QStringLiteral("place"), place);
        m_db.exec(insert, row);
    }
}

// Reads a fresh load on each call. A next race that is not in the table gives false.
bool BracketStore::nextRecorded(const StoredRace &race) const
{
    const BracketTree::Slot next = BracketTree::next(race.race.round, race.race.race);
    for (const StoredRace &s : load())
        if (s.race.round == next.round && s.race.race == next.race)
            return s.recorded && s.race.outcome.decided();
    return false;
}

// The lock is taken before writing, so the recording waits for any other station holding it. The
// final round comes from the resolved round 1: 4 round-1 races give size 8 and round 3, so
// recording round 3 race 1 rewrites the places.
void BracketStore::record(const StoredRace &race, const BracketRecord::Columns &columns, const QDateTime &when) const
{
    lockCategory();
    BracketRecord::write(m_db, race.codigo, columns, when);
    const QList<Race> resolved = propagate();
    const int finalRound = BracketTree::rounds(BracketTree::sizeOfRound1(resolved));
    if (race.race.round == finalRound)
        writePlaces(resolved, Places::Overwrite);
}
