/*
 * Saves a finished pairing. A press first tries to finish an earlier save whose commit went
 * unanswered. Otherwise it sends the final speeds to the controller, gets a SavePlan from
 * SaveChecks, settles the bracket race with the operator and writes every row in one database
 * transaction. Only after the commit does afterCommit update the window, companions, panel, ticket
 * and run log and open the next pairing. A failed transaction rolls back and drops the bracket
 * plan; when only the commit itself failed and a mark was written, the plan is kept so the next
 * press can check the mark instead of storing again.
 */
#include "results/RunSaver.h"

#include "common/RaceError.h"
#include "common/RaceFormats.h"
#include "platform/Clock.h"
#include "race/CategoryPosition.h"
#include "race/ConsoleControls.h"
#include "race/StateDisplay.h"
#include "results/JeepSums.h"
#include "results/RunLogFile.h"
#include "results/SaveMark.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QChar kA = QLatin1Char('A');
const QChar kB = QLatin1Char('B');
// Removes every '@' from the shown trap text before it goes to the controller.
QString withoutAt(QString text) { return text.remove(QLatin1Char('@')); }
} // namespace

QString RunSaver::targetText(double difference)
{
    // A difference of zero or more shows with up to 15 significant digits, so 0.012 reads "Dif
    // Mosca: 0.012"; a negative one, a total under the target, shows only "Menor que Alvo".
    if (difference >= 0)
        return QStringLiteral("Dif Mosca: ") + QString::number(difference, 'g', 15);
    return QStringLiteral("Menor que Alvo");
}

void RunSaver::displayTexts()
{
    if (!m_ctx.controller)
        return;
    // The lane displays' final speeds; a controller that cannot take them must not hold the save.
    try {
        m_ctx.controller->write((QStringLiteral("YA") + withoutAt(m_ctx.state.laneA.trapShown)).toLatin1());
        // Keeps a 200 ms gap between lane A's and lane B's messages on the controller port.
        Clock::current().pause(200);
        m_ctx.controller->write((QStringLiteral("YB") + withoutAt(m_ctx.state.laneB.trapShown)).toLatin1());
    } catch (const RaceError &e) {
        if (m_ctx.reportError)
            m_ctx.reportError(e.message());
    }
}

bool RunSaver::btnSalvarClick()
{
    // A server restarted since the last statement would fail the save that follows it; a
    // server still down fails at the first statement below and is reported there.
    m_ctx.db.reconnectIfLost();
    // A save whose commit went unanswered, with its pairing still loaded, ends here with only the
    // after-commit steps and writes no row again.
    if (finishEarlierSave())
        return true;
    displayTexts();
    m_ctx.runLog.append(Clock::stamp() + QStringLiteral("#BTN-Salvar!"));
    // A failing check has already told the operator and set the focus, so nothing more is reported
    // here.
    const std::optional<SavePlan> plan = SaveChecks(m_ctx).run();
    if (!plan)
        return false;

    // Whether saves carry a mark is asked at the first save and kept for every later press.
    if (!m_marked)
        m_marked = SaveMark::prepare(m_ctx.db);
    m_when = Clock::current().now();
    // The bracket decision, with its possible question to the operator, is made before the
    // transaction opens, so no dialog waits while the transaction is open.
    m_bracket = planBracket(*plan);
    Stored stored;
    QString mark;
    QSqlDatabase db = m_ctx.db.database();
    // Set only after every row and the mark are written, so only a failure of the commit itself,
    // whose outcome is unknown, is kept as unanswered.
    bool committing = false;
    try {
        if (!db.transaction())
            throw RaceError(db.lastError().text());
        write(*plan, stored);
        if (*m_marked)
            mark = SaveMark::write(m_ctx.db, m_when);
        committing = true;
        if (!db.commit())
            throw RaceError(db.lastError().text());
    } catch (const RaceError &e) {
        db.rollback();
        m_bracket.reset();
        // The mark, the plan, what was stored and the pairing key are kept; the next press looks
        // the mark up instead of writing the rows twice.
        if (committing && !mark.isEmpty())
            m_unanswered = Unanswered{mark, *plan, stored, pairingKey()};
        if (m_ctx.reportError)
            m_ctx.reportError(e.message());
        return false;
    }
    afterCommit(*plan, stored);
    return true;
}

QList<double> RunSaver::pairingKey() const
{
    // Eight numbers, lane A then lane B, each with car code, reaction, track and total times; a
    // reloaded pairing or changed times give a different key.
    QList<double> key;
    for (const LaneState *lane : {&m_ctx.state.laneA, &m_ctx.state.laneB})
        key << lane->CodVeiculo << lane->Reacao << lane->Pista << lane->Total;
    return key;
}

bool RunSaver::finishEarlierSave()
{
    if (!m_unanswered)
        return false;
    // A failing look-up keeps the question open for the next press.
    const bool stored = SaveMark::committed(m_ctx.db, m_unanswered->mark);
    const Unanswered earlier = std::move(*m_unanswered);
    // Once the look-up answers, the record is cleared whatever the outcome, so an earlier save is
    // checked only once.
    m_unanswered.reset();
    // Another pairing loaded since is saved on its own; the earlier one is stored either way.
    if (!stored || earlier.lanes != pairingKey())
        return false;
    m_ctx.runLog.append(Clock::stamp() + QStringLiteral("#BTN-Salvar!"));
    afterCommit(earlier.plan, earlier.stored);
    return true;
}

void RunSaver::write(const SavePlan &plan, Stored &stored)
{
    const SaveStamp stamp{m_when, m_ctx.state.codEvento};
    // A training save writes only result_treinos rows: no race number, disqualification or
    // shark-tank rows.
    if (plan.training) {
        for (const LaneRun *run : {&plan.a, &plan.b}) {
            if (!(run == &plan.a ? plan.storeA : plan.storeB))
                continue;
            // Without an enteredDriver callback the training row gets empty vehicle and driver
            // texts.
            auto driver = [&](const char *field) {
                return m_ctx.enteredDriver ? m_ctx.enteredDriver(run->lane, QString::fromLatin1(field)).toString()
                                           : QString();
            };
            RunRows::insert(m_ctx.db, QStringLiteral("result_treinos"),
                            RunRows::training(*run, stamp, driver("VEICULO"), driver("PILOTO")));
        }
    } else {
        writeRegular(plan, stored);
    }
    // Jeep sums, the bracket record and the open event are written in the same transaction as the
    // runs, for training and regular saves alike.
    writeJeepSums(plan, stored);
    writeBracket(stored);
    m_ctx.db.exec(QStringLiteral("update organizador set COD_EVENTO_ABERTO=:COD_EVENTO_ABERTO"),
                  {{QStringLiteral("COD_EVENTO_ABERTO"), m_ctx.state.codEvento}});
}

void RunSaver::writeRegular(const SavePlan &plan, Stored &stored)
{
    const SaveStamp stamp{m_when, m_ctx.state.codEvento};
    // Looked up once for both lanes; empty when the championship has no shark-tank category or
    // several, and then no shark-tank rows are written.
    const std::optional<int> shark = RunRows::sharkCategory(m_ctx.db, m_ctx.state.codCampeonato);
    std::optional<int> countA;
    for (const LaneRun *run : {&plan.a, &plan.b}) {
        if (!(run == &plan.a ? plan.storeA : plan.storeB))
            continue;
        // Both lanes of one category share the race number.
        int count = 0;
        // raceCount reads inside the transaction after lane A's row is inserted, so asking again
        // for B would find A's race; reusing A's count keeps the pair in one race. If the last
        // race is 4, A and B both store race 5. B gets its own count when A is not stored or the
        // categories differ.
        if (run == &plan.b && countA && plan.a.codCateg == plan.b.codCateg)
            count = *countA;
        else
            count = RunRows::raceCount(m_ctx.db, run->codCateg, stamp.codEvento);
        if (run == &plan.a)
            countA = count;
        std::optional<BracketRef> bracket;
        // Only bracket categories look up the bracket race for the console's round; without one
        // the result is stored with no bracket reference.
        if (run->bracket())
            bracket = RunRows::bracketRace(m_ctx.db, stamp.codEvento, run->codCateg, run->round.toInt(),
                                           run->codVeiculo);
        RunRows::insert(m_ctx.db, QStringLiteral("resultados"), RunRows::result(*run, stamp, count + 1, bracket));
        // A run below the category minimum gets a disqualification row as well as its result row.
        if (run->belowMinimum())
            RunRows::insert(m_ctx.db, QStringLiteral("desclassicados"), RunRows::disqualification(*run, stamp));
        // The shark-tank copy is a second resultados row under the shark category, skipped for
        // vehicles with NOSHARK "S" and for red-lit lanes.
        if (shark && run->noShark != QLatin1String("S") && !run->burned())
            RunRows::insert(m_ctx.db, QStringLiteral("resultados"), RunRows::sharkTank(*run, stamp, *shark));
    }
}

void RunSaver::writeJeepSums(const SavePlan &plan, Stored &stored)
{
    if (!m_ctx.state.campeonato.jeep)
        return;
    for (const LaneRun *run : {&plan.a, &plan.b}) {
        // Sums are figured for every lane with a car, even a lane the plan does not store; a sum
        // that cannot be figured is neither stored nor shown.
        if (run->codVeiculo <= 0)
            continue;
        const std::optional<double> sum = JeepSums::sum(m_ctx.db, m_ctx.state.codEvento, *run);
        if (sum)
            JeepSums::store(m_ctx.db, m_ctx.state.codEvento, *run, *sum);
        (run == &plan.a ? stored.sumA : stored.sumB) = sum;
    }
}

std::optional<RunSaver::BracketPlan> RunSaver::planBracket(const SavePlan &plan)
{
    // A list-round pairing sets the flag too but has no bracket row: nothing to record.
    if (!m_ctx.state.bracketMode || plan.training)
        return std::nullopt;
    // The race is found by lane A's car, or by lane B's in a solo run.
    const LaneRun &finder = plan.a.codVeiculo > 0 ? plan.a : plan.b;
    // A car outside a bracket category, or no car in either lane, records nothing.
    if (!finder.bracket() || finder.codVeiculo <= 0)
        return std::nullopt;
    const BracketStore store(m_ctx.db, m_ctx.state.codEvento, finder.codCateg);
    BracketPlan out;
    out.category = finder.codCateg;
    try {
        const std::optional<BracketStore::StoredRace> race = store.raceOf(finder.round.toInt(), finder.codVeiculo);
        if (!race)
            return std::nullopt;
        out.race = *race;
        // Each lane gives its car, its stored status (empty without a car), reaction, final time
        // and whether its W.O. box is checked.
        auto lane = [&](const LaneRun &run) {
            return BracketRecord::Lane{run.codVeiculo, run.codVeiculo > 0 ? run.status() : QString(), run.reacao,
                                       run.tfinal, m_ctx.display.isChecked(Controls::lane("ckWO", run.lane))};
        };
        out.decision = BracketRecord::decide(race->race, lane(plan.a), lane(plan.b));
        // A decision other than Record returns with write false, so writeBracket only shows its
        // message and propagates.
        if (out.decision.kind != BracketRecord::Decision::Kind::Record)
            return out;
        // A recorded race whose next race is recorded too is never overwritten, and the operator
        // is not asked.
        if (race->recorded && store.nextRecorded(*race)) {
            out.decision.message = QStringLiteral("O confronto seguinte já foi corrido: o resultado deste confronto "
                                                  "do Mata-Mata não foi alterado.");
            return out;
        }
        // An unrecorded race is written without asking; a recorded one only when the operator
        // answers yes, with No as the default.
        out.write = !race->recorded
                    || m_ctx.dialogs.askYesNo(QStringLiteral("Este confronto do Mata-Mata já tem resultado. "
                                                             "Gravar o novo resultado?"),
                                              QStringLiteral("Confirmação"), false, OperatorDialogs::Icon::Warning);
    } catch (const RaceError &e) {
        // The runs are stored all the same; the bracket is refreshed from them later.
        if (m_ctx.reportError)
            m_ctx.reportError(e.message());
        return std::nullopt;
    }
    return out;
}

void RunSaver::writeBracket(Stored &stored)
{
    if (!m_bracket)
        return;
    const BracketRecord::Decision &d = m_bracket->decision;
    const BracketStore store(m_ctx.db, m_ctx.state.codEvento, m_bracket->category);
    // With nothing to write, the decision's message is still shown after the commit.
    if (!m_bracket->write) {
        if (!d.message.isEmpty())
            stored.bracketMessages << d.message;
        // Winners decided elsewhere still reach the next round, so it can be entered now.
        store.propagate();
        return;
    }
    // The race gets the decision's columns stamped with the save time, and each rule the decision
    // applied is shown after the commit.
    store.record(m_bracket->race, d.columns, m_when);
    for (const BracketRecord::Rule &rule : d.rules)
        stored.bracketMessages << rule.message;
}

void RunSaver::showLane(const LaneRun &run)
{
    // Target-time categories show total less the vehicle's target: 7.012 against 7.0 shows "Dif
    // Mosca: 0.012".
    if (run.targetTime())
        m_ctx.setText(Controls::lane("lbltmpDial", run.lane), targetText(run.targetDifference()));
    // A run below the minimum is switched from valid to disqualified on screen and on the
    // companions only now, after its rows are stored.
    if (run.belowMinimum()) {
        m_ctx.display.setVisible(QStringLiteral("imgStatus%1V").arg(run.lane), false);
        m_ctx.display.setVisible(QStringLiteral("imgStatus%1D").arg(run.lane), true);
        StateDisplay::setLaneStatus(m_ctx.state, m_ctx.display, run.lane, LaneStatus::Disqualified);
        m_ctx.send(QStringLiteral("Desclass") + run.lane + QLatin1Char(':'), QStringLiteral("s"));
    }
    if (run.lane == kA && m_ctx.reloadResults)
        m_ctx.reloadResults(kA);
}

void RunSaver::showSum(QChar lane, const std::optional<double> &sum)
{
    if (!sum)
        return;
    const QString text = JeepSums::text(*sum);
    m_ctx.setText(Controls::lane("lblSoma", lane), text);
    if (m_ctx.state.tvOn && m_ctx.tvSum)
        m_ctx.tvSum(lane, text);
    // The panel line is "X", the lane letter and the sum text; toPanel drops it while the panel is
    // off.
    m_ctx.toPanel(QStringLiteral("X") + lane + text);
}

void RunSaver::positions()
{
    for (const QChar lane : {kA, kB}) {
        const LaneState &st = m_ctx.state.lane(lane);
        const int position =
            CategoryPosition::PosicaoNaCategoria(m_ctx.db, m_ctx.state.codEvento, st.CodCateg, st.CodVeiculo);
        // A position of zero or less leaves the earlier shown position, and that value is what the
        // companions receive below.
        if (position > 0)
            StateDisplay::setPositionShown(m_ctx.state, m_ctx.display, lane, RaceFormats::formatPosition(position));
    }
    m_ctx.send(QStringLiteral("posA:"), m_ctx.state.laneA.positionShown);
    m_ctx.send(QStringLiteral("posB:"), m_ctx.state.laneB.positionShown);
    // "salvou:" carries the configured track side, or an empty text when there is no callback.
    m_ctx.send(QStringLiteral("salvou:"), m_ctx.trackSide ? m_ctx.trackSide() : QString());
}

void RunSaver::writeRunLog()
{
    try {
        RunLogFile::save(m_ctx.runLog);
    } catch (const RaceError &e) {
        // The rows are stored: a missing log file must not hold the next pairing.
        if (m_ctx.reportError)
            m_ctx.reportError(e.message());
    }
}

void RunSaver::afterCommit(const SavePlan &plan, const Stored &stored)
{
    // Training saves show no lane outcome. Sums, phase, positions, ticket, bracket messages, run
    // log and status bar follow for every save, and the next pairing opens last.
    if (!plan.training) {
        if (plan.storeA)
            showLane(plan.a);
        if (plan.storeB)
            showLane(plan.b);
    }
    showSum(kA, stored.sumA);
    showSum(kB, stored.sumB);
    StateDisplay::setPairingPhase(m_ctx.state, m_ctx.display, PairingPhase::Ready);
    positions();
    // A ticket prints only when the automatic-ticket box is checked and a printer callback is set.
    if (m_ctx.display.isChecked(QStringLiteral("cbTickAuto")) && m_ctx.printTicket)
        m_ctx.printTicket();
    for (const QString &message : stored.bracketMessages)
        m_ctx.dialogs.inform(message);
    writeRunLog();
    m_ctx.setText(QStringLiteral("StatusBar1Panel0"),
                  Clock::stamp() + QStringLiteral(": Salvou"));
    if (m_ctx.newPairing)
        m_ctx.newPairing();
}
