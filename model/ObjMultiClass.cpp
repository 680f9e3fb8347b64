/*
 * Holds a setup in two forms: one whole image in held, and a common part plus zone objects cut
 * from it for reading and editing. Split goes from the image to the parts; ChangeCommon and
 * ChangeZone edit a part, write it back and reload from the image, so both forms agree. Zone
 * positions come from a walk over the image and are stale once it changes, so Calculate_Offsets
 * must run before they are used. A refill runs from BeginRefill through importBASE to importZONE,
 * gathering zones aside until the last one completes the new setup.
 */
#include "model/ObjMultiClass.h"

#include "base/ImageBytes.h"

#include <algorithm>

namespace
{
constexpr int formatByte = 23;
constexpr int versionByte = 24;
// Every setup's tag after its name, which no part the instrument sends holds.
constexpr char setupTag[] = {'Q', 'N', '8'};
constexpr int tagStart = 20;
// The format and the first version of the layout the instrument sends.
constexpr int newFormat = 3, firstNewVersion = 11;
constexpr int zoneCountNew = 67;
constexpr int zoneCountOld = 49;
constexpr int categoryByte = 53;
constexpr int baseStart = 23;
constexpr int fxStartNew = 68;
constexpr int fxStartOld = 50;
constexpr int fxLengthNew = 394;
constexpr int fxLengthOld = 319;

// Decides for reads and writes alike whether a parameter group lives in a zone or in the common
// part.
bool isZoneGroup(int group)
{
    switch (group)
    {
    case 7:
    case 37:
    case 70:
    case 441:
    case 35:
    case 39:
    case 41:
    case 111:
    case 43:
    case 470:
        return true;
    default:
        return false;
    }
}

// The FX groups that address a per-zone FX field by number plus an offset.
int fxNumberOffset(int group)
{
    switch (group)
    {
    case 13:
        return 3000;
    case 15:
    case 21:
    case 46:
        return 0;
    case 17:
        return 3300;
    case 19:
        return 3100;
    case 23:
        return 3400;
    case 25:
        return 3200;
    default:
        // Marks a group that is not of this kind. 0 is a real offset, so callers test for >= 0.
        return -1;
    }
}

// A field of the common part by its parameter group.
void writeCommonField(subObjMltCommon& c, int group, int number, int value)
{
    // Group 17 with number 5 addresses FX field 3305.
    if (const int offset = fxNumberOffset(group); offset >= 0)
        return c.w_MULTI_PAR_VALUE_fx(number + offset, value);
    switch (group)
    {
    case 3:
        c.w_MULTI_PAR_VALUE_base(number, value);
        break;
    case 27:
        c.write_FX_Override_1_Yes(value);
        break;
    case 29:
        c.write_FX_Override_1_Output(value);
        break;
    case 31:
        c.write_FX_Override_2_Yes(value);
        break;
    case 33:
        c.write_FX_Override_2_Output(value);
        break;
    case 271:
        c.write_FX_Override_1_Mod(value);
        break;
    case 272:
        c.write_FX_Override_1_Chain(value);
        break;
    case 311:
        c.write_FX_Override_2_Mod(value);
        break;
    case 312:
        c.write_FX_Override_2_Chain(value);
        break;
    default:
        break;
    }
}
} // namespace

ObjMultiClass::ObjMultiClass() : common(std::make_unique<subObjMltCommon>())
{
    // One object per slot is made here, so the other methods can index zones after checking the
    // number against zoneSlots alone.
    for (int i = 0; i < zoneSlots; ++i) zones.add(new subObjZone());
}

bool ObjMultiClass::IsNewLayout(const juce::MemoryBlock& setup)
{
    // Both bytes must agree: format 3 with version 10 still counts as the old layout.
    return ImageBytes::u8(setup, formatByte) == newFormat &&
           ImageBytes::u8(setup, versionByte) >= firstNewVersion;
}

void ObjMultiClass::Set_Data(const juce::MemoryBlock& setup)
{
    // Ends any refill in progress, so zones that arrive later change the setup directly.
    // TakeRefillZone relies on this to close a finished refill.
    refilling = false;
    refillZones = -1;
    ImageBytes::assign(held.imageBytes, setup);
    Split();
}

// Zones past the count are emptied, so an export never sends a zone of an earlier setup.
void ObjMultiClass::Split()
{
    const bool layout = newLayout();
    juce::MemoryBlock part;
    GetCommon(part);
    common->SetCommon(part, layout);

    Calculate_Offsets();
    // The count is a whole byte and can exceed the slots, so it is capped before it serves as a
    // limit.
    const int count = std::min(read_ZONE_COUNT(), zoneSlots);
    for (int j = 0; j < zoneSlots; ++j)
        zones[j]->SetZone(j < count ? cutZone(j) : juce::MemoryBlock(), layout);
}

int ObjMultiClass::countByte() const
{
    return newLayout() ? zoneCountNew : zoneCountOld;
}

int ObjMultiClass::read_ZONE_COUNT() const
{
    return ImageBytes::u8(held.imageBytes, countByte());
}

void ObjMultiClass::write_ZONE_COUNT(int count)
{
    // Only the count byte changes and the zone bytes stay in the image; Split then walks the new
    // number of zones.
    ImageBytes::put8(held.imageBytes, countByte(), count);
    Split();
}

void ObjMultiClass::GetCommon(juce::MemoryBlock& out) const
{
    out = ImageBytes::cut(held.imageBytes, 0, firstZone());
}

void ObjMultiClass::Calculate_Offsets()
{
    walker().walkSetup(firstZone(), read_ZONE_COUNT(), positions);
}

int ObjMultiClass::Calc_Zone_ARP(int zone, int p)
{
    // The walk fills a local, so only arpBase of the stored slot changes. The riff position is
    // returned even when the zone number names no slot.
    ZonePositions z;
    const int riff = walker().Calc_Zone_ARP(p, z);
    if (zone >= 0 && zone < zoneSlots) positions[static_cast<size_t>(zone)].arpBase = z.arpBase;
    return riff;
}

int ObjMultiClass::OF_Zone(int n)
{
    // Zone 0 begins right after the common part, so its start needs no walk; for a number outside
    // the slots the result is 0.
    if (n == 0) return firstZone();
    Calculate_Offsets();
    return n > 0 && n < zoneSlots ? positions[static_cast<size_t>(n)].start : 0;
}

int ObjMultiClass::Len_Zone(int n)
{
    Calculate_Offsets();
    return n >= 0 && n < zoneSlots ? positions[static_cast<size_t>(n)].length : 0;
}

void ObjMultiClass::GetZone(int n, juce::MemoryBlock& out)
{
    Calculate_Offsets();
    out = cutZone(n);
}

// From the positions of the last walk; zones not walked have length 0.
juce::MemoryBlock ObjMultiClass::cutZone(int n) const
{
    if (n < 0 || n >= zoneSlots) return {};
    const auto& z = positions[static_cast<size_t>(n)];
    return ImageBytes::cut(held.imageBytes, z.start, z.length);
}

int ObjMultiClass::getCategory() const
{
    return ImageBytes::u8(common->image.imageBytes, categoryByte);
}

void ObjMultiClass::setCategory(int category)
{
    ChangeCommon([category](subObjMltCommon& c)
                 { ImageBytes::put8(c.image.imageBytes, categoryByte, category); });
}

void ObjMultiClass::ChangeCommon(const std::function<void(subObjMltCommon&)>& change)
{
    change(*common);
    TakeCommon();
}

void ObjMultiClass::TakeCommon()
{
    auto part = common->image.GetData();
    // The layout bytes decide where every part begins. If the edited common part claims the other
    // layout, the image's own two bytes are put back, because the image is still laid out by them.
    if (IsNewLayout(part) != newLayout())
        for (const int kept : {formatByte, versionByte})
            ImageBytes::put8(part, kept, ImageBytes::u8(held.imageBytes, kept));
    // The image's count wins as well: its zones are still the ones in place, and another count
    // would make the walk cover the wrong number of them.
    ImageBytes::put8(part, countByte(), read_ZONE_COUNT());
    ImageBytes::overlay(held.imageBytes, 0, part, firstZone());
    // Reloading from the image lets the common object show the bytes restored above.
    GetCommon(part);
    common->SetCommon(part, newLayout());
}

// The zone's bytes replace those the image holds for it; a zone of another
// length moves the zones behind it.
void ObjMultiClass::ChangeZone(int n, const std::function<void(subObjZone&)>& change)
{
    if (n < 0 || n >= std::min(read_ZONE_COUNT(), zoneSlots)) return;
    auto& zone = *zones[n];
    change(zone);
    // The image still holds the old zone here, so the walk gives the range to replace. If that
    // zone had 400 bytes and the new one has 420, the zones behind it move by 20, and Split finds
    // them again.
    Calculate_Offsets();
    const auto& at = positions[static_cast<size_t>(n)];
    held.replaceSection(zone.image.GetData(), at.start, at.length);
    Split();
}

void ObjMultiClass::importBASE(const juce::MemoryBlock& name, const juce::MemoryBlock& base, bool notify)
{
    common->SetBase(name, base);
    // Only the first Base after BeginRefill fixes the number of zones; a later one replaces
    // refillBase but not refillZones.
    const bool starts = refilling && refillZones < 0;
    // The Base and its count must be taken before TakeCommon, which puts the image's old count
    // back into the common part.
    if (refilling) Get_Base(refillBase);
    if (starts) refillZones = std::clamp(common->read_ZONE_COUNT(), 0, zoneSlots);
    TakeCommon();
    if (starts)
    {
        refilledIn.reset();
        // Adds no zone and only checks for completion: a Base that names 0 zones finishes the
        // refill at once, as no importZONE would follow.
        TakeRefillZone({}, -1);
    }
    if (notify)
    {
        ImportCode = importedBase;
        sendChangeMessage();
    }
}

void ObjMultiClass::importFX(const juce::MemoryBlock& fx, bool notify)
{
    ChangeCommon([&fx](subObjMltCommon& c) { c.SetFX(fx); });
    if (notify)
    {
        ImportCode = importedFX;
        sendChangeMessage();
    }
}

bool ObjMultiClass::TakesZone(int n) const
{
    // Once the Base is in, the limit is the count it named; until then, and outside a refill, it
    // is the count in the image.
    if (refilling && refillZones >= 0) return n >= 0 && n < refillZones;
    return n >= 0 && n < std::min(read_ZONE_COUNT(), zoneSlots);
}

void ObjMultiClass::importZONE(const juce::MemoryBlock& zone, int n, bool notify)
{
    if (!TakesZone(n)) return;
    // During a refill the zone is put aside and the image keeps its old zones; otherwise it goes
    // into the image at once.
    if (refilling && refillZones >= 0)
        TakeRefillZone(zone, n);
    else
        ChangeZone(n, [&](subObjZone& z) { z.SetZone(zone, newLayout()); });
    if (notify)
    {
        // For a zone the code is the zone number itself, set before the broadcast so that
        // listeners can read it.
        ImportCode = n;
        sendChangeMessage();
    }
}

void ObjMultiClass::BeginRefill()
{
    // A buffer that holds no setup (a number the bank lacks was chosen) gets
    // a blank common part of the layout the instrument sends, for its parts
    // to land in.
    if (held.GetSize() < commonSizeOld)
    {
        juce::MemoryBlock blank(static_cast<size_t>(commonSizeNew), true);
        // The tag fills bytes 20 to 22, directly before the format byte at 23.
        blank.copyFrom(setupTag, tagStart, sizeof(setupTag));
        blank[formatByte] = static_cast<char>(newFormat);
        blank[versionByte] = static_cast<char>(firstNewVersion);
        Set_Data(blank);
    }
    // Must follow Set_Data, which switches refilling off.
    refilling = true;
    refillZones = -1;
    refillBase.reset();
}

// Forgets which zones have arrived and returns their numbers in rising order, so that they can be
// sent again. The count and the Base stay. Before a Base has come in, there is nothing to drop.
std::vector<int> ObjMultiClass::RestartRefill()
{
    std::vector<int> dropped;
    if (!refilling || refillZones < 0) return dropped;
    for (int z = 0; z < refillZones; ++z)
        if (refilledIn.test(static_cast<size_t>(z))) dropped.push_back(z);
    refilledIn.reset();
    return dropped;
}

// Once the last zone is in, the common part with the Base that named the
// count, and the zones, become the setup.
void ObjMultiClass::TakeRefillZone(const juce::MemoryBlock& zone, int n)
{
    if (n >= 0)
    {
        refilled[static_cast<size_t>(n)] = zone;
        // A zone sent twice overwrites its bytes and is counted once.
        refilledIn.set(static_cast<size_t>(n));
    }
    // Zones may come in any order: with four expected, having 0, 1 and 3 returns here, and zone 2
    // then completes the setup.
    if (static_cast<int>(refilledIn.count()) < refillZones) return;
    juce::MemoryBlock whole;
    // Taken from the image, so FX imported during the refill is kept.
    GetCommon(whole);
    // The Base spans bytes 23 to 67 in the new layout and 23 to 49 in the old, each ending on the
    // count byte, so the new count arrives together with its zones.
    ImageBytes::overlay(whole, baseStart, refillBase, static_cast<int>(refillBase.getSize()));
    for (int z = 0; z < refillZones; ++z)
        whole.append(refilled[static_cast<size_t>(z)].getData(), refilled[static_cast<size_t>(z)].getSize());
    Set_Data(whole);
}

void ObjMultiClass::ExportZONE(int n, juce::MemoryBlock& out) const
{
    if (n < 0 || n >= zoneSlots)
    {
        out.reset();
        return;
    }
    zones[n]->Export(out);
}

void ObjMultiClass::Get_Base(juce::MemoryBlock& out) const
{
    const bool layout = newLayout();
    // The Base ends where the FX section starts: 23 + 45 = 68 in the new layout, 23 + 27 = 50 in
    // the old.
    out = ImageBytes::cut(common->image.imageBytes, baseStart, layout ? 45 : 27);
}

void ObjMultiClass::GetSFX(juce::MemoryBlock& out) const
{
    const bool layout = newLayout();
    out = ImageBytes::cut(common->image.imageBytes, layout ? fxStartNew : fxStartOld,
                          layout ? fxLengthNew : fxLengthOld);
}

void ObjMultiClass::ReplaceSection(const juce::MemoryBlock& bytes, int start, int length)
{
    held.replaceSection(bytes, start, length);
    Split();
}

void ObjMultiClass::RemoveSection(int start, int length)
{
    // A range that is not wholly inside the image removes nothing.
    if (!ImageBytes::holds(held.imageBytes, start, length)) return;
    held.replaceSection({}, start, length);
    Split();
}

void ObjMultiClass::InsertSection(const juce::MemoryBlock& bytes, int position)
{
    // Replacing a length of 0 removes nothing, so the bytes are pushed in at position.
    held.replaceSection(bytes, position, 0);
    Split();
}

int ObjMultiClass::r_MULTI_PAR_VALUE(int group, int zone, int number) const
{
    // The zone number is checked even for common fields, which otherwise ignore it, so a bad one
    // reads 0 there too.
    if (zone < 0 || zone >= zoneSlots) return 0;
    if (isZoneGroup(group)) return zones[zone]->r_MULTI_PAR_VALUE(group, number);
    if (const int offset = fxNumberOffset(group); offset >= 0)
        return common->r_MULTI_PAR_VALUE_fx(number + offset);
    switch (group)
    {
    case 3:
        return common->r_MULTI_PAR_VALUE_base(number);
    case 4:
        // This group reads from the first zone, whichever zone was asked for.
        return zones[0]->r_MULTI_PAR_VALUE_Zone_Tempo(number);
    case 27:
        return common->read_FX_Override_1_Yes();
    case 29:
        return common->read_FX_Override_1_Output();
    case 31:
        return common->read_FX_Override_2_Yes();
    case 33:
        return common->read_FX_Override_2_Output();
    case 271:
        return common->read_FX_Override_1_Mod();
    case 272:
        return common->read_FX_Override_1_Chain();
    case 311:
        return common->read_FX_Override_2_Mod();
    case 312:
        return common->read_FX_Override_2_Chain();
    default:
        return 0;
    }
}

void ObjMultiClass::w_MULTI_PAR_VALUE(int group, int zone, int number, int value)
{
    if (zone < 0 || zone >= zoneSlots) return;
    // Zone groups are tested first, as in the read, so a value is written to the part it is read
    // from.
    if (isZoneGroup(group))
        return ChangeZone(zone, [&](subObjZone& z) { z.w_MULTI_PAR_VALUE(group, number, value); });
    ChangeCommon([&](subObjMltCommon& c) { writeCommonField(c, group, number, value); });
}
