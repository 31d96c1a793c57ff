/*
 * Builds the shared starting state for start-up tests. setUp seeds championships, events,
 * organizer, configuration, users and vehicles into a fresh TestDatabase, opens the
 * RaceConnection, and only then creates the TDM on it. setUp returns false and leaves dm empty
 * when the database is not ready or the connection will not open.
 */
#pragma once

#include "data/DataModule.h"
#include "data/RaceConnection.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <memory>

// A fresh race database with three championships and five events, a data module on it, and
// the login users. Event 12 is the most recent; event 14 the oldest.
struct StartupFixture
{
    explicit StartupFixture(const QString &suite) : db(suite) {}

    bool setUp()
    {
        if (!db.isReady())
            return false;
        // A doubled single quote is SQL's escape for an apostrophe, so these names each carry one.
        db.exec("INSERT INTO campeonato (CODIGO, CAMPEONATO) VALUES (1, 'COPA SUL 2026'), "
                "(2, 'TORNEIO D''AGUA'), (3, 'LIGA NITRO')");
        db.exec("INSERT INTO evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO) VALUES "
                "(10, 'ETAPA 1 - ABERTURA', '2026-03-01', 'AUTODROMO NORTE', 1), "
                "(11, 'ETAPA 2 - FINAL', '2026-05-10', 'AUTODROMO SUL', 1), "
                "(12, 'PROVA D''AGUA', '2026-06-20', 'LAGOA', 2), "
                "(13, 'NOITE 50% OFF', '2026-04-01', 'PISTA 3', 3), "
                "(14, 'NOITE 50 OFF', '2026-02-01', 'PISTA 3', 3)");
        db.exec("INSERT INTO organizador (CODIGO, ORGANIZADOR, COD_EVENTO_ABERTO) VALUES (1, 'EQUIPE', 10)");
        db.exec("INSERT INTO configuracao (CODIGO, EQUIPAMENTO, IDIOMA) VALUES (1, 'E', 'PORT')");
        // Passwords are stored as SHA2-256 hashes, and one user is inactive.
        db.exec("INSERT INTO usuarios (usuario, valorprinc, ativo) VALUES "
                "('OPERADOR', SHA2('12345', 256), 1), ('supervisor', SHA2('Senha9', 256), 1), "
                "('INATIVO', SHA2('abc', 256), 0)");
        db.exec("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, PILOTO) VALUES "
                "(1, '101', 1, 'A'), (2, '102', 1, 'B'), (3, '201', 2, 'C')");
        connection.setSettings(db.settings());
        QString error;
        // The reason for the failure is dropped; callers only see false.
        if (!connection.tryOpen(&error))
            return false;
        dm = std::make_unique<TDM>(connection, dialogs);
        return true;
    }

    // Members are built in declaration order, so the database exists before the connection. dm,
    // declared last, is destroyed before the connection it uses.
    TestDatabase db;
    RaceConnection connection;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
};
