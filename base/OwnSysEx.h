#pragma once

#include <juce_core/juce_core.h>

// The instrument's own SysEx: the five-byte head every own message starts with,
// the type byte right after it and the short commands.
namespace OwnSysEx
{
constexpr juce::uint8 start = 0xF0;
constexpr juce::uint8 end = 0xF7;
constexpr juce::uint8 manufacturer = 0x07;
constexpr juce::uint8 product1 = 0x42;
constexpr juce::uint8 product2 = 0x01;
constexpr int headSize = 5;
// Raw indices (F0 at 0) of the fields of a dump, a dump request and a store
// request: the type byte, the object number as two 7-bit bytes, bank, sub,
// index and mode; the data (or a store request's name) follows the mode.
constexpr int typeIndex = 5;
constexpr int numberHighIndex = 6;
constexpr int numberLowIndex = 7;
constexpr int bankIndex = 8;
constexpr int subIndex = 9;
constexpr int itemIndex = 10;
constexpr int modeIndex = 11;
constexpr int dataIndex = 12;

// The bank byte that asks for a stored object instead of an edit buffer.
constexpr int storedBank = 32;

// The mode byte: a dump part with more parts to follow, the last part of a
// dump, a store request.
constexpr int moreToFollow = 3;
constexpr int lastPart = 1;
constexpr int storeMode = 0x11;

// The type byte.
enum SysExType : juce::uint8
{
    BUFR_PROGRAM = 0x02,
    BUFR_MASTER = 0x04,
    BUFR_ALG = 0x05,
    SONG = 0x08,
    PAT_SHIFT = 0x09,
    PAT_VEL = 0x0A,
    BUFR_SETUP = 0x0B,
    FX_PRESET = 0x0C,
    BUFR_FXCHAIN = 0x0D,
    PAT_INT = 0x0E,
    SETUP_SELECT = 0x11,
    PROGRAM_SELECT = 0x20,
    GET_CHANNEL = 0x33,
    CHANGE_CHANNEL = 0x40,
    OBJECT_PROTOCOL = 0x5A,
    OBJECT_PROTOCOL_IN = 0x5B
};

// SysEx carries 7-bit data only: a stray high bit would end the message early.
constexpr juce::uint8 dataByte(int value)
{
    return static_cast<juce::uint8>(value & 0x7F);
}

// A 14-bit number as two data bytes, most significant first.
constexpr juce::uint8 high7(int number)
{
    return dataByte(number / 128);
}
constexpr juce::uint8 low7(int number)
{
    return dataByte(number % 128);
}
} // namespace OwnSysEx

// The sub byte of a dump or dump request: which part of its object it carries.
namespace DumpSub
{
constexpr int programCommon = 0;
constexpr int programLayer = 1;
constexpr int programOrgan = 2;
constexpr int programSummary = 3;
constexpr int programInfo = 4;
constexpr int programVpt = 5;
constexpr int programArp = 6;

constexpr int masterMidi = 0;
constexpr int masterFx = 1;
constexpr int masterEdit = 2;
constexpr int masterVolp = 3;

constexpr int setupBase = 0;
constexpr int setupFx = 1;
constexpr int setupZone = 2;
constexpr int setupSummary = 3;

// An FX chain, and its boxes: box b is firstChainBox + b.
constexpr int chain = 0;
constexpr int firstChainBox = 16;
constexpr int lastChainBox = 32;
} // namespace DumpSub
