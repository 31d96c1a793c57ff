#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as a QByteArray without a copy; valid for one call.
inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut into pieces at lengths taken from its first byte, as reads cut a stream.
template<typename Feed>
void feedInPieces(const QByteArray &bytes, Feed feed)
{
    if (bytes.isEmpty())
        return;
    const qsizetype step = 1 + quint8(bytes.at(0)) % 17;
    for (qsizetype at = 1; at < bytes.size(); at += step)
        feed(bytes.mid(at, step));
}
