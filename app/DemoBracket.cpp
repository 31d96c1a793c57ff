/*
 * Drives a scripted bracket competition through the live console. It finds the demonstration
 * bracket category and its parent, and wipes earlier bracket data. It then races qualifying
 * pairings until every chosen car has a valid run. The bracket window seeds the bracket, and each
 * open bracket race is run until the final is decided. Every pairing goes through the console's
 * own widgets (category lists, round boxes, plate entry, save button) via m_steps, so it follows
 * the operator's paths. Any std::exception ends the run with exit status 1.
 */
#include "app/DemoBracket.h"

#include "app/ConsoleApp.h"
#include "app/DemoDialogs.h"
#include "common/RaceError.h"
#include "competition/BracketTree.h"
#include "competition/ui/TfrmMataMata.h"
#include "data/DataModule.h"
#include "data/RaceConnection.h"
#include "entry/DriverEntry.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>

namespace {
// Progress lines go to stdout and are flushed after each line, so they appear immediately.
void say(const QString &line)
{
    std::printf("demo: %s\n", qPrintable(line));
    std::fflush(stdout);
}

// Builds named SQL parameters from name/value pairs. A repeated name keeps its last value, as
// QVariantMap::insert replaces.
QVariantMap params(std::initializer_list<std::pair<const char *, QVariant>> list)
{
    QVariantMap out;
    for (const auto &[k, v] : list)
        out.insert(QString::fromLatin1(k), v);
    return out;
}
} // namespace

DemoBracket::DemoBracket(ConsoleApp &console, RaceConnection &connection, DemoDialogs &dialogs, int entrants)
    : m_console(console), m_connection(connection), m_dialogs(dialogs), m_entrants(entrants),
      m_steps(console, connection, dialogs)
{
}

// The steps depend on each other's results: the categories are found before reset and chooseCars
// use them, qualifying runs before seeding, and seeding before racing. It returns 0 after printing
// "passed", or 1 after printing the failure to stderr.
int DemoBracket::run()
{
    try {
        m_steps.checkEquipment();
        m_categories = findCategories();
        reset();
        const QList<Car> cars = chooseCars();
        m_steps.startSimulator();
        m_console.driverEntry().setCatAleatoria(false);
        qualify(cars);
        seed();
        raceBracket();
        printOutcome();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "demo: FAILED: %s\n", e.what());
        return 1;
    }
    say(QStringLiteral("passed"));
    return 0;
}

// Looks up the bracket category by its sigla in the current championship, requiring MATA_MATA 'S'
// and joining it to its parent through CATEG_PAI. Only the first row is used.
DemoBracket::Categories DemoBracket::findCategories() const
{
    QSqlQuery q = m_connection.exec(
        QStringLiteral("select b.CODIGO, b.CATEGORIA, p.CODIGO, p.CATEGORIA from categoria b join categoria p on "
                       "p.CODIGO = b.CATEG_PAI where b.SIGLA=:sigla and b.MATA_MATA='S' and b.COD_CAMPEONATO=:camp"),
        params({{"sigla", bracketSigla()}, {"camp", m_console.state().codCampeonato}}));
    if (!q.next())
        throw RaceError(QStringLiteral("the championship has no demonstration bracket (category %1 with its parent); "
                                       "load db/demo.sql")
                            .arg(bracketSigla()));
    // The bracket and parent codes come from columns 0 and 2, and their names from columns 1 and
    // 3.
    return {q.value(0).toInt(), q.value(2).toInt(), q.value(1).toString(), q.value(3).toString()};
}

void DemoBracket::reset() const
{
    // Only the demonstration's own categories: a bracket of its own, fresh every time.
    const QVariantMap p = params({{"e", m_console.state().codEvento},
                                  {"b", m_categories.bracket},
                                  {"p", m_categories.parent},
                                  {"n", m_entrants}});
    // Removes the bracket's races, its classification and its inscriptions, plus results and
    // disqualifications in both categories. It then sets the bracket size to the entrant count.
    // The parent's inscriptions are kept because chooseCars reads them.
    for (const char *sql : {"delete from mata_mata where CD_EVENTO=:e and CD_CATEGORIA=:b",
                            "delete from mata_mata_class where CD_EVENTO=:e and CD_CATEGORIA=:b",
                            "delete from resultados where COD_EVENTO=:e and COD_CATEGORIA in (:b, :p)",
                            "delete from desclassicados where COD_EVENTO=:e and COD_CATEGORIA in (:b, :p)",
                            "delete from inscricao where COD_EVENTO=:e and COD_CATEGORIA=:b",
                            "update categoria set MATA_MATA_QUANT=:n where CODIGO=:b"})
        m_connection.exec(QString::fromLatin1(sql), p);
    say(QStringLiteral("bracket %1 of %2 cars from %3").arg(m_categories.bracketName).arg(m_entrants)
            .arg(m_categories.parentName));
}

// Takes the first m_entrants valid inscriptions of the parent category in vehicle code order. For
// example, with 8 entrants and 12 cars inscribed, it takes the 8 lowest codes; with only 5
// inscribed, it throws.
QList<DemoBracket::Car> DemoBracket::chooseCars() const
{
    QSqlQuery q = m_connection.exec(
        QStringLiteral("select v.PLACA, v.CODIGO from inscricao i join veiculo v on v.CODIGO = i.COD_VEICULO where "
                       "i.COD_EVENTO=:e and i.COD_CATEGORIA=:p and i.VALIDO='S' order by v.CODIGO"),
        params({{"e", m_console.state().codEvento}, {"p", m_categories.parent}}));
    QList<Car> cars;
    while (q.next() && cars.size() < m_entrants)
        cars.append({q.value(0).toString(), q.value(1).toInt()});
    if (cars.size() < m_entrants)
        throw RaceError(QStringLiteral("%1 has %2 cars inscribed, %3 needed")
                            .arg(m_categories.parentName).arg(cars.size()).arg(m_entrants));
    return cars;
}

// Lists the vehicles with at least one parent-category result that has status Valido, a positive
// final time and BATERIA other than 'T'. distinct keeps each vehicle once.
QList<int> DemoBracket::validRuns() const
{
    QSqlQuery q = m_connection.exec(
        QStringLiteral("select distinct COD_VEICULO from resultados where COD_EVENTO=:e and COD_CATEGORIA=:p and "
                       "STATUS='Valido' and TFINAL>0 and BATERIA<>'T'"),
        params({{"e", m_console.state().codEvento}, {"p", m_categories.parent}}));
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

void DemoBracket::qualify(const QList<Car> &cars)
{
    // Pairs in order; an odd car out runs beside the first car again. A car without a valid
    // run races once more.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Recomputed each pass, so a car that got a valid run in an earlier pass is not raced
        // again.
        const QList<int> done = validRuns();
        QList<Car> waiting;
        for (const Car &c : cars)
            if (!done.contains(c.vehicle))
                waiting << c;
        if (waiting.isEmpty())
            return;
        for (qsizetype i = 0; i < waiting.size(); i += 2) {
            const Car &a = waiting[i];
            // With waiting cars 3, 5 and 7, the pairs are (3,5) and (7, cars[0]). If the leftover
            // car is itself cars[0], its partner is cars[1].
            const Car &b = i + 1 < waiting.size() ? waiting[i + 1] : (a.vehicle == cars[0].vehicle ? cars[1] : cars[0]);
            pairing(m_categories.parent, QString(), a, b);
        }
    }
    // Reached only when three passes still leave some car without a valid run.
    throw RaceError(QStringLiteral("some cars have no valid qualifying run after three tries"));
}

void DemoBracket::seed()
{
    // The bracket window seeds it, as the operator opens it.
    TfrmMataMata window(m_connection, m_dialogs, m_console.state().codCampeonato,
                        m_console.state().codEvento);
    QString error;
    // The window's error reports are caught into a string, so seeding failures become a RaceError
    // below.
    window.reportError = [&error](const QString &m) { error = m; };
    if (!window.chooseCategory(m_categories.bracket))
        throw RaceError(QStringLiteral("the bracket window does not list ") + m_categories.bracketName);
    window.btnAtualizarClick();
    if (!error.isEmpty())
        throw RaceError(error);
    m_steps.acceptMessagesSoFar();
    const QList<BracketStore::StoredRace> races =
        BracketStore(m_connection, m_console.state().codEvento, m_categories.bracket).load();
    QStringList pairs;
    for (const auto &s : races)
        if (s.race.round == 1)
            pairs << QStringLiteral("%1 v %2").arg(car(s.race.car1).plate, s.race.car2 ? car(s.race.car2).plate
                                                                                      : QStringLiteral("bye"));
    // The round-one race count must equal half of the size BracketTree gives for the entrant
    // count; any other count fails the run.
    if (pairs.size() != BracketTree::sizeFor(m_entrants) / 2)
        throw RaceError(QStringLiteral("the bracket was seeded with %1 races").arg(pairs.size()));
    say(QStringLiteral("round 1: ") + pairs.join(QLatin1String(", ")));
}

void DemoBracket::raceBracket()
{
    const BracketStore store(m_connection, m_console.state().codEvento, m_categories.bracket);
    const int finalRound = BracketTree::rounds(BracketTree::sizeFor(m_entrants));
    int lastRound = 0;
    // The loop is capped at four pairings per entrant, so a bracket that never closes throws
    // instead of looping forever.
    for (int pairings = 0; pairings < 4 * m_entrants; ++pairings) {
        std::optional<BracketStore::StoredRace> open;
        // The store is reloaded each pass. The first race in load order with both cars set and no
        // decided outcome is raced next, and races still waiting for a car are skipped.
        for (const auto &s : store.load())
            if (!open && s.race.car1 > 0 && s.race.car2 > 0 && !s.race.outcome.decided())
                open = s;
        if (!open) {
            const auto final = store.load();
            const BracketTree::Race *f = nullptr;
            for (const auto &s : final)
                if (s.race.round == finalRound && s.race.race == 1)
                    f = &s.race;
            // With no race open, the run ends successfully only if the final round's race 1 has a
            // positive winner.
            if (!f || f->outcome.winner <= 0)
                throw RaceError(QStringLiteral("no race is open, yet the final is not decided"));
            return;
        }
        // A round header is printed when the open race's round differs from the last one printed.
        if (open->race.round != lastRound) {
            lastRound = open->race.round;
            say(QStringLiteral("round %1").arg(lastRound));
        }
        // The round number is passed as text, and chooseRound selects it in each lane's round box.
        pairing(m_categories.bracket, QString::number(open->race.round), car(open->race.car1), car(open->race.car2));
    }
    throw RaceError(QStringLiteral("the bracket did not finish"));
}

DemoBracket::Car DemoBracket::car(int vehicle) const
{
    // An unknown vehicle code gives an empty plate, and the code is kept as given.
    QSqlQuery q = m_connection.exec(QStringLiteral("select PLACA from veiculo where CODIGO=:c"), params({{"c", vehicle}}));
    return {q.next() ? q.value(0).toString() : QString(), vehicle};
}

void DemoBracket::pickCategory(QChar lane, int category)
{
    // Each lane has its own list, named DBLBoxCat plus the lane letter.
    auto *picker = m_console.window().findChild<QComboBox *>(QStringLiteral("DBLBoxCat") + lane);
    if (!picker)
        throw RaceError(QStringLiteral("the console has no category list for lane ") + lane);
    const QAbstractItemModel *model = picker->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The list shows siglas in column 0. Each sigla is mapped to a code within the current
        // championship and compared with the wanted category.
        const QString sigla = model->index(row, 0).data().toString();
        QSqlQuery q = m_connection.exec(QStringLiteral("select CODIGO from categoria where SIGLA=:s and COD_CAMPEONATO=:c"),
                                        params({{"s", sigla}, {"c", m_console.state().codCampeonato}}));
        if (q.next() && q.value(0).toInt() == category) {
            picker->setCurrentIndex(row);
            // Emitting activated mimics an operator's pick, since setCurrentIndex alone does not
            // emit activated.
            Q_EMIT picker->activated(row);
            return;
        }
    }
    throw RaceError(QStringLiteral("the category list of lane %1 does not offer the category").arg(lane));
}

void DemoBracket::chooseRound(QChar lane, const QString &round)
{
    auto *box = m_console.window().findChild<QComboBox *>(QStringLiteral("cboxRound") + lane);
    // A missing box and a missing round text both give an index of -1 and end in the throw.
    const int index = box ? box->findText(round) : -1;
    if (index < 0)
        throw RaceError(QStringLiteral("lane %1 does not offer round %2").arg(lane).arg(round));
    box->setCurrentIndex(index);
}

void DemoBracket::pairing(int category, const QString &round, const Car &a, const Car &b)
{
    // Dialogs left over from the previous step are accepted before the new pairing starts.
    m_steps.acceptMessagesSoFar();
    // A save opens the next pairing by itself.
    if (auto *next = m_console.window().findChild<QWidget *>(QStringLiteral("btnNova")); next && next->isEnabled())
        m_steps.click("btnNova");
    for (const QChar lane : {QLatin1Char('A'), QLatin1Char('B')}) {
        pickCategory(lane, category);
        if (!round.isEmpty())
            chooseRound(lane, round);
        // The heat is set to 1 only where the lane has a heat box.
        if (auto *heat = m_console.window().findChild<QComboBox *>(QStringLiteral("cbBateria") + lane))
            heat->setCurrentText(QStringLiteral("1"));
    }
    m_steps.enterPlate("edtPlacaA", a.plate);
    m_steps.enterPlate("edtPlacaB", b.plate);
    const ConsoleState &st = m_console.state();
    // Entering the plates must have put both vehicle codes into the lane state, or the pairing
    // stops here.
    if (st.laneA.CodVeiculo != a.vehicle || st.laneB.CodVeiculo != b.vehicle)
        throw RaceError(QStringLiteral("the cars %1 and %2 did not reach the lanes").arg(a.plate, b.plate));
    say(QStringLiteral("pairing: %1 (lane A) against %2 (lane B)").arg(a.plate, b.plate));
    m_steps.race();
    save();
}

void DemoBracket::save()
{
    // Counting the dialogs shown before the click separates this save's messages from earlier
    // ones.
    const qsizetype before = m_dialogs.shown().size();
    m_steps.click("btnSalvar");
    const QString status = m_console.window().statusPanel(0);
    // Success is read from status panel 0, which the display's StatusBar1Panel0 text feeds. The
    // text must end with ": Salvou".
    if (!status.endsWith(QLatin1String(": Salvou")))
        throw RaceError(QStringLiteral("the save did not complete: ") + status + QStringLiteral(" ")
                        + m_dialogs.shown().mid(before).join(QLatin1String("; ")));
    const QStringList said = m_dialogs.shown().mid(before);
    say(QStringLiteral("saved%1")
            .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said.join(QLatin1String(", "))));
    m_steps.acceptMessagesSoFar();
}

// Prints each round's winners in load order, then requires exactly two placings in the bracket
// classification.
void DemoBracket::printOutcome() const
{
    const QList<BracketStore::StoredRace> races =
        BracketStore(m_connection, m_console.state().codEvento, m_categories.bracket).load();
    const int finalRound = BracketTree::rounds(BracketTree::sizeFor(m_entrants));
    for (int round = 1; round <= finalRound; ++round) {
        QStringList winners;
        for (const auto &s : races)
            if (s.race.round == round)
                winners << car(s.race.outcome.winner).plate + (s.race.bye ? QStringLiteral(" (bye)") : QString());
        say(QStringLiteral("round %1 winners: %2").arg(round).arg(winners.join(QLatin1String(", "))));
    }
    QSqlQuery q = m_connection.exec(
        QStringLiteral("select c.POSICAO, v.PLACA, v.PILOTO from mata_mata_class c join veiculo v on v.CODIGO = "
                       "c.CD_VEICULO where c.CD_EVENTO=:e and c.CD_CATEGORIA=:b order by c.POSICAO"),
        params({{"e", m_console.state().codEvento}, {"b", m_categories.bracket}}));
    int places = 0;
    while (q.next()) {
        ++places;
        say(QStringLiteral("place %1: %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toString(), q.value(2).toString()));
    }
    // The final must write the first two places; any other count fails the run.
    if (places != 2)
        throw RaceError(QStringLiteral("the final wrote %1 places instead of 2").arg(places));
}
