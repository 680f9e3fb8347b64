#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>

// Look-up of fixed word lists shared by the formatter's source files.
namespace ParDesWords
{
// The word for v of a list whose first entry belongs to `first`; nullptr when v
// lies outside the list or its entry is a gap (nullptr).
inline const char* wordAt(int v, std::initializer_list<const char*> words, int first = 0)
{
    const long long i = static_cast<long long>(v) - first;
    if (i < 0 || i >= static_cast<long long>(words.size())) return nullptr;
    return words.begin()[i];
}

// As wordAt, with the empty text for values the list does not name.
inline juce::String listed(int v, std::initializer_list<const char*> words, int first = 0)
{
    const char* w = wordAt(v, words, first);
    return w != nullptr ? juce::String(w) : juce::String();
}
} // namespace ParDesWords
