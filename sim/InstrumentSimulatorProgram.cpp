#include "sim/InstrumentSimulator.h"

#include "base/ImageBytes.h"
#include "model/ObjProgramEditClass.h"
#include "model/ProgramBlocks.h"
#include "sim/ArpSection.h"
#include "sim/SimImage.h"

#include <span>

namespace
{
// How an edit lands in the program image: a whole byte, a 16-bit word, or
// one bit (0-7) of a byte that other edits share.
constexpr int wholeByte = -1;
constexpr int word16 = -2;
constexpr int categoryMainByte = 30;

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
    {1, 0, 20, InstrumentSimulator::programLevelByte, wholeByte},
    {1, 0, 21, 82, wholeByte},
    {1, 0, 22, InstrumentSimulator::programPanByte, wholeByte},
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
    {1, 0, 3, 2, wholeByte},
    {1, 0, 4, 3, wholeByte},
    {11, 0, 1, InstrumentSimulator::layerLevelByte, wholeByte},
    {10, 0, 10, 142, word16},
    {10, 0, 7, 138, word16},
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
constexpr int arpBlock = 6, presetBlock = 10, presetParam = 2;
} // namespace

// The program parameters the instrument keeps in the channel's edit buffer:
// the Common and FX ones (the tables above), the layer ones inside an
// existing layer, the Virtual Parameter Table entries through the model's
// writers, and the arpeggiator section.
void InstrumentSimulator::applyProgramEdit(const QarEdit& e)
{
    auto& image = memory.programEdit[static_cast<size_t>(e.channel)];
    if (e.domain == 1 && e.part == 0)
    {
        if (e.block == vptBlock && (e.param == vptValueParam || e.param == vptControllerParam))
        {
            ObjProgramEditClass program;
            program.SetProgram(image);
            if (e.param == vptValueParam)
                program.set_vp_value(e.item, e.value);
            else
                program.set_vp_midi_cc(e.item, e.value);
            image = program.image.GetData();
        }
        else if (e.block == arpBlock || (e.block == presetBlock && e.item == 0 && e.param == presetParam))
        {
            const auto tail = SimImage::tailOf(image);
            auto section = SimImage::cut(image, tail.arpPos, IoiBytes::sizeOf(image) - tail.arpPos);
            if (e.block == arpBlock)
                ArpSection::apply(section, e.item, e.param, e.value);
            else if (const auto preset = presetSection(e.value); !preset.isEmpty())
                section = ArpSection::fromPreset(section, preset);
            SimImage::replaceRange(image, tail.arpPos, IoiBytes::sizeOf(image) - tail.arpPos, section);
        }
        else if (const auto* f = FieldOf(commonFields, e.block, e.item, e.param))
            Put(image, f->at, f->bit, e.value);
    }
    if (e.domain == 2 && e.part < ImageBytes::s8(image, ProgramBlocks::layerCountPos))
        if (const auto* f = FieldOf(layerFields, e.block, e.item, e.param))
            Put(image, static_cast<int>(ProgramBlocks::layerPos(e.part)) + f->at, f->bit, e.value);
}

void InstrumentSimulator::playController(int channel, int controller, int value)
{
    auto& image = memory.programEdit[static_cast<size_t>(channel)];
    ObjProgramEditClass program;
    program.SetProgram(image);
    bool moved = false;
    for (int k = 0; k < program.get_Item_Count_VP(); ++k)
        if (program.get_vp_midi_cc(k) == controller && program.get_vp_value(k) != value)
        {
            program.set_vp_value(k, value);
            moved = true;
        }
    if (!moved) return;
    image = program.image.GetData();
    markChanged();
}
