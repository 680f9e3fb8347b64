/*
 * Turns stored parameter numbers into the display text for routing, zone, riff and arpeggiator
 * settings. Each function depends only on its argument: it handles special values and numbered
 * ranges with plain comparisons and looks up the rest by position in a fixed word list. The
 * look-up takes the value that belongs to the first word, so lists can start at -2, -1, 0, 1 or
 * higher. Values without a word become empty text, a number or a default word, depending on the
 * function.
 */
#include "model/ParDes.h"

#include "model/NumberText.h"
#include "model/ParDesWords.h"

using NumberText::plain;
using ParDesWords::listed;
using ParDesWords::wordAt;

namespace
{
// Controller numbers without a name of their own are shown by number.
juce::String midiOrEmpty(int v)
{
    // The limit is the highest MIDI controller number. An unnamed 3 becomes "MIDI 3", while an
    // unnamed 200 gives empty text.
    return v <= 127 ? "MIDI " + plain(v) : juce::String();
}
} // namespace

juce::String ParDes::SEP_ModDest(int v)
{
    // The list starts at -1, so from "Bank" at 0 onwards a word's position matches its controller
    // number, as with "Sustain" at 64. The nullptr entries hold the places of unnamed controllers;
    // dropping one would shift each later name by one. From "Pitch" at 128 up to "ChIntKey" at 181
    // there are no gaps.
    if (const char* w = wordAt(
            v, {"NONE",       "Bank",       "Mod Wheel",  "Breath",        nullptr,      "Foot",
                "Port Time",  "Data",       "Volume",     "Balance",       nullptr,      "Pan",
                "Expression", nullptr,      nullptr,      nullptr,         nullptr,      "Control A",
                "Control B",  "Control C",  "Control D",  nullptr,         nullptr,      nullptr,
                nullptr,      nullptr,      nullptr,      nullptr,         nullptr,      nullptr,
                nullptr,      nullptr,      nullptr,      "Bank MSB",      nullptr,      nullptr,
                nullptr,      nullptr,      nullptr,      nullptr,         nullptr,      nullptr,
                nullptr,      nullptr,      nullptr,      nullptr,         nullptr,      nullptr,
                nullptr,      nullptr,      nullptr,      nullptr,         nullptr,      nullptr,
                nullptr,      nullptr,      nullptr,      nullptr,         nullptr,      nullptr,
                nullptr,      nullptr,      nullptr,      nullptr,         nullptr,      "Sustain",
                nullptr,      "Sostenut",   "Soft Ped",   "Legato Sw",     "Freeze",     nullptr,
                nullptr,      nullptr,      nullptr,      nullptr,         nullptr,      nullptr,
                nullptr,      nullptr,      nullptr,      nullptr,         nullptr,      nullptr,
                nullptr,      "Portamento", nullptr,      nullptr,         nullptr,      nullptr,
                nullptr,      nullptr,      "GM Reverb",  nullptr,         "GM Chorus",  nullptr,
                nullptr,      "Data Incr",  "Data Decr",  "NRegParL",      "NRegParM",   "RegParL",
                "RegParM",    nullptr,      nullptr,      nullptr,         nullptr,      nullptr,
                nullptr,      nullptr,      nullptr,      nullptr,         nullptr,      nullptr,
                nullptr,      nullptr,      nullptr,      nullptr,         nullptr,      nullptr,
                nullptr,      "Sound OFF",  "Rst Cntrs",  "Local",         "Notes OFF",  "Poly",
                "Omni",       "Mono ON",    "Mono OFF",   "Pitch",         "Pitch Rev",  "Pitch Up",
                "Pitch Down", "Pressure",   "Tempo",      "Key Num",       "Key Vel",    "Prog Incr",
                "Prog Decr",  "Prog Goto",  "Multi Incr", "Multi Decr",    "Multi GoTo", "Start",
                "Stop",       "Continue",   "Transp Up",  "Transp Down",   "Arp ON",     "Unused",
                "Mute Zn",    "Arp Order",  "Arp Beats",  "Arp Shift",     "Arp Limit",  "Arp Lmt Op",
                "Arp Vel",    "Arp Dur",    "Latch",      "Latch 2",       "Arp Gliss",  "Sus Latch",
                "Panic",      "Solo Zone",  "Unused",     "Unused",        "Unused",     "Unused",
                "Unused",     "Tap Tempo",  "ZB5 Mutes",  "-Arp Shift",    "Shift Patt", "Shift Bank",
                "Vel Patt",   "Vel Bank",   "Vel Fixed",  "Shift Key Num", "Shift Key",  "Shift Key Num+Vel",
                "Favorites",  "ChInt",      "ChIntKey"},
            -1))
        return w;
    // Reached for gaps as well as for values outside the list, since the look-up returns nullptr
    // for both.
    return midiOrEmpty(v);
}

juce::String ParDes::PEPModControl(int v)
{
    // Both values lie below the list's first entry at 1, so without this test they would be shown
    // as controller numbers.
    if (v == -1 || v == 0) return "OFF";
    // These four sit far above the main list, which ends at 132, so they get a short list of their
    // own starting at 252 instead of a long run of gaps. 254 gives the third word, "Slider I + Sw
    // 9".
    if (v >= 252 && v <= 255)
        return listed(v, {"Roll Off", "MPrs+MW", "Slider I + Sw 9", "Soft Pd+ MW"}, 252);
    // Starts at 1 with "Mod Wheel", so "Sustain" again falls on 64. The names differ from those of
    // SEP_ModDest for the same number: 32 is "Chan St" here and "Bank MSB" there, so the two lists
    // can't be merged.
    if (const char* w = wordAt(
            v, {"Mod Wheel", "Breath",    nullptr,     "Foot",       "Port Time", "Data",      "Volume",
                "Balance",   nullptr,     "Pan",       "Expression", nullptr,     nullptr,     nullptr,
                nullptr,     "Control A", "Control B", "Control C",  "Control D", nullptr,     nullptr,
                nullptr,     nullptr,     nullptr,     nullptr,      nullptr,     nullptr,     nullptr,
                nullptr,     nullptr,     nullptr,     "Chan St",    "MPress",    "BMPRESS",   "PWheel",
                "Bi-Mw1",    "AbsPw1",    nullptr,     nullptr,      nullptr,     nullptr,     nullptr,
                "Vol Ctl",   "Bal Ctl",   "Pan Ctl",   "Chan Cnt",   "A Clk4",    "~AClk4",    "BClk4",
                "~BCkl4",    "A CLk2",    "~A Ckl2",   "BCkl2",      "~BCkl2",    "Tempo",     "AClock",
                "~A Clk",    "BClock",    "~ Bckl",    "GPhase1",    "GPhase2",   "GRand1",    "GRand2",
                "Sustain",   "Port Sw",   "Sos Ped",   "Soft Ped",   "Legato Sw", "Frez Pd",   nullptr,
                nullptr,     nullptr,     nullptr,     nullptr,      nullptr,     nullptr,     nullptr,
                nullptr,     nullptr,     "Control E", "Control F",  "Control G", "Control H", nullptr,
                nullptr,     nullptr,     nullptr,     nullptr,      nullptr,     nullptr,     "FX Depth",
                nullptr,     nullptr,     nullptr,     nullptr,      "Note St",   "Key St",    "Key Num",
                "BKeyNum",   "Attvel",    "InvAVel",   "PPress",     "BPPress",   "RelVel",    "B-AVel",
                "VTrig1",    "VTrig2",    "RandV1",    "RandV2",     "ASR1",      "ASR2",      "FUN1",
                "FUN2",      "LFO1",      "LFO1PH",    "LFO2",       "Data+MP",   "FUN 3",     "FUN 4",
                "AMPENV",    "ENV2",      "ENV3",      "Loop St",    "PB Rate",   "Atk State", "Rel Stat",
                "ON",        "-ON",       "GKeyNum",   "GAttVel",    "GLowKey",   "GHiKey"},
            1))
        return w;
    // Gaps such as 3 become "MIDI 3"; 133 to 251 have neither a word nor a controller number and
    // give empty text.
    return midiOrEmpty(v);
}

juce::String ParDes::SEP_Status(int v)
{
    // 1 is "Muted" and 2 is "Active"; 3 and 4 are gaps that give empty text and keep the solo
    // states on 5 and 6.
    return listed(v, {"Muted", "Active", nullptr, nullptr, "Solo + Muted", "Solo"}, 1);
}

juce::String ParDes::MSF_Destin(int v)
{
    // The values add up as bits: 1 for LOCAL, 2 for MIDI, 4 for USB_MIDI. So 5 is "USB_MIDI+LOCAL"
    // and 7 is all three. The order of the words must keep to this, and 0, with no destination,
    // gives empty text.
    return listed(
        v,
        {"LOCAL", "MIDI", "MIDI+LOCAL", "USB_MIDI", "USB_MIDI+LOCAL", "USB_MIDI MIDI", "USB_MIDI+MIDI+LOCAL"},
        1);
}

juce::String ParDes::SEP_BankMode(int v)
{
    return listed(v, {"---", "Ctl 0", "Ctl 32", "Ctl 0/32", "R4100"});
}

juce::String ParDes::SEP_NoteMap(int v)
{
    // The "n of m" words run in groups: 2 and 3 for halves, 4 to 6 for thirds, 7 to 10 for
    // quarters.
    return listed(v, {"OFF", "Linear", "1 of 2", "2 of 2", "1 of 3", "2 of 3", "3 of 3", "1 of 4", "2 of 4",
                      "3 of 4", "4 of 4", "Inverse", "Constant"});
}

juce::String ParDes::SEP_VelCurve(int v)
{
    // The reversed curves aren't at a fixed distance from the plain ones: "Compress" is 2 and its
    // reverse 8, but "Expand" is 3 and its reverse 7.
    return listed(v,
                  {"Linear", "Compress", "Expand", "Crossfade", "Bump", "Rvrs Linear", "Rvrs Expand",
                   "Rvrs Compress", "Rvrs Crossfade"},
                  1);
}

juce::String ParDes::SEP_RSyncZone(int v)
{
    if (v == 0) return "First Available";
    if (v >= 1 && v <= 16) return "Riff " + plain(v);
    if (v == 17) return "Main Seq.";
    // Subtracting 17 makes the arpeggiators count from 1: 18 is "Arp 1" and 33 is "Arp 16".
    if (v >= 18 && v <= 33) return "Arp " + plain(v - 17);
    return listed(v, {"First Riff Avl", "First Arp Avl"}, 34);
}

juce::String ParDes::SEP_RSyncType(int v)
{
    return listed(v, {"-----", "Down Beat", "Any Beat", "DownBeat Wait", "Any Beat Wait", "Start", "Loop",
                      "Stop", "Start Wait", "Loop Wait", "Stop Wait"});
}

juce::String ParDes::SEP_RSrcTrack(int v)
{
    // Tracks are stored from 0 and shown from 1. The value is widened before the addition so that
    // the largest int can't overflow.
    return v == -1 ? juce::String("ALL") : plain(static_cast<long long>(v) + 1);
}

juce::String ParDes::SEP_Rtempo(int v)
{
    // Only -2, -1 and 0 name a tempo source; any other value, above or below, reads "BPM".
    if (const char* w = wordAt(v, {"SEQUENCE", "MULTI", "EXTERNAL"}, -2)) return w;
    return "BPM";
}

juce::String ParDes::SEP_InpCh(int v)
{
    // The tests run upwards and each relies on the ones before it having taken the lower values.
    // Thus 16 is "16 Local + MIDI", 17 is "1 MIDI", and 33 and 34 reach the list.
    if (v <= 0) return "None";
    if (v <= 16) return plain(v) + " Local + MIDI";
    if (v <= 32) return plain(v - 16) + " MIDI";
    return listed(v, {"Any Local + MIDI", "Any MIDI"}, 33);
}

juce::String ParDes::SEP_FXChnRT(int v)
{
    return listed(v, {"PRG", "POST", "PRE"});
}

juce::String ParDes::SEP_ArpLatch(int v)
{
    return listed(v, {"Keys", "Overplay", "Arpeg", "Add", "Auto", "Pedals", "AutoHold", "1NoteAuto",
                      "1NoteAutoLow", "1NoteAutoHi"});
}

juce::String ParDes::SEP_ArpOrder(int v)
{
    return listed(v, {"Played", "Upwards", "Downwards", "UpDown", "UpDown Repeat", "Random", "Shuffle",
                      "Walking", "Simultaneous"});
}

juce::String ParDes::SEP_ArpLimit(int v)
{
    return listed(v,
                  {"Stop", "Reset", "Unipolar", "Bipolar", "Float Reset", "Float Unipolar", "Float Bipolar"});
}

juce::String ParDes::SEP_ArpVel(int v)
{
    // Three numbered families follow the seven words at 0 to 6, each counted from 1: 7 is
    // "Human1", 11 is "Chimp1", and 23 is "MissNotes9".
    if (v >= 7 && v <= 10) return "Human" + plain(v - 6);
    if (v >= 11 && v <= 14) return "Chimp" + plain(v - 10);
    if (v >= 15 && v <= 23) return "MissNotes" + plain(v - 14);
    return listed(v, {"First", "Played", "Last", "Aftertouch", "MIDI 109", "Fixed", "Pattern"});
}

juce::String ParDes::SEP_DurationPattern(int v)
{
    // -1 and 0 both read "NONE", so the text can't be turned back into one value. The words end
    // with "16 Short" at 7.
    if (const char* w = wordAt(v,
                               {"NONE", "NONE", "Long-Short", "Long-2Short", "Long-3Short", "6 Short",
                                "8 Short", "12 Short", "16 Short"},
                               -1))
        return w;
    // Unlike most lists here, an unlisted value stays visible as its number, so 8 is shown as "8".
    return plain(v);
}
