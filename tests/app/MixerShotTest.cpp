/*
 * Renders the mixer panel off screen with sixteen channels of differing values and, when an
 * environment variable names a file, saves the picture there as a PNG. The parameters go into the
 * processor first, the mixer's Get_GUI follows, and the meters are then set on the channels
 * directly.
 */
#include "app/ChMixerComp.h"

#include "TempAppFolder.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The mixer on the main window's backdrop, in the main area of a 1024 x 768
// window, with programs, levels and notes on its channels.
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

    // Held by reference, so the mixer has to outlive the backdrop; the test declares it first.
    ChMixerComp& mixer;
};
} // namespace

TEST(MixerShot, PaintsSixteenStrips)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"mixer_shot"};
    PlugQSAudioProcessor processor;
    ChMixerComp mixer(processor);
    for (int c = 0; c < 16; ++c)
    {
        // The values spread with c so that the strips differ: channel 0 gets 1, -40 and -64,
        // channel 15 gets 556, 20 and 56.
        processor.PARAM_CHANGE(AutoParamTable::ChannelRow(c, 11), 1 + 37 * c, false, false, false, false);
        processor.PARAM_CHANGE(AutoParamTable::ChannelRow(c, 10), -40 + 4 * c, false, false, false, false);
        processor.PARAM_CHANGE(AutoParamTable::ChannelRow(c, 9), -64 + 8 * c, false, false, false, false);
    }
    mixer.Get_GUI();
    for (int c = 0; c < 16; ++c) mixer.channels[c]->meter.setValue(8 * c);
    MixerBackdrop backdrop(mixer);
    const auto img = snapshot(backdrop);
    if (const char* out = std::getenv("CQS_MIXER_SHOT"))
    {
        juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(out);
        // FileOutputStream appends to an existing file, so an old picture has to go first.
        file.deleteFile();
        juce::FileOutputStream stream(file);
        ASSERT_TRUE(stream.openedOk());
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(img, stream));
    }
}
