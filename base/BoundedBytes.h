#pragma once

#include <juce_core/juce_core.h>

// Read-only window on a run of object bytes (an edit image or one bank item).
// Every read outside the window gives 0, so callers can walk counts and lengths
// taken from the bytes without ever leaving them.
class BoundedBytes
{
public:
    BoundedBytes() = default;
    BoundedBytes(const void* data, int size)
        : bytes(static_cast<const juce::uint8*>(data)), length(data != nullptr ? std::max(size, 0) : 0)
    {
    }
    explicit BoundedBytes(const juce::MemoryBlock& b)
        : BoundedBytes(b.getData(), static_cast<int>(b.getSize()))
    {
    }

    int size() const { return length; }

    // True when all len bytes from pos lie inside the window.
    bool holds(long long pos, long long len = 1) const { return pos >= 0 && len >= 0 && pos + len <= length; }

    int u8(long long pos) const { return holds(pos) ? bytes[pos] : 0; }
    int s8(long long pos) const { return holds(pos) ? static_cast<juce::int8>(bytes[pos]) : 0; }
    int u16(long long pos) const { return holds(pos, 2) ? (bytes[pos] << 8) | bytes[pos + 1] : 0; }
    int s16(long long pos) const { return static_cast<juce::int16>(u16(pos)); }

    // len bytes from pos, bytes outside the window as 0; empty when len <= 0.
    juce::MemoryBlock copy(long long pos, int len) const
    {
        if (len <= 0) return {};
        juce::MemoryBlock out(static_cast<size_t>(len), true);
        auto* dst = static_cast<juce::uint8*>(out.getData());
        const long long from = std::max<long long>(pos, 0);
        const long long to = std::min<long long>(pos + len, length);
        for (long long i = from; i < to; ++i) dst[i - pos] = bytes[i];
        return out;
    }

    // A 20-byte name: bytes 1..127 become characters, all others are skipped.
    juce::String name(long long pos, int len = 20) const
    {
        juce::String s;
        for (int i = 0; i < len; ++i)
            if (const int c = s8(pos + i); c > 0)
                s += juce::String::charToString(static_cast<juce::juce_wchar>(c));
        return s;
    }

private:
    const juce::uint8* bytes = nullptr;
    int length = 0;
};
