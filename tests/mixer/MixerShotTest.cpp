#include "mixer/ChMixerComp.h"

#include "TempAppFolder.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/TextProbe.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using APT = AutoParamTable;

// The mixer in the main area of a 1024 x 768 window, on the window's
// backdrop. Painted headless; set CQS_MIXER_SHOT to a file name to keep the
// picture.
class MixerBackdrop : public juce::Component
{
public:
    explicit MixerBackdrop(ChMixerComp& m) : mixer(m)
    {
        setSize(992, 640);
        addAndMakeVisible(mixer);
        mixer.SetPosition(0, 0, getWidth(), getHeight());
        mixer.ShowMe();
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff191919)); }

    ChMixerComp& mixer;
};

// A mix in progress: a program, a fader, a pan and a note on every channel.
constexpr int faders[16] = {-6, -3, -10, -12, -8, -4, 0, -20, -15, -9, -5, -18, -7, -11, 6, -2};
constexpr int pans[16] = {0, -20, 20, -40, 40, 0, -10, 10, -64, 64, 0, -30, 30, 0, -5, 5};
constexpr int notes[16] = {96, 110, 70, 0, 88, 45, 120, 0, 64, 30, 100, 0, 0, 76, 52, 20};
} // namespace

TEST(MixerShot, SixteenLegibleStripsSideBySide)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"mixer_shot"};
    PlugQSAudioProcessor processor;
    ChMixerComp mixer(processor);
    for (int c = 0; c < 16; ++c)
    {
        processor.PARAM_CHANGE(APT::ChannelRow(c, 11), 1 + 37 * c, false, false, false, false);
        processor.PARAM_CHANGE(APT::ChannelRow(c, 10), faders[c], false, false, false, false);
        processor.PARAM_CHANGE(APT::ChannelRow(c, 9), pans[c], false, false, false, false);
    }
    mixer.Get_GUI();
    for (int c = 0; c < 16; ++c) mixer.channels[c]->meter.setValue(notes[c]);
    MixerBackdrop backdrop(mixer);
    const auto img = snapshot(backdrop);

    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    const int offset = mixer.stripOffset;
    EXPECT_EQ(offset, 9);
    for (int n = 0; n < 16; ++n)
    {
        SCOPED_TRACE(n);
        const int x = offset + 61 * n;
        const auto& strip = *mixer.channels[n];
        EXPECT_EQ(strip.getBounds(), juce::Rectangle<int>(x, 62, 58, 564));
        // Captions: the channel, the program number, the sections, the fader
        // value and the category, each within its strip.
        for (auto area :
             {juce::Rectangle<int>(x, 2, 58, 14), juce::Rectangle<int>(x + 4, 19, 50, 14),
              juce::Rectangle<int>(x, 62 + 6, 58, 12), juce::Rectangle<int>(x, 62 + 48, 58, 12),
              juce::Rectangle<int>(x, 62 + 264, 58, 14), juce::Rectangle<int>(x, 62 + 354, 58, 16),
              juce::Rectangle<int>(x, 62 + 528, 58, 12), juce::Rectangle<int>(x, 62 + 547, 58, 16)})
            EXPECT_GT(countPixels(img, area, light), 8) << area.toString();
        // Nothing spills into the gap between the strips below the header.
        if (n < 15)
        {
            EXPECT_EQ(countPixels(img, {x + 58, 62, 3, 564}, light), 0);
        }
        // The meter is lit as high as the last note, the fader's lamps beside it.
        const auto meter = strip.meter.getBounds() + strip.getPosition();
        EXPECT_EQ(countPixels(img, meter.withTrimmedTop(1).withTrimmedBottom(1).withWidth(3).translated(1, 0),
                              [](juce::Colour c) { return brightness(c) > 40.0f; }) > 0,
                  notes[n] > 0);
        EXPECT_EQ(strip.controls[10]->value, faders[n]);
    }

    EXPECT_TRUE(keepPicture(img, "CQS_MIXER_SHOT"));
}

// A musician reads every program's name in the header slot of its channel:
// each line whole, none cut at the slot's edge or shortened with an ellipsis.
TEST(MixerShot, EveryFactoryProgramNameShowsWholeInItsSlot)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"mixer_names"};
    PlugQSAudioProcessor processor;
    ChMixerComp mixer(processor);
    auto& bank = *processor.cntrState.qn8.programBank;
    auto& slot = *mixer.header.slots[0];
    int shown = 0;
    for (int n = 1; n <= 1024; ++n)
    {
        const auto name = bank.GETNAME(n, 0);
        if (name.trim().isEmpty()) continue;
        slot.SetMe(juce::String(n).paddedLeft('0', 4), name);
        const TextProbe probe(slot);
        for (const auto& line : {slot.nameLine1, slot.nameLine2})
        {
            if (line.trim().isEmpty()) continue;
            SCOPED_TRACE(name);
            ASSERT_TRUE(probe.ShowsWhole(line)) << line;
            EXPECT_LE(probe.Find(line)->getRight(), static_cast<float>(slot.getWidth() - 1)) << line;
        }
        ++shown;
    }
    EXPECT_GT(shown, 900);
}
