/*
 * Checks the word lists of ParDes, the functions that turn a single value into a word. The helper
 * named() runs a list over a wide span and collects the values that a filter accepts into an
 * ordered map, from which the tests read the number of words and both ends, or compare the whole
 * list with an expected map. Tables passed to expectTexts then cover inner entries, fallbacks and
 * values just outside a list. A word added to a list, removed or moved has to be changed here as
 * well.
 */
#include "FormatCase.h"

#include "model/ParDes.h"

#include <climits>
#include <map>

namespace
{
using WordList = juce::String (*)(int);

// The values a list names, with their words, over a span far wider than any list.
std::map<int, std::string> named(WordList list, bool (*isNamed)(const juce::String&))
{
    // An ordered map, so begin() and rbegin() are the lowest and highest named values, which the
    // shape test relies on.
    std::map<int, std::string> words;
    // The span reaches past both ends of the lists, the highest named value being 255, so a stray
    // word shortly before or after a list is caught too. A list that grew beyond 300 would need a
    // wider span, or its tail would go unseen.
    for (int v = -300; v <= 300; ++v)
        if (const auto text = list(v); isNamed(text)) words[v] = text.toStdString();
    return words;
}

// Filter for lists that give an empty text for a value without a word.
bool notEmpty(const juce::String& s)
{
    return s.isNotEmpty();
}

// Filter for the two controller lists, which answer an unnamed number with "MIDI " and the number
// instead of an empty text. Without it, values such as 3 ("MIDI 3") would count as named. It goes
// by the prefix alone, so a real word beginning with "MIDI " would be dropped as well and must not
// be expected in those maps.
bool notControllerNumber(const juce::String& s)
{
    return s.isNotEmpty() && !s.startsWith("MIDI ");
}

// What one list should look like from outside: how many values have a word, and the first and last
// of them. Comparing the count together with both ends reveals a gap or an extra word in the
// middle without spelling out the list.
struct ListShape
{
    // Added to each failure message, since one loop checks all lists and the values alone wouldn't
    // say which one failed.
    const char* name;
    WordList list;
    // Counts the values that have a word, which can be fewer than the distance between the ends
    // suggests: SEP_Status runs from 1 to 6 but has 4 words, as 3 and 4 are empty.
    size_t length;
    int first;
    const char* firstWord;
    int last;
    const char* lastWord;
};
} // namespace

// These lists all give an empty text for a value without a word, which is what lets notEmpty tell
// the named values apart. A list with a number or a default word as its fallback can't be put in
// this table: it would seem to have a word at nearly every value of the span. Such lists are
// tested further down.
TEST(ParDesWordLists, ShortListsHaveTheirLengthAndEnds)
{
    const ListShape lists[] = {
        {"SEP_Status", ParDes::SEP_Status, 4, 1, "Muted", 6, "Solo"},
        {"MSF_Destin", ParDes::MSF_Destin, 7, 1, "LOCAL", 7, "USB_MIDI+MIDI+LOCAL"},
        {"SEP_BankMode", ParDes::SEP_BankMode, 5, 0, "---", 4, "R4100"},
        {"SEP_NoteMap", ParDes::SEP_NoteMap, 13, 0, "OFF", 12, "Constant"},
        {"SEP_VelCurve", ParDes::SEP_VelCurve, 9, 1, "Linear", 9, "Rvrs Crossfade"},
        {"SEP_RSyncZone", ParDes::SEP_RSyncZone, 36, 0, "First Available", 35, "First Arp Avl"},
        {"SEP_RSyncType", ParDes::SEP_RSyncType, 11, 0, "-----", 10, "Stop Wait"},
        {"SEP_FXChnRT", ParDes::SEP_FXChnRT, 3, 0, "PRG", 2, "PRE"},
        {"SEP_ArpLatch", ParDes::SEP_ArpLatch, 10, 0, "Keys", 9, "1NoteAutoHi"},
        {"SEP_ArpOrder", ParDes::SEP_ArpOrder, 9, 0, "Played", 8, "Simultaneous"},
        {"SEP_ArpLimit", ParDes::SEP_ArpLimit, 7, 0, "Stop", 6, "Float Bipolar"},
        {"SEP_ArpVel", ParDes::SEP_ArpVel, 24, 0, "First", 23, "MissNotes9"},
    };
    for (const auto& l : lists)
    {
        const auto words = named(l.list, notEmpty);
        // Has to be an ASSERT: reading begin() or rbegin() of an empty map is undefined. A failure
        // here ends the whole test, so the lists after it in the table aren't checked in that run.
        ASSERT_FALSE(words.empty()) << l.name;
        // Together with the two ends this pins the shape. If a list from 0 to 9 lost a word in the
        // middle, both ends would still match and only the count would drop from 10 to 9.
        EXPECT_EQ(words.size(), l.length) << l.name;
        EXPECT_EQ(words.begin()->first, l.first) << l.name;
        EXPECT_EQ(words.begin()->second, l.firstWord) << l.name;
        EXPECT_EQ(words.rbegin()->first, l.last) << l.name;
        EXPECT_EQ(words.rbegin()->second, l.lastWord) << l.name;
        // The extremes lie far outside the span that named() covers. They catch a list that shifts
        // or narrows the value before checking its range, where a huge value could wrap round onto
        // a real entry.
        EXPECT_EQ(l.list(INT_MIN), "") << l.name;
        EXPECT_EQ(l.list(INT_MAX), "") << l.name;
    }
}

// Adds the entries that the count and the ends can't see, chosen where a numbered run starts or
// stops or where a gap lies. Swapping two inner words would pass the shape test, so an entry whose
// place matters belongs here.
TEST(ParDesWordLists, ShortListInnerEntries)
{
    // Confirms the hole inside the list: 3 and 4 are empty although 2 and 5 have words.
    expectTexts({{0, 3, ""}, {0, 4, ""}, {0, 5, "Solo + Muted"}, {0, 2, "Active"}},
                [](int, int v) { return ParDes::SEP_Status(v); });
    // The numbers add up like flags: 1 is LOCAL, 4 is USB_MIDI and 7 = 4 + 2 + 1 names all three.
    // The text for 6 joins its parts with a space while 7 uses plus signs, and both are compared
    // exactly.
    expectTexts({{0, 4, "USB_MIDI"}, {0, 6, "USB_MIDI MIDI"}, {0, 0, ""}, {0, 8, ""}},
                [](int, int v) { return ParDes::MSF_Destin(v); });
    // Two runs of sixteen with one entry between them: 1 to 16 are the riffs, 17 is the main
    // sequence and 18 to 33 are the arpeggiators, numbered value minus 17, so 33 reads Arp 16.
    expectTexts({{0, 1, "Riff 1"},
                 {0, 16, "Riff 16"},
                 {0, 17, "Main Seq."},
                 {0, 18, "Arp 1"},
                 {0, 33, "Arp 16"},
                 {0, 34, "First Riff Avl"},
                 {0, 36, ""},
                 {0, -1, ""}},
                [](int, int v) { return ParDes::SEP_RSyncZone(v); });
    // Here "MIDI 109" is a fixed word at value 4, not the number fallback of the controller lists,
    // as its number has nothing to do with the value. The numbered runs restart at 1: 7 to 10, 11
    // to 14, and 15 to 23, where 23 - 14 gives the 9 of the last word.
    expectTexts({{0, 4, "MIDI 109"},
                 {0, 6, "Pattern"},
                 {0, 7, "Human1"},
                 {0, 10, "Human4"},
                 {0, 11, "Chimp1"},
                 {0, 14, "Chimp4"},
                 {0, 15, "MissNotes1"},
                 {0, 24, ""},
                 {0, -1, ""}},
                [](int, int v) { return ParDes::SEP_ArpVel(v); });
    // Checks the ends of the "of" entries, which fill 2 to 10 as two, three and four places (2 + 3
    // + 4 = 9), with Inverse right behind them.
    expectTexts({{0, 2, "1 of 2"}, {0, 10, "4 of 4"}, {0, 11, "Inverse"}, {0, 13, ""}},
                [](int, int v) { return ParDes::SEP_NoteMap(v); });
}

// For these lists a value without its own word can still give a text, so counting the texts would
// say little about them. The rows instead check the special values, the first value on either side
// of them and what the fallback does there.
TEST(ParDesWordLists, ListsWithATextForEveryOtherValue)
{
    // Shows the value plus one, with ALL in the place where that would be 0. Below it the sum goes
    // on, -2 giving -1, and INT_MAX needs a sum wider than int to reach 2147483648.
    expectTexts({{0, -1, "ALL"}, {0, 0, "1"}, {0, -2, "-1"}, {0, 15, "16"}, {0, INT_MAX, "2147483648"}},
                [](int, int v) { return ParDes::SEP_RSrcTrack(v); });
    // The three words sit at -2, -1 and 0; the values on either side, -3 and 120, both give BPM.
    expectTexts({{0, -2, "SEQUENCE"}, {0, -1, "MULTI"}, {0, 0, "EXTERNAL"}, {0, 120, "BPM"}, {0, -3, "BPM"}},
                [](int, int v) { return ParDes::SEP_Rtempo(v); });
    // Zero and the negative values shown all read None, down to INT_MIN. The channel number starts
    // again halfway: 16 is channel 16 with local, 17 is channel 1 without it, so from 17 to 32 the
    // number is the value minus 16. The list is closed at the top, 35 being empty.
    expectTexts({{0, -5, "None"},
                 {0, 0, "None"},
                 {0, INT_MIN, "None"},
                 {0, 1, "1 Local + MIDI"},
                 {0, 16, "16 Local + MIDI"},
                 {0, 17, "1 MIDI"},
                 {0, 32, "16 MIDI"},
                 {0, 33, "Any Local + MIDI"},
                 {0, 34, "Any MIDI"},
                 {0, 35, ""}},
                [](int, int v) { return ParDes::SEP_InpCh(v); });
    // Both -1 and 0 read NONE, and the numbers take over on either side of the words, at -2 and at
    // 8.
    expectTexts({{0, -1, "NONE"},
                 {0, 0, "NONE"},
                 {0, 1, "Long-Short"},
                 {0, 2, "Long-2Short"},
                 {0, 3, "Long-3Short"},
                 {0, 4, "6 Short"},
                 {0, 7, "16 Short"},
                 {0, 8, "8"},
                 {0, -2, "-2"}},
                [](int, int v) { return ParDes::SEP_DurationPattern(v); });
}

// Compares the whole list instead of its shape, as the names are spread out with holes between
// them. A hole such as 3 or 9 isn't in the map because it reads "MIDI 3" or "MIDI 9". Several
// values share the word Unused and still have to be listed, since it is a text of its own and not
// a fallback.
TEST(ParDesWordLists, ControllerDestinationsNameEveryListedValue)
{
    const std::map<int, std::string> expected = {{-1, "NONE"},
                                                 {0, "Bank"},
                                                 {1, "Mod Wheel"},
                                                 {2, "Breath"},
                                                 {4, "Foot"},
                                                 {5, "Port Time"},
                                                 {6, "Data"},
                                                 {7, "Volume"},
                                                 {8, "Balance"},
                                                 {10, "Pan"},
                                                 {11, "Expression"},
                                                 {16, "Control A"},
                                                 {17, "Control B"},
                                                 {18, "Control C"},
                                                 {19, "Control D"},
                                                 {32, "Bank MSB"},
                                                 {64, "Sustain"},
                                                 {66, "Sostenut"},
                                                 {67, "Soft Ped"},
                                                 {68, "Legato Sw"},
                                                 {69, "Freeze"},
                                                 {84, "Portamento"},
                                                 {91, "GM Reverb"},
                                                 {93, "GM Chorus"},
                                                 {96, "Data Incr"},
                                                 {97, "Data Decr"},
                                                 {98, "NRegParL"},
                                                 {99, "NRegParM"},
                                                 {100, "RegParL"},
                                                 {101, "RegParM"},
                                                 {120, "Sound OFF"},
                                                 {121, "Rst Cntrs"},
                                                 {122, "Local"},
                                                 {123, "Notes OFF"},
                                                 {124, "Poly"},
                                                 {125, "Omni"},
                                                 {126, "Mono ON"},
                                                 {127, "Mono OFF"},
                                                 {128, "Pitch"},
                                                 {129, "Pitch Rev"},
                                                 {130, "Pitch Up"},
                                                 {131, "Pitch Down"},
                                                 {132, "Pressure"},
                                                 {133, "Tempo"},
                                                 {134, "Key Num"},
                                                 {135, "Key Vel"},
                                                 {136, "Prog Incr"},
                                                 {137, "Prog Decr"},
                                                 {138, "Prog Goto"},
                                                 {139, "Multi Incr"},
                                                 {140, "Multi Decr"},
                                                 {141, "Multi GoTo"},
                                                 {142, "Start"},
                                                 {143, "Stop"},
                                                 {144, "Continue"},
                                                 {145, "Transp Up"},
                                                 {146, "Transp Down"},
                                                 {147, "Arp ON"},
                                                 {148, "Unused"},
                                                 {149, "Mute Zn"},
                                                 {150, "Arp Order"},
                                                 {151, "Arp Beats"},
                                                 {152, "Arp Shift"},
                                                 {153, "Arp Limit"},
                                                 {154, "Arp Lmt Op"},
                                                 {155, "Arp Vel"},
                                                 {156, "Arp Dur"},
                                                 {157, "Latch"},
                                                 {158, "Latch 2"},
                                                 {159, "Arp Gliss"},
                                                 {160, "Sus Latch"},
                                                 {161, "Panic"},
                                                 {162, "Solo Zone"},
                                                 {163, "Unused"},
                                                 {164, "Unused"},
                                                 {165, "Unused"},
                                                 {166, "Unused"},
                                                 {167, "Unused"},
                                                 {168, "Tap Tempo"},
                                                 {169, "ZB5 Mutes"},
                                                 {170, "-Arp Shift"},
                                                 {171, "Shift Patt"},
                                                 {172, "Shift Bank"},
                                                 {173, "Vel Patt"},
                                                 {174, "Vel Bank"},
                                                 {175, "Vel Fixed"},
                                                 {176, "Shift Key Num"},
                                                 {177, "Shift Key"},
                                                 {178, "Shift Key Num+Vel"},
                                                 {179, "Favorites"},
                                                 {180, "ChInt"},
                                                 {181, "ChIntKey"}};
    // Map equality works in both directions: a missing name, an extra one or a different spelling
    // each fail, anywhere from -300 to 300.
    EXPECT_EQ(named(ParDes::SEP_ModDest, notControllerNumber), expected);

    // The fallback is open downwards but not upwards: -2 and even INT_MIN give "MIDI " and the
    // number, while 182 and INT_MAX give an empty text.
    expectTexts({{0, 3, "MIDI 3"},
                 {0, 65, "MIDI 65"},
                 {0, -2, "MIDI -2"},
                 {0, 182, ""},
                 {0, INT_MIN, "MIDI -2147483648"},
                 {0, INT_MAX, ""}},
                [](int, int v) { return ParDes::SEP_ModDest(v); });
    // The filter drops empty texts and "MIDI n" alike, so the map comparison can't tell a hole
    // that shows its number from one that shows nothing. This loop makes sure that no value within
    // the list is empty.
    for (int v = -1; v <= 181; ++v) EXPECT_TRUE(ParDes::SEP_ModDest(v).isNotEmpty()) << v;
}

// The sources agree with the destinations on the names from 1 to 19 but part from 32 on: 32 is
// Chan St here and Bank MSB there. Both -1 and 0 read OFF, where the destinations have NONE and
// Bank. The two lists therefore can't be merged or stand in for each other.
TEST(ParDesWordLists, ModulationSourcesNameEveryListedValue)
{
    // Spelling, case and spaces are compared exactly, uneven ones such as "~ Bckl" and "Soft Pd+
    // MW" included, so tidying a name on one side only makes the test fail.
    const std::map<int, std::string> expected = {
        {-1, "OFF"},         {0, "OFF"},         {1, "Mod Wheel"},
        {2, "Breath"},       {4, "Foot"},        {5, "Port Time"},
        {6, "Data"},         {7, "Volume"},      {8, "Balance"},
        {10, "Pan"},         {11, "Expression"}, {16, "Control A"},
        {17, "Control B"},   {18, "Control C"},  {19, "Control D"},
        {32, "Chan St"},     {33, "MPress"},     {34, "BMPRESS"},
        {35, "PWheel"},      {36, "Bi-Mw1"},     {37, "AbsPw1"},
        {43, "Vol Ctl"},     {44, "Bal Ctl"},    {45, "Pan Ctl"},
        {46, "Chan Cnt"},    {47, "A Clk4"},     {48, "~AClk4"},
        {49, "BClk4"},       {50, "~BCkl4"},     {51, "A CLk2"},
        {52, "~A Ckl2"},     {53, "BCkl2"},      {54, "~BCkl2"},
        {55, "Tempo"},       {56, "AClock"},     {57, "~A Clk"},
        {58, "BClock"},      {59, "~ Bckl"},     {60, "GPhase1"},
        {61, "GPhase2"},     {62, "GRand1"},     {63, "GRand2"},
        {64, "Sustain"},     {65, "Port Sw"},    {66, "Sos Ped"},
        {67, "Soft Ped"},    {68, "Legato Sw"},  {69, "Frez Pd"},
        {80, "Control E"},   {81, "Control F"},  {82, "Control G"},
        {83, "Control H"},   {91, "FX Depth"},   {96, "Note St"},
        {97, "Key St"},      {98, "Key Num"},    {99, "BKeyNum"},
        {100, "Attvel"},     {101, "InvAVel"},   {102, "PPress"},
        {103, "BPPress"},    {104, "RelVel"},    {105, "B-AVel"},
        {106, "VTrig1"},     {107, "VTrig2"},    {108, "RandV1"},
        {109, "RandV2"},     {110, "ASR1"},      {111, "ASR2"},
        {112, "FUN1"},       {113, "FUN2"},      {114, "LFO1"},
        {115, "LFO1PH"},     {116, "LFO2"},      {117, "Data+MP"},
        {118, "FUN 3"},      {119, "FUN 4"},     {120, "AMPENV"},
        {121, "ENV2"},       {122, "ENV3"},      {123, "Loop St"},
        {124, "PB Rate"},    {125, "Atk State"}, {126, "Rel Stat"},
        {127, "ON"},         {128, "-ON"},       {129, "GKeyNum"},
        {130, "GAttVel"},    {131, "GLowKey"},   {132, "GHiKey"},
        {252, "Roll Off"},   {253, "MPrs+MW"},   {254, "Slider I + Sw 9"},
        {255, "Soft Pd+ MW"}};
    EXPECT_EQ(named(ParDes::PEPModControl, notControllerNumber), expected);

    // The names stop at 132 and resume at 252. The map comparison shows that no name lies between
    // them, but a "MIDI n" text there would slip past its filter, so 133, 200 and 251 are checked
    // to be really empty, as is 256 just after the last name.
    expectTexts(
        {{0, 3, "MIDI 3"}, {0, -2, "MIDI -2"}, {0, 133, ""}, {0, 200, ""}, {0, 251, ""}, {0, 256, ""}},
        [](int, int v) { return ParDes::PEPModControl(v); });
}
