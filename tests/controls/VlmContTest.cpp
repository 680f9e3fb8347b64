/*
 * Drives controls with made-up mouse events and direct calls, then checks the three things a
 * control can change: its own value and display state, the words waiting in its queue, and the
 * address the central state sent last. A gesture that changes the value queues a word with code
 * 17, and a request for the overlay queues code 19 and leaves the value alone. ValueChanged is the
 * quiet way in, which neither queues nor sends, while setValue has a flag for each. Taking the
 * words empties the queue, so each check sees just what was posted since the one before, whereas
 * the last address stays until forgetSends clears it.
 */
#include "ControlFixtures.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace
{
using VlmContGestures = ControlTest;

TEST_F(VlmContGestures, TapStepsSmallRangesAndAsksForTheOverlayOnLargeOnes)
{
    struct Case
    {
        int type, max;
        std::vector<int> codes;
        int value;
        bool dragging;
    };
    // The ranges start at 0, so a maximum of 3 is still stepped by a tap and 4 already asks for
    // the overlay. A touch box differs above that limit: it starts a drag and posts nothing. Knobs
    // and sliders start a drag on the press too.
    const Case cases[] = {
        {VlmValueBox, 4, {19}, 0, false},    {VlmValueBox, 3, {17}, 1, false},
        {VlmValueText, 4, {19}, 0, false},   {VlmObjLabel, 9, {19}, 0, false},
        {VlmValueBoxAlt, 4, {19}, 0, false}, {VlmTouchBox, 4, {}, 0, true},
        {VlmTouchBox, 3, {17}, 1, false},    {VlmLedRow, 1, {17}, 1, false},
        {VlmKnob, 127, {}, 0, true},         {VlmSliderV, 127, {}, 0, true},
        {VlmSliderH, 127, {}, 0, true},      {VlmKnobBare, 127, {}, 0, true},
    };
    for (const auto& c : cases)
    {
        auto ctl = make(c.type, 0, c.max);
        // The button is not released, so the dragging flag can still be seen in the checks below.
        ctl->mouseDown(mouseAt(*ctl, 5, 5));
        EXPECT_EQ(takeCodes(*ctl), c.codes) << "type " << c.type << " max " << c.max;
        EXPECT_EQ(ctl->value, c.value) << "type " << c.type;
        EXPECT_EQ(ctl->dragging, c.dragging) << "type " << c.type;
    }
}

TEST_F(VlmContGestures, StepsTurnBackAtTheEnds)
{
    // A stepping control keeps its direction between taps and reverses at an end instead of
    // wrapping. In 0..2 the taps give 1, 2, then back over 1 to 0, then up again, and each one
    // posts a word.
    auto ctl = make(VlmLedRow, 0, 2);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i)
    {
        ctl->mouseDown(mouseAt(*ctl, 5, 5));
        ctl->mouseUp(mouseAt(*ctl, 5, 5));
        seen.push_back(ctl->value);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(takeCodes(*ctl), std::vector<int>(6, 17));
}

TEST_F(VlmContGestures, KnobDragRaisesUpAndRightByDragStepAndClamps)
{
    auto knob = make(VlmKnob, 0, 127);
    knob->ValueChanged(50);
    knob->mouseDown(mouseAt(*knob, 30, 40));
    // On this range one pixel is one unit, and upward and rightward travel are added: 10 up gives
    // 50 + 10 = 60, and 10 left then takes the 10 off again.
    knob->mouseDrag(mouseAt(*knob, 30, 30));
    EXPECT_EQ(knob->value, 60) << "10 pixels up";
    knob->mouseDrag(mouseAt(*knob, 20, 30));
    EXPECT_EQ(knob->value, 50) << "10 up and 10 left cancel";
    knob->mouseDrag(mouseAt(*knob, 30, -500));
    EXPECT_EQ(knob->value, 127);
    // Drops the words of the moves so far, so the next check covers the drag beyond the end alone.
    takeWords(*knob);
    knob->mouseDrag(mouseAt(*knob, 30, -600));
    EXPECT_TRUE(takeWords(*knob).empty()) << "beyond the end nothing more is posted";
    knob->mouseUp(mouseAt(*knob, 30, -600));
    EXPECT_FALSE(knob->dragging);
    knob->mouseDrag(mouseAt(*knob, 30, 100));
    EXPECT_EQ(knob->value, 127) << "a released knob ignores drags";

    // A small range takes 15 pixels per step, whatever the screen set.
    auto small = make(VlmKnob, 0, 10);
    small->dragStep = 3.0f;
    // setMinMax chooses the drag step from the range and so replaces the 3 set just before. With 3
    // pixels per step, the 14-pixel drag below would already move the value.
    small->setMinMax(0, 10);
    small->mouseDown(mouseAt(*small, 30, 40));
    small->mouseDrag(mouseAt(*small, 30, 26));
    EXPECT_EQ(small->value, 0);
    // Travel counts from the press at y 40: 14 pixels up give no step, and the 15th gives the
    // first.
    small->mouseDrag(mouseAt(*small, 30, 25));
    EXPECT_EQ(small->value, 1);
}

TEST_F(VlmContGestures, ATouchBoxDragsLikeAKnobWithTheScreensStep)
{
    auto box = make(VlmTouchBox, 0, 127);
    box->dragStep = 4.0f;
    box->mouseDown(mouseAt(*box, 10, 10));
    // 9 pixels at 4 per step are 2.25 steps, cut to 2.
    box->mouseDrag(mouseAt(*box, 19, 10));
    EXPECT_EQ(box->value, 2);
    // A step of nothing would divide by zero: it counts as one pixel.
    box->dragStep = 0.0f;
    // Measured from the press at (10, 10), this is 5 up and 0 across, so the value is 5. The 9
    // pixels of the earlier drag do not count, because each drag starts again from the value held
    // at the press.
    box->mouseDrag(mouseAt(*box, 10, 5));
    EXPECT_EQ(box->value, 5);
}

TEST_F(VlmContGestures, SlidersFollowThePointerInSinglePrecision)
{
    struct Case
    {
        int type, min, max, pointer, expected;
    };
    // The pointer covers the range in 109 pixels, from 20 to 129 on the vertical slider and from
    // 30 to 139 on the horizontal one, and is clamped outside. Horizontal 84 gives 54 * 127 / 109
    // = 62.9, cut to 62. With -1..127 the pointer at 129 still gives 0 and 130 gives -1, an edge
    // that depends on float rounding and would move if the sum were done in another precision or
    // order.
    const Case cases[] = {
        {VlmSliderV, 0, 127, 20, 127}, {VlmSliderV, 0, 127, 129, 0},   {VlmSliderV, 0, 127, 0, 127},
        {VlmSliderV, 0, 127, 300, 0},  {VlmSliderV, -1, 127, 129, 0},  {VlmSliderV, -1, 127, 130, -1},
        {VlmSliderH, 0, 127, 30, 0},   {VlmSliderH, 0, 127, 139, 127}, {VlmSliderH, 0, 127, 84, 62},
        {VlmSliderH, -64, 63, 85, 0},
    };
    for (const auto& c : cases)
    {
        // The horizontal track starts 150 pixels left of the right edge: at 10.
        auto s = make(c.type, c.min, c.max, 780, {0, 0, 160, 200});
        s->ValueChanged(c.pointer > 100 ? c.min + 1 : c.max - 1);
        // The press point does not matter for the result: a slider takes its value from where the
        // pointer is, not from how far it has moved.
        s->mouseDown(mouseAt(*s, 50, 50));
        if (c.type == VlmSliderV)
            s->mouseDrag(mouseAt(*s, 10, c.pointer));
        else
            s->mouseDrag(mouseAt(*s, c.pointer, 20));
        EXPECT_EQ(s->value, c.expected) << c.type << " " << c.min << ".." << c.max << " at " << c.pointer;
    }
}

TEST_F(VlmContGestures, WheelStepsOnceAndDoubleClickAsksForTheOverlay)
{
    auto box = make(VlmValueBox, 0, 127);
    // Just the sign of the wheel movement counts: 2.5 and 0.1 each move the value by one.
    box->mouseWheelMove(mouseAt(*box, 5, 5), wheelStep(2.5f));
    box->mouseWheelMove(mouseAt(*box, 5, 5), wheelStep(0.1f));
    EXPECT_EQ(box->value, 2);
    box->mouseWheelMove(mouseAt(*box, 5, 5), wheelStep(-1.0f));
    EXPECT_EQ(box->value, 1);
    box->mouseDoubleClick(mouseAt(*box, 5, 5));
    EXPECT_EQ(takeCodes(*box), (std::vector<int>{17, 17, 17, 19}));

    // A double click on a switch: both clicks step, then the overlay is asked for.
    auto led = make(VlmLedRow, 0, 1);
    // This is the order in which JUCE delivers a double click, with the double-click call after
    // the second release. The first click steps to 1, the second turns back to 0, and the double
    // click then asks for the overlay without a third step.
    for (int click = 1; click <= 2; ++click)
    {
        led->mouseDown(mouseWith(*led, 5, 5, {}, click));
        led->mouseUp(mouseWith(*led, 5, 5, {}, click));
    }
    led->mouseDoubleClick(mouseWith(*led, 5, 5, {}, 2));
    EXPECT_EQ(led->value, 0);
    EXPECT_EQ(takeCodes(*led), (std::vector<int>{17, 17, 19}));
}

TEST_F(VlmContGestures, ADisplayOnlyControlReportsPressesPlainlyAndIgnoresTheWheel)
{
    auto knob = make(VlmKnob, 0, 127);
    knob->displayOnly = true;
    ChangeRecorder owner;
    knob->addChangeListener(&owner);
    knob->mouseDown(mouseAt(*knob, 5, 5));
    knob->mouseDrag(mouseAt(*knob, 5, -50));
    // Change messages are delivered asynchronously, so the queue must run before the recorder is
    // read. The press is reported once, and the drag adds nothing.
    settle();
    EXPECT_EQ(owner.sources.size(), 1u);
    EXPECT_EQ(knob->value, 0);
    EXPECT_TRUE(takeWords(*knob).empty());
    EXPECT_FALSE(sentSince());

    knob->mouseWheelMove(mouseAt(*knob, 5, 5), wheelStep(1.0f));
    knob->mouseWheelMove(mouseAt(*knob, 5, 5), wheelStep(-1.0f));
    settle();
    EXPECT_EQ(knob->value, 0);
    EXPECT_TRUE(takeWords(*knob).empty());
    EXPECT_FALSE(sentSince());
    EXPECT_EQ(owner.sources.size(), 1u);

    // The same control, no longer display-only, takes the wheel again.
    knob->displayOnly = false;
    knob->mouseWheelMove(mouseAt(*knob, 5, 5), wheelStep(1.0f));
    EXPECT_EQ(knob->value, 1);
    EXPECT_EQ(takeCodes(*knob), std::vector<int>{17});
    EXPECT_TRUE(sentSince());
    // The recorder is destroyed before the knob, so it has to leave the listener list first.
    knob->removeChangeListener(&owner);
}

TEST_F(VlmContGestures, WordsCarryIdGroupChannelAndTheSignedValue)
{
    auto box = make(VlmValueBox, -100, 100);
    // With the id set to 17, the same number as the posted code, both 16-bit parts of the upper
    // half read 17.
    box->id = 17;
    box->setValue(64, true, false);
    box->setValue(-3, true, false);
    box->setiPadCntr();
    const auto words = takeWords(*box);
    ASSERT_EQ(words.size(), 3u);
    // The lower half holds the group, then four bits for the channel, then 16 bits for the value:
    // 43 * 16 + 2 = 690 stands above the 64.
    EXPECT_EQ(EventLowHalf(words[0]), static_cast<juce::uint32>((43 * 16 + 2) * 65536 + 64));
    EXPECT_EQ(words[0] >> 32, static_cast<EventWord>(17 * 65536 + 17));
    // -3 is stored in 16 bits as 65536 - 3 = 65533, and EventValue has to extend the sign to give
    // -3 back.
    EXPECT_EQ(EventLowHalf(words[1]) & 0xFFFF, 65533u);
    EXPECT_EQ(EventValue(words[1]), -3);
    EXPECT_EQ(EventGroup(words[1]), 43);
    EXPECT_EQ(EventSub(words[1]), 2);
    EXPECT_EQ(EventId(words[1]), 17);
    EXPECT_EQ(EventCode(words[2]), 19);
    // The overlay request carries the channel but neither group nor value, so both read 0.
    EXPECT_EQ(EventLowHalf(words[2]), static_cast<juce::uint32>(2 * 65536));
}

using VlmContValues = ControlTest;

TEST_F(VlmContValues, ValueChangedShowsClampedWithoutWordOrSend)
{
    auto box = make(VlmValueBox, -12, 12);
    EXPECT_EQ(box->value, -12) << "a new control holds its minimum";
    box->ValueChanged(40);
    EXPECT_EQ(box->value, 12);
    box->ValueChanged(-40);
    EXPECT_EQ(box->value, -12);
    EXPECT_TRUE(takeWords(*box).empty());
    EXPECT_FALSE(sentSince());
}

TEST_F(VlmContValues, SetValueResendsTheValueAlreadyShown)
{
    auto box = make(VlmValueBox, 0, 127);
    box->ValueChanged(64);
    // The value equals the one shown, yet it is posted and sent again. Callers can rely on
    // setValue to repeat a value, so it must not return early on equality.
    box->setValue(64, true, true);
    EXPECT_EQ(takeCodes(*box), std::vector<int>{17});
    EXPECT_EQ(state->lastQarAddress, (QarAddress{testChannel, testDomain, 0, testBlock, 0, testParam}));

    forgetSends();
    box->setValue(70, false, false);
    EXPECT_EQ(box->value, 70);
    EXPECT_TRUE(takeWords(*box).empty());
    EXPECT_FALSE(sentSince());
}

TEST_F(VlmContValues, AControlWithoutAnAddressPostsButSendsNothing)
{
    auto knob = make(VlmKnob, 0, 127);
    // Domain 0 means no address. The drag still changes the value and queues its word, but nothing
    // goes out.
    knob->setDomainQAR(0, 43, 2, 0, 1, 0, 20);
    knob->mouseDown(mouseAt(*knob, 5, 40));
    knob->mouseDrag(mouseAt(*knob, 5, 20));
    EXPECT_EQ(knob->value, 20);
    EXPECT_EQ(takeCodes(*knob), std::vector<int>{17});
    EXPECT_FALSE(sentSince());
}

TEST_F(VlmContValues, DisplayStateFollowsTheValue)
{
    struct Case
    {
        int type, min, max, value, expected;
    };
    // Knob frames 0-64; vertical thumb from the top; horizontal from the left.
    const Case cases[] = {
        {VlmKnob, 0, 127, 0, 0},      {VlmKnob, 0, 127, 127, 64},         {VlmKnob, 0, 127, 64, 32},
        {VlmKnob, -64, 64, 0, 32},    {VlmSliderV, 0, 127, 127, 1},       {VlmSliderV, 0, 127, 0, 110},
        {VlmSliderV, 0, 255, 0, 109}, {VlmSliderV, -128, 127, -128, 109}, {VlmSliderV, -128, 127, 127, 1},
        {VlmSliderH, 0, 127, 0, 10},  {VlmSliderH, 0, 127, 127, 119},
    };
    for (const auto& c : cases)
    {
        auto ctl = make(c.type, c.min, c.max, 780, {0, 0, 160, 200});
        // Starts from a value other than the one to be set, so that ValueChanged has a change to
        // work out. The field is written directly to keep the display state untouched.
        ctl->value = c.value == c.min ? c.min + 1 : c.min;
        ctl->ValueChanged(c.value);
        const int shown = c.type == VlmKnob ? ctl->knobFrame : ctl->sliderPos;
        EXPECT_EQ(shown, c.expected) << c.type << " " << c.min << ".." << c.max << " = " << c.value;
    }
}

// A range of zero width has no scale: the looks rest at their minimum end,
// and no gesture or value divides by the empty range.
TEST_F(VlmContValues, ZeroAndInvertedRangesAreGuarded)
{
    for (int type : {VlmKnob, VlmSliderV, VlmSliderH, VlmTouchBox, VlmValueBox, VlmLedRow})
        for (auto range : {std::pair{5, 5}, std::pair{5, 2}})
        {
            auto ctl = make(type, range.first, range.second, 780, {0, 0, 160, 200});
            // 0 lies outside both ranges, so the calls below have to bring the value to the
            // minimum. For the inverted range 5..2 that is 5 as well: the minimum wins over the
            // maximum.
            ctl->value = 0;
            ctl->ValueChanged(9);
            ctl->mouseDown(mouseAt(*ctl, 30, 30));
            ctl->mouseDrag(mouseAt(*ctl, 90, 150));
            ctl->mouseWheelMove(mouseAt(*ctl, 5, 5), wheelStep(1.0f));
            EXPECT_EQ(ctl->value, range.first) << type;
            if (type == VlmKnob)
            {
                EXPECT_EQ(ctl->knobFrame, 0);
            }
            if (type == VlmSliderV)
            {
                EXPECT_EQ(ctl->sliderPos, 110);
            }
            if (type == VlmSliderH)
            {
                EXPECT_EQ(ctl->sliderPos, 10);
            }
            snapshot(*ctl); // nor does painting divide by it
        }

    // A slider built on no range and given one without setMinMax has no scale
    // until setMinMax gives it one.
    auto slider = make(VlmSliderV, 5, 5, 780, {0, 0, 60, 190});
    // InitParams stores the new range but does not work out the slider's scale again, so 64 still
    // shows at the bottom position 110. After setMinMax the maximum reaches position 1.
    slider->InitParams(7, "Rate", 0, 127, 780);
    slider->ValueChanged(64);
    EXPECT_EQ(slider->sliderPos, 110);
    slider->setMinMax(0, 127);
    slider->ValueChanged(127);
    EXPECT_EQ(slider->sliderPos, 1);
}

TEST_F(VlmContValues, DescriptionsListTheValuesThatHaveTexts)
{
    auto box = make(VlmValueBox, -2, 2, 780);
    juce::StringArray texts{"stale"};
    juce::Array<int> values{99};
    box->getDecriptions(texts, values);
    // The stale entries are gone: the lists are refilled, not added to. Values and texts run in
    // parallel, so the same index in both belongs together.
    EXPECT_EQ(values, (juce::Array<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(texts[0], state->qn8.GetParDes(780, -2));
    EXPECT_EQ(box->ValCap(), state->qn8.GetParDes(780, -2));

    // Object names: the bare name of each stored item, empty slots skipped.
    fillTwoAndFive(*state);
    auto names = make(VlmObjLabel, 1, 6, 2100);
    names->getDecriptions(texts, values);
    EXPECT_EQ(values, (juce::Array<int>{2, 5}));
    // The control carries code 2100, but the texts it lists are those of 2101, the names alone.
    EXPECT_EQ(texts, (juce::StringArray{state->qn8.GetParDes(2101, 2), state->qn8.GetParDes(2101, 5)}));
    EXPECT_TRUE(texts[0].startsWith("Two"));

    // A code without texts gives nothing.
    auto none = make(VlmValueBox, 0, 10, 600);
    none->getDecriptions(texts, values);
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_TRUE(values.isEmpty());
}

TEST_F(VlmContValues, SetupPagesReadTheirValueFromTheSetupEditBuffer)
{
    // Group 7 of the setup pages is a zone field; the control's id is its number.
    auto box = make(VlmValueBox, 0, 127);
    box->setDomainQAR(5, 7, 0, 0, 0, 0, 0);
    auto& setup = *state->qn8.multiEdit;
    setup.w_MULTI_PAR_VALUE(7, 0, 7, 20);
    // Zones 0 and 3 get different values, so a read from the wrong zone cannot pass.
    setup.w_MULTI_PAR_VALUE(7, 3, 7, 33);
    ASSERT_EQ(setup.r_MULTI_PAR_VALUE(7, 3, 7), 33);
    box->GET_VALUE_MULTI(3);
    EXPECT_EQ(box->value, 33);
    box->GET_VALUE_MULTI(0);
    EXPECT_EQ(box->value, 20);
    EXPECT_TRUE(takeWords(*box).empty());
    EXPECT_FALSE(sentSince());
}

TEST_F(VlmContValues, ScaleMultipliesThePlacement)
{
    auto box = make(VlmValueBox, 0, 10, 780, {10, 20, 60, 40});
    EXPECT_EQ(box->getBounds(), juce::Rectangle<int>(10, 20, 60, 40));
    box->ScaleMe(1.5f);
    EXPECT_EQ(box->getBounds(), juce::Rectangle<int>(15, 30, 90, 60));
    EXPECT_EQ(box->scaledX, 15);
    box->ScaleMe(1.0f);
    // The factor applies to the original placement and not to the current one, so 1.0 restores it
    // exactly and scaling repeatedly does not add up rounding errors.
    EXPECT_EQ(box->getBounds(), juce::Rectangle<int>(10, 20, 60, 40));
}
} // namespace
