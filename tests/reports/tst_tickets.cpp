/*
 * Checks the run ticket. Journal records printer jobs and operator messages in one ordered list,
 * and Console holds two occupied lanes with fixed times, event texts and a fixed print time.
 * TicketPrinter takes a snapshot from Console through a callback, and the model text decides which
 * tickets come out. The first case runs that for each model and lane pairing, and the next ones
 * check the texts, the flying-start and speed variants, and that a ticket made earlier does not
 * follow later console changes. The last case runs a full RunSaver save against a test database
 * with a printer name that does not exist, and checks that the runs, the log and the new pairing
 * go ahead anyway.
 */
#include "common/ProgramFolder.h"
#include "data/RaceConnection.h"
#include "platform/Clock.h"
#include "race/StateDisplay.h"
#include "reports/ReportFonts.h"
#include "reports/ReportPainter.h"
#include "reports/TicketPrinter.h"
#include "reports/ui/PrinterSink.h"
#include "results/RunSaver.h"
#include "support/Recorders.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

using L = QStringList;

namespace {
// One list for what went to the printer and what the operator was told, in order.
class Journal : public ReportSink, public OperatorDialogs
{
public:
    // Both previews and prints go through add, so entries and docs stay index-aligned.
    void preview(const Report::Document &doc) override { add("preview " + doc.title, doc); }
    void print(const Report::Document &doc, const QString &printer, int copies) override
    {
        // Gives entries such as "print Ticket A on 'Recibos' x1", which the data rows compare
        // against.
        add(QStringLiteral("print %1 on '%2' x%3").arg(doc.title, printer).arg(copies), doc);
    }
    // Only the message text is kept; the title and icon are dropped so rows compare on the text
    // alone.
    void inform(const QString &text, const QString &, Icon) override { entries << "message " + text; }
    // Every question is answered no.
    bool askYesNo(const QString &, const QString &, bool, Icon) override { return false; }

    L entries;
    QList<Report::Document> docs;

private:
    void add(const QString &entry, const Report::Document &doc)
    {
        entries << entry;
        docs << doc;
    }
};

// Two lanes are filled: A with vehicle 11, number 101 and total 7.223, and B with vehicle 12,
// number 102 and total 7.131, both in category D12 and heat "2".
struct Console
{
    ConsoleState state;
    ConsoleDisplay display;
    EventInfo event;

    Console()
    {
        event.campeonato = "CAMPEONATO PAULISTA";
        event.evento = "ETAPA SÃO JOSÉ";
        event.local = "AUTÓDROMO";
        event.organizador = "EQUIPE TESTE";
        event.trackLength = 201;
        event.s50 = "60M";
        event.s100 = "100M";
        lane('A', 11, "101", "0.412", "1.701", "6.811", "7.223", "Valido");
        lane('B', 12, "102", "0.398", "1.688", "6.733", "7.131", "Valido");
    }
    void lane(QChar l, int vehicle, const QString &number, const QString &reaction, const QString &sixty,
              const QString &track, const QString &total, const QString &status)
    {
        state.lane(l).CodVeiculo = vehicle;
        state.lane(l).heat = "2";
        // Each control name gets the lane letter added, so "lblR" with lane 'A' becomes "lblRA";
        // the flying-start and brace cases later set "lblPA" and "lblCategA" in the same way.
        for (const auto &[control, text] : QList<QPair<const char *, QString>>{
                 {"edtPlaca", number}, {"DBLBoxCat", "D12"}, {"lblCateg", "DIANTEIRA 12"}, {"lblR", reaction},
                 {"lblP", sixty}, {"lbl50", "4.512"}, {"lbl100", "6.104"}, {"lblPista", track},
                 {"lblV", "201.4"}, {"lblF", total}, {"lblStatus", status}})
            display.setText(QString::fromLatin1(control) + l, text);
    }
    TicketSnapshot snapshot() const
    {
        // The lookup returns column plus "_" plus lane, so a ticket shows PILOTO_A where a stored
        // field would appear, and the fixed time prints as "05/03/2026 as 09:05".
        return TicketSnapshot::take(state, display, event,
                                    [](QChar lane, const QString &column) { return QVariant(column + "_" + lane); },
                                    QDateTime(QDate(2026, 3, 5), QTime(9, 5)));
    }
};

QStringList texts(const Report::Document &doc) { return doc.pages.first().texts(); }
} // namespace

// The run ticket: which tickets come out for each model and lane, what they print, that
// they are a snapshot, and that no printer ever stops the save.
class TestTickets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ReportFonts::ensureRegistered(); }

    void ticketsFollowTheModelAndTheOccupiedLanes_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("laneA");
        QTest::addColumn<bool>("laneB");
        QTest::addColumn<L>("journal");
        QTest::addColumn<L>("errors");
        // Model "8" gives one preview named Ticket for both lanes. Models "5" and "V" print one
        // ticket per occupied lane, with "Recorte o Ticket" shown between two tickets.
        QTest::newRow("80 mm, both lanes") << "8" << true << true << L{"preview Ticket"} << L{};
        QTest::newRow("80 mm, lane B only") << "8" << false << true << L{"preview Ticket"} << L{};
        QTest::newRow("57 mm, both lanes")
            << "5" << true << true
            << L{"print Ticket A on 'Recibos' x1", "message Recorte o Ticket", "print Ticket B on 'Recibos' x1"} << L{};
        QTest::newRow("57 mm, lane A only") << "5" << true << false << L{"print Ticket A on 'Recibos' x1"} << L{};
        QTest::newRow("57 mm, lane B only") << "5" << false << true << L{"print Ticket B on 'Recibos' x1"} << L{};
        QTest::newRow("speed 57 mm, both lanes")
            << "V" << true << true
            << L{"print Ticket A on 'Recibos' x1", "message Recorte o Ticket", "print Ticket B on 'Recibos' x1"} << L{};
        // An empty pairing prints nothing and reports nothing, while a missing or unknown model is
        // reported even before any lane is looked at.
        QTest::newRow("no lane occupied") << "5" << false << false << L{} << L{};
        QTest::newRow("model not set") << "" << true << true << L{} << L{"Modelo de ticket não configurado"};
        QTest::newRow("unknown model") << "X" << true << false << L{} << L{"Modelo de ticket não configurado"};
    }
    void ticketsFollowTheModelAndTheOccupiedLanes()
    {
        QFETCH(QString, model);
        QFETCH(bool, laneA);
        QFETCH(bool, laneB);
        QFETCH(L, journal);
        QFETCH(L, errors);
        Console console;
        console.event.ticketModel = model;
        // A vehicle code of 0 marks a lane as empty.
        console.state.laneA.CodVeiculo = laneA ? 11 : 0;
        console.state.laneB.CodVeiculo = laneB ? 12 : 0;
        Journal out;
        L reported;
        // The same Journal serves as dialogs and sink, so the order of messages and prints between
        // them is kept in one list.
        TicketPrinter printer({out, out, [&] { return console.snapshot(); }, [] { return QString("Recibos"); },
                               [&](const QString &m) { reported << m; }});
        printer.btnTicketClick();
        QCOMPARE(out.entries, journal);
        QCOMPARE(reported, errors);
    }

    void theTwoLaneTicketPrintsBothColumns()
    {
        const L t = texts(RunTicket::twoLanes(Console().snapshot()));
        for (const char *expected : {"CAMPEONATO PAULISTA", "ETAPA SÃO JOSÉ", "AUTÓDROMO", "05/03/2026 as 09:05",
                                     "ESQUERDA", "DIREITA", "Num.", "101", "102", "Categ.", "D12", "Reação", "0.412",
                                     "0.398", "60 Pés", "100M", "6.104", "Pista", "6.811", "Km/h", "201.4", "T. Final",
                                     "7.223", "7.131", "Nome", "PILOTO_A", "PILOTO_B", "Veic.", "VEICULO_A", "Valido"})
            QVERIFY2(t.contains(QString::fromUtf8(expected)), expected);
    }

    void theOneLaneTicketPrintsItsLane()
    {
        const L t = texts(RunTicket::oneLane(Console().snapshot(), 'B', false));
        for (const char *expected : {"EQUIPE TESTE", "Impresso: 05/03/2026 as 09:05", "PILOTO_B", "#PLACA_B - VEICULO_B",
                                     "Cat.: DIANTEIRA 12", "Pista Direita   Bateria: 2", "Reação", "0.398", "60 pés",
                                     "60M", "4.512", "100M", "6.104", "201 m", "6.733", "Vel.Final (km/h)",
                                     "Total (R+P)", "7.131", "Status"})
            QVERIFY2(t.contains(QString::fromUtf8(expected)), expected);
        // Lane A's reaction time must not show on lane B's ticket.
        QVERIFY(!t.contains("0.412"));
    }

    void flyingStartHidesTheReactionAndNamesTheLaunchSpeed()
    {
        Console console;
        console.event.launchedStart = true;
        // On a flying start the display's launch speed, 121, takes the place of the reaction,
        // under "Vel Ini.".
        console.display.setText("lblPA", "121");
        for (const Report::Document &doc :
             {RunTicket::twoLanes(console.snapshot()), RunTicket::oneLane(console.snapshot(), 'A', false)}) {
            const L t = texts(doc);
            QVERIFY(!t.contains(QString::fromUtf8("Reação")));
            QVERIFY(!t.contains("0.412"));
            QVERIFY(t.contains("Vel Ini."));
            QVERIFY(t.contains("121"));
        }
    }

    void theSpeedTicketPrintsTheFinalSpeedLarge()
    {
        // Finds the item whose filled text is the final speed 201.4 and returns its point size, or
        // 0 if there is none.
        auto speedPoints = [](const Report::Document &doc) {
            const Report::Page &page = doc.pages.first();
            for (const Report::PlacedBand &b : page.bands)
                for (const Report::Item &item : b.band.items)
                    if (page.expand(item.text, b.values) == "201.4")
                        return item.font.points;
            return 0.0;
        };
        const TicketSnapshot s = Console().snapshot();
        // With 0 returned when the text is missing, the check fails if the speed ticket lacks the
        // value.
        QVERIFY(speedPoints(RunTicket::oneLane(s, 'A', true)) >= 2 * speedPoints(RunTicket::oneLane(s, 'A', false)));
    }

    void aTicketIsASnapshot()
    {
        Console console;
        const Report::Document doc = RunTicket::twoLanes(console.snapshot());
        const QImage before = Report::renderPage(doc.pages.first(), 100);
        // The next pairing clears the lanes; the ticket already made keeps its times.
        console.lane('A', 0, "", "", "", "", "", "");
        console.state.laneA.CodVeiculo = 0;
        QVERIFY(texts(doc).contains("7.223"));
        QCOMPARE(Report::renderPage(doc.pages.first(), 100), before);
    }

    void aBraceInANameIsPrintedAsTyped()
    {
        Console console;
        // A category text in braces must print as typed, not be read as a placeholder.
        console.display.setText("lblCategA", "{t0}");
        QVERIFY(texts(RunTicket::oneLane(console.snapshot(), 'A', false)).contains("Cat.: {t0}"));
    }

    void theSaveGoesOnWhenThereIsNoPrinter()
    {
        TestDatabase db("tickets");
        REQUIRE_DB(db);
        RaceConnection conn("tickets");
        conn.setSettings(db.settings());
        conn.open();
        db.exec("insert into organizador (CODIGO, ORGANIZADOR) values (1, 'ORG')");
        db.exec("insert into categoria (CODIGO, COD_CAMPEONATO) values (2, 1)");
        db.exec("insert into veiculo (CODIGO, PLACA, PILOTO) values (11, '101', 'ANA'), (12, '102', 'BIA')");
        // The clock is fixed at 15:04:05, so the log file name 20260305-150405.txt and the status
        // text "15:04:05: Salvou" are known in advance.
        VirtualClock clock(QDateTime(QDate(2026, 3, 5), QTime(15, 4, 5)));
        ClockScope scope(clock);
        QTemporaryDir dir;
        // The program folder points at the temporary folder, so the save's log file lands there.
        ProgramFolder::setPath(dir.path());

        Console console;
        // Model "5" prints one ticket per lane to the named printer, which does not exist.
        console.event.ticketModel = "5";
        console.state.codEvento = 1;
        console.state.codCampeonato = 1;
        for (const QChar l : {QLatin1Char('A'), QLatin1Char('B')}) {
            LaneState &s = console.state.lane(l);
            s.CodCateg = 2;
            s.Reacao = 0.4;
            s.Pista = 6.8;
            s.Total = 7.2;
        }
        // With this box checked the save calls printTicket itself, which is wired to the ticket
        // printer below.
        console.display.setChecked("cbTickAuto", true);
        RecordingCompanionSender companion;
        Journal dialogs;
        LogList runLog;
        // A line waiting in the run log; after the save it must be gone and a log file must exist.
        runLog.append("15:03:00 TX fim");
        L errors;
        int newPairings = 0;
        // A real printer sink is used here instead of Journal, so printing really fails.
        PrinterSink printers;
        TicketPrinter tickets({dialogs, printers, [&] { return console.snapshot(); },
                               [] { return QString("Impressora que nao existe"); },
                               [&](const QString &m) { errors << m; }});
        SaveContext ctx{console.state, console.display, companion, dialogs, conn, runLog, nullptr, {}, {}, {}, {}, {},
                        {}, {}, {}};
        ctx.reportError = [&](const QString &m) { errors << m; };
        ctx.printTicket = [&] { tickets.btnTicketClick(); };
        ctx.newPairing = [&] { ++newPairings; };
        RunSaver saver(std::move(ctx));

        QVERIFY(saver.btnSalvarClick());

        // Only one error comes back, and it names Ticket A.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains("Ticket A"), qPrintable(errors.first()));
        // The text depends on whether the machine has any printer installed, so either opening is
        // accepted.
        QVERIFY2(errors.first().startsWith("Nenhuma impressora instalada") || errors.first().startsWith("Impressora"),
                 qPrintable(errors.first()));
        // One stored result per lane, despite the printing failure.
        QCOMPARE(db.scalar("select count(*) from resultados").toInt(), 2);
        QVERIFY(runLog.isEmpty());
        QVERIFY(QFile::exists(dir.path() + "/log/20260305/20260305-150405.txt"));
        QCOMPARE(newPairings, 1);
        QCOMPARE(console.display.text("StatusBar1Panel0"), QString("15:04:05: Salvou"));
    }
};

QTEST_MAIN(TestTickets)
#include "tst_tickets.moc"
