#include "fuzz/FuzzInput.h"
#include "net/CompanionMessages.h"

// A receive buffer fed as reads cut the stream, with a small partial limit so the discard
// path runs too; every message parsed and decoded as the hub and the clients do.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    QByteArray buffer;
    feedInPieces(bytes, [&](const QByteArray &piece) {
        buffer += piece;
        for (const QByteArray &message : CompanionMessages::take(buffer, 64)) {
            const CompanionMessages::Message m = CompanionMessages::parse(message);
            CompanionMessages::encode(m.key, m.value);
        }
    });
    CompanionMessages::split(bytes);
    CompanionMessages::toWire(CompanionMessages::fromWire(bytes));
    return 0;
}
