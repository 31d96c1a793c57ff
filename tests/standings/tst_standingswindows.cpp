/*
 * Drives the records window and the list-round sheet window over one test database seeded in
 * initTestCase. The seed holds 21 vehicles, three ordinary categories, one bracket category under
 * D12 and two results in event 10. Both windows share a ScriptedDialogs that collects the messages
 * they show, and the records window previews into a RecordingSink instead of a printer. Controls
 * are looked up by object name through child, and the tests trigger actions and buttons as a user
 * would. dialogs is not reset between tests, so listSheetWindow clears it before comparing
 * messages.
 */
#include "data/RaceConnection.h"
#include "reports/ReportSink.h"
#include "standings/ui/TfrmAreaRodada.h"
#include "standings/ui/TfrmPrintRecord.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {
// Keeps every previewed document for inspection and discards printing.
class RecordingSink : public ReportSink
{
public:
    void preview(const Report::Document &doc) override { previews << doc; }
    void print(const Report::Document &, const QString &, int) override {}
    QList<Report::Document> previews;
};
} // namespace

// The records window and the list-round sheet over the real database.
class TestStandingsWindows : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    ScriptedDialogs dialogs;
    RecordingSink sink;

    // Stops the whole run with the control's name when the control is missing, rather than failing
    // later on a null pointer.
    template <typename T>
    static T *child(QWidget *w, const QString &name)
    {
        T *c = w->findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("standingswindows");
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
        db->exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'ARRANCADA SUL', 'N')");
        db->exec("INSERT INTO evento (CODIGO, EVENTO, COD_CAMPEONATO, DATA, LOCAL) VALUES (10, 'ETAPA 1', 1, '2024-04-10', 'AUTODROMO')");
        const char *drivers[] = {"JOAO DA SILVA", "MARIA SOUZA", "PEDRO LIMA", "ANA COSTA", "CARLOS PEREIRA", "LUCAS ALMEIDA",
                                 "BRUNO ROCHA", "RAFAEL GOMES", "TIAGO MARTINS", "DIEGO RIBEIRO", "FELIPE CARDOSO",
                                 "GUSTAVO TEIXEIRA", "ANDRE BARBOSA", "MARCOS DIAS", "PAULO MOREIRA", "RICARDO NUNES",
                                 "SERGIO CASTRO", "VITOR MENDES", "EDUARDO PINTO", "FABIO ARAUJO", "HUGO FREITAS"};
        for (int v = 1; v <= 21; ++v)
            db->exec(QStringLiteral("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, PILOTO) VALUES (%1, '%2', 1, '%3')")
                         .arg(v)
                         .arg(100 + v)
                         .arg(QLatin1String(drivers[v - 1])));
        // Category 4 is a bracket (MATA_MATA 'S') whose CATEG_PAI is category 1. Category 2
        // carries both a current and a previous record, while category 1 has neither.
        db->exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, CATEG_PAI, RECORD_TEMPO, RECORD_PILOTO, "
                 "DATA_RECORD, RECORD_TEMPO_ANT, RECORD_PILOTO_ANT, DATA_RECORD_ANT) VALUES "
                 "(1, 'D12', 'DIANTEIRA 12', 1, 'N', NULL, 0, NULL, NULL, NULL, NULL, NULL), "
                 "(2, 'D10.5', 'DIANTEIRA 10.5', 1, 'N', NULL, 9.812, '#104 - ANA COSTA', '2024-03-01', 9.9, '#102 - MARIA SOUZA', '2023-11-12'), "
                 "(3, 'T8', 'TRACAO 8', 1, 'N', NULL, 7.905, '#101 - JOAO DA SILVA', '2024-02-11', NULL, NULL, NULL), "
                 "(4, 'MM', 'MATA-MATA D12', 1, 'S', 1, 0, NULL, NULL, NULL, NULL, NULL)");
        // Car 3 runs in D12 itself and car 5 runs in its bracket with a slightly lower track time.
        // After the refresh, the test expects D12's row to show plate 105, car 5, in its fourth
        // column, so a bracket result counts for its parent category.
        db->exec("INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, TPISTA, TFINAL, BATERIA, DATA, HORA) VALUES "
                 "(10, 3, 1, 'Valido', 10.412, 10.6, '1', '2024-04-10', '10:00:00'), "
                 "(10, 5, 4, 'Valido', 10.398, 10.6, '1', '2024-04-10', '11:00:00')");
    }

    void recordsWindow()
    {
        TfrmPrintRecord w(*conn, dialogs, sink, 1, 10);
        auto *grid = child<QTableView>(&w, "DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 3); // the bracket is no ordinary category
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("D12"));
        // The refresh reports "Atualizado" through the dialogs.
        child<QAction>(&w, "btnAtualizar")->trigger();
        QCOMPARE(dialogs.texts(), QStringList{"Atualizado"});
        QCOMPARE(grid->model()->index(0, 3).data().toString(), QString("#105 - CARLOS PEREIRA"));
        child<QAction>(&w, "btnImprimir")->trigger();
        QCOMPARE(sink.previews.size(), 1);
        QVERIFY(sink.previews.first().pages.first().texts().contains("RECORDES DO CAMPEONATO"));
        w.show();
        child<QAction>(&w, "btnSair")->trigger();
        QVERIFY(!w.isVisible());
    }

    void listSheetWindow()
    {
        // recordsWindow left "Atualizado" in the shared dialogs, and texts() is compared as a
        // whole.
        dialogs.shown.clear();
        int changed = 0;
        TfrmAreaRodada w(*conn, dialogs, 1, 10);
        w.categoriesChanged = [&] { ++changed; };
        // choose takes page, position and car. Here car p goes to initial position p, for
        // positions 1 to 20.
        for (int p = 1; p <= 20; ++p)
            w.choose(ListRounds::Page::Initial, p, p);
        // Choosing by driver name stores the same code in both boxes.
        auto *driver = child<QComboBox>(&w, "cbPiloto_INI_20");
        driver->setCurrentIndex(driver->findText("HUGO FREITAS"));
        // setCurrentIndex alone does not emit activated, which Qt sends only on a user's choice,
        // so the signal is raised by hand. The plate box of position 20 then shows 121, the plate
        // of vehicle 21.
        emit driver->activated(driver->currentIndex());
        QCOMPARE(child<QComboBox>(&w, "cbPlaca_INI_20")->currentText(), QString("121"));
        w.choose(ListRounds::Page::Initial, 5, 21); // already in position 20
        // Car 21 is refused at position 5 and the message names position 20. Position 5 keeps car
        // 5, plate 105.
        QCOMPARE(dialogs.texts(), QStringList{TfrmAreaRodada::refusedMessage(20)});
        QCOMPARE(child<QComboBox>(&w, "cbPlaca_INI_5")->currentText(), QString("105"));
        // Button1 starts round 1. It reports OK, calls categoriesChanged once, and puts car 2 at
        // position 2 of round 1.
        child<QPushButton>(&w, "Button1")->click();
        QCOMPARE(dialogs.texts().last(), QString("OK"));
        QCOMPARE(changed, 1);
        QCOMPARE(child<QComboBox>(&w, "cbPlaca_ROD1_2")->currentText(), QString("102"));
        // Position 3 wins round 1, so its winner mark shows while position 2's stays hidden.
        w.ganhou(1, 3);
        QVERIFY(child<QLabel>(&w, "imgVenc_ROD1_2")->isHidden());
        QVERIFY(!child<QLabel>(&w, "imgVenc_ROD1_3")->isHidden());
    }

    void screenshots()
    {
        // Pictures are taken only when the variable names a directory; otherwise the test is
        // skipped.
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the windows");
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
            const QString suffix = QStringLiteral("-%1x%2.png").arg(size.width()).arg(size.height());
            {
                // The records window lives in its own block, so it is destroyed before the sheet
                // window for the same size is opened.
                TfrmPrintRecord w(*conn, dialogs, sink, 1, 10);
                w.resize(size);
                w.show();
                QCoreApplication::processEvents();
                QVERIFY(w.grab().save(dir + "/recordes" + suffix));
            }
            TfrmAreaRodada w(*conn, dialogs, 1, 10);
            w.resize(size);
            w.show();
            for (int tab : {0, 1, 2}) {
                child<QTabWidget>(&w, "PageControl1")->setCurrentIndex(tab);
                // processEvents lets the tab switch lay out and paint before grab.
                QCoreApplication::processEvents();
                QVERIFY(w.grab().save(dir + QStringLiteral("/rodadas-%1").arg(tab) + suffix));
            }
        }
    }
};

QTEST_MAIN(TestStandingsWindows)
#include "tst_standingswindows.moc"
