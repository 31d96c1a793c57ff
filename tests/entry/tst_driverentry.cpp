/*
 * Exercises the three ways a typed vehicle number enters lane A or B: through the picked category,
 * through a category found from the number alone in random mode, and through the training heat
 * "T". It also covers target-time, handicap and bracket categories. Each test seeds a reset
 * EntryWorld database with run and inscribe, then picks categories and types numbers on a new
 * EntryDesk. It then calls the entry's ProcessaPlaca variants and compares the lane state, the
 * shown texts and what the fake companion, controller, clock and dialogs recorded. Because init
 * rebuilds the world and the desk before every test function and data row, no test depends on
 * another.
 */
#include "EntryFixture.h"

#include "race/StateDisplay.h"

// The three entry modes of both lanes: lookups, messages, what changes and what stays, the
// controller texts with their pause, the companion sequences, the best time and head start.
class TestDriverEntry : public QObject
{
    Q_OBJECT
    EntryWorld world;
    std::unique_ptr<EntryDesk> desk;

    // Returns a reference into the desk's shared state, so a test can seed a lane's fields before
    // entry and read them back afterwards.
    LaneState &lane(QChar l) { return desk->state.lane(l); }

private slots:
    void initTestCase() { QVERIFY2(world.open("driverentry"), qPrintable(world.db->error())); }
    void init()
    {
        world.reset();
        // A new desk per test keeps the recorded messages, dialogs, pauses and focus moves of one
        // test out of the next.
        desk = std::make_unique<EntryDesk>(*world.conn);
    }
    void cleanup() { desk.reset(); }
    void cleanupTestCase()
    {
        // The connection is released before the database object it was opened from.
        world.conn.reset();
        world.db.reset();
    }

    void categoryEntryLaneA()
    {
        // Vehicle 2's best of 9.9 beats vehicle 1's 10.1, so vehicle 1 shows as "2º", and its
        // single run makes its next heat 2.
        world.run(100, 1, 10.1, 10.5, "1");
        world.run(100, 2, 9.9, 10.2, "1");
        desk->picked('A', 100);
        desk->type('A', "101");
        desk->entry->ProcessaPlacaA();

        QCOMPARE(desk->dialogs.texts(), QStringList());
        QCOMPARE(lane('A').CodVeiculo, 1);
        QCOMPARE(desk->text("lblPilotoA"), QStringLiteral("101 - JOAO DA SILVA"));
        QCOMPARE(desk->text("lblPosA"), QStringLiteral("2º"));
        QCOMPARE(lane('A').TempoMin, 12.5);
        QCOMPARE(lane('A').MinPistaTotal, QStringLiteral("P"));
        QCOMPARE(lane('A').TxtPainel, QStringLiteral("D12XY"));
        QCOMPARE(desk->companion.messages,
                 QStringList({"catA:D12XY@", "cod_pilotoA:1@", "num_pilotoA:101@", "pilA:JOAO DA SILVA@",
                              "apelidoA:JOCA@", "carA:OPALA@", "posAntA:2º@", "catA:D12XY@",
                              "celularA:11987654321@", "BatA:2@"}));
        QCOMPARE(desk->text("cbBateriaA"), QStringLiteral("2")); // one earlier run, BAT_SEQ "S"
        // Only lane A's entry sends these controller texts, with one pause of 20 on the clock
        // between them; lane B's entry below sends none.
        QCOMPARE(desk->controller.texts(), QStringList({"KAD12X@", "ZA 101@", "KAD12X@"}));
        QCOMPARE(desk->clock.pauses(), QList<int>{20});
        QCOMPARE(desk->focus, QStringList{"edtPlacaB"});
        // Common tail: the best track time is shown and kept on the vehicle.
        QCOMPARE(lane('A').MelhorPista, 10.1);
        QCOMPARE(desk->text("lblMelhorTempoA"), QStringLiteral("10.100"));
        QCOMPARE(world.db->scalar("select TMP_DIAL_AUTO from veiculo where codigo=1").toDouble(), 10.1);
    }

    void categoryEntryLaneB()
    {
        desk->picked('B', 100);
        // Lane B's position label and heat are set by hand before entry; the shown "5º" is what
        // later goes out as posAntB.
        StateDisplay::setPositionShown(desk->state, desk->display, QLatin1Char('B'), "5º");
        StateDisplay::setHeat(desk->state, desk->display, 'B', "4");
        desk->type('B', "202");
        desk->entry->ProcessaPlacaB();

        QCOMPARE(lane('B').CodVeiculo, 2);
        QCOMPARE(desk->text("lblPilotoB"), QStringLiteral("202 - MARIA SOUZA"));
        QCOMPARE(desk->text("lblCategB"), QStringLiteral("DIANTEIRA 12"));
        // Unranked: lane B keeps its label.
        QCOMPARE(desk->text("lblPosB"), QStringLiteral("5º"));
        // Unlike lane A, lane B's companion sequence also carries catNumB with the category
        // number.
        QCOMPARE(desk->companion.messages,
                 QStringList({"catB:D12XY@", "catNumB:100@", "cod_pilotoB:2@", "num_pilotoB:202@",
                              "pilB:MARIA SOUZA@", "apelidoB:MARI@", "carB:FUSCA@", "posAntB:5º@", "catB:D12XY@",
                              "celularB:2199990000@", "BatB:1@"}));
        QCOMPARE(desk->controller.texts(), QStringList());
        QCOMPARE(desk->clock.pauses(), QList<int>());
        QCOMPARE(desk->focus, QStringList{"edtPlacaA"});
    }

    void notInscribedInTheCategoryChangesNothing_data()
    {
        QTest::addColumn<QChar>("laneLetter");
        QTest::addColumn<QString>("number");
        QTest::newRow("A unknown number") << QChar('A') << "999";
        QTest::newRow("B in another category") << QChar('B') << "303";
        QTest::newRow("A inscribed in another event") << QChar('A') << "404";
    }
    void notInscribedInTheCategoryChangesNothing()
    {
        QFETCH(QChar, laneLetter);
        QFETCH(QString, number);
        // Category 101 is picked, then vehicle 3 loses its inscription in it and vehicle 4 is
        // inscribed only under event 11, which gives the second and third rows their cases.
        desk->picked(laneLetter, 101);
        world.db->exec("DELETE FROM inscricao WHERE COD_VEICULO=3 AND COD_CATEGORIA=101");
        world.inscribe(11, 101, 4);
        // The lane is filled with vehicle 2, a best time and a driver label beforehand, so any
        // change made by the failed lookup would show.
        lane(laneLetter).CodVeiculo = 2;
        lane(laneLetter).MelhorPista = 3.3;
        StateDisplay::setDriverShown(desk->state, desk->display, laneLetter, "202 - MARIA SOUZA");
        desk->type(laneLetter, number);
        desk->entry->ProcessaPlaca(laneLetter);

        // All three cases end in the same dialog and leave the lane, the driver label and both
        // message lists as they were.
        QCOMPARE(desk->dialogs.texts(), QStringList{"Veiculo não encontrado ou não inscrito!!"});
        QCOMPARE(lane(laneLetter).CodVeiculo, 2);
        QCOMPARE(lane(laneLetter).MelhorPista, 3.3); // no common tail
        QCOMPARE(desk->text(Controls::lane("lblPiloto", laneLetter)), QStringLiteral("202 - MARIA SOUZA"));
        QCOMPARE(desk->companion.messages, QStringList());
        QCOMPARE(desk->controller.texts(), QStringList());
    }

    void randomEntry_data()
    {
        QTest::addColumn<QChar>("laneLetter");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("texts");
        // Lane A's sequence has no apelido message and a posAnt of "99º", while lane B's has an
        // empty posAnt and repeats catNumB.
        QTest::newRow("A") << QChar('A')
                           << QStringList{"catA:D12XY@", "cod_pilotoA:1@", "num_pilotoA:101@", "pilA:JOAO DA SILVA@",
                                          "carA:OPALA@", "posAntA:99º@", "catA:D12XY@", "celularA:11987654321@",
                                          "BatA:1@"}
                           << QStringList{"KAD12X@", "ZA 101@", "KAD12X@"};
        QTest::newRow("B") << QChar('B')
                           << QStringList{"catB:D12XY@", "catNumB:100@", "cod_pilotoB:1@", "num_pilotoB:101@",
                                          "pilB:JOAO DA SILVA@", "carB:OPALA@", "posAntB:@", "catB:D12XY@",
                                          "catNumB:100@", "celularB:11987654321@", "BatB:1@"}
                           << QStringList{"KBD12X@", "ZB 101@", "KBD12X@"};
    }
    void randomEntry()
    {
        QFETCH(QChar, laneLetter);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, texts);
        // Category 101 is picked, yet random mode makes the entry find vehicle 1's own category
        // 100 from the typed number.
        desk->picked(laneLetter, 101);
        desk->entry->setCatAleatoria(true);
        desk->type(laneLetter, "101");
        desk->entry->ProcessaPlaca(laneLetter);

        QCOMPARE(desk->dialogs.texts(), QStringList());
        QCOMPARE(lane(laneLetter).CodVeiculo, 1);
        QCOMPARE(lane(laneLetter).CodCateg, 100); // found from the number alone
        QCOMPARE(lane(laneLetter).TxtPainel, QStringLiteral("D12XY"));
        QCOMPARE(lane(laneLetter).MinPistaTotal, QStringLiteral("P"));
        QCOMPARE(desk->text(Controls::lane("lblCateg", laneLetter)), QStringLiteral("DIANTEIRA 12"));
        QCOMPARE(desk->companion.messages, messages);
        QCOMPARE(desk->controller.texts(), texts);
        QCOMPARE(desk->clock.pauses(), QList<int>{20});
        // The driver list follows the found category.
        QCOMPARE(desk->entry->sources(laneLetter).qryPilotosCateg->rowCount(), 3);
    }

    void randomEntryInTwoCategoriesIsNotFound()
    {
        // Vehicle 1 has a 7.25 run in category 100 and is already the lane's vehicle, so its best
        // time is what the tail reports after 303 fails.
        world.run(100, 1, 7.25, 7.8);
        desk->entry->setCatAleatoria(true);
        desk->picked('A', 100);
        lane('A').CodVeiculo = 1;
        StateDisplay::setDriverShown(desk->state, desk->display, 'A', "101 - JOAO DA SILVA");
        desk->type('A', "303"); // inscribed in D12 and T8
        desk->entry->ProcessaPlacaA();

        // Random mode's failure uses its own dialog text, not the one shown for a number missing
        // from the picked category.
        QCOMPARE(desk->dialogs.texts(), QStringList{"Veiculo nao Encontrado"});
        QCOMPARE(desk->text("lblPilotoA"), QString());
        QCOMPARE(lane('A').CodCateg, 100);
        QVERIFY(!desk->entry->sources('A').qryPilotosCateg->isOpen());
        QCOMPARE(desk->companion.messages, QStringList());
        QCOMPARE(desk->controller.texts(), QStringList());
        // The common tail still runs, for the vehicle the lane still holds.
        QCOMPARE(lane('A').MelhorPista, 7.25);
        QCOMPARE(desk->text("lblMelhorTempoA"), QStringLiteral("7.250"));
    }

    void trainingEntry_data()
    {
        QTest::addColumn<QChar>("laneLetter");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("heat");
        QTest::addColumn<QString>("focus");
        // Lane A shows the outside vehicle by name while CodVeiculo keeps the seeded 2, sends only
        // controller texts and keeps heat "T"; lane B sends only a heat message.
        QTest::newRow("A") << QChar('A') << QStringList() << QStringList{"ZA 404@", "KAD12X@"} << "T" << "edtPlacaB";
        // Lane B's numbered heats replace even a typed "T".
        QTest::newRow("B") << QChar('B') << QStringList{"BatB:1@"} << QStringList() << "1" << "edtPlacaA";
    }
    void trainingEntry()
    {
        QFETCH(QChar, laneLetter);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, texts);
        QFETCH(QString, heat);
        QFETCH(QString, focus);
        desk->picked(laneLetter, 100);
        lane(laneLetter).CodVeiculo = 2;
        StateDisplay::setHeat(desk->state, desk->display, laneLetter, "T");
        desk->type(laneLetter, "404"); // of the championship, not of this event
        desk->entry->ProcessaPlaca(laneLetter);

        QCOMPARE(desk->dialogs.texts(), QStringList());
        QCOMPARE(desk->text(Controls::lane("lblPiloto", laneLetter)), QStringLiteral("404 - ANA LIMA"));
        QCOMPARE(lane(laneLetter).CodVeiculo, 2);
        QCOMPARE(lane(laneLetter).CodCateg, 100);
        QCOMPARE(desk->companion.messages, messages);
        QCOMPARE(desk->controller.texts(), texts);
        QCOMPARE(desk->text(Controls::lane("cbBateria", laneLetter)), heat);
        QCOMPARE(desk->focus, QStringList{focus});
    }

    void targetCategory_data()
    {
        QTest::addColumn<QChar>("laneLetter");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("dial");
        QTest::newRow("A without target") << QChar('A') << "101" << QStringList{"Piloto A sem tempo Alvo !"} << "";
        QTest::newRow("B without target") << QChar('B') << "101" << QStringList{"Piloto b sem tempo Alvo !"} << "";
        QTest::newRow("A with target") << QChar('A') << "202" << QStringList() << "Alvo: 6.5";
    }
    void targetCategory()
    {
        QFETCH(QChar, laneLetter);
        QFETCH(QString, number);
        QFETCH(QStringList, messages);
        QFETCH(QString, dial);
        // Vehicles 1 and 2 are inscribed in category 102 under event 10; only vehicle 2 (number
        // 202) has a target, shown as "Alvo: 6.5".
        world.inscribe(10, 102, 1);
        world.inscribe(10, 102, 2);
        desk->picked(laneLetter, 102);
        desk->type(laneLetter, number);
        desk->entry->ProcessaPlaca(laneLetter);

        QCOMPARE(desk->dialogs.texts(), messages);
        QCOMPARE(desk->text(Controls::lane("lblDial", laneLetter)), dial);
        // The entry goes on after the message.
        QCOMPARE(lane(laneLetter).CodVeiculo, number.toInt() / 101);
        QVERIFY(desk->companion.messages.contains(QStringLiteral("cod_piloto%1:%2@").arg(laneLetter).arg(number.toInt() / 101)));
    }

    void handicapHeadStart_data()
    {
        QTest::addColumn<double>("bestA");
        QTest::addColumn<double>("bestB");
        QTest::addColumn<int>("dialA");
        QTest::addColumn<int>("dialB");
        QTest::addColumn<QString>("labelA");
        QTest::addColumn<QString>("labelB");
        // The faster lane keeps whatever head start it had.
        QTest::newRow("A slower") << 6.512 << 6.498 << 14 << 9 << "14" << "";
        QTest::newRow("B slower") << 6.498 << 6.512 << 7 << 14 << "" << "14";
        QTest::newRow("equal") << 6.5 << 6.5 << 7 << 9 << "" << "";
    }
    void handicapHeadStart()
    {
        QFETCH(double, bestA);
        QFETCH(double, bestB);
        QFETCH(int, dialA);
        QFETCH(int, dialB);
        QFETCH(QString, labelA);
        QFETCH(QString, labelB);
        world.inscribe(10, 103, 1);
        world.inscribe(10, 103, 2);
        world.run(103, 1, bestA, bestA + 0.5);
        world.run(103, 1, 1.5, 2.0); // a track time of 2 s or less is not a run
        world.run(103, 2, bestB, bestB + 0.5);
        desk->picked('A', 103);
        desk->picked('B', 103);
        // The lanes start with head starts 7 and 9, so a row's expected values show which lane was
        // replaced.
        lane('A').DialMs = 7;
        lane('B').DialMs = 9;
        desk->type('A', "101");
        desk->entry->ProcessaPlacaA();
        desk->type('B', "202");
        desk->entry->ProcessaPlacaB();

        QCOMPARE(lane('A').MelhorPista, bestA);
        QCOMPARE(lane('B').MelhorPista, bestB);
        QCOMPARE(lane('A').DialMs, dialA);
        QCOMPARE(lane('B').DialMs, dialB);
        QCOMPARE(desk->text("lbltmpDialA"), labelA);
        QCOMPARE(desk->text("lbltmpDialB"), labelB);
        // Lane B's best track time is also written to its vehicle's TMP_DIAL_AUTO.
        QCOMPARE(world.db->scalar("select TMP_DIAL_AUTO from veiculo where codigo=2").toDouble(), bestB);
    }

    void bracketEntryPutsTheOpponentInLaneB()
    {
        world.inscribe(10, 104, 1);
        world.inscribe(10, 104, 2);
        // Event 10 has two rounds in category 104; vehicle 1 sits in slot 2 of round 1 race 3
        // against vehicle 2 and in slot 1 of round 2 against vehicle 3, and event 11's row is not
        // this event's.
        world.db->exec("INSERT INTO mata_mata (CD_EVENTO, CD_CATEGORIA, CD_VEICULO1, CD_VEICULO2, ROUND, RACE) VALUES "
                       "(10, 104, 3, 4, 1, 1), (10, 104, 2, 1, 1, 3), (10, 104, 1, 3, 2, 1), (11, 104, 1, 4, 1, 1)");
        desk->type('A', "101");
        // Picking a bracket category shows the round box and race label, sends focus to the round
        // box and clears the number already typed.
        desk->entry->picker().pick('A', 104);
        QVERIFY(desk->display.isVisible("cboxRoundA"));
        QVERIFY(desk->display.isVisible("lblRaceA"));
        QCOMPARE(desk->focus, QStringList{"cboxRoundA"});
        QCOMPARE(desk->text("edtPlacaA"), QString()); // the round comes first
        // Two rounds, 1 and 2, are offered for event 10; event 11's row adds none.
        QCOMPARE(desk->entry->sources('A').qryRound->rowCount(), 2);
        desk->forget();

        desk->display.setText("cboxRoundA", "1");
        desk->type('A', "101");
        desk->entry->ProcessaPlacaA();
        QCOMPARE(desk->dialogs.texts(), QStringList());
        QCOMPARE(desk->text("edtPlacaB"), QStringLiteral("202"));
        // In round 1, vehicle 1 is found in the race-3 row, so its opponent 202 is put into lane
        // B's box and "RACE 3" is shown.
        QCOMPARE(desk->text("lblRaceA"), QStringLiteral("RACE 3"));
        // Lane B waits for the operator's Enter.
        QCOMPARE(lane('B').CodVeiculo, 0);
        QCOMPARE(desk->text("lblPilotoB"), QString());
        for (const QString &m : desk->companion.messages)
            QVERIFY2(!m.contains(QLatin1String("B:")), qPrintable(m));

        // In round 2 the same car meets the other slot's car.
        desk->display.setText("cboxRoundA", "2");
        desk->type('A', "101");
        desk->entry->ProcessaPlacaA();
        QCOMPARE(desk->text("edtPlacaB"), QStringLiteral("303"));
    }

    void aRegularCategoryHidesTheRoundBox()
    {
        desk->entry->picker().pick('A', 104);
        QVERIFY(desk->display.isVisible("cboxRoundA"));
        // Picking a regular category after a bracket one hides the round box and the race label
        // again.
        desk->entry->picker().pick('A', 100);
        QVERIFY(!desk->display.isVisible("cboxRoundA"));
        QVERIFY(!desk->display.isVisible("lblRaceA"));
    }
};

QTEST_MAIN(TestDriverEntry)
#include "race/ConsoleControls.h"
#include "tst_driverentry.moc"
