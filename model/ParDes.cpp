#include "model/ParDes.h"

#include "model/NumberText.h"
#include "model/ParDesWords.h"

#include <cmath>

using NumberText::fixed;
using NumberText::plain;
using NumberText::shortDecimal;
using ParDesWords::listed;

namespace
{
juce::String withUnit(long long v, const char* unit)
{
    return plain(v) + unit;
}

juce::String dB(long long v)
{
    return withUnit(v, " dB");
}

juce::String plainText(int v)
{
    return plain(v);
}

// Formats whose first choices are words and whose other values fall through.
template <typename Fallback>
juce::String wordsOr(int v, std::initializer_list<const char*> words, Fallback other, int first = 0)
{
    if (const char* w = ParDesWords::wordAt(v, words, first)) return w;
    return other(v);
}

juce::String noneOrPlain(int v, std::initializer_list<const char*> words)
{
    return wordsOr(v, words, plainText, -1);
}
} // namespace

juce::String ParDes::Let_PrgCommon_Label(int code, int v)
{
    switch (code)
    {
    case 103:
        return PEPPORTO(v);
    case 104:
        return PEP1VelTrk(v);
    case 105:
        return SEP_ModDest(v);
    case 106:
        return wordsOr(v, {"Fixed", "+MIDI"}, PEPPORTO);
    case 107:
        if (v == 0) return "< 0 >";
        return v < 0 ? "L: " + plain(-static_cast<long long>(v)) : "R: " + plain(v);
    case 108:
        return dB(v);
    case 109:
        return wordsOr(v, {"OFF", "Velm 1", "Velm 2"}, [](int x) { return dB(x); });
    case 112:
    case 117:
    case 123:
    case 124:
    case 125:
    case 127:
        return {};
    case 118:
    case 119:
        return v == 0 ? juce::String("OFF") : dB(static_cast<long long>(v) - 96);
    case 120:
        return v == 0 ? "Pre" : "Post";
    case 121:
        return v == 0 ? "MAIN" : "SEC.";
    case 122:
        return PEPOFFON(v);
    case 126:
        return wordsOr(v, {"dB", "%"}, [](int x) { return dB(static_cast<long long>(x) - 96); });
    default:
        return plain(v);
    }
}

juce::String ParDes::Let_Layer_Label(int code, int v)
{
    switch (code)
    {
    case 204:
    case 254:
    case 259:
        return PEP1VelTrk(v);
    case 206:
    case 260:
        return PEPOFFON(v);
    case 207:
    case 255:
        return withUnit(v, " ST");
    case 209:
    case 210:
    case 211:
    case 212:
    case 213:
    case 214:
    case 243:
    case 249:
    case 252:
        return SEP_ModDest(v);
    case 245:
        return dB(v);
    case 256:
        return withUnit(v, " ct");
    case 261:
        return v == 0 ? "Pre" : "Post";
    case 202:
    case 203:
    case 205:
    case 208:
    case 216:
    case 217:
    case 218:
    case 219:
    case 242:
    case 244:
    case 246:
    case 247:
    case 248:
    case 250:
    case 251:
    case 253:
    case 257:
    case 258:
    case 263:
        return {};
    default:
        if (code >= 221 && code <= 240) return {};
        return plain(v);
    }
}

juce::String ParDes::Let_Setup_Label(int code, int v)
{
    switch (code)
    {
    case 303:
        return wordsOr(v, {"MASTER", "MULTI"}, SCE_228ms);
    case 304:
        return wordsOr(v, {"EQ=>Compressor", "Compressor=>EQ"}, SCE_228ms);
    case 305:
        return wordsOr(v, {"Master FX Enabled", "Master FX Bypassed"}, SCE_228ms);
    case 306:
        return SCE_228ms(v);
    case 307:
        return SCE_3000ms(v);
    case 308:
        return SCE_EQWidth(v);
    case 309:
        return SCE_25088_Frq(v);
    case 310:
        return SCE_EQRatio(v);
    case 311:
        return FXF_Gain(v);
    case 312:
        return listed(v, {"OUT", "IN", "RIGHT"});
    case 313:
        return listed(v, {"L+R", "LEFT", "RIGHT"});
    case 314:
        return listed(v, {"(L + R) / 2", "LEFT", "RIGHT"});
    case 315:
        return listed(v, {"N", "(Y)", "Y"});
    case 317:
    case 338:
    case 341:
    case 342:
    case 343:
    case 367:
    case 369:
        return {};
    case 318:
        return wordsOr(v, {"NO", "YES"}, SEP_ModDest);
    case 319:
    case 337:
        return SEP_ModDest(v);
    case 320:
        return listed(v, {"Zone Mutes ", "ZB5 Control", "Once"});
    case 321:
        return listed(v, {"None", "Forever", "Once"});
    // A MIDI channel is stored 0-15 and shown 1-16.
    case 323:
        return plain(static_cast<long long>(v) + 1);
    case 324:
        return "Channel " + plain(static_cast<long long>(v) + 1);
    case 327:
        return SEP_Status(v);
    case 328:
        return MSF_Destin(v);
    case 329:
        return SEP_BankMode(v);
    case 330:
        return noneOrPlain(v, {"NONE"});
    case 331:
        return withUnit(v, " ST");
    case 332:
        return SEP_NoteMap(v);
    case 333:
    case 366:
        return withUnit(v, "%");
    case 336:
        return SEP_VelCurve(v);
    case 339:
        return noneOrPlain(v, {"NONE", "Absolute", "Relative", "Compress", "Expand"});
    case 340:
        return noneOrPlain(v, {"NONE", "One Section", "Three Sections", "Compress", "Expand"});
    case 344:
        return v == 0 ? juce::String("OFF") : "Arp " + plain(v);
    case 352:
        return v < 0 ? juce::String("PROG") : withUnit(v, " ST");
    case 353:
        return v < 0 ? juce::String("PROG") : withUnit(v, " ct");
    case 354:
        return v < 0 ? juce::String("NONE") : plain(v);
    case 355:
        return SEP_RSyncZone(v);
    case 356:
        return "1/" + plain(v);
    case 357:
        return SEP_RSyncType(v);
    case 358:
        return SEP_RSrcTrack(v);
    case 359:
        return withUnit(v, " bpm");
    case 363:
        return v < 0 ? juce::String("NONE") : KeyListCol(v);
    case 364:
        return noneOrPlain(v, {"PRG"});
    case 365:
        return PEPOFFON(v);
    case 368:
        return listed(v, {"Internal", "External"});
    case 370:
    case 384:
        return v == 0 ? juce::String("AUTO") : plain(v);
    case 371:
        return wordsOr(v, {"This Zone", "All Zones"}, SEP_FXChnRT);
    case 372:
        return wordsOr(v, {"Start/Stop", "One Shot"}, SEP_FXChnRT);
    case 373:
        return wordsOr(v, {"Parameter", "Controller"}, SEP_FXChnRT);
    case 375:
        return SEP_FXChnRT(v);
    case 376:
        return SEP_InpCh(v);
    case 377:
        return noneOrPlain(v, {"NONE", "Momentary", "Linear", "Compress", "Expand"});
    case 378:
        return noneOrPlain(v, {"NONE", "Momentary", "Toggled"});
    case 379:
        return noneOrPlain(v, {"NONE", "OFF", "ON"});
    case 380:
        return SEP_Rtempo(v);
    case 381:
        return PEPModControl(v);
    case 382:
        return noneOrPlain(v, {"OFF", "MIDI CC", "Chord"});
    case 383:
        return wordsOr(v, {"Both", "Only SW"}, plainText);
    case 385:
        return v == 0 ? "Traditional" : "Fixed";
    default:
        return plain(v);
    }
}

juce::String ParDes::Let_System_Label(int code, int v)
{
    if (code == 400) return wordsOr(v, {"NONE", "PROGRAM", "MULTI"}, plainText);
    return plain(v);
}

juce::String ParDes::Let_Arp_Label(int code, int v)
{
    switch (code)
    {
    case 500:
        return PEPOFFON(v);
    case 501:
        return SEP_ArpLatch(v);
    case 502:
        return SEP_ArpOrder(v);
    case 504:
        return "1/" + plain(v);
    case 505:
        return listed(v, {"Off", "Classic", "Step Sequencer"}, -1);
    case 506:
        return SEP_ArpLimit(v);
    case 507:
        return v == 0 ? "Fixed" : "Pattern";
    case 508:
        return listed(v, {"Alg", "Pattern"});
    case 509:
        return withUnit(v, "%");
    case 511:
        return SEP_ArpVel(v);
    case 512:
        return withUnit(v, " ST");
    case 513:
        return SEP_DurationPattern(v);
    case 515:
        return v <= 19 ? juce::String("System") : withUnit(v, " bpm");
    case 516:
        return (v <= 9 ? ".0" : ".") + plain(v);
    case 518:
        return v < 0 ? juce::String("NONE") : KeyListCol(v);
    case 519:
        return wordsOr(v, {"NONE", "NONE", "Any Beat"}, plainText);
    default:
        return plain(v);
    }
}

int ParDes::ShownOffset(int code)
{
    switch (code)
    {
    case 118:
    case 119:
    case 126:
        return -96;
    case 323:
    case 324:
    case 358:
        return 1;
    default:
        return 0;
    }
}

juce::String ParDes::GetParamDes(int code, int v)
{
    if (code <= 99) return plain(v);
    if (code <= 199) return Let_PrgCommon_Label(code, v);
    if (code <= 299) return Let_Layer_Label(code, v);
    if (code <= 399) return Let_Setup_Label(code, v);
    if (code <= 499) return Let_System_Label(code, v);
    switch (code)
    {
    case 777:
        return KeyListCol(v);
    case 778:
        return v == 0 ? "OFF" : "ON";
    case 779:
        return v < 0 ? juce::String("OFF") : plain(v);
    case 780:
        return withUnit(v, " ST");
    case 781:
        return withUnit(v, " ct");
    case 782:
        return withUnit(v, "%");
    case 783:
        return v < 0 ? juce::String("NONE") : plain(v);
    case 784:
        return dB(v);
    default:
        return {};
    }
}

juce::String ParDes::PEPPORTO(int v)
{
    // Keys per second; each range starts where the instrument's rate table steps up.
    double rate;
    if (v <= 20)
        rate = 1.0 + 0.2 * v;
    else if (v <= 22)
        rate = 5.0 + 0.3 * (v - 20);
    else if (v <= 31)
        rate = 6.0 + 0.5 * (v - 23);
    else if (v <= 47)
        rate = 10.0 + (v - 31);
    else if (v <= 59)
        rate = 26.0 + 2.0 * (v - 47);
    else if (v <= 61)
        rate = 53.0 + 3.0 * (v - 60);
    else if (v <= 70)
        rate = 60.0 + 5.0 * (v - 62);
    else if (v <= 86)
        rate = 100.0 + 10.0 * (v - 70);
    else if (v <= 98)
        rate = 280.0 + 20.0 * (v - 87);
    else if (v <= 100)
        rate = 530.0 + 30.0 * (v - 99);
    else if (v <= 109)
        rate = 600.0 + 50.0 * (v - 101);
    else if (v <= 125)
        rate = 1100.0 + 100.0 * (v - 110);
    else if (v <= 127)
        rate = 2800.0 + 200.0 * (v - 126);
    else
        return {};
    return fixed(rate, 1) + " Key/s";
}

juce::String ParDes::PEP1VelTrk(int v)
{
    if (v > 123 || v < -123) return {};

    // Below 220 cents the two signs step differently; above they mirror.
    int cents;
    const int m = std::abs(v);
    if (m <= 55)
    {
        if (v >= 0)
            cents = v <= 19 ? v : v <= 34 ? 2 * v - 18 : v <= 45 ? 5 * v - 120 : 10 * v - 350;
        else
            cents = v >= -20 ? v : v >= -35 ? 2 * v + 20 : v >= -45 ? 5 * v + 125 : 10 * v + 350;
    }
    else
    {
        static constexpr int top[] = {5300, 5500, 6000, 6500, 6700, 7200};
        const int magnitude = m <= 65    ? 20 * m - 900
                              : m <= 77  ? 50 * m - 2850
                              : m <= 117 ? 100 * m - 6700
                                         : top[m - 118];
        cents = v < 0 ? -magnitude : magnitude;
    }
    return withUnit(cents, " ct");
}

juce::String ParDes::SCE_228ms(int v)
{
    if (v < 0 || v > 255) return {};
    if (v <= 99) return shortDecimal(v / 10.0) + " mS";
    return withUnit(v <= 189 ? v - 90 : 2 * v - 280, " mS");
}

juce::String ParDes::SCE_3000ms(int v)
{
    int ms;
    if (v < 0 || v > 255) return {};
    if (v <= 59)
        ms = v;
    else if (v <= 102)
        ms = 2 * v - 60;
    else if (v == 103)
        ms = 144; // the 5 ms formula would step back to 140; hold the previous step
    else if (v <= 174)
        ms = 5 * v - 375;
    else if (v <= 224)
        ms = 10 * v - 1250;
    else if (v <= 244)
        ms = 50 * v - 10250;
    else
        ms = 100 * v - 22500;
    return withUnit(ms, " mS");
}

juce::String ParDes::SCE_EQWidth(int v)
{
    if (v < 0 || v > 151) return {};
    if (v <= 24)
        return listed(v, {"0.010", "0.010", "0.011", "0.013", "0.014", "0.015", "0.015", "0.016", "0.018",
                          "0.019", "0.020", "0.021", "0.024", "0.025", "0.028", "0.030", "0.031", "0.034",
                          "0.035", "0.038", "0.040", "0.041", "0.044", "0.045", "0.048"});
    if (v <= 34) return fixed(0.05 + 0.005 * (v - 25), 3);
    if (v <= 44) return fixed(0.10 + 0.01 * (v - 35), 2);
    if (v <= 59) return fixed(0.20 + 0.02 * (v - 45), 2);
    return fixed(0.50 + 0.05 * (v - 60), 2);
}

juce::String ParDes::SCE_25088_Frq(int v)
{
    long long hz = 0;
    if (v >= -20 && v <= -3)
        hz = 8;
    else if (v == -2)
        hz = 14; // the instrument's table, one below the equal-tempered 15
    else if (v >= -1 && v <= 127)
        hz = std::lround(440.0 * std::exp2((v - 57) / 12.0));
    return withUnit(hz, " Hz");
}

juce::String ParDes::SCE_EQRatio(int v)
{
    double ratio;
    if (v < 0) return {};
    if (v <= 39)
        ratio = 1.0 + 0.1 * v;
    else if (v <= 64)
        ratio = 5.0 + 0.2 * (v - 40);
    else if (v <= 84)
        ratio = 10.0 + 0.5 * (v - 65);
    else
        return listed(v, {"20.0:1", "30.0:1", "50.0:1", "100.0:1", "INF"}, 85);
    return shortDecimal(ratio) + ":1";
}

juce::String ParDes::FXF_Gain(int v)
{
    if (v == -128) return "OFF";
    const double gain = (v >= -127 && v <= -96) ? v + 48.0 : v / 2.0;
    return fixed(gain, 1) + " dB";
}

juce::String ParDes::PEPOFFON(int v)
{
    return v == 0 ? "OFF" : "ON";
}

std::unique_ptr<juce::LookAndFeel_V2> ParDes::setLAF()
{
    auto laf = std::make_unique<juce::LookAndFeel_V2>();
    laf->setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xFF000000));
    laf->setColour(juce::PopupMenu::textColourId, juce::Colour(0xFFFFFFFF));
    laf->setColour(juce::PopupMenu::headerTextColourId, juce::Colour(0xFFFFFFFF));
    laf->setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xFF808080));
    laf->setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(0xFFFFFFFF));
    return laf;
}
