/*
 * Checks how the master object decodes the blocks imported into it and how it announces an import.
 * Getters read tempo, clock source and channel settings from fixed byte positions of the MIDI and
 * VOLP blocks, and give 0 for positions the block does not hold. An import that notifies sets
 * ImportCode and sends a change message; a silent one only replaces the block.
 */
#include <gtest/gtest.h>

#include "ByteHelpers.h"
#include "model/ObjMasterClass.h"

namespace
{
using cqstest::blockWith;
} // namespace

TEST(ObjMasterClass, TempoFractionAndClockFromTheMidiBlock)
{
    ObjMasterClass master;
    EXPECT_EQ(master.Setup_Base_Tempo(), 0);
    EXPECT_EQ(master.midiBlock.getSize(), 200u);

    // Bytes 23 and 24 form a big-endian word in hundredths of a beat per minute: 0x2EE0 is 12000,
    // so tempo 120 and fraction 0. Byte 26 is signed, so 0xFF gives -1.
    master.import_MIDI(blockWith(40, {{23, 0x2E}, {24, 0xE0}, {26, 0xFF}}), false);
    EXPECT_EQ(master.Setup_Base_Tempo(), 120);
    EXPECT_EQ(master.Setup_Base_Fraction(), 0);
    EXPECT_EQ(master.Setup_Base_Clock_source(), -1);

    // 0x2F1B is 12059, which splits into tempo 120 and fraction 59.
    master.import_MIDI(blockWith(40, {{23, 0x2F}, {24, 0x1B}}), false);
    EXPECT_EQ(master.Setup_Base_Tempo(), 120);
    EXPECT_EQ(master.Setup_Base_Fraction(), 59);

    // A block too short for the word reads 0.
    master.import_MIDI(blockWith(24, {{23, 0x2F}}), false);
    EXPECT_EQ(master.Setup_Base_Tempo(), 0);
    EXPECT_EQ(master.Setup_Base_Clock_source(), 0);
}

TEST(ObjMasterClass, VolpEntriesPerChannel)
{
    ObjMasterClass master;
    // Channel n has its program word at 8 * n + 2, then enable, pan and volume at + 4, + 5 and +
    // 6. Channel 12 thus reads bytes 98 and 99, the last of this block, and channel 13 lies past
    // it.
    master.import_VOLP(
        blockWith(
            100,
            {{98, 0x01}, {99, 0x02}, {8 * 3 + 4, 1}, {8 * 3 + 5, 64}, {8 * 3 + 6, 0x85}, {8 * 4 + 6, 100}}),
        false);
    EXPECT_EQ(master.getMasterProgram(12), 0x0102);
    EXPECT_EQ(master.getMasterProgram(13), 0);
    EXPECT_EQ(master.getMasterEnable(3), 1);
    EXPECT_EQ(master.getMasterPan(3), 64);
    // 0x85 is -123 as a signed byte: the plain volume stops at 0, while the dB getter passes the
    // negative value on.
    EXPECT_EQ(master.getMasterVolume(3), 0);
    EXPECT_EQ(master.getMasterVolumedB(3), -123);
    EXPECT_EQ(master.getMasterVolume(4), 100);
    EXPECT_EQ(master.getMasterVolume(-1), 0);
    EXPECT_EQ(master.getMasterProgram(16), 0);
}

TEST(ObjMasterClass, NotifyingImportsSetTheirCodeAndBroadcast)
{
    struct Listener : juce::ChangeListener
    {
        ObjMasterClass* master = nullptr;
        std::vector<int> codes;
        void changeListenerCallback(juce::ChangeBroadcaster*) override
        {
            // The code is read at delivery, not at import, so the test delivers after each import
            // before starting the next.
            codes.push_back(master->ImportCode);
        }
    } listener;
    ObjMasterClass master;
    listener.master = &master;
    master.addChangeListener(&listener);

    const auto b = blockWith(10, {{0, 9}});
    const struct
    {
        void (ObjMasterClass::*import)(const juce::MemoryBlock&, bool);
        juce::MemoryBlock ObjMasterClass::*block;
        int code;
    } parts[] = {{&ObjMasterClass::import_EDIT, &ObjMasterClass::editBlock, 1},
                 {&ObjMasterClass::import_FX, &ObjMasterClass::fxBlock, 2},
                 {&ObjMasterClass::import_MIDI, &ObjMasterClass::midiBlock, 3},
                 {&ObjMasterClass::import_VOLP, &ObjMasterClass::volpBlock, 4}};
    for (const auto& part : parts)
    {
        (master.*part.import)(b, true);
        // Change messages are asynchronous; without this call the listener would have heard
        // nothing yet.
        master.dispatchPendingMessages();
        EXPECT_EQ(listener.codes, std::vector<int>{part.code});
        EXPECT_EQ(master.*part.block, b);
        listener.codes.clear();
    }

    master.import_EDIT(blockWith(3, {}), false);
    master.dispatchPendingMessages();
    EXPECT_TRUE(listener.codes.empty());
    // Still the code of the VOLP import: a silent import leaves it alone.
    EXPECT_EQ(master.ImportCode, 4);
    EXPECT_EQ(master.editBlock.getSize(), 3u);
    master.removeChangeListener(&listener);
}
