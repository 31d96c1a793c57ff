#pragma once

#include "data/RaceConnection.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

// A race database holding an event with the races the time pictures have to get right,
// a second event run at the same moments, and the inscriptions of two categories.
//
// Event 1 ("ETAPA TESTE/1", 5 March 2024, championship 1), D12 (1) and D11 (2):
//  10:00:00  #101 10.100 against #102 10.200, both valid: A wins
//  10:05:00  #103 10.300 against #104 10.300: a tie
//  10:10:00  #101 red light against #102 valid
//  10:15:00  lane B only: #105 disqualified
//  10:20:00  #101 (D12) against #106 (D11): two categories
//  10:25:00  lane A only: #101, while event 2 has a lane B run at that moment
// plus a Shark Tank copy of the first race and a lane saved with a total under 3 s.
class ImageFixture
{
public:
    explicit ImageFixture(const QString &suite) : db(suite)
    {
        if (!db.isReady())
            return;
        conn = std::make_unique<RaceConnection>(suite);
        conn->setSettings(db.settings());
        conn->open();
        db.exec("insert into campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) values (1, 'CAMPEONATO TESTE', 'N')");
        db.exec("insert into evento (CODIGO, EVENTO, DATA, COD_CAMPEONATO, COMPRIMENTO_PISTA) values "
                "(1, 'ETAPA TESTE/1', '2024-03-05', 1, 201), (2, 'OUTRA ETAPA', '2024-03-05', 1, 201)");
        db.exec("insert into organizador (CODIGO, ORGANIZADOR, COD_EVENTO_ABERTO) values (1, 'ORG', 1)");
        db.exec("insert into configuracao (CODIGO, EQUIPAMENTO, S_50M, S_100M) values (1, 'E', '50M', '100M')");
        db.exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, SHARKTANK) values "
                "(1, 'D12', 'DIANTEIRA 12.0', 1, 'N'), (2, 'D11', 'DIANTEIRA 11.0', 1, 'N'),"
                "(3, 'ST1', 'SHARK TANK', 1, 'S'), (4, 'VAZ', 'SEM INSCRITOS', 1, 'N')");
        db.exec("insert into veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO) values "
                "(11, '101', 1, 'GOL GTI', 'MARCOS ANTONIO FERRAZ'), (12, '102', 1, 'OPALA SS', 'RENATO DIAS'),"
                "(13, '103', 1, 'CHEVETTE', 'LUCIANA PRADO'), (14, '104', 1, 'FUSCA', 'JOSE CARLOS'),"
                "(15, '105', 1, 'CIVIC', 'THIAGO SALES'), (16, '106', 1, 'CORSA', 'ANDERSON MORAIS')");
        db.exec("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values "
                "(1, 1, 11, 'S'), (1, 1, 12, 'S'), (1, 1, 13, 'S'), (1, 1, 14, 'S'), (1, 1, 15, 'S'),"
                "(1, 1, 16, 'N'), (1, 2, 16, 'S'), (2, 1, 11, 'S')");
        run(1, 11, 1, "Esquerda", "Valido", "10:00:00", 10.100, 9.900, 1);
        run(1, 12, 1, "Direita", "Valido", "10:00:00", 10.200, 10.000, 1);
        run(1, 13, 1, "Esquerda", "Valido", "10:05:00", 10.300, 10.100, 2);
        run(1, 14, 1, "Direita", "Valido", "10:05:00", 10.300, 10.050, 2);
        run(1, 11, 1, "Esquerda", "Queimou", "10:10:00", 99.999, 9.500, 3);
        run(1, 12, 1, "Direita", "Valido", "10:10:01", 10.400, 10.200, 3);
        run(1, 15, 1, "Direita", "Desclass", "10:15:00", 9.000, 8.800, 4);
        run(1, 11, 1, "Esquerda", "Valido", "10:20:00", 10.000, 9.700, 5);
        run(1, 16, 2, "Direita", "Valido", "10:20:00", 11.500, 11.300, 1);
        run(1, 11, 1, "Esquerda", "Valido", "10:25:00", 10.050, 9.800, 6);
        run(2, 12, 1, "Direita", "Valido", "10:25:00", 10.600, 10.400, 1);
        run(1, 11, 3, "Esquerda", "Valido", "10:00:00", 10.100, 9.900, 1, "S");
        run(1, 13, 1, "Esquerda", "ErroFA", "10:30:00", 0.500, 0.000, QVariant());
    }

    bool ready() const { return db.isReady() && conn; }

    // One lane of a run; the other columns as the save writes them.
    void run(int event, int vehicle, int category, const char *lane, const char *status, const char *time, double total,
             double track, const QVariant &race, const char *sharkTank = "N", const char *heat = "1")
    {
        QSqlQuery q(conn->database());
        q.prepare("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, DATA,"
                  " HORA, REACAO, TPES, T100, TPISTA, TFINAL, VEL_FINAL, SHARKTANK, RACE) values (?, ?, ?, ?, ?, ?,"
                  " '2024-03-05', ?, 0.2, 1.8, 6.1, ?, ?, 180.5, ?, ?)");
        for (const QVariant &v : {QVariant(event), QVariant(vehicle), QVariant(category), QVariant(lane),
                                  QVariant(status), QVariant(heat), QVariant(time), QVariant(track), QVariant(total),
                                  QVariant(sharkTank), race})
            q.addBindValue(v);
        if (!q.exec())
            qFatal("fixture run: %s", qPrintable(q.lastError().text()));
    }

    // Every stored column of every run, so a test sees any write.
    QString runsChecksum()
    {
        QSqlQuery q = conn->exec(QStringLiteral("checksum table resultados extended"));
        return q.next() ? q.value(1).toString() : QString();
    }

    TestDatabase db;
    std::unique_ptr<RaceConnection> conn;
};
