/*
 * Checks how ParDes turns effect parameter values into display text, at two levels. Rows of FXCase
 * go through Let_FX_nValxLAB, which picks a form by format and unit, while expectTexts and
 * unitOnly call single FXF_ formatters with a bare value. Scale tables sit on both sides of the
 * points where the step size changes, since an off-by-one in a range limit shows there first. The
 * last test ties the levels together by sending values with known formatter results through format
 * and unit. The only shared data is a constant set, so the tests can run in any order.
 */
#include "FormatCase.h"

#include "model/ParDes.h"

#include <climits>
#include <set>

namespace
{
// One expected text for a format, unit and value; the member order matters because the tables fill
// it by position.
struct FXCase
{
    int format;
    int unit;
    int value;
    const char* text;
};

void expectFX(const std::vector<FXCase>& cases)
{
    // A mismatch does not stop the loop, so one run reports every wrong row, and the message names
    // the three inputs because the text alone would not identify the row.
    for (const auto& c : cases)
        EXPECT_EQ(ParDes::Let_FX_nValxLAB(c.format, c.unit, c.value).toStdString(), std::string(c.text))
            << "format " << c.format << ", unit " << c.unit << ", value " << c.value;
}

// Adapts a formatter of one value to the two-integer callback of expectTexts. The first integer of
// such rows is therefore a filler 0. The lambda copies f, since a reference to the parameter would
// dangle once this function returns.
template <typename Formatter> auto unitOnly(Formatter f)
{
    return [f](int, int v) { return f(v); };
}

// Formats without a form of their own: the value shows as a plain number.
const std::set<int> unlisted = {5,  7,  17, 18, 20,  29,  30,  31,  32,  33,  37,  38,  39,  40,  56,  57, 63,
                                71, 74, 82, 83, 102, 105, 106, 107, 108, 109, 110, 112, 115, 117, 120, 121};
} // namespace

TEST(ParDesFX, UnknownAndUnlistedFormatsShowThePlainNumber)
{
    // 200, -1 and 127 lie outside the format range 0 to 126, while 5 and 121 are inside it but in
    // the unlisted set. Both kinds ignore the unit and keep the sign.
    expectFX({{200, 3, 7, "7"}, {-1, 0, -7, "-7"}, {127, 1, 12, "12"}, {5, 1, 7, "7"}, {121, 99, -3, "-3"}});
    for (int format : unlisted) EXPECT_EQ(ParDes::Let_FX_nValxLAB(format, 1, 42), "42") << format;
}

TEST(ParDesFX, ListedFormatsGiveNothingForAUnitTheyDoNotHave)
{
    // The format is known here but the unit is not, so the text is empty instead of a plain
    // number. Format 43 shows 60 as "C4" under unit 0, yet nothing under unit 1.
    expectFX({{0, 2, 5, ""},
              {1, 3, 5, ""},
              {43, 1, 60, ""},
              {118, 1, 1, ""},
              {66, 1, 0, ""},
              {93, 2, 0, ""},
              {48, 5, 0, ""},
              {9, 5, 1, ""}});
    for (int format = 0; format <= 126; ++format)
    {
        // Unlisted formats ignore the unit and would print "1", so they are left out. Giving a
        // format its own form means taking it out of the set, or the plain number test fails.
        if (unlisted.count(format) == 0)
        {
            EXPECT_EQ(ParDes::Let_FX_nValxLAB(format, 999, 1), "") << format;
        }
    }
}

TEST(ParDesFX, PlainUnitForms)
{
    // Some formats scale the value before adding the suffix: 27 doubles it, 34 to 36 multiply by
    // 4, 72 and 73 by 20. Unit 3 under format 27 is an exception and stays at 3. The INT_MAX row
    // expects 4294967294, which does not fit in a 32-bit int, so the doubling has to happen in a
    // wider type. Suffix spelling and spacing differ between formats and are part of the expected
    // text.
    expectFX({
        {0, 1, -5, "-5 dB"},
        {0, 3, 12, "12 ST"},
        {0, 4, -50, "-50 ct"},
        {0, 7, 100, "100%"},
        {0, 8, 30, "30% Wet"},
        {0, 19, 2, "2 x"},
        {0, 25, 64, "64 samps"},
        {1, 1, 3, "3 dB"},
        {1, 7, -1, "-1%"},
        {1, 8, 0, "0% Wet"},
        {1, 12, 7, "7 mm"},
        {1, 19, -2, "-2 X"},
        {1, 25, 1, "1 samps"},
        {9, 25, 3, "30 Samps"},
        {10, 25, 3, "30 Samp"},
        {11, 2, 440, "440 Hz"},
        {11, 11, 4, "4m"},
        {122, 9, 90, "90 deg"},
        {27, 1, 3, "6 dB"},
        {27, 3, 3, "3 ST"},
        {27, 4, -3, "-6 ct"},
        {27, 7, 5, "10%"},
        {27, 8, 5, "10%"},
        {27, 12, 5, "10 mm"},
        {27, 16, 60, "120 bpm"},
        {27, 25, 5, "10 Samps"},
        {28, 25, 5, "10 Samp"},
        {34, 5, 5, "20 mS"},
        {34, 35, 5, "20 Samps"},
        {35, 5, -5, "-20 mS"},
        {35, 25, 5, "20 Samp"},
        {36, 16, 5, "20 mS"},
        {72, 5, 5, "100 mS"},
        {73, 5, -1, "-20 mS"},
        {0, 1, INT_MIN, "-2147483648 dB"},
        {27, 1, INT_MAX, "4294967294 dB"},
    });
}

TEST(ParDesFX, ShortDecimalForms)
{
    // These decimals come out short, as in "0.6 ST", where other formats show the nine digits of a
    // float. The factor depends on format and unit: 3 becomes 1.5 under format 8, 0.6 under 13 and
    // 1.2 under 21. Format 52 expects the bare suffix whatever the 123 might suggest.
    expectFX({
        {8, 7, 3, "1.5%"},       {8, 7, -1, "-0.5%"},   {13, 25, 3, "0.6samps"}, {14, 3, 3, "0.6 ST"},
        {14, 11, 3, "0.6 m"},    {15, 0, 5, "0.5"},     {15, 0, -5, "-0.5"},     {15, 3, 12, "1.2 ct"},
        {15, 4, -12, "-1.2 ct"}, {16, 0, 3, "0.3"},     {21, 5, 3, "1.2 mS"},    {21, 25, 1, "0.4 Samps"},
        {22, 1, -3, "-1.5dB"},   {41, 19, 5, "0.05 X"}, {44, 0, 3, "1:0.6"},     {44, 0, 5, "1:1"},
        {55, 19, 3, "0.06x"},    {75, 19, 3, "0.12 x"}, {75, 19, -3, "-0.12 x"}, {52, 19, 123, "x"},
        {43, 0, 60, "C4"},       {50, 0, 0, "OUT"},     {50, 0, 1, "IN"},        {50, 0, 2, ""},
        {118, 0, 0, ""},         {118, 0, 1, "SLOW"},   {118, 0, 2, "FAST"},     {118, 0, 3, ""},
    });
}

TEST(ParDesFX, SignedEntriesShowTheMagnitudeAfterAMinus)
{
    // A negative entry looks up its magnitude and puts a minus in front: format 58 reads -99 as
    // 99, which the scale maps to 100, giving "-100 mS". Called directly, several of these
    // formatters return nothing for a negative value, so the sign must be taken off first. INT_MIN
    // has no positive counterpart in an int and is expected to give an empty text. Format 4 is a
    // special case, with a word for -1.
    expectFX({
        {3, 0, -5, "-0.015"},          {3, 0, 5, "0.015"},
        {3, 0, 25, "0.0500000007"},    {4, 0, -1, "anti-q45"},
        {4, 0, 1, "0.00999999978 ct"}, {45, 5, 1, "0.100000001 mS"},
        {45, 5, -40, "-4 mS"},         {45, 15, -100, "-10 dB/s"},
        {45, 7, 190, "100%"},          {45, 10, -99, "-9.89999962 Sec"},
        {45, 4, -3, "-3 ct"},          {46, 4, -50, "-10 ct"},
        {46, 5, -5, "-1 mS"},          {46, 7, -95, "-100%"},
        {46, 10, -51, "-12 Sec"},      {47, 2, -30, "-0.300000012 Hz"},
        {47, 19, -119, "-8 x"},        {51, 2, -61, "-220 Hz"},
        {51, 2, 66, "294 Hz"},         {51, 19, 57, "440 Hz"},
        {51, 19, -57, "-440 Hz"},      {58, 5, -99, "-100 mS"},
        {59, 5, -31, "-65 mS"},        {60, 19, -90, "-2.5 x"},
        {60, 10, -50, "-0.5 Sec"},     {78, 5, -61, "-6.19999981 mS"},
        {78, 15, -186, "-305 dB/s"},   {79, 0, -31, "-6.5"},
        {79, 5, -89, "-320 mS"},       {79, 15, 5, "1 dB/s"},
        {79, 15, -5, "-1 dB/s"},       {79, 25, -128, "OFF"},
        {91, 26, -13, "-1 1/12"},      {92, 10, -26, "-0.600000024 mS"},
        {92, 19, -106, "-13 x"},       {14, 14, -1, "-1.20000005:1"},
        {36, 14, -86, "-30.0:1"},      {36, 14, 89, "INF"},
        {3, 0, INT_MIN, ""},           {58, 5, INT_MIN, ""},
    });
}

TEST(ParDesFX, WordFormatsByFormatNumber)
{
    // The value is an index into a short list of words, and for formats such as 66, 93 and 126 an
    // index outside the list gives an empty text. Format 6 differs: 0 is "OFF" and even -3 is
    // "ON". The trailing space in "Chamber " is part of the expected text.
    expectFX({
        {66, 0, 0, "Ch->4T"},  {66, 0, 1, "4T->Ch"},     {66, 0, 2, ""},          {66, 0, -1, ""},
        {67, 0, 1, "4T->FL"},  {68, 0, 0, "Dly->Rvb"},   {69, 0, 1, "Ch>Dly"},    {70, 0, 0, "Ch->Rvb"},
        {76, 0, 1, "Rvb->FL"}, {77, 0, 0, "FL->DLY"},    {84, 0, 1, "OSC"},       {86, 0, 0, "Rvb->Shp"},
        {88, 0, 1, "Shp->FL"}, {89, 0, 0, "FL->Pch"},    {97, 0, 1, "Cmp->Rvb"},  {101, 0, 1, "Trapzoid"},
        {111, 0, 0, "OUTPUT"}, {119, 0, 1, "CCW"},       {124, 0, 0, "RISE"},     {125, 0, 1, "PEAK"},
        {93, 0, 0, "PreDist"}, {93, 0, 2, "Bypass"},     {93, 0, 3, ""},          {103, 0, 1, "ODD"},
        {104, 0, 2, "L&R"},    {113, 0, 0, "(L+R)/2"},   {114, 0, 0, "L & R"},    {123, 0, 1, "No Accel"},
        {126, 0, 2, "HIGH"},   {126, 0, -1, ""},         {48, 0, 0, "V 1"},       {49, 0, -128, "OFF"},
        {53, 0, 0, "OFF"},     {54, 0, 26, "REV R3S3"},  {61, 0, 45, "INF"},      {62, 0, 15, "Large 1"},
        {64, 0, 6, "Expon"},   {65, 0, 2, "Link 2 Tab"}, {80, 0, 3, "Delay"},     {81, 0, 7, "Hot 12"},
        {87, 0, 3, "Notch"},   {94, 0, 3, "(L-R)/2"},    {95, 0, 16, "Delay"},    {96, 0, 224, "560 mS"},
        {98, 0, 8, "Plate 0"}, {99, 0, 8, "Chamber "},   {100, 0, 15, "Large 2"}, {116, 0, 4, "D"},
        {6, 0, 0, "OFF"},      {6, 0, -3, "ON"},
    });
}

TEST(ParDesFX, LinearUnitFormatters)
{
    using F = juce::String (*)(int);
    struct Case
    {
        // A plain function pointer, so a formatter listed here must take one int and return a
        // juce::String.
        F f;
        int value;
        const char* text;
    };
    // One factor covers the whole range: FXF_D500ms multiplies by 4, so 125 is "500 mS", and
    // FXF_D5000mS by 20. Fractions show the nearest float to nine digits, which is why 0.05 reads
    // 0.0500000007 while 20 * 0.05 reads 1. FXF_CompRatioM adds 0.2 per step to a base of 1, and
    // FXF_BMP swaps the number for "OFF" at 0.
    const Case cases[] = {
        {ParDes::FXF_DB, -3, "-3 dB"},
        {ParDes::FXF_PerCent, 50, "50%"},
        {ParDes::FXF_WetDry, -1, "-1% Wet"},
        {ParDes::FXF_Scale1X, 2, "2 X"},
        {ParDes::FXF_CT01_1, 0, "0 ct"},
        {ParDes::FXF_D500ms, 125, "500 mS"},
        {ParDes::FXF_D5000mS, 250, "5000 mS"},
        {ParDes::FXF_D5000mS, -250, "-5000 mS"},
        {ParDes::FXF_ScaleBy5X, 1, "0.0500000007 X"},
        {ParDes::FXF_ScaleBy5X, 20, "1 X"},
        {ParDes::FXF_ScaleBy5X, -1, "-0.0500000007 X"},
        {ParDes::FXF_RoomSize4m, 3, "0.150000006 M"},
        {ParDes::FXF_D20mS, 1, "0.200000003 mS"},
        {ParDes::FXF_CompRatioM, 0, "1:1"},
        {ParDes::FXF_CompRatioM, 1, "1.20000005:1"},
        {ParDes::FXF_25mS, 3, "0.300000012 mS"},
        {ParDes::FXF_Phase360, 1, "1.5 deg"},
        {ParDes::FXF_180deg, 120, "180 deg"},
        {ParDes::FXF_Phase360A, 1, "3 deg"},
        {ParDes::FXF_510Hz, 1, "0.0199999996 Hz"},
        {ParDes::FXF_Scaleby2X, 100, "2 X"},
        {ParDes::FXF_1020ct, 1, "0.0399999991 Ct"},
        {ParDes::FXF_Scale01X, 1, "0.00999999978 X"},
        {ParDes::FXF_Scale01X, 100, "1 X"},
        {ParDes::FXF_BMP, 0, "OFF"},
        {ParDes::FXF_BMP, 120, "120 bpm"},
        {ParDes::FXF_BMP, -5, "-5 bpm"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.f(c.value), c.text) << c.value;
}

TEST(ParDesFX, RangeUnitFormattersAtTheirEdges)
{
    // Steps widen along the scale: 0.005 from 25, 0.01 from 35, 0.02 from 45 and 0.05 from 60. So
    // 151 is 0.5 + 91 * 0.05 = 5.05. Entries below 25 keep three fixed decimals, as in "0.010".
    expectTexts({{0, 0, "0.010"},
                 {0, 24, "0.048"},
                 {0, 25, "0.0500000007"},
                 {0, 26, "0.0549999997"},
                 {0, 34, "0.0949999988"},
                 {0, 35, "0.100000001"},
                 {0, 44, "0.189999998"},
                 {0, 45, "0.200000003"},
                 {0, 59, "0.479999989"},
                 {0, 60, "0.5"},
                 {0, 151, "5.05000019"},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_CmpSCMidW));
    // 54 and 55 both show 1 ct. From 55 the step is 0.05, so 74 is 1 + 19 * 0.05 = 1.95, and from
    // 75 it is 0.1.
    expectTexts({{0, 0, "0 ct"},
                 {0, 1, "0.00999999978 ct"},
                 {0, 7, "0.0700000003 ct"},
                 {0, 8, "0.0799999982 ct"},
                 {0, 54, "1 ct"},
                 {0, 55, "1 ct"},
                 {0, 74, "1.95000005 ct"},
                 {0, 75, "2 ct"},
                 {0, 76, "2.0999999 ct"},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_CT5));
    // The limit is one-sided: 201 is past the end and gives nothing, while -1 is still scaled by
    // 0.2.
    expectTexts({{0, 1, "0.200000003 M"}, {0, 200, "40 M"}, {0, 201, ""}, {0, -1, "-0.200000003 M"}},
                unitOnly(ParDes::FXF_RoomSize16m));
    // Steps are 0.1 up to 40, 0.2 up to 65 and 0.5 up to 85, so 84 is 10 + 19 * 0.5 = 19.5. The
    // last entries jump too unevenly for a step: 20, 30, 50, 100 and "INF". They also carry a ".0"
    // that the computed ratios lack.
    expectTexts({{0, 0, "1:1"},
                 {0, 1, "1.10000002:1"},
                 {0, 39, "4.9000001:1"},
                 {0, 40, "5:1"},
                 {0, 41, "5.19999981:1"},
                 {0, 64, "9.80000019:1"},
                 {0, 65, "10:1"},
                 {0, 66, "10.5:1"},
                 {0, 84, "19.5:1"},
                 {0, 85, "20.0:1"},
                 {0, 86, "30.0:1"},
                 {0, 87, "50.0:1"},
                 {0, 88, "100.0:1"},
                 {0, 89, "INF"},
                 {0, 90, ""},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_CompRatio));
    // Tenths up to 100, then steps of 1, then steps of 2 from 190: 255 is 100 + 65 * 2 = 230.
    expectTexts({{0, 0, "0 mS"},
                 {0, 1, "0.100000001 mS"},
                 {0, 99, "9.89999962 mS"},
                 {0, 100, "10 mS"},
                 {0, 189, "99 mS"},
                 {0, 190, "100 mS"},
                 {0, 255, "230 mS"},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_D230mS));
    expectTexts({{0, 190, "100%"}, {0, 1, "0.100000001%"}}, unitOnly(ParDes::FXF_LFODepth));
    expectTexts({{0, 100, "10 dB/s"}}, unitOnly(ParDes::FXF_D230dbs));
    // Starts like the 230 mS scale but keeps a step of 1 beyond 190, so 300 is 10 + 200 = 210.
    expectTexts({{0, 99, "9.89999962 Sec"}, {0, 100, "10 Sec"}, {0, 300, "210 Sec"}, {0, -1, ""}},
                unitOnly(ParDes::FXF_D100s));
    // The scale jumps from 4.9 at 49 to 10 at 50, then climbs by 2: 189 is 10 + 139 * 2 = 288.
    expectTexts({{0, 49, "4.9000001 ct"}, {0, 50, "10 ct"}, {0, 189, "288 ct"}, {0, 190, ""}, {0, -1, ""}},
                unitOnly(ParDes::FXF_CT100100));
    // Three slopes of 0.2, 2 and 4 meet at 50 and 95, so 200 is 100 + 105 * 4 = 520. Values above
    // 200 give nothing, but a negative one is scaled with its sign.
    expectTexts({{0, 1, "0.200000003 mS"},
                 {0, 50, "10 mS"},
                 {0, 51, "12 mS"},
                 {0, 95, "100 mS"},
                 {0, 96, "104 mS"},
                 {0, 200, "520 mS"},
                 {0, 201, ""},
                 {0, -5, "-1 mS"}},
                unitOnly(ParDes::FXF_S200mS));
    // Same slopes as the 200 mS scale up to 95, but the step of 2 goes on to the end at 189.
    expectTexts(
        {{0, 1, "0.200000003 Sec"}, {0, 50, "10 Sec"}, {0, 51, "12 Sec"}, {0, 189, "288 Sec"}, {0, 190, ""}},
        unitOnly(ParDes::FXF_D100AS));
    expectTexts({{0, 1, "0.200000003%"},
                 {0, 49, "9.80000019%"},
                 {0, 50, "10%"},
                 {0, 94, "98%"},
                 {0, 95, "100%"},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_DphB));
}

TEST(ParDesFX, FrequencyAndFactorScalesAtTheirEdges)
{
    // The step grows at 30, 55, 79, 99 and 119, from 0.01 to 0.25. The entry at 127 is 8 + 8 *
    // 0.25 = 10, yet it is spelled "10.00", unlike the "8 Hz" at 119.
    expectTexts({{0, 0, "0 Hz"},
                 {0, 1, "0.00999999978 Hz"},
                 {0, 30, "0.300000012 Hz"},
                 {0, 31, "0.319999993 Hz"},
                 {0, 55, "0.800000012 Hz"},
                 {0, 56, "0.850000024 Hz"},
                 {0, 79, "2 Hz"},
                 {0, 80, "2.0999999 Hz"},
                 {0, 99, "4 Hz"},
                 {0, 100, "4.19999981 Hz"},
                 {0, 119, "8 Hz"},
                 {0, 120, "8.25 Hz"},
                 {0, 127, "10.00 Hz"},
                 {0, 128, ""},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_L10Hz));
    // Follows the 10 Hz scale but does not end at 127: 200 is 8 + 81 * 0.25 = 28.25.
    expectTexts(
        {{0, 118, "7.80000019 x"}, {0, 119, "8 x"}, {0, 120, "8.25 x"}, {0, 200, "28.25 x"}, {0, -1, ""}},
        unitOnly(ParDes::FXF_10x));
    // Entries follow no fixed step; 19 is 19 Hz but 20 is already 21 Hz. A value below the table
    // shows its last entry, 294 Hz, and INT_MIN must do so without an invalid index.
    expectTexts({{0, 0, "0 Hz"},
                 {0, 19, "19 Hz"},
                 {0, 20, "21 Hz"},
                 {0, 21, "22 Hz"},
                 {0, 61, "220 Hz"},
                 {0, 65, "277 Hz"},
                 {0, 66, "294 Hz"},
                 {0, -1, "294 Hz"},
                 {0, INT_MIN, "294 Hz"}},
                unitOnly(ParDes::FXF_294Hz));
    // Steps are 0.01 up to 50, 0.05 up to 140, 0.1 up to 210 and 0.5 after that: 255 is 12 + 45 *
    // 0.5 = 34.5.
    expectTexts({{0, 1, "0.00999999978 Sec"},
                 {0, 50, "0.5 Sec"},
                 {0, 51, "0.550000012 Sec"},
                 {0, 140, "5 Sec"},
                 {0, 141, "5.0999999 Sec"},
                 {0, 210, "12 Sec"},
                 {0, 211, "12.5 Sec"},
                 {0, 255, "34.5 Sec"},
                 {0, -50, "-0.5 Sec"}},
                unitOnly(ParDes::FXF_2150sec));
    // Matches the seconds scale above at the shared points, but a negative value gives nothing
    // here. Under format 60 the same scale does show -90 as "-2.5 x", with the sign added outside
    // it.
    expectTexts({{0, 1, "0.00999999978 x"},
                 {0, 50, "0.5 x"},
                 {0, 89, "2.45000005 x"},
                 {0, 90, "2.5 x"},
                 {0, 140, "5 x"},
                 {0, 141, "5.0999999 x"},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_12x));
    // The two ends behave differently: 128 falls to "0 Hz", while -2 still yields a frequency.
    expectTexts({{0, 57, "440 Hz"}, {0, 127, "25088 Hz"}, {0, 128, "0 Hz"}, {0, -2, "14 Hz"}},
                unitOnly(ParDes::FXF_25088HZ));
    // Pins a formatter that returns no number at all, just a minus sign for a negative value.
    expectTexts({{0, 0, ""}, {0, 100, ""}, {0, -1, "-"}}, unitOnly(ParDes::FXF_5400ct));
}

TEST(ParDesFX, TimeScalesAtTheirEdges)
{
    // 99 mS is skipped, because the step becomes 2 at 99. It becomes 5 at 125 and 10 at 195, so
    // 255 is 500 + 61 * 10 = 1110.
    expectTexts({{0, 0, "0 mS"},
                 {0, 98, "98 mS"},
                 {0, 99, "100 mS"},
                 {0, 124, "150 mS"},
                 {0, 125, "155 mS"},
                 {0, 194, "500 mS"},
                 {0, 195, "510 mS"},
                 {0, 255, "1110 mS"},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_D620ms));
    // Steps of 2, 5, 10 and 30 change at 30, 48 and 83, so 255 is 500 + 172 * 30 = 5660.
    expectTexts({{0, 0, "0 mS"},
                 {0, 30, "60 mS"},
                 {0, 31, "65 mS"},
                 {0, 48, "150 mS"},
                 {0, 49, "160 mS"},
                 {0, 83, "500 mS"},
                 {0, 84, "530 mS"},
                 {0, 255, "5660 mS"},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_D620Ams));
    // The scale leaps from 2.9 at 29 to 4 at 30, and from 40 on it climbs by 5. Past 44, and below
    // 0 as well, it reads "INF".
    expectTexts({{0, 0, "0"},
                 {0, 1, "0.100000001"},
                 {0, 29, "2.9000001"},
                 {0, 30, "4"},
                 {0, 38, "8"},
                 {0, 39, "9"},
                 {0, 40, "10"},
                 {0, 41, "15"},
                 {0, 44, "30"},
                 {0, 45, "INF"},
                 {0, -1, "INF"}},
                unitOnly(ParDes::FXF_R30inf));
    // The step changes at 60, 80, 120, 145 and 185. The final one is 10, so 255 is 300 + 70 * 10 =
    // 1000.
    expectTexts({{0, 1, "0.100000001 mS"},
                 {0, 60, "6 mS"},
                 {0, 61, "6.19999981 mS"},
                 {0, 80, "10 mS"},
                 {0, 81, "11 mS"},
                 {0, 120, "50 mS"},
                 {0, 121, "52 mS"},
                 {0, 145, "100 mS"},
                 {0, 146, "105 mS"},
                 {0, 185, "300 mS"},
                 {0, 186, "310 mS"},
                 {0, 255, "1000 mS"},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_D720mS));
    // Agrees with the 720 mS scale at 145 but keeps its step of 5 to the end: 186 is 305 rather
    // than 310. This formatter also puts the sign on a negative value itself.
    expectTexts({{0, 145, "100 dB/s"}, {0, 186, "305 dB/s"}, {0, 255, "650 dB/s"}, {0, -186, "-305 dB/s"}},
                unitOnly(ParDes::FXF_300db));
    // Steps run 0.2, 0.5, 2, 5, 10 and 20, changing at 30, 38, 58, 68 and 88: 255 is 300 + 167 *
    // 20 = 3640.
    expectTexts({{0, 1, "0.200000003"},
                 {0, 30, "6"},
                 {0, 31, "6.5"},
                 {0, 38, "10"},
                 {0, 39, "12"},
                 {0, 58, "50"},
                 {0, 59, "55"},
                 {0, 68, "100"},
                 {0, 69, "110"},
                 {0, 88, "300"},
                 {0, 89, "320"},
                 {0, 255, "3640"},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_1000));
    expectTexts({{0, 89, "320 mS"}}, unitOnly(ParDes::FXF_D720AmS));
    expectTexts({{0, 5, "1 dB/s"}}, unitOnly(ParDes::FXF_D300DBS));
    // There is a gap after 25, from 0.25 straight to 0.6. From 26 the value is 0.5 + (v - 25) *
    // 0.1, which reaches 5 at 70.
    expectTexts({{0, 1, "0.00999999978 mS"},
                 {0, 25, "0.25 mS"},
                 {0, 26, "0.600000024 mS"},
                 {0, 70, "5 mS"},
                 {0, 71, "5.19999981 mS"},
                 {0, 105, "12 mS"},
                 {0, 106, "13 mS"},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_D22msd));
    expectTexts({{0, 106, "13 x"}}, unitOnly(ParDes::FXF_34x));
    // The scale jumps from 5.8 at 98 to 9.5 at 99. From 120 it climbs by 5 up to its end: 224 is
    // 40 + 104 * 5 = 560.
    expectTexts({{0, 1, "0.0199999996 mS"},
                 {0, 50, "1 mS"},
                 {0, 51, "1.10000002 mS"},
                 {0, 98, "5.80000019 mS"},
                 {0, 99, "9.5 mS"},
                 {0, 100, "10 mS"},
                 {0, 101, "11 mS"},
                 {0, 110, "20 mS"},
                 {0, 111, "22 mS"},
                 {0, 120, "40 mS"},
                 {0, 121, "45 mS"},
                 {0, 224, "560 mS"},
                 {0, 225, ""},
                 {0, -1, "-0.0199999996 mS"}},
                unitOnly(ParDes::FXF_R60S));
}

TEST(ParDesFX, BeatAndTwelfthLengths)
{
    // Lengths count in 24ths of a beat, with the step growing to 2 at 120, 4 at 168 and 12 at 228.
    // So 167 is 120 + 47 * 2 = 214 24ths, or 8 22/24. Fractions are not reduced, as "12/24" shows,
    // and a whole number of beats drops the fraction.
    expectTexts({{0, 0, "0 bts"},
                 {0, 1, "1/24 bts"},
                 {0, 22, "22/24 bts"},
                 {0, 24, "1 bts"},
                 {0, 25, "1 1/24 bts"},
                 {0, 119, "4 23/24 bts"},
                 {0, 120, "5 bts"},
                 {0, 121, "5 2/24 bts"},
                 {0, 167, "8 22/24 bts"},
                 {0, 168, "9 bts"},
                 {0, 169, "9 4/24 bts"},
                 {0, 227, "18 20/24 bts"},
                 {0, 228, "19 bts"},
                 {0, 229, "19 12/24 bts"},
                 {0, 254, "32 bts"},
                 {0, 255, ""},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_DlyTime));
    // Plain twelfths: 133 is 11 * 12 + 1. A whole number above 0 keeps the space that would
    // precede a fraction, as in "1 ", so trimming the text would break these rows.
    expectTexts({{0, 0, "0"},
                 {0, 1, "1/12"},
                 {0, 11, "11/12"},
                 {0, 12, "1 "},
                 {0, 13, "1 1/12"},
                 {0, 49, "4 1/12"},
                 {0, 131, "10 11/12"},
                 {0, 132, "11 "},
                 {0, 133, "11 1/12"},
                 {0, -1, ""}},
                unitOnly(ParDes::FXF_DphA));
}

TEST(ParDesFX, WordUnitFormatters)
{
    // The number restarts at the change of letter: 3 becomes "C 1". Nothing guards the low end, so
    // -1 reads "V 0".
    expectTexts({{0, 0, "V 1"}, {0, 2, "V 3"}, {0, 3, "C 1"}, {0, 10, "C 8"}, {0, -1, "V 0"}},
                unitOnly(ParDes::FXF_VibChor));
    // Three groups of nine, with R as the row and S as the column: 4 is row 4 / 3 + 1 = 2, column
    // 4 % 3 + 1 = 2. Values on either side of the table show its last entry.
    expectTexts({{0, 0, "FWD R1S1"},
                 {0, 4, "FWD R2S2"},
                 {0, 8, "FWD R3S3"},
                 {0, 9, "SYM R1S1"},
                 {0, 17, "SYM R3S3"},
                 {0, 18, "REV R1S1"},
                 {0, 26, "REV R3S3"},
                 {0, 27, "REV R3S3"},
                 {0, -1, "REV R3S3"}},
                unitOnly(ParDes::FXF_RevEnv));
    // The last group takes whatever the earlier ones do not match and numbers it as v - 14, so 20
    // is "Large 6" and -1 is "Large -15".
    expectTexts({{0, 0, "Booth 1"},
                 {0, 2, "Booth 3"},
                 {0, 3, "Room 1"},
                 {0, 5, "Room 3"},
                 {0, 6, "Chamber 1"},
                 {0, 8, "Chamber 3"},
                 {0, 9, "Plate 1"},
                 {0, 10, "Plate 2"},
                 {0, 11, "Hall 1"},
                 {0, 14, "Hall 4"},
                 {0, 15, "Large 1"},
                 {0, 20, "Large 6"},
                 {0, -1, "Large -15"}},
                unitOnly(ParDes::FXF_BoothLarge));
    // The group sizes differ from the list above, so the same value can name another room here: 3
    // is "Booth 4" by position, not "Room 1". Values outside the list read "Delay".
    expectTexts({{0, 0, "Booth 1"},
                 {0, 4, "Booth 5"},
                 {0, 5, "Room 1"},
                 {0, 8, "Room 4"},
                 {0, 9, "Plate 1"},
                 {0, 11, "Plate 3"},
                 {0, 12, "Hall 1"},
                 {0, 15, "Hall 4"},
                 {0, 16, "Delay"},
                 {0, -1, "Delay"}},
                unitOnly(ParDes::FXF_RoomDelay));
    // The single plate entry is numbered 0, and "Delay" appears both inside the list, at 12 and
    // 13, and as the fallback from 16.
    expectTexts({{0, 0, "Booth 1"},
                 {0, 2, "Booth 3"},
                 {0, 3, "Room 1"},
                 {0, 5, "Room 3"},
                 {0, 6, "Chamber 1"},
                 {0, 7, "Chamber 2"},
                 {0, 8, "Plate 0"},
                 {0, 9, "Hall 1"},
                 {0, 11, "Hall 3"},
                 {0, 12, "Delay"},
                 {0, 13, "Delay"},
                 {0, 14, "Large 1"},
                 {0, 15, "Large 2"},
                 {0, 16, "Delay"}},
                unitOnly(ParDes::FXF_RoomDelay2));
    // Chamber has no number but keeps its space, and the one Large entry starts at 2.
    expectTexts({{0, 0, "Booth 1"},
                 {0, 2, "Booth 3"},
                 {0, 3, "Gate 1"},
                 {0, 4, "Gate 2"},
                 {0, 5, "Room 1"},
                 {0, 7, "Room 3"},
                 {0, 8, "Chamber "},
                 {0, 9, "Plate 1"},
                 {0, 10, "Plate 2"},
                 {0, 11, "Hall 1"},
                 {0, 13, "Hall 3"},
                 {0, 14, "Delay"},
                 {0, 15, "Large 2"},
                 {0, 16, "Delay"},
                 {0, -1, "Delay"}},
                unitOnly(ParDes::FXF_BoothGate));
    // Most of the short lists below give nothing past their last word.
    expectTexts({{0, 0, "---"}, {0, 6, "Expon"}, {0, 7, ""}, {0, -1, ""}}, unitOnly(ParDes::FXF_LFOShape));
    expectTexts({{0, 0, "Dual 1 Tab"}, {0, 1, "Link 1 Tab"}, {0, 2, "Link 2 Tab"}, {0, 3, ""}},
                unitOnly(ParDes::FXF_LFOCfg));
    expectTexts({{0, 0, "Flange"}, {0, 3, "Delay"}, {0, 4, ""}}, unitOnly(ParDes::FXF_LFOMode));
    expectTexts({{0, 0, "Basic"}, {0, 3, "Open 12"}, {0, 4, "Open 10"}, {0, 7, "Hot 12"}, {0, 8, ""}},
                unitOnly(ParDes::FXF_CabPst));
    expectTexts({{0, 0, "Lowpass"}, {0, 3, "Notch"}, {0, 4, ""}}, unitOnly(ParDes::FXF_FiltType));
    expectTexts({{0, 0, "L"}, {0, 3, "(L-R)/2"}, {0, 4, ""}}, unitOnly(ParDes::FXF_GateSC));
    // This list has no empty result: a value it does not know takes the last word, "D".
    expectTexts({{0, 0, "OFF"}, {0, 3, "C"}, {0, 4, "D"}, {0, -1, "D"}}, unitOnly(ParDes::FXF_DlySel));
    expectTexts({{0, 0, "OFF"}, {0, 1, "ON"}, {0, -1, "ON"}}, unitOnly(ParDes::FXF_OffOn));
}

TEST(ParDesFX, EachFormatAndUnitReachesItsFormatter)
{
    // Values are picked so that a wrong route shows in the text. Under unit 15, 5 is "0.5 dB/s" in
    // format 78 but "1 dB/s" in format 79, and under unit 9, format 24 needs 1 to reach "3 deg"
    // where format 85 needs 2. Many rows repeat a value from the direct formatter tables, such as
    // 211 for "12.5 Sec", so a change to a scale has to be made in both places.
    expectFX({
        {2, 2, 57, "440 Hz"},
        {19, 0, -1, "-"},
        {19, 0, 5, ""},
        {23, 9, 1, "1.5 deg"},
        {24, 9, 1, "3 deg"},
        {85, 9, 2, "3 deg"},
        {25, 2, 1, "0.0199999996 Hz"},
        {25, 19, 100, "2 X"},
        {26, 4, 1, "0.0399999991 Ct"},
        {42, 19, 1, "0.00999999978 X"},
        {11, 19, 1, "0.0500000007 X"},
        {12, 11, 3, "0.150000006 M"},
        {12, 19, 20, "1 X"},
        {13, 11, 200, "40 M"},
        {14, 5, 1, "0.200000003 mS"},
        {14, 14, 0, "1:1"},
        {16, 5, 3, "0.300000012 mS"},
        {1, 19, 3, "3 X"},
        {36, 14, 41, "5.19999981:1"},
        {45, 4, 3, "3 ct"},
        {46, 5, 96, "104 mS"},
        {47, 2, 120, "8.25 Hz"},
        {47, 19, 120, "8.25 x"},
        {51, 2, 20, "21 Hz"},
        {58, 5, 99, "100 mS"},
        {59, 5, 31, "65 mS"},
        {60, 10, 211, "12.5 Sec"},
        {60, 19, 141, "5.0999999 x"},
        {72, 5, 5, "100 mS"},
        {78, 15, 5, "0.5 dB/s"},
        {79, 25, 0, "0.0 dB"},
        {90, 26, 25, "1 1/24 bts"},
        {91, 26, 13, "1 1/12"},
        {92, 10, 106, "13 mS"},
        {92, 19, 26, "0.600000024 x"},
    });
}
