#include "model/ParDes.h"

#include "model/NumberText.h"
#include "model/ParDesWords.h"

using NumberText::plain;
using ParDesWords::listed;

juce::String ParDes::KeyListCol(int note, int octaveOfNoteZero)
{
    // Truncating division on purpose: a negative note that is not a whole
    // octave has no name, only its octave.
    const int octave = note / 12;
    const int step = note - 12 * octave;
    const char* name =
        step < 0
            ? ""
            : ParDesWords::wordAt(step, {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"});
    return name + plain(static_cast<long long>(octave) + octaveOfNoteZero);
}

juce::String ParDes::Captions_MIX(int code)
{
    if (const char* c = ParDesWords::wordAt(code,
                                            {"Insert", "Insert Out", "FX Alloc", "AUX 1 FXC", "Aux 1 Level",
                                             "AUX 1 Out", "AUX 2 FXC", "Aux 2 Level", "AUX 2 Out", "Pan",
                                             "Level", "Program", "Solo", "Mute"},
                                            200))
        return c;
    return "Index " + plain(code);
}

juce::String ParDes::Captions_EQC(int code)
{
    return listed(
        code,
        {"EQ In/Out",       "EQ Out Gain",      "EQ Bass Freq",     "EQ Bass Gain",     "EQ Treb Gain",
         "EQ Treb Freq",    "EQ Mid1 Gain",     "EQ Mid1 Freq",     "EQ Mid1 Width",    "EQ Mid2 Gain",
         "EQ Mid2 Freq",    "EQ Mid2 Width",    "EQ Mid3 Gain",     "EQ Mid3 Freq",     "EQ Mid3 Width",
         "Cmp In/Out",      "Cmp SC Input",     "Cmp Fdbk Com Prs", "Cmp Out Gain",     "Cmp ComPrsChar",
         "Cmp Crossover 1", "Cmp Crossover 2",  "Cmp LB Attack",    "Cmp LB Release",   "Cmp LB Smth",
         "Cmp LB Ratio",    "Cmp LB Threshold", "Cmp LB MakeUp",    "Cmp MB Attack",    "Cmp MB Release",
         "Cmp MB Smth",     "Cmp MB Ratio",     "Cmp MB Threshold", "Cmp MB MakeUp",    "Cmp HB Attack",
         "Cmp HB Release",  "Cmp HB Smth",      "Cmp HB Ratio",     "Cmp HB Threshold", "Cmp HB MakeUp",
         "EQ-Cmp Order",    "EQ-Cmp Bypass",    "EQ-Cmp Mode"},
        500);
}

juce::String ParDes::Captions_SYS(int code)
{
    return listed(code,
                  {"Playing Mode", "Multi", "AUX 1 Override", "AUX 1 Ovr On/Off", "AUX 1 Ovr Mod",
                   "AUX 2 Override", "AUX 2 Ovr On/Off", "AUX 2 Ovr Mod"},
                  400);
}

juce::String ParDes::Captions_KON(int code)
{
    if (code >= 300 && code <= 308)
        return "Slider " + juce::String::charToString(static_cast<juce::juce_wchar>('A' + code - 300));
    if (code == 310) return "Arp Sw";
    if (code == 311) return "Sw Sw";
    return "Index " + plain(code);
}
