#pragma once

#include <juce_core/juce_core.h>

// One library item: a named arrangement. The bytes are a 300-byte head (the
// name, one byte per character (NameChars), zero-padded to 256 bytes; three small numbers
// at 256 to 258; zeros) followed by the payload, a state block as the
// processor writes it.
class LibObj
{
public:
    static constexpr size_t headSize = 300;
    static constexpr int nameSize = 256;

    LibObj() = default;
    // Takes the bytes as they are (an item read from a file).
    explicit LibObj(const juce::MemoryBlock& itemBytes) : data(itemBytes) {}

    void set_Item(const juce::MemoryBlock& payload, const juce::String& name, int first, int second,
                  int third);
    // The name bytes 14 to 127 in order, trailing white space removed; empty
    // for an item shorter than its head.
    juce::String NAME() const;
    // Rewrites the name of an item that has its head; a shorter one stays.
    void Rename(const juce::String& name);
    // The payload; empty for an item shorter than its head.
    juce::MemoryBlock get_DATA() const;
    const juce::MemoryBlock& get_Item() const { return data; }

    // An item a cut left `present` bytes of, completed with zero bytes: the
    // field of its arrangement the cut fell inside is lost whole
    // (PlugBank::LoseCutField).
    static void LoseCutField(juce::MemoryBlock& item, size_t present);

private:
    void WriteName(const juce::String& name);

    juce::MemoryBlock data;
};
