/*
 * Turns a name into a fixed-width field of 16 codes, each converted through fromASC, with unused
 * places filled by 32.
 */
#include "model/QN8Class.h"

namespace
{
constexpr int nameChars = 16;
constexpr int blank = 32;
} // namespace

int QN8Class::fromASC(const juce::String& c)
{
    return ObjProgramEditClass::fromASC(c);
}

juce::MemoryBlock QN8Class::fixASCname(const juce::String& name)
{
    // The two bytes after the 16 codes stay 0.
    juce::MemoryBlock field(nameChars + 2, true);
    auto* out = static_cast<juce::uint8*>(field.getData());
    for (int i = 0; i < nameChars; ++i)
    {
        out[i] = static_cast<juce::uint8>(i < name.length() ? fromASC(juce::String::charToString(name[i]))
                                                            : blank);
    }
    return field;
}
