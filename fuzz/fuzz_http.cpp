#include "fuzz/FuzzInput.h"
#include "net/HttpRequestReader.h"

#include <cstdlib>

// The request as it arrives in pieces; a small limit so the TooLarge path runs too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    HttpRequestReader reader(512);
    feedInPieces(bytes, [&](const QByteArray &piece) {
        const HttpRequestReader::State state = reader.feed(piece);
        if (state == HttpRequestReader::State::Complete && reader.method().isEmpty())
            std::abort(); // a complete request always has its method
    });
    return 0;
}
