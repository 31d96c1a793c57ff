/*
 * Tests the start order of a championship's categories at two levels. `StartOrder`'s pure
 * functions are checked on lists of order values, and `CategoryEditor` is checked against the
 * database. Each pure function returns the whole new list of numbers, and the rows that expect an
 * empty list are the cases where nothing is to be written. The database tests act through an
 * editor and then read the orders back with `ordersInDb`, along with the display order of the data
 * module's category query. A trigger that refuses one row checks that a drop, a renumbering swap
 * or a fill writes either every row or none. The same test checks that the refusal reaches both
 * the error dialog and the session's `reportError`.
 */
#include "RegistrationFixture.h"
#include "data/DbError.h"
#include "registration/CategoryEditor.h"
#include "registration/StartOrder.h"

// The start order of the categories: missing numbers filled after the highest, moves that
// never lose or duplicate a number, drops, and every change whole or not at all.
class TestStartOrder : public QObject
{
    Q_OBJECT
    RegistrationWorld w;

    // The NULL marker becomes an invalid `QVariant`, so the functions see it the way they see a
    // NULL column.
    static QList<QVariant> orders(std::initializer_list<int> values)
    {
        QList<QVariant> out;
        for (int v : values)
            out.append(v == -99 ? QVariant() : QVariant(v)); // -99 stands for NULL
        return out;
    }
    // This must equal the marker tested in `orders`, so that data rows can write `null` in place
    // of a number.
    static constexpr int null = -99;

    // Returns the SIGLA of every row in the category query's current order, which the tests treat
    // as the order on screen.
    QStringList listed() { return RegistrationWorld::column(*w.dm->qryCategoria, "SIGLA"); }
    QString ordersInDb()
    {
        // Produces one text such as "D12=6,T8=7,ALV=5". It is ordered by CODIGO rather than by
        // start order, shows NULL as '-', and keeps only rows with MATA_MATA = 'N' in championship
        // 1.
        return w.text("select group_concat(concat(SIGLA, '=', ifnull(ORDEM_LARGADA, '-')) order by CODIGO) "
                      "from categoria where COD_CAMPEONATO = 1 and MATA_MATA = 'N'");
    }

private slots:
    void initTestCase() { QVERIFY2(w.open("startorder"), qPrintable(w.db->error())); }
    void init() { w.reset(); }

    void filled_data()
    {
        QTest::addColumn<QList<QVariant>>("before");
        QTest::addColumn<QList<int>>("after");
        // The highest number is 5, so the two NULLs become 6 and 7 in row order. The unchanged 5
        // is still part of the result.
        QTest::newRow("after the highest") << orders({5, null, null}) << QList<int>{5, 6, 7};
        // The duplicate 2s and the gap up to 9 are kept, and only the NULL is numbered, as 10.
        QTest::newRow("gaps and duplicates stay") << orders({2, 2, 9, null}) << QList<int>{2, 2, 9, 10};
        // The only valid number is 3, so row 0 (zero) gets 4 and row 2 (negative) gets 5, in row
        // order.
        QTest::newRow("zero and negative count as missing") << orders({0, 3, -1}) << QList<int>{4, 3, 5};
        QTest::newRow("none numbered") << orders({null, null}) << QList<int>{1, 2};
        QTest::newRow("all numbered: nothing to do") << orders({1, 2, 3}) << QList<int>{};
        QTest::newRow("empty list") << QList<QVariant>{} << QList<int>{};
    }
    void filled()
    {
        QFETCH(QList<QVariant>, before);
        QFETCH(QList<int>, after);
        QCOMPARE(StartOrder::filled(before), after);
    }

    void swapped_data()
    {
        QTest::addColumn<QList<QVariant>>("before");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<int>>("after");
        // Row 0 with step +1 trades its value with row 1.
        QTest::newRow("down") << orders({1, 2, 3}) << 0 << 1 << QList<int>{2, 1, 3};
        // Row 2 with step -1 trades 9 with 5, and the gap between values survives.
        QTest::newRow("up keeps gaps") << orders({1, 5, 9}) << 2 << -1 << QList<int>{1, 9, 5};
        QTest::newRow("first up: nothing") << orders({1, 2, 3}) << 0 << -1 << QList<int>{};
        QTest::newRow("last down: nothing") << orders({1, 2, 3}) << 2 << 1 << QList<int>{};
        // Rows 1 and 2 both hold 2, so a plain swap would change nothing. The list is first
        // renumbered 1,2,3,4 and then rows 1 and 2 swap, giving 1,3,2,4.
        QTest::newRow("equal neighbours renumber first") << orders({1, 2, 2, 4}) << 1 << 1 << QList<int>{1, 3, 2, 4};
        // A NULL in the target row also forces a renumbering. 4,7,NULL becomes 1,2,3, and swapping
        // rows 1 and 2 gives 1,3,2.
        QTest::newRow("NULL neighbour renumbers first") << orders({4, 7, null}) << 1 << 1 << QList<int>{1, 3, 2};
        // The zero in row 0 forces a renumbering to 1,2, and moving row 1 up then gives 2,1.
        QTest::newRow("zero renumbers first") << orders({0, 6}) << 1 << -1 << QList<int>{2, 1};
        // Only rows 0 and 1 take part, so they swap as they are. The untouched NULL appears as 0
        // in the int result.
        QTest::newRow("unnumbered elsewhere left alone") << orders({1, 2, null}) << 1 << -1 << QList<int>{2, 1, 0};
        // Only rows 2 and 3 swap, 5 for 8, and the duplicate 3s elsewhere stay as they are.
        QTest::newRow("duplicates elsewhere stay") << orders({3, 3, 5, 8}) << 2 << 1 << QList<int>{3, 3, 8, 5};
    }
    void swapped()
    {
        QFETCH(QList<QVariant>, before);
        QFETCH(int, row);
        QFETCH(int, step);
        QFETCH(QList<int>, after);
        QCOMPARE(StartOrder::swapped(before, row, step), after);
    }

    void dropped_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("after");
        // Four rows numbered in display order. Moving row 0 to position 3 gives it 4, and rows 1
        // to 3 move up to 1, 2 and 3.
        QTest::newRow("first to last") << 0 << 3 << QList<int>{4, 1, 2, 3};
        // Moving row 3 to the top gives it 1 and shifts the others down to 2, 3 and 4.
        QTest::newRow("last to first") << 3 << 0 << QList<int>{2, 3, 4, 1};
        QTest::newRow("middle down") << 1 << 2 << QList<int>{1, 3, 2, 4};
        QTest::newRow("on itself: nothing") << 2 << 2 << QList<int>{};
        // A target of -1 means the drop landed outside any row, so nothing changes.
        QTest::newRow("outside any row: nothing") << 1 << -1 << QList<int>{};
    }
    void dropped()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, after);
        QCOMPARE(StartOrder::dropped(4, from, to), after);
    }

    void activationNumbersTheUnnumberedAfterTheHighest()
    {
        // Categories 100 and 101 become unnumbered and 102 gets 5, so the fill must start after 5.
        w.db->exec("UPDATE categoria SET ORDEM_LARGADA = NULL WHERE CODIGO IN (100, 101)");
        w.db->exec("UPDATE categoria SET ORDEM_LARGADA = 5 WHERE CODIGO = 102");
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        QCOMPARE(listed(), (QStringList{"ALV", "D12", "T8"}));
        // `activated` numbers the two NULLs after the highest: D12 (100) gets 6 and T8 (101) gets
        // 7.
        editor.activated();
        QCOMPARE(ordersInDb(), QStringLiteral("D12=6,T8=7,ALV=5"));
        // ALV keeps the lowest number, 5, so the display order is unchanged.
        QCOMPARE(listed(), (QStringList{"ALV", "D12", "T8"}));
        // The bracket list is numbered on its own.
        QCOMPARE(w.count("select ORDEM_LARGADA from categoria where CODIGO = 104"), 1);
        // A successful fill shows no dialog.
        QVERIFY(w.dialogs.shown.isEmpty());
    }

    void theFillWaitsWhileACategoryIsEdited()
    {
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        // Typing puts the session into edit mode without saving anything.
        editor.session().setText("CATEGORIA", "DIANTEIRA DOZE");
        editor.activated();
        // The one category left unnumbered in the starting data is still NULL, so `activated`
        // skipped the fill during the edit.
        QCOMPARE(w.count("select count(*) from categoria where ORDEM_LARGADA is null"), 1);
        QVERIFY(editor.session().isEditing());
        QCOMPARE(editor.session().value("CATEGORIA").toString(), QStringLiteral("DIANTEIRA DOZE"));
        // The database still holds the old name while the session keeps the typed one, so the fill
        // did not save the edit either.
        QCOMPARE(w.text("select CATEGORIA from categoria where CODIGO = 100"), QStringLiteral("DIANTEIRA 12"));
    }

    void movingSwapsWithTheNeighbourAndStaysOnTheCategory_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("orders");
        QTest::addColumn<QStringList>("listed");
        // The starting orders are D12=1, T8=2 and ALV NULL, so moving T8 up just trades 1 and 2.
        QTest::newRow("T8 up") << "T8" << -1 << "D12=2,T8=1,ALV=-" << QStringList{"T8", "D12", "ALV"};
        // ALV is NULL, so the list is renumbered 1,2,3 first, and T8 and ALV then swap, giving
        // T8=3 and ALV=2.
        QTest::newRow("T8 down onto the unnumbered") << "T8" << 1 << "D12=1,T8=3,ALV=2"
                                                     << QStringList{"D12", "ALV", "T8"};
        QTest::newRow("first up: nothing") << "D12" << -1 << "D12=1,T8=2,ALV=-" << QStringList{"D12", "T8", "ALV"};
        QTest::newRow("last down: nothing") << "ALV" << 1 << "D12=1,T8=2,ALV=-" << QStringList{"D12", "T8", "ALV"};
    }
    void movingSwapsWithTheNeighbourAndStaysOnTheCategory()
    {
        QFETCH(QString, start);
        QFETCH(int, step);
        QFETCH(QString, orders);
        QFETCH(QStringList, listed);
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        QVERIFY(w.dm->qryCategoria->locate("SIGLA", start));
        // The move acts on the query's current row, which `locate` set to the category named
        // `start`.
        step < 0 ? editor.moveUp() : editor.moveDown();
        QCOMPARE(ordersInDb(), orders);
        QCOMPARE(this->listed(), listed);
        // After the move the current row is still the category that was moved.
        QCOMPARE(w.dm->qryCategoria->value("SIGLA").toString(), start);
    }

    void aDropMovesTheCategoryAndNumbersTheList()
    {
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        // ALV (row 2) is dropped onto row 0, so ALV gets 1 and D12 and T8 follow with 2 and 3.
        editor.drop(2, 0);
        QCOMPARE(ordersInDb(), QStringLiteral("D12=2,T8=3,ALV=1"));
        QCOMPARE(listed(), (QStringList{"ALV", "D12", "T8"}));
        QCOMPARE(w.dm->qryCategoria->value("SIGLA").toString(), QStringLiteral("ALV"));
    }

    void aRefusedRowChangesNothingAndIsShownInTheWindow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("drop") << "drop";
        QTest::newRow("swap that renumbers") << "swap";
        QTest::newRow("fill") << "fill";
    }
    void aRefusedRowChangesNothingAndIsShownInTheWindow()
    {
        QFETCH(QString, change);
        // The last row written in each change is refused by the server.
        w.db->exec("CREATE TRIGGER trg_test_refuse BEFORE UPDATE ON categoria FOR EACH ROW "
                   "IF NEW.CODIGO = 102 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'linha recusada'; END IF");
        // Category 102 is ALV. A drop from row 0 to row 2, the swap of T8 onto the unnumbered ALV,
        // and the fill each write ALV's row, so each of them meets the refusal.
        CategoryEditor editor(*w.dm, w.dialogs);
        QStringList reported;
        // Every message the session reports is collected, so the test can check the refusal is
        // reported exactly once.
        editor.session().reportError = [&](const QString &m) { reported << m; };
        editor.open();
        const QString before = ordersInDb();
        if (change == "drop") {
            editor.drop(0, 2);
        } else if (change == "swap") {
            w.dm->qryCategoria->locate("SIGLA", "T8");
            editor.moveDown();
        } else {
            editor.activated();
        }
        // Rows written earlier in the same change are not left behind: the orders are exactly as
        // before.
        QCOMPARE(ordersInDb(), before);
        QCOMPARE(listed(), (QStringList{"D12", "T8", "ALV"}));
        // Exactly one dialog is shown, with the error icon and the server's message text.
        QCOMPARE(w.dialogs.shown.size(), 1);
        QVERIFY(w.dialogs.shown.first().text.contains("linha recusada"));
        QCOMPARE(w.dialogs.shown.first().icon, OperatorDialogs::Icon::Error);
        QCOMPARE(reported.size(), 1);
    }

    void aMoveDuringAnEditAsksFirst_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("dropped") << false;
    }
    void aMoveDuringAnEditAsksFirst()
    {
        QFETCH(bool, save);
        CategoryEditor editor(*w.dm, w.dialogs);
        editor.open();
        w.dm->qryCategoria->locate("SIGLA", "T8");
        editor.session().setText("CATEGORIA", "TRACAO OITO");
        // The queued answer replies to the settle question: true saves the typed name, false drops
        // it.
        w.dialogs.answers = {save};
        editor.moveUp();
        QCOMPARE(w.dialogs.texts(), QStringList{EditSession::settleQuestion()});
        QCOMPARE(w.text("select CATEGORIA from categoria where CODIGO = 101"),
                 save ? QStringLiteral("TRACAO OITO") : QStringLiteral("TRACAO 8"));
        // Either way the move is carried out after the question.
        QCOMPARE(ordersInDb(), QStringLiteral("D12=2,T8=1,ALV=-"));
    }
};

// No widgets are created in these tests, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestStartOrder)
#include "tst_startorder.moc"
