/*
 * Stores four received blocks and decodes single fields from them on request. The imports share
 * importBlock, and the getters read midiBlock and volpBlock directly, so a new import shows at the
 * next call without any refresh step.
 */
#include "model/ObjMasterClass.h"

#include "base/ImageBytes.h"

namespace
{
constexpr size_t initialBlockSize = 200;
constexpr int tempoWord = 23;
constexpr int clockSource = 26;
constexpr int volpEntrySize = 8;
} // namespace

// The blocks start as 200 zero bytes, so the getters give 0 before the first import.
ObjMasterClass::ObjMasterClass()
    : editBlock(initialBlockSize, true), fxBlock(initialBlockSize, true), midiBlock(initialBlockSize, true),
      volpBlock(initialBlockSize, true)
{
}

void ObjMasterClass::importBlock(juce::MemoryBlock& target, const juce::MemoryBlock& b, int code, bool notify)
{
    ImageBytes::assign(target, b);
    if (notify)
    {
        ImportCode = code;
        // Listeners are called later, so the block and its code must both be in place by now.
        sendChangeMessage();
    }
}

void ObjMasterClass::import_EDIT(const juce::MemoryBlock& b, bool notify)
{
    importBlock(editBlock, b, 1, notify);
}
void ObjMasterClass::import_FX(const juce::MemoryBlock& b, bool notify)
{
    importBlock(fxBlock, b, 2, notify);
}
void ObjMasterClass::import_MIDI(const juce::MemoryBlock& b, bool notify)
{
    importBlock(midiBlock, b, 3, notify);
}
void ObjMasterClass::import_VOLP(const juce::MemoryBlock& b, bool notify)
{
    importBlock(volpBlock, b, 4, notify);
}

int ObjMasterClass::Setup_Base_Tempo() const
{
    // A tempo word of 12050 gives 120 here and 50 as the fraction.
    return ImageBytes::u16(midiBlock, tempoWord) / 100;
}

int ObjMasterClass::Setup_Base_Fraction() const
{
    return ImageBytes::u16(midiBlock, tempoWord) % 100;
}

int ObjMasterClass::Setup_Base_Clock_source() const
{
    return ImageBytes::s8(midiBlock, clockSource);
}

// The block has 16 entries; other channel numbers read 0.
int ObjMasterClass::volpByte(int c, int offset) const
{
    // Offset 5 of entry 3 is byte 3 * 8 + 5 = 29.
    return c >= 0 && c < 16 ? ImageBytes::u8(volpBlock, c * volpEntrySize + offset) : 0;
}

int ObjMasterClass::getMasterProgram(int c) const
{
    return c >= 0 && c < 16 ? ImageBytes::u16(volpBlock, c * volpEntrySize + 2) : 0;
}

int ObjMasterClass::getMasterEnable(int c) const
{
    return volpByte(c, 4);
}
int ObjMasterClass::getMasterPan(int c) const
{
    return volpByte(c, 5);
}

int ObjMasterClass::getMasterVolume(int c) const
{
    const int v = volpByte(c, 6);
    // Bytes from 128 up count as 0 here, while getMasterVolumedB reads the same byte as signed:
    // 250 gives 0 and -6.
    return v < 128 ? v : 0;
}

int ObjMasterClass::getMasterVolumedB(int c) const
{
    return static_cast<juce::int8>(volpByte(c, 6));
}
