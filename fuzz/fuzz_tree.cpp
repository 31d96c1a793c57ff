/*
 * Feeds the fuzzer's bytes one character at a time into a tree receive framer, and hands each
 * completed line event or word event to the matching message decoder.
 */
#include "fuzz/FuzzInput.h"
#include "tree/TreeMessageDecoder.h"
#include "tree/TreeRxFramer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString buffer;
    TreeRxFramer framer(buffer);
    for (size_t i = 0; i < size; ++i) {
        const std::optional<RxEvent> event = framer.push(char(data[i]));
        if (!event)
            continue;
        if (event->kind == RxEvent::Kind::Line)
            TreeMessageDecoder::decodeLine(event->text);
        else if (event->kind == RxEvent::Kind::Word)
            TreeMessageDecoder::decodeWord(event->text, event->value);
    }
    return 0;
}
