/*
 * Seeds championship 1 and 2 rows into a test database, then checks the category and vehicle
 * searches two ways: directly, by reading the rows each search lists after text is typed, and
 * through their modal dialogs, by the code each returns. The seeded data includes a quote, a
 * percent sign and rows of another championship, so literal matching and championship filtering
 * both show in the expected lists. initTestCase must run first, since every test uses its
 * connection. The run helper builds a dialog, runs the given action from inside its event loop,
 * and returns the dialog's codigo once exec ends.
 */
#include "data/RaceConnection.h"
#include "registration/ui/TfrmBuscaCateg.h"
#include "registration/ui/TfrmBuscaPiloto.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The category and vehicle searches: what each lists for what is typed, typed text taken
// literally, and the CODIGO each dialog returns.
class TestSearchDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;

    // Collects one field from each row in row order, so a comparison checks the search's ordering
    // as well as which rows it kept.
    static QStringList column(NamedQuery &list, const char *field)
    {
        QStringList out;
        for (int i = 0; i < list.rowCount(); ++i)
            out << list.rowAt(i).value(field).toString();
        return out;
    }

    // Runs the dialog modally and acts on it once it shows.
    template <typename Dialog, typename Act>
    int run(Act act)
    {
        // The 1 matches COD_CAMPEONATO of every row the tests expect, which is why CX and plate
        // 606, seeded under championship 2, never appear.
        Dialog dialog(*conn, 1);
        // A zero-delay timer fires only after exec has started the dialog's event loop; calling
        // act before exec would act on a dialog that is not yet shown, and after exec it would
        // never run. The reference capture holds because dialog outlives exec.
        QTimer::singleShot(0, &dialog, [&] {
            act(dialog);
            if (dialog.isVisible()) // a failed check inside must not leave the dialog open
                dialog.reject();
        });
        dialog.exec();
        // Read after exec returns: the tests expect the chosen CODIGO on Enter, double click or
        // confirm, and 0 on cancel or when nothing matches.
        return dialog.codigo();
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("searchdialogs");
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
        // 'A''B' is SQL quoting for the SIGLA A'B; it and 50% let the tests show that a quote and
        // a percent typed are matched as plain characters.
        db->exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO) VALUES "
                 "(1, 'T8', 'TRACAO 8', 1), (2, 'D12', 'DIANTEIRA 12', 1), (3, 'CAR', 'CARBURADO', 1), "
                 "(4, 'MC', 'MOTO CLASSICA', 1), (5, 'A''B', 'ASPAS', 1), (6, '50%', 'CINQUENTA', 1), "
                 "(7, 'CX', 'OUTRO CAMPEONATO', 2)");
        // Silvana matches "silva" only through its nickname, D''AVILA holds a quote, and CARLOS
        // SILVA sits in championship 2 so it must stay out of the "silva" result.
        db->exec("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, PILOTO, APELIDO, VEICULO) VALUES "
                 "(1, '101', 1, 'JOAO DA SILVA', 'JOCA', 'OPALA'), (2, '202', 1, 'MARIA SOUZA', 'Silvana', 'FUSCA'), "
                 "(3, '505', 1, 'PEDRO LIMA', 'PEDRINHO', 'GOL'), (4, '303', 1, 'ANA D''AVILA', '', 'UNO'), "
                 "(5, '606', 2, 'CARLOS SILVA', '', 'KA')");
    }
    void cleanupTestCase()
    {
        conn.reset();
        db.reset();
    }

    void categorySearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("siglas");
        // The rows come back ordered by SIGLA. "c" keeps CAR and MC but not T8, even though its
        // CATEGORIA TRACAO 8 has a C, so only SIGLA is searched, anywhere in the text and in any
        // case. "_" and "%" are not wildcards: "_" finds nothing and "%" finds only 50%.
        QTest::newRow("empty") << "" << QStringList{"50%", "A'B", "CAR", "D12", "MC", "T8"};
        QTest::newRow("c") << "c" << QStringList{"CAR", "MC"};
        QTest::newRow("quote") << "'" << QStringList{"A'B"};
        QTest::newRow("percent") << "%" << QStringList{"50%"};
        QTest::newRow("underscore") << "_" << QStringList();
        QTest::newRow("no match") << "ZZ" << QStringList();
    }
    void categorySearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, siglas);
        CategorySearch search(*conn, 1);
        search.activate();
        // Activation alone fills the list with the whole championship, before anything is typed.
        QCOMPARE(column(search.list(), "SIGLA"), (QStringList{"50%", "A'B", "CAR", "D12", "MC", "T8"}));
        search.search(typed);
        QCOMPARE(column(search.list(), "SIGLA"), siglas);
        // The chosen code follows the first listed row, e.g. "c" gives CAR with CODIGO 3, and
        // falls to 0 when the list is empty.
        QCOMPARE(search.chosen(), siglas.isEmpty() ? 0 : search.list().rowAt(0).value("CODIGO").toInt());
    }

    void vehicleSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("plates");
        // Rows come back ordered by PILOTO (ANA, JOAO, MARIA, PEDRO gives 303, 101, 202, 505).
        // Text is searched in name, nickname and plate, so "50" finds 505 by plate.
        QTest::newRow("silva in name or nickname") << "silva" << QStringList{"101", "202"};
        QTest::newRow("number") << "50" << QStringList{"505"};
        QTest::newRow("quote") << "d'a" << QStringList{"303"};
        QTest::newRow("percent") << "%" << QStringList();
        QTest::newRow("empty lists the championship") << "" << QStringList{"303", "101", "202", "505"};
    }
    void vehicleSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, plates);
        VehicleSearch search(*conn, 1);
        search.activate();
        // Unlike the category search, activation leaves the vehicle list closed and nothing chosen
        // until text is searched.
        QVERIFY(!search.list().isOpen());
        QCOMPARE(search.chosen(), 0);
        search.search(typed);
        QCOMPARE(column(search.list(), "PLACA"), plates);
    }

    void categoryDialog()
    {
        // Typed text turns to upper case; Enter returns the row under the cursor.
        QString shown;
        int code = run<TfrmBuscaCateg>([&](TfrmBuscaCateg &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Localizar Categoria"));
            auto *box = d.findChild<QLineEdit *>("edtSigla");
            // Typing only counts once the box has focus, so the test waits for activation and then
            // focus before sending keys.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QTRY_VERIFY(box->hasFocus());
            // "d1" shows as "D1", and D12 is the only SIGLA containing it, so Enter returns its
            // CODIGO 2.
            QTest::keyClicks(box, "d1");
            shown = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(shown, QStringLiteral("D1"));
        QCOMPARE(code, 2);

        code = run<TfrmBuscaCateg>([](TfrmBuscaCateg &d) {
            auto *grid = d.findChild<QTableView *>("DBGrid1");
            QCOMPARE(grid->model()->rowCount(), 6);
            // SIGLA order is 50%, A'B, CAR, D12, so row index 3 holds D12, CODIGO 2.
            const QModelIndex row = grid->model()->index(3, 0); // D12 is 4th by SIGLA
            // An item view takes a double click only on the row it saw pressed.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
        });
        QCOMPARE(code, 2);

        code = run<TfrmBuscaCateg>([](TfrmBuscaCateg &d) {
            QTest::mouseClick(d.findChild<QPushButton *>("btnCancelar"), Qt::LeftButton);
        });
        QCOMPARE(code, 0);
    }

    void vehicleDialog()
    {
        int code = run<TfrmBuscaPiloto>([](TfrmBuscaPiloto &d) {
            auto *box = d.findChild<QLineEdit *>("edtPesquisar");
            QTest::keyClicks(box, "souza");
            QCOMPARE(box->text(), QStringLiteral("souza"));
            QTest::mouseClick(d.findChild<QPushButton *>("btnConfirmar"), Qt::LeftButton);
        });
        QCOMPARE(code, 2);

        code = run<TfrmBuscaPiloto>([](TfrmBuscaPiloto &d) {
            auto *box = d.findChild<QLineEdit *>("edtPesquisar");
            // Nothing matches "xyz", so Enter returns 0 and the dialog is not left open.
            QTest::keyClicks(box, "xyz");
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(code, 0);

        // Enter before typing: the list was never opened.
        code = run<TfrmBuscaPiloto>(
            [](TfrmBuscaPiloto &d) { QTest::keyClick(d.findChild<QLineEdit *>("edtPesquisar"), Qt::Key_Return); });
        QCOMPARE(code, 0);
    }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        // The pictures are optional output, so without a directory the test is skipped rather than
        // failed.
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the dialogs");
        run<TfrmBuscaCateg>([&](TfrmBuscaCateg &d) {
            QVERIFY(d.grab().save(dir + "/buscacateg.png"));
            // Rejecting here closes the dialog, so run's visibility check finds it hidden and does
            // not reject a second time.
            d.reject();
        });
        run<TfrmBuscaPiloto>([&](TfrmBuscaPiloto &d) {
            // One typed letter opens and fills the vehicle list, which stays closed until
            // something is searched.
            QTest::keyClicks(d.findChild<QLineEdit *>("edtPesquisar"), "a");
            QVERIFY(d.grab().save(dir + "/buscapiloto.png"));
            d.reject();
        });
    }
};

QTEST_MAIN(TestSearchDialogs)
#include "tst_searchdialogs.moc"
