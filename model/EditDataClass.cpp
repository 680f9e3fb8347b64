/*
 * Bounds-checked reads and edits on one block of bytes, imageBytes, which the methods here share.
 * In-place writes keep the block's length; replaceSection can change it, as it builds a new block
 * and moves it in.
 */
#include "model/EditDataClass.h"

namespace
{
// The sum is formed in 64 bits, since pos + len near the int limit would overflow and could pass
// the test.
bool rangeInside(int pos, int len, int size)
{
    return pos >= 0 && len >= 0 && static_cast<long long>(pos) + len <= size;
}
} // namespace

juce::MemoryBlock EditDataClass::GetChunk(int pos, int len) const
{
    const int size = GetSize();
    if (size == 0 || len <= 0) return {};

    juce::MemoryBlock out(static_cast<size_t>(len), true);
    const auto* src = static_cast<const juce::uint8*>(imageBytes.getData());
    auto* dst = static_cast<juce::uint8*>(out.getData());
    const long long from = std::max<long long>(pos, 0);
    const long long to = std::min<long long>(static_cast<long long>(pos) + len, size);
    // With 10 bytes, pos -2 and len 5, i runs from 0 to 2 and fills dst[2] to dst[4]; the first
    // two bytes keep the zero fill.
    for (long long i = from; i < to; ++i) dst[i - pos] = src[i];
    return out;
}

void EditDataClass::SetChunk(int pos, const juce::MemoryBlock& b)
{
    const int len = static_cast<int>(b.getSize());
    if (GetSize() == 0 || len == 0 || !rangeInside(pos, len, GetSize())) return;
    imageBytes.copyFrom(b.getData(), pos, b.getSize());
}

void EditDataClass::replaceSection(const juce::MemoryBlock& b, int pos, int len)
{
    const int size = GetSize();
    // A pos past the end appends, and a len of 0 or less inserts. 10 bytes with pos 4, len 3 and a
    // 5-byte b become 4 + 5 + 3 = 12.
    const int head = std::clamp(pos, 0, size);
    const long long tailStart = std::max<long long>(static_cast<long long>(head) + std::max(len, 0), head);

    juce::MemoryBlock result(imageBytes.getData(), static_cast<size_t>(head));
    result.append(b.getData(), b.getSize());
    if (tailStart < size)
        result.append(static_cast<const char*>(imageBytes.getData()) + tailStart,
                      static_cast<size_t>(size - tailStart));
    imageBytes = std::move(result);
}

unsigned EditDataClass::Get_Int32(int pos) const
{
    if (!rangeInside(pos, 4, GetSize())) return 0;
    const auto* p = static_cast<const juce::uint8*>(imageBytes.getData()) + pos;
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

void EditDataClass::Set_Int32(int pos, unsigned v)
{
    if (!rangeInside(pos, 4, GetSize())) return;
    auto* p = static_cast<juce::uint8*>(imageBytes.getData()) + pos;
    p[0] = juce::uint8(v >> 24);
    p[1] = juce::uint8(v >> 16);
    p[2] = juce::uint8(v >> 8);
    p[3] = juce::uint8(v);
}
