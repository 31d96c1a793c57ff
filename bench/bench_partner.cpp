// The partner controller's poll reply path: received bytes framed and checked, then the
// status or time reply applied to the lanes, the display model and the companion messages.
#include "common/CompanionSender.h"
#include "common/LogList.h"
#include "common/RaceFormats.h"
#include "io/TextPort.h"
#include "partner/PartnerContext.h"
#include "partner/PartnerFrame.h"
#include "partner/PartnerLink.h"
#include "partner/PartnerPanel.h"
#include "partner/PartnerReplyApply.h"
#include "platform/OperatorDialogs.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {
// These overrides ignore every call, so only framing and applying replies is timed.
class NullSender : public CompanionSender
{
public:
    void send(const QString &, const QString &) override {}
};

class NullPort : public TextPort
{
public:
    // The port always reports itself open and discards every write.
    bool isOpen() const override { return true; }
    void write(const QByteArray &) override {}
};

class NullDialogs : public OperatorDialogs
{
public:
    void inform(const QString &, const QString &, Icon) override {}
    // Every yes/no question is answered no, and information dialogs show nothing.
    bool askYesNo(const QString &, const QString &, bool, Icon) override { return false; }
};

// The payload is wrapped by PartnerFrame, and the first two bytes of the wrapped frame are
// dropped.
QByteArray wire(const QByteArray &payload) { return PartnerFrame::wrap(payload).mid(2); }

// The replies of one run: staging, then each record of both lanes, then the finish.
QList<QByteArray> runReplies()
{
    // Three staging replies and six two-lane records make nine replies per iteration; the explicit
    // length 4 keeps exactly the four prefix bytes of each literal.
    QList<QByteArray> replies;
    for (const char *lamps : {"\xC0\x80", "\xC0\xC0", "\xE0\xE0"})
        replies << wire(QByteArray("\x22x \x80", 4) + lamps + "\x80\x80");
    const char *records[][2] = {{"!+00150000", "!+00210000"}, {"\"+012340  ", "\"+012500  "},
                                {"#+04321000", "#+04400000"}, {"$+06400187", "$+06500185"},
                                {"%+08111000", "%+08200000"}, {"&+09350210", "&+09420208"}};
    for (const auto &r : records)
        replies << wire(QByteArray("\x22x\x27%", 4) + r[0] + r[1] + "  E\x80 \x80\xE2\xE2");
    return replies;
}

void BM_PollReplyPath(benchmark::State &st)
{
    // The decimal separator is a process-wide setting and is set before the state objects are
    // built.
    RaceFormats::setDecimalSeparator(QLatin1Char(','));
    ConsoleState state;
    ConsoleDisplay display;
    NullSender companion;
    NullPort port;
    NullDialogs dialogs;
    LogList tx, rx;
    PartnerLink link(port, tx, rx);
    PartnerPanel panel;
    PartnerContext context{state, display, companion, link, panel, dialogs, nullptr, {}};
    PartnerReplyApply apply(context);
    const QList<QByteArray> replies = runReplies();
    for (auto _ : st) {
        for (const QByteArray &bytes : replies) {
            link.onReceived(bytes);
            // Each reply is fed to the link and then applied from the link's last reply, in
            // arrival order.
            apply.apply(link.UltimaResposta());
        }
        benchmark::DoNotOptimize(state.laneA.Total);
    }
    // Items are replies, nine per iteration.
    st.SetItemsProcessed(st.iterations() * replies.size());
}
BENCHMARK(BM_PollReplyPath);

void BM_Framing(benchmark::State &st)
{
    const QList<QByteArray> replies = runReplies();
    // The framer alone, fed the same replies, with nothing applied to any state.
    PartnerRxFramer framer;
    for (auto _ : st) {
        for (const QByteArray &bytes : replies)
            framer.feed(bytes);
        benchmark::DoNotOptimize(framer.UltimaResposta().size());
    }
    st.SetItemsProcessed(st.iterations() * replies.size());
}
BENCHMARK(BM_Framing);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
