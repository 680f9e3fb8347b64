/*
 * Builds and reads one library item held as a single block of bytes, head first and payload after.
 * Building lays the whole block out afresh, while renaming rewrites only the name bytes in place.
 * Reading a name or payload first checks that a full head is there and otherwise gives an empty
 * result.
 */
#include "LibObj.h"

#include "base/NameChars.h"
#include "model/PlugBank.h"

#include <cstdint>

void LibObj::set_Item(const juce::MemoryBlock& payload, const juce::String& name, int first, int second,
                      int third)
{
    // Shrinking to the head drops an earlier payload, and the zero fill clears the head bytes
    // nothing below sets.
    data.setSize(headSize);
    data.fillWith(0);
    WriteName(name);
    data[nameSize] = static_cast<char>(first);
    data[nameSize + 1] = static_cast<char>(second);
    data[nameSize + 2] = static_cast<char>(third);
    data.append(payload.getData(), payload.getSize());
}

void LibObj::WriteName(const juce::String& name)
{
    // There is no size check here: both callers make sure the full head exists first.
    auto* bytes = static_cast<juce::uint8*>(data.getData());
    int i = 0;
    for (auto c = name.getCharPointer(); !c.isEmpty() && i < nameSize; ++i)
        bytes[i] = static_cast<juce::uint8>(NameChars::Code(c.getAndAdvance()));
    // Clears what is left of a longer old name; a name of 256 characters leaves no zero byte.
    std::fill(bytes + i, bytes + nameSize, juce::uint8{0});
}

juce::String LibObj::NAME() const
{
    if (data.getSize() < headSize) return {};
    const auto* bytes = static_cast<const juce::uint8*>(data.getData());
    char name[nameSize];
    size_t length = 0;
    for (int i = 0; i < nameSize; ++i)
        if (bytes[i] >= 14 && bytes[i] <= 127) name[length++] = static_cast<char>(bytes[i]);
    return juce::String(name, length).trimEnd();
}

void LibObj::Rename(const juce::String& name)
{
    if (data.getSize() >= headSize) WriteName(name);
}

juce::MemoryBlock LibObj::get_DATA() const
{
    if (data.getSize() < headSize) return {};
    return juce::MemoryBlock(static_cast<const char*>(data.getData()) + headSize, data.getSize() - headSize);
}

void LibObj::LoseCutField(juce::MemoryBlock& item, size_t present)
{
    constexpr size_t arrangementAt = headSize + PlugBank::settingsHeadSize;
    // The first test also keeps the unsigned subtraction below from wrapping round.
    if (present <= arrangementAt || item.getSize() < arrangementAt + PlugBank::arrangementSize) return;
    PlugBank::LoseCutField(static_cast<std::uint8_t*>(item.getData()) + arrangementAt,
                           present - arrangementAt);
}
