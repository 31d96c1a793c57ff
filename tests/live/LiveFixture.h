/*
 * Sets up the receiving side of a live-page test: a TreeFixture console, a LiveBoard watching its
 * state and display, and a LiveServer on a free port. The server's page, state JSON and snapshot
 * event all come from that board. The board's events feed the server's broadcast, so each line
 * given to tree.line reaches the open streams. Tests call enterDrivers before race so the lanes
 * have vehicles and driver names.
 */
#pragma once

#include "live/LiveBoard.h"
#include "live/LivePage.h"
#include "live/LiveServer.h"
#include "race/StateDisplay.h"
#include "support/FreePorts.h"
#include "tree/TreeFixture.h"

#include "RunGenerator.h"

#include <QJsonDocument>

#include <random>

// The console's receive path with the live page served from its labels on a free port.
struct LiveFixture
{
    LiveFixture()
    {
        server.setPort(freeTcpPort());
        server.page = [] { return LivePage::html(Language::Portuguese); };
        // Both callbacks read the board when a request arrives, not when the fixture is built.
        server.stateJson = [this] { return QJsonDocument(board.snapshot()).toJson(QJsonDocument::Compact); };
        server.snapshotEvent = [this] { return LiveBoard::sseEvent("snapshot", board.snapshot()); };
        QObject::connect(&board, &LiveBoard::event, &server, &LiveServer::broadcast);
    }

    void enterDrivers()
    {
        // The vehicle numbers match the "77 - " and "12 - " driver texts that the tests look for.
        tree.state.laneA.CodVeiculo = 77;
        tree.state.laneB.CodVeiculo = 12;
        StateDisplay::setDriverShown(tree.state, tree.display, 'A', "77 - Ana Souza");
        StateDisplay::setDriverShown(tree.state, tree.display, 'B', "12 - Bruno Lima");
        tree.display.setText("lblCategA", "DIANTEIRA ATE 2.0");
        tree.display.setText("lblCategB", "DIANTEIRA ATE 2.0");
    }

    // The controller's lines of a run from the tree simulator's generator.
    static std::vector<std::string> runLines(unsigned seed)
    {
        // The same seed always gives the same run, so runLines(n) tells a test exactly what
        // race(n) feeds.
        std::mt19937 rng(seed);
        return treesim::runLines(treesim::generateRun(rng));
    }
    // The default count of size_t(-1) feeds every line. A smaller count stops part way, as in
    // race(3, runLines(3).size() / 2).
    void race(unsigned seed, size_t lineCount = size_t(-1))
    {
        const auto lines = runLines(seed);
        for (size_t i = 0; i < lines.size() && i < lineCount; ++i)
            tree.line(QString::fromStdString(lines[i]));
    }

    TreeFixture tree;
    // Declared after tree because it takes references to tree's state and display when it is
    // constructed.
    LiveBoard board{tree.state, tree.display};
    LiveServer server;
};
