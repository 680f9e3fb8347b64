/*
 * Turns 8-bit data into wire bytes below 128 and back. The dump packer and DATA_UN_PACK work group
 * by group and pad a short last group with zeros, so that the same group helpers can serve it; the
 * other packer pushes the data through a small bit buffer. Both packers size their output with
 * packedSize, so a change of layout has to reach that helper, both packers and the unpacker
 * together.
 */
#include "SysExPacking.h"

namespace
{
constexpr juce::uint8 endOfExclusive = 0xF7;

// Wire bytes for dataLength data bytes, without the F7.
size_t packedSize(size_t dataLength)
{
    // 10 bytes are one full group and a tail of 3: 8 + 4 = 12 wire bytes.
    const size_t tail = dataLength % 7;
    return dataLength / 7 * 8 + (tail > 0 ? tail + 1 : 0);
}

const juce::uint8* bytesOf(const juce::MemoryBlock& b)
{
    return static_cast<const juce::uint8*>(b.getData());
}

// The eight wire bytes of one group; a missing data byte counts as 0.
void packGroup(const juce::uint8* d, juce::uint8* w)
{
    // Each later wire byte starts with the bits left over from the data byte before: 0xFF, 0x01
    // give 0x7F, then 1 | 2 = 3.
    w[0] = d[0] & 0x7F;
    w[1] = static_cast<juce::uint8>(((d[0] >> 7) | (d[1] << 1)) & 0x7F);
    w[2] = static_cast<juce::uint8>(((d[1] >> 6) | (d[2] << 2)) & 0x7F);
    w[3] = static_cast<juce::uint8>(((d[2] >> 5) | (d[3] << 3)) & 0x7F);
    w[4] = static_cast<juce::uint8>(((d[3] >> 4) | (d[4] << 4)) & 0x7F);
    w[5] = static_cast<juce::uint8>(((d[4] >> 3) | (d[5] << 5)) & 0x7F);
    w[6] = static_cast<juce::uint8>(((d[5] >> 2) | (d[6] << 6)) & 0x7F);
    w[7] = static_cast<juce::uint8>(d[6] >> 1);
}

void unpackGroup(const juce::uint8* w, juce::uint8* d, int count)
{
    // The casts drop bits above the eighth, which belong to the next data byte: 0x7F and 3 give
    // back 0xFF.
    const juce::uint8 v[7] = {
        static_cast<juce::uint8>(w[0] | (w[1] << 7)),
        static_cast<juce::uint8>((w[1] >> 1) | (w[2] << 6)),
        static_cast<juce::uint8>((w[2] >> 2) | (w[3] << 5)),
        static_cast<juce::uint8>((w[3] >> 3) | (w[4] << 4)),
        static_cast<juce::uint8>((w[4] >> 4) | (w[5] << 3)),
        static_cast<juce::uint8>((w[5] >> 5) | (w[6] << 2)),
        static_cast<juce::uint8>((w[6] >> 6) | (w[7] << 1)),
    };
    std::copy(v, v + count, d);
}
} // namespace

juce::MemoryBlock zivclass::DATA_UN_PACK(const juce::MemoryBlock& wire)
{
    size_t length = wire.getSize();
    const auto* w = bytesOf(wire);
    // F7 is above 127, so it cannot be a packed byte. The length test keeps an empty block from
    // being read at length - 1.
    if (length > 0 && w[length - 1] == endOfExclusive) --length;

    const size_t groups = length / 8;
    const size_t tail = length % 8;
    // A single leftover wire byte holds only 7 bits and yields no data byte; 12 wire bytes give 7
    // + 3 = 10.
    const size_t dataLength = groups * 7 + (tail >= 2 ? tail - 1 : 0);
    juce::MemoryBlock data(dataLength);
    auto* d = static_cast<juce::uint8*>(data.getData());
    for (size_t g = 0; g < groups; ++g) unpackGroup(w + g * 8, d + g * 7, 7);
    if (tail >= 2)
    {
        juce::uint8 last[8] = {};
        std::copy(w + groups * 8, w + length, last);
        unpackGroup(last, d + groups * 7, static_cast<int>(tail - 1));
    }
    return data;
}

void zivclass::DATA_PACK(const juce::MemoryBlock& data, juce::MemoryBlock& out, bool appendF7)
{
    const size_t length = data.getSize();
    const size_t wireLength = packedSize(length);
    // data and out must be different blocks, since out is resized and overwritten before data has
    // been read.
    out.setSize(wireLength + (appendF7 ? 1 : 0), false);
    const auto* d = bytesOf(data);
    auto* w = static_cast<juce::uint8*>(out.getData());

    const size_t groups = length / 7;
    for (size_t g = 0; g < groups; ++g) packGroup(d + g * 7, w + g * 8);
    const size_t tail = length % 7;
    if (tail > 0)
    {
        juce::uint8 last[7] = {};
        juce::uint8 lastWire[8];
        std::copy(d + groups * 7, d + length, last);
        packGroup(last, lastWire);
        std::copy(lastWire, lastWire + tail + 1, w + groups * 8);
    }
    if (appendF7) w[wireLength] = endOfExclusive;
}

juce::MemoryBlock zivclass::DATA_PACK(juce::MemoryBlock data, bool appendF7)
{
    const size_t wireLength = packedSize(data.getSize());
    juce::MemoryBlock out(wireLength + (appendF7 ? 1 : 0));
    auto* w = static_cast<juce::uint8*>(out.getData());

    // Data bytes go into the stream low bits first; every 7 stream bits make
    // one wire byte, and the bits left at the end make the last one.
    juce::uint32 stream = 0;
    int bits = 0;
    for (const auto *d = bytesOf(data), *end = d + data.getSize(); d != end; ++d)
    {
        stream |= juce::uint32(*d) << bits;
        // At most 6 bits wait from earlier bytes, so bits never passes 14; the seventh byte of a
        // group reaches that and yields two wire bytes.
        bits += 8;
        while (bits >= 7)
        {
            *w++ = static_cast<juce::uint8>(stream & 0x7F);
            stream >>= 7;
            bits -= 7;
        }
    }
    // A tail of t bytes leaves t bits here, full groups leave none.
    if (bits > 0) *w++ = static_cast<juce::uint8>(stream);
    if (appendF7) *w = endOfExclusive;
    return out;
}

// A negative n counts as 0; an n at or past the end gives an empty block.
juce::MemoryBlock zivclass::memTrimLeft(int n, const juce::MemoryBlock& b)
{
    const size_t from = static_cast<size_t>(std::max(n, 0));
    if (from >= b.getSize()) return {};
    return {bytesOf(b) + from, b.getSize() - from};
}

juce::Array<juce::uint8> zivclass::memToUint8(int start, const juce::MemoryBlock& b)
{
    const size_t from = static_cast<size_t>(std::max(start, 0));
    if (from >= b.getSize()) return {};
    return juce::Array<juce::uint8>(bytesOf(b) + from, static_cast<int>(b.getSize() - from));
}
