/*
 * Seeds a TestDatabase with one organiser and one configuration row, two championships with one
 * event each, eight categories, six vehicles and seventeen runs, all with explicit codes the
 * ranking tests can name. Runs 1 to 15 belong to event 1 of championship 1, and runs 16 and 17
 * belong to the flying-start event 2. The organiser's open event is set as the last step, once the
 * events exist.
 */
#pragma once

#include "support/TestDatabase.h"

// A championship whose runs cover what the rankings must get right: ties, training runs, a
// red light (99.999), invalid runs, a target hit to the millisecond, split times, a Shark
// Tank copy, a repeated and a blank SIGLA, a category with only training runs; and a
// flying-start championship.
//
// Category 1 "D12" by total: 11 (5.100), 14 (5.350, set first), 12 (5.350), 13 (5.400).
inline void loadClassificationFixture(TestDatabase &db)
{
    db.exec("insert into organizador (CODIGO, ORGANIZADOR, SITE, FONE, EMAIL) values "
            "(1, 'EQUIPE TESTE', 'www.exemplo.com.br', '1133334444', 'a@b.c')");
    db.exec("insert into configuracao (CODIGO, IMPRESSORA_TICKET, S_50M, S_100M, EQUIPAMENTO) values "
            "(1, '5', '60M', '100M', 'E')");
    // Championship 2 has LARG_LANCADA S, the flying start; its event has track length 402 against
    // 201 for event 1, and its two runs have REACAO and TPES of 0 but an entry speed in
    // VEL_INICIAL.
    db.exec("insert into campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) values "
            "(1, 'CAMPEONATO PAULISTA', 'N'), (2, 'LANÇADO', 'S')");
    db.exec("insert into evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO, COMPRIMENTO_PISTA) values "
            "(1, 'ETAPA SÃO JOSÉ', '2024-03-15', 'AUTÓDROMO', 1, 201), (2, 'ETAPA LANÇADA', '2024-04-20', 'PISTA', 2, 402)");
    // Categories 1 and 2 share SIGLA D12 and category 3 has an empty one; category 4 is the target
    // one (NA_MOSCA S), 6 the Shark Tank one, 5 has only a BATERIA T run, and 7 has no runs at
    // all.
    db.exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, ORDEM_LARGADA, NA_MOSCA, SHARKTANK) values "
            "(1, 'D12', 'DIANTEIRA 12', 1, 1, 'N', 'N'), (2, 'D12', 'DIANTEIRA 12 B', 1, 2, 'N', 'N'),"
            "(3, '', 'SEM SIGLA', 1, 3, 'N', 'N'), (4, 'OT', 'ONTARGET', 1, 4, 'S', 'N'),"
            "(5, 'TR', 'TREINO', 1, 5, 'N', 'N'), (6, 'ST', 'SHARK TANK', 1, 6, 'N', 'S'),"
            "(7, 'VAZ', 'VAZIA', 1, 7, 'N', 'N'), (8, 'L1', 'LANÇADOS', 2, 1, 'N', 'N')");
    // Vehicle 11 has the only accented city and the only team; every other EQUIPE is empty.
    db.exec("insert into veiculo (CODIGO, PLACA, PILOTO, VEICULO, CIDADE, EQUIPE, COD_CAMPEONATO) values "
            "(11, '11', 'ANA ÇÃO', 'GOL', 'SÃO PAULO', 'EQUIPE A', 1), (12, '12', 'BIA', 'UNO', 'SANTOS', '', 1),"
            "(13, '13', 'CAU', 'OPALA', 'ITU', '', 1), (14, '14', 'DANI', 'FUSCA', 'SOROCABA', '', 1),"
            "(15, '15', 'EDU', 'CIVIC', 'BAURU', '', 1), (16, '16', 'FABI', 'CORSA', 'FRANCA', '', 1)");
    // CODIGO gives the order the runs were made in.
    db.exec("insert into resultados (CODIGO, COD_EVENTO, COD_VEICULO, COD_CATEGORIA, BATERIA, STATUS, LADO_PISTA, HORA,"
            " REACAO, TPES, T50, T100, TPISTA, TFINAL, VEL_FINAL, VEL_INICIAL, TMP_ALVO, NA_MOSCA, SHARKTANK) values "
            "(1, 1, 14, 1, '1', 'Valido', 'Esquerda', '10:00:00', 0.150, 1.5, 2.30, 3.40, 5.200, 5.350, 180.0, 0, NULL, NULL, 'N'),"
            "(2, 1, 11, 1, '1', 'Valido', 'Direita', '10:00:00', 0.100, 1.4, 2.10, 3.20, 5.000, 5.100, 185.5, 0, NULL, NULL, 'N'),"
            "(3, 1, 12, 1, 'T', 'Valido', 'Esquerda', '09:00:00', 0.050, 1.1, 1.50, 2.50, 3.950, 4.000, 199.0, 0, NULL, NULL, 'N'),"
            "(4, 1, 12, 1, '1', 'Valido', 'Esquerda', '10:10:00', 0.200, 1.5, 2.25, 3.30, 5.150, 5.350, 181.0, 0, NULL, NULL, 'N'),"
            "(5, 1, 13, 1, '1', 'Queimou', 'Direita', '10:10:00', -0.050, 1.3, 2.00, 3.00, 5.000, 99.999, 190.0, 0, NULL, NULL, 'N'),"
            "(6, 1, 13, 1, '2', 'Valido', 'Direita', '10:20:00', 0.300, 1.6, 2.40, 3.35, 5.100, 5.400, 179.9, 0, NULL, NULL, 'N'),"
            "(7, 1, 11, 1, '2', 'Valido', 'Esquerda', '10:20:00', 0.400, 1.4, 2.20, 3.10, 4.900, 5.300, 186.4, 0, NULL, NULL, 'N'),"
            "(8, 1, 15, 1, '1', 'Desclass', 'Esquerda', '10:30:00', 0.100, 1.2, 2.00, 3.00, 4.900, 5.000, 188.0, 0, NULL, NULL, 'N'),"
            "(9, 1, 16, 4, '1', 'Valido', 'Esquerda', '11:00:00', 0.120, 1.9, 4.00, 6.00, 9.880, 10.000, 150.0, 0, 10.0, 0.0, 'N'),"
            "(10, 1, 11, 4, '1', 'Valido', 'Direita', '11:00:00', 0.500, 1.9, 4.00, 6.00, 9.512, 10.012, 170.0, 0, 10.0, 0.012, 'N'),"
            "(11, 1, 12, 4, '2', 'Valido', 'Esquerda', '11:10:00', 0.210, 1.9, 4.00, 6.00, 9.780, 9.990, 171.0, 0, 10.0, -0.010, 'N'),"
            "(12, 1, 11, 6, '2', 'Valido', 'Esquerda', '10:20:00', 0.400, 1.4, 2.20, 3.10, 4.900, 5.300, 186.4, 0, NULL, NULL, 'S'),"
            "(13, 1, 16, 2, '1', 'Valido', 'Direita', '12:00:00', 0.200, 1.7, 3.00, 4.00, 5.800, 6.000, 160.0, 0, NULL, NULL, 'N'),"
            "(14, 1, 15, 3, '1', 'Valido', 'Direita', '12:10:00', 0.300, 1.8, 3.10, 4.20, 6.700, 7.000, 155.0, 0, NULL, NULL, 'N'),"
            "(15, 1, 14, 5, 'T', 'Valido', 'Direita', '08:00:00', 0.300, 1.8, 3.10, 4.20, 6.700, 7.000, 155.0, 0, NULL, NULL, 'N'),"
            "(16, 2, 11, 8, '1', 'Valido', 'Esquerda', '13:00:00', 0.000, 0.0, 2.00, 3.00, 4.000, 4.000, 187.3, 120, NULL, NULL, 'N'),"
            "(17, 2, 12, 8, '1', 'Valido', 'Direita', '13:00:00', 0.000, 0.0, 2.10, 3.10, 4.100, 4.100, 180.0, 118, NULL, NULL, 'N')");
    // Event 1 becomes the open event. In category 1 the runs the ranking must ignore beat the
    // winner's 5.100: vehicle 12's 4.000 is BATERIA T and vehicle 15's 5.000 is Desclass, and
    // vehicle 13's red light stores 99.999 beside its valid 5.400. In category 4 NA_MOSCA is
    // TFINAL minus TMP_ALVO: 10.000 gives 0.0, 10.012 gives 0.012 and 9.990 gives -0.010. Run 12
    // repeats run 7 under category 6 with SHARKTANK S.
    db.exec("update organizador set COD_EVENTO_ABERTO = 1");
}
