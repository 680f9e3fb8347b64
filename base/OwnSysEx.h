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
// Raw index of the type byte.
constexpr int typeIndex = 5;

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
