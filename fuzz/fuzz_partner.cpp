#include "fuzz/FuzzInput.h"
#include "partner/PartnerFrame.h"
#include "partner/PartnerReplies.h"

namespace {
void decodeReply(const QByteArray &frame)
{
    PartnerReplies::kind(frame);
    PartnerReplies::status(frame);
    PartnerReplies::time(frame);
    PartnerReplies::splits(frame);
    PartnerReplies::finish(frame);
    const PartnerReply reply(frame);
    for (int from = -1; from <= frame.size() + 1; from += 3)
        reply.text(from, from + 4);
}
} // namespace

// The raw stream through the receive state machine, every good frame through the reply
// decoders; and the input as one well-framed payload, so the decoders see every layout.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    PartnerRxFramer framer;
    feedInPieces(bytes, [&](const QByteArray &piece) {
        framer.feed(piece);
        if (!framer.UltimaResposta().isEmpty()) {
            decodeReply(framer.UltimaResposta());
            framer.clearReply();
        }
    });
    PartnerRxFramer whole;
    whole.feed(PartnerFrame::wrap(bytes));
    decodeReply(whole.UltimaResposta());
    return 0;
}
