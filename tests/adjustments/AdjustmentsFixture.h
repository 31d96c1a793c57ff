/*
 * A test fixture that opens a fresh test database and a RaceConnection to it. It seeds two
 * championships, their three events and four vehicles. Tests use its helpers to insert runs and to
 * read single columns back. open must succeed before any other member is used, because the helpers
 * dereference db and conn. Categories are not seeded here; each suite inserts its own.
 */
#pragma once

#include "data/RaceConnection.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

#include <memory>

// A championship with its event, vehicles and categories on a fresh database; each test adds
// its runs.
struct AdjustmentsFixture
{
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    ScriptedDialogs dialogs;

    bool open(const char *suite)
    {
        db = std::make_unique<TestDatabase>(QString::fromLatin1(suite));
        if (!db->isReady())
            return false;
        // The connection name carries the suite name, so each suite gets its own connection name.
        conn = std::make_unique<RaceConnection>(QStringLiteral("race_") + QString::fromLatin1(suite));
        conn->setSettings(db->settings());
        conn->open();
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA, PROSOLO) VALUES "
                 "(1, 'ARRANCADA', 'N', 'N'), (2, 'PRO SOLO', 'N', 'S')");
        db->exec("INSERT INTO evento (CODIGO, EVENTO, COD_CAMPEONATO, DATA) VALUES "
                 "(10, 'ETAPA 1', 1, '2026-03-01'), (11, 'ETAPA 2', 1, '2026-04-01'), (20, 'SOLO', 2, '2026-03-01')");
        // The phones differ on purpose: vehicle 1 has a full number, vehicle 2 only " - ", vehicle
        // 3 NULL, and vehicle 4 (championship 2) bare digits.
        db->exec("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, PILOTO, APELIDO, VEICULO, CELULAR) VALUES "
                 "(1, '101', 1, 'JOAO DA SILVA', 'JOCA', 'OPALA', '(11) 99999-0000'), "
                 "(2, '202', 1, 'MARIA SOUZA', 'MARI', 'FUSCA', ' - '), "
                 "(3, '303', 1, 'PEDRO LIMA', 'PEDRINHO', 'GOL', NULL), "
                 "(4, '404', 2, 'ANA COSTA', 'ANA', 'UNO', '11988887777')");
        return true;
    }

    void clearRuns() { db->exec("DELETE FROM resultados"); }

    // A run with the given values; returns its CODIGO.
    int run(int event, int vehicle, int category, const QString &status, double tpista, double tfinal,
            double reacao = 0.150, const QString &extra = QString(), const QString &extraValues = QString())
    {
        // extra and extraValues add more column names and values to the insert, each with a
        // leading comma only when it is not empty. The times use 17 significant digits so each
        // double round-trips through the SQL text.
        db->exec(QStringLiteral("INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, TPISTA, "
                                "TFINAL, REACAO, BATERIA, LADO_PISTA, DATA, HORA%1) VALUES (%2, %3, %4, '%5', %6, %7, "
                                "%8, '1', 'Esquerda', '2026-03-01', '10:00:00'%9)")
                     .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra)
                     .arg(event)
                     .arg(vehicle)
                     .arg(category)
                     .arg(status)
                     .arg(tpista, 0, 'g', 17)
                     .arg(tfinal, 0, 'g', 17)
                     .arg(reacao, 0, 'g', 17)
                     .arg(extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues));
        // The newest CODIGO is taken as the run just inserted. This relies on runs being inserted
        // one at a time through this fixture.
        return db->scalar("SELECT MAX(CODIGO) FROM resultados").toInt();
    }

    QVariant column(int run, const char *column)
    {
        // The column name goes into the SQL text as given, so callers pass plain column names.
        return db->scalar(QStringLiteral("SELECT %1 FROM resultados WHERE CODIGO=%2").arg(QString::fromLatin1(column)).arg(run));
    }
};
