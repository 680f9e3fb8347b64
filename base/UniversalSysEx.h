#pragma once

#include <juce_core/juce_core.h>

// The universal non-real-time identity messages: F0 7E device 06 01 F7 asks,
// F0 7E device 06 02 ... F7 answers.
namespace UniversalSysEx
{
constexpr juce::uint8 nonRealTime = 0x7E;
constexpr juce::uint8 allDevices = 0x7F;
constexpr juce::uint8 generalInformation = 0x06;
constexpr juce::uint8 identityRequest = 0x01;
constexpr juce::uint8 identityReply = 0x02;
} // namespace UniversalSysEx
