/*
 * Pins the exact texts that ParDes gives for parameter values. Most tests pass expectTexts a table
 * of cases (code, value, wanted text) together with the function to call, so a new case is one
 * more row. The codes are grouped by hundreds: 100s program common, 200s layer, 300s setup, 400s
 * system and 500s arpeggiator, each group with its own label function, while GetParamDes picks the
 * group from the code. Two sweeps near the end run over whole code ranges and check properties of
 * the texts instead of listing them. The tests share no state, so they can run in any order.
 */
#include "FormatCase.h"

#include "model/ParDes.h"

#include <climits>
#include <regex>
#include <set>
#include <string>

// Code 103 climbs in steps that grow with the value and repeat per decade, 39 values apart: 20, 59
// and 98 give 5.0, 50.0 and 500.0. The rows sit on both sides of the points where the step
// changes, such as 31 and 32 (10.0, then 11.0), because a boundary moved by one shows up there
// first. The top is closed, 128 giving an empty text, but the bottom is open: -1 carries the first
// step of 0.2 down to 0.8.
TEST(ParDes, ProgramCommonFormats)
{
    // Code 106 uses the same scale as 103 with words in place of the first two values, so 2 gives
    // 1.0 + 2 * 0.2 = 1.4. Codes 118 and 119 show the value minus 96, so 120 reads 24 dB, but 118
    // turns 0 into OFF instead of -96 dB. The INT_MIN rows need arithmetic wider than int: neither
    // 2147483648 nor -2147483744 fits in 32 bits. Codes 100, 110 and 199 print the bare number,
    // while 112 and its neighbours in the table give nothing.
    expectTexts(
        {
            {103, 0, "1.0 Key/s"},
            {103, 20, "5.0 Key/s"},
            {103, 21, "5.3 Key/s"},
            {103, 22, "5.6 Key/s"},
            {103, 23, "6.0 Key/s"},
            {103, 31, "10.0 Key/s"},
            {103, 32, "11.0 Key/s"},
            {103, 47, "26.0 Key/s"},
            {103, 48, "28.0 Key/s"},
            {103, 59, "50.0 Key/s"},
            {103, 60, "53.0 Key/s"},
            {103, 61, "56.0 Key/s"},
            {103, 62, "60.0 Key/s"},
            {103, 70, "100.0 Key/s"},
            {103, 71, "110.0 Key/s"},
            {103, 86, "260.0 Key/s"},
            {103, 87, "280.0 Key/s"},
            {103, 98, "500.0 Key/s"},
            {103, 99, "530.0 Key/s"},
            {103, 100, "560.0 Key/s"},
            {103, 101, "600.0 Key/s"},
            {103, 109, "1000.0 Key/s"},
            {103, 110, "1100.0 Key/s"},
            {103, 125, "2600.0 Key/s"},
            {103, 126, "2800.0 Key/s"},
            {103, 127, "3000.0 Key/s"},
            {103, 128, ""},
            {103, -1, "0.8 Key/s"},
            {104, 20, "22 ct"},
            {104, -20, "-20 ct"},
            {105, -1, "NONE"},
            {105, 3, "MIDI 3"},
            {106, 0, "Fixed"},
            {106, 1, "+MIDI"},
            {106, 2, "1.4 Key/s"},
            {106, 128, ""},
            {107, -64, "L: 64"},
            {107, 0, "< 0 >"},
            {107, 64, "R: 64"},
            {107, INT_MIN, "L: 2147483648"},
            {108, -6, "-6 dB"},
            {109, 0, "OFF"},
            {109, 1, "Velm 1"},
            {109, 2, "Velm 2"},
            {109, 3, "3 dB"},
            {109, -1, "-1 dB"},
            {112, 5, ""},
            {117, 5, ""},
            {123, 0, ""},
            {124, 1, ""},
            {125, 2, ""},
            {127, 3, ""},
            {118, 96, "0 dB"},
            {118, 0, "OFF"},
            {118, 120, "24 dB"},
            {118, 1, "-95 dB"},
            {119, 127, "31 dB"},
            {119, INT_MIN, "-2147483744 dB"},
            {120, 0, "Pre"},
            {120, 1, "Post"},
            {120, -1, "Post"},
            {121, 0, "MAIN"},
            {121, 5, "SEC."},
            {122, 0, "OFF"},
            {122, 2, "ON"},
            {126, 0, "dB"},
            {126, 1, "%"},
            {126, 96, "0 dB"},
            {126, 2, "-94 dB"},
            {100, -3, "-3"},
            {110, 7, "7"},
            {199, 5, "5"},
        },
        ParDes::Let_PrgCommon_Label);
}

// The two directions change step one value apart. Upwards, 20 already gives 22 ct, but downwards
// -20 is still -20 ct and -21 gives -22 ct. Likewise 35 gives 55 ct against -50 ct for -35, and 45
// gives 105 ct against -100 ct for -45. From 46 on the pairs listed here mirror each other, so the
// negative side can't be made by negating the positive one. Beyond 123 either way the text is
// empty.
TEST(ParDes, PitchAmountStepsDifferByDirectionBelow220Cents)
{
    // PEP1VelTrk takes only a value, so the lambda drops the code and the leading 0 in each row is
    // just a filler.
    expectTexts(
        {
            {0, 0, "0 ct"},      {0, 19, "19 ct"},      {0, 20, "22 ct"},      {0, 34, "50 ct"},
            {0, 35, "55 ct"},    {0, 45, "105 ct"},     {0, 46, "110 ct"},     {0, 55, "200 ct"},
            {0, -1, "-1 ct"},    {0, -20, "-20 ct"},    {0, -21, "-22 ct"},    {0, -35, "-50 ct"},
            {0, -36, "-55 ct"},  {0, -45, "-100 ct"},   {0, -46, "-110 ct"},   {0, -55, "-200 ct"},
            {0, 56, "220 ct"},   {0, -56, "-220 ct"},   {0, 65, "400 ct"},     {0, 66, "450 ct"},
            {0, 77, "1000 ct"},  {0, 78, "1100 ct"},    {0, 117, "5000 ct"},   {0, 118, "5300 ct"},
            {0, 119, "5500 ct"}, {0, -119, "-5500 ct"}, {0, 120, "6000 ct"},   {0, 121, "6500 ct"},
            {0, 122, "6700 ct"}, {0, 123, "7200 ct"},   {0, -123, "-7200 ct"}, {0, 124, ""},
            {0, -124, ""},       {0, INT_MIN, ""},
        },
        [](int, int v) { return ParDes::PEP1VelTrk(v); });
}

// Several layer codes reuse formats tested elsewhere, so one or two rows each are enough to show
// which format a code is tied to. 204, 254 and 259 follow the stepped pitch scale, but 256 is
// plain cents: 50 reads 50 ct, where the stepped scale would give 150 ct.
TEST(ParDes, LayerFormats)
{
    // The long run of rows with value 5 separates codes that have no text from codes that fall
    // back to the bare number, such as 200 and 299.
    expectTexts(
        {
            {204, 20, "22 ct"},     {254, -45, "-100 ct"}, {259, 124, ""},     {206, 0, "OFF"},
            {260, 1, "ON"},         {207, -12, "-12 ST"},  {255, 12, "12 ST"}, {209, 1, "Mod Wheel"},
            {214, 181, "ChIntKey"}, {243, 182, ""},        {249, -1, "NONE"},  {252, 7, "Volume"},
            {245, -3, "-3 dB"},     {256, 50, "50 ct"},    {261, 0, "Pre"},    {261, 1, "Post"},
            {202, 5, ""},           {203, 5, ""},          {205, 5, ""},       {208, 5, ""},
            {216, 5, ""},           {219, 5, ""},          {221, 5, ""},       {230, 5, ""},
            {240, 5, ""},           {242, 5, ""},          {244, 5, ""},       {246, 5, ""},
            {248, 5, ""},           {250, 5, ""},          {251, 5, ""},       {253, 5, ""},
            {257, 5, ""},           {258, 5, ""},          {263, 5, ""},       {200, 5, "5"},
            {201, -5, "-5"},        {215, 5, "5"},         {220, 5, "5"},      {241, 5, "5"},
            {262, 5, "5"},          {264, 5, "5"},         {299, 5, "5"},
        },
        ParDes::Let_Layer_Label);
}

// What happens past the end of a word list differs from code to code, and these rows fix it. 312,
// 315 and 320 give an empty text, 339, 340 and 377 fall back to the number, and 303 and 304 go on
// into a time scale, so 304 with 100 reads 10 mS. Replacing one fallback with another for the sake
// of uniformity would fail here.
TEST(ParDes, SetupFormats)
{
    // Texts are compared whole, so the trailing space in "Zone Mutes " is part of what is
    // expected. Codes 323 and 324 show the stored value plus one, which at INT_MAX gives
    // 2147483648 and therefore must be added in a type wider than int.
    expectTexts(
        {
            {303, 0, "MASTER"},
            {303, 1, "MULTI"},
            {303, 2, "0.2 mS"},
            {304, 0, "EQ=>Compressor"},
            {304, 1, "Compressor=>EQ"},
            {304, 100, "10 mS"},
            {305, 0, "Master FX Enabled"},
            {305, 1, "Master FX Bypassed"},
            {305, 256, ""},
            {311, -128, "OFF"},
            {312, 0, "OUT"},
            {312, 1, "IN"},
            {312, 2, "RIGHT"},
            {312, 3, ""},
            {312, -1, ""},
            {313, 0, "L+R"},
            {313, 2, "RIGHT"},
            {314, 0, "(L + R) / 2"},
            {314, 1, "LEFT"},
            {315, 0, "N"},
            {315, 1, "(Y)"},
            {315, 2, "Y"},
            {315, 3, ""},
            {317, 5, ""},
            {338, 5, ""},
            {341, 5, ""},
            {342, 5, ""},
            {343, 5, ""},
            {367, 5, ""},
            {369, 5, ""},
            {318, 0, "NO"},
            {318, 1, "YES"},
            {318, 3, "MIDI 3"},
            {318, -1, "NONE"},
            {319, 7, "Volume"},
            {337, 64, "Sustain"},
            {320, 0, "Zone Mutes "},
            {320, 1, "ZB5 Control"},
            {320, 2, "Once"},
            {320, 3, ""},
            {321, 0, "None"},
            {321, 1, "Forever"},
            {321, 2, "Once"},
            {321, -1, ""},
            {323, 0, "1"},
            {323, 15, "16"},
            {323, INT_MAX, "2147483648"},
            {324, 0, "Channel 1"},
            {324, 15, "Channel 16"},
            {324, INT_MAX, "Channel 2147483648"},
            {327, 1, "Muted"},
            {328, 7, "USB_MIDI+MIDI+LOCAL"},
            {329, 4, "R4100"},
            {330, -1, "NONE"},
            {330, 0, "0"},
            {330, -2, "-2"},
            {330, 127, "127"},
            {331, -24, "-24 ST"},
            {332, 12, "Constant"},
            {333, 100, "100%"},
            {366, 50, "50%"},
            {336, 9, "Rvrs Crossfade"},
            {339, -1, "NONE"},
            {339, 0, "Absolute"},
            {339, 1, "Relative"},
            {339, 3, "Expand"},
            {339, 4, "4"},
            {339, -2, "-2"},
            {340, 0, "One Section"},
            {340, 1, "Three Sections"},
            {340, 2, "Compress"},
            {340, 4, "4"},
            {344, 0, "OFF"},
            {344, 3, "Arp 3"},
            {352, -1, "PROG"},
            {352, 2, "2 ST"},
            {353, -5, "PROG"},
            {353, 50, "50 ct"},
            {354, -1, "NONE"},
            {354, 0, "0"},
            {355, 0, "First Available"},
            {356, 4, "1/4"},
            {357, 10, "Stop Wait"},
            {358, -1, "ALL"},
            {358, 0, "1"},
            {359, 120, "120 bpm"},
            {363, -1, "NONE"},
            {363, 60, "C4"},
            {364, -1, "PRG"},
            {364, 3, "3"},
            {365, 1, "ON"},
            {368, 0, "Internal"},
            {368, 1, "External"},
            {368, 2, ""},
            {370, 0, "AUTO"},
            {370, 64, "64"},
            {384, 0, "AUTO"},
            {384, 127, "127"},
            {371, 0, "This Zone"},
            {371, 1, "All Zones"},
            {371, 2, "PRE"},
            {372, 0, "Start/Stop"},
            {372, 1, "One Shot"},
            {372, 3, ""},
            {373, 0, "Parameter"},
            {373, 1, "Controller"},
            {373, 2, "PRE"},
            {375, 0, "PRG"},
            {376, 34, "Any MIDI"},
            {377, -1, "NONE"},
            {377, 0, "Momentary"},
            {377, 3, "Expand"},
            {377, 4, "4"},
            {378, 1, "Toggled"},
            {378, 2, "2"},
            {379, -1, "NONE"},
            {379, 0, "OFF"},
            {379, 1, "ON"},
            {379, 2, "2"},
            {380, 120, "BPM"},
            {381, 127, "ON"},
            {382, -1, "OFF"},
            {382, 0, "MIDI CC"},
            {382, 1, "Chord"},
            {382, 2, "2"},
            {383, 0, "Both"},
            {383, 1, "Only SW"},
            {383, 2, "2"},
            {385, 0, "Traditional"},
            {385, 1, "Fixed"},
            {300, 7, "7"},
            {316, -7, "-7"},
            {399, 7, "7"},
        },
        ParDes::Let_Setup_Label);
}

// Both codes map 0 to 255 onto a time that gets coarser as it grows, and give nothing outside that
// range. For 306 the step is 0.1 mS up to 99, 1 mS from 100 and 2 mS from 190, so 255 gives 100 +
// 65 * 2 = 230 mS. For 307 the steps are 1, 2, 5, 10, 50 and 100 mS. Its values 102 and 103 share
// 144 mS, so a text can't always be turned back into one value.
TEST(ParDes, SetupTimeFormats)
{
    expectTexts(
        {
            {306, 0, "0 mS"},      {306, 1, "0.1 mS"},    {306, 3, "0.3 mS"},    {306, 7, "0.7 mS"},
            {306, 99, "9.9 mS"},   {306, 100, "10 mS"},   {306, 189, "99 mS"},   {306, 190, "100 mS"},
            {306, 255, "230 mS"},  {306, 256, ""},        {306, -1, ""},         {307, 0, "0 mS"},
            {307, 59, "59 mS"},    {307, 60, "60 mS"},    {307, 102, "144 mS"},  {307, 103, "144 mS"},
            {307, 104, "145 mS"},  {307, 174, "495 mS"},  {307, 175, "500 mS"},  {307, 224, "990 mS"},
            {307, 225, "1000 mS"}, {307, 244, "1950 mS"}, {307, 245, "2000 mS"}, {307, 255, "3000 mS"},
            {307, 256, ""},        {307, -1, ""},
        },
        ParDes::Let_Setup_Label);
}

// The four codes treat their limits differently. 308 and 310 give an empty text outside their
// range, 309 gives 0 Hz, and 311 has no limit among these rows, only one value that means OFF.
TEST(ParDes, SetupEqualiserFormats)
{
    // 309 is equal temperament with 440 Hz at 57, so twelve steps up, 69 doubles it to 880 Hz; the
    // values from -20 to -3 shown here read 8 Hz instead. 311 is half the value in dB, 127 giving
    // 63.5, except low down: -127 gives -79.0 and -96 gives -48.0, which is 1 dB a step. OFF
    // belongs to -128 alone, since -129 is back on the halving rule with -64.5.
    expectTexts(
        {
            {308, 0, "0.010"},       {308, 1, "0.010"},      {308, 2, "0.011"},       {308, 24, "0.048"},
            {308, 25, "0.050"},      {308, 26, "0.055"},     {308, 34, "0.095"},      {308, 35, "0.10"},
            {308, 44, "0.19"},       {308, 45, "0.20"},      {308, 59, "0.48"},       {308, 60, "0.50"},
            {308, 61, "0.55"},       {308, 151, "5.05"},     {308, 152, ""},          {308, -1, ""},
            {309, -21, "0 Hz"},      {309, -20, "8 Hz"},     {309, -3, "8 Hz"},       {309, -2, "14 Hz"},
            {309, -1, "15 Hz"},      {309, 0, "16 Hz"},      {309, 57, "440 Hz"},     {309, 69, "880 Hz"},
            {309, 127, "25088 Hz"},  {309, 128, "0 Hz"},     {309, INT_MIN, "0 Hz"},  {310, 0, "1:1"},
            {310, 1, "1.1:1"},       {310, 3, "1.3:1"},      {310, 7, "1.7:1"},       {310, 39, "4.9:1"},
            {310, 40, "5:1"},        {310, 41, "5.2:1"},     {310, 64, "9.8:1"},      {310, 65, "10:1"},
            {310, 66, "10.5:1"},     {310, 67, "11:1"},      {310, 84, "19.5:1"},     {310, 85, "20.0:1"},
            {310, 86, "30.0:1"},     {310, 87, "50.0:1"},    {310, 88, "100.0:1"},    {310, 89, "INF"},
            {310, 90, ""},           {310, -1, ""},          {311, -129, "-64.5 dB"}, {311, -128, "OFF"},
            {311, -127, "-79.0 dB"}, {311, -96, "-48.0 dB"}, {311, -95, "-47.5 dB"},  {311, -1, "-0.5 dB"},
            {311, 0, "0.0 dB"},      {311, 1, "0.5 dB"},     {311, 127, "63.5 dB"},
        },
        ParDes::Let_Setup_Label);
}

TEST(ParDes, SystemAndArpeggiatorFormats)
{
    // Only 0 to 2 have words for code 400; other values, negative ones included, print as numbers.
    expectTexts({{400, 0, "NONE"},
                 {400, 1, "PROGRAM"},
                 {400, 2, "MULTI"},
                 {400, 3, "3"},
                 {400, -1, "-1"},
                 {401, 3, "3"},
                 {499, -8, "-8"}},
                ParDes::Let_System_Label);
    // A few codes give one text to several values: 515 reads System at 0 and at 19 and becomes a
    // tempo at 20, and 519 reads NONE at both 0 and 1. Code 516 pads to two digits, so 5 gives .05
    // and can't be mistaken for .50.
    expectTexts(
        {
            {500, 0, "OFF"},
            {500, 1, "ON"},
            {501, 9, "1NoteAutoHi"},
            {502, 8, "Simultaneous"},
            {503, 4, "4"},
            {504, 16, "1/16"},
            {505, -1, "Off"},
            {505, 0, "Classic"},
            {505, 1, "Step Sequencer"},
            {505, 2, ""},
            {505, -2, ""},
            {506, 6, "Float Bipolar"},
            {507, 0, "Fixed"},
            {507, 1, "Pattern"},
            {508, 0, "Alg"},
            {508, 1, "Pattern"},
            {508, 2, ""},
            {509, 50, "50%"},
            {510, 3, "3"},
            {511, 23, "MissNotes9"},
            {512, -12, "-12 ST"},
            {513, 8, "8"},
            {513, -1, "NONE"},
            {514, 5, "5"},
            {515, 0, "System"},
            {515, 19, "System"},
            {515, 20, "20 bpm"},
            {516, 0, ".00"},
            {516, 5, ".05"},
            {516, 9, ".09"},
            {516, 10, ".10"},
            {516, 25, ".25"},
            {517, 5, "5"},
            {518, -1, "NONE"},
            {518, 0, "C-1"},
            {518, 127, "G9"},
            {519, 0, "NONE"},
            {519, 1, "NONE"},
            {519, 2, "Any Beat"},
            {519, 3, "3"},
            {520, 5, "5"},
            {599, -5, "-5"},
        },
        ParDes::Let_Arp_Label);
}

// GetParamDes leaves the arpeggiator codes empty even though Let_Arp_Label has texts for them: 500
// with value 0 is OFF there and empty here. Codes from 600 up to INT_MAX shown below are empty
// too, but INT_MIN as a code prints the plain value, so the two ends of the code range don't
// behave alike.
TEST(ParDes, GetParamDesDispatchesByRangeWithoutArpeggiatorOrObjectNames)
{
    // This table comes from the shared header, for codes whose texts are built from a number
    // format and a unit.
    expectTexts(numberAndUnitCodeTexts(), ParDes::GetParamDes);
    expectTexts(
        {
            {INT_MIN, 1, "1"},
            {107, -64, "L: 64"},
            {204, 20, "22 ct"},
            {320, 0, "Zone Mutes "},
            {400, 2, "MULTI"},
            {401, 3, "3"},
            {500, 0, ""},
            {515, 19, ""},
            {599, 1, ""},
            {600, 5, ""},
            {776, 5, ""},
            {785, 5, ""},
            {1500, 5, ""},
            {2100, 5, ""},
            {INT_MAX, 5, ""},
        },
        ParDes::GetParamDes);
}

// The functions can be called through an object or through the class name, since they are static.
// The first check crosses two instances and two routes, the setup function directly and the
// dispatcher, which must agree on code 320.
TEST(ParDes, EveryInstanceGivesTheSameTexts)
{
    ParDes a, b;
    EXPECT_EQ(a.Let_Setup_Label(320, 0), b.GetParamDes(320, 0));
    EXPECT_EQ(a.KeyListCol(61), "C#4");
}

// Colours are compared as ARGB, so the leading FF also demands full opacity. The null check is an
// ASSERT because the lines after it dereference the pointer.
TEST(ParDes, PopupLookAndFeelUsesTheMenuColours)
{
    const auto laf = ParDes::setLAF();
    ASSERT_NE(laf, nullptr);
    EXPECT_EQ(laf->findColour(juce::PopupMenu::backgroundColourId).getARGB(), 0xFF000000u);
    EXPECT_EQ(laf->findColour(juce::PopupMenu::textColourId).getARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(laf->findColour(juce::PopupMenu::headerTextColourId).getARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(laf->findColour(juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0xFF808080u);
    EXPECT_EQ(laf->findColour(juce::PopupMenu::highlightedTextColourId).getARGB(), 0xFFFFFFFFu);
    // Each call must hand out a new object. The first one is still held here, so a second live
    // object can't have the same address.
    EXPECT_NE(ParDes::setLAF().get(), laf.get());
}

// Feeds values far outside any parameter range to every code from 100 to 784. The length limit
// catches a format that scales without a range check and prints a huge number; the exact words
// don't matter here.
TEST(ParDes, ExtremeValuesGiveShortTextsForEveryCode)
{
    // The neighbours of INT_MIN and INT_MAX are there as well because adding or subtracting one
    // overflows only at the very end, while a larger offset such as 96 already overflows just
    // short of it.
    const int values[] = {INT_MIN, INT_MIN + 1, -1000000, -129, 256, 1000000, INT_MAX - 1, INT_MAX};
    for (int v : values)
    {
        for (int code = 100; code <= 784; ++code)
        {
            // Codes 500 to 599 go straight to Let_Arp_Label, because GetParamDes gives empty texts
            // for them and the length check would then prove nothing.
            const auto text =
                code < 500 || code > 599 ? ParDes::GetParamDes(code, v) : ParDes::Let_Arp_Label(code, v);
            EXPECT_LT(text.length(), 40) << "code " << code << ", value " << v;
        }
        // Crosses number formats with units, starting at -1 so that a format below the first one
        // is tried too.
        for (int format = -1; format <= 127; ++format)
            for (int unit = 0; unit <= 35; ++unit)
                EXPECT_LT(ParDes::Let_FX_nValxLAB(format, unit, v).length(), 40)
                    << "format " << format << ", unit " << unit << ", value " << v;
        EXPECT_LT(ParDes::KeyListCol(v).length(), 16);
    }
}

// A format shows numbered values when its texts show whole numbers (a word
// before, a unit after, as in "Channel 3" and "-95 dB"), two values or more,
// each the value moved by one amount: that amount is the format's shown
// offset. Every other format, one naming a single number among words
// ("MIDI 109") or one whose numbers step otherwise, has none.
TEST(ParDes, TheShownOffsetIsWhatTheTextsShow)
{
    // Group 1 is the number. A dot, slash, colon or # anywhere makes the match fail, which drops
    // "1.4 Key/s", "1/16" and "L: 64". The optional word must end in a space, so a note name such
    // as "C4" fails as well.
    const std::regex wholeNumber(R"(^(?:[A-Za-z]+ )?(-?[0-9]+)[ %+A-Za-z]*$)");
    std::set<int> offsetFormats;
    for (int code = 100; code <= 784; ++code)
    {
        // Being a set, it ends with one element exactly when all matching texts are moved by the
        // same amount.
        std::set<int> offsets;
        int numbered = 0;
        for (int v = -256; v <= 512; ++v)
        {
            // Kept in a named string because the match results hold iterators into it and are read
            // further down.
            const auto text =
                (code < 500 || code > 599 ? ParDes::GetParamDes(code, v) : ParDes::Let_Arp_Label(code, v))
                    .toStdString();
            std::smatch m;
            if (!std::regex_match(text, m, wholeNumber)) continue;
            // For code 118, value 1 reads "-95 dB" and 120 reads "24 dB", both giving -96. For
            // code 104, 19 gives 0 but 20 reads "22 ct" and gives 2, so the set grows and no
            // offset is left.
            offsets.insert(std::stoi(m[1].str()) - v);
            ++numbered;
        }
        // Zero covers both a format without a common offset and one that shows its value
        // unchanged, so ShownOffset doesn't tell these apart.
        const int shown = numbered >= 2 && offsets.size() == 1 ? *offsets.begin() : 0;
        EXPECT_EQ(ParDes::ShownOffset(code), shown) << "code " << code;
        if (shown != 0) offsetFormats.insert(code);
    }
    // The send levels in dB, the channels stored 0-15 and the riff's source track.
    EXPECT_EQ(offsetFormats, (std::set<int>{118, 119, 126, 323, 324, 358}));
}
