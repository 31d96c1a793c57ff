/*
 * Builds the whole receive path for tree tests: a TreeReceiver fed raw bytes hands them to a
 * TreeMessageHandler whose context points at recording ports, log lists and lambdas that count or
 * store callbacks. Each test can then read back what was sent, shown or logged. The ClockScope
 * member installs the virtual clock for the fixture's lifetime. Tests set state fields, feed setup
 * lines, call clearRecords and then feed the line under test. The two free helpers turn console
 * state and TV writes into values that data tables can compare.
 */
#pragma once

#include "common/LogList.h"
#include "common/ProgramFolder.h"
#include "common/RaceFormats.h"
#include "platform/Clock.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "support/Recorders.h"
#include "tree/TreeMessageHandler.h"
#include "tree/TreeReceiver.h"

#include <QTemporaryDir>

#include <memory>

// The receive path wired to recorders: panel and TV in use, ',' as decimal separator, a
// virtual clock and a temporary program folder.
struct TreeFixture
{
    TreeFixture()
    {
        // The separator and program folder are set before the handler is built, so every line fed
        // through this fixture sees them.
        RaceFormats::setDecimalSeparator(QLatin1Char(','));
        ProgramFolder::setPath(folder.path());
        state.panelOn = true;
        state.tvOn = true;
        // Launched-start rows rely on this limit: a speed of 300 is accepted, while 360 or 562
        // burn the lane.
        state.campeonato.maxLaunchSpeed = 300;
        handler = std::make_unique<TreeMessageHandler>(TreeMessageContext{
            .state = state,
            .display = display,
            .companion = companion,
            .controller = controller,
            .panel = &panel,
            .tv = &tv,
            .debugLog = debugLog,
            .runLog = runLog,
            .rxDebugLog = rxDebugLog,
            .position =
                [this](int categoria, int veiculo) {
                    // Each position query is recorded and answered with whatever the test stored
                    // in position. With the default 0, the line table expects lblPosA to show
                    // "99º".
                    positionCalls.append({categoria, veiculo});
                    return position;
                },
            .startTreeAnimation = [this] { ++animationsStarted; },
            .reportError = [this](const QString &m) { reportedErrors.append(m); },
        });
        // The receiver is built from *handler. Because it is declared after handler, it is also
        // destroyed before it.
        receiver = std::make_unique<TreeReceiver>(*handler);
    }

    // Bytes go in unchanged, so tests can split a line across reads or end it with "\r\n". line()
    // only adds '\n' after a Latin-1 conversion.
    void feed(const QByteArray &bytes) { receiver->onBytes(bytes); }
    void line(const QString &text) { feed(text.toLatin1() + '\n'); }
    void lines(const QStringList &texts)
    {
        for (const QString &t : texts)
            line(t);
    }

    // Only the recorded outputs and pauses are cleared. State, logs, display labels,
    // animationsStarted and reportedErrors keep whatever the setup lines left.
    void clearRecords()
    {
        companion.messages.clear();
        controller.writes.clear();
        panel.writes.clear();
        tv.texts.clear();
        tv.backgrounds.clear();
        clock.clearPauses();
        positionCalls.clear();
    }

    QTemporaryDir folder;
    // Receiver tests read this start time back as the "14:30:07#" prefix of log lines.
    VirtualClock clock{QDateTime(QDate(2026, 3, 5), QTime(14, 30, 7))};
    // Declared after clock, so the scope is built from an existing clock and ends before the clock
    // is destroyed.
    ClockScope clockScope{clock};
    ConsoleState state;
    ConsoleDisplay display;
    RecordingCompanionSender companion;
    RecordingTextPort controller;
    RecordingTextPort panel;
    RecordingTvDisplay tv;
    LogList debugLog;
    LogList runLog;
    LogList rxDebugLog;
    int position = 0;
    QList<QPair<int, int>> positionCalls;
    int animationsStarted = 0;
    QStringList reportedErrors;
    std::unique_ptr<TreeMessageHandler> handler;
    std::unique_ptr<TreeReceiver> receiver;
};

// A lane or console field by name ("A.Reacao", "VersaoArvore", "scoreboardOn"), for data tables.
inline QVariant stateField(const ConsoleState &s, const QString &name)
{
    // Any name not starting with "B." reads laneA. The lane branch is only taken for "A." or "B."
    // names, so mid(2) matters only there.
    const LaneState &l = name.startsWith("B.") ? s.laneB : s.laneA;
    const QString f = name.mid(2);
    if (name.startsWith("A.") || name.startsWith("B.")) {
        if (f == "redLight") return l.redLight;
        if (f == "Reacao") return l.Reacao;
        if (f == "Pes60") return l.Pes60;
        if (f == "Parcial1") return l.Parcial1;
        if (f == "Parcial2") return l.Parcial2;
        if (f == "TempoTrap") return l.TempoTrap;
        if (f == "Pista") return l.Pista;
        if (f == "Total") return l.Total;
        if (f == "VelFinal") return l.VelFinal;
        if (f == "VelParc1") return l.VelParc1;
        if (f == "VelParc2") return l.VelParc2;
        if (f == "VelInicial") return l.VelInicial;
    }
    if (name == "AF") return s.AF;
    if (name == "AG") return s.AG;
    if (name == "AH") return s.AH;
    if (name == "VersaoArvore") return s.VersaoArvore;
    // Track and Total map to their names; any other mode gives an empty string.
    if (name == "scoreboardMode")
        return s.scoreboardMode == ScoreboardMode::Track ? "Track" : s.scoreboardMode == ScoreboardMode::Total ? "Total" : "";
    if (name == "scoreboardOn") return s.scoreboardOn;
    if (name == "guardBeam") return s.guardBeam;
    if (name == "autoStart") return s.autoStart;
    if (name == "EstadoStageA") return s.EstadoStageA;
    if (name == "EstadoGuardA") return s.EstadoGuardA;
    if (name == "BufferRx") return s.BufferRx;
    // An unknown name aborts the run, so a mistyped field in a data table cannot pass silently.
    qFatal("unknown field %s", qPrintable(name));
    return {};
}

// Joins each recorded TV write as "control=text" in write order, e.g. "lblTempoA=0.456".
inline QStringList tvTexts(const RecordingTvDisplay &tv)
{
    QStringList out;
    for (const auto &t : tv.texts)
        out << t.first + "=" + t.second;
    return out;
}
