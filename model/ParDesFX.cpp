#include "model/ParDes.h"

#include "model/NumberText.h"
#include "model/ParDesWords.h"

#include <climits>
#include <cmath>

using NumberText::plain;
using NumberText::shortDecimal;
using NumberText::single;
using ParDesWords::listed;
using ParDesWords::wordAt;

namespace
{
using Formatter = juce::String (*)(int);

// "-" and the text of the magnitude. The magnitude of INT_MIN is no int, and
// no range of any formatter reaches it.
juce::String signedText(int v, Formatter f)
{
    if (v >= 0) return f(v);
    if (v == INT_MIN) return {};
    return "-" + f(-v);
}

// One linear piece of a unit scale: base + slope (v - from) for first <= v <= last.
struct Piece
{
    int first;
    int last;
    double base;
    double slope;
    int from;
};

bool onScale(int v, std::initializer_list<Piece> pieces, double& out)
{
    for (const auto& p : pieces)
        if (v >= p.first && v <= p.last)
        {
            out = p.base + p.slope * (static_cast<double>(v) - p.from);
            return true;
        }
    return false;
}

juce::String singleOnScale(int v, std::initializer_list<Piece> pieces, const char* unit)
{
    double x;
    return onScale(v, pieces, x) ? single(x) + unit : juce::String();
}

juce::String plainOnScale(int v, std::initializer_list<Piece> pieces, const char* unit)
{
    double x;
    return onScale(v, pieces, x) ? plain(std::llround(x)) + unit : juce::String();
}

// Linear unit rules: a negative value shows "-" and the text of its magnitude.
juce::String linearPlain(int v, long long factor, const char* unit)
{
    const long long magnitude = std::abs(static_cast<long long>(v)) * factor;
    return (v < 0 ? "-" : "") + plain(magnitude) + unit;
}

juce::String linearSingle(int v, double base, double slope, const char* unit)
{
    const double magnitude = std::abs(static_cast<double>(v));
    return (v < 0 ? "-" : "") + single(base + slope * magnitude) + unit;
}

juce::String unitText(long long v, const char* unit)
{
    return plain(v) + unit;
}

constexpr int top = INT_MAX;
constexpr int bottom = INT_MIN;

// Scales that several formatters share with their own unit.
constexpr std::initializer_list<Piece> scale230 = {
    {0, 99, 0, 0.1, 0}, {100, 189, -90, 1, 0}, {190, top, -280, 2, 0}};
constexpr std::initializer_list<Piece> scale1000 = {{0, 30, 0, 0.2, 0},    {31, 38, -9, 0.5, 0},
                                                    {39, 58, -66, 2, 0},   {59, 68, -240, 5, 0},
                                                    {69, 88, -580, 10, 0}, {89, top, -1460, 20, 0}};
constexpr std::initializer_list<Piece> scale22 = {
    {0, 25, 0, 0.01, 0}, {26, 70, -2, 0.1, 0}, {71, 105, -9, 0.2, 0}, {106, top, -93, 1, 0}};
} // namespace

juce::String ParDes::Let_FX_nValxLAB(int format, int unit, int v)
{
    // Formats that show a choice of two or three words, all with unit 0.
    static constexpr struct
    {
        int format;
        const char* words[3];
    } choices[] = {
        {66, {"Ch->4T", "4T->Ch"}},
        {67, {"FL->4T", "4T->FL"}},
        {68, {"Dly->Rvb", "Rvb->Dly"}},
        {69, {"Dly->Ch", "Ch>Dly"}},
        {70, {"Ch->Rvb", "Rvb->Ch"}},
        {76, {"FL->Rvb", "Rvb->FL"}},
        {77, {"FL->DLY", "DLY->FL"}},
        {84, {"L*R", "OSC"}},
        {86, {"Rvb->Shp", "Shp->Rvb"}},
        {88, {"FL->Shp", "Shp->FL"}},
        {89, {"FL->Pch", "Pch->FL"}},
        {97, {"Rvb->Cmp", "Cmp->Rvb"}},
        {101, {"Triangle", "Trapzoid"}},
        {111, {"OUTPUT", "INPUT"}},
        {119, {"CW", "CCW"}},
        {124, {"RISE", "FALL"}},
        {125, {"NOTCH", "PEAK"}},
        {93, {"PreDist", "PostDist", "Bypass"}},
        {103, {"EVEN", "ODD", "ALL"}},
        {104, {"L", "R", "L&R"}},
        {113, {"(L+R)/2", "L", "R"}},
        {114, {"L & R", "L", "R"}},
        {123, {"Normal", "No Accel", "Stopped"}},
        {126, {"LOW", "MID", "HIGH"}},
    };
    for (const auto& c : choices)
        if (c.format == format)
            return unit == 0 ? listed(v, {c.words[0], c.words[1], c.words[2]}) : juce::String();

    // Formats handed whole to one word or scale formatter, all with unit 0.
    static constexpr struct
    {
        int format;
        Formatter f;
    } wordFormats[] = {{48, FXF_VibChor},    {49, FXF_Gain},       {53, FXF_BMP},        {54, FXF_RevEnv},
                       {61, FXF_R30inf},     {62, FXF_BoothLarge}, {64, FXF_LFOShape},   {65, FXF_LFOCfg},
                       {80, FXF_LFOMode},    {81, FXF_CabPst},     {87, FXF_FiltType},   {94, FXF_GateSC},
                       {95, FXF_RoomDelay},  {96, FXF_R60S},       {98, FXF_RoomDelay2}, {99, FXF_BoothGate},
                       {100, FXF_BoothGate}, {116, FXF_DlySel}};
    for (const auto& w : wordFormats)
        if (w.format == format) return unit == 0 ? w.f(v) : juce::String();

    switch (format)
    {
    case 0:
        switch (unit)
        {
        case 1:
            return FXF_DB(v);
        case 3:
            return unitText(v, " ST");
        case 4:
            return unitText(v, " ct");
        case 7:
            return FXF_PerCent(v);
        case 8:
            return FXF_WetDry(v);
        case 19:
            return unitText(v, " x");
        case 25:
            return unitText(v, " samps");
        default:
            return {};
        }
    case 1:
        switch (unit)
        {
        case 1:
            return FXF_DB(v);
        case 7:
            return FXF_PerCent(v);
        case 8:
            return FXF_WetDry(v);
        case 12:
            return unitText(v, " mm");
        case 19:
            return FXF_Scale1X(v);
        case 25:
            return unitText(v, " samps");
        default:
            return {};
        }
    case 2:
        return unit == 2 ? FXF_25088HZ(v) : juce::String();
    case 3:
        return unit == 0 ? signedText(v, FXF_CmpSCMidW) : juce::String();
    case 4:
        if (unit != 0) return {};
        return v < 0 ? juce::String("anti-q45") : FXF_CT5(v);
    case 6:
        return unit == 0 ? FXF_OffOn(v) : juce::String();
    case 8:
        return unit == 7 ? shortDecimal(v / 2.0) + "%" : juce::String();
    case 9:
        return unit == 25 ? unitText(10LL * v, " Samps") : juce::String();
    case 10:
        return unit == 25 ? unitText(10LL * v, " Samp") : juce::String();
    case 11:
        switch (unit)
        {
        case 2:
            return unitText(v, " Hz");
        case 11:
            return unitText(v, "m");
        case 19:
            return FXF_ScaleBy5X(v);
        default:
            return {};
        }
    case 12:
        switch (unit)
        {
        case 11:
            return FXF_RoomSize4m(v);
        case 19:
            return FXF_ScaleBy5X(v);
        default:
            return {};
        }
    case 13:
        switch (unit)
        {
        case 11:
            return FXF_RoomSize16m(v);
        case 25:
            return shortDecimal(v / 5.0) + "samps";
        default:
            return {};
        }
    case 14:
        switch (unit)
        {
        case 3:
            return shortDecimal(v / 5.0) + " ST";
        case 5:
            return FXF_D20mS(v);
        case 11:
            return shortDecimal(v / 5.0) + " m";
        case 14:
            return signedText(v, FXF_CompRatioM);
        default:
            return {};
        }
    case 15:
    {
        const char* unitWord = unit == 0 ? "" : (unit == 3 || unit == 4) ? " ct" : nullptr;
        if (unitWord == nullptr) return {};
        const double magnitude = std::abs(static_cast<double>(v)) / 10.0;
        return (v < 0 ? "-" : "") + shortDecimal(magnitude) + unitWord;
    }
    case 16:
        switch (unit)
        {
        case 0:
            return shortDecimal(v / 10.0);
        case 5:
            return FXF_25mS(v);
        default:
            return {};
        }
    case 19:
        return unit == 0 ? FXF_5400ct(v) : juce::String();
    case 21:
        switch (unit)
        {
        case 5:
            return shortDecimal(0.4 * v) + " mS";
        case 25:
            return shortDecimal(0.4 * v) + " Samps";
        default:
            return {};
        }
    case 22:
        return unit == 1 ? shortDecimal(v / 2.0) + "dB" : juce::String();
    case 23:
        return unit == 9 ? FXF_Phase360(v) : juce::String();
    case 24:
        return unit == 9 ? FXF_Phase360A(v) : juce::String();
    case 85:
        return unit == 9 ? FXF_180deg(v) : juce::String();
    case 122:
        return unit == 9 ? unitText(v, " deg") : juce::String();
    case 25:
        switch (unit)
        {
        case 2:
            return FXF_510Hz(v);
        case 19:
            return FXF_Scaleby2X(v);
        default:
            return {};
        }
    case 26:
        return unit == 4 ? FXF_1020ct(v) : juce::String();
    case 27:
        switch (unit)
        {
        case 1:
            return unitText(2LL * v, " dB");
        case 3:
            return unitText(v, " ST");
        case 4:
            return unitText(2LL * v, " ct");
        case 7:
        case 8:
            return unitText(2LL * v, "%");
        case 12:
            return unitText(2LL * v, " mm");
        case 16:
            return unitText(2LL * v, " bpm");
        case 25:
            return unitText(2LL * v, " Samps");
        default:
            return {};
        }
    case 28:
        return unit == 25 ? unitText(2LL * v, " Samp") : juce::String();
    case 34:
        switch (unit)
        {
        case 5:
            return FXF_D500ms(v);
        case 35:
            return unitText(4LL * v, " Samps");
        default:
            return {};
        }
    case 35:
        switch (unit)
        {
        case 5:
            return FXF_D500ms(v);
        case 25:
            return unitText(4LL * v, " Samp");
        default:
            return {};
        }
    case 36:
        switch (unit)
        {
        case 14:
            return signedText(v, FXF_CompRatio);
        case 16:
            return FXF_D500ms(v);
        default:
            return {};
        }
    case 41:
        return unit == 19 ? shortDecimal(v / 100.0) + " X" : juce::String();
    case 42:
        return unit == 19 ? FXF_Scale01X(v) : juce::String();
    case 43:
        return unit == 0 ? KeyListCol(v) : juce::String();
    case 44:
        return unit == 0 ? "1:" + shortDecimal(v / 5.0) : juce::String();
    case 45:
        switch (unit)
        {
        case 4:
            return FXF_CT01_1(v);
        case 5:
            return signedText(v, FXF_D230mS);
        case 7:
            return signedText(v, FXF_LFODepth);
        case 10:
            return signedText(v, FXF_D100s);
        case 15:
            return signedText(v, FXF_D230dbs);
        default:
            return {};
        }
    case 46:
        switch (unit)
        {
        case 4:
            return signedText(v, FXF_CT100100);
        case 5:
            return FXF_S200mS(v);
        case 7:
            return signedText(v, FXF_DphB);
        case 10:
            return signedText(v, FXF_D100AS);
        default:
            return {};
        }
    case 47:
        switch (unit)
        {
        case 2:
            return signedText(v, FXF_L10Hz);
        case 19:
            return signedText(v, FXF_10x);
        default:
            return {};
        }
    case 50:
        return unit == 0 ? listed(v, {"OUT", "IN"}) : juce::String();
    case 51:
        switch (unit)
        {
        case 2:
            return signedText(v, FXF_294Hz);
        case 19:
            return signedText(v, FXF_25088HZ);
        default:
            return {};
        }
    case 52:
        return unit == 19 ? juce::String("x") : juce::String();
    case 55:
        return unit == 19 ? shortDecimal(v / 50.0) + "x" : juce::String();
    case 58:
        return unit == 5 ? signedText(v, FXF_D620ms) : juce::String();
    case 59:
        return unit == 5 ? signedText(v, FXF_D620Ams) : juce::String();
    case 60:
        switch (unit)
        {
        case 10:
            return FXF_2150sec(v);
        case 19:
            return signedText(v, FXF_12x);
        default:
            return {};
        }
    case 72:
    case 73:
        return unit == 5 ? FXF_D5000mS(v) : juce::String();
    case 75:
    {
        if (unit != 19) return {};
        const double magnitude = std::abs(static_cast<double>(v)) / 25.0;
        return (v < 0 ? "-" : "") + shortDecimal(magnitude) + " x";
    }
    case 78:
        switch (unit)
        {
        case 5:
            return signedText(v, FXF_D720mS);
        case 15:
            return FXF_300db(v);
        default:
            return {};
        }
    case 79:
        switch (unit)
        {
        case 0:
            return signedText(v, FXF_1000);
        case 5:
            return signedText(v, FXF_D720AmS);
        case 15:
            return signedText(v, FXF_D300DBS);
        case 25:
            return FXF_Gain(v);
        default:
            return {};
        }
    case 90:
        return unit == 26 ? FXF_DlyTime(v) : juce::String();
    case 91:
        return unit == 26 ? signedText(v, FXF_DphA) : juce::String();
    case 92:
        switch (unit)
        {
        case 10:
            return signedText(v, FXF_D22msd);
        case 19:
            return signedText(v, FXF_34x);
        default:
            return {};
        }
    case 118:
        return unit == 0 ? listed(v, {"SLOW", "FAST"}, 1) : juce::String();
    default:
        // Unknown formats, and the known ones without a form of their own.
        return plain(v);
    }
}

juce::String ParDes::FXF_DB(int v)
{
    return linearPlain(v, 1, " dB");
}
juce::String ParDes::FXF_PerCent(int v)
{
    return linearPlain(v, 1, "%");
}
juce::String ParDes::FXF_WetDry(int v)
{
    return linearPlain(v, 1, "% Wet");
}
juce::String ParDes::FXF_Scale1X(int v)
{
    return linearPlain(v, 1, " X");
}
juce::String ParDes::FXF_CT01_1(int v)
{
    return linearPlain(v, 1, " ct");
}
juce::String ParDes::FXF_D500ms(int v)
{
    return linearPlain(v, 4, " mS");
}
juce::String ParDes::FXF_D5000mS(int v)
{
    return linearPlain(v, 20, " mS");
}
juce::String ParDes::FXF_ScaleBy5X(int v)
{
    return linearSingle(v, 0, 0.05, " X");
}
juce::String ParDes::FXF_RoomSize4m(int v)
{
    return linearSingle(v, 0, 0.05, " M");
}
juce::String ParDes::FXF_D20mS(int v)
{
    return linearSingle(v, 0, 0.2, " mS");
}
juce::String ParDes::FXF_CompRatioM(int v)
{
    return linearSingle(v, 1, 0.2, ":1");
}
juce::String ParDes::FXF_25mS(int v)
{
    return linearSingle(v, 0, 0.1, " mS");
}
juce::String ParDes::FXF_Phase360(int v)
{
    return linearSingle(v, 0, 1.5, " deg");
}
juce::String ParDes::FXF_180deg(int v)
{
    return linearSingle(v, 0, 1.5, " deg");
}
juce::String ParDes::FXF_Phase360A(int v)
{
    return linearSingle(v, 0, 3, " deg");
}
juce::String ParDes::FXF_510Hz(int v)
{
    return linearSingle(v, 0, 0.02, " Hz");
}
juce::String ParDes::FXF_Scaleby2X(int v)
{
    return linearSingle(v, 0, 0.02, " X");
}
juce::String ParDes::FXF_1020ct(int v)
{
    return linearSingle(v, 0, 0.04, " Ct");
}
juce::String ParDes::FXF_Scale01X(int v)
{
    return linearSingle(v, 0, 0.01, " X");
}

juce::String ParDes::FXF_BMP(int v)
{
    return v == 0 ? juce::String("OFF") : linearPlain(v, 1, " bpm");
}

juce::String ParDes::FXF_CmpSCMidW(int v)
{
    if (v >= 0 && v <= 24) return SCE_EQWidth(v);
    return singleOnScale(v,
                         {{25, 34, 0.05, 0.005, 25},
                          {35, 44, 0.10, 0.01, 35},
                          {45, 59, 0.20, 0.02, 45},
                          {60, top, 0.50, 0.05, 60}},
                         "");
}

juce::String ParDes::FXF_CT5(int v)
{
    return singleOnScale(
        v, {{0, 7, 0, 0.01, 0}, {8, 54, 0.08, 0.02, 8}, {55, 74, 1, 0.05, 55}, {75, top, 2, 0.1, 75}}, " ct");
}

juce::String ParDes::FXF_RoomSize16m(int v)
{
    return singleOnScale(v, {{bottom, 200, 0, 0.2, 0}}, " M");
}

juce::String ParDes::FXF_CompRatio(int v)
{
    if (v >= 85) return listed(v, {"20.0:1", "30.0:1", "50.0:1", "100.0:1", "INF"}, 85);
    return singleOnScale(v, {{0, 39, 1, 0.1, 0}, {40, 64, 5, 0.2, 40}, {65, 84, 10, 0.5, 65}}, ":1");
}

juce::String ParDes::FXF_D230mS(int v)
{
    return singleOnScale(v, scale230, " mS");
}
juce::String ParDes::FXF_LFODepth(int v)
{
    return singleOnScale(v, scale230, "%");
}
juce::String ParDes::FXF_D230dbs(int v)
{
    return singleOnScale(v, scale230, " dB/s");
}

juce::String ParDes::FXF_D100s(int v)
{
    return singleOnScale(v, {{0, 99, 0, 0.1, 0}, {100, top, -90, 1, 0}}, " Sec");
}

juce::String ParDes::FXF_CT100100(int v)
{
    return singleOnScale(v, {{0, 49, 0, 0.1, 0}, {50, 189, -90, 2, 0}}, " ct");
}

juce::String ParDes::FXF_S200mS(int v)
{
    return singleOnScale(v, {{bottom, 50, 0, 0.2, 0}, {51, 95, -90, 2, 0}, {96, 200, -280, 4, 0}}, " mS");
}

juce::String ParDes::FXF_D100AS(int v)
{
    return singleOnScale(v, {{0, 50, 0, 0.2, 0}, {51, 189, -90, 2, 0}}, " Sec");
}

juce::String ParDes::FXF_DphB(int v)
{
    return singleOnScale(v, {{0, 49, 0, 0.2, 0}, {50, 94, -90, 2, 0}, {95, top, -280, 4, 0}}, "%");
}

juce::String ParDes::FXF_L10Hz(int v)
{
    if (v >= 120 && v <= 127) return NumberText::fixed(8 + 0.25 * (v - 119), 2) + " Hz";
    return singleOnScale(v,
                         {{0, 30, 0, 0.01, 0},
                          {31, 55, 0.3, 0.02, 30},
                          {56, 79, 0.8, 0.05, 55},
                          {80, 99, 2, 0.1, 79},
                          {100, 119, 4, 0.2, 99}},
                         " Hz");
}

juce::String ParDes::FXF_10x(int v)
{
    return singleOnScale(v,
                         {{0, 30, 0, 0.01, 0},
                          {31, 55, 0.3, 0.02, 30},
                          {56, 79, 0.8, 0.05, 55},
                          {80, 99, 2, 0.1, 79},
                          {100, 118, 4, 0.2, 99},
                          {119, top, 8, 0.25, 119}},
                         " x");
}

juce::String ParDes::FXF_294Hz(int v)
{
    if (v >= 0 && v <= 19) return unitText(v, " Hz");
    if (v >= 20 && v <= 65) return unitText(std::lround(440.0 * std::exp2((v - 73) / 12.0)), " Hz");
    return "294 Hz";
}

juce::String ParDes::FXF_D620ms(int v)
{
    return plainOnScale(
        v, {{0, 98, 0, 1, 0}, {99, 124, -98, 2, 0}, {125, 194, -470, 5, 0}, {195, top, -1440, 10, 0}}, " mS");
}

juce::String ParDes::FXF_D620Ams(int v)
{
    return plainOnScale(
        v, {{0, 30, 0, 2, 0}, {31, 48, -90, 5, 0}, {49, 83, -330, 10, 0}, {84, top, -1990, 30, 0}}, " mS");
}

juce::String ParDes::FXF_2150sec(int v)
{
    // Negative values reach this scale unsigned; show them like its signed uses.
    if (v < 0) return signedText(v, FXF_2150sec);
    return singleOnScale(
        v, {{0, 50, 0, 0.01, 0}, {51, 140, -2, 0.05, 0}, {141, 210, -9, 0.1, 0}, {211, top, -93, 0.5, 0}},
        " Sec");
}

juce::String ParDes::FXF_12x(int v)
{
    // Below 90 the factor follows the same time scale as FXF_2150sec, so the
    // texts rise without a jump into the 2.5 x that 90 shows.
    return singleOnScale(v, {{0, 50, 0, 0.01, 0}, {51, 140, -2, 0.05, 0}, {141, top, -9, 0.1, 0}}, " x");
}

juce::String ParDes::FXF_R30inf(int v)
{
    double x;
    if (onScale(v, {{0, 29, 0, 0.1, 0}, {30, 38, -11, 0.5, 0}, {39, 40, -30, 1, 0}, {41, 44, -190, 5, 0}}, x))
        return single(x);
    return "INF";
}

juce::String ParDes::FXF_D720mS(int v)
{
    return singleOnScale(v,
                         {{0, 60, 0, 0.1, 0},
                          {61, 80, -6, 0.2, 0},
                          {81, 120, -70, 1, 0},
                          {121, 145, -190, 2, 0},
                          {146, 185, -625, 5, 0},
                          {186, top, -1550, 10, 0}},
                         " mS");
}

juce::String ParDes::FXF_300db(int v)
{
    // As FXF_2150sec: a negative value shows "-" and the text of its magnitude.
    if (v < 0) return signedText(v, FXF_300db);
    return singleOnScale(v,
                         {{0, 60, 0, 0.1, 0},
                          {61, 80, -6, 0.2, 0},
                          {81, 120, -70, 1, 0},
                          {121, 145, -190, 2, 0},
                          {146, top, -625, 5, 0}},
                         " dB/s");
}

juce::String ParDes::FXF_1000(int v)
{
    return singleOnScale(v, scale1000, "");
}
juce::String ParDes::FXF_D720AmS(int v)
{
    return singleOnScale(v, scale1000, " mS");
}
juce::String ParDes::FXF_D300DBS(int v)
{
    return singleOnScale(v, scale1000, " dB/s");
}
juce::String ParDes::FXF_D22msd(int v)
{
    return singleOnScale(v, scale22, " mS");
}
juce::String ParDes::FXF_34x(int v)
{
    return singleOnScale(v, scale22, " x");
}

juce::String ParDes::FXF_R60S(int v)
{
    return singleOnScale(v,
                         {{bottom, 50, 0, 0.02, 0},
                          {51, 98, -4, 0.1, 0},
                          {99, 100, -40, 0.5, 0},
                          {101, 110, -90, 1, 0},
                          {111, 120, -200, 2, 0},
                          {121, 224, -560, 5, 0}},
                         " mS");
}

juce::String ParDes::FXF_DlyTime(int v)
{
    // Length in 24ths of a beat; the step widens with the length.
    double ticks;
    if (!onScale(
            v,
            {{0, 119, 0, 1, 0}, {120, 167, 120, 2, 120}, {168, 227, 216, 4, 168}, {228, 254, 456, 12, 228}},
            ticks))
        return {};
    const auto n = static_cast<long long>(ticks);
    const long long beats = n / 24;
    const long long rest = n % 24;
    if (n == 0) return "0 bts";
    if (beats == 0) return plain(rest) + "/24 bts";
    if (rest == 0) return plain(beats) + " bts";
    return plain(beats) + " " + plain(rest) + "/24 bts";
}

juce::String ParDes::FXF_DphA(int v)
{
    if (v < 0) return {};
    const int whole = v / 12;
    const int rest = v % 12;
    if (v == 0) return "0";
    if (whole == 0) return plain(rest) + "/12";
    if (rest == 0) return plain(whole) + " ";
    return plain(whole) + " " + plain(rest) + "/12";
}

juce::String ParDes::FXF_25088HZ(int v)
{
    // The same equaliser frequency scale as the setup's EQ.
    return SCE_25088_Frq(v);
}

juce::String ParDes::FXF_5400ct(int v)
{
    // No cent scale is known for this unit: only the sign is shown.
    return v < 0 ? juce::String("-") : juce::String();
}

juce::String ParDes::FXF_VibChor(int v)
{
    return v <= 2 ? "V " + plain(static_cast<long long>(v) + 1) : "C " + plain(static_cast<long long>(v) - 2);
}

juce::String ParDes::FXF_RevEnv(int v)
{
    if (v < 0 || v > 26) return "REV R3S3";
    const int k = v % 9;
    const char* shape = v <= 8 ? "FWD R" : v <= 17 ? "SYM R" : "REV R";
    return shape + plain(1 + k / 3) + "S" + plain(1 + k % 3);
}

namespace
{
// A room name numbered within its group of consecutive values.
struct RoomGroup
{
    int first;
    int count;
    const char* name;
    int number; // the number shown for the group's first value
};

bool roomName(int v, std::initializer_list<RoomGroup> groups, juce::String& out)
{
    for (const auto& g : groups)
        if (v >= g.first && v < g.first + g.count)
        {
            out = g.name + plain(g.number + v - g.first);
            return true;
        }
    return false;
}

juce::String roomText(int v, std::initializer_list<RoomGroup> groups, const char* other)
{
    juce::String text;
    return roomName(v, groups, text) ? text : juce::String(other);
}
} // namespace

juce::String ParDes::FXF_BoothLarge(int v)
{
    juce::String text;
    if (roomName(v,
                 {{0, 3, "Booth ", 1},
                  {3, 3, "Room ", 1},
                  {6, 3, "Chamber ", 1},
                  {9, 2, "Plate ", 1},
                  {11, 4, "Hall ", 1}},
                 text))
        return text;
    return "Large " + plain(static_cast<long long>(v) - 14);
}

juce::String ParDes::FXF_RoomDelay(int v)
{
    return roomText(v, {{0, 5, "Booth ", 1}, {5, 4, "Room ", 1}, {9, 3, "Plate ", 1}, {12, 4, "Hall ", 1}},
                    "Delay");
}

juce::String ParDes::FXF_RoomDelay2(int v)
{
    return roomText(v,
                    {{0, 3, "Booth ", 1},
                     {3, 3, "Room ", 1},
                     {6, 2, "Chamber ", 1},
                     {8, 1, "Plate ", 0},
                     {9, 3, "Hall ", 1},
                     {14, 2, "Large ", 1}},
                    "Delay");
}

juce::String ParDes::FXF_BoothGate(int v)
{
    if (v == 8) return "Chamber ";
    return roomText(v,
                    {{0, 3, "Booth ", 1},
                     {3, 2, "Gate ", 1},
                     {5, 3, "Room ", 1},
                     {9, 2, "Plate ", 1},
                     {11, 3, "Hall ", 1},
                     {15, 1, "Large ", 2}},
                    "Delay");
}

juce::String ParDes::FXF_LFOShape(int v)
{
    return listed(v, {"---", "Sine", "Saw+", "Saw-", "Pulse", "Triangle", "Expon"});
}

juce::String ParDes::FXF_LFOCfg(int v)
{
    return listed(v, {"Dual 1 Tab", "Link 1 Tab", "Link 2 Tab"});
}

juce::String ParDes::FXF_LFOMode(int v)
{
    return listed(v, {"Flange", "Chor Tri", "Chor Trap", "Delay"});
}

juce::String ParDes::FXF_CabPst(int v)
{
    return listed(v, {"Basic", "Lead 12", "2x12", "Open 12", "Open 10", "4x12", "Hot 2x12", "Hot 12"});
}

juce::String ParDes::FXF_FiltType(int v)
{
    return listed(v, {"Lowpass", "HighPass", "BandPass", "Notch"});
}

juce::String ParDes::FXF_GateSC(int v)
{
    return listed(v, {"L", "R", "(L+R)/2", "(L-R)/2"});
}

juce::String ParDes::FXF_DlySel(int v)
{
    if (const char* w = wordAt(v, {"OFF", "A", "B", "C"})) return w;
    return "D";
}

juce::String ParDes::FXF_OffOn(int v)
{
    return v == 0 ? "OFF" : "ON";
}
