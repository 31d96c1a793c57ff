/*
 * Loads the demo database and adds a morning of qualifying runs for eight cars in category 1 of
 * event 1, then checks the time separation and the records against them. The slots run in order
 * and depend on it. The separation test moves runs into bands, and recordsFollow reads the
 * categories that result. screenshots renders the adjustment, separation, records and rounds
 * windows plus a printed records page. It is skipped unless NIVORAX_SCREENSHOT_DIR is set.
 */
#include "adjustments/TimeSeparation.h"
#include "adjustments/ui/TfrmCadDesclassica.h"
#include "adjustments/ui/TfrmClassifPilotos.h"
#include "common/RaceFormats.h"
#include "data/RaceConnection.h"
#include "reports/EventInfo.h"
#include "reports/ReportPainter.h"
#include "reports/ReportSink.h"
#include "standings/CategoryRecords.h"
#include "standings/RecordReport.h"
#include "standings/ui/TfrmAreaRodada.h"
#include "standings/ui/TfrmPrintRecord.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QTabWidget>
#include <QtTest>

namespace {
// A report sink that discards everything, so the records window can be built without previewing or
// printing.
class NoSink : public ReportSink
{
public:
    void preview(const Report::Document &) override {}
    void print(const Report::Document &, const QString &, int) override {}
};
} // namespace

// The demo championship after a morning of qualifying in D12: the separation spreads the
// cars over the D bands, the records follow, and the windows show it (pictures with
// NIVORAX_SCREENSHOT_DIR).
class TestDemoEvent : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    ScriptedDialogs dialogs;

    // Joins all distinct category abbreviations of a vehicle's runs with commas. A single value
    // means every run of that vehicle ended in one category.
    QString sigla(int vehicle)
    {
        return db->scalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT c.SIGLA) FROM resultados r JOIN categoria c ON "
                                         "c.CODIGO = r.COD_CATEGORIA WHERE r.COD_VEICULO=%1").arg(vehicle)).toString();
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("demoevent");
        REQUIRE_DB(*db);
        db->loadFile(TestDatabase::sourcePath("db/demo.sql"));
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
        // Two qualifying runs per car of D12 (vehicles 1 to 8), one of them a red light for car 4.
        const double best[] = {12.31, 11.52, 10.74, 10.21, 11.96, 12.004, 9.87, 10.5};
        for (int v = 1; v <= 8; ++v)
            for (int heat = 1; heat <= 2; ++heat) {
                // For car 2, heat 1 gives a track time of 11.77 and a total of 11.95; heat 2 gives
                // 11.52 and 11.70.
                const double track = best[v - 1] + (heat == 1 ? 0.25 : 0.0);
                const bool red = v == 4 && heat == 1;
                // The vehicle number is pasted into the reaction, split and speed literals, so car
                // 3 gets 0.183, 1.93 and 152.3. RACE is heat * 10 + car, so heat 2 of car 3 is 23.
                db->exec(QStringLiteral("INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, "
                                        "DATA, HORA, REACAO, TPES, TPISTA, TFINAL, VEL_FINAL, RACE) VALUES (1, %1, 1, '%2', '%3', "
                                        "'%4', CURDATE(), '%5', 0.18%1, 1.9%1, %6, %7, 152.%1, %8)")
                             .arg(v)
                             .arg(v % 2 ? "Esquerda" : "Direita")
                             .arg(red ? "Queimou" : "Valido")
                             .arg(heat)
                             .arg(QStringLiteral("%1:%2:00").arg(9 + heat).arg(10 + v))
                             .arg(track, 0, 'f', 3)
                             .arg(red ? 99.999 : track + 0.18, 0, 'f', 3)
                             .arg(heat * 10 + v));
            }
    }

    void separationSpreadsTheCarsOverTheBands()
    {
        // The comma separator makes the memo show "9,87". It is reset right after so later tests
        // use the default.
        RaceFormats::setDecimalSeparator(',');
        QStringList memo;
        const auto summary = TimeSeparation(*conn, 1, 1).run(TimeSeparation::TimeOf::Track, [&](const QString &l) { memo << l; });
        RaceFormats::resetDecimalSeparator();
        // Seven cars found a band, and car 7 at 9.87 found none.
        QCOMPARE(summary.placed, 7);
        QCOMPARE(summary.noBand, 1);
        QCOMPARE(sigla(1), QString("D12"));
        QCOMPARE(sigla(2), QString("D11"));
        QCOMPARE(sigla(3), QString("D10.5"));
        QCOMPARE(sigla(4), QString("D10")); // the red light goes along
        QCOMPARE(sigla(5), QString("D11"));
        QCOMPARE(sigla(6), QString("D12")); // exactly 12.004: the D12 band starts at 12
        QCOMPARE(sigla(7), QString("D12")); // 9.87 fits no band: left where it was
        QCOMPARE(sigla(8), QString("D10.5")); // exactly 10.5 goes up
        QVERIFY(memo.contains("107 : 9,87 : nenhuma categoria com essa faixa de tempo"));
        QVERIFY(memo.contains("D10 : 10,21 : 104"));
    }

    void recordsFollow()
    {
        // Runs after the separation, so the records follow the new categories.
        CategoryRecords(*conn, 1).update();
        // D11 now holds cars 2 and 5, and 11.52 is car 2's best, ahead of car 5's 11.96.
        QCOMPARE(db->scalar("SELECT RECORD_TEMPO FROM categoria WHERE SIGLA='D11'").toDouble(), 11.52);
        QCOMPARE(db->scalar("SELECT RECORD_PILOTO FROM categoria WHERE SIGLA='D11'").toString(), QString("#102 - RENATO DIAS CAVALCANTE"));
        // D12's own runs: 9.87 (car 107 stayed) beats the stored 12.004, which becomes the previous record.
        QCOMPARE(db->scalar("SELECT RECORD_TEMPO FROM categoria WHERE SIGLA='D12'").toDouble(), 9.87);
        QCOMPARE(db->scalar("SELECT RECORD_TEMPO_ANT FROM categoria WHERE SIGLA='D12'").toDouble(), 12.004);
    }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the windows");
        NoSink sink;
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
            const QString suffix = QStringLiteral("-%1x%2.png").arg(size.width()).arg(size.height());
            // Resizes, shows and lets the window lay out, then saves it as "demo-<name><suffix>".
            auto shoot = [&](QWidget &w, const QString &name) {
                w.resize(size);
                w.show();
                QCoreApplication::processEvents();
                QVERIFY(w.grab().save(dir + "/demo-" + name + suffix));
            };
            {
                TfrmCadDesclassica w(*conn, dialogs, 1, 1);
                // Vehicle 4 is the car with the red light, so its window lists a Queimou run.
                w.chooseVehicle = [] { return 4; };
                shoot(w, "ajuste-piloto");
            }
            {
                dialogs.answers = {true};
                TfrmClassifPilotos w(*conn, dialogs, 1, 1);
                w.btnFiltrarClick();
                shoot(w, "classif-pilotos");
            }
            {
                TfrmPrintRecord w(*conn, dialogs, sink, 1, 1);
                shoot(w, "recordes");
            }
            {
                TfrmAreaRodada w(*conn, dialogs, 1, 1);
                for (int p = 1; p <= 12; ++p)
                    w.choose(ListRounds::Page::Initial, p, p + 20);
                w.Button1Click();
                w.ganhou(1, 2);
                // Switches to the second tab so the picture shows it instead of the first.
                w.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(1);
                shoot(w, "rodadas");
            }
        }
        // The printed records report for event 1 is built and its first page rendered to an image.
        const Report::Document doc = RecordReport::document(*conn, EventInfo::load(*conn, 1), QDateTime::currentDateTime());
        QVERIFY(Report::renderPage(doc.pages.first(), 110).save(dir + "/demo-recordes-impresso.png"));
    }
};

QTEST_MAIN(TestDemoEvent)
#include "tst_demoevent.moc"
