#pragma once

#include "data/DataModule.h"
#include "support/TestDatabase.h"

// The event both end-to-end races run: championship 1, event 5, category D12 (3) and the
// cars 101 (JOAO DA SILVA) and 202 (MARIA SOUZA), on a station with the given equipment.
inline void insertTwoCarEvent(TestDatabase &db, const QString &equipment)
{
    db.exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'COPA TESTE', 'N')");
    db.exec("INSERT INTO evento (CODIGO, EVENTO, LOCAL, COD_CAMPEONATO) VALUES (5, 'ETAPA 1', 'AUTODROMO', 1)");
    db.exec("INSERT INTO configuracao (EQUIPAMENTO, LADO_PISTA) VALUES ('" + equipment + "', 'D')");
    db.exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TXT_PAINEL, MIN_PISTA_TOTAL, "
            "TREE_MODE, MATA_MATA, TREINO, NA_MOSCA, LISTA, SHARKTANK) "
            "VALUES (3, 'D12', 'DIANTEIRA 12', 1, 'D12', 'P', 0, 'N', 'N', 'N', 'N', 'N')");
    db.exec("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO, APELIDO) VALUES "
            "(1, '101', 1, 'CIVIC', 'JOAO DA SILVA', 'JOAO'), (2, '202', 1, 'GOL', 'MARIA SOUZA', 'MARIA')");
    db.exec("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) VALUES (5, 3, 1, 'S'), "
            "(5, 3, 2, 'S')");
}

// The data module as the start-up leaves it once that event is chosen.
inline void openTwoCarEvent(TDM &dm)
{
    dm.qryConfiguracao->open();
    dm.qryEvento->setParam("codigo", 5);
    dm.qryCampeonato->setParam("codigo", 1);
    dm.qryCampeonato->open();
}
