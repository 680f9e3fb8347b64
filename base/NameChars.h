#pragma once

#include <juce_core/juce_core.h>

// What a name the user gives may hold. The instrument keeps its names one
// byte a character and takes 7-bit data only; the library and the arrangement
// files keep one byte a character as well, and none of them can tell a
// character set. So a name holds printable ASCII and nothing else: every name
// box takes only these characters, so what it shows is what is stored, and
// every writer of a name stores a blank for any other character, a control
// character above all.
namespace NameChars
{
constexpr bool Storable(juce::juce_wchar c)
{
    return c >= 0x20 && c <= 0x7E;
}

// The byte a name character is stored as.
constexpr int Code(juce::juce_wchar c)
{
    return Storable(c) ? static_cast<int>(c) : ' ';
}

// The characters a name box takes (juce::TextEditor::setInputRestrictions).
inline juce::String Allowed()
{
    juce::String all;
    for (juce::juce_wchar c = 0x20; c <= 0x7E; ++c) all += juce::String::charToString(c);
    return all;
}
} // namespace NameChars
