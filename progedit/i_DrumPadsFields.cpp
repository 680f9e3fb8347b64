/*
 * Reads and writes the fields of the drum-kit arrangement in place, in the shared state's memory
 * block. An accessor first turns kit, pad and field offset into a byte position through padField
 * or kitField, then hands that position to a bounds-checked helper. A bad kit or pad becomes
 * position -1, so one check covers both a wrong index and a block that is too short. Nothing is
 * cached, so a change shows at the next read.
 */
#include "progedit/i_DrumPads.h"

#include "base/ImageBytes.h"
#include "link/DataFiles.h"

namespace
{
using DF = DataFiles;

// Where a field of a kit lies in the arrangement; -1, which no block holds,
// for a kit or pad outside the arrangement.
int kitField(int kit, size_t offset)
{
    // Checked before the multiplication, as a negative kit cast to size_t would turn into a huge
    // number.
    if (kit < 0 || kit >= DF::kitCount) return -1;
    return static_cast<int>(static_cast<size_t>(kit) * DF::kitSize + offset);
}

int padField(int kit, int pad, size_t offset)
{
    // Without this check, a pad number past the last would give a position that may belong to the
    // next kit.
    if (pad < 0 || pad >= DF::padsPerKit) return -1;
    // Pad offsets count from the start of the kit, not of the pad records: kit 2, pad 3 gives 2 *
    // kitSize + 3 * padSize + offset.
    return kitField(kit, static_cast<size_t>(pad) * DF::padSize + offset);
}

juce::String readName(const juce::MemoryBlock& block, int pos)
{
    const int length = static_cast<int>(DF::nameLength);
    // The whole field must lie inside the block; a name is not read in part.
    if (!ImageBytes::holds(block, pos, length)) return {};
    return BoundedBytes(block).name(pos, length);
}

// The first 32 characters, one byte each, the rest of the field 0.
void writeName(juce::MemoryBlock& block, int pos, const juce::String& name)
{
    const int length = static_cast<int>(DF::nameLength);
    if (!ImageBytes::holds(block, pos, length)) return;
    // Clearing the field first keeps the tail of a longer old name from surviving: Kick written
    // over Bass Drum would otherwise read Kick Drum.
    ImageBytes::overlay(block, pos, juce::MemoryBlock(static_cast<size_t>(length), true), length);
    ImageBytes::overlay(block, pos, DF::FromStrToMem(name.substring(0, length)), length);
}
} // namespace

juce::String i_DrumPads::get_PAD_Name(int kit, int pad) const
{
    return readName(state.drumKitData, padField(kit, pad, DF::padNameOffset));
}

void i_DrumPads::set_PAD_Name(int kit, int pad, const juce::String& name)
{
    writeName(state.drumKitData, padField(kit, pad, DF::padNameOffset), name);
}

juce::String i_DrumPads::get_DK_Name(int kit) const
{
    // The kit's name is the first thing in its record, hence offset 0.
    return readName(state.drumKitData, kitField(kit, 0));
}

void i_DrumPads::set_DK_Name(int kit, const juce::String& name)
{
    writeName(state.drumKitData, kitField(kit, 0), name);
}

// Defines the getter and setter of a one-byte field together, so both use the same offset. The
// setter does not limit the value: 300 is stored as 44, so callers must bring it into range first.
#define CQS_PAD_BYTE(Name, offset)                                                                           \
    int i_DrumPads::get_PAD_##Name(int kit, int pad) const                                                   \
    {                                                                                                        \
        return ImageBytes::u8(state.drumKitData, padField(kit, pad, offset));                                \
    }                                                                                                        \
    void i_DrumPads::set_PAD_##Name(int kit, int pad, int value)                                             \
    {                                                                                                        \
        ImageBytes::put8(state.drumKitData, padField(kit, pad, offset), value);                              \
    }

// The same pair for a two-byte field: 992 is stored as 03 E0.
#define CQS_PAD_WORD(Name, offset)                                                                           \
    int i_DrumPads::get_PAD_##Name(int kit, int pad) const                                                   \
    {                                                                                                        \
        return ImageBytes::u16(state.drumKitData, padField(kit, pad, offset));                               \
    }                                                                                                        \
    void i_DrumPads::set_PAD_##Name(int kit, int pad, int value)                                             \
    {                                                                                                        \
        ImageBytes::put16(state.drumKitData, padField(kit, pad, offset), value);                             \
    }

// The first argument is pasted into the method names, so its spelling and case must match the
// header: left gives get_PAD_left and set_PAD_left.
CQS_PAD_BYTE(NoteNo, DF::padNoteOffset)
CQS_PAD_BYTE(Velocity, DF::padVelocityOffset)
CQS_PAD_BYTE(VelHi, DF::padVelocityHighOffset)
CQS_PAD_BYTE(VelLo, DF::padVelocityLowOffset)
CQS_PAD_BYTE(velStatic, DF::padDynamicOffset)
CQS_PAD_BYTE(Channel, DF::padChannelOffset)
CQS_PAD_WORD(left, DF::padLeftOffset)
CQS_PAD_WORD(top, DF::padTopOffset)
CQS_PAD_WORD(height, DF::padHeightOffset)
CQS_PAD_WORD(width, DF::padWidthOffset)
CQS_PAD_WORD(Program, DF::padProgramOffset)

#undef CQS_PAD_BYTE
#undef CQS_PAD_WORD
