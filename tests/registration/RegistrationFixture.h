/*
 * Shared setup for registration tests on a real database. open connects to a test database, or
 * returns false when it is not ready, and must succeed before reset. reset deletes every row of
 * the listed tables, reinserts the championship described below and points the program folder at a
 * new temporary folder. It then builds a fresh TDM over the connection and scripted dialogs, with
 * event 10 and championship 1 selected. count and text read a single value from a query, and
 * column collects one field from each row of a NamedQuery.
 */
#pragma once

#include "common/ProgramFolder.h"
#include "data/DataModule.h"
#include "data/RaceConnection.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A championship to edit on a real database: championship 1 "COPA" with event 10 current
// (championship 2 "OUTRA" has event 20), categories 100 D12 (order 1), 101 T8 (order 2),
// 102 ALV (no order), a bracket 104 MM seeded from D12 and a list-round pairing 105 ('A');
// category 200 belongs to championship 2. The program folder is a fresh temporary folder.
struct RegistrationWorld
{
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    ScriptedDialogs dialogs;
    // Declared after conn and dialogs, so it is destroyed before both.
    std::unique_ptr<TDM> dm;
    std::unique_ptr<QTemporaryDir> folder;

    bool open(const QString &suite)
    {
        db = std::make_unique<TestDatabase>(suite);
        if (!db->isReady())
            return false;
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
        return true;
    }

    void reset()
    {
        dm.reset();
        dialogs.shown.clear();
        dialogs.answers.clear();
        // Only rows are deleted, so the schema stays and each reset starts from the same data.
        for (const char *t : {"campeonato", "evento", "categoria", "inscricao", "resultados", "organizador"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A trigger a case may have added is dropped so it cannot act on the inserts below.
        db->exec("DROP TRIGGER IF EXISTS trg_test_refuse");
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA, PROSOLO) VALUES "
                 "(1, 'COPA', 'N', 'N'), (2, 'OUTRA', 'S', 'N')");
        db->exec("INSERT INTO evento (CODIGO, EVENTO, COD_CAMPEONATO, DATA) VALUES "
                 "(10, 'ETAPA 1', 1, '2025-03-08'), (20, 'ETAPA OUTRA', 2, '2025-04-12')");
        db->exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, ORDEM_LARGADA, "
                 "MIN_PISTA_TOTAL, MATA_MATA_QUANT, CATEG_PAI) VALUES "
                 "(100, 'D12', 'DIANTEIRA 12', 1, 'N', 1, 'P', NULL, NULL),"
                 "(101, 'T8', 'TRACAO 8', 1, 'N', 2, 'T', NULL, NULL),"
                 "(102, 'ALV', 'ALVO', 1, 'N', NULL, 'P', NULL, NULL),"
                 "(104, 'MM', 'MATA-MATA D12', 1, 'S', 1, 'P', 8, 100),"
                 "(105, 'LR', 'LISTA RODADA', 1, 'A', 3, 'P', NULL, NULL),"
                 "(200, 'XC', 'OUTRA CAT', 2, 'N', 1, 'P', NULL, NULL)");
        db->exec("INSERT INTO organizador (CODIGO, ORGANIZADOR, FONE, CONTROLEWEB, COD_EVENTO_ABERTO, OP_MONITOR) "
                 "VALUES (1, 'EQUIPE ZAK', '41 3333-4444', 'chave-123', 10, 2)");
        // Replacing the pointer deletes the previous temporary folder and its files, so each reset
        // gets an empty program folder.
        folder = std::make_unique<QTemporaryDir>();
        ProgramFolder::setPath(folder->path());
        dm = std::make_unique<TDM>(*conn, dialogs);
        // The console's state after the event choice: championship 1, event 10.
        dm->qryEvento->setParam("codigo", 10);
        dm->qryCampeonato->setParam("codigo", 1);
        dm->qryCampeonato->open();
        dm->qryOrganizador->open();
    }

    // Both expect the query to yield one value; toInt gives 0 for a null or non-numeric result.
    int count(const QString &sql) { return db->scalar(sql).toInt(); }
    QString text(const QString &sql) { return db->scalar(sql).toString(); }

    static QStringList column(const NamedQuery &list, const char *field)
    {
        QStringList out;
        for (int i = 0; i < list.rowCount(); ++i)
            out << list.rowAt(i).value(field).toString();
        return out;
    }
};
