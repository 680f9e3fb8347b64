/*
 * Tests the drum pad view against the 32000-byte block of kits it works on. The view builds its
 * pads from that block, which comes from a kit file, the built-in defaults or an earlier view, so
 * the tests prepare the file or the block before view() is called. Resetting kitView drops the
 * view but leaves the block, and the next view() call builds a new one on it. The accessor tests
 * compare the whole block with a copy, so a write into a neighbouring field shows up.
 */
#include "DrumPadFixtures.h"

#include <gtest/gtest.h>

using drumtest::at;
using drumtest::DrumPadsTest;
using DF = DataFiles;

TEST_F(DrumPadsTest, WithoutAFileTwelvePadsStandInTwoRowsOfSix)
{
    auto& v = view();
    EXPECT_EQ(state->drumKitData, DF::DefaultDrumKitArrangement());
    EXPECT_EQ(v.getBounds(), juce::Rectangle<int>(0, 0, 992, 320));
    EXPECT_TRUE(v.isOpaque());
    ASSERT_EQ(v.pads.size(), 12);
    ASSERT_EQ(v.getNumChildComponents(), 12);
    for (int p = 0; p < 12; ++p)
    {
        SCOPED_TRACE(p);
        const auto& pad = *v.pads[p];
        EXPECT_EQ(v.getChildComponent(p), &pad);
        EXPECT_TRUE(pad.isVisible());
        EXPECT_TRUE(pad.isOpaque());
        // Pad p stands in column p % 6, in steps of 120 pixels: pad 7 is in column 1 of the second
        // row, so its left edge is 380 and its top 200.
        EXPECT_EQ(pad.getBounds(), juce::Rectangle<int>(260 + 120 * (p % 6), p < 6 ? 50 : 200, 100, 100));
        EXPECT_EQ(pad.name, "Pad " + juce::String(p + 1));
        EXPECT_EQ(pad.note, 24);
        EXPECT_FALSE(pad.sounding);
        EXPECT_FALSE(pad.configMode);
    }
}

TEST_F(DrumPadsTest, PadsComeFromTheFile)
{
    auto kit = DF::DefaultDrumKitArrangement();
    drumtest::putText(kit, 0, "Rock Kit");
    drumtest::putText(kit, at(0, 3, 32), "Snare");
    kit[at(0, 3, 72)] = 38;
    kit[at(0, 3, 76)] = 1;
    drumtest::putWord(kit, at(0, 3, 82), 40);
    drumtest::putWord(kit, at(0, 3, 84), 500);
    // Height is stored before width, so 60 and then 150 give bounds 150 wide and 60 high. The top
    // of 500 lies below the 320-pixel view and is still taken as it stands.
    drumtest::putWord(kit, at(0, 3, 86), 60);
    drumtest::putWord(kit, at(0, 3, 88), 150);
    // Kit 1 is not shown.
    drumtest::putText(kit, at(1, 3, 32), "Other");
    writeKitFile(kit);

    auto& v = view();
    EXPECT_EQ(v.pads[3]->getBounds(), juce::Rectangle<int>(40, 500, 150, 60));
    EXPECT_EQ(v.pads[3]->name, "Snare");
    EXPECT_EQ(v.pads[3]->note, 38);
    EXPECT_EQ(v.get_DK_Name(0), "Rock Kit");
    EXPECT_EQ(v.get_PAD_velStatic(0, 3), 1);
    EXPECT_EQ(v.get_PAD_Name(1, 3), "Other");
    EXPECT_EQ(v.pads[4]->getBounds(), juce::Rectangle<int>(740, 50, 100, 100));
}

// A file of the wrong size replaces the block, cut or zero-filled to 32000
// bytes; it is never appended to what the block held, and no field is read
// past the file's end.
TEST_F(DrumPadsTest, AFileOfTheWrongSizeIsCutOrFilled)
{
    struct Case
    {
        size_t size;
        // Marks sizes too short to count as a kit file: 99 bytes give the built-in kit, while 150
        // bytes are read and the rest is zero-filled.
        bool defaults;
    };
    for (const auto c : {Case{0, true}, Case{99, true}, Case{150, false}, Case{1193, false},
                         Case{31999, false}, Case{40000, false}})
    {
        SCOPED_TRACE(c.size);
        juce::MemoryBlock file(c.size, true);
        if (c.size > 0)
            file.copyFrom(DF::DefaultDrumKitArrangement().getData(), 0, std::min<size_t>(c.size, 32000));
        for (size_t i = 32000; i < c.size; ++i) file[i] = 0x7F;
        writeKitFile(file);
        // 77 bytes are no full arrangement, so the new view has to load the file; a full block
        // would be kept, as the next test shows. Appending the file to these bytes would shift its
        // fields.
        state->drumKitData = juce::MemoryBlock(77, true);
        kitView.reset();

        auto& v = view();
        ASSERT_EQ(state->drumKitData.getSize(), 32000u);
        for (int p = 0; p < 12; ++p)
        {
            SCOPED_TRACE(p);
            // A pad whose note and geometry lie in the file is as the file
            // says; one past its end reads as zeros.
            const bool inFile = c.defaults || at(0, p, 90) <= c.size;
            // The width field ends at byte 89 of a pad, so 90 bytes must be there. With 150 bytes
            // pad 0 is whole, but pad 1 would need 190 and reads as an empty rectangle with note
            // 0; with 1193 bytes even pad 11, which needs 1190, is whole.
            const auto expected = inFile
                                      ? juce::Rectangle<int>(260 + 120 * (p % 6), p < 6 ? 50 : 200, 100, 100)
                                      : juce::Rectangle<int>();
            EXPECT_EQ(v.pads[p]->getBounds(), expected);
            EXPECT_EQ(v.pads[p]->note, inFile ? 24 : 0);
        }
    }
}

TEST_F(DrumPadsTest, ASecondViewKeepsTheArrangementInMemory)
{
    view().set_PAD_NoteNo(0, 2, 40);
    view().set_DK_Name(0, "Edited");
    kitView.reset();
    EXPECT_EQ(view().pads[2]->note, 40);
    EXPECT_EQ(view().get_DK_Name(0), "Edited");
    // Edits stay in memory: nothing wrote the file.
    EXPECT_FALSE(AppFiles::ArrangeDrumpad().exists());
}

TEST_F(DrumPadsTest, DefaultArrangementReplacesTheBlock)
{
    auto& v = view();
    v.set_PAD_left(0, 0, 7);
    state->drumKitData.setSize(500);
    v.DefaultDrumKitArrangement();
    EXPECT_EQ(state->drumKitData, DF::DefaultDrumKitArrangement());
}

// Each accessor with the bytes it covers: a kit-relative offset and width.
struct Accessor
{
    const char* name;
    int (i_DrumPads::*get)(int, int) const;
    void (i_DrumPads::*set)(int, int, int);
    // Counted from the pad's own start: the tests pass it to at() together with kit and pad. Pads
    // lie 100 bytes apart, so pad 1 of kit 0 has its note at 172.
    size_t offset;
    int bytes;
};

const Accessor accessors[] = {
    {"note", &i_DrumPads::get_PAD_NoteNo, &i_DrumPads::set_PAD_NoteNo, 72, 1},
    {"velocity", &i_DrumPads::get_PAD_Velocity, &i_DrumPads::set_PAD_Velocity, 73, 1},
    {"velocity high", &i_DrumPads::get_PAD_VelHi, &i_DrumPads::set_PAD_VelHi, 74, 1},
    {"velocity low", &i_DrumPads::get_PAD_VelLo, &i_DrumPads::set_PAD_VelLo, 75, 1},
    {"mode", &i_DrumPads::get_PAD_velStatic, &i_DrumPads::set_PAD_velStatic, 76, 1},
    {"left", &i_DrumPads::get_PAD_left, &i_DrumPads::set_PAD_left, 82, 2},
    {"top", &i_DrumPads::get_PAD_top, &i_DrumPads::set_PAD_top, 84, 2},
    {"height", &i_DrumPads::get_PAD_height, &i_DrumPads::set_PAD_height, 86, 2},
    {"width", &i_DrumPads::get_PAD_width, &i_DrumPads::set_PAD_width, 88, 2},
    {"program", &i_DrumPads::get_PAD_Program, &i_DrumPads::set_PAD_Program, 92, 2},
    {"channel", &i_DrumPads::get_PAD_Channel, &i_DrumPads::set_PAD_Channel, 94, 1},
};

TEST_F(DrumPadsTest, EachFieldIsWrittenInItsOwnBytesBigEndian)
{
    auto& v = view();
    for (const auto& a : accessors)
        for (auto [kit, pad] : {std::pair{0, 0}, std::pair{7, 5}, std::pair{15, 11}})
        {
            SCOPED_TRACE(juce::String(a.name) + " kit " + juce::String(kit) + " pad " + juce::String(pad));
            // This copy becomes the expected block: only the field's own bytes are patched into
            // it, so the comparison also covers the rest of the block.
            auto before = state->drumKitData;
            // 0x1234 + 0x10000: a byte field keeps 0x34, a word 0x1234.
            (v.*a.set)(kit, pad, 0x11234);
            const size_t pos = at(kit, pad, a.offset);
            if (a.bytes == 1)
            {
                EXPECT_EQ((v.*a.get)(kit, pad), 0x34);
                before[pos] = 0x34;
            }
            else
            {
                EXPECT_EQ((v.*a.get)(kit, pad), 0x1234);
                before[pos] = 0x12;
                before[pos + 1] = 0x34;
            }
            // Nothing else in the block changed.
            EXPECT_EQ(state->drumKitData, before);
            (v.*a.set)(kit, pad, -1);
            // Setting -1 fills the field with ones, and the getters return it unsigned, hence 255
            // or 65535 and not -1.
            EXPECT_EQ((v.*a.get)(kit, pad), a.bytes == 1 ? 255 : 65535);
        }
}

TEST_F(DrumPadsTest, FieldsOutsideTheBlockReadZeroAndAreNotWritten)
{
    auto& v = view();
    // A kit or pad outside the arrangement, whatever the block holds.
    for (auto [kit, pad] : {std::pair{16, 0}, std::pair{-1, 0}, std::pair{0, 12}, std::pair{0, -1},
                            std::pair{1, -9}, std::pair{100000, 3}})
    {
        SCOPED_TRACE(juce::String(kit) + "/" + juce::String(pad));
        // Kit and pad are checked as numbers, not just by byte position: pad 12 of kit 0 would
        // have its note at 1272, well inside the block, yet it must read 0 and stay unwritten.
        const auto before = state->drumKitData;
        for (const auto& a : accessors)
        {
            (v.*a.set)(kit, pad, 99);
            EXPECT_EQ((v.*a.get)(kit, pad), 0) << a.name;
        }
        v.set_PAD_Name(kit, pad, "Lost");
        EXPECT_EQ(v.get_PAD_Name(kit, pad), "");
        EXPECT_EQ(state->drumKitData, before);
    }
    for (int kit : {-1, 16})
    {
        v.set_DK_Name(kit, "Lost");
        EXPECT_EQ(v.get_DK_Name(kit), "");
    }

    // A block someone cut short: fields past its end, even in part, read 0.
    state->drumKitData.setSize(160);
    // At 160 bytes pad 0 is whole, but pad 1's name field lacks its last four bytes and its note
    // lies outside. A field that fits only in part counts as absent, so "Split" is not written
    // although its five characters would fit.
    const auto shortBlock = state->drumKitData;
    v.set_PAD_NoteNo(0, 1, 50);    // byte 172
    v.set_PAD_Name(0, 1, "Split"); // bytes 132-163
    v.set_PAD_left(15, 11, 1);
    EXPECT_EQ(state->drumKitData, shortBlock);
    EXPECT_EQ(v.get_PAD_NoteNo(0, 1), 0);
    EXPECT_EQ(v.get_PAD_Name(0, 1), "");
    EXPECT_EQ(v.get_PAD_Name(0, 0), "Pad 1");
    v.SetThePad(0, 1);
    EXPECT_EQ(v.pads[1]->getBounds(), juce::Rectangle<int>());

    state->drumKitData.reset();
    EXPECT_EQ(v.get_DK_Name(0), "");
    EXPECT_EQ(v.get_PAD_Velocity(0, 0), 0);
    v.set_PAD_Velocity(0, 0, 5);
    EXPECT_EQ(state->drumKitData.getSize(), 0u);
}

TEST_F(DrumPadsTest, NamesKeepThirtyTwoCharactersInTheirOwnField)
{
    auto& v = view();
    const juce::String longName = "A name far longer than the field holds";
    v.set_PAD_Name(2, 4, longName);
    // The name has 38 characters. The 32 kept fill the field to its last byte and leave no room
    // for a closing zero, so reading must stop at the field's width.
    EXPECT_EQ(v.get_PAD_Name(2, 4), longName.substring(0, 32));
    // The next field (bytes 64 on) is untouched; a shorter name clears the
    // rest of the longer one.
    EXPECT_EQ(state->drumKitData[at(2, 4, 64)], 0);
    v.set_PAD_Name(2, 4, "Hat");
    EXPECT_EQ(v.get_PAD_Name(2, 4), "Hat");
    for (size_t i = 3; i < 32; ++i) EXPECT_EQ(state->drumKitData[at(2, 4, 32 + i)], 0) << i;

    // The kit name shares pad 0's first bytes; characters of code 0 or above
    // 127 are skipped when read.
    v.set_DK_Name(3, "Kit");
    EXPECT_EQ(juce::String(static_cast<const char*>(state->drumKitData.getData()) + at(3, 0, 0), 3), "Kit");
    state->drumKitData[at(3, 0, 1)] = 0;
    state->drumKitData[at(3, 0, 2)] = static_cast<char>(0xE9);
    EXPECT_EQ(v.get_DK_Name(3), "K");
}

TEST(DrumPadsNotes, NamesCountOctavesFromZero)
{
    const std::pair<int, const char*> cases[] = {{24, "C2"},   {61, "C#5"},   {0, "C0"},    {11, "B0"},
                                                 {127, "G10"}, {255, "D#21"}, {-12, "C-1"}, {-1, "0"}};
    // The number is note / 12 rounded toward zero: 61 is 5 * 12 + 1, so C#5, and 255 is 21 * 12 +
    // 3, so D#21. For -1 the quotient is 0 and the remainder -1 names no key, which leaves the
    // bare "0".
    for (auto [note, name] : cases) EXPECT_EQ(i_DrumPads::KeyListCol(note), name) << note;
}
