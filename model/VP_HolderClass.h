#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Per MIDI channel, the controllers that drive each of four subsystems: the
// program (Synth), its Insert chain and its Aux 1 and Aux 2 chains. Rebuilt from
// the decoded virtual parameters whenever a channel's program or chain changes.
class VP_HolderClass
{
public:
    static constexpr int channels = 16;
    static constexpr int slotsPerChannel = 128;
    // The counts are signed bytes, so a list holds at most 127 controllers.
    static constexpr int maxCount = 127;

    using Counts = std::array<juce::int8, channels>;
    using List = std::array<juce::uint8, channels * slotsPerChannel>;

    int get_vpPRG(int ch, int k) const { return entry(listPRG, ch, k); }
    int get_vpINS(int ch, int k) const { return entry(listINS, ch, k); }
    int get_vpAX1(int ch, int k) const { return entry(listAX1, ch, k); }
    int get_vpAX2(int ch, int k) const { return entry(listAX2, ch, k); }

    // Appends cc to the channel's list and writes the text and value into entry
    // base + cc of the given row columns. Ignored for a channel outside 0-15 or
    // a full list; a column entry outside its column is not written.
    void add_vpPRG(int ch, int cc, int value, const juce::String& text, juce::Array<int>& values,
                   juce::StringArray& captions, int base)
    {
        add(countPRG, listPRG, ch, cc, value, text, values, captions, base);
    }
    void add_vpINS(int ch, int cc, int value, const juce::String& text, juce::Array<int>& values,
                   juce::StringArray& captions, int base)
    {
        add(countINS, listINS, ch, cc, value, text, values, captions, base);
    }
    void add_vpAX1(int ch, int cc, int value, const juce::String& text, juce::Array<int>& values,
                   juce::StringArray& captions, int base)
    {
        add(countAX1, listAX1, ch, cc, value, text, values, captions, base);
    }
    void add_vpAX2(int ch, int cc, int value, const juce::String& text, juce::Array<int>& values,
                   juce::StringArray& captions, int base)
    {
        add(countAX2, listAX2, ch, cc, value, text, values, captions, base);
    }

    Counts countPRG{}, countINS{}, countAX1{}, countAX2{};
    List listPRG{}, listINS{}, listAX1{}, listAX2{};

private:
    static int entry(const List& list, int ch, int k);
    static void add(Counts& counts, List& list, int ch, int cc, int value, const juce::String& text,
                    juce::Array<int>& values, juce::StringArray& captions, int base);
};
