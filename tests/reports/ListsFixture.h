/*
 * Seeds a TestDatabase for the printed-list tests: one organiser, one championship with two
 * events, seven categories, six vehicles, their inscriptions, twenty-five runs, Jeep totals and
 * disqualification records. Almost all rows are in event 1; event 2 holds only run 115, one
 * inscription, one Jeep total and one disqualification, which lists for event 1 must leave out.
 * Codes are explicit so tests can name runs and vehicles, and the disqualification rows point back
 * at run codes in resultados.
 */
#pragma once

#include "support/TestDatabase.h"

// An event whose runs cover what the printed lists must get right: a Shark Tank copy faster
// than any real run, training, red-light, disqualified and error runs, a target hit by a
// disqualified run, a tie on the target, another event's better run, an organiser pointing
// at that other event, one-word names, blank nicknames, a category without start order,
// practice runs of cars with and without a category of their own, Jeep sums over a minute,
// and disqualifications with and without their own SIGLA.
inline void loadListsFixture(TestDatabase &db)
{
    // The organiser's open event is 2, while the runs the lists are about are in event 1.
    db.exec("insert into organizador (CODIGO, ORGANIZADOR, SITE, FONE, EMAIL, COD_EVENTO_ABERTO) values "
            "(1, 'EQUIPE TESTE', 'www.exemplo.com.br', '1133334444', 'a@b.c', 2)");
    // Ticket printer 8 and an S_100M label of 330FT, where the classification data has 5 and 100M.
    db.exec("insert into configuracao (CODIGO, IMPRESSORA_TICKET, S_50M, S_100M, EQUIPAMENTO) values "
            "(1, '8', '60M', '330FT', 'E')");
    db.exec("insert into campeonato (CODIGO, CAMPEONATO, PATROCINADOR, LARG_LANCADA) values "
            "(1, 'CAMPEONATO PAULISTA', 'PATROCÍNIO TESTE', 'N')");
    db.exec("insert into evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO, COMPRIMENTO_PISTA) values "
            "(1, 'ETAPA SÃO JOSÉ', '2024-05-10', 'AUTÓDROMO', 1, 201), (2, 'OUTRA ETAPA', '2024-06-10', 'PISTA', 1, 201)");
    // Category 1 carries a track record; 3 and 4 have no ORDEM_LARGADA; 4 is the training one
    // (TREINO S), 5 the Shark Tank one, 6 the one the result_jeep rows use, and 7 has MATA_MATA S.
    db.exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, ORDEM_LARGADA, NA_MOSCA, SHARKTANK, TREINO,"
            " MATA_MATA, RECORD_TEMPO, RECORD_PILOTO) values "
            "(1, 'D12', 'DIANTEIRA 12', 1, 2, 'N', 'N', 'N', 'N', 12.004, 'ANA LIMA'),"
            "(2, 'OT', 'ONTARGET', 1, 1, 'S', 'N', 'N', 'N', NULL, NULL),"
            "(3, 'ZZ', 'SEM ORDEM', 1, NULL, 'N', 'N', 'N', 'N', NULL, NULL),"
            "(4, 'TR', 'TREINO LIVRE', 1, NULL, 'N', 'N', 'S', 'N', NULL, NULL),"
            "(5, 'ST', 'SHARK TANK', 1, 3, 'N', 'S', 'N', 'N', NULL, NULL),"
            "(6, 'JP', 'JEEP', 1, 4, 'N', 'N', 'N', 'N', NULL, NULL),"
            "(7, 'MM', 'MATA-MATA', 1, 5, 'N', 'N', 'N', 'S', NULL, NULL)");
    // Vehicles 21, 24 and 26 have one-word names, 23's name is padded with spaces and its nickname
    // is only blanks, 24's PLACA A1 is not a number, and 24 to 26 have no team.
    db.exec("insert into veiculo (CODIGO, PLACA, PILOTO, APELIDO, VEICULO, CIDADE, EQUIPE, COD_CAMPEONATO) values "
            "(21, '9', 'JOAO', NULL, 'GOL', 'ITU', 'EQUIPE B', 1),"
            "(22, '10', 'MARIA DA SILVA SANTOS', 'MARIAZINHA', 'OPALA', 'SÃO PAULO', 'EQUIPE A', 1),"
            "(23, '2', ' PEDRO ALVES ', '  ', 'FUSCA', 'SANTOS', 'EQUIPE C', 1),"
            "(24, 'A1', 'ZECA', NULL, 'UNO', 'BAURU', NULL, 1),"
            "(25, '30', 'LUCAS LIMA', NULL, 'CIVIC', 'FRANCA', NULL, 1),"
            "(26, '40', 'BETO', NULL, 'CORSA', 'OSASCO', NULL, 1)");
    // Vehicle 25 is inscribed in category 1 with VALIDO N and validly in 3; 22 is in categories 1,
    // 2 and 7; 26 is in the training category in event 1 but in category 1 only in event 2.
    db.exec("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values "
            "(1, 1, 21, 'S'), (1, 1, 22, 'S'), (1, 1, 23, 'S'), (1, 1, 24, 'S'), (1, 1, 25, 'N'),"
            "(1, 4, 21, 'S'), (1, 7, 22, 'S'), (1, 2, 22, 'S'), (1, 3, 25, 'S'), (1, 4, 26, 'S'), (2, 1, 26, 'S')");
    // In category 1 the best valid run is 107 at 5.1, with T100 0, yet Shark Tank run 108 at 4.1,
    // training run 105 at 4.0 and disqualified 104 at 4.9 are faster. On target, NA_MOSCA is
    // TFINAL minus TMP_ALVO: disqualified 110 (0.01) and valid 113 (-0.01) are equally far off,
    // 114 (0.001) is closest but marked SHARKTANK S, 111 and 112 tie at 0.03, and event 2's run
    // 115 hits 0.0. Run 121 has a 0.5 bonus and 1.0 penalty; 125 is dated the day before its
    // event.
    db.exec("insert into resultados (CODIGO, COD_EVENTO, COD_VEICULO, COD_CATEGORIA, BATERIA, STATUS, LADO_PISTA, DATA,"
            " HORA, REACAO, TPES, T50, T100, TPISTA, TFINAL, VEL_FINAL, TMP_ALVO, NA_MOSCA, SHARKTANK, TBONUS, TPENALIZACAO)"
            " values "
            "(101, 1, 21, 1, '1', 'Valido', 'Esquerda', '2024-05-10', '10:00:00', 0.2, 1.2, 2.0, 3.3, 5.3, 5.5, 150.0, NULL, NULL, 'N', NULL, NULL),"
            "(102, 1, 22, 1, '1', 'Valido', 'Direita', '2024-05-10', '10:00:00', 0.1, 1.3, 2.1, 3.4, 5.1, 5.2, 151.0, NULL, NULL, 'N', NULL, NULL),"
            "(103, 1, 23, 1, '1', 'Queimou', 'Esquerda', '2024-05-10', '10:05:00', -0.1, 1.1, 2.0, 3.2, 5.0, 99.999, 152.0, NULL, NULL, 'N', NULL, NULL),"
            "(104, 1, 23, 1, '2', 'Desclass', 'Direita', '2024-05-10', '10:10:00', 0.2, 1.0, 1.9, 3.0, 4.7, 4.9, 160.0, NULL, NULL, 'N', NULL, NULL),"
            "(105, 1, 21, 1, 'T', 'Valido', 'Esquerda', '2024-05-10', '09:00:00', 0.1, 1.0, 1.9, 3.0, 3.9, 4.0, 170.0, NULL, NULL, 'N', NULL, NULL),"
            "(106, 1, 24, 1, '1', 'ErroFA', 'Esquerda', '2024-05-10', '10:15:00', 0.3, 0, 0, 0, 0, 0, 0, NULL, NULL, 'N', NULL, NULL),"
            "(107, 1, 22, 1, '2', 'Valido', 'Esquerda', '2024-05-10', '10:20:00', 0.2, 1.5, 2.2, 0, 4.9, 5.1, 153.0, NULL, NULL, 'N', NULL, NULL),"
            "(108, 1, 21, 5, '2', 'Valido', 'Direita', '2024-05-10', '10:10:00', 0.2, 1.0, 1.9, 3.0, 3.9, 4.1, 160.0, NULL, NULL, 'S', NULL, NULL),"
            "(109, 1, 22, 2, '1', 'Valido', 'Esquerda', '2024-05-10', '11:00:00', 0.3, 2.0, 4.0, 6.0, 9.75, 10.05, 140.0, 10.0, 0.05, 'N', NULL, NULL),"
            "(110, 1, 22, 2, '2', 'Desclass', 'Esquerda', '2024-05-10', '11:10:00', 0.3, 2.0, 4.0, 6.0, 9.71, 10.01, 140.0, 10.0, 0.01, 'N', NULL, NULL),"
            "(111, 1, 21, 2, '1', 'Valido', 'Direita', '2024-05-10', '11:20:00', 0.3, 2.0, 4.0, 6.0, 9.73, 10.03, 140.0, 10.0, 0.03, 'N', NULL, NULL),"
            "(112, 1, 21, 2, '2', 'Valido', 'Direita', '2024-05-10', '11:30:00', 0.3, 2.0, 4.0, 6.0, 9.73, 10.03, 140.0, 10.0, 0.03, 'N', NULL, NULL),"
            "(113, 1, 23, 2, '1', 'Valido', 'Esquerda', '2024-05-10', '11:40:00', 0.3, 2.0, 4.0, 6.0, 9.69, 9.99, 140.0, 10.0, -0.01, 'N', NULL, NULL),"
            "(114, 1, 24, 2, '1', 'Valido', 'Direita', '2024-05-10', '11:40:00', 0.3, 2.0, 4.0, 6.0, 9.701, 10.001, 140.0, 10.0, 0.001, 'S', NULL, NULL),"
            "(115, 2, 22, 2, '1', 'Valido', 'Esquerda', '2024-06-10', '11:00:00', 0.3, 2.0, 4.0, 6.0, 9.7, 10.0, 140.0, 10.0, 0.0, 'N', NULL, NULL),"
            "(116, 1, 21, 4, '1', 'Valido', 'Esquerda', '2024-05-10', '12:00:00', 0.2, 1.5, 2.5, 4.0, 5.8, 6.0, 130.0, NULL, NULL, 'N', NULL, NULL),"
            "(117, 1, 21, 4, '2', 'Valido', 'Esquerda', '2024-05-10', '12:10:00', 0.2, 1.5, 2.5, 4.0, 5.6, 5.8, 131.0, NULL, NULL, 'N', NULL, NULL),"
            "(118, 1, 22, 4, '1', 'Valido', 'Direita', '2024-05-10', '12:20:00', 0.2, 1.5, 2.5, 4.0, 6.3, 6.5, 129.0, NULL, NULL, 'N', NULL, NULL),"
            "(119, 1, 25, 4, '1', 'Valido', 'Direita', '2024-05-10', '12:30:00', 0.2, 1.5, 2.5, 4.0, 6.0, 6.2, 129.0, NULL, NULL, 'N', NULL, NULL),"
            "(120, 1, 26, 4, '1', 'Valido', 'Esquerda', '2024-05-10', '12:40:00', 0.2, 1.5, 2.5, 4.0, 7.3, 7.5, 120.0, NULL, NULL, 'N', NULL, NULL),"
            "(121, 1, 22, 6, '1', 'Valido', 'Esquerda', '2024-05-10', '13:00:00', 0.2, 1.5, 2.5, 4.0, 9.676, 9.876, 110.0, NULL, NULL, 'N', 0.5, 1.0),"
            "(122, 1, 22, 6, '1', 'ErroFA', 'Direita', '2024-05-10', '13:00:00', 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 'N', NULL, NULL),"
            "(123, 1, 22, 6, 'T', 'Valido', 'Direita', '2024-05-10', '08:00:00', 0.2, 1.5, 2.5, 4.0, 9.3, 9.5, 110.0, NULL, NULL, 'N', NULL, NULL),"
            "(124, 1, 24, 4, '1', 'Valido', 'Direita', '2024-05-10', '12:50:00', 0.2, 1.5, 2.5, 4.0, 6.8, 7.0, 120.0, NULL, NULL, 'N', NULL, NULL),"
            "(125, 1, 25, 3, '1', 'Valido', 'Esquerda', '2024-05-09', '18:00:00', 0.2, 1.5, 2.5, 4.0, 6.6, 6.8, 125.0, NULL, NULL, 'N', NULL, NULL)");
    // Vehicle 21's total of 65.432 seconds is over a minute, 1:05.432; vehicle 22 has two heats,
    // 19.876 and 21.0; vehicle 23 totals 0 in event 1 and has its only nonzero total in event 2.
    db.exec("insert into result_jeep (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, BATERIA, TOTAL_SEC) values "
            "(1, 21, 6, '1', 65.432), (1, 22, 6, '1', 19.876), (1, 22, 6, '2', 21.0), (1, 23, 6, '1', 0), (2, 23, 6, '1', 5.0)");
    // Run 104 is disqualified without a SIGLA of its own and 110 with XY; the third row refers to
    // run 115 of event 2, whose own STATUS is Valido.
    db.exec("insert into desclassicados (COD_EVENTO, COD_RESULTADO, MOTIVO, COD_CATEGORIA, COD_PILOTO, BATERIA, TFINAL, SIGLA) values "
            "(1, 104, 'ABAIXO DO MINIMO', 1, 23, '2', 4.9, NULL),"
            "(1, 110, 'QUEIMOU A LINHA', 2, 22, '2', 10.01, 'XY'),"
            "(2, 115, 'OUTRO EVENTO', 2, 22, '1', 10.0, NULL)");
}
