#include "sim/InstrumentSimulator.h"

#include "base/ImageBytes.h"
#include "base/ObjType.h"
#include "model/ObjMultiClass.h"
#include "model/subObjZone.h"
#include "sim/ArpSection.h"
#include "sim/SimImage.h"
#include "sim/ZoneEntries.h"

#include <algorithm>
#include <iterator>

namespace
{
// A zone edit by its block and param: the group and field under which the
// zone reader finds it (number = field, or item x 10 / x 100 + field for the
// controller and switch entries of blocks 2 and 3).
struct ZoneParam
{
    int block, param, group, field;
};
constexpr int zoneGroup = 43, controlGroup = 37, keyTriggerGroup = 111, riffGroup = 35;
constexpr ZoneParam zoneParams[] = {
    // zone common and program (block 0)
    {0, 0, zoneGroup, 2},
    {0, 1, zoneGroup, 3},
    {0, 2, zoneGroup, 4},
    {0, 8, zoneGroup, 11},
    {0, 9, zoneGroup, 12},
    {0, 10, zoneGroup, 13},
    {0, 11, zoneGroup, 14},
    {0, 15, zoneGroup, 17},
    {0, 16, zoneGroup, 18},
    {0, 17, zoneGroup, 19},
    {0, 18, zoneGroup, 21},
    {0, 19, zoneGroup, 22},
    {0, 23, zoneGroup, 26},
    {0, 25, zoneGroup, 28},
    // velocity (block 1)
    {1, 0, zoneGroup, 31},
    {1, 1, zoneGroup, 33},
    {1, 2, zoneGroup, 34},
    {1, 3, zoneGroup, 35},
    {1, 4, zoneGroup, 36},
    {1, 5, zoneGroup, 37},
    {1, 6, zoneGroup, 38},
    // a continuous controller's entry (block 2)
    {2, 0, controlGroup, 0},
    {2, 1, controlGroup, 2},
    {2, 2, controlGroup, 3},
    {2, 5, controlGroup, 4},
    {2, 6, controlGroup, 5},
    {2, 7, controlGroup, 6},
    // a switch's or trigger key's entry (block 3); the key trigger's group
    // also reaches its trigger key and "Do"
    {3, 0, keyTriggerGroup, 0},
    {3, 2, keyTriggerGroup, 2},
    {3, 3, keyTriggerGroup, 3},
    {3, 4, keyTriggerGroup, 4},
    {3, 5, keyTriggerGroup, 5},
    {3, 6, keyTriggerGroup, 6},
    {3, 18, keyTriggerGroup, 9},
    {3, 19, keyTriggerGroup, 8},
    {3, 20, keyTriggerGroup, 18},
    {3, 21, keyTriggerGroup, 10},
    {3, 22, keyTriggerGroup, 11},
    {3, 23, keyTriggerGroup, 12},
    {3, 24, keyTriggerGroup, 13},
    {3, 25, keyTriggerGroup, 14},
    {3, 26, keyTriggerGroup, 15},
    {3, 27, keyTriggerGroup, 16},
    {3, 28, keyTriggerGroup, 17},
    // the riff (block 6); its tempo (param 14) is put below
    {6, 0, riffGroup, 257},
    {6, 1, riffGroup, 260},
    {6, 2, riffGroup, 262},
    {6, 3, riffGroup, 263},
    {6, 4, riffGroup, 264},
    {6, 5, riffGroup, 265},
    {6, 6, riffGroup, 266},
    {6, 7, riffGroup, 267},
    {6, 8, riffGroup, 268},
    {6, 9, riffGroup, 269},
    {6, 10, riffGroup, 270},
    {6, 11, riffGroup, 271},
    {6, 12, riffGroup, 272},
    {6, 13, riffGroup, 273},
    {6, 24, riffGroup, 274},
    {6, 25, riffGroup, 275},
    {6, 16, riffGroup, 278},
    {6, 21, riffGroup, 288},
    {6, 22, riffGroup, 290},
    {6, 23, riffGroup, 291},
};

// The riff's tempo (param 14) holds either its source (-2 to 1) or a tempo
// in hundredths of a beat per minute; a value of 20 or more is a tempo in
// whole beats.
constexpr int riffBlock = 6, riffTempoParam = 14, riffTempoNumber = 276, riffMinTempo = 20;

// The zone's arpeggiator (block 5); its tempo word is also the setup's tempo.
// The preset pick is param 37 of block 0.
constexpr int zoneArpBlock = 5, zonePresetParam = 37;

// The Mode field of a controller or switch entry, and the params that set it.
constexpr int entryModeField = 7, controlModeParam = 14, switchModeParam = 17;
constexpr int controlBlock = 2, switchBlock = 3;

int entryNumber(const ZoneParam& z, int item)
{
    if (z.block == controlBlock) return item * 10 + z.field;
    if (z.block == switchBlock) return item * 100 + z.field;
    return z.field;
}

// The bytes of a zone's arpeggiator section: from its base to where the
// riff's values begin, as the zone walk finds them.
struct ArpSpan
{
    int from = 0, length = 0;
};

ArpSpan arpSpanOf(const subObjZone& zone)
{
    constexpr int riffLead = 5;
    const int end = zone.riffPos + riffLead;
    if (zone.arpStart <= 0 || end <= zone.arpStart || end > zone.image.GetSize()) return {};
    return {zone.arpStart, end - zone.arpStart};
}

// How many bytes of a section a zone keeps: the walk over the section alone,
// behind the byte the walk starts on.
int zoneSpanOf(const juce::MemoryBlock& section)
{
    juce::MemoryBlock walked(1, true);
    walked.append(section.getData(), section.getSize());
    ZonePositions z;
    constexpr int riffLead = 5;
    return ZoneWalk<BlockReader>(BlockReader{walked}, true).Calc_Zone_ARP(0, z) + riffLead - 1;
}
} // namespace

// The zone's bytes change where the system's zone reader reads the field.
// The program and the two bend ranges, which that reader only reads, are
// put at their places here. The second Destination write of a switch pair
// (block 3, param 1) is only recorded, and so are edits of the fields of an
// entry that is off: it holds none. A Mode edit that turns an entry on or
// off lays the zone out anew.
void InstrumentSimulator::applyZoneEdit(const QarEdit& e)
{
    constexpr int programParam = 14, bendUpParam = 3, bendDownParam = 34;
    constexpr int bendUpByte = 6, bendDownFromProgram = 2;
    auto& setup = memory.setupEdit;
    int count = 0;
    const auto zones = SimImage::zonesOf(setup, count);
    if (e.part >= count) return;
    const auto& z = zones[static_cast<size_t>(e.part)];
    const bool newLayout = ObjMultiClass::IsNewLayout(setup);
    subObjZone zone;
    zone.SetZone(SimImage::cut(setup, z.start, z.length), newLayout);
    auto& bytes = zone.image.imageBytes;
    auto relaid = [&](const juce::MemoryBlock& laidOut)
    { SimImage::replaceRange(setup, z.start, z.length, laidOut); };
    if (e.block == 0 && e.item == 0 && e.param == programParam)
        ImageBytes::put16(bytes, zone.programPos, e.value);
    else if (e.block == 0 && e.item == 0 && e.param == bendUpParam)
        ImageBytes::put8(bytes, bendUpByte, e.value);
    else if (e.block == 0 && e.item == 0 && e.param == bendDownParam)
        ImageBytes::put8(bytes, zone.programPos + bendDownFromProgram, e.value);
    else if (e.block == zoneArpBlock || (e.block == 0 && e.item == 0 && e.param == zonePresetParam))
    {
        const auto span = arpSpanOf(zone);
        if (span.length == 0) return;
        auto section = SimImage::cut(bytes, span.from, span.length);
        if (e.block == zoneArpBlock)
            ArpSection::apply(section, e.item, e.param, e.value);
        else if (const auto preset = presetSection(e.value); !preset.isEmpty())
        {
            section = ArpSection::fromPreset(section, preset);
            section.setSize(static_cast<size_t>(zoneSpanOf(section)), true);
        }
        SimImage::replaceRange(bytes, span.from, span.length, section);
        return relaid(bytes);
    }
    else if (e.block == riffBlock && e.item == 0 && e.param == riffTempoParam)
        zone.w_MULTI_PAR_VALUE(riffGroup, riffTempoNumber, e.value >= riffMinTempo ? e.value * 100 : e.value);
    else if ((e.block == controlBlock && e.param == controlModeParam) ||
             (e.block == switchBlock && e.param == switchModeParam))
        return relaid(e.block == controlBlock
                          ? ZoneEntries::withControlMode(bytes, newLayout, e.item, e.value)
                          : ZoneEntries::withSwitchMode(bytes, newLayout, e.item, e.value));
    else
    {
        const auto* p =
            std::find_if(std::begin(zoneParams), std::end(zoneParams),
                         [&e](const ZoneParam& f) { return f.block == e.block && f.param == e.param; });
        if (p == std::end(zoneParams) || ((e.block < controlBlock || e.block == riffBlock) && e.item != 0))
            return;
        if (e.block == controlBlock || e.block == switchBlock)
        {
            const int step = e.block == controlBlock ? 10 : 100;
            if (zone.r_MULTI_PAR_VALUE(p->group, e.item * step + entryModeField) == ZoneEntries::off) return;
        }
        zone.w_MULTI_PAR_VALUE(p->group, entryNumber(*p, e.item), e.value);
    }
    if (IoiBytes::sizeOf(bytes) == z.length) relaid(bytes);
}

juce::MemoryBlock InstrumentSimulator::presetSection(int preset) const
{
    const auto it = memory.objects.find({ObjType::arpPreset, preset});
    if (it == memory.objects.end()) return {};
    return SimImage::cut(it->second, SimImage::nameLength,
                         IoiBytes::sizeOf(it->second) - SimImage::nameLength);
}
