#include "race/CategoryPosition.h"

#include "data/RaceConnection.h"
#include "race/ConsoleState.h"

#include <QSqlQuery>

int CategoryPosition::PosicaoNaCategoria(const RaceConnection &db, int codEvento, int codCategoria, int codVeiculo)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT RESULTADOS.COD_VEICULO, min(tfinal) as min\n"
                                         "FROM RESULTADOS\n"
                                         "where COD_EVENTO=:cod_evento\n"
                                         "AND ( RESULTADOS.COD_CATEGORIA= :cod_categoria)\n"
                                         "AND ( RESULTADOS.BATERIA<> 'T')\n"
                                         "and tfinal>0\n"
                                         "and status='Valido'\n"
                                         "GROUP BY RESULTADOS.COD_VEICULO\n"
                                         "ORDER BY  min(tfinal) "),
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
