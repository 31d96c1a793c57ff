/*
 * Feeds the fuzzer's bytes in stream-like pieces into a weather line reader. Whenever the reader
 * calls the first callback of its events, the four stored readings are checked, and a present but
 * non-finite value aborts.
 */
#include "fuzz/FuzzInput.h"
#include "weather/WeatherLineReader.h"

#include <cmath>
#include <cstdlib>

namespace {
void checkFinite(const std::optional<double> &value)
{
    // An absent reading passes; only a present NaN or infinity trips the abort, which the fuzzer
    // reports as a crash.
    if (value && !std::isfinite(*value))
        std::abort(); // a stored reading is always a plain number
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WeatherLineReader reader;
    const WeatherLineReader::Events events{[&] {
                                               const WeatherReadings &r = reader.readings();
                                               checkFinite(r.temperature);
                                               checkFinite(r.humidity);
                                               checkFinite(r.pressure);
                                               checkFinite(r.altitude);
                                           },
                                           [](const QString &) {}};
    feedInPieces(fuzzBytes(data, size), [&](const QByteArray &piece) { reader.feed(piece, events); });
    return 0;
}
