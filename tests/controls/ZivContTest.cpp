/*
 * Tests controls that propose values but do not set them. A drag, click or wheel step queues a
 * word with a code and the proposed value, and the control's own value and picture stay as they
 * were until the owner answers through ValueChanged, which clamps, repaints and posts nothing
 * back. Most tests follow that round trip: give a start value, act with the mouse, take the queued
 * words, and check that the shown value has not moved. Other tests cover the pure geometry, such
 * as thumb positions, lamp counts and drawbar offsets, and the placement and background.
 */
#include "controls/ZivCont.h"

#include "TempAppFolder.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A word reduced to the two parts that differ between tests. The equality lets whole lists be
// compared at once, and the stream operator below makes a failed comparison readable.
struct SentWord
{
    int code, value;
    bool operator==(const SentWord&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SentWord& w)
{
    return os << "{code " << w.code << ", value " << w.value << "}";
}

// Controls on the central state, as a screen builds them; each carries id 5,
// group 15 and sub 3 in its words.
struct ZivContTest : testing::Test
{
    // The folder is declared before the state, so it exists when the state is built and is removed
    // after the state is gone.
    cqstest::TempAppFolder folder{"zivcont"};
    MidiCntrState state;

    std::unique_ptr<ZivCont> make(int type, int minimum, int maximum, int w, int h,
                                  const juce::String& caption = {})
    {
        auto c = std::make_unique<ZivCont>(state);
        c->InitializeMe(5, caption, 0, 0, w, h, minimum, maximum, type);
        c->setDomainParam(5, 15, 3);
        return c;
    }

    // The words posted since the last call, their id, group and sub checked.
    static std::vector<SentWord> take(ZivCont& c)
    {
        std::vector<SentWord> words;
        for (auto w : c.events)
        {
            EXPECT_EQ(EventId(w), 5);
            EXPECT_EQ(EventGroup(w), 15);
            EXPECT_EQ(EventSub(w), 3);
            words.push_back({EventCode(w), EventValue(w)});
        }
        // Emptying the queue makes each call return just the words posted since the previous one,
        // so a test must take words it does not want to see again.
        c.events.clearQuick();
        return words;
    }

    // Walks the size of the first picture, so both must come from controls of the same size. The
    // callers compare two shots of one control.
    static bool samePixels(const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y)) return false;
        return true;
    }
};

using W = std::vector<SentWord>;

// Each dragged type proposes the value its geometry gives, and neither its
// value nor its picture moves until the owner's reply comes back.
TEST_F(ZivContTest, DragsProposeTheirValueAndShowOnlyWhatComesBack)
{
    struct Case
    {
        const char* what;
        int type, minimum, maximum, w, h;
        const char* caption;
        int start, dx, y, proposal;
    };
    // The press is at (20, 30), so a knob's travel is dx + 30 - y: the large knob gets 5 + 3 = 8
    // and goes from 60 to 68, while a range as small as 0..10 needs 15 pixels per step. A slider
    // goes by the pointer itself: on 0..109 one pixel is one unit from y 20 down, so y 40 gives
    // 109 - 20 = 89, and a caption shifts that by 14. The pan knob's 200 pixels downward stop at
    // -64.
    const Case cases[] = {
        {"small knob, 2 steps of 15 px right", ZivContKnob, 0, 10, 54, 60, "", 5, 30, 30, 7},
        {"small knob, 15 px up", ZivContKnob, 0, 10, 54, 60, "", 5, 0, 15, 6},
        {"large knob, one unit per pixel up and right", ZivContKnob, 0, 127, 54, 60, "", 60, 5, 27, 68},
        {"pan knob pulled far down", ZivContKnob, -64, 64, 54, 76, "Pan", 0, 0, 230, -64},
        {"slider 0..109 at y 40", ZivContSlider, 0, 109, 34, 180, "", 50, 0, 40, 89},
        {"captioned slider lies 14 lower", ZivContSlider, 0, 109, 34, 180, "Vol", 50, 0, 54, 89},
        {"level fader at the top", ZivContSlider, -96, 24, 42, 180, "", 0, 0, 20, 24},
        {"level fader at the bottom", ZivContSlider, -96, 24, 42, 180, "", 0, 0, 140, -96},
        {"drawbar 0..8 half out", ZivContDrawbar, 0, 8, 32, 162, "", 0, 0, 75, 4},
        {"drawbar 0..8 pushed in", ZivContDrawbar, 0, 8, 32, 162, "", 4, 0, 10, 8},
        {"drawbar 0..127", ZivContDrawbar, 0, 127, 32, 162, "", 0, 0, 74, 65},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto control = make(c.type, c.minimum, c.maximum, c.w, c.h, c.caption);
        // The drawbar is drawn from a picture the owner supplies, and the comparisons before and
        // after need one in which a move can be seen.
        if (c.type == ZivContDrawbar)
            control->pictures[0] = juce::ImageCache::getFromMemory(ZivResorArt::drawbar_white_png,
                                                                   ZivResorArt::drawbar_white_pngSize);
        control->ValueChanged(c.start, "before");
        const auto before = snapshot(*control);

        control->mouseDown(mouseAt(*control, 20, 30));
        control->mouseDrag(mouseAt(*control, 20 + c.dx, c.y));
        control->mouseUp(mouseAt(*control, 20 + c.dx, c.y));
        // One word for the whole gesture: the press and the release of these types add none.
        EXPECT_EQ(take(*control), (W{{ZivContCode::drag, c.proposal}}));
        EXPECT_EQ(control->proposed, c.proposal);
        EXPECT_EQ(control->value, c.start);
        EXPECT_TRUE(samePixels(before, snapshot(*control)));

        control->ValueChanged(c.proposal, "after");
        EXPECT_EQ(control->value, c.proposal);
        EXPECT_FALSE(samePixels(before, snapshot(*control)));
        // The answer must not post a word itself, or owner and control would keep answering each
        // other.
        EXPECT_TRUE(take(*control).empty());
    }
}

TEST_F(ZivContTest, ADragPostsEachNewValueOnceAndNothingWhereItStarted)
{
    auto knob = make(ZivContKnob, 0, 127, 54, 60);
    knob->ValueChanged(10, "");
    knob->mouseDown(mouseAt(*knob, 20, 30));
    knob->mouseDrag(mouseAt(*knob, 20, 30));
    // Five moves give three words: 11 and 12 are posted once each although the pointer rests there
    // twice, and the return to the start posts 10.
    for (int dy : {-1, -1, -2, -2, 0}) knob->mouseDrag(mouseAt(*knob, 20, 30 + dy));
    knob->mouseUp(mouseAt(*knob, 20, 30));
    // Back to the shown value is a proposal too: the owner may have applied 12.
    EXPECT_EQ(take(*knob), (W{{1, 11}, {1, 12}, {1, 10}}));

    knob->mouseDown(mouseAt(*knob, 20, 30));
    knob->mouseDrag(mouseAt(*knob, 20, 30));
    // 14 right and 14 down cancel out, so the proposal is still 10, the value shown, and nothing
    // is posted.
    knob->mouseDrag(mouseAt(*knob, 20 + 14, 30 + 14));
    knob->mouseUp(mouseAt(*knob, 20, 30));
    EXPECT_TRUE(take(*knob).empty());

    // Before its first value the control holds minimum - 1, so the minimum
    // is still news.
    auto fresh = make(ZivContSlider, 0, 109, 34, 180);
    EXPECT_EQ(fresh->value, -1);
    fresh->mouseDown(mouseAt(*fresh, 10, 100));
    // y 400 is far below the track and clamps to the minimum 0. That differs from the -1 held so
    // far, so it is posted.
    fresh->mouseDrag(mouseAt(*fresh, 10, 400));
    EXPECT_EQ(take(*fresh), (W{{1, 0}}));

    // A drag that did not start on the control is no drag.
    auto slider = make(ZivContSlider, 0, 109, 34, 180);
    slider->mouseDrag(mouseAt(*slider, 10, 40));
    EXPECT_TRUE(take(*slider).empty());
}

TEST_F(ZivContTest, TheWheelStepsEveryTypeByOneWithinItsRange)
{
    struct Case
    {
        int type, minimum, maximum, w, h;
    };
    const Case cases[] = {
        {ZivContValueBox, 0, 2560, 60, 34}, {ZivContLampH, 0, 1, 30, 14},
        {ZivContKnob, 0, 120, 54, 60},      {ZivContSlider, -96, 24, 42, 180},
        {ZivContStepBox, 0, 5, 60, 34},     {ZivContPushButton, 0, 127, 60, 34},
        {ZivContDrawbar, 0, 8, 32, 162},    {ZivContLampV, 0, 1, 14, 28},
        {ZivContMixerFX, 1, 2048, 54, 26},  {ZivContMultiState, 0, 1, 34, 11},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        auto control = make(c.type, c.minimum, c.maximum, c.w, c.h);
        control->ValueChanged(c.minimum, "");
        control->mouseWheelMove(mouseAt(*control, 5, 5), wheelStep(1.0f));
        control->mouseWheelMove(mouseAt(*control, 5, 5), wheelStep(0.0f));
        // This step would go from the minimum to one below it. It is clamped back to the shown
        // value, which leaves nothing to propose.
        control->mouseWheelMove(mouseAt(*control, 5, 5), wheelStep(-1.0f));
        // Both notches step from the shown value, which has not moved.
        EXPECT_EQ(take(*control), (W{{7, c.minimum + 1}}));
        EXPECT_EQ(control->value, c.minimum);

        control->ValueChanged(c.maximum, "");
        control->mouseWheelMove(mouseAt(*control, 5, 5), wheelStep(1.0f));
        // -0.2 moves a whole step down: the sign decides, not the size. The notch before it,
        // upward from the maximum, posts nothing.
        control->mouseWheelMove(mouseAt(*control, 5, 5), wheelStep(-0.2f));
        EXPECT_EQ(take(*control), (W{{7, c.maximum - 1}}));
    }
}

TEST_F(ZivContTest, ClicksProposeByType)
{
    struct Case
    {
        const char* what;
        int type, minimum, maximum, w, h, start, downY, upY;
        W words;
    };
    // The words are pairs of code and value: 6 for a switch, 7 for a step and 4 for a menu
    // request, which carries the current value. A push button goes to its maximum from the minimum
    // and to its minimum from anywhere else, so 64 gives 0. A value box needs both press and
    // release below its caption line, so y 5 or y 8 at either end cancels the request.
    const Case cases[] = {
        {"lamp switch off", ZivContLampH, 0, 1, 30, 14, 0, 5, 5, {{6, 1}}},
        {"lamp switch on", ZivContLampH, 0, 1, 30, 14, 1, 5, 5, {{6, 0}}},
        {"vertical lamp switch", ZivContLampV, 0, 1, 14, 28, 0, 5, 5, {{6, 1}}},
        {"push button at its minimum", ZivContPushButton, 0, 127, 60, 34, 0, 20, 20, {{6, 127}}},
        {"push button between", ZivContPushButton, 0, 127, 60, 34, 64, 20, 20, {{6, 0}}},
        {"value box asks for its menu", ZivContValueBox, 0, 2560, 60, 34, 300, 20, 20, {{4, 300}}},
        {"value box caption", ZivContValueBox, 0, 2560, 60, 34, 300, 5, 20, {}},
        {"value box released on the caption", ZivContValueBox, 0, 2560, 60, 34, 300, 20, 8, {}},
        {"step box steps", ZivContStepBox, 0, 3, 60, 34, 1, 20, 20, {{7, 2}}},
        {"step box wraps to the minimum", ZivContStepBox, 0, 3, 60, 34, 3, 20, 20, {{7, 0}}},
        {"multi-state steps", ZivContMultiState, 0, 1, 34, 11, 0, 5, 5, {{7, 1}}},
        {"multi-state wraps", ZivContMultiState, 0, 1, 34, 11, 1, 5, 5, {{7, 0}}},
        {"FX slot only shows", ZivContMixerFX, 1, 2048, 54, 26, 7, 20, 20, {}},
        {"a knob is dragged, not clicked", ZivContKnob, 0, 120, 54, 60, 7, 20, 20, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto control = make(c.type, c.minimum, c.maximum, c.w, c.h);
        control->labels = {"OFF", "ON"};
        control->ValueChanged(c.start, "");
        control->mouseDown(mouseAt(*control, 10, c.downY));
        control->mouseUp(mouseAt(*control, 10, c.upY));
        EXPECT_EQ(take(*control), c.words);
        EXPECT_EQ(control->value, c.start);
        // A press can arm the control for its release, and no case may leave it armed, not even
        // one that was cancelled on the caption.
        EXPECT_FALSE(control->armed);
    }
}

TEST_F(ZivContTest, SwitchesPostOnThePressAndLightOnlyWithTheReply)
{
    auto lamp = make(ZivContLampH, 0, 1, 30, 14);
    lamp->ValueChanged(0, "");
    const auto dark = snapshot(*lamp);
    lamp->mouseDown(mouseAt(*lamp, 10, 5));
    // The word is taken before the release, which proves that the press alone posts it.
    EXPECT_EQ(take(*lamp), (W{{6, 1}}));
    lamp->mouseUp(mouseAt(*lamp, 10, 5));
    EXPECT_TRUE(samePixels(dark, snapshot(*lamp)));
    lamp->ValueChanged(1, "");
    EXPECT_GT(brightest(snapshot(*lamp), lamp->getLocalBounds()),
              brightest(dark, lamp->getLocalBounds()) + 40);
}

TEST_F(ZivContTest, HoverIsReportedOnlyWhenAsked)
{
    auto knob = make(ZivContKnob, 0, 120, 54, 60);
    knob->mouseEnter(mouseAt(*knob, 5, 5));
    knob->mouseExit(mouseAt(*knob, 5, 5));
    EXPECT_TRUE(take(*knob).empty());
    knob->reportHover = true;
    knob->mouseEnter(mouseAt(*knob, 5, 5));
    knob->mouseExit(mouseAt(*knob, 5, 5));
    // Entering posts code 2 and leaving code 3, both with value 0, although the control has had no
    // value yet and holds -1.
    EXPECT_EQ(take(*knob), (W{{2, 0}, {3, 0}}));
}

TEST_F(ZivContTest, TwoPostsReachTheOwnerInOneCallbackInOrder)
{
    auto knob = make(ZivContKnob, 0, 120, 54, 60);
    ChangeRecorder owner;
    knob->addChangeListener(&owner);
    knob->ValueChanged(50, "");
    // Both notches step from the shown 50, so they propose 51 and 49 and not 51 and 50.
    knob->mouseWheelMove(mouseAt(*knob, 5, 5), wheelStep(1.0f));
    knob->mouseWheelMove(mouseAt(*knob, 5, 5), wheelStep(-1.0f));
    settle();
    // Change messages sent before delivery are merged into one callback. The owner must therefore
    // work through the whole queue each time, or the second word would be left behind.
    EXPECT_EQ(owner.sources.size(), 1u);
    EXPECT_EQ(take(*knob), (W{{7, 51}, {7, 49}}));
    // The recorder is destroyed before the knob, so it has to leave the listener list first.
    knob->removeChangeListener(&owner);
}

TEST_F(ZivContTest, AValueFromOutsideIsClampedAndPlacesThumbAndKnob)
{
    auto knob = make(ZivContKnob, 0, 127, 54, 60);
    knob->ValueChanged(200, "200");
    EXPECT_EQ(knob->value, 127);
    EXPECT_EQ(knob->knobFrame, 64);
    // Just the number is clamped: the text is shown as the owner gave it.
    EXPECT_EQ(knob->valueText, "200");
    knob->ValueChanged(-5, "");
    EXPECT_EQ(knob->value, 0);
    EXPECT_EQ(knob->knobFrame, 0);
    knob->ValueChanged(64, "");
    EXPECT_EQ(knob->knobFrame, 32);

    auto slider = make(ZivContSlider, -96, 24, 42, 180);
    // Before its first value a slider rests at the bottom, the same position as its minimum.
    EXPECT_EQ(slider->sliderPos, 110);
    slider->ValueChanged(24, "");
    EXPECT_EQ(slider->sliderPos, 1);
    slider->ValueChanged(-96, "");
    EXPECT_EQ(slider->sliderPos, 110);

    // An empty range has no geometry to divide by: the control stays put.
    auto flat = make(ZivContKnob, 3, 3, 54, 60);
    // With minimum and maximum both 3, the clamp turns 9 into 3, and the frame stays at 0.
    flat->ValueChanged(9, "");
    EXPECT_EQ(flat->value, 3);
    EXPECT_EQ(flat->knobFrame, 0);
    auto flatSlider = make(ZivContSlider, 3, 3, 34, 180);
    flatSlider->ValueChanged(3, "");
    EXPECT_EQ(flatSlider->sliderPos, 110);
    snapshot(*flatSlider);
}

TEST_F(ZivContTest, SliderLampsLightWithTheLevel)
{
    struct Case
    {
        int value, minimum, maximum, lamps;
    };
    // The first two lamps light together: 1 of 127 lights none and 2 lights two. The eleventh
    // needs the full maximum, so 126 stops at ten. -97 is what a -96..24 fader holds before its
    // first value, and it counts as dark.
    const Case cases[] = {{0, 0, 127, 0},    {1, 0, 127, 0},    {2, 0, 127, 2},    {15, 0, 127, 3},
                          {126, 0, 127, 10}, {127, 0, 127, 11}, {-96, -96, 24, 0}, {24, -96, 24, 11},
                          {0, -96, 24, 9},   {-97, -96, 24, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ZivCont::SliderLamps(c.value, c.minimum, c.maximum), c.lamps) << c.value;

    // Lit lamps are painted bottom up beside the track.
    auto slider = make(ZivContSlider, 0, 127, 42, 180);
    for (int value : {0, 15, 127})
    {
        slider->ValueChanged(value, "");
        const auto img = snapshot(*slider);
        const int lit = ZivCont::SliderLamps(value, 0, 127);
        // The slider is 28 pixels wide and centred in the 42, which puts its left edge at 7 and
        // the lamp column sampled below at x 36.
        const int c = (42 - 28) / 2;
        for (int i = 0; i < 11; ++i)
        {
            // Lamps are 11 pixels apart, counted from the bottom: lamp 0 is sampled at y 129 and
            // lamp 10 at y 19. Each lamp is checked both ways, so one lit too many fails as well.
            const auto pixel = img.getPixelAt(c + 29, 124 - 11 * i + 5);
            EXPECT_EQ(pixel.getRed() > 200, i < lit) << "value " << value << ", lamp " << i;
        }
    }
}

TEST_F(ZivContTest, ScaleMoveThemeAndBackground)
{
    auto c = std::make_unique<ZivCont>(state);
    c->InitializeMe(2, "Pan", 10, 20, 54, 76, -64, 64, ZivContKnob);
    EXPECT_EQ(c->getBounds(), juce::Rectangle<int>(10, 20, 54, 76));
    EXPECT_EQ(c->textColour, 0xDDFFFFFFu);
    // Theme 80 dims the caption colour and leaves the value colour alone, and theme 1 brings the
    // caption colour back.
    c->SetTheme(80);
    EXPECT_EQ(c->textColour, 0xAACACACAu);
    EXPECT_EQ(c->valueColour, 0xFFFFFFFFu);
    c->SetTheme(1);
    EXPECT_EQ(c->textColour, 0xDDFFFFFFu);

    c->ScaleMe(2.0f);
    EXPECT_EQ(c->getBounds(), juce::Rectangle<int>(20, 40, 108, 152));
    // The offset is in unscaled units: at scale 2, (5, -5) moves the control by (10, -10), from
    // (20, 40) to (30, 30).
    c->MoveMeBy(5, -5);
    EXPECT_EQ(c->getBounds(), juce::Rectangle<int>(30, 30, 108, 152));
    // The knob is drawn at twice the size: its value text lands twice as low.
    c->ValueChanged(0, "centre");
    const auto img = snapshot(*c);
    EXPECT_GT(countPixels(img, {0, 128, 108, 24}, [](juce::Colour p) { return brightness(p) > 200.0f; }), 10);

    // The parent's picture under the control becomes its opaque background.
    juce::Image parent(juce::Image::ARGB, 200, 200, true);
    // Green covers exactly the control's current bounds and the rest stays transparent, so a cut
    // at the wrong place or size would miss it at the corner.
    parent.clear({30, 30, 108, 152}, juce::Colours::green);
    c->SetBackground(parent);
    EXPECT_TRUE(c->hasBackground);
    EXPECT_TRUE(c->isOpaque());
    EXPECT_EQ(c->background.getBounds(), juce::Rectangle<int>(108, 152));
    EXPECT_EQ(c->background.getPixelAt(0, 0), juce::Colours::green);
    EXPECT_EQ(snapshot(*c).getPixelAt(1, 1), juce::Colours::green);

    // A control without area has nothing to cut from the parent, so it is left without a
    // background.
    auto empty = make(ZivContKnob, 0, 1, 0, 0);
    empty->SetBackground(parent);
    EXPECT_FALSE(empty->hasBackground);
}

// A 0..8 drawbar draws its picture a fixed step up per value; before its
// first value (minimum - 1) it is drawn at the first step, where a read of
// the step table before its start would have been.
TEST_F(ZivContTest, DrawbarStepsStayWithinTheirTable)
{
    // From -3 at value 0 to -91 at value 8 is 88 pixels, or 11 per value. Values outside the range
    // take the offset of the nearer end.
    EXPECT_EQ(ZivCont::DrawbarOffset(8, 0, 8), -91);
    EXPECT_EQ(ZivCont::DrawbarOffset(0, 0, 8), -3);
    EXPECT_EQ(ZivCont::DrawbarOffset(-1, 0, 8), -3);
    EXPECT_EQ(ZivCont::DrawbarOffset(9, 0, 8), -91);
    // Other ranges go by the share of the range: 100 of 127 and 50 of 63 are both about 79 % and
    // give the same offset.
    EXPECT_EQ(ZivCont::DrawbarOffset(100, 0, 127), -75);
    EXPECT_EQ(ZivCont::DrawbarOffset(50, 0, 63), -75);

    juce::Image red(juce::Image::ARGB, 32, 151, false);
    red.clear(red.getBounds(), juce::Colours::red);
    auto bar = make(ZivContDrawbar, 0, 8, 32, 162);
    bar->pictures[0] = red;
    const auto fresh = snapshot(*bar);
    bar->ValueChanged(0, "");
    EXPECT_TRUE(samePixels(fresh, snapshot(*bar)));

    bar->ValueChanged(8, "");
    const auto out = snapshot(*bar);
    // The picture is 151 pixels high and is drawn 91 up, so it ends at y 60: y 58 is still red and
    // y 62 is not.
    EXPECT_GT(out.getPixelAt(16, 58).getRed(), 200);
    EXPECT_LT(out.getPixelAt(16, 62).getRed(), 100);
}
} // namespace
