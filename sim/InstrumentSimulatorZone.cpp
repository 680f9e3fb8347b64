#include "sim/InstrumentSimulator.h"

#include "base/IoiBytes.h"
#include "base/ObjType.h"
#include "model/ImageSplice.h"
#include "model/ObjMultiClass.h"
#include "model/ParameterEdits.h"

// The zone's bytes change as the model's rules say; a zone the setup does
// not hold takes nothing.
void InstrumentSimulator::applyZoneEdit(const QarEdit& e)
{
    auto& setup = memory.setupEdit;
    int count = 0;
    const auto zones = ImageSplice::zonesOf(setup, count);
    if (e.part >= count) return;
    const auto& z = zones[static_cast<size_t>(e.part)];
    const auto zone = ParameterEdits::ApplyToZone(ImageSplice::cut(setup, z.start, z.length),
                                                  ObjMultiClass::IsNewLayout(setup), e.Address(), e.value,
                                                  [this](int preset) { return presetSection(preset); });
    ImageSplice::replaceRange(setup, z.start, z.length, zone);
}

juce::MemoryBlock InstrumentSimulator::presetSection(int preset) const
{
    const auto it = memory.objects.find({ObjType::arpPreset, preset});
    if (it == memory.objects.end()) return {};
    return ImageSplice::cut(it->second, ImageSplice::nameLength,
                            IoiBytes::sizeOf(it->second) - ImageSplice::nameLength);
}
