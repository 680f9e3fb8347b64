// Round-trips arbitrary bytes through both packers and the unpacker, and
// unpacks them as wire bytes too.
#include "protocol/SysExPacking.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// MemoryBlock's own comparison hands null to memcmp for empty blocks.
bool same(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() &&
           (a.getSize() == 0 || std::memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const juce::MemoryBlock bytes(data, size);

    for (bool appendF7 : {false, true})
    {
        // The two DATA_PACK overloads, one returning the wire and one filling a caller's block,
        // must give identical bytes.
        const juce::MemoryBlock wire = zivclass::DATA_PACK(bytes, appendF7);
        juce::MemoryBlock dumpWire;
        zivclass::DATA_PACK(bytes, dumpWire, appendF7);
        if (!same(wire, dumpWire)) std::abort();
        const size_t tail = size % 7;
        // Seven bytes take eight on the wire, and a shorter rest takes one more than its length:
        // 10 bytes give 8 + 4 = 12, or 13 with the closing F7.
        if (wire.getSize() != size / 7 * 8 + (tail > 0 ? tail + 1 : 0) + (appendF7 ? 1 : 0)) std::abort();
        // The closing F7 is left out, being above 0x7F. Adding to i instead of subtracting from
        // the size keeps an empty wire from wrapping the unsigned bound.
        for (size_t i = 0; i + (appendF7 ? 1 : 0) < wire.getSize(); ++i)
            if (static_cast<uint8_t>(wire[i]) > 0x7F) std::abort();
        if (!same(zivclass::DATA_UN_PACK(wire), bytes)) std::abort();
    }

    const juce::MemoryBlock unpacked = zivclass::DATA_UN_PACK(bytes);
    size_t wireLength = size;
    if (size > 0 && data[size - 1] == 0xF7) --wireLength;
    const size_t tail = wireLength % 8;
    // A single wire byte left over yields nothing: 9 wire bytes give 7, while 10 give 7 + 1 = 8.
    if (unpacked.getSize() != wireLength / 8 * 7 + (tail >= 2 ? tail - 1 : 0)) std::abort();

    const int start = size > 0 ? data[0] : 0;
    zivclass::memTrimLeft(start, bytes);
    zivclass::memToUint8(start, bytes);
    return 0;
}
