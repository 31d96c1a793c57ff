#include "race/CategoryPosition.h"

#include "data/RaceConnection.h"
#include "race/ConsoleState.h"
#include "race/RankingStatement.h"

#include <QSqlQuery>

int CategoryPosition::PosicaoNaCategoria(const RaceConnection &db, int codEvento, int codCategoria, int codVeiculo)
{
    // The printed classification's statement and tie order, so both give the same place.
    QSqlQuery q = db.exec(RankingStatement::bestRuns(RankingStatement::bestTotal()),
                          {{QStringLiteral("cod_evento"), codEvento}, {QStringLiteral("cod_categoria"), codCategoria}});
    int row = 0;
    while (q.next()) {
        ++row;
        if (q.value(0).toInt() == codVeiculo)
            return row;
    }
    return 0;
}

std::function<int(int, int)> CategoryPosition::forConsole(const RaceConnection &db, const ConsoleState &state)
{
    return [&db, &state](int codCategoria, int codVeiculo) {
        return PosicaoNaCategoria(db, state.codEvento, codCategoria, codVeiculo);
    };
}
