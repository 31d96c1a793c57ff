/*
 * Tests how RunPairing::pair groups stored runs into two-lane races, how RunPairing::badges marks
 * a race's lanes, and how ImageFiles and TimeCaptions name files, folders and captions. The run
 * helper builds a StoredRun with a UTC time, number 100 plus its key and category D12; shape turns
 * the pairings into "A+B" key strings, so each data row states its expected races in one list.
 */
#include "images/ImageFiles.h"
#include "images/RunPairing.h"
#include "images/TimeCaptions.h"

#include <QtTest>

namespace {
using Lane = StoredRun::Lane;
using Status = StoredRun::Status;

// Defaults to a valid run with a total of 10.0, which the badge rows override.
StoredRun run(int codigo, Lane lane, const QString &at, Status status = Status::Valid, double total = 10.0)
{
    StoredRun r;
    r.codigo = codigo;
    r.lane = lane;
    r.at = QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // UTC keeps the second-level gaps below free of local daylight-saving shifts.
    r.at.setTimeSpec(Qt::UTC);
    r.status = status;
    r.times.total = total;
    // Key 1 gets number "101", the "#101" seen in strip names.
    r.placa = QString::number(100 + codigo);
    r.sigla = QStringLiteral("D12");
    return r;
}

// "A+B" keys of each race; "-" for an empty lane.
QStringList shape(const QList<Pairing> &pairings)
{
    QStringList out;
    for (const Pairing &p : pairings)
        out << (p.laneA ? QString::number(p.laneA->codigo) : QStringLiteral("-")) + QLatin1Char('+')
                   + (p.laneB ? QString::number(p.laneB->codigo) : QStringLiteral("-"));
    return out;
}
} // namespace

// QFETCH needs these types registered as metatypes.
Q_DECLARE_METATYPE(QList<StoredRun>)
Q_DECLARE_METATYPE(Badge)

class TestRunPairing : public QObject
{
    Q_OBJECT
private slots:
    void pairing_data()
    {
        QTest::addColumn<QList<StoredRun>>("runs");
        QTest::addColumn<QStringList>("races");
        const Lane A = Lane::A;
        const Lane B = Lane::B;
        QTest::newRow("one race") << QList<StoredRun>{run(1, A, "2024-03-05 10:00:00"), run(2, B, "2024-03-05 10:00:00")}
                                  << QStringList{"1+2"};
        // Runs 9 seconds apart share a race while 10 seconds apart split into two, so the window
        // is under ten seconds.
        QTest::newRow("nine seconds apart")
            << QList<StoredRun>{run(1, A, "2024-03-05 10:00:00"), run(2, B, "2024-03-05 10:00:09")} << QStringList{"1+2"};
        QTest::newRow("ten seconds apart")
            << QList<StoredRun>{run(1, A, "2024-03-05 10:00:00"), run(2, B, "2024-03-05 10:00:10")}
            << QStringList{"1+-", "-+2"};
        // Full date and time are compared: 23:59:58 and 00:00:03 the next day are 5 seconds apart
        // and pair, while the same clock time a day apart does not.
        QTest::newRow("across midnight")
            << QList<StoredRun>{run(1, A, "2024-03-05 23:59:58"), run(2, B, "2024-03-06 00:00:03")} << QStringList{"1+2"};
        QTest::newRow("same time, another day")
            << QList<StoredRun>{run(1, A, "2024-03-05 10:00:00"), run(2, B, "2024-03-06 10:00:00")}
            << QStringList{"1+-", "-+2"};
        QTest::newRow("only lane B") << QList<StoredRun>{run(7, B, "2024-03-05 10:00:00")} << QStringList{"-+7"};
        // Run 3 is 6 seconds after run 2, yet starts a new race because both lanes of the first
        // race are taken.
        QTest::newRow("races six seconds apart")
            << QList<StoredRun>{run(1, A, "2024-03-05 10:00:00"), run(2, B, "2024-03-05 10:00:00"),
                                run(3, A, "2024-03-05 10:00:06"), run(4, B, "2024-03-05 10:00:06")}
            << QStringList{"1+2", "3+4"};
        // Races come out in time order, whatever the keys.
        QTest::newRow("by time, not by key")
            << QList<StoredRun>{run(5, A, "2024-03-05 10:05:00"), run(1, B, "2024-03-05 10:05:01"),
                                run(2, A, "2024-03-05 10:00:00"), run(3, B, "2024-03-05 10:00:00")}
            << QStringList{"2+3", "5+1"};
        // Run 2 cannot join the first race, whose lane A is taken; run 3 then fills lane B of the
        // first race, 3 seconds after run 1, rather than joining run 2.
        QTest::newRow("a lane twice")
            << QList<StoredRun>{run(1, A, "2024-03-05 10:00:00"), run(2, A, "2024-03-05 10:00:02"),
                                run(3, B, "2024-03-05 10:00:03")}
            << QStringList{"1+3", "2+-"};
        // Runs at the same moment are taken in key order, so key 1 gets the first race.
        QTest::newRow("same moment, lower key first")
            << QList<StoredRun>{run(2, A, "2024-03-05 10:00:00"), run(1, A, "2024-03-05 10:00:00"),
                                run(3, B, "2024-03-05 10:00:00")}
            << QStringList{"1+3", "2+-"};
        // A run with no lane is left out of every race.
        QTest::newRow("no lane left out")
            << QList<StoredRun>{run(1, Lane::None, "2024-03-05 10:00:00"), run(2, B, "2024-03-05 10:00:00")}
            << QStringList{"-+2"};
        QTest::newRow("nothing") << QList<StoredRun>{} << QStringList{};
    }
    void pairing()
    {
        QFETCH(QList<StoredRun>, runs);
        QFETCH(QStringList, races);
        const QList<Pairing> pairings = RunPairing::pair(runs);
        QCOMPARE(shape(pairings), races);
        for (const Pairing &p : pairings) {
            // A race's time is its earliest run's; on equal times lane A's run is taken.
            const StoredRun &first = p.laneA && (!p.laneB || p.laneA->at <= p.laneB->at) ? *p.laneA : *p.laneB;
            QCOMPARE(p.at, first.at);
        }
    }

    void badges_data()
    {
        // A status of -1 means the lane has no run.
        QTest::addColumn<int>("statusA"); // -1: no run
        QTest::addColumn<double>("totalA");
        QTest::addColumn<int>("statusB");
        QTest::addColumn<double>("totalB");
        QTest::addColumn<Badge>("badgeA");
        QTest::addColumn<Badge>("badgeB");
        const int V = int(Status::Valid), Q = int(Status::RedLight), D = int(Status::Disqualified), E = int(Status::Other);
        // Winner goes only to a valid run against a slower valid run, a red light or a
        // disqualification; a tie gives none.
        QTest::newRow("A faster") << V << 10.1 << V << 10.2 << Badge::Winner << Badge::None;
        QTest::newRow("B faster") << V << 10.3 << V << 10.2 << Badge::None << Badge::Winner;
        QTest::newRow("tie") << V << 10.2 << V << 10.2 << Badge::None << Badge::None;
        QTest::newRow("valid against red light") << V << 12.0 << Q << 99.999 << Badge::Winner << Badge::RedLight;
        QTest::newRow("red light against valid") << Q << 99.999 << V << 12.0 << Badge::RedLight << Badge::Winner;
        QTest::newRow("valid against disqualified") << V << 12.0 << D << 9.0 << Badge::Winner << Badge::Disqualified;
        QTest::newRow("disqualified against valid") << D << 9.0 << V << 12.0 << Badge::Disqualified << Badge::Winner;
        QTest::newRow("both red") << Q << 99.999 << Q << 99.999 << Badge::RedLight << Badge::RedLight;
        // A run of status Other against a valid run leaves both lanes without a badge.
        QTest::newRow("error against valid") << E << 10.0 << V << 12.0 << Badge::None << Badge::None;
        // A lone run never wins, but still shows its red light or disqualification.
        QTest::newRow("only A, valid") << V << 10.0 << -1 << 0.0 << Badge::None << Badge::None;
        QTest::newRow("only A, red light") << Q << 99.999 << -1 << 0.0 << Badge::RedLight << Badge::None;
        QTest::newRow("only B, disqualified") << -1 << 0.0 << D << 9.0 << Badge::None << Badge::Disqualified;
    }
    void badges()
    {
        QFETCH(int, statusA);
        QFETCH(double, totalA);
        QFETCH(int, statusB);
        QFETCH(double, totalB);
        QFETCH(Badge, badgeA);
        QFETCH(Badge, badgeB);
        Pairing p;
        if (statusA >= 0)
            p.laneA = run(1, Lane::A, "2024-03-05 10:00:00", Status(statusA), totalA);
        if (statusB >= 0)
            p.laneB = run(2, Lane::B, "2024-03-05 10:00:00", Status(statusB), totalB);
        const PairingBadges b = RunPairing::badges(p);
        QCOMPARE(b.laneA, badgeA);
        QCOMPARE(b.laneB, badgeB);
    }

    void stripNames()
    {
        // Names start with the race time as ddMMyyyy-HHmmss, then "#number - category" per lane,
        // with " x " before lane B; a race without lane A starts with " x".
        StoredRun a = run(1, Lane::A, "2024-03-05 09:07:03");
        StoredRun b = run(2, Lane::B, "2024-03-05 09:07:04");
        b.sigla = QStringLiteral("D11");
        StoredRun hostile = run(3, Lane::A, "2024-03-05 11:00:00");
        // "/" becomes "_" and a leading "." too, so "../1" becomes "_._1" and "A/B" becomes "A_B".
        hostile.placa = QStringLiteral("../1");
        hostile.sigla = QStringLiteral("A/B");
        // Runs 5 and 6 share a moment but differ in number, so their names differ with no suffix.
        const QList<Pairing> pairings =
            RunPairing::pair({a, b, hostile, run(4, Lane::B, "2024-03-05 12:00:00"), run(5, Lane::B, "2024-03-05 12:00:30"),
                              run(6, Lane::B, "2024-03-05 12:00:30")});
        QCOMPARE(ImageFiles::stripNames(pairings),
                 (QStringList{"05032024-090703 #101 - D12 x #102 - D11.png", "05032024-110000 #_._1 - A_B.png",
                              "05032024-120000 x #104 - D12.png", "05032024-120030 x #105 - D12.png",
                              "05032024-120030 x #106 - D12.png"}));
        // Same moment, same number and category: the first run's key tells them apart.
        StoredRun twin = run(9, Lane::B, "2024-03-05 12:00:30");
        // The twin repeats run 5's number and category at the same moment, so both names get "_"
        // and their key.
        twin.placa = QStringLiteral("105");
        QCOMPARE(ImageFiles::stripNames(RunPairing::pair({run(5, Lane::B, "2024-03-05 12:00:30"), twin})),
                 (QStringList{"05032024-120030 x #105 - D12_5.png", "05032024-120030 x #105 - D12_9.png"}));
    }

    void cardNames()
    {
        // Every card whose number is repeated, even only in letter case, gets "_" and its key
        // (101_1, 101_3, ab_6, AB_7); a unique number stays plain and an empty one becomes "_".
        const QList<ImageQueries::Car> cars{{1, "101", "", ""}, {2, "102", "", ""}, {3, "101", "", ""},
                                            {4, "../x", "", ""}, {5, "", "", ""},    {6, "ab", "", ""},
                                            {7, "AB", "", ""}};
        QCOMPARE(ImageFiles::cardNames(cars), (QStringList{"101_1.jpg", "102.jpg", "101_3.jpg", "_._x.jpg", "_.jpg",
                                                           "ab_6.jpg", "AB_7.jpg"}));
    }

    void folders()
    {
        // Card folders are base/img/<first number>/<second number>/<category>, strip folders
        // base/imgTempCcarro/<number>_<name>, photos base/fotos/<first number>/<second
        // number>.jpg; ".." and "" in a name become "_." and "_".
        QCOMPARE(ImageFiles::cardFolder("/p", 1, 2, "D/12"), QStringLiteral("/p/img/1/2/D_12"));
        QCOMPARE(ImageFiles::cardFolder("/p", 1, 2, ".."), QStringLiteral("/p/img/1/2/_."));
        QCOMPARE(ImageFiles::cardFolder("/p", 1, 2, ""), QStringLiteral("/p/img/1/2/_"));
        QCOMPARE(ImageFiles::stripFolder("/p", 3, "ETAPA 1/2"), QStringLiteral("/p/imgTempCcarro/3_ETAPA 1_2"));
        QCOMPARE(ImageFiles::photoPath("/p", 1, 40), QStringLiteral("/p/fotos/1/40.jpg"));
    }

    void captions_data()
    {
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("split");
        QTest::addColumn<QString>("track");
        QTest::addColumn<QString>("cardSplit");
        QTest::addColumn<QString>("cardTrack");
        // The split caption comes from the sensor and the track caption from the length plus "M";
        // an unset sensor falls back to "100M", and a length of 0 gives "PISTA".
        QTest::newRow("design") << "100M" << 201 << "100M" << "201M" << "100 m:" << "201 m:";
        QTest::newRow("quarter mile") << "201M" << 402 << "201M" << "402M" << "201 m:" << "402 m:";
        QTest::newRow("unset") << "" << 0 << "100M" << "PISTA" << "100 m:" << "PISTA:";
    }
    void captions()
    {
        QFETCH(QString, sensor);
        QFETCH(int, length);
        const TimeCaptions c = TimeCaptions::of(sensor, length);
        QTEST(c.split, "split");
        QTEST(c.track, "track");
        // onCard turns "100M" into "100 m:" and a caption without metres into "PISTA:".
        QTEST(TimeCaptions::onCard(c.split), "cardSplit");
        QTEST(TimeCaptions::onCard(c.track), "cardTrack");
    }
};

// No application object is created; these tests use no widgets or events.
QTEST_APPLESS_MAIN(TestRunPairing)
#include "tst_runpairing.moc"
