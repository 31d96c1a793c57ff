/*
 * Builds the bracket window's view of one event and category from the database. The view holds a
 * header from the event and category rows, and every race stored by BracketStore with each slot's
 * car, driver, seed and latest run. It also holds the seeded list with best qualifying times and
 * the top three of the final classification. load drives the whole path, and each helper in the
 * anonymous namespace runs one query and returns a hash that load looks up by vehicle code or by
 * run key. Nothing is kept between calls, so every load reads the tables afresh.
 */
#include "competition/BracketBoard.h"

#include "common/DriverNames.h"
#include "common/RaceFormats.h"
#include "competition/BracketStore.h"
#include "data/RaceConnection.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>

namespace BracketBoard {

namespace {
struct Vehicle
{
    QString plate, car, driver;
};

// Every car that sits in a slot of the bracket or in its final classification, keyed by CODIGO.
// load looks up both the slots and the places here, and a code that is not found yields an empty
// Vehicle.
QHash<int, Vehicle> vehicles(const RaceConnection &db, int event, int category)
{
    QSqlQuery q = db.exec(QStringLiteral("select v.CODIGO, v.PLACA, v.VEICULO, v.PILOTO from veiculo v where v.CODIGO in "
                                         "(select CD_VEICULO1 from mata_mata where CD_EVENTO=:e and CD_CATEGORIA=:c "
                                         "union select CD_VEICULO2 from mata_mata where CD_EVENTO=:e and "
                                         "CD_CATEGORIA=:c union select CD_VEICULO from mata_mata_class where "
                                         "CD_EVENTO=:e and CD_CATEGORIA=:c)"),
                          {{QStringLiteral("e"), event}, {QStringLiteral("c"), category}});
    QHash<int, Vehicle> out;
    while (q.next())
        out.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

// Key of one car's run in one race: vehicle 12, round 2, race 3 gives "12/2/3". results and load
// must build it the same way or no run is found.
QString key(int vehicle, int round, int race) { return QStringLiteral("%1/%2/%3").arg(vehicle).arg(round).arg(race); }

// The latest run of each car in each race of the bracket.
QHash<QString, QString> results(const RaceConnection &db, int event, int category)
{
    // Rows come in CODIGO order and insert replaces an earlier value under the same key, so the
    // run with the highest CODIGO is the one kept. Runs without MMROUND lie outside the bracket
    // and are left out.
    QSqlQuery q = db.exec(QStringLiteral("select COD_VEICULO, MMROUND, MMRACE, STATUS, REACAO, TFINAL from resultados "
                                         "where COD_EVENTO=:e and COD_CATEGORIA=:c and MMROUND is not null "
                                         "order by CODIGO"),
                          {{QStringLiteral("e"), event}, {QStringLiteral("c"), category}});
    QHash<QString, QString> out;
    while (q.next())
        out.insert(key(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()),
                   resultText(q.value(3).toString(), q.value(4).toDouble(), q.value(5).toDouble()));
    return out;
}

// Fields stay empty, and entrants stays 0, when the event or the category row is not found.
void header(const RaceConnection &db, int event, int category, View &v)
{
    QSqlQuery e = db.exec(QStringLiteral("select e.DATA, e.LOCAL, e.EVENTO, c.CAMPEONATO from evento e left join "
                                         "campeonato c on c.CODIGO = e.COD_CAMPEONATO where e.CODIGO=:e"),
                          {{QStringLiteral("e"), event}});
    if (e.next()) {
        v.localData = QLocale().toString(e.value(0).toDate(), QLocale::ShortFormat) + QStringLiteral(" | ")
                      + e.value(1).toString();
        v.evento = e.value(3).toString() + QStringLiteral(" - ") + e.value(2).toString();
    }
    // The name shown is the parent category's, reached through CATEG_PAI. The left join keeps the
    // row when there is no parent, which leaves just "Categoria: ".
    QSqlQuery c = db.exec(QStringLiteral("select p.CATEGORIA, b.MATA_MATA_TOTAL_VEIC from categoria b left join "
                                         "categoria p on p.CODIGO = b.CATEG_PAI where b.CODIGO=:c"),
                          {{QStringLiteral("c"), category}});
    if (c.next()) {
        v.categoria = QStringLiteral("Categoria: ") + c.value(0).toString();
        v.entrants = c.value(1).toInt();
    }
}

// The best valid total of each car among the parent category's runs of the event, leaving out
// BATERIA 'T' rows and zero totals; load lists this time beside each seed.
QHash<int, double> bestTimes(const RaceConnection &db, int event, int category)
{
    QSqlQuery q = db.exec(QStringLiteral("select r.COD_VEICULO, min(r.TFINAL) from resultados r join categoria b on "
                                         "b.CATEG_PAI = r.COD_CATEGORIA where b.CODIGO=:c and r.COD_EVENTO=:e and "
                                         "r.BATERIA<>'T' and r.TFINAL>0 and r.STATUS='Valido' group by r.COD_VEICULO"),
                          {{QStringLiteral("e"), event}, {QStringLiteral("c"), category}});
    QHash<int, double> out;
    while (q.next())
        out.insert(q.value(0).toInt(), q.value(1).toDouble());
    return out;
}
} // namespace

QString resultText(const QString &status, double reaction, double total)
{
    return status + QStringLiteral(" | Reação: ") + RaceFormats::formatTime(reaction) + QStringLiteral(" | Total: ")
           + RaceFormats::formatTime(total);
}

QList<Category> categories(const RaceConnection &db, int championship)
{
    QSqlQuery q = db.exec(QStringLiteral("select CODIGO, CATEGORIA, MATA_MATA_QUANT from categoria where "
                                         "COD_CAMPEONATO=:COD_CAMPEONATO and MATA_MATA='S' order by CATEGORIA"),
                          {{QStringLiteral("COD_CAMPEONATO"), championship}});
    QList<Category> out;
    while (q.next())
        out << Category{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()};
    return out;
}

// Linear search over races. The pointer returned points into races and holds only while the View
// and its races are left unchanged.
const Race *View::find(int round, int race) const
{
    for (const Race &r : races)
        if (r.round == round && r.race == race)
            return &r;
    return nullptr;
}

View load(const RaceConnection &db, int event, int category)
{
    View v;
    header(db, event, category, v);
    const QList<BracketStore::StoredRace> stored = BracketStore(db, event, category).load();
    QList<BracketTree::Race> rows;
    for (const auto &s : stored)
        rows << s.race;
    // The round-1 size comes from the stored rows and fixes the seed order: order[index] is taken
    // as the seed shown in round-1 slot index.
    v.size = BracketTree::sizeOfRound1(rows);
    const QHash<int, Vehicle> cars = vehicles(db, event, category);
    const QHash<QString, QString> runs = results(db, event, category);
    const QList<int> order = BracketTree::seedOrder(v.size);
    const QHash<int, double> best = bestTimes(db, event, category);
    // Keyed by seed number, so values() lists the entrants from seed 1 upward whatever order the
    // races come in.
    QMap<int, Entrant> seeded;
    for (const BracketTree::Race &r : rows) {
        Race shown;
        shown.round = r.round;
        shown.race = r.race;
        shown.winner = r.outcome.winner;
        shown.bye = r.bye;
        const int slotCars[2] = {r.car1, r.car2};
        const bool wo[2] = {r.outcome.wo1, r.outcome.wo2};
        for (int s = 0; s < 2; ++s) {
            Slot &slot = shown.slot[s];
            slot.vehicle = slotCars[s];
            // Round-1 slot index: race 1 gives 0 and 1, race 3 gives 4 and 5. Only round-1 slots
            // that fall inside the seed order get a seed.
            const int index = 2 * r.race - 2 + s;
            const bool firstRound = r.round == 1 && index < order.size();
            // An empty slot shows "--" in round 1. It shows "WO" only when its race is a bye and
            // that slot's walkover flag is set.
            if (slot.vehicle <= 0) {
                slot.seed = firstRound ? QStringLiteral("--") : QString();
                slot.car = r.bye && wo[s] ? QStringLiteral("WO") : QString();
                continue;
            }
            const Vehicle car = cars.value(slot.vehicle);
            slot.car = QStringLiteral("#") + car.plate + QStringLiteral(" - ") + car.car;
            slot.name = DriverNames::NomeCurto(car.driver);
            // Empty when the car has no run recorded in this round and race.
            slot.result = runs.value(key(slot.vehicle, r.round, r.race));
            if (firstRound) {
                const int seed = order[index];
                slot.seed = RaceFormats::formatPosition(seed);
                // A repeated seed number keeps the later slot, and a car without a best valid time
                // gets an empty best.
                seeded.insert(seed, {slot.seed, car.plate,
                                     best.contains(slot.vehicle) ? RaceFormats::formatTime(best[slot.vehicle])
                                                                 : QString()});
            }
        }
        v.races << shown;
    }
    v.seeded = seeded.values();
    QSqlQuery q = db.exec(QStringLiteral("SELECT mata_mata_class.CD_VEICULO, mata_mata_class.POSICAO FROM mata_mata_class "
                                         "INNER JOIN veiculo ON mata_mata_class.CD_VEICULO = veiculo.CODIGO "
                                         "where CD_EVENTO=:CD_EVENTO and CD_CATEGORIA=:CD_CATEGORIA "
                                         "order by POSICAO asc"),
                          {{QStringLiteral("CD_EVENTO"), event}, {QStringLiteral("CD_CATEGORIA"), category}});
    // Three empty strings, so places 1 to 3 can be filled by index and those never filled stay "".
    v.places = QStringList(3);
    while (q.next()) {
        // Every classification row is counted, including places outside 1 to 3. For a repeated
        // place only the first row read is shown.
        ++v.classified;
        const int place = q.value(1).toInt();
        if (place >= 1 && place <= 3 && v.places[place - 1].isEmpty()) {
            const Vehicle car = cars.value(q.value(0).toInt());
            v.places[place - 1] = QStringLiteral("#") + car.plate + QStringLiteral(" | ") + DriverNames::NomeCurto(car.driver);
        }
    }
    return v;
}

} // namespace BracketBoard
