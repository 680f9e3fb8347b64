/*
 * Reads and edits stored setups at byte positions, some of which depend on which of two layouts
 * the item has. Zones are not read from a table: Calculate_Offsets walks the item from the end of
 * its common part and leaves each start and length in positions, where OF_Zone, Len_Zone and
 * GetZone look them up. That cache describes one item at a time, so it is refilled on lookup and
 * must not be relied on across calls for different items.
 */
#include "model/ObjSetupBankClass.h"

#include "model/ObjMultiClass.h"

#include <algorithm>
#include <span>

namespace
{
constexpr int bankNameLength = 20;
constexpr int bankCategoryByte = 53;
constexpr int bankBaseStart = 23;

// The walk reads a stored item through the holder, bounded by the item's bytes.
struct BankItemReader
{
    const DataMBHolderClass& store;
    int item;
    int u8(int pos) const { return store.GetIntU8(item, pos); }
    int size() const { return store.getObjectSize(item); }
};
} // namespace

// Both header bytes must agree: 3 at byte 23 with 11 at byte 24 is the new layout, while 3 with 10
// is still the old one.
bool ObjSetupBankClass::isNewLayout(int item) const
{
    return store.GetIntU8(item, 23) == 3 && store.GetIntU8(item, 24) > 10;
}

int ObjSetupBankClass::OFS_Setup(int item) const
{
    return item < 1 ? 0 : store.GetOffset(item);
}

// Set_Data walks the loaded setup itself, so no earlier walk's positions survive.
void ObjSetupBankClass::LoadFromRomToEdit(int item, ObjMultiClass* multi) const
{
    if (multi != nullptr) multi->Set_Data(store.GetItem(item));
}

int ObjSetupBankClass::FindSetup(const juce::MemoryBlock& setup, int preferred) const
{
    const std::span<const juce::uint8> image(static_cast<const juce::uint8*>(setup.getData()),
                                             setup.getSize());
    // Taking the first 20 bytes as the name needs at least that many, and an image without bytes
    // beyond its name is not matched.
    if (image.size() <= static_cast<size_t>(bankNameLength)) return 0;
    const auto name = image.first(static_cast<size_t>(bankNameLength));
    const auto known = [&](int n) { return n >= 1 && store.ItemExists(n); };
    const auto same = [&](int n) { return std::ranges::equal(store.ItemBytes(n), image); };
    const auto named = [&](int n)
    {
        const auto item = store.ItemBytes(n);
        return item.size() >= name.size() && std::ranges::equal(item.first(name.size()), name);
    };
    if (known(preferred) && same(preferred)) return preferred;
    int namesake = 0, namesakes = 0;
    for (int n = 1; n < store.count; ++n)
    {
        if (!known(n)) continue;
        if (same(n)) return n;
        // Counts each namesake but keeps just the first; a second one makes the name ambiguous and
        // the final result 0.
        if (named(n) && namesakes++ == 0) namesake = n;
    }
    // Tested after the loop, so that an exact copy in another slot wins over a preferred slot that
    // merely shares the name.
    if (known(preferred) && named(preferred)) return preferred;
    return namesakes == 1 ? namesake : 0;
}

juce::String ObjSetupBankClass::GETNAME(int item) const
{
    juce::String name;
    // Bytes outside 1-127 are skipped and do not end the name: A, 0, B reads as AB.
    for (int i = 0; i < bankNameLength; ++i)
        if (const int c = store.GetIntU8(item, i); c >= 1 && c <= 127)
            name += juce::String::charToString(static_cast<juce::juce_wchar>(c));
    return name;
}

void ObjSetupBankClass::SETNAME(int item, const juce::MemoryBlock& name)
{
    if (!store.ItemExists(item)) return;
    // Fills all 20 bytes, so no tail of a longer old name remains; zeros become spaces and longer
    // input is cut.
    for (int i = 0; i < bankNameLength; ++i)
    {
        const int c =
            i < static_cast<int>(name.getSize()) ? static_cast<juce::uint8>(name[static_cast<size_t>(i)]) : 0;
        store.SetInt8(item, i, c == 0 ? ' ' : c);
    }
}

juce::String ObjSetupBankClass::getBase_Name(int item) const
{
    return store.GetChunk(item, 0, bankNameLength).toString();
}

int ObjSetupBankClass::getCategory(int item) const
{
    return store.GetIntU8(item, bankCategoryByte);
}

void ObjSetupBankClass::setCategory(int item, int category)
{
    store.SetInt8(item, bankCategoryByte, category);
}

int ObjSetupBankClass::FUN_Zone_Count(int item) const
{
    return store.GetInt8(item, isNewLayout(item) ? 67 : 49);
}

void ObjSetupBankClass::GetBase(int item, juce::MemoryBlock& out) const
{
    // The block ends where GetSFX starts: 23 + 45 = 68 in the new layout, 23 + 27 = 50 in the old.
    // Its last byte is the zone count.
    out = store.GetChunk(item, bankBaseStart, isNewLayout(item) ? 45 : 27);
}

void ObjSetupBankClass::GetSFX(int item, juce::MemoryBlock& out) const
{
    const bool layout = isNewLayout(item);
    out = store.GetChunk(item, layout ? 68 : 50, layout ? 394 : 319);
}

void ObjSetupBankClass::Calculate_Offsets(int item)
{
    // Cleared before the checks, so an item that fails them leaves no positions of the item walked
    // before.
    InitializeArrays();
    const int zones = FUN_Zone_Count(item);
    if (!store.isOK(item) || zones <= 0) return;
    const bool layout = isNewLayout(item);
    ZoneWalk<BankItemReader>(BankItemReader{store, item}, layout)
        .walkSetup(layout ? ObjMultiClass::commonSizeNew : ObjMultiClass::commonSizeOld, zones, positions);
}

int ObjSetupBankClass::OF_Zone(int item, int zone)
{
    // Zone 0 directly follows the common part, so its start needs no walk; the cache stays as it
    // was.
    if (zone == 0) return isNewLayout(item) ? ObjMultiClass::commonSizeNew : ObjMultiClass::commonSizeOld;
    Calculate_Offsets(item);
    return zone > 0 && zone < ObjMultiClass::zoneSlots ? positions[static_cast<size_t>(zone)].start : 0;
}

int ObjSetupBankClass::Len_Zone(int item, int zone)
{
    Calculate_Offsets(item);
    return zone >= 0 && zone < ObjMultiClass::zoneSlots ? positions[static_cast<size_t>(zone)].length : 0;
}

void ObjSetupBankClass::GetZone(int item, int zone, juce::MemoryBlock& out)
{
    const int start = OF_Zone(item, zone);
    const int length = Len_Zone(item, zone);
    // The length decides, since OF_Zone gives a start for zone 0 even where the walk found no
    // zones.
    out = length > 0 ? store.GetChunk(item, start, length) : juce::MemoryBlock();
}
