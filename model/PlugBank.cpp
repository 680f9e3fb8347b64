/*
 * Moves arrangements between the 64-slot storage, the caller's value column and tagged state
 * blocks. Unpacking first replaces lastArrangement and packing writes the name and mapped fields
 * onto it, so bytes no row covers survive the round trip. That one buffer serves every slot, so
 * the order of calls decides which unmapped bytes a packed record carries. Reading a bank block
 * changes storage but leaves lastArrangement as it was.
 */
#include "model/PlugBank.h"

#include "base/NameChars.h"
#include "base/ParamRows.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr char settingsTag[] = "CadraQsPlugSettings";
constexpr char bankTag[] = "CadraQsPlugBank";
constexpr char versionTag[] = "Version100";
constexpr size_t settingsTagLength = sizeof(settingsTag) - 1;
constexpr size_t bankTagLength = sizeof(bankTag) - 1;
constexpr size_t versionLength = sizeof(versionTag) - 1;

// Without the terminating zeros the sums are 19 + 10 = 29 and 15 + 10 = 25. A changed tag length
// stops the build here instead of shifting the payload.
static_assert(settingsTagLength + versionLength == PlugBank::settingsHeadSize);
static_assert(bankTagLength + versionLength == PlugBank::bankHeadSize);

// Any number past the factory arrangements gives the default one.
constexpr int defaultPreset = 999;

bool validSlot(int n)
{
    return n >= 0 && n < PlugBank::numSlots;
}

// Fills exactly 24 bytes with no terminator: a longer name is cut, a shorter one padded with
// blanks.
void writeName(uint8_t* dest, const juce::String& name)
{
    for (int i = 0; i < static_cast<int>(PlugBank::nameLength); ++i)
        dest[i] = static_cast<uint8_t>(i < name.length() ? NameChars::Code(name[i]) : 32);
}

void writeWord(uint8_t* dest, int value)
{
    dest[0] = static_cast<uint8_t>(value / 256);
    dest[1] = static_cast<uint8_t>(value);
}

// Bytes are read unsigned, so 1, 44 gives 300 and the result lies in 0 to 65535.
int readWord(const uint8_t* src)
{
    return src[0] * 256 + src[1];
}

// The signed cast lets a stored -1 (byte 255) come back as -1.
int readByte(const uint8_t* src)
{
    return static_cast<int8_t>(src[0]);
}

// The one-byte and two-byte fields after the channel programs, with their rows.
struct SystemField
{
    size_t offset;
    int row;
    bool word;
};
// Offsets run without gaps from 56 to 66, a word taking two bytes. SetupOf and ModeOf rely on
// entries 0 and 1 keeping their places.
constexpr SystemField systemFields[] = {
    {56, ParamRows::setup, true},      {58, ParamRows::setup + 1, false}, {59, ParamRows::setup + 2, true},
    {61, ParamRows::setup + 3, false}, {62, ParamRows::setup + 4, false}, {63, ParamRows::setup + 5, true},
    {65, ParamRows::setup + 6, false}, {66, ParamRows::setup + 7, false},
};

bool hasTag(const void* data, size_t size, const char* tag, size_t tagLength)
{
    return size >= tagLength && std::memcmp(data, tag, tagLength) == 0;
}
} // namespace

PlugBank::PlugBank(const Factory_Presets& presets) : unstored(presets.Get_Preset(defaultPreset))
{
    storage.ensureSize(storageSize, true);
    // Each preset must supply at least 300 bytes, because copyFrom reads that many whatever the
    // preset's size.
    for (int n = 0; n < numSlots; ++n)
        storage.copyFrom(presets.Get_Preset(n < 10 ? n : defaultPreset).getData(),
                         n * static_cast<int>(arrangementSize), arrangementSize);
}

// The comparison is by content: a default arrangement stored deliberately still counts as not
// held, while a rename that changes its name bytes makes it held.
bool PlugBank::HoldsArrangement(int n) const
{
    return validSlot(n) && std::memcmp(storage.begin() + n * arrangementSize, unstored.getData(),
                                       std::min(arrangementSize, unstored.getSize())) != 0;
}

void PlugBank::Get_Program_MB(int n, juce::MemoryBlock& block) const
{
    if (!validSlot(n))
    {
        block.reset();
        return;
    }
    block.replaceAll(storage.begin() + n * arrangementSize, arrangementSize);
}

void PlugBank::Set_Program_MB(int n, const juce::MemoryBlock& block)
{
    if (validSlot(n) && block.getSize() >= arrangementSize)
        storage.copyFrom(block.getData(), n * static_cast<int>(arrangementSize), arrangementSize);
}

juce::String PlugBank::Get_Program_Name(int n) const
{
    juce::String name;
    if (!validSlot(n)) return name;
    const auto* bytes = reinterpret_cast<const uint8_t*>(storage.begin()) + n * arrangementSize;
    for (size_t i = 0; i < nameLength; ++i)
        name += juce::String::charToString(static_cast<juce::juce_wchar>(bytes[i]));
    return name;
}

void PlugBank::Set_Program_Name(int n, const juce::String& name)
{
    if (validSlot(n)) writeName(reinterpret_cast<uint8_t*>(storage.begin()) + n * arrangementSize, name);
}

void PlugBank::Pack_Patch(juce::MemoryBlock& out, std::span<const int> values, const juce::String& name,
                          int n)
{
    // True before anything has been packed or unpacked. A bad slot number leaves an empty block,
    // which setSize grows to 300 zero bytes.
    if (lastArrangement.getSize() != arrangementSize)
    {
        Get_Program_MB(n, lastArrangement);
        lastArrangement.setSize(arrangementSize, true);
    }

    auto* bytes = reinterpret_cast<uint8_t*>(lastArrangement.getData());
    const auto value = [&values](int row) { return row < static_cast<int>(values.size()) ? values[row] : 0; };

    writeName(bytes, name);
    for (int c = 0; c < 16; ++c)
        writeWord(bytes + 24 + 2 * c, value(ParamRows::ChannelRow(c, ParamRows::program)));
    for (const auto& f : systemFields)
    {
        if (f.word)
            writeWord(bytes + f.offset, value(f.row));
        else
            bytes[f.offset] = static_cast<uint8_t>(value(f.row));
    }
    out = lastArrangement;
}

void PlugBank::UnPack_Patch(const juce::MemoryBlock& in, std::span<int> values)
{
    // Returning before the copy keeps lastArrangement usable as the base of the next pack.
    if (in.getSize() < arrangementSize) return;
    lastArrangement.replaceAll(in.getData(), arrangementSize);

    const auto* bytes = reinterpret_cast<const uint8_t*>(lastArrangement.getData());
    const auto set = [&values](int row, int v)
    {
        if (row < static_cast<int>(values.size())) values[row] = v;
    };
    for (int c = 0; c < 16; ++c)
        set(ParamRows::ChannelRow(c, ParamRows::program), readWord(bytes + 24 + 2 * c));
    for (const auto& f : systemFields)
        set(f.row, f.word ? readWord(bytes + f.offset) : readByte(bytes + f.offset));
}

bool PlugBank::NamesAnyProgram(const juce::MemoryBlock& arrangement)
{
    if (arrangement.getSize() < arrangementSize) return false;
    const auto* bytes = static_cast<const uint8_t*>(arrangement.getData());
    for (int c = 0; c < 16; ++c)
        if (NamesProgram(readWord(bytes + 24 + 2 * c))) return true;
    return false;
}

// Clears the last surviving byte, at present - 1, only if it is the high half of a word. Program
// 300 in channel 0 is stored as 1, 44; present = 25 keeps just the 1, which would read as 256, so
// it becomes 0. At present = 26 both halves survive and nothing changes.
void PlugBank::LoseCutField(uint8_t* arrangement, size_t present)
{
    if (present == 0 || present >= arrangementSize) return;
    const size_t byte = present - 1;
    bool inWord = byte >= 24 && byte < 56 && (byte - 24) % 2 == 0;
    for (const auto& f : systemFields) inWord = inWord || (f.word && byte == f.offset);
    if (inWord) arrangement[byte] = 0;
}

int PlugBank::fromASC(const juce::String& character)
{
    return character.length() == 1 ? NameChars::Code(character[0]) : 32;
}

void PlugBank::PackSettingsBlock(juce::MemoryBlock& dest, std::span<const int> values, int hostProgram)
{
    juce::MemoryBlock arrangement;
    // The slot lends its name, the fields come from the column and the other bytes from
    // lastArrangement, which this call also updates.
    Pack_Patch(arrangement, values, Get_Program_Name(hostProgram), hostProgram);
    AppendSettingsBlock(dest, arrangement);
}

bool PlugBank::UnPackSettingsBlock(const void* data, size_t size, std::span<int> values)
{
    juce::MemoryBlock arrangement;
    if (!ReadSettingsBlock(data, size, arrangement)) return false;
    UnPack_Patch(arrangement, values);
    return true;
}

void PlugBank::AppendSettingsBlock(juce::MemoryBlock& dest, const juce::MemoryBlock& arrangement)
{
    // The zeroed record pads a short arrangement, so the appended block has its full 329 bytes.
    juce::MemoryBlock record(arrangementSize, true);
    record.copyFrom(arrangement.getData(), 0, std::min(arrangement.getSize(), arrangementSize));
    dest.append(settingsTag, settingsTagLength);
    dest.append(versionTag, versionLength);
    dest.append(record.getData(), arrangementSize);
}

bool PlugBank::ReadSettingsBlock(const void* data, size_t size, juce::MemoryBlock& arrangement)
{
    if (size < settingsBlockSize || !hasTag(data, size, settingsTag, settingsTagLength)) return false;
    arrangement.replaceAll(static_cast<const char*>(data) + settingsHeadSize, arrangementSize);
    return true;
}

int PlugBank::SetupOf(const juce::MemoryBlock& arrangement)
{
    constexpr auto setup = systemFields[0];
    // Ties the table position to the row, so reordering the table fails to compile instead of
    // returning another field.
    static_assert(setup.row == ParamRows::setup && setup.word);
    if (arrangement.getSize() < arrangementSize) return 0;
    return readWord(static_cast<const uint8_t*>(arrangement.getData()) + setup.offset);
}

int PlugBank::ModeOf(const juce::MemoryBlock& arrangement)
{
    constexpr auto mode = systemFields[1];
    static_assert(mode.row == ParamRows::playingMode && !mode.word);
    if (arrangement.getSize() < arrangementSize) return 0;
    return readByte(static_cast<const uint8_t*>(arrangement.getData()) + mode.offset);
}

void PlugBank::AppendPlugBankBlock(juce::MemoryBlock& dest) const
{
    dest.append(bankTag, bankTagLength);
    dest.append(versionTag, versionLength);
    dest.append(storage.getData(), storageSize);
}

bool PlugBank::SetPlugBankBlock(const void* data, size_t size)
{
    if (size < bankHeadSize || !hasTag(data, size, bankTag, bankTagLength)) return false;
    // A longer block is cut to the storage; a bare 25-byte head carries 0 bytes and still
    // succeeds.
    const size_t carried = std::min(size - bankHeadSize, storageSize);
    storage.copyFrom(static_cast<const char*>(data) + bankHeadSize, 0, carried);
    // With 649 carried bytes, two slots are whole and present is 49: the cut slot starts at 600,
    // its bytes 49 to 299 become zero, and LoseCutField then clears byte 48, the high half of
    // channel 12's program.
    if (const size_t present = carried % arrangementSize; present > 0 && carried < storageSize)
    {
        // The slot cut short keeps nothing of what it held: the cut takes
        // its end as it takes a library item's.
        auto* slot = reinterpret_cast<uint8_t*>(storage.begin()) + carried - present;
        std::fill(slot + present, slot + arrangementSize, uint8_t{0});
        LoseCutField(slot, present);
    }
    return true;
}
