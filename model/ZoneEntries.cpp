#include "model/ZoneEntries.h"

#include "base/ImageBytes.h"
#include "model/ImageSplice.h"
#include "model/subObjZone.h"

namespace ZoneEntries
{
namespace
{
// An item's bytes follow its walk position by one (the count's last byte is
// the walk's byte 0 of the first item). The Mode byte is an item's last
// when it is off: controllers keep two bytes before it, switches three
// (their type the third).
struct Shape
{
    int modeAt;   // from the walk position
    int longSize; // bytes of an entry that is on
};

juce::MemoryBlock withMode(const juce::MemoryBlock& zone, int pos, const Shape& shape, int mode)
{
    const bool isOff = ImageBytes::u8(zone, pos + shape.modeAt) == 0xFF;
    const bool turnOff = mode == off;
    juce::MemoryBlock out(zone);
    if (isOff == turnOff)
    {
        if (!turnOff) ImageBytes::put8(out, pos + shape.modeAt, mode);
        return out;
    }
    // The bytes from the item's first to its Mode byte stay; the fields after
    // it come or go, a new entry's fields all 0.
    const int first = pos + 1;
    const int kept = shape.modeAt;
    juce::MemoryBlock item = ImageSplice::cut(zone, first, kept);
    if (turnOff)
    {
        ImageBytes::put8(item, kept - 1, 0xFF);
        ImageSplice::replaceRange(out, first, shape.longSize, item);
        return out;
    }
    ImageBytes::put8(item, kept - 1, mode);
    item.setSize(static_cast<size_t>(shape.longSize), true);
    ImageSplice::replaceRange(out, first, kept, item);
    return out;
}
} // namespace

juce::MemoryBlock withControlMode(const juce::MemoryBlock& zone, bool newLayout, int item, int mode)
{
    subObjZone z;
    z.SetZone(zone, newLayout);
    if (item < 0 || item >= z.controlCount) return zone;
    int pos = z.controlHead + 8;
    for (int i = 0; i < item && pos < z.image.GetSize(); ++i) pos += z.Calc_Zone_Controls_Item(pos);
    if (pos + 3 >= z.image.GetSize()) return zone;
    return withMode(zone, pos, {3, 53}, mode);
}

juce::MemoryBlock withSwitchMode(const juce::MemoryBlock& zone, bool newLayout, int item, int mode)
{
    subObjZone z;
    z.SetZone(zone, newLayout);
    if (item < 0 || item >= z.switchCount) return zone;
    int pos = z.switchStart;
    for (int i = 0; i < item && pos < z.image.GetSize(); ++i)
        pos += z.Calc_Zone_Switches_Item(newLayout, pos);
    if (pos + 4 >= z.image.GetSize()) return zone;
    return withMode(zone, pos, {4, newLayout ? 157 : 153}, mode);
}
} // namespace ZoneEntries
