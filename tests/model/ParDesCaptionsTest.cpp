/*
 * Checks the caption and note-name lookups of ParDes and the modulation source names against
 * literal texts. Most tables go to expectTexts as rows of two integers and a text, with a callable
 * that turns the integers into the text to compare. Note rows carry their input in the second
 * integer, caption rows in the first, so each callable ignores the other one. The tests share no
 * state and can run in any order.
 */
#include "FormatCase.h"

#include "model/ModSourceNames.h"
#include "model/ParDes.h"

#include <climits>

namespace
{
// Fits KeyListCol to the two-integer callback, dropping the first integer, which is 0 in the note
// rows.
juce::String note(int, int v)
{
    return ParDes::KeyListCol(v);
}
} // namespace

TEST(ParDesCaptions, NoteNamesUseSharpsAndOctaveFromMinusOne)
{
    // The octave is value / 12 - 1 with C++ division, which truncates toward zero: 60 gives 4 and
    // -12 gives -2. A negative value that is no multiple of 12 has a negative remainder and shows
    // no note name, so -13 is just "-2".
    expectTexts(
        {
            {0, 0, "C-1"},
            {0, 1, "C#-1"},
            {0, 11, "B-1"},
            {0, 12, "C0"},
            {0, 60, "C4"},
            {0, 61, "C#4"},
            {0, 70, "A#4"},
            {0, 127, "G9"},
            {0, 128, "G#9"},
            {0, -12, "C-2"},
            {0, -1, "-1"},
            {0, -13, "-2"},
            {0, INT_MIN, "-178956971"},
        },
        note);

    // 48 / 12 - 1 is 3, so the twelve steps stay within octave 3 and vary the name alone.
    const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    for (int step = 0; step < 12; ++step)
        EXPECT_EQ(ParDes::KeyListCol(48 + step), juce::String(names[step]) + "3");
}

TEST(ParDesCaptions, HostRowCaptions)
{
    // Codes just outside 200 to 213 fall back to "Index" and the code itself, negatives included.
    expectTexts({{200, 0, "Insert"},
                 {201, 0, "Insert Out"},
                 {202, 0, "FX Alloc"},
                 {203, 0, "AUX 1 FXC"},
                 {204, 0, "Aux 1 Level"},
                 {205, 0, "AUX 1 Out"},
                 {206, 0, "AUX 2 FXC"},
                 {207, 0, "Aux 2 Level"},
                 {208, 0, "AUX 2 Out"},
                 {209, 0, "Pan"},
                 {210, 0, "Level"},
                 {211, 0, "Program"},
                 {212, 0, "Solo"},
                 {213, 0, "Mute"},
                 {199, 0, "Index 199"},
                 {214, 0, "Index 214"},
                 {-5, 0, "Index -5"}},
                [](int code, int) { return ParDes::Captions_MIX(code); });

    // Unlike the mix captions, an unknown code here gives an empty text.
    expectTexts({{400, 0, "Playing Mode"},
                 {401, 0, "Multi"},
                 {402, 0, "AUX 1 Override"},
                 {403, 0, "AUX 1 Ovr On/Off"},
                 {404, 0, "AUX 1 Ovr Mod"},
                 {405, 0, "AUX 2 Override"},
                 {406, 0, "AUX 2 Ovr On/Off"},
                 {407, 0, "AUX 2 Ovr Mod"},
                 {399, 0, ""},
                 {408, 0, ""}},
                [](int code, int) { return ParDes::Captions_SYS(code); });

    // The range has a hole: 309 lies between the sliders and the two switches and takes the
    // "Index" fallback.
    expectTexts({{300, 0, "Slider A"},
                 {304, 0, "Slider E"},
                 {308, 0, "Slider I"},
                 {309, 0, "Index 309"},
                 {310, 0, "Arp Sw"},
                 {311, 0, "Sw Sw"},
                 {312, 0, "Index 312"},
                 {299, 0, "Index 299"}},
                [](int code, int) { return ParDes::Captions_KON(code); });
}

TEST(ParDesCaptions, EqualiserAndCompressorCaptionsCoverEveryCode)
{
    const char* captions[] = {
        "EQ In/Out",       "EQ Out Gain",      "EQ Bass Freq",     "EQ Bass Gain",     "EQ Treb Gain",
        "EQ Treb Freq",    "EQ Mid1 Gain",     "EQ Mid1 Freq",     "EQ Mid1 Width",    "EQ Mid2 Gain",
        "EQ Mid2 Freq",    "EQ Mid2 Width",    "EQ Mid3 Gain",     "EQ Mid3 Freq",     "EQ Mid3 Width",
        "Cmp In/Out",      "Cmp SC Input",     "Cmp Fdbk Com Prs", "Cmp Out Gain",     "Cmp ComPrsChar",
        "Cmp Crossover 1", "Cmp Crossover 2",  "Cmp LB Attack",    "Cmp LB Release",   "Cmp LB Smth",
        "Cmp LB Ratio",    "Cmp LB Threshold", "Cmp LB MakeUp",    "Cmp MB Attack",    "Cmp MB Release",
        "Cmp MB Smth",     "Cmp MB Ratio",     "Cmp MB Threshold", "Cmp MB MakeUp",    "Cmp HB Attack",
        "Cmp HB Release",  "Cmp HB Smth",      "Cmp HB Ratio",     "Cmp HB Threshold", "Cmp HB MakeUp",
        "EQ-Cmp Order",    "EQ-Cmp Bypass",    "EQ-Cmp Mode"};
    // Stops the test before the loop below could read past the table if a row were removed.
    ASSERT_EQ(std::size(captions), 43u);
    for (int i = 0; i < 43; ++i) EXPECT_EQ(ParDes::Captions_EQC(500 + i), captions[i]) << 500 + i;
    EXPECT_EQ(ParDes::Captions_EQC(499), "");
    EXPECT_EQ(ParDes::Captions_EQC(543), "");
}

TEST(ParDesCaptions, ModulationSourcePositionNames)
{
    EXPECT_EQ(modSourceLongName(9), "Alt Control");
    EXPECT_EQ(modSourceLongName(98), "LFO 1 Rate Control");
    EXPECT_EQ(modSourceLongName(139), "Envelope Cntr Impact");
    EXPECT_EQ(modSourceLongName(282), "Layer FX send");
    EXPECT_EQ(modSourceLongName(706), "DSP Depth Cntr Block 4");
    EXPECT_EQ(modSourceLongName(709), "DSP Source 2 Block 4");
    EXPECT_EQ(modSourceLongName(705), "");
    EXPECT_EQ(modSourceLongName(-1), "");

    // The count catches a name gained or lost at a position not sampled above.
    int named = 0;
    for (int p = -10; p <= 1000; ++p) named += modSourceLongName(p).isNotEmpty() ? 1 : 0;
    EXPECT_EQ(named, 39);
}
