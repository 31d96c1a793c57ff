/*
 * Fixtures for driver-entry tests. EntryWorld owns a test database and its connection and reseeds
 * the championship described below. EntryDesk builds a DriverEntry over that connection with
 * recorders in place of the companion, controller and lane panel, a scripted dialog box and a
 * virtual clock, and it collects focus requests and error messages. A test first calls open, and
 * then reset before building a desk. picked and forget clear the recordings, so assertions see
 * only what follows.
 */
#pragma once

#include "data/DataModule.h"
#include "data/RaceConnection.h"
#include "entry/DriverEntry.h"
#include "platform/Clock.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "support/Recorders.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Driver entry on a real database with a small championship: event 10 of championship 1,
// regular categories 100 (D12, numbered heats) and 101 (T8, heats without repeats), a
// target-time category 102, a handicap category 103 with automatic dial, a bracket
// category 104 and a list-round category 105; championship 2 has a category of its own.
// Vehicles 101 JOAO DA SILVA, 202 MARIA SOUZA, 303 PEDRO SILVEIRA, 404 ANA LIMA.
struct EntryWorld
{
    // Declared before conn, so the connection is destroyed first and the database outlives it.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;

    // Returns false when the test database is not ready, and conn is then left unset; callers
    // should stop there.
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
        // Every listed table is emptied first, so each test starts from exactly the rows inserted
        // below, whatever earlier tests added.
        for (const char *t : {"campeonato", "evento", "veiculo", "categoria", "inscricao", "resultados", "mata_mata",
                              "configuracao"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO) VALUES (1, 'COPA'), (2, 'OUTRA')");
        db->exec("INSERT INTO evento (CODIGO, EVENTO, COD_CAMPEONATO) VALUES (10, 'ETAPA 1', 1), (11, 'ETAPA 2', 1)");
        db->exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TXT_PAINEL, TEMPO_MINIMO, "
                 "MIN_PISTA_TOTAL, LISTA, MATA_MATA, TREINO, SHARKTANK, NA_MOSCA, BAT_SEQ, TREE_MODE, DIAL_AUTO) VALUES "
                 "(100, 'D12', 'DIANTEIRA 12', 1, 'D12XY', 12.5, 'P', 'N', 'N', 'N', 'N', 'N', 'S', 0, 'N'),"
                 "(101, 'T8', 'TRACAO 8', 1, 'T8', 8, 'T', 'N', 'N', 'N', 'N', 'N', 'N', 0, 'N'),"
                 "(102, 'ALV', 'ALVO', 1, 'ALVO', 0, 'T', 'N', 'N', 'N', 'N', 'S', 'S', 0, 'N'),"
                 "(103, 'HC', 'HANDICAP', 1, 'HCAP', 0, 'P', 'N', 'N', 'N', 'N', 'N', 'S', 2, 'S'),"
                 "(104, 'MM', 'MATA-MATA D12', 1, 'MM', 0, 'P', 'N', 'S', 'N', 'N', 'N', 'S', 0, 'N'),"
                 "(105, 'LR', 'LISTA', 1, 'LR', 0, 'P', 'S', 'A', 'N', 'N', 'N', 'S', 0, 'N'),"
                 "(200, 'XC', 'OUTRA CAT', 2, 'XC', 0, 'P', 'N', 'N', 'N', 'N', 'N', 'S', 0, 'N')");
        // Vehicle 5 has the same plate 101 as vehicle 1 but belongs to championship 2; vehicle 2
        // is the only one with a nonzero target time (6.5).
        db->exec("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, PILOTO, APELIDO, VEICULO, CELULAR, TMP_ALVO) VALUES "
                 "(1, '101', 1, 'JOAO DA SILVA', 'JOCA', 'OPALA', '(11) 98765-4321', 0),"
                 "(2, '202', 1, 'MARIA SOUZA', 'MARI', 'FUSCA', '21 9999-0000', 6.5),"
                 "(3, '303', 1, 'PEDRO SILVEIRA', 'PEDRINHO', 'CHEVETTE', '', 0),"
                 "(4, '404', 1, 'ANA LIMA', 'SILVINHA', 'GOL', '', 0),"
                 "(5, '101', 2, 'OUTRO PILOTO', '', 'UNO', '', 0)");
        // At event 10, vehicles 1 to 3 are in D12 and vehicle 3 is also in T8; vehicle 4 is
        // entered only at event 11.
        db->exec("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) VALUES "
                 "(10, 100, 1, 'S'), (10, 100, 2, 'S'), (10, 100, 3, 'S'), (10, 101, 3, 'S'), (11, 100, 4, 'S')");
        // A single configuration row, with 'E' for both equipment and track side.
        db->exec("INSERT INTO configuracao (CODIGO, EQUIPAMENTO, LADO_PISTA) VALUES (1, 'E', 'E')");
    }

    // The numbers go in unquoted; valid is quoted and defaults to "S", and "N" gives an invalid
    // entry.
    void inscribe(int event, int category, int vehicle, const char *valid = "S")
    {
        db->exec(QStringLiteral("INSERT INTO inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) "
                                "VALUES (%1, %2, %3, '%4')")
                     .arg(event)
                     .arg(category)
                     .arg(vehicle)
                     .arg(QLatin1String(valid)));
    }

    // A valid run of the event.
    void run(int category, int vehicle, double tpista, double tfinal, const char *heat = "1", int event = 10)
    {
        // Times are written with three decimals (6.5 becomes 6.500). The heat is quoted text, so
        // "1" and a named heat both fit.
        db->exec(QStringLiteral("INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, "
                                "TPISTA, TFINAL) VALUES (%1, %2, %3, 'Valido', '%4', %5, %6)")
                     .arg(event)
                     .arg(vehicle)
                     .arg(category)
                     .arg(QLatin1String(heat))
                     .arg(tpista, 0, 'f', 3)
                     .arg(tfinal, 0, 'f', 3));
    }
};

// One console's entry desk over the world: recorders for the companions, the controller
// and the lane display panel, scripted message boxes and a virtual clock.
struct EntryDesk
{
    // dm takes dialogs by reference; dialogs is declared before dm, so it is constructed first.
    explicit EntryDesk(RaceConnection &conn) : dm(conn, dialogs)
    {
        state.codCampeonato = 1;
        state.codEvento = 10;
        // Entry runs inside an open pairing, so each desk starts in that phase for event 10 of
        // championship 1.
        state.pairing = PairingPhase::Open; // drivers are entered into an open pairing
        // The context hands DriverEntry references to these members, and its error callback
        // appends to errors.
        entry = std::make_unique<DriverEntry>(EntryContext{state, display, companion, controller, dialogs, dm, &panel,
                                                           {}, [this](const QString &m) { errors << m; }});
        QObject::connect(entry.get(), &DriverEntry::focusRequested,
                         [this](const QString &control) { focus << control; });
    }

    // A category picked in a lane's picker, with what the pick sent forgotten.
    void picked(QChar lane, int category)
    {
        // The category is picked first and the recordings are cleared after, so tests see only the
        // effects of the entry that follows.
        entry->picker().pick(lane, category);
        forget();
    }

    // Clears every recorder, shown dialogs, focus requests and the clock's recorded pauses; errors
    // is kept.
    void forget()
    {
        companion.messages.clear();
        controller.writes.clear();
        panel.writes.clear();
        dialogs.shown.clear();
        focus.clear();
        clock.clearPauses();
    }

    // Sets the plate directly on DriverEntry, without any key events.
    void type(QChar lane, const QString &number) { entry->setPlate(lane, number); }
    QString text(const QString &control) const { return display.text(control); }

    // The clock is declared before clockScope, so it exists when the scope installs it.
    VirtualClock clock;
    ClockScope clockScope{clock};
    ScriptedDialogs dialogs;
    TDM dm;
    ConsoleState state;
    ConsoleDisplay display;
    RecordingCompanionSender companion;
    RecordingTextPort controller;
    RecordingTextPort panel;
    QStringList focus;
    QStringList errors;
    // Declared last, so it is destroyed first, before the members its context refers to.
    std::unique_ptr<DriverEntry> entry;
};
