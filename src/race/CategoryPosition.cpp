/*
 * Finds a vehicle's place with two statements: first its best run under the ranking order, then
 * the number of cars ahead of that run. forConsole binds the current event into a closure.
 */
#include "race/CategoryPosition.h"

#include "data/RaceConnection.h"
#include "race/ConsoleState.h"
#include "race/RankingStatement.h"

#include <QSqlQuery>

int CategoryPosition::PosicaoNaCategoria(const RaceConnection &db, int codEvento, int codCategoria, int codVeiculo)
{
    // The printed classification's order and ties, counted rather than ranked: a save must
    // not rank every run of a big category twice.
    const RankingStatement::Order order = RankingStatement::bestTotal();
    QVariantMap bind{{QStringLiteral("cod_evento"), codEvento},
                     {QStringLiteral("cod_categoria"), codCategoria},
                     {QStringLiteral("cod_veiculo"), codVeiculo}};
    QSqlQuery best = db.exec(RankingStatement::bestRunOf(order), bind);
    // No best run means no place, so the result is 0.
    if (!best.next())
        return 0;
    bind.insert(QStringLiteral("valor"), best.value(0));
    // The second statement gets the best run's value and code next to the three keys. If it counts
    // 2 cars ahead, the place is 3.
    bind.insert(QStringLiteral("codigo"), best.value(1));
    QSqlQuery ahead = db.exec(RankingStatement::carsAhead(order), bind);
    return ahead.next() ? ahead.value(0).toInt() + 1 : 0;
}

std::function<int(int, int)> CategoryPosition::forConsole(const RaceConnection &db, const ConsoleState &state)
{
    // Captures db and state by reference, so both must outlive the function. codEvento is read at
    // each call, so the closure follows a change of event.
    return [&db, &state](int codCategoria, int codVeiculo) {
        return PosicaoNaCategoria(db, state.codEvento, codCategoria, codVeiculo);
    };
}
