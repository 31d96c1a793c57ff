/*
 * Checks the parts of driver entry around the vehicle box: picking a lane's category, choosing a
 * heat, the driver and result lists each lane reads from the database, and entering a driver from
 * the list. It also covers the check made on leaving the vehicle box and the next numbers queued
 * in configuracao. Each test uses a freshly reset EntryWorld and a new EntryDesk. It drives the
 * entry object directly and reads the lanes' queries, the shared state and the recorded messages,
 * dialogs, errors, panel texts and focus.
 */
#include "EntryFixture.h"

#include "race/StateDisplay.h"

// Category pickers, heat boxes and driver lists, the category search's result, the queued
// next numbers, the random-category switch and the check on leaving a vehicle box.
class TestEntryLists : public QObject
{
    Q_OBJECT
    EntryWorld world;
    std::unique_ptr<EntryDesk> desk;

    // Collects the PLACA column of a lane's driver list in the list's own row order, so
    // comparisons also check the ordering.
    QStringList plates(QChar lane)
    {
        QStringList out;
        NamedQuery *list = desk->entry->sources(lane).qryPilotosCateg;
        for (int i = 0; i < list->rowCount(); ++i)
            out << list->rowAt(i).value("PLACA").toString();
        return out;
    }

private slots:
    void initTestCase() { QVERIFY2(world.open("entrylists"), qPrintable(world.db->error())); }
    void init()
    {
        world.reset();
        desk = std::make_unique<EntryDesk>(*world.conn);
    }
    void cleanup() { desk.reset(); }
    void cleanupTestCase()
    {
        world.conn.reset();
        world.db.reset();
    }

    void pickingLaneACategory()
    {
        // Picking lane A's category sends one controller text and one companion message, and
        // nothing to the panel.
        desk->entry->picker().pick('A', 103);
        const LaneState &a = desk->state.laneA;
        QCOMPARE(a.CodCateg, 103);
        QCOMPARE(a.TxtPainel, QStringLiteral("HCAP"));
        QCOMPARE(a.MataMataCat, QStringLiteral("N"));
        QVERIFY(!a.targetMode);
        QCOMPARE(desk->text("lblCategA"), QStringLiteral("HANDICAP"));
        QCOMPARE(desk->text("lblDialA"), QStringLiteral("DialAuto: S"));
        QCOMPARE(desk->controller.texts(), QStringList{"KAHCAP@"});
        QCOMPARE(desk->companion.messages, QStringList{"catA:HCAP@"});
        QCOMPARE(desk->panel.texts(), QStringList());

        desk->forget();
        // Category 102 puts lane A in target mode with a TempoMin of 0.
        desk->entry->picker().pick('A', 102);
        QVERIFY(desk->state.laneA.targetMode);
        QCOMPARE(desk->state.laneA.TempoMin, 0.0);
    }

    void pickingLaneBCategory_data()
    {
        QTest::addColumn<bool>("panelOpen");
        QTest::addColumn<QStringList>("panelTexts");
        QTest::newRow("panel open") << true << QStringList{"YBD12"};
        QTest::newRow("panel closed") << false << QStringList();
    }
    void pickingLaneBCategory()
    {
        QFETCH(bool, panelOpen);
        QFETCH(QStringList, panelTexts);
        // panelOn alone decides whether lane B's pick writes to the panel; a lane B pick sends no
        // controller text either way.
        desk->state.panelOn = panelOpen;
        desk->entry->picker().pick('B', 100);
        QCOMPARE(desk->state.laneB.CodCateg, 100);
        QCOMPARE(desk->state.laneB.TempoMin, 12.5);
        QCOMPARE(desk->text("lblCategB"), QStringLiteral("DIANTEIRA 12"));
        QCOMPARE(desk->panel.texts(), panelTexts);
        QCOMPARE(desk->controller.texts(), QStringList());
        QCOMPARE(desk->companion.messages, QStringList({"catB:D12XY@", "catNumB:100@"}));
        QCOMPARE(plates('B'), QStringList({"101", "202", "303"}));
    }

    void aFailingPanelIsReportedAndThePickGoesOn()
    {
        desk->state.panelOn = true;
        // The panel is switched on in the state but its port is closed, so the write fails; the
        // failure is recorded as "porta fechada" and the companion messages still go out.
        desk->panel.open = false;
        desk->entry->picker().pick('B', 100);
        QCOMPARE(desk->errors, QStringList{"porta fechada"});
        QCOMPARE(desk->companion.messages, QStringList({"catB:D12XY@", "catNumB:100@"}));
    }

    void bracketFlag_data()
    {
        QTest::addColumn<int>("categoryA");
        QTest::addColumn<int>("categoryB");
        QTest::addColumn<QString>("flag");
        // bracketMode is set only when both lanes hold the same category 104 or 105; two regular
        // categories or a bracket with a regular one leave it off, and spMataMata turns green or
        // red to match.
        QTest::newRow("same bracket") << 104 << 104 << "S";
        QTest::newRow("same list round") << 105 << 105 << "S";
        QTest::newRow("same regular") << 100 << 100 << "N";
        QTest::newRow("bracket and regular") << 104 << 100 << "N";
    }
    void bracketFlag()
    {
        QFETCH(int, categoryA);
        QFETCH(int, categoryB);
        QFETCH(QString, flag);
        desk->entry->picker().pick('A', categoryA);
        desk->entry->picker().pick('B', categoryB);
        QCOMPARE(desk->state.bracketMode, flag == "S");
        QCOMPARE(desk->display.color("spMataMata"), flag == "S" ? QColor(0, 128, 0) : QColor(255, 0, 0));
    }

    void driversWithoutARunInTheHeat()
    {
        // For heat 2, vehicle 3 already ran in this event and is left out. Vehicle 1's heat-2 run
        // belongs to event 11 and does not count. Vehicle 4, inscribed with "N", is not listed at
        // all.
        world.inscribe(10, 101, 1);
        world.inscribe(10, 101, 2);
        world.inscribe(10, 101, 4, "N");
        world.run(101, 3, 8.1, 8.6, "2");
        world.run(101, 1, 8.3, 8.9, "2", 11); // another event's heat 2
        StateDisplay::setHeat(desk->state, desk->display, 'A', "2");
        desk->picked('A', 101);
        QCOMPARE(plates('A'), QStringList({"101", "202"}));

        // Choosing heat 3 sends BatA:3 and rereads the list, which brings vehicle 3 back since it
        // has no heat-3 run.
        StateDisplay::setHeat(desk->state, desk->display, 'A', "3");
        desk->entry->lists().heatChosen('A');
        QCOMPARE(desk->companion.messages, QStringList{"BatA:3@"});
        QCOMPARE(plates('A'), QStringList({"101", "202", "303"}));
    }

    void aHeatChoiceReloadsBothLists()
    {
        desk->picked('A', 100);
        desk->picked('B', 101);
        // These inscriptions come after both picks, so they show up only because a heat choice on
        // lane B rereads lane A's list as well.
        world.inscribe(10, 100, 4);
        world.inscribe(10, 101, 4);
        StateDisplay::setHeat(desk->state, desk->display, 'B', "1");
        desk->entry->lists().heatChosen('B');
        QCOMPARE(desk->companion.messages, QStringList{"BatB:1@"});
        QCOMPARE(plates('A'), QStringList({"404", "101", "202", "303"})); // ANA before JOAO
        QCOMPARE(plates('B'), QStringList({"404", "303"}));
    }

    void inRandomModeAHeatChoiceLeavesTheLists()
    {
        desk->picked('A', 100);
        // In random mode the heat message still goes out but the list is not reread, so the new
        // 404 stays missing.
        desk->entry->setCatAleatoria(true);
        world.inscribe(10, 100, 4);
        StateDisplay::setHeat(desk->state, desk->display, 'A', "2");
        desk->entry->lists().heatChosen('A');
        QCOMPARE(desk->companion.messages, QStringList{"BatA:2@"});
        QCOMPARE(plates('A'), QStringList({"101", "202", "303"}));
    }

    void aListedDriverIsEnteredOnlyIntoAnOpenPairing_data()
    {
        QTest::addColumn<PairingPhase>("phase");
        QTest::addColumn<int>("vehicle");
        QTest::newRow("open pairing") << PairingPhase::Open << 2;
        QTest::newRow("after a save or a cancel") << PairingPhase::Ready << 0;
        QTest::newRow("before the controller is connected") << PairingPhase::NoLink << 0;
    }
    void aListedDriverIsEnteredOnlyIntoAnOpenPairing()
    {
        QFETCH(PairingPhase, phase);
        QFETCH(int, vehicle);
        desk->picked('A', 100);
        desk->picked('B', 100);
        desk->state.pairing = phase;
        for (const QChar lane : {QLatin1Char('A'), QLatin1Char('B')}) {
            // Row 1 is the second row of category 100's list, vehicle 202, in each lane.
            desk->entry->sources(lane).qryPilotosCateg->moveTo(1);
            desk->entry->enterListedDriver(lane);
            QCOMPARE(desk->state.lane(lane).CodVeiculo, vehicle);
            QCOMPARE(desk->text(Controls::lane("edtPlaca", lane)), vehicle ? QStringLiteral("202") : QString());
            QCOMPARE(desk->text(Controls::lane("lblPiloto", lane)),
                     vehicle ? QStringLiteral("202 - MARIA SOUZA") : QString());
        }
        // Outside an open pairing nothing reaches the controller or the companion either.
        if (!vehicle)
            QVERIFY(desk->controller.writes.isEmpty() && desk->companion.messages.isEmpty());
    }

    // A new pairing starts from nothing: the entered vehicles closed, the driver lists read
    // again, the result lists closed so neither the grids nor the heat count keep the
    // previous pair's runs.
    void closingAndRefreshingForANewPairing()
    {
        world.run(100, 2, 6.5, 7.0, "1");
        world.run(100, 2, 6.4, 6.9, "2");
        desk->picked('B', 100);
        desk->type('B', "202");
        desk->entry->ProcessaPlacaB();
        LaneSources &b = desk->entry->sources('B');
        QVERIFY(b.qryPiloto->isOpen());
        QCOMPARE(b.qryResultPiloto->rowCount(), 2);
        world.inscribe(10, 100, 4);

        desk->entry->closeEnteredDrivers();
        desk->entry->refreshLists();

        QVERIFY(!desk->entry->sources('A').qryPiloto->isOpen());
        QVERIFY(!b.qryPiloto->isOpen());
        QVERIFY(!b.qryResultPiloto->isOpen());
        QCOMPARE(b.nextHeat(), 1);
        QCOMPARE(b.qryPilotosCateg->rowCount(), 4); // read again: the new inscription is listed
        QVERIFY(!desk->entry->sources('A').qryPilotosCateg->isOpen()); // lane A has no category yet
    }

    // Every column the lane's result list shows, newest run first; other events, categories
    // and runs of 1 s or less are not the vehicle's runs here.
    void theResultListCarriesTheShownColumns()
    {
        world.run(100, 2, 6.5, 7.0, "1");
        world.run(100, 2, 6.4, 6.9, "2");
        // Of the five runs only the first two belong to this list: the 0.5 s run is too short, one
        // is in category 101 and one belongs to event 11.
        world.run(100, 2, 0.5, 0.9, "3");
        world.run(101, 2, 6.3, 6.8, "1");
        world.run(100, 2, 6.2, 6.7, "1", 11);
        // Gives every row the same side, hour and reaction so the shown columns have known values.
        world.db->exec("UPDATE resultados SET LADO_PISTA = 'Direita', HORA = '10:11:12', REACAO = 0.25");
        desk->picked('B', 100);
        desk->type('B', "202");
        desk->entry->ProcessaPlacaB();
        NamedQuery *list = desk->entry->sources('B').qryResultPiloto;
        QCOMPARE(list->rowCount(), 2);
        // Newest first makes row 0 the heat-2 run of 6.4.
        const QSqlRecord newest = list->rowAt(0);
        QCOMPARE(newest.value("LADO_PISTA").toString(), QStringLiteral("Direita"));
        QCOMPARE(newest.value("BATERIA").toString(), QStringLiteral("2"));
        QCOMPARE(newest.value("HORA").toTime(), QTime(10, 11, 12));
        QCOMPARE(newest.value("REACAO").toDouble(), 0.25);
        QCOMPARE(newest.value("TPISTA").toDouble(), 6.4);
        QCOMPARE(newest.value("TFINAL").toDouble(), 6.9);
        QCOMPARE(newest.value("STATUS").toString(), QStringLiteral("Valido"));
        QCOMPARE(list->rowAt(1).value("TFINAL").toDouble(), 7.0);
    }

    void theAutomaticHeatFitsTheStoredHeat_data()
    {
        QTest::addColumn<int>("earlierRuns");
        QTest::addColumn<QString>("heat");
        QTest::newRow("none") << 0 << "1";
        // The heat is the earlier run count plus one, held at 99: 0 runs give 1, 98 give 99, and
        // 99 or 120 runs also give 99 because 100 would take three characters.
        QTest::newRow("98") << 98 << "99";
        QTest::newRow("99, the last two-character heat") << 99 << "99";
        QTest::newRow("120") << 120 << "99";
    }
    // The heat box's number goes to resultados.BATERIA, two characters wide.
    void theAutomaticHeatFitsTheStoredHeat()
    {
        QFETCH(int, earlierRuns);
        QFETCH(QString, heat);
        for (int i = 0; i < earlierRuns; ++i)
            world.run(100, 2, 6.5, 7.0, "1");
        desk->picked('B', 100);
        desk->type('B', "202");
        desk->entry->ProcessaPlacaB();
        QCOMPARE(desk->entry->sources('B').qryResultPiloto->rowCount(), earlierRuns);
        QCOMPARE(desk->text("cbBateriaB"), heat);
        QCOMPARE(desk->state.laneB.heat, heat);
    }

    void categorySearchResult()
    {
        desk->picked('A', 100);
        // A search result of 0 keeps lane A's category 100 but still moves focus to the vehicle
        // box.
        desk->entry->picker().fromSearch('A', 0);
        QCOMPARE(desk->state.laneA.CodCateg, 100);
        QCOMPARE(desk->focus, QStringList{"edtPlacaA"});

        desk->forget();
        world.inscribe(10, 101, 1);
        // A search result of 101 picks T8 and rereads the list, where the new 101 joins 303;
        // unlike a pick, it sends nothing to the companion or controller.
        desk->entry->picker().fromSearch('A', 101);
        QCOMPARE(desk->state.laneA.CodCateg, 101);
        QCOMPARE(desk->state.laneA.TempoMin, 8.0);
        QCOMPARE(desk->text("lblCategA"), QStringLiteral("TRACAO 8"));
        QCOMPARE(desk->text("DBLBoxCatA"), QStringLiteral("T8"));
        QCOMPARE(plates('A'), QStringList({"101", "303"}));
        QCOMPARE(desk->focus, QStringList{"edtPlacaA"});
        QCOMPARE(desk->companion.messages, QStringList());
        QCOMPARE(desk->controller.texts(), QStringList());
    }

    void leavingAVehicleBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("allowed");
        // Leaving is refused only when a number is typed and no driver is shown for it; the dialog
        // ends with the lane letter.
        QTest::newRow("number without Enter") << "101" << "" << false;
        QTest::newRow("entered") << "101" << "101 - JOAO DA SILVA" << true;
        QTest::newRow("empty") << "" << "" << true;
    }
    void leavingAVehicleBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, driver);
        QFETCH(bool, allowed);
        for (const QChar lane : {QChar('A'), QChar('B')}) {
            // Clears the records between lanes, so each lane's dialog list is checked on its own.
            desk->forget();
            desk->type(lane, typed);
            StateDisplay::setDriverShown(desk->state, desk->display, lane, driver);
            QCOMPARE(desk->entry->canLeavePlateBox(lane), allowed);
            QCOMPARE(desk->dialogs.texts(),
                     allowed ? QStringList() : QStringList{QStringLiteral("Não deu <ENTER> no Piloto ") + lane});
        }
    }

    void randomCategorySwitch()
    {
        desk->entry->setCatAleatoria(true);
        QVERIFY(desk->state.randomCategory);
        QVERIFY(desk->display.isVisible("imgCatAleOn"));
        QVERIFY(!desk->display.isVisible("imgCatAleOff"));
        desk->entry->setCatAleatoria(false);
        QVERIFY(!desk->state.randomCategory);
        QVERIFY(!desk->display.isVisible("imgCatAleOn"));
        QVERIFY(desk->display.isVisible("imgCatAleOff"));
    }

    void queuedNumbers()
    {
        QueuedNumbers &queued = desk->entry->queued();
        world.db->exec("UPDATE configuracao SET NEXT_PILA='55', NEXT_PILB=NULL");
        // refresh copies NEXT_PILA and NEXT_PILB into the next boxes, a NULL giving an empty box.
        queued.refresh();
        QCOMPARE(desk->text("edtNextA"), QStringLiteral("55"));
        QCOMPARE(desk->text("edtNextB"), QString());

        // Another station queues a number while the operator types lane B's.
        desk->display.setText("edtNextB", "7");
        // After edited('B'), refresh updates only lane A's box, keeping the typed 7 over the
        // stored 88.
        queued.edited('B');
        world.db->exec("UPDATE configuracao SET NEXT_PILA='66', NEXT_PILB='88'");
        queued.refresh();
        QCOMPARE(desk->text("edtNextA"), QStringLiteral("66"));
        QCOMPARE(desk->text("edtNextB"), QStringLiteral("7"));

        desk->display.setText("edtNextB", "77");
        // store writes lane B's box to NEXT_PILB and then moves focus to lane A's next box.
        queued.store('B');
        QCOMPARE(world.db->scalar("select NEXT_PILB from configuracao").toString(), QStringLiteral("77"));
        QCOMPARE(desk->focus, QStringList{"edtNextA"});

        // take returns the queued number and clears it in configuracao and in the box, so a second
        // take on lane A gives an empty string.
        QCOMPARE(queued.take('A'), QStringLiteral("66"));
        QCOMPARE(world.db->scalar("select NEXT_PILA from configuracao").toString(), QString());
        QCOMPARE(desk->text("edtNextA"), QString());
        QCOMPARE(queued.take('A'), QString());
        QCOMPARE(queued.take('B'), QStringLiteral("77"));

        QVERIFY(!queued.isRefreshing());
        // startRefresh repeats the refresh on its own; the check waits up to 3000 ms for the
        // database change to reach the box.
        queued.startRefresh();
        QVERIFY(queued.isRefreshing());
        world.db->exec("UPDATE configuracao SET NEXT_PILA='12'");
        QTRY_COMPARE_WITH_TIMEOUT(desk->text("edtNextA"), QStringLiteral("12"), 3000);
    }
};

QTEST_MAIN(TestEntryLists)
#include "tst_entrylists.moc"
