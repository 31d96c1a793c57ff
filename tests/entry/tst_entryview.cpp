/*
 * Drives the console window's entry controls with simulated keys and mouse clicks to check that
 * input reaches driver entry and that its answers come back to the window. init builds a
 * TfrmPrincipal over the desk's display and a DriverEntryView joining it to the desk's entry,
 * display and dm. It also routes the window's function keys to the view and opens the category
 * query. The window is then shown active, because several checks depend on keyboard focus.
 */
#include "common/LogList.h"
#include "console/ui/LampWidget.h"
#include "console/ui/TfrmPrincipal.h"
#include "entry/ui/DriverEntryView.h"
#include "EntryFixture.h"
#include "race/ConsoleDisplay.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// The console window's entry controls wired to driver entry: what the operator types,
// presses and double-clicks reaches the logic, and the logic's answers reach the window.
class TestEntryView : public QObject
{
    Q_OBJECT
    EntryWorld world;
    std::unique_ptr<EntryDesk> desk;
    LogList debugLog, runLog;
    std::unique_ptr<TfrmPrincipal> window;
    std::unique_ptr<DriverEntryView> view;

    // Finds a window control by object name and ends the run naming it when it is missing, so a
    // renamed control fails with its name instead of a null dereference.
    template <typename W>
    W *w(const char *name)
    {
        W *found = window->findChild<W *>(name);
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

private slots:
    void initTestCase() { QVERIFY2(world.open("entryview"), qPrintable(world.db->error())); }
    void init()
    {
        world.reset();
        desk = std::make_unique<EntryDesk>(*world.conn);
        window = std::make_unique<TfrmPrincipal>(desk->display, debugLog, runLog);
        view = std::make_unique<DriverEntryView>(*window, *desk->entry, desk->display, desk->dm);
        connect(window.get(), &TfrmPrincipal::functionKey, view.get(), &DriverEntryView::functionKey);
        // Opening the category query for championship 1 fills the category pickers; DBLBoxCatA
        // then holds six items.
        desk->dm.qryCategoria->setParam("cod_campeonato", 1);
        desk->dm.qryCategoria->open();
        for (const char *box : {"edtPlacaA", "edtPlacaB"})
            w<QLineEdit>(box)->setEnabled(true);
        window->show();
        // Focus checks such as QTRY_VERIFY on hasFocus need the window to be the active one.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        // Teardown runs in reverse order of construction: the view, which refers to the window and
        // the entry, goes first.
        view.reset();
        window.reset();
        desk.reset();
    }
    void cleanupTestCase()
    {
        world.conn.reset();
        world.db.reset();
    }

    void onlyDigitsReachTheVehicleBox()
    {
        auto *box = w<QLineEdit>("edtPlacaA");
        // Letters, the dash and the space are dropped as they are typed, leaving "101".
        QTest::keyClicks(box, "1a0-1 ");
        QCOMPARE(box->text(), QStringLiteral("101"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(desk->entry->plate('A'), QStringLiteral("10"));
        QTest::keyClicks(w<QLineEdit>("edtNextA"), "x42");
        QCOMPARE(w<QLineEdit>("edtNextA")->text(), QStringLiteral("42"));
    }

    void pickingACategoryAndEnteringANumber()
    {
        auto *picker = w<QComboBox>("DBLBoxCatA");
        QCOMPARE(picker->count(), 6);
        const int d12 = picker->findText("D12");
        QVERIFY(d12 >= 0);
        picker->setCurrentIndex(d12);
        // setCurrentIndex does not emit activated, so the signal is emitted here as a user's
        // choice would.
        emit picker->activated(d12);
        QCOMPARE(w<QLabel>("lblCategA")->text(), QStringLiteral("DIANTEIRA 12"));
        QCOMPARE(w<QTableView>("dbgPilotosA")->model()->rowCount(), 3);

        auto *box = w<QLineEdit>("edtPlacaA");
        box->setFocus();
        QTest::keyClicks(box, "202");
        // Return enters the number, shows the driver, sets heat 1 and sends focus on to lane B's
        // box.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w<QLabel>("lblPilotoA")->text(), QStringLiteral("202 - MARIA SOUZA"));
        QCOMPARE(w<QComboBox>("cbBateriaA")->currentText(), QStringLiteral("1"));
        QTRY_VERIFY(w<QLineEdit>("edtPlacaB")->hasFocus());
    }

    void doubleClickOnTheDriverList()
    {
        desk->entry->picker().pick('B', 100);
        auto *list = w<QTableView>("dbgPilotosB");
        const QModelIndex row = list->model()->index(2, 0);
        QCOMPARE(row.data().toString(), QStringLiteral("303"));
        list->scrollTo(row);
        // An item view takes a double click only on the row it saw pressed.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        QCOMPARE(w<QLineEdit>("edtPlacaB")->text(), QStringLiteral("303"));
        QCOMPARE(w<QLabel>("lblPilotoB")->text(), QStringLiteral("303 - PEDRO SILVEIRA"));
    }

    void leavingTheBoxWithoutEnter()
    {
        auto *box = w<QLineEdit>("edtPlacaA");
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, "101");
        // Tabbing away with a number but no Enter brings the dialog and returns focus to the box.
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_COMPARE(desk->dialogs.texts(), QStringList{"Não deu <ENTER> no Piloto A"});
        QTRY_VERIFY(box->hasFocus());
    }

    void heatChoiceAndRandomImages()
    {
        auto *heat = w<QComboBox>("cbBateriaB");
        QCOMPARE(heat->currentText(), QString());
        heat->setCurrentIndex(heat->findText("3"));
        emit heat->activated(heat->currentIndex());
        QCOMPARE(desk->companion.messages, QStringList{"BatB:3@"});
        auto *heatA = w<QComboBox>("cbBateriaA");
        heatA->lineEdit()->clear();
        // Typing "T" in lane A's heat box reaches the display but sends no heat message.
        QTest::keyClicks(heatA->lineEdit(), "T");
        QCOMPARE(desk->display.text("cbBateriaA"), QStringLiteral("T"));
        QCOMPARE(desk->companion.messages, QStringList{"BatB:3@"}); // typing is not choosing

        // Clicking the unlit lamp turns random mode on; clicking the lit one turns it off.
        QTest::mouseClick(w<LampWidget>("imgCatAleOff"), Qt::LeftButton);
        QVERIFY(desk->state.randomCategory);
        QVERIFY(w<LampWidget>("imgCatAleOn")->isLit());
        QTest::mouseClick(w<LampWidget>("imgCatAleOn"), Qt::LeftButton);
        QVERIFY(!desk->state.randomCategory);
    }

    void functionKeysOpenTheCategorySearch()
    {
        QList<int> asked;
        // The stub stands in for the search dialog and counts its calls; its 101 becomes lane B's
        // category.
        view->categorySearch = [&] {
            asked << 1;
            return 101;
        };
        // F3 opens lane B's category search.
        QTest::keyClick(window.get(), Qt::Key_F3);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(w<QLabel>("lblCategB")->text(), QStringLiteral("TRACAO 8"));
        QCOMPARE(w<QComboBox>("DBLBoxCatB")->currentText(), QStringLiteral("T8"));
        QTRY_VERIFY(w<QLineEdit>("edtPlacaB")->hasFocus());
    }

    void roundBoxOfABracketCategory()
    {
        world.db->exec("INSERT INTO mata_mata (CD_EVENTO, CD_CATEGORIA, CD_VEICULO1, CD_VEICULO2, ROUND, RACE) VALUES "
                       "(10, 104, 1, 2, 1, 1), (10, 104, 1, 3, 2, 1)");
        desk->entry->picker().pick('A', 104);
        auto *round = w<QComboBox>("cboxRoundA");
        QVERIFY(round->isVisible());
        QCOMPARE(round->count(), 2);
        QCOMPARE(desk->entry->plate('A').isEmpty(), true);
        // Choosing the second round shows "2" on the display; Return then moves on to the vehicle
        // box.
        round->setCurrentIndex(1);
        QCOMPARE(desk->display.text("cboxRoundA"), QStringLiteral("2"));
        round->setFocus();
        QTest::keyClick(round, Qt::Key_Return);
        QTRY_VERIFY(w<QLineEdit>("edtPlacaA")->hasFocus());
    }

    void screenshot()
    {
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        // Without the environment variable naming a folder, no picture is saved.
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save a picture of the entry controls");
        world.run(100, 1, 6.512, 7.01, "1");
        world.run(100, 2, 6.498, 6.95, "1");
        desk->entry->picker().pick('A', 100);
        desk->entry->picker().pick('B', 100);
        desk->entry->setPlate('A', "101");
        desk->entry->ProcessaPlacaA();
        desk->entry->setPlate('B', "202");
        desk->entry->ProcessaPlacaB();
        desk->display.setText("edtNextA", "303");
        QVERIFY(window->grab().save(dir + "/entry.png"));
    }
};

QTEST_MAIN(TestEntryView)
#include "tst_entryview.moc"
