#include "sim/InstrumentSimulator.h"

#include "base/OwnSysEx.h"

#include <chrono>

namespace
{
constexpr int storeLength = 31;
constexpr int nameChars = 16;
constexpr int storedNameLength = 20;
constexpr int programEdit = OwnSysEx::BUFR_PROGRAM;
constexpr int setupEdit = OwnSysEx::BUFR_SETUP;
} // namespace

// F0 07 42 01 dev type idH idL bank sub index 11 name(16) 00 00 F7.
bool InstrumentSimulator::isStoreRequest(const juce::MemoryBlock& m)
{
    if (m.getSize() != storeLength || static_cast<juce::uint8>(m[OwnSysEx::modeIndex]) != OwnSysEx::storeMode)
        return false;
    const int type = static_cast<juce::uint8>(m[OwnSysEx::typeIndex]);
    return type == programEdit || type == setupEdit;
}

// The edit buffer (name and object bytes) is stored under the number with the
// request's name; an empty edit buffer stores nothing, so that the stored
// object cannot be read back.
void InstrumentSimulator::storeEditBuffer(const juce::MemoryBlock& m)
{
    auto at = [&](int i) { return static_cast<int>(static_cast<juce::uint8>(m[static_cast<size_t>(i)])); };
    const int type = at(OwnSysEx::typeIndex);
    const int id = at(OwnSysEx::numberHighIndex) * 128 + at(OwnSysEx::numberLowIndex);
    const int bank = at(OwnSysEx::bankIndex);
    if (type == programEdit && bank >= SimMemory::numChannels) return;

    juce::MemoryBlock object =
        type == programEdit ? memory.programEdit[static_cast<size_t>(bank)] : memory.setupEdit;
    if (object.getSize() <= static_cast<size_t>(storedNameLength)) return;
    for (int i = 0; i < storedNameLength; ++i)
        object[static_cast<size_t>(i)] = static_cast<char>(i < nameChars ? at(OwnSysEx::dataIndex + i) : ' ');
    const std::pair key{type == programEdit ? programType : setupType, id};
    memory.objects[key] = object;
    storedAt[key] = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    markChanged();
}
