#include "keyboard/kontrols.h"

#include "TempAppFolder.h"
#include "base/PanelId.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// The controllers panel without MIDI ports: layout, the channel it shows,
// the rows it follows and the miniatures.
namespace
{
using APT = AutoParamTable;

class KontrolsTest : public testing::Test
{
protected:
    void SetUp() override { panel.SetPosition(16, 64, 1024, 684); }

    void set(int row, int value) { processor.PARAM_CHANGE(row, value, false, false, false, false); }
    std::array<juce::int8, KontrolClass::itemCount> miniature(int c) { return panel.miniatures[c]->values; }

    cqstest::TempAppFolder folder{"controllers"};
    PlugQSAudioProcessor processor;
    MidiCntrState& state = processor.cntrState;
    kontrols panel{&processor};
};

constexpr int panelControllers[9] = {12, 13, 22, 23, 24, 25, 26, 27, 28};
} // namespace

// With a panel 1024 wide the content sits at (37, 20).
TEST_F(KontrolsTest, TheContentIsCentredInTheWidth)
{
    EXPECT_EQ(panel.offsetX, 37);
    EXPECT_EQ(panel.offsetY, 20);
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(16, 64, 1024, 684));
    ASSERT_EQ(panel.controls.size(), 9);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(panel.controls[k]->getBounds(), juce::Rectangle<int>(227 + 60 * k, 62, 40, 178)) << k;
    for (int n = 0; n < 16; ++n)
    {
        EXPECT_EQ(panel.channelButtons[n]->getBounds(),
                  juce::Rectangle<int>(777 + 46 * (n % 4), 80 + 36 * (n / 4), 44, 36))
            << n;
        EXPECT_EQ(panel.channelButtons[n]->caption, juce::String(n + 1));
        const int rowY[] = {260, 356, 452, 544};
        EXPECT_EQ(panel.miniatures[n]->getBounds(),
                  juce::Rectangle<int>(37 + 239 * (n % 4), 20 + rowY[n / 4], 230, 80))
            << n;
    }
    EXPECT_EQ(panel.pitchWheel->getBounds(), juce::Rectangle<int>(97, 110, 33, 130));
    EXPECT_EQ(panel.modWheel->getBounds(), juce::Rectangle<int>(157, 110, 33, 130));

    // A narrower panel moves everything from the stored places, not again
    // from the last ones.
    panel.SetPosition(16, 64, 990, 684);
    EXPECT_EQ(panel.offsetX, 20);
    EXPECT_EQ(panel.controls[0]->getBounds(), juce::Rectangle<int>(210, 62, 40, 178));
    EXPECT_EQ(panel.channelButtons[0]->getPosition(), juce::Point<int>(760, 80));
}

TEST_F(KontrolsTest, SliderRowsOfEachChannel)
{
    for (int c = 0; c < 16; ++c)
        for (int k = 0; k < 9; ++k)
        {
            const int row = 256 + 128 * c + panelControllers[k];
            EXPECT_EQ(kontrols::GetPANELcntIndex(c, row), k);
            EXPECT_EQ(kontrols::GetPANELcntIndex((c + 1) % 16, row), -1);
        }
    EXPECT_EQ(kontrols::GetPANELcntIndex(0, 256 + 7), -1);
    EXPECT_EQ(kontrols::GetPANELcntIndex(0, 11), -1);
    EXPECT_EQ(kontrols::GetPANELcntIndex(0, -1), -1);
}

// Showing a channel lights its button, binds the faders to its rows and
// shows their values and its stored wheel positions.
TEST_F(KontrolsTest, ChangeChannelBindsTheFadersToTheChannel)
{
    EXPECT_EQ(panel.channel, 0);
    EXPECT_TRUE(panel.channelButtons[0]->value);
    for (int k = 0; k < 9; ++k) set(256 + 128 * 8 + panelControllers[k], 10 * k + 3);
    panel.Wheel_Pb_Change(8, 100);
    panel.Wheel_Md_Change(8, 33);
    EXPECT_EQ(panel.pitchWheel->value, 64.0f);

    panel.ChangeChannel(8);
    EXPECT_EQ(panel.channel, 8);
    for (int n = 0; n < 16; ++n) EXPECT_EQ(panel.channelButtons[n]->value, n == 8) << n;
    for (int k = 0; k < 9; ++k)
    {
        const auto& fader = *panel.controls[k];
        const int row = 256 + 128 * 8 + panelControllers[k];
        EXPECT_EQ(fader.id, row);
        EXPECT_EQ(fader.group, APT::groupController);
        EXPECT_EQ(fader.sub, 8);
        EXPECT_EQ(fader.value, 10 * k + 3);
        EXPECT_EQ(fader.valueText, juce::String(10 * k + 3));
    }
    EXPECT_EQ(panel.pitchWheel->value, 100.0f);
    EXPECT_EQ(panel.modWheel->value, 33.0f);

    // A channel outside 0-15 is no channel.
    panel.ChangeChannel(16);
    panel.ChangeChannel(-1);
    EXPECT_EQ(panel.channel, 8);
}

// A button or a miniature picks its channel.
TEST_F(KontrolsTest, ButtonsAndMiniaturesPickTheChannel)
{
    auto& button = *panel.channelButtons[4];
    button.mouseDown(mouseAt(button, 10, 10));
    EXPECT_TRUE(pumpUntil([&] { return panel.channel == 4; }));
    auto& miniature = *panel.miniatures[11];
    miniature.mouseDown(mouseAt(miniature, 100, 40));
    EXPECT_TRUE(pumpUntil([&] { return panel.channel == 11; }));
    EXPECT_TRUE(panel.channelButtons[11]->value);
    EXPECT_FALSE(panel.channelButtons[4]->value);
}

// Slider rows reach the faders when their channel is shown and always their
// channel's miniature; other rows change nothing.
TEST_F(KontrolsTest, ParameterChangeFollowsSliderRowsOnly)
{
    const auto before = [&]
    {
        std::vector<std::array<juce::int8, 13>> all;
        for (int c = 0; c < 16; ++c) all.push_back(miniature(c));
        return all;
    };
    const auto faders = [&]
    {
        std::vector<int> v;
        for (auto* f : panel.controls) v.push_back(f->value);
        return v;
    };

    // Controller 7 of any channel, a channel row, a system row, no row.
    const auto m0 = before();
    const auto f0 = faders();
    for (int row : {256 + 7, 256 + 128 * 2 + 7, 11, 3, 2305, -4, 5000}) panel.Parameter_Change(row, 90);
    EXPECT_EQ(before(), m0);
    EXPECT_EQ(faders(), f0);

    // Controller 26 of channel 3 while channel 1 is shown: slider 6 of
    // channel 3's miniature only.
    panel.Parameter_Change(256 + 128 * 2 + 26, 77);
    auto expected = m0;
    expected[2][6] = 77;
    EXPECT_EQ(before(), expected);
    EXPECT_EQ(faders(), f0);

    // On the channel shown, the fader too.
    panel.Parameter_Change(256 + 26, 55);
    EXPECT_EQ(panel.controls[6]->value, 55);
    EXPECT_EQ(panel.controls[6]->valueText, "55");
    EXPECT_EQ(miniature(0)[6], 55);
}

TEST_F(KontrolsTest, GetGuiRefreshesEveryChannelsSliders)
{
    for (int c = 0; c < 16; ++c)
        for (int k = 0; k < 9; ++k) set(256 + 128 * c + panelControllers[k], (c * 9 + k) % 128);
    panel.Get_GUI();
    for (int c = 0; c < 16; ++c)
        for (int k = 0; k < 9; ++k) EXPECT_EQ(miniature(c)[static_cast<size_t>(k)], (c * 9 + k) % 128);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(panel.controls[k]->value, k);
    // The wheels are not the table's.
    EXPECT_EQ(miniature(0)[11], 64);
    EXPECT_EQ(miniature(0)[12], 0);
}

TEST_F(KontrolsTest, WheelValuesFromElsewhere)
{
    panel.Wheel_Pb_Change(0, 90);
    panel.Wheel_Md_Change(0, 20);
    EXPECT_EQ(panel.pitchWheel->value, 90.0f);
    EXPECT_EQ(panel.modWheel->value, 20.0f);
    EXPECT_EQ(miniature(0)[11], 90);
    EXPECT_EQ(miniature(0)[12], 20);

    // Another channel: its miniature only.
    panel.Wheel_Pb_Change(5, 3);
    panel.Wheel_Md_Change(5, 127);
    EXPECT_EQ(panel.pitchWheel->value, 90.0f);
    EXPECT_EQ(panel.modWheel->value, 20.0f);
    EXPECT_EQ(miniature(5)[11], 3);
    EXPECT_EQ(miniature(5)[12], 127);

    for (int c : {-1, 16, 100})
    {
        panel.Wheel_Pb_Change(c, 1);
        panel.Wheel_Md_Change(c, 1);
    }
    EXPECT_EQ(panel.pitchWheel->value, 90.0f);
}

// A fader's mouse wheel proposes a step (code 7), which the panel drops.
TEST_F(KontrolsTest, TheMouseWheelDoesNotMoveAFader)
{
    set(256 + 12, 40);
    panel.ChangeChannel(0);
    auto& fader = *panel.controls[0];
    fader.mouseWheelMove(mouseAt(fader, 10, 10), wheelStep(1.0f));
    settle();
    EXPECT_TRUE(fader.events.isEmpty());
    EXPECT_EQ(fader.value, 40);
    const juce::ScopedLock sl(state.stateLock);
    EXPECT_EQ(state.autoParam.Value(256 + 12), 40);
}

// Showing records the panel; a second show keeps the history; hiding parks
// it and a restore brings it back where it was.
TEST_F(KontrolsTest, ShowHideAndRestore)
{
    state.currentPanel = PanelId::mixer;
    panel.ShowMe();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(state.currentPanel, PanelId::controllers);
    EXPECT_EQ(state.previousPanel, PanelId::mixer);
    panel.ShowMe();
    EXPECT_EQ(state.previousPanel, PanelId::mixer);

    panel.HideMe();
    panel.HideMe();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(-2000, -2000, 50, 50));
    state.currentPanel = PanelId::programSelector;
    panel.RestoreMe();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(16, 64, 1024, 684));
    EXPECT_EQ(state.currentPanel, PanelId::controllers);
    EXPECT_EQ(state.previousPanel, PanelId::programSelector);
}

// The miniature: where its thumbs stand and how many lamps are lit.
TEST(KontrolClass, LampFramesAndThumbs)
{
    const std::pair<int, int> frames[] = {{-3, 0},  {0, 0},   {1, 0},   {2, 1},   {14, 1}, {15, 2},
                                          {28, 2},  {29, 3},  {56, 4},  {57, 5},  {98, 7}, {99, 8},
                                          {112, 8}, {113, 9}, {126, 9}, {127, 10}};
    for (auto [v, f] : frames) EXPECT_EQ(KontrolClass::LampFrame(v), f) << v;

    KontrolClass mini(2);
    mini.SetPosition(1.0f, 10, 20);
    EXPECT_EQ(mini.getBounds(), juce::Rectangle<int>(10, 20, 230, 80));
    EXPECT_EQ(mini.values[11], 64);
    mini.Parameter_Change(13, 5);
    mini.Parameter_Change(-1, 5);
    mini.Parameter_Change(4, 127);
    EXPECT_EQ(mini.values[4], 127);

    // A slider at 127 has its thumb (15 high) at y 17, at 0 at y 51: the
    // pictures differ there and nowhere else in the thumb's column.
    mini.Parameter_Change(0, 0);
    const auto low = snapshot(mini);
    mini.Parameter_Change(0, 127);
    const auto high = snapshot(mini);
    bool top = false, bottom = false;
    for (int y = 0; y < 80; ++y)
        for (int x = 47; x < 53; ++x)
        {
            if (low.getPixelAt(x, y) == high.getPixelAt(x, y)) continue;
            EXPECT_TRUE((y >= 17 && y < 32) || (y >= 51 && y < 66)) << x << ", " << y;
            top = top || y < 32;
            bottom = bottom || y >= 51;
        }
    EXPECT_TRUE(top);
    EXPECT_TRUE(bottom);
}
