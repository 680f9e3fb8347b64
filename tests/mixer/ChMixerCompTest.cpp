/*
 * Checks the mixer panel against a real processor and its central state, without opening a window.
 * Values travel two ways: Parameter_Change and Get_GUI put row values onto the controls, while a
 * gesture or an Action word writes to the parameter table and queues entries that the fixture
 * drains and compares. FX slots and header slots also leave words in the mixer's own event list.
 * Gestures and menu picks take effect through the message loop, so tests pump or settle before
 * they look. The last two tests exercise NameSlot without a mixer.
 */
#include "mixer/ChMixerComp.h"
#include "base/MenuRunner.h"

#include "TempAppFolder.h"
#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using APT = AutoParamTable;

// Members are built in the order written and destroyed in reverse, and that order matters: the
// folder exists before the processor starts and outlives it, and the mixer goes before the
// processor whose state it uses.
struct MixerTest : testing::Test
{
    cqstest::TempAppFolder folder{"mixer"};
    PlugQSAudioProcessor processor;
    MidiCntrState& state = processor.cntrState;
    ChMixerComp mixer{processor};

    // An answerer installed by a test may hold references to that test's locals, so it is removed
    // here before another test can open a menu.
    void TearDown() override { MenuRunner::SetAnswererForTests({}); }

    // Neither index is checked: channel must be 0 to 15 and k 0 to 13.
    ZivCont& control(int channel, int k) { return *mixer.channels[channel]->controls[k]; }

    // Taking the queues empties them, so a call whose result is ignored serves to discard earlier
    // entries, and the next call returns just what was queued since. The state words taken along
    // with them are dropped.
    std::vector<juce::uint64> takeParams()
    {
        juce::Array<juce::uint32> states;
        juce::Array<juce::uint64> params;
        state.TakeQueues(states, params);
        return {params.begin(), params.end()};
    }

    // The road's word that a channel's Common changed.
    static juce::uint64 commonOf(int channel)
    {
        return MakeEventWord(EventCodes::bufferChanged, ObjProgramEditClass::importedCommon,
                             SelType::programs, channel, 0);
    }

    // Copies the words before clearing, so each call reports what arrived since the last one.
    std::vector<EventWord> takeEvents()
    {
        std::vector<EventWord> words(mixer.events.begin(), mixer.events.end());
        mixer.events.clearQuick();
        return words;
    }

    // Every control's value and text, to see that nothing moved.
    std::vector<juce::String> shown()
    {
        // Flattens the display into strings so that two moments compare with one equality. Header
        // slots contribute their number and first name line.
        std::vector<juce::String> v;
        for (auto* strip : mixer.channels)
            for (auto* c : strip->controls) v.push_back(juce::String(c->value) + "|" + c->valueText);
        for (auto* slot : mixer.header.slots) v.push_back(slot->numberText + slot->nameLine1);
        return v;
    }
};
} // namespace

TEST_F(MixerTest, BuildsSixteenStripsOfFourteenBoundControlsHidden)
{
    // Strips are 58 wide at a pitch of 61, so sixteen of them end at 61 * 15 + 58 = 973, past this
    // starting width of 944.
    EXPECT_EQ(mixer.getBounds(), juce::Rectangle<int>(0, 0, 944, 678));
    EXPECT_FALSE(mixer.isVisible());
    EXPECT_FALSE(mixer.shown);
    ASSERT_EQ(mixer.channels.size(), 16);
    ASSERT_EQ(mixer.header.slots.size(), 16);
    EXPECT_EQ(mixer.controlsPerStrip, 14);
    EXPECT_EQ(mixer.header.getBounds(), juce::Rectangle<int>(0, 0, 944, 62));

    for (int n = 0; n < 16; ++n)
    {
        SCOPED_TRACE(n);
        const auto& strip = *mixer.channels[n];
        EXPECT_EQ(strip.channel, n);
        EXPECT_TRUE(strip.isOpaque());
        EXPECT_EQ(mixer.header.slots[n]->getBounds(), juce::Rectangle<int>(61 * n, 18, 58, 44));
        EXPECT_EQ(mixer.header.slots[n]->channel, n);
        EXPECT_EQ(strip.meter.getBounds(), juce::Rectangle<int>(8, 392, 5, 109));
        EXPECT_EQ(strip.categorySlot.getBounds(), juce::Rectangle<int>(0, 547, 58, 16));
        EXPECT_EQ(strip.categorySlot.mode, NameSlot::categoryMode);
        // The strip paints its own cut of the mixer background.
        const auto& cut = mixer.channels[n]->StripImage();
        ASSERT_EQ(cut.getBounds(), juce::Rectangle<int>(0, 0, 58, 564));
        // Samples the first pixel, one in the middle and the last. A strip pixel (x, y)
        // corresponds to background pixel (61 * n + x, 62 + y), the 62 being the header's height;
        // for strip 15 the last sample is (972, 625).
        for (auto [x, y] : {std::pair{0, 0}, std::pair{29, 354}, std::pair{57, 563}})
            EXPECT_EQ(cut.getPixelAt(x, y), mixer.Background().getPixelAt(61 * n + x, 62 + y));
        ASSERT_EQ(strip.controls.size(), 14);
        for (int k = 0; k < 14; ++k)
        {
            const auto& c = *strip.controls[k];
            const auto& place = Mixer_Channel::stripControls[k];
            // The id is the row's index within the channel and sub is the channel. Both come back
            // in the control's event words, which is how Action finds the row.
            EXPECT_EQ(std::tuple(c.id, c.group, c.sub), std::tuple(k, 15, n));
            EXPECT_EQ(c.getBounds(), juce::Rectangle<int>(place.x, place.y, place.w, place.h));
            EXPECT_EQ(c.type, place.type);
            EXPECT_EQ(c.minimum, place.minimum);
            EXPECT_EQ(c.maximum, place.maximum);
            EXPECT_EQ(c.pan, k == 9);
            EXPECT_EQ(c.textColour, 0xffddddddu);
            EXPECT_TRUE(c.isVisible());
        }
    }
    // What a strip shows: three FX slots, three knobs and the level fader.
    std::vector<int> onStrip;
    // A control counts only if it lies wholly inside the 58 by 564 strip. The other seven are
    // still built and bound, and still take values.
    for (int k = 0; k < 14; ++k)
        if (juce::Rectangle<int>(58, 564).contains(control(0, k).getBounds())) onStrip.push_back(k);
    EXPECT_EQ(onStrip, (std::vector<int>{0, 3, 4, 6, 7, 9, 10}));
}

// The background is rendered at the first paint, not while the start builds
// the hidden mixer; the strips then paint their cuts of it.
TEST_F(MixerTest, RendersItsBackgroundOnlyWhenFirstPainted)
{
    // Must be tested before anything paints or asks for a strip image.
    EXPECT_TRUE(mixer.background.isNull());
    mixer.SetPosition(0, 0, 984, 678);
    const auto picture = mixer.createComponentSnapshot(mixer.getLocalBounds());
    ASSERT_FALSE(mixer.background.isNull());
    auto& strip = *mixer.channels[3];
    // Starts from the strip's actual position, so the centring offset at this width is already
    // included.
    const auto at = strip.getPosition() + juce::Point<int>(29, 354);
    EXPECT_EQ(picture.getPixelAt(at.x, at.y), strip.StripImage().getPixelAt(29, 354));
}

TEST_F(MixerTest, LayoutCentresTheStripsAndNarrowPanelsCutTheLast)
{
    const struct
    {
        // The offsets follow (width - 974) / 2 rounded down, and 0 when the panel is narrower:
        // 1000 gives 13, 975 gives 0, 976 gives 1.
        int width, offset;
    } cases[] = {{944, 0}, {1000, 13}, {975, 0}, {976, 1}, {992, 9}, {300, 0}};
    for (const auto& c : cases)
    {
        mixer.SetPosition(16, 64, c.width, 684);
        EXPECT_EQ(mixer.stripOffset, c.offset) << c.width;
        EXPECT_EQ(mixer.getBounds(), juce::Rectangle<int>(16, 64, c.width, 684));
        // The header moves with the strips but keeps the whole panel width, so slot n stays above
        // strip n at any offset.
        EXPECT_EQ(mixer.header.getBounds(), juce::Rectangle<int>(c.offset, 0, c.width, 62));
        for (int n = 0; n < 16; ++n)
            EXPECT_EQ(mixer.channels[n]->getBounds(), juce::Rectangle<int>(c.offset + 61 * n, 62, 58, 564));
    }
    mixer.SetPosition(16, 64, 944, 684);
    EXPECT_LT(mixer.getLocalBounds().getRight(), mixer.channels[15]->getRight());
}

TEST_F(MixerTest, ShowingRecordsThePanelAndHidingKeepsItsPlace)
{
    // A panel other than the mixer has to be current first, or the recorded history could not be
    // told from the mixer itself.
    state.currentPanel = PanelId::setupSelector;
    mixer.SetPosition(16, 64, 992, 684);
    mixer.ShowMe();
    EXPECT_TRUE(mixer.shown);
    EXPECT_TRUE(mixer.isVisible());
    EXPECT_EQ(state.currentPanel, PanelId::mixer);
    EXPECT_EQ(state.previousPanel, PanelId::setupSelector);
    // Shown again while current, it keeps the history.
    mixer.ShowMe();
    EXPECT_EQ(state.previousPanel, PanelId::setupSelector);

    mixer.HideMe();
    EXPECT_FALSE(mixer.shown);
    EXPECT_FALSE(mixer.isVisible());
    // Hiding also parks the panel far off to the left, so the real bounds must be saved before the
    // move.
    EXPECT_EQ(mixer.getBounds(), juce::Rectangle<int>(-4000, 50, 50, 50));
    EXPECT_EQ(mixer.savedBounds, juce::Rectangle<int>(16, 64, 992, 684));
    // Hidden twice, it still knows where it was.
    mixer.HideMe();
    EXPECT_EQ(mixer.savedBounds, juce::Rectangle<int>(16, 64, 992, 684));

    state.currentPanel = PanelId::keyMapSelector;
    // Restoring has to record the panel just as showing does, so another panel is made current
    // first.
    mixer.RestoreMe();
    EXPECT_EQ(mixer.getBounds(), juce::Rectangle<int>(16, 64, 992, 684));
    EXPECT_TRUE(mixer.shown);
    EXPECT_TRUE(mixer.isVisible());
    EXPECT_EQ(state.currentPanel, PanelId::mixer);
    EXPECT_EQ(state.previousPanel, PanelId::keyMapSelector);
}

TEST_F(MixerTest, EveryChannelRowShowsOnItsControlAndOtherRowsOnNone)
{
    takeParams();
    const int channel = 4;
    const struct
    {
        // The control clamps to its range while its text is made from the value as passed: for k
        // 6, 5000 is held as 2048 but described as 5000. Row 11 is left out because a program
        // change refreshes the whole strip, which the next test covers.
        int k, value, shown;
    } cases[] = {{0, 12, 12},  {1, 1, 1},       {2, 1, 1}, {3, 2047, 2047}, {4, 77, 77},
                 {5, 1, 1},    {6, 5000, 2048}, {7, 0, 0}, {8, 1, 1},       {9, -20, -20},
                 {10, -3, -3}, {12, 1, 1},      {13, 1, 1}};
    for (const auto& c : cases)
    {
        const int row = APT::ChannelRow(channel, c.k);
        mixer.Parameter_Change(row, c.value);
        EXPECT_EQ(control(channel, c.k).value, c.shown) << c.k;
        EXPECT_EQ(control(channel, c.k).valueText, state.road.RowText(row, c.value)) << c.k;
        // A control that has not been given a value holds one below its minimum, so this shows
        // that the neighbouring strip was not touched.
        EXPECT_EQ(control(channel - 1, c.k).value, control(channel - 1, c.k).minimum - 1) << c.k;
    }
    EXPECT_EQ(control(channel, 9).valueText, "L: 20");

    const auto before = shown();
    // Covers the two channel rows that have no control, controller rows, a system row, and the
    // indices just before and just after the table. All three entry points must ignore each of
    // them.
    for (int row : {APT::ChannelRow(channel, 14), APT::ChannelRow(channel, 15), APT::CcRow(channel, 3),
                    APT::CcRow(0, 10), APT::systemRowsStart + 1, -1, APT::numRows})
    {
        mixer.Parameter_Change(row, 7);
        mixer.Parameter_Changing(row, 7);
        mixer.Program_Changing(row, 7);
        EXPECT_EQ(shown(), before) << row;
    }
    // Nothing here sends or queues: the mixer only shows.
    EXPECT_TRUE(takeParams().empty());
}

TEST_F(MixerTest, AProgramRowShowsNumberNameAndCategoryAndRefreshesItsStrip)
{
    const int row = APT::ChannelRow(2, 11);
    processor.PARAM_CHANGE(row, 7, false, false, false, false);
    // These two go into the table alone, without telling the mixer. They can reach the controls
    // only if the program row makes the strip read its values again.
    state.autoParam.SetValue(APT::ChannelRow(2, 9), 33);
    state.autoParam.SetValue(APT::ChannelRow(2, 10), -12);
    const auto name = state.qn8.editBuffers[2]->GETNAME();
    ASSERT_EQ(name, state.qn8.programBank->GETNAME(7, 0));

    mixer.Parameter_Change(row, 7);
    const auto& slot = *mixer.header.slots[2];
    EXPECT_EQ(slot.numberText, "0007");
    EXPECT_EQ(std::pair(slot.nameLine1, slot.nameLine2), NameSlot::FilterText(name));
    EXPECT_TRUE(slot.nameLine1.isNotEmpty());
    EXPECT_EQ(mixer.channels[2]->categorySlot.categoryText,
              DataMBHolderClass::CategoryPrg_M(state.qn8.editBuffers[2]->getCategory_M()));
    EXPECT_EQ(control(2, 9).value, 33);
    EXPECT_EQ(control(2, 9).valueText, "R: 33");
    EXPECT_EQ(control(2, 10).value, -12);
    EXPECT_EQ(control(2, 11).value, 7);
    // Only strip 2 was refreshed.
    EXPECT_EQ(control(3, 10).value, -97);
    // Slot 3 still has the text it had before any value was shown on it.
    EXPECT_EQ(mixer.header.slots[3]->numberText, "BS1:0001");

    // Numbers are padded to four digits and longer ones are shown whole. The program was not
    // changed to 2048 or 12345, so the text comes from the argument.
    mixer.Parameter_Change(row, 2048);
    EXPECT_EQ(slot.numberText, "2048");
    mixer.Program_Changing(row, 12345);
    EXPECT_EQ(slot.numberText, "12345");
}

TEST_F(MixerTest, GetGuiShowsEveryStripFromTheTable)
{
    // Each channel gets its own values, so a strip reading another channel's rows would fail.
    for (int c = 0; c < 16; ++c)
    {
        state.autoParam.SetValue(APT::ChannelRow(c, 4), 3 * c);
        state.autoParam.SetValue(APT::ChannelRow(c, 9), c - 8);
        state.autoParam.SetValue(APT::ChannelRow(c, 10), -c);
    }
    mixer.Get_GUI();
    for (int c = 0; c < 16; ++c)
    {
        EXPECT_EQ(control(c, 4).value, 3 * c) << c;
        EXPECT_EQ(control(c, 9).value, c - 8) << c;
        EXPECT_EQ(control(c, 10).value, -c) << c;
        EXPECT_EQ(mixer.header.slots[c]->numberText,
                  juce::String(state.Get_CUR_PROGRAM(c)).paddedLeft('0', 4))
            << c;
        for (int k = 0; k < 14; ++k)
            EXPECT_EQ(
                control(c, k).valueText,
                state.road.RowText(APT::ChannelRow(c, k), state.autoParam.Value(APT::ChannelRow(c, k))));
    }
}

// Drag and step words carry their value to the row; a menu word asks the
// row's menu, and a chosen value goes the same way, also a negative one.
TEST_F(MixerTest, AppliesDragStepAndMenuWordsOnly)
{
    takeParams();
    const int pan = APT::ChannelRow(6, 9);
    // The arguments are code, id, group, channel and value. The word has to carry a negative value
    // intact.
    mixer.Action(MakeEventWord(ZivContCode::drag, 9, 15, 6, -30));
    EXPECT_EQ(state.autoParam.Value(pan), -30);
    EXPECT_EQ(control(6, 9).value, -30);
    mixer.Action(MakeEventWord(ZivContCode::step, 9, 15, 6, -29));
    EXPECT_EQ(state.autoParam.Value(pan), -29);
    // Each applied word queues the parameter entry first and the Common notice after it, so two
    // words give four entries in this order.
    EXPECT_EQ(takeParams(), (std::vector<juce::uint64>{DeviceCodes::ParamEntry(pan, -30), commonOf(6),
                                                       DeviceCodes::ParamEntry(pan, -29), commonOf(6)}));

    int menus = 0;
    int answer = 0;
    // Answers in place of a user. It captures by reference, so setting answer later changes what
    // the next menu returns.
    MenuRunner::SetAnswererForTests(
        [&](const juce::PopupMenu&)
        {
            ++menus;
            return answer;
        });
    // The menu's pick applies once the menu has closed.
    answer = 1000 - 10;
    mixer.Action(MakeEventWord(ZivContCode::menu, 9, 0, 6, 0));
    EXPECT_EQ(state.autoParam.Value(pan), -29);
    settle();
    EXPECT_EQ(state.autoParam.Value(pan), -10);
    EXPECT_EQ(control(6, 9).value, -10);
    // A dismissed menu must change and queue nothing, so two menus leave just one pair of entries
    // below.
    answer = 0;
    mixer.Action(MakeEventWord(ZivContCode::menu, 9, 0, 6, 0));
    settle();
    EXPECT_EQ(state.autoParam.Value(pan), -10);
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(takeParams(), (std::vector<juce::uint64>{DeviceCodes::ParamEntry(pan, -10), commonOf(6)}));

    // Hover, toggle and unknown codes, and ids beyond a channel's rows.
    const auto values = std::vector<int>(state.autoParam.Values().begin(), state.autoParam.Values().end());
    // The value 40 differs from the current -10, so a word applied by mistake would show in the
    // table comparison.
    for (int code : {2, 3, 5, 6, 12, 13}) mixer.Action(MakeEventWord(code, 9, 15, 6, 40));
    mixer.Action(MakeEventWord(ZivContCode::drag, 16, 15, 6, 40));
    mixer.Action(MakeEventWord(ZivContCode::drag, 300, 15, 6, 40));
    EXPECT_EQ(std::vector<int>(state.autoParam.Values().begin(), state.autoParam.Values().end()), values);
    EXPECT_TRUE(takeParams().empty());
}

TEST_F(MixerTest, ControlGesturesReachTheirRowsAndFxSlotsAskForTheSelector)
{
    // Fills every control from the table, so gestures start from real values and not from the one
    // below the minimum.
    mixer.Get_GUI();
    takeParams();
    const int level = APT::ChannelRow(5, 10);
    auto& fader = control(5, 10);
    mixer.Parameter_Change(level, 0);
    // Dragging 80 pixels up, from y 100 to y 20, raises the level from 0 to 24.
    fader.mouseDown(mouseAt(fader, 20, 100));
    fader.mouseDrag(mouseAt(fader, 20, 20));
    fader.mouseUp(mouseAt(fader, 20, 20));
    ASSERT_TRUE(pumpUntil([&] { return state.autoParam.Value(level) == 24; }));
    EXPECT_EQ(fader.value, 24);
    EXPECT_EQ(takeParams(), (std::vector<juce::uint64>{DeviceCodes::ParamEntry(level, 24), commonOf(5)}));
    // The mixer has taken the fader's word and applied it, and passes nothing on in its own list.
    EXPECT_TRUE(fader.events.isEmpty());
    EXPECT_TRUE(takeEvents().empty());

    // At the top of its range the wheel has nothing to propose.
    const int insert = APT::ChannelRow(5, 0);
    auto& slot = control(5, 0);
    mixer.Parameter_Change(insert, 2048);
    // A step up from 2048 would leave the range, and the plain click that follows has nothing to
    // report either.
    slot.mouseWheelMove(mouseAt(slot, 5, 5), wheelStep(1.0f));
    slot.mouseDown(mouseAt(slot, 5, 20));
    slot.mouseUp(mouseAt(slot, 5, 20));
    // Lets any pending message arrive, since the emptiness checks would otherwise pass too early.
    settle();
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(takeParams().empty());

    for (int k : {0, 3, 6})
    {
        SCOPED_TRACE(k);
        auto& fx = control(5, k);
        const int row = APT::ChannelRow(5, k);
        mixer.Parameter_Change(row, 2048);
        fx.mouseWheelMove(mouseAt(fx, 5, 5), wheelStep(-1.0f));
        // One wheel step has two effects: the value falls to 2047 in the table, and the mixer gets
        // a word of its own for whoever listens to it.
        ASSERT_TRUE(pumpUntil([&] { return !mixer.events.isEmpty(); }));
        EXPECT_EQ(state.autoParam.Value(row), 2047);
        EXPECT_EQ(fx.value, 2047);
        EXPECT_EQ(fx.valueText, state.GetParDesCnt(row, 2047));
        // Here the slot's k sits in the group position and the id is 0, unlike the words that come
        // from a control.
        EXPECT_EQ(takeEvents(), (std::vector<EventWord>{MakeEventWord(12, 0, k, 5, 0)}));
    }
}

TEST_F(MixerTest, AHeaderClickAsksForThatChannelsProgramSelector)
{
    ChangeRecorder manager;
    mixer.addChangeListener(&manager);
    auto& slot = *mixer.header.slots[5];
    slot.mouseDown(mouseAt(slot, 10, 10));
    EXPECT_TRUE(slot.pressed);
    slot.mouseUp(mouseAt(slot, 10, 10));
    EXPECT_FALSE(slot.pressed);
    ASSERT_TRUE(pumpUntil([&] { return !manager.sources.empty(); }));
    // Same form as the FX slots' word, with 11, the channel's program row, in place of k.
    EXPECT_EQ(takeEvents(), (std::vector<EventWord>{MakeEventWord(12, 0, 11, 5, 0)}));
    EXPECT_TRUE(slot.events.isEmpty());

    // The category slots show and post nothing.
    auto& category = mixer.channels[5]->categorySlot;
    category.mouseDown(mouseAt(category, 10, 5));
    category.mouseUp(mouseAt(category, 10, 5));
    settle();
    EXPECT_TRUE(category.events.isEmpty());
    EXPECT_TRUE(takeEvents().empty());
    // Still the one notification from the header click.
    EXPECT_EQ(manager.sources.size(), 1u);
    // The mixer belongs to the fixture and outlives this local recorder, so the recorder must be
    // taken off before it goes out of scope.
    mixer.removeChangeListener(&manager);
}

// Trailing blanks are ignored, and a name without blanks stays whole on the first line. Length
// alone does not decide: "Warm Strings" and "Grand Pianos" both have 12 characters, but only the
// first stays on one line, because its short first word keeps the second with it. In "Mr
// Bigsawlead" the second word is too long for that and moves down.
TEST(NameSlot, SplitsProgramNamesOverTwoLines)
{
    const struct
    {
        const char* name;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"Organ", "Organ", ""},
        {"Big Organ", "Big Organ", ""},
        {"Concert Piano", "Concert", "Piano"},
        {"Concert Piano       ", "Concert", "Piano"},
        {"NoBlanksInThisName20", "NoBlanksInThisName20", ""},
        // A short first word keeps the second company.
        {"Mr Big Saw Lead", "Mr Big", "Saw Lead"},
        {"Mr Bigsawlead", "Mr", "Bigsawlead"},
        {"Warm Strings        ", "Warm Strings", ""},
        // The name is shown to its last letter.
        {"Analog Brass Section", "Analog", "Brass Section"},
        {"Grand Pianos", "Grand", "Pianos"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameSlot::FilterText(c.name), std::pair(juce::String(c.line1), juce::String(c.line2)))
            << c.name;
}

TEST(NameSlot, OnlyHeaderSlotsPostTheirClick)
{
    // The second argument is the channel, which the posted word must carry.
    NameSlot header(NameSlot::nameMode, 9);
    NameSlot category(NameSlot::categoryMode, 0);
    for (auto* slot : {&header, &category})
    {
        slot->setBounds(0, 0, 58, slot == &header ? 44 : 16);
        slot->mouseDown(mouseAt(*slot, 5, 5));
        slot->mouseUp(mouseAt(*slot, 5, 5));
        snapshot(*slot);
    }
    // No mixer is attached to collect the words, so the click's word is still in the slot's own
    // list.
    ASSERT_EQ(header.events.size(), 1);
    EXPECT_EQ(header.events[0], MakeEventWord(12, 0, 11, 9, 0));
    EXPECT_TRUE(category.events.isEmpty());

    // SetMe splits the name by the same rule as FilterText, so "Analog" goes to the first line and
    // the rest to the second.
    header.SetMe("0042", "Analog Brass Section");
    EXPECT_EQ(header.numberText, "0042");
    EXPECT_EQ(header.nameLine2, "Brass Section");
    category.SetCatName("STRINGS");
    EXPECT_EQ(category.categoryText, "STRINGS");
}
