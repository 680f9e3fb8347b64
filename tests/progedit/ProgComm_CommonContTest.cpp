#include "progedit/ProgComm_CommonCont.h"
#include "ProgEditFixtures.h"

using namespace progedit;
using Common = ProgComm_CommonCont;

namespace
{
class CommonPanel : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        panel = std::make_unique<Common>(*state);
    }
    void TearDown() override
    {
        panel.reset();
        EditorTest::TearDown();
    }

    VlmCont& control(int index) { return *panel->controls[index]; }

    // Which of the five mono-related controls are visible, in the order
    // portamento, legato, crossfade, rate, attack.
    std::vector<bool> monoControlsShown()
    {
        std::vector<bool> shown;
        for (int i : {Common::portamento, Common::legatoPlay, Common::monoSampleXfade, Common::portamentoRate,
                      Common::portamentoAttack})
            shown.push_back(control(i).isVisible());
        return shown;
    }

    std::unique_ptr<Common> panel;
};
} // namespace

TEST_F(CommonPanel, LoadsEveryControlAndBindsItToTheChannel)
{
    load(*state, 9, richProgram());
    panel->UpdateMe(9);

    struct Expected
    {
        int index, value;
    };
    const Expected expected[] = {
        {Common::pitchBendUp, 2}, {Common::pitchBendDown, -12},  {Common::portamentoRate, 40},
        {Common::outGain, -6},    {Common::outPanMode, 0},       {Common::outPan, 10},
        {Common::globals, 0},     {Common::monophonic, 1},       {Common::legatoPlay, 0},
        {Common::portamento, 1},  {Common::portamentoAttack, 0}, {Common::drumRemap, 1},
        {Common::song, 3},        {Common::monoSampleXfade, 0},
    };
    ASSERT_EQ(std::size(expected), static_cast<size_t>(Common::controlCount));
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(control(e.index).value, e.value);
        EXPECT_EQ(control(e.index).address.channel, 9);
        EXPECT_EQ(control(e.index).address.domain, 1);
    }
    // Song and Globals take values and the channel but are never seen.
    EXPECT_FALSE(control(Common::song).isVisible());
    EXPECT_LT(control(Common::globals).getRight(), 0);
    // Legato and crossfade share an id; the crossfade reads the attack's bit.
    EXPECT_EQ(control(Common::legatoPlay).id, control(Common::monoSampleXfade).id);
}

// Pitch-bend down is stored positive and shown negative; the rate shows the
// whole byte.
TEST_F(CommonPanel, ShowsStoredBytesInTheirOwnSense)
{
    load(*state, 0, programWith({{78, 12}, {63, 127}, {61, 0b11}}));
    panel->UpdateMe(0);
    EXPECT_EQ(control(Common::pitchBendDown).value, -12);
    EXPECT_EQ(control(Common::portamentoRate).value, 127);
    EXPECT_EQ(control(Common::pitchBendDown).exceptionKind, 6);
    EXPECT_EQ(control(Common::pitchBendDown).address.param, 19);
}

TEST_F(CommonPanel, ShowsTheMonoControlsTheProgramCallsFor)
{
    struct Case
    {
        int flags; // byte 61: bit 0 mono, 1 portamento, 3 attack, 4 legato
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {0b00000, {false, false, false, false, false}},
        {0b11010, {false, false, false, false, false}},
        {0b00001, {true, true, true, false, false}},
        {0b00011, {true, true, true, true, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        load(*state, 4, programWith({{61, c.flags}}));
        panel->UpdateMe(4);
        EXPECT_EQ(monoControlsShown(), c.shown);
    }

    // From a channel with mono and portamento on to one with mono alone.
    load(*state, 6, programWith({{61, 0b00011}}));
    load(*state, 7, programWith({{61, 0b00001}}));
    panel->UpdateMe(6);
    panel->UpdateMe(7);
    EXPECT_EQ(monoControlsShown(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(panel->channel, 7);
}

// A change of Monophonic or Portamento shows or hides the others at once.
TEST_F(CommonPanel, FollowsTheMonoAndPortamentoSwitches)
{
    load(*state, 4, programWith({{61, 0b00001}}));
    panel->UpdateMe(4);
    control(Common::portamento).setValue(1, true, false);
    ASSERT_TRUE(pumpUntil([&] { return control(Common::portamentoRate).isVisible(); }));
    EXPECT_TRUE(control(Common::portamentoAttack).isVisible());

    control(Common::monophonic).setValue(0, true, false);
    ASSERT_TRUE(pumpUntil([&] { return !control(Common::portamento).isVisible(); }));
    EXPECT_EQ(monoControlsShown(), (std::vector<bool>(5, false)));
    EXPECT_TRUE(panel->events.isEmpty());
    EXPECT_TRUE(control(Common::monophonic).eventQueue.isEmpty());
}

// The pitch-bend, pan-mode, drum-remap and rate boxes go without captions of
// their own; the panel paints four of them above their boxes.
TEST_F(CommonPanel, PaintsTheCaptionsOfItsValueBoxes)
{
    for (int i = 0; i < Common::controlCount; ++i)
    {
        SCOPED_TRACE(i);
        const bool own = i != Common::pitchBendUp && i != Common::pitchBendDown &&
                         i != Common::portamentoRate && i != Common::outPanMode && i != Common::drumRemap;
        EXPECT_EQ(control(i).noCaption, !own);
    }
    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    for (int i : {Common::pitchBendUp, Common::pitchBendDown, Common::outPanMode, Common::drumRemap})
    {
        const auto& b = control(i).bounds;
        const juce::Rectangle<int> caption(static_cast<int>(b.getX()) - 20, static_cast<int>(b.getY()) - 16,
                                           static_cast<int>(b.getWidth()) + 40, 12);
        EXPECT_GT(countPixels(panel->background, caption, light), 10) << i;
    }
    EXPECT_GT(countPixels(panel->background, {32, 12, 100, 12}, light), 20);
}
