#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Names as users type or paste them into a name box, and what the box takes
// of each: printable ASCII only, so what it shows is what is stored. Each
// store then cuts the name to its own length.
namespace cqstest
{
struct NameCase
{
    const char* what;
    juce::String typed;
    juce::String taken;
};

inline std::vector<NameCase> nameCases()
{
    const auto utf8 = [](const char* text) { return juce::String(juce::CharPointer_UTF8(text)); };
    return {
        {"accents, Japanese, Cyrillic and the euro sign",
         utf8("\u00DCn\u00EFc\u00F8d\u00E9 \u65E5\u672C\u8A9E \u0416\u0443\u043A \u20AC"), "ncd   "},
        {"an emoji", utf8("\U0001F3B9 piano"), " piano"},
        {"control characters",
         "a\tb\x01"
         "c\x7f\x1b[1m\r",
         "abc[1m"},
        {"German and a numero sign", utf8("Stra\u00DFe \u21165"), "Strae 5"},
        {"a path", "../../etc/passwd", "../../etc/passwd"},
        {"too long", juce::String::repeatedString("0123456789", 30),
         juce::String::repeatedString("0123456789", 30)},
    };
}

// Types the name into the box as a user does, key by key or pasted at once:
// both go through the box's input filter.
inline void typeName(juce::TextEditor& box, const juce::String& typed)
{
    box.clear();
    box.insertTextAtCaret(typed);
}

// No byte of a stored name is a control character or above 7 bits.
inline bool allPrintable(const juce::MemoryBlock& name)
{
    for (size_t i = 0; i < name.getSize(); ++i)
        if (const auto c = static_cast<juce::uint8>(name[i]); c < 0x20 || c > 0x7E) return false;
    return true;
}
} // namespace cqstest
