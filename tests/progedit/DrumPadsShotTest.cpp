#include "DrumPadFixtures.h"
#include "widgets/KitLookAndFeel.h"

#include <gtest/gtest.h>

using drumtest::DrumPadsTest;
using F = i_DK_Config;

namespace
{
// The kit view with its settings strip laid over the band above the pads,
// as a screen showing them would place it.
class KitWithStrip : public juce::Component
{
public:
    KitWithStrip(i_DrumPads& v, i_DK_Config& s)
    {
        setSize(v.getWidth(), v.getHeight());
        addAndMakeVisible(v);
        addAndMakeVisible(s);
        s.setTopLeftPosition(0, 0);
    }
};
} // namespace

// Painted headless; set CQS_DRUMPADS_SHOT to a file name to keep the picture.
TEST_F(DrumPadsTest, DrumPadsShot)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    auto& v = view();
    v.set_DK_Name(0, "Studio Kit");
    v.set_PAD_Name(0, 5, "Crash");
    v.set_PAD_NoteNo(0, 5, 49);
    v.set_PAD_velStatic(0, 5, 1);
    v.set_PAD_VelLo(0, 5, 40);
    v.set_PAD_VelHi(0, 5, 120);
    i_DK_Config strip;
    v.setConfig(true, &strip);
    v.DisplayConfig(0, 5);
    const int sounding[] = {0, 8};
    for (int p : sounding) v.pads[p]->NoteON(10);
    KitWithStrip screen(v, strip);
    const auto img = snapshot(screen);

    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    // The strip: captions above the fields, the values in them, LEARN and
    // the mode button.
    for (auto area : {juce::Rectangle<int>(96, 0, 160, 20), juce::Rectangle<int>(270, 0, 100, 20),
                      juce::Rectangle<int>(460, 0, 100, 20), juce::Rectangle<int>(590, 0, 90, 20),
                      juce::Rectangle<int>(790, 0, 190, 20)})
        EXPECT_GT(countPixels(img, area, light), 10) << area.toString();
    for (int f : {F::KitName, F::PadName, F::Note, F::Velocity, F::VelocityLow, F::VelocityHigh, F::Left,
                  F::Top, F::Width, F::Height})
        EXPECT_GT(countPixels(img, strip.fields[f]->getBounds().reduced(2), light), 6) << f;
    EXPECT_GT(countPixels(img, {20, 20, 60, 18}, light), 6);
    EXPECT_GT(countPixels(img, {510, 20, 60, 18}, light), 6);

    // Twelve pads in two rows; the sounding ones lit.
    const juce::Colour backdrop(i_DmPad::backdrop);
    for (int p = 0; p < 12; ++p)
    {
        SCOPED_TRACE(p);
        const auto pad = v.pads[p]->getBounds();
        EXPECT_NE(img.getPixelAt(pad.getCentreX(), pad.getCentreY()), backdrop);
        const bool lit = p == 0 || p == 8;
        const auto c = img.getPixelAt(pad.getCentreX(), pad.getCentreY());
        EXPECT_EQ(c.getBlue() > c.getRed() + 40, lit);
        // The gaps between the pads show the backdrop.
        EXPECT_EQ(img.getPixelAt(pad.getRight() + 10, pad.getCentreY()), backdrop);
    }
    EXPECT_EQ(img.getPixelAt(100, 200), backdrop);

    EXPECT_TRUE(keepPicture(img, "CQS_DRUMPADS_SHOT"));
    for (int p : sounding) v.pads[p]->NoteOFF();
}
