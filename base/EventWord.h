#pragma once

#include <juce_core/juce_core.h>

// The 64-bit word in which controls and panels report upward:
// code (bits 48-63), id (32-47), group (20-31), sub (16-19), value (0-15,
// signed). Each field is cut to its width when packed, so a negative value
// never spills into the other fields.
using EventWord = juce::uint64;

constexpr EventWord MakeEventWord(int code, int id, int group, int sub, int value)
{
    return (static_cast<EventWord>(static_cast<juce::uint32>(code) & 0xFFFFu) << 48) |
           (static_cast<EventWord>(static_cast<juce::uint32>(id) & 0xFFFFu) << 32) |
           (static_cast<EventWord>(static_cast<juce::uint32>(group) & 0xFFFu) << 20) |
           (static_cast<EventWord>(static_cast<juce::uint32>(sub) & 0xFu) << 16) |
           static_cast<EventWord>(static_cast<juce::uint32>(value) & 0xFFFFu);
}

constexpr int EventCode(EventWord w)
{
    return static_cast<int>((w >> 48) & 0xFFFFu);
}
constexpr int EventId(EventWord w)
{
    return static_cast<int>((w >> 32) & 0xFFFFu);
}
constexpr int EventGroup(EventWord w)
{
    return static_cast<int>((static_cast<juce::uint32>(w) >> 20) & 0xFFFu);
}
constexpr int EventSub(EventWord w)
{
    return static_cast<int>((w >> 16) & 0xFu);
}
constexpr int EventValue(EventWord w)
{
    return static_cast<juce::int16>(static_cast<juce::uint16>(w & 0xFFFFu));
}

// The low half as one number: readers compare it against group boundaries
// (a low half below 1 << 20 has group 0).
constexpr juce::uint32 EventLowHalf(EventWord w)
{
    return static_cast<juce::uint32>(w & 0xFFFFFFFFu);
}
