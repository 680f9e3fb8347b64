#pragma once

#include <juce_core/juce_core.h>

// Appends the text's UTF-8 bytes without a terminator, as the banks' markers
// are stored.
inline void appendText(juce::MemoryBlock& b, const juce::String& text)
{
    b.append(text.toRawUTF8(), text.getNumBytesAsUTF8());
}
