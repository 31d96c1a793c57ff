/*
 * Drives the pilot-adjustment and time-separation windows against a real database through their
 * named child controls. initTestCase seeds three categories in championship 1. init clears the
 * runs, the scripted dialog state and any refusing trigger before each test. adjustment builds a
 * TfrmCadDesclassica for championship 1, event 10, with scripted vehicle and category choices, and
 * collects its error reports into an optional list. The tests click buttons, then compare stored
 * columns, grid cells and labels.
 */
#include "AdjustmentsFixture.h"

#include "adjustments/ui/TfrmCadDesclassica.h"
#include "adjustments/ui/TfrmClassifPilotos.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

// The two windows over the real database: the buttons reach the runs, the grid follows, a
// cancelled search leaves nothing to act on, "Filtrar" asks first.
class TestAdjustmentWindows : public QObject
{
    Q_OBJECT
    AdjustmentsFixture f;

    template <typename T>
    static T *child(QWidget *w, const char *name)
    {
        // A missing control stops the whole run with qFatal instead of letting a test dereference
        // null.
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    std::unique_ptr<TfrmCadDesclassica> adjustment(int vehicle, QStringList *errors = nullptr)
    {
        auto w = std::make_unique<TfrmCadDesclassica>(*f.conn, f.dialogs, 1, 10);
        w->chooseVehicle = [vehicle] { return vehicle; };
        // Every category transfer made through this window goes to category 2 (D6).
        w->chooseCategory = [] { return 2; };
        // With no list given, error messages are dropped.
        w->reportError = [errors](const QString &m) {
            if (errors)
                *errors << m;
        };
        w->show();
        QCoreApplication::processEvents(); // the vehicle search runs once the window shows
        return w;
    }
    static QString cell(QWidget *w, int row, int column)
    {
        // Reads a cell's display text. After a change, column 3 shows the status and column 6 the
        // 'A' mark.
        return child<QTableView>(w, "DBGrid1")->model()->index(row, column).data().toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(f.open("adjustmentwindows"), qPrintable(f.db->error()));
        // Q has no time limits. D6 covers 6.0 to 6.5 and D7 covers 6.5 to 7.0.
        f.db->exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TEMPO_MINIMO, TEMPO_MAX, "
                   "MIN_PISTA_TOTAL, SEPARA_AUTO, MATA_MATA) VALUES "
                   "(1, 'Q', 'QUALIFICACAO', 1, NULL, NULL, 'P', 'S', 'N'), "
                   "(2, 'D6', 'DIANTEIRA 6', 1, 6.0, 6.5, 'P', 'S', 'N'), "
                   "(3, 'D7', 'DIANTEIRA 7', 1, 6.5, 7.0, 'P', 'S', 'N')");
    }
    void init()
    {
        f.clearRuns();
        f.dialogs.shown.clear();
        f.dialogs.answers.clear();
        // A test that stops midway could leave the trigger in place. Dropping it here keeps it
        // from refusing writes in the next test.
        f.db->exec("DROP TRIGGER IF EXISTS tst_refuse");
    }

    void adjustmentButtonsReachTheRun()
    {
        // The first run has a track time of 6.4. The second has none (0) and a total of 7.25.
        const int first = f.run(10, 1, 1, "Valido", 6.4, 6.55);
        const int second = f.run(10, 1, 1, "Valido", 0, 7.25);
        auto w = adjustment(1);
        QCOMPARE(child<QTableView>(w.get(), "DBGrid1")->model()->rowCount(), 2);
        QCOMPARE(child<QLabel>(w.get(), "lblHPILOTO")->text(), QString("JOAO DA SILVA"));
        QCOMPARE(child<QLabel>(w.get(), "lblCATEGORIA")->text(), QString("Q - QUALIFICACAO"));
        // Acts on the first row, which is current once the window opens.
        child<QPushButton>(w.get(), "btnDesclassificar")->click();
        QCOMPARE(f.column(first, "STATUS").toString(), QString("Desclass"));
        QCOMPARE(cell(w.get(), 0, 3), QString("Desclass"));
        QCOMPARE(cell(w.get(), 0, 6), QString("A"));
        child<QPushButton>(w.get(), "btnReenviarWhats")->click();
        QCOMPARE(f.column(first, "WHATS_ENVIADO").toString(), QString("N"));
        // Selecting row 1 makes the second run current, and the labels follow it.
        child<QTableView>(w.get(), "DBGrid1")->selectRow(1);
        QCOMPARE(child<QLabel>(w.get(), "lblTFINAL")->text(), QString("7.250"));
        // 7.25 total minus the default 0.150 reaction gives the 7.100 stored.
        child<QPushButton>(w.get(), "btnRefazPista")->click();
        QCOMPARE(f.column(second, "TPISTA").toDouble(), 7.1);
        QCOMPARE(child<QLabel>(w.get(), "lblTPISTA")->text(), QString("7.100"));
        // Only the current, second run moves to category 2.
        child<QPushButton>(w.get(), "btnTransfCategoria")->click();
        QCOMPARE(f.column(second, "COD_CATEGORIA").toInt(), 2);
        QCOMPARE(f.column(first, "COD_CATEGORIA").toInt(), 1);
        // None of these actions showed a dialog.
        QCOMPARE(f.dialogs.texts(), QStringList());
    }

    void cancelledSearchLeavesNothingToActOn()
    {
        const int other = f.run(10, 2, 1, "Valido", 6.4, 6.55);
        // Vehicle 0 stands for a cancelled search, so no run is listed. Every button is clicked,
        // and vehicle 2's run must keep WEB null with no dialog shown.
        auto w = adjustment(0);
        QCOMPARE(child<QTableView>(w.get(), "DBGrid1")->model()->rowCount(), 0);
        for (const char *b : {"btnDesclassificar", "btnValidar", "btnTransfCategoria", "btnTransfPiloto", "btnTransfTudo",
                              "btnReenviarWhats", "btnRefazPista"})
            child<QPushButton>(w.get(), b)->click();
        QVERIFY(f.column(other, "WEB").isNull());
        QCOMPARE(f.dialogs.texts(), QStringList());
    }

    void refusedWriteReachesTheErrorHandler()
    {
        const int run = f.run(10, 1, 1, "Valido", 6.4, 6.55);
        // The trigger refuses updates to this one run, with the message 'recusado'.
        f.db->exec(QStringLiteral("CREATE TRIGGER tst_refuse BEFORE UPDATE ON resultados FOR EACH ROW "
                                  "IF OLD.CODIGO = %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF")
                       .arg(run));
        QStringList errors;
        auto w = adjustment(1, &errors);
        child<QPushButton>(w.get(), "btnDesclassificar")->click();
        // The refusal arrives once through reportError, and the stored status stays Valido.
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().contains("recusado"));
        QCOMPARE(f.column(run, "STATUS").toString(), QString("Valido"));
        f.db->exec("DROP TRIGGER tst_refuse");
        child<QPushButton>(w.get(), "btnDesclassificar")->click(); // the window keeps working
        QCOMPARE(f.column(run, "STATUS").toString(), QString("Desclass"));
    }

    void filtrarAsksAndFollowsTheChoices_data()
    {
        QTest::addColumn<bool>("classificatoria");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("after");
        // The run of vehicle 1 starts in Q with a track time of 6.4. Answering yes moves it into
        // D6's 6.0 to 6.5 band, and no leaves it in Q. With rgSepararPor1 checked, no question is
        // asked and the run stays in Q.
        QTest::newRow("yes") << false << QList<bool>{true} << 1 << "D6";
        QTest::newRow("no") << false << QList<bool>{false} << 1 << "Q";
        QTest::newRow("categ classificatoria") << true << QList<bool>{true} << 0 << "Q";
    }
    void filtrarAsksAndFollowsTheChoices()
    {
        QFETCH(bool, classificatoria);
        QFETCH(QList<bool>, answers);
        QFETCH(int, questions);
        QFETCH(QString, after);
        const int run = f.run(10, 1, 1, "Valido", 6.4, 6.55);
        f.dialogs.answers = answers;
        TfrmClassifPilotos w(*f.conn, f.dialogs, 1, 10);
        // The grid holds three rows before any filtering.
        QCOMPARE(child<QTableView>(&w, "DBGrid1")->model()->rowCount(), 3);
        if (classificatoria)
            child<QRadioButton>(&w, "rgSepararPor1")->setChecked(true);
        child<QPushButton>(&w, "btnFiltrar")->click();
        QCOMPARE(f.dialogs.shown.size(), questions);
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT c.SIGLA FROM resultados r JOIN categoria c ON c.CODIGO = "
                                             "r.COD_CATEGORIA WHERE r.CODIGO=%1").arg(run)).toString(),
                 after);
        // The memo gets two lines only when the run was moved.
        QCOMPARE(w.memoLines().size(), after == "D6" ? 2 : 0);
    }

    void screenshots()
    {
        // The pictures are taken only when NIVORAX_SCREENSHOT_DIR names a folder.
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the windows");
        f.db->exec("UPDATE veiculo SET EQUIPE='EQUIPE TURBO'");
        // Extra columns fill the picture: split times, final speed and the WhatsApp mark. The next
        // run is a red light with a 99.999 total.
        f.run(10, 1, 1, "Valido", 6.412, 6.58, 0.168, "TPES, T50, T100, VEL_FINAL, WHATS_ENVIADO",
              "1.812, 3.950, 5.310, 181.4, 'S'");
        f.run(10, 1, 1, "Queimou", 6.301, 99.999, -0.021, "TPES", "1.790");
        f.run(10, 1, 2, "Valido", 0, 7.25, 0.15);
        f.run(10, 2, 1, "Valido", 6.72, 6.9, 0.18);
        // Each window is saved at two screen sizes, with a file suffix such as "-1366x768.png".
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
            const QString suffix = QStringLiteral("-%1x%2.png").arg(size.width()).arg(size.height());
            {
                auto w = adjustment(1);
                w->resize(size);
                QCoreApplication::processEvents();
                QVERIFY(w->grab().save(dir + "/ajuste-piloto" + suffix));
            }
            {
                f.dialogs.answers = {true};
                TfrmClassifPilotos w(*f.conn, f.dialogs, 1, 10);
                // The filter runs directly, and the scripted dialog answers yes.
                w.btnFiltrarClick();
                w.resize(size);
                w.show();
                QCoreApplication::processEvents();
                QVERIFY(w.grab().save(dir + "/classif-pilotos" + suffix));
            }
        }
    }
};

QTEST_MAIN(TestAdjustmentWindows)
#include "tst_adjustmentwindows.moc"
