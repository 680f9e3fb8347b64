#include "sim/InstrumentSimulator.h"

#include "base/ImageBytes.h"
#include "model/ObjMultiClass.h"

#include <span>

namespace
{
// The setup parameters' domains: the Base block, a zone (its common
// settings, the tempo in its arpeggiator, its riff), the FX block.
constexpr int baseDomain = 4;
constexpr int fxDomain = 6;

// Where an edit lands in the setup: the model's group and number of the
// field it changes. A zone's fields take the edit's part as the zone.
struct SetupField
{
    int domain, block, item, param, group, number;
};

// The Base block's mutes and channels; a zone's status, transpose, volume
// and pan (its program and key range are applyZoneEdit's); the riff; the
// FX block's overrides. The per-zone FX entries, one per item, are in
// fxZoneFields.
constexpr SetupField setupFields[] = {
    {baseDomain, 0, 0, 3, 3, 16},
    {baseDomain, 0, 0, 9, 3, 22},
    {baseDomain, 0, 0, 10, 3, 24},
    {InstrumentSimulator::zoneDomain, 0, 0, 0, 43, 2},
    {InstrumentSimulator::zoneDomain, 0, 0, 18, 43, 21},
    {InstrumentSimulator::zoneDomain, 0, 0, 23, 43, 26},
    {InstrumentSimulator::zoneDomain, 0, 0, 25, 43, 28},
    {InstrumentSimulator::zoneDomain, 6, 0, 0, 35, 257},
    {InstrumentSimulator::zoneDomain, 6, 0, 1, 35, 260},
    {InstrumentSimulator::zoneDomain, 6, 0, 2, 35, 262},
    {InstrumentSimulator::zoneDomain, 6, 0, 3, 35, 263},
    {InstrumentSimulator::zoneDomain, 6, 0, 4, 35, 264},
    {InstrumentSimulator::zoneDomain, 6, 0, 5, 35, 265},
    {InstrumentSimulator::zoneDomain, 6, 0, 6, 35, 266},
    {InstrumentSimulator::zoneDomain, 6, 0, 7, 35, 267},
    {InstrumentSimulator::zoneDomain, 6, 0, 8, 35, 268},
    {InstrumentSimulator::zoneDomain, 6, 0, 9, 35, 269},
    {InstrumentSimulator::zoneDomain, 6, 0, 10, 35, 270},
    {InstrumentSimulator::zoneDomain, 6, 0, 11, 35, 271},
    {InstrumentSimulator::zoneDomain, 6, 0, 12, 35, 272},
    {InstrumentSimulator::zoneDomain, 6, 0, 13, 35, 273},
    {InstrumentSimulator::zoneDomain, 6, 0, 24, 35, 274},
    {InstrumentSimulator::zoneDomain, 6, 0, 25, 35, 275},
    {InstrumentSimulator::zoneDomain, 6, 0, 16, 35, 278},
    {InstrumentSimulator::zoneDomain, 6, 0, 21, 35, 288},
    {InstrumentSimulator::zoneDomain, 6, 0, 22, 35, 290},
    {InstrumentSimulator::zoneDomain, 6, 0, 23, 35, 291},
    {fxDomain, 0, 0, 2, 27, 0},
    {fxDomain, 0, 0, 0, 272, 0},
    {fxDomain, 0, 0, 6, 271, 0},
    {fxDomain, 0, 0, 3, 31, 0},
    {fxDomain, 0, 0, 1, 312, 0},
    {fxDomain, 0, 0, 7, 311, 0},
};

// Block 1 of the FX domain, item = the zone: allocation, AUX 1 level, AUX 1
// routing, AUX 2 level, AUX 2 routing, by param.
struct FxZoneField
{
    int param, group;
};
constexpr FxZoneField fxZoneFields[] = {{0, 13}, {2, 17}, {4, 19}, {3, 23}, {5, 25}};
constexpr int fxZoneBlock = 1;
// The model's parameter writer leaves these to their own writers.
constexpr int allocGroup = 13, aux1RouteGroup = 19, aux2RouteGroup = 25;

// The riff's tempo (param 14) holds either its source (-2 to 1) or a tempo
// in hundredths of a beat per minute; a value of 20 or more is a tempo in
// whole beats.
constexpr int riffBlock = 6, riffTempoParam = 14, riffTempoNumber = 276;
constexpr int riffMinTempo = 20;

// The setup tempo: zone 0's arpeggiator tempo word, hundredths of a beat per
// minute, below 2000 an external clock.
constexpr int tempoBlock = 5, tempoParam = 24, fractionParam = 25;
constexpr int arpTempoOffset = 16;
constexpr int externalClock = 0;
constexpr int internalFloor = 2000;

const SetupField* FieldOf(const InstrumentSimulator::QarEdit& e)
{
    for (const auto& f : setupFields)
        if (f.domain == e.domain && f.block == e.block && f.item == e.item && f.param == e.param) return &f;
    return nullptr;
}

// The new tempo word from the old and one edit of its whole beats or hundredths.
int TempoWord(int old, int param, int value)
{
    const bool internal = old >= internalFloor;
    if (param == tempoParam) return value == 0 ? externalClock : value * 100 + (internal ? old % 100 : 0);
    return internal ? (old / 100) * 100 + value : old;
}
} // namespace

// Edits of the setup edit buffer: through the model's writer of the field
// the address names, on the zone or common part alone, so the rest of the
// image is left byte for byte as it was.
bool InstrumentSimulator::applySetupEdit(const QarEdit& e)
{
    auto& image = memory.setupEdit;
    if (image.isEmpty()) return false;

    int group = 0, number = 0, value = e.value;
    if (e.domain == fxDomain && e.block == fxZoneBlock)
    {
        const auto* f = std::find_if(std::begin(fxZoneFields), std::end(fxZoneFields),
                                     [&](const FxZoneField& z) { return z.param == e.param; });
        if (f == std::end(fxZoneFields) || e.item >= ObjMultiClass::zoneSlots) return false;
        group = f->group;
        number = e.item;
    }
    else if (e.domain == zoneDomain && e.block == riffBlock && e.item == 0 && e.param == riffTempoParam)
    {
        group = 35;
        number = riffTempoNumber;
        if (value >= riffMinTempo) value *= 100;
    }
    else if (e.domain == zoneDomain && e.block == tempoBlock && e.item == 0 &&
             (e.param == tempoParam || e.param == fractionParam))
    {
        group = 4;
    }
    else if (const auto* f = FieldOf(e))
    {
        group = f->group;
        number = f->number;
    }
    else
        return false;

    ObjMultiClass setup;
    setup.Set_Data(image);
    const bool zoneField = e.domain == zoneDomain;
    const int zone = zoneField && group != 4 ? e.part : 0;
    if (zoneField && zone >= setup.read_ZONE_COUNT()) return true;
    auto& z = *setup.zones[zone];
    if (group == 4)
    {
        const int at = z.arpStart + arpTempoOffset;
        if (!ImageBytes::holds(z.image.imageBytes, at, 2)) return true;
        ImageBytes::put16(z.image.imageBytes, at,
                          TempoWord(ImageBytes::u16(z.image.imageBytes, at), e.param, value));
    }
    else if (group == allocGroup)
        setup.common->write_FX_Allocation(number, value);
    else if (group == aux1RouteGroup)
        setup.common->write_FX_AUX_1_Rt(number, value);
    else if (group == aux2RouteGroup)
        setup.common->write_FX_AUX_2_Rt(number, value);
    else
        setup.w_MULTI_PAR_VALUE(group, zone, number, value);

    juce::MemoryBlock part;
    if (zoneField)
    {
        z.Export(part);
        setup.ReplaceSection(part, setup.OF_Zone(zone), setup.Len_Zone(zone));
    }
    else
        setup.ReplaceSection(setup.common->image.imageBytes, 0,
                             static_cast<int>(setup.common->image.GetSize()));
    image = setup.image.imageBytes;
    return true;
}
