#include "model/ParameterEdits.h"

#include "base/ImageBytes.h"
#include "base/IoiBytes.h"
#include "model/ArpSection.h"
#include "model/ImageSplice.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ProgramBlocks.h"
#include "model/VinfoP_Class.h"
#include "model/ZoneEntries.h"
#include "model/subObjMltCommon.h"
#include "model/subObjZone.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace ParameterEdits
{
namespace
{
// ---- programs ---------------------------------------------------------------

// How an edit lands in the program image: a whole byte, a 16-bit word, or
// one bit (0-7) of a byte that other edits share.
constexpr int wholeByte = -1;
constexpr int word16 = -2;
constexpr int categoryMainByte = 30;
constexpr int levelByte = 80;
constexpr int panByte = 83;
constexpr int layerLevelByte = 208;

struct Field
{
    int block, item, param, at, bit;
};
// Program Common and FX (domain 1, part 0), by block, item and param: the
// main and sub category, the flag byte 61 whole and its mono, portamento, attack, legato and crossfade
// bits, pitch-bend up, portamento rate, drum remap, pitch-bend down, output
// gain, pan mode and pan, the song; the FX flag byte 108, the Insert chain,
// the sends with their pre/post bits, the aux modulations, and the aux
// outputs and chains. The crossfade shares the attack's bit, where the
// system reads it.
constexpr Field commonFields[] = {
    {0, 0, 0, categoryMainByte, wholeByte},
    {0, 0, 1, categoryMainByte + 1, wholeByte},
    {1, 0, 2, 61, wholeByte},
    {1, 0, 3, 62, wholeByte},
    {1, 0, 4, 63, wholeByte},
    {1, 0, 6, 65, wholeByte},
    {1, 0, 19, 78, wholeByte},
    {1, 0, 20, levelByte, wholeByte},
    {1, 0, 21, 82, wholeByte},
    {1, 0, 22, panByte, wholeByte},
    {1, 0, 24, 61, 0},
    {1, 0, 25, 61, 1},
    {1, 0, 26, 61, 3},
    {1, 0, 27, 61, 4},
    {1, 0, 28, 61, 3},
    {0, 0, 2, 32, word16},
    {5, 0, 0, 108, wholeByte},
    {5, 0, 1, 109, word16},
    {5, 0, 2, 111, wholeByte},
    {5, 0, 3, 112, wholeByte},
    {5, 0, 6, 115, wholeByte},
    {5, 0, 7, 116, wholeByte},
    {5, 1, 0, 120, 0},
    {5, 1, 1, 121, word16},
    {5, 2, 0, 132, 0},
    {5, 2, 1, 133, word16},
};
// A layer's (domain 2, part = the layer): key zone low and high, level, key
// maps 1 and 2; positions in the layer.
constexpr Field layerFields[] = {
    {1, 0, 3, 2, wholeByte},  {1, 0, 4, 3, wholeByte}, {11, 0, 1, layerLevelByte, wholeByte},
    {10, 0, 10, 142, word16}, {10, 0, 7, 138, word16},
};

const Field* FieldOf(std::span<const Field> fields, int block, int item, int param)
{
    for (const auto& f : fields)
        if (f.block == block && f.item == item && f.param == param) return &f;
    return nullptr;
}

void Put(juce::MemoryBlock& image, int at, int bit, int value)
{
    if (bit == word16) return ImageBytes::put16(image, at, value);
    if (bit == wholeByte) return ImageBytes::put8(image, at, value);
    const int mask = 1 << bit;
    ImageBytes::put8(image, at, (ImageBytes::u8(image, at) & ~mask) | (value != 0 ? mask : 0));
}

// The Virtual Parameter Table (block 9, item = the entry): param 1 its
// value, param 2 its MIDI controller. The arpeggiator (block 6) and the
// arpeggiator preset pick (block 10, param 2).
constexpr int vptBlock = 9, vptValueParam = 1, vptControllerParam = 2;
constexpr int programArpBlock = 6, presetBlock = 10, programPresetParam = 2;

// ---- zones ------------------------------------------------------------------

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

// ---- the setup's common part --------------------------------------------------

// Where an edit lands: the model's group and number of the field it
// changes (block 0, item 0).
struct CommonField
{
    int domain, param, group, number;
};
// The Base block's mutes and channels; the FX block's overrides.
constexpr CommonField setupCommonFields[] = {
    {baseDomain, 3, 3, 16}, {baseDomain, 9, 3, 22}, {baseDomain, 10, 3, 24},
    {fxDomain, 2, 27, 0},   {fxDomain, 0, 272, 0},  {fxDomain, 6, 271, 0},
    {fxDomain, 3, 31, 0},   {fxDomain, 1, 312, 0},  {fxDomain, 7, 311, 0},
};

// Block 1 of the FX domain, item = the zone: allocation, AUX 1 level, AUX 1
// routing, AUX 2 level, AUX 2 routing, by param.
struct FxZoneField
{
    int param, group;
};
constexpr int allocGroup = 13, aux1LevelGroup = 17, aux1RouteGroup = 19, aux2LevelGroup = 23,
              aux2RouteGroup = 25;
constexpr FxZoneField fxZoneFields[] = {
    {0, allocGroup}, {2, aux1LevelGroup}, {4, aux1RouteGroup}, {3, aux2LevelGroup}, {5, aux2RouteGroup}};
constexpr int fxZoneBlock = 1;

// The model's parameter writer leaves the allocation and the routings to
// their own writers.
void Write(ObjMultiClass& setup, int group, int number, int value)
{
    if (group != allocGroup && group != aux1RouteGroup && group != aux2RouteGroup)
        return setup.w_MULTI_PAR_VALUE(group, 0, number, value);
    setup.ChangeCommon(
        [&](subObjMltCommon& common)
        {
            if (group == allocGroup)
                common.write_FX_Allocation(number, value);
            else if (group == aux1RouteGroup)
                common.write_FX_AUX_1_Rt(number, value);
            else
                common.write_FX_AUX_2_Rt(number, value);
        });
}
} // namespace

bool ApplyToProgram(juce::MemoryBlock& image, const QarAddress& e, int value, const PresetSection& presets)
{
    if (e.domain == programDomain && e.part == 0)
    {
        if (e.block == vptBlock && (e.param == vptValueParam || e.param == vptControllerParam))
        {
            ObjProgramEditClass program;
            program.SetProgram(image);
            // Bytes of another layout are no table: no entry of theirs is
            // written.
            juce::MemoryBlock table;
            program.GetVPT(table, false);
            VinfoP_Class entries;
            entries.Decode_VP(table);
            if (e.item >= entries.vpCount) return false;
            if (e.param == vptValueParam)
                program.set_vp_value(e.item, value);
            else
                program.set_vp_midi_cc(e.item, value);
            image = program.image.GetData();
            return true;
        }
        if (e.block == programArpBlock ||
            (e.block == presetBlock && e.item == 0 && e.param == programPresetParam))
        {
            const auto tail = ImageSplice::tailOf(image);
            auto section = ImageSplice::cut(image, tail.arpPos, IoiBytes::sizeOf(image) - tail.arpPos);
            if (e.block == programArpBlock)
                ArpSection::apply(section, e.item, e.param, value);
            else if (const auto preset = presets != nullptr ? presets(value) : juce::MemoryBlock();
                     !preset.isEmpty())
                section = ArpSection::fromPreset(section, preset);
            ImageSplice::replaceRange(image, tail.arpPos, IoiBytes::sizeOf(image) - tail.arpPos, section);
            return true;
        }
        if (const auto* f = FieldOf(commonFields, e.block, e.item, e.param))
        {
            Put(image, f->at, f->bit, value);
            return true;
        }
    }
    if (e.domain == layerDomain && e.part < ImageBytes::s8(image, ProgramBlocks::layerCountPos))
        if (const auto* f = FieldOf(layerFields, e.block, e.item, e.param))
        {
            Put(image, static_cast<int>(ProgramBlocks::layerPos(e.part)) + f->at, f->bit, value);
            return true;
        }
    return false;
}

bool PlayController(juce::MemoryBlock& image, int controller, int value)
{
    ObjProgramEditClass program;
    program.SetProgram(image);
    bool moved = false;
    for (int k = 0; k < program.get_Item_Count_VP(); ++k)
        if (program.get_vp_midi_cc(k) == controller && program.get_vp_value(k) != value)
        {
            program.set_vp_value(k, value);
            moved = true;
        }
    if (moved) image = program.image.GetData();
    return moved;
}

// The zone's bytes change where the system's zone reader reads the field.
// The program and the two bend ranges, which that reader only reads, are
// put at their places here. The second Destination write of a switch pair
// (block 3, param 1) is only recorded, and so are edits of the fields of an
// entry that is off: it holds none. A Mode edit that turns an entry on or
// off lays the zone out anew.
juce::MemoryBlock ApplyToZone(const juce::MemoryBlock& bytesIn, bool newLayout, const QarAddress& e,
                              int value, const PresetSection& presets)
{
    constexpr int programParam = 14, bendUpParam = 3, bendDownParam = 34;
    constexpr int bendUpByte = 6, bendDownFromProgram = 2;
    subObjZone zone;
    zone.SetZone(bytesIn, newLayout);
    auto& bytes = zone.image.imageBytes;
    if (e.block == 0 && e.item == 0 && e.param == programParam)
        ImageBytes::put16(bytes, zone.programPos, value);
    else if (e.block == 0 && e.item == 0 && e.param == bendUpParam)
        ImageBytes::put8(bytes, bendUpByte, value);
    else if (e.block == 0 && e.item == 0 && e.param == bendDownParam)
        ImageBytes::put8(bytes, zone.programPos + bendDownFromProgram, value);
    else if (e.block == zoneArpBlock || (e.block == 0 && e.item == 0 && e.param == zonePresetParam))
    {
        const auto span = arpSpanOf(zone);
        if (span.length == 0) return bytesIn;
        auto section = ImageSplice::cut(bytes, span.from, span.length);
        if (e.block == zoneArpBlock)
            ArpSection::apply(section, e.item, e.param, value);
        else if (const auto preset = presets != nullptr ? presets(value) : juce::MemoryBlock();
                 !preset.isEmpty())
        {
            section = ArpSection::fromPreset(section, preset);
            section.setSize(static_cast<size_t>(zoneSpanOf(section)), true);
        }
        ImageSplice::replaceRange(bytes, span.from, span.length, section);
    }
    else if (e.block == riffBlock && e.item == 0 && e.param == riffTempoParam)
        zone.w_MULTI_PAR_VALUE(riffGroup, riffTempoNumber, value >= riffMinTempo ? value * 100 : value);
    else if ((e.block == controlBlock && e.param == controlModeParam) ||
             (e.block == switchBlock && e.param == switchModeParam))
        return e.block == controlBlock ? ZoneEntries::withControlMode(bytes, newLayout, e.item, value)
                                       : ZoneEntries::withSwitchMode(bytes, newLayout, e.item, value);
    else
    {
        const auto* p =
            std::find_if(std::begin(zoneParams), std::end(zoneParams),
                         [&e](const ZoneParam& f) { return f.block == e.block && f.param == e.param; });
        if (p == std::end(zoneParams) || ((e.block < controlBlock || e.block == riffBlock) && e.item != 0))
            return bytesIn;
        if (e.block == controlBlock || e.block == switchBlock)
        {
            const int step = e.block == controlBlock ? 10 : 100;
            if (zone.r_MULTI_PAR_VALUE(p->group, e.item * step + entryModeField) == ZoneEntries::off)
                return bytesIn;
        }
        zone.w_MULTI_PAR_VALUE(p->group, entryNumber(*p, e.item), value);
    }
    return bytes;
}

// Through the model's writer of the field the address names, on the common
// part alone, so the zones are left byte for byte as they were.
bool ApplyToSetupCommon(ObjMultiClass& setup, const QarAddress& e, int value)
{
    if (e.domain != baseDomain && e.domain != fxDomain) return false;
    if (e.domain == fxDomain && e.block == fxZoneBlock)
    {
        const auto* f = std::find_if(std::begin(fxZoneFields), std::end(fxZoneFields),
                                     [&](const FxZoneField& z) { return z.param == e.param; });
        if (f != std::end(fxZoneFields) && e.item < ObjMultiClass::zoneSlots)
            Write(setup, f->group, e.item, value);
        return true;
    }
    const auto* f =
        std::find_if(std::begin(setupCommonFields), std::end(setupCommonFields),
                     [&](const CommonField& c)
                     { return c.domain == e.domain && e.block == 0 && e.item == 0 && c.param == e.param; });
    if (f != std::end(setupCommonFields)) Write(setup, f->group, f->number, value);
    return true;
}
} // namespace ParameterEdits
