/*
 * Feeds three partner-controller replies through PartnerReplyApply into a PartnerFixture while a
 * LiveBoard watches its state and display. Lane A's reaction, sixty, track and total, and lane B's
 * reaction, must appear in the board's snapshot with the labels' texts. At least one emitted event
 * must be for the total field.
 */
#include "live/LiveBoard.h"
#include "partner/PartnerReplyApply.h"
#include "partner/PartnerFixture.h"

#include <QJsonObject>
#include <QtTest>

#include <algorithm>

// The page mirrors the console's labels whichever controller fills them: the partner
// controller's replies reach it as the tree controller's lines do.
class TestLivePartner : public QObject
{
    Q_OBJECT
private slots:
    void partnerTimesReachThePage()
    {
        PartnerFixture f;
        LiveBoard board(f.state, f.display);
        QList<QByteArray> events;
        // Collects every event the board emits while the replies are applied.
        connect(&board, &LiveBoard::event, this, [&](const QByteArray &e) { events << e; });
        PartnerReplyApply apply(f.context);
        apply.apply(frameOf(timeReply("!+00150000", "!+00210000")));
        apply.apply(frameOf(timeReply("\"+01234000", kNoRecord)));
        apply.apply(frameOf(timeReply("&+06400187", kNoRecord, 'T')));

        const QJsonObject a = board.snapshot()["A"].toObject();
        const QJsonObject b = board.snapshot()["B"].toObject();
        for (const auto &[field, label] : {std::pair{"reaction", "lblRA"}, std::pair{"sixty", "lblPA"},
                                           std::pair{"track", "lblPistaA"}, std::pair{"total", "lblFA"}}) {
            // A label that stayed empty would match an empty snapshot field, so each label is
            // first required to have text.
            QVERIFY2(!f.text(label).isEmpty(), label);
            QCOMPARE(a[QLatin1String(field)].toString(), f.text(label));
        }
        QCOMPARE(b["reaction"].toString(), f.text("lblRB"));
        QVERIFY(std::any_of(events.cbegin(), events.cend(),
                            [](const QByteArray &e) { return e.contains("\"field\":\"total\""); }));
    }
};

QTEST_GUILESS_MAIN(TestLivePartner)
#include "tst_livepartner.moc"
