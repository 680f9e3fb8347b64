#include "OrganFixtures.h"
#include "link/MidiCntrState.h"

using namespace progedit;

namespace
{
using APT = AutoParamTable;

class Drawbars : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        panel = std::make_unique<B3drawers>(*state, changer);
    }
    void TearDown() override
    {
        panel.reset();
        EditorTest::TearDown();
    }

    int tableValue(int row)
    {
        const juce::ScopedLock sl(state->stateLock);
        return state->autoParam.Value(row);
    }
    void setTableValue(int row, int v)
    {
        const juce::ScopedLock sl(state->stateLock);
        state->autoParam.SetValue(row, v);
    }
    std::vector<int> shown() const
    {
        std::vector<int> v;
        for (auto* bar : panel->drawbars) v.push_back(bar->value);
        return v;
    }
    juce::Array<juce::uint64> queuedParams()
    {
        juce::Array<juce::uint32> states;
        juce::Array<juce::uint64> params;
        state->TakeQueues(states, params);
        return params;
    }

    RecordingChanger changer;
    std::unique_ptr<B3drawers> panel;
};

juce::Image picture(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}
} // namespace

// Nine drawbars 60 pixels apart, each bound to the controller row of its
// controller on channel 1 and showing its own picture.
TEST_F(Drawbars, BuildsNineDrawbarsOnTheFirstChannelsRows)
{
    EXPECT_EQ(panel->getBounds(), juce::Rectangle<int>(0, 0, 944, 600));
    EXPECT_TRUE(panel->isOpaque());
    ASSERT_EQ(panel->drawbars.size(), 9);
    const auto brown = picture(ZivResorArt::drawbar_brown_png, ZivResorArt::drawbar_brown_pngSize);
    const auto white = picture(ZivResorArt::drawbar_white_png, ZivResorArt::drawbar_white_pngSize);
    const auto black = picture(ZivResorArt::drawbar_black_png, ZivResorArt::drawbar_black_pngSize);
    const juce::Image pictures[] = {brown, brown, white, white, black, white, black, black, white};
    for (int j = 0; j < 9; ++j)
    {
        SCOPED_TRACE(j);
        const auto& bar = *panel->drawbars[j];
        EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(190 + 60 * j, 24, 35, 178));
        EXPECT_EQ(bar.type, ZivContDrawbar);
        EXPECT_EQ(std::make_pair(bar.minimum, bar.maximum), std::make_pair(0, 127));
        EXPECT_TRUE(bar.isVisible());
        EXPECT_TRUE(bar.pictures[0] == pictures[j]);
        EXPECT_EQ(bar.id, MidiCntrState::sliderRows[static_cast<size_t>(j)]);
        EXPECT_EQ(bar.id, drawbarRow(0, j));
        EXPECT_EQ(bar.group, APT::groupController);
        EXPECT_EQ(bar.sub, 0);
    }
    EXPECT_EQ(panel->channel, 0);
}

// UpdateMe shows the registration the program's VPT holds and stores it in
// the drawbars' rows, without sending or telling the screens.
TEST_F(Drawbars, ShowTheProgramsRegistration)
{
    struct Case
    {
        const char* what;
        std::vector<ProgramFixtures::VptEntry> vpt;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"two drawbars in the table",
         {entry(12, 40), entry(22, 90), entry(80, 5), entry(81, 6)},
         {40, 0, 90, 0, 0, 0, 0, 0, 0}},
        {"every drawbar",
         {entry(12, 1), entry(13, 2), entry(22, 3), entry(23, 4), entry(24, 5), entry(25, 6), entry(26, 7),
          entry(27, 8), entry(28, 9)},
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a value above 127 shows 127",
         {entry(13, 200), entry(80, 0), entry(81, 0), entry(82, 0)},
         {0, 127, 0, 0, 0, 0, 0, 0, 0}},
        {"the first of two entries counts",
         {entry(12, 10), entry(12, 99), entry(80, 0), entry(81, 0)},
         {10, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the last entry counts",
         {entry(80, 1), entry(81, 2), entry(82, 3), entry(28, 77)},
         {0, 0, 0, 0, 0, 0, 0, 0, 77}},
        {"controllers 0 and above 127 are no drawbar's",
         {{1, 12, 50, 0}, {1, 13, 60, 140}, {1, 22, 70, 22}, entry(81, 0)},
         {0, 0, 70, 0, 0, 0, 0, 0, 0}},
        {"no table", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        load(*state, 4, organProgram(c.vpt));
        for (int j = 0; j < 9; ++j) setTableValue(drawbarRow(4, j), 55);
        queuedParams();
        panel->UpdateMe(4);
        EXPECT_EQ(shown(), c.expected);
        for (int j = 0; j < 9; ++j)
        {
            EXPECT_EQ(tableValue(drawbarRow(4, j)), c.expected[static_cast<size_t>(j)]) << j;
            EXPECT_EQ(panel->drawbars[j]->valueText, juce::String(c.expected[static_cast<size_t>(j)])) << j;
        }
        EXPECT_TRUE(changer.calls.empty());
        EXPECT_TRUE(queuedParams().isEmpty());
    }
}

// The drawbars follow the shown channel: its rows, with their values.
TEST_F(Drawbars, BindToTheShownChannel)
{
    load(*state, 4, organProgram({entry(22, 90), entry(80, 0), entry(81, 0), entry(82, 0)}));
    panel->UpdateMe(4);
    const auto& eight = *panel->drawbars[2];
    EXPECT_EQ(eight.id, 4 * 128 + 278);
    EXPECT_EQ(eight.id, 790);
    EXPECT_EQ(eight.sub, 4);
    EXPECT_EQ(eight.group, APT::groupController);
    EXPECT_EQ(panel->channel, 4);

    // Binding alone shows what the rows hold.
    setTableValue(drawbarRow(7, 0), 33);
    panel->ChangeChannel(7);
    EXPECT_EQ(panel->drawbars[0]->id, drawbarRow(7, 0));
    EXPECT_EQ(panel->drawbars[0]->value, 33);
    EXPECT_EQ(panel->drawbars[0]->valueText, "33");
    EXPECT_EQ(panel->drawbars[2]->value, tableValue(drawbarRow(7, 2)));

    for (int bad : {-1, 16})
    {
        panel->ChangeChannel(bad);
        panel->UpdateMe(bad);
        EXPECT_EQ(panel->channel, 7);
        EXPECT_EQ(panel->drawbars[0]->id, drawbarRow(7, 0));
    }
}

// A row change moves the drawbar bound to it while its channel is shown;
// another channel's row, a row that is no drawbar's and no row at all move
// nothing.
TEST_F(Drawbars, EchoOnlyTheShownChannelsRows)
{
    load(*state, 4, organProgram({}));
    panel->UpdateMe(4);
    panel->Parameter_Change(drawbarRow(4, 5), 33);
    EXPECT_EQ(panel->drawbars[5]->value, 33);
    EXPECT_EQ(panel->drawbars[5]->valueText, "33");

    const auto before = shown();
    for (int row :
         {drawbarRow(5, 5), drawbarRow(3, 2), APT::CcRow(4, 7), APT::ChannelRow(4, 1), -1, APT::numRows})
    {
        SCOPED_TRACE(row);
        panel->Parameter_Change(row, 99);
        EXPECT_EQ(shown(), before);
    }
}

// A drag goes up as the host-parameter road asks: stored, sent, queued for
// the screens, the host not told; the drawbar shows it at once. The wheel
// moves nothing.
TEST_F(Drawbars, ADragChangesTheRowThroughTheProcessor)
{
    load(*state, 4, organProgram({}));
    panel->UpdateMe(4);
    auto& eight = *panel->drawbars[2];
    dragDrawbar(eight, 44);
    eight.dispatchPendingMessages();
    EXPECT_EQ(changer.calls, (std::vector<ParamCall>{{790, 100, true, false, true}}));
    EXPECT_EQ(eight.value, 100);
    EXPECT_TRUE(eight.events.isEmpty());

    changer.calls.clear();
    eight.mouseWheelMove(mouseAt(eight, 17, 60), wheelStep(1.0f));
    eight.dispatchPendingMessages();
    EXPECT_TRUE(changer.calls.empty());
    EXPECT_TRUE(eight.events.isEmpty());

    // A move still bound to another channel is applied to its own row but
    // not shown here.
    eight.events.add(MakeEventWord(ZivContCode::drag, drawbarRow(3, 2), APT::groupController, 3, 20));
    eight.sendChangeMessage();
    eight.dispatchPendingMessages();
    EXPECT_EQ(changer.calls, (std::vector<ParamCall>{{drawbarRow(3, 2), 20, true, false, true}}));
    EXPECT_EQ(eight.value, 100);
}

// The footages in light blue over each drawbar, the rail they hang from,
// and the editor's colour under the rack.
TEST_F(Drawbars, PaintTheirFootagesOverTheRail)
{
    const auto img = snapshot(*panel);
    const auto blue = [](juce::Colour c)
    { return std::abs(c.getRed() - 0x68) < 40 && std::abs(c.getGreen() - 0xC6) < 40 && c.getBlue() > 180; };
    for (int j = 0; j < 9; ++j) EXPECT_GT(countPixels(img, {190 + 60 * j - 10, 6, 55, 12}, blue), 2) << j;
    EXPECT_EQ(countPixels(img, {0, 6, 180, 12}, blue), 0);
    EXPECT_EQ(img.getPixelAt(5, 400), juce::Colour(0xFF191919));
    EXPECT_NE(img.getPixelAt(100, 20), img.getPixelAt(100, 60));
}
