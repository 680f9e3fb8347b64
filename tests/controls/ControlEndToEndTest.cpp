/*
 * Drives controls and the i_Control overlay with made-up mouse and key actions and checks what
 * reaches the simulator's program edit buffer. A gesture changes the control's value, the central
 * state sends it on as an edit, and the tests read back either the changed byte or the list of
 * edits the simulator received. Edits arrive after the gesture has returned, so the tests pump or
 * settle before they judge. Beyond single gestures they fix how edits are paced, merged and
 * ordered, and that deleting a control does not lose its last one.
 */
#include "ControlFixtures.h"
#include "controls/i_Control.h"
#include "link/SimulatorStateFixture.h"
#include "tests/model/ProgramFixtures.h"

#include <gtest/gtest.h>

using namespace controltest;
using simstate::sim;
using Edit = InstrumentSimulator::QarEdit;

namespace
{
constexpr int channel = testChannel;
// Bytes of part 0 are read from 249 on, those of part 1 from 318 further, at 567. The same offset
// 208 is thus byte 457 for part 0 and 775 for part 1.
constexpr int layer1 = 249 + 318;
// Seven controllers of three bytes at 31250 baud.
constexpr double dinMsPerEdit = 7 * 3 * 10 * 1000.0 / 31250.0;

// Controls on a central state whose output is the simulator's port; the
// simulator's edit buffer on the controls' channel holds a two-layer program.
class ControlSendsThreads : public simstate::SimStateTest
{
protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        image = ProgramFixtures::program({});
        sim().withMemory([this](SimMemory& m) { m.programEdit[channel] = image; });
    }

    // The address is given as domain, part, block, item, param. setDomainQAR wants 122 and the
    // channel after the domain, so {2, 1, 11, 0, 1} becomes (2, 122, channel, 1, 11, 0, 1).
    std::unique_ptr<VlmCont> control(int type, int min, int max, std::array<int, 5> address,
                                     juce::Rectangle<int> area = {0, 0, 60, 40})
    {
        auto c = makeControl(*state, type, min, max, 780, area);
        c->setDomainQAR(address[0], 122, channel, address[1], address[2], address[3], address[4]);
        return c;
    }

    // Reads the byte as signed, so a stored 170 comes back as -86 and compares directly with a
    // control's value.
    int simByte(int at)
    {
        return sim().withMemory(
            [at](SimMemory& m) {
                return static_cast<int>(
                    static_cast<juce::int8>(m.programEdit[channel][static_cast<size_t>(at)]));
            });
    }

    // Selects by param alone: edits of different parts come back mixed, in the order the simulator
    // lists them. The list is a snapshot, so call again to see later edits.
    std::vector<Edit> editsOf(int param)
    {
        std::vector<Edit> list;
        for (const auto& e : sim().getQarEdits(channel))
            if (e.param == param) list.push_back(e);
        return list;
    }

    juce::MemoryBlock image;
};

// One row of the gesture table. value and stored differ where the control's exception changes the
// number on its way out.
struct GestureCase
{
    const char* name;
    int type, min, max;
    std::array<int, 5> address; // domain, part, block, item, param
    int exception;
    int start;
    std::function<void(VlmCont&, i_Control&)> gesture;
    int value;  // the control's value after the gesture
    int at;     // the byte of the simulator's program that takes it
    int stored; // as a signed byte
};

// The whole distance is covered by a single mouseDrag, so a control must work from the distance
// moved and not from the number of moves.
void drag(VlmCont& c, juce::Point<int> from, juce::Point<int> to)
{
    c.mouseDown(mouseAt(c, from.x, from.y));
    c.mouseDrag(mouseAt(c, to.x, to.y));
    c.mouseUp(mouseAt(c, to.x, to.y));
}

void open(i_Control& overlay, VlmCont& c)
{
    VlmCont* target = &c;
    overlay.ShowMe(0, 0, 1024, 768, target);
}

// Presses the keys in the order given and settles after each press. A caption that no key carries
// is skipped silently, so a misspelt one shows up only as a wrong value.
void keys(i_Control& overlay, std::initializer_list<const char*> captions)
{
    for (auto* caption : captions)
        for (auto* b : overlay.keypad)
            if (b->caption == caption)
            {
                b->Action();
                settle();
            }
}

TEST_F(ControlSendsThreads, GesturesReachTheSimulatorsEditBuffer)
{
    const GestureCase cases[] = {
        {"knob drag, Out Gain",
         VlmKnob,
         -96,
         24,
         {1, 0, 1, 0, 20},
         0,
         -96,
         [](VlmCont& c, i_Control&) {
             // Ten pixels up are ten steps: -96 + 10 = -86.
             drag(c, {30, 40}, {30, 30});
         },
         -86,
         80,
         -86},
        {"knob wheel, Out Pan",
         VlmKnob,
         -64,
         64,
         {1, 0, 1, 0, 22},
         0,
         -64,
         [](VlmCont& c, i_Control&) { c.mouseWheelMove(mouseAt(c, 5, 5), wheelStep(1.0f)); },
         -63,
         83,
         -63},
        {"box click, Drum Remap",
         VlmValueBox,
         0,
         2,
         {1, 0, 1, 0, 6},
         0,
         0,
         [](VlmCont& c, i_Control&) { c.mouseDown(mouseAt(c, 5, 5)); },
         1,
         65,
         1},
        {"lamp click, Out Pan Mode",
         VlmLedRow,
         0,
         1,
         {1, 0, 1, 0, 21},
         0,
         0,
         [](VlmCont& c, i_Control&) { c.mouseDown(mouseAt(c, 5, 5)); },
         1,
         82,
         1},
        {"vertical slider, Portamento Rate",
         VlmSliderV,
         0,
         127,
         {1, 0, 1, 0, 4},
         0,
         0,
         [](VlmCont& c, i_Control&) {
             drag(c, {10, 100}, {10, 20});
         },
         127,
         63,
         127},
        {"horizontal slider, Pitch Bend Up",
         VlmSliderH,
         -123,
         123,
         {1, 0, 1, 0, 3},
         0,
         0,
         [](VlmCont& c, i_Control&) {
             drag(c, {60, 20}, {30, 20});
         },
         -123,
         62,
         -123},
        {"touch box drag, Key Zone Low of layer 2",
         VlmTouchBox,
         0,
         127,
         {2, 1, 1, 0, 3},
         0,
         0,
         [](VlmCont& c, i_Control&)
         {
             // At 4 pixels a step, 20 pixels to the right give 5.
             c.dragStep = 4.0f;
             drag(c, {10, 10}, {30, 10});
         },
         5,
         layer1 + 2,
         5},
        {"overlay keypad, Level of layer 2",
         VlmValueBox,
         -96,
         24,
         {2, 1, 11, 0, 1},
         0,
         0,
         [](VlmCont& c, i_Control& overlay)
         {
             // The sign key works on the number already typed: 6 becomes -6 before ENTER takes it.
             open(overlay, c);
             keys(overlay, {"6", "-", "ENTER"});
         },
         -6,
         layer1 + 208,
         -6},
        {"overlay list, Pitch Bend Down negated on its way",
         VlmValueBox,
         -123,
         123,
         {1, 0, 1, 0, 19},
         6,
         0,
         [](VlmCont& c, i_Control& overlay)
         {
             // The control keeps the chosen 12 while exception 6 makes the edit carry -12, so the
             // two are checked separately.
             open(overlay, c);
             overlay.list->SelectItem(overlay.list->values.indexOf(12), true);
             settle();
         },
         12,
         78,
         -12},
        {"overlay slider, Key Zone High of layer 1",
         VlmValueBox,
         1,
         127,
         {2, 0, 1, 0, 4},
         0,
         1,
         [](VlmCont& c, i_Control& overlay)
         {
             open(overlay, c);
             // The slider is dragged only after the mode button was pressed and its effect has
             // settled.
             overlay.modeButton->Action();
             settle();
             overlay.slider->mouseDrag(mouseAt(*overlay.slider, 40, 0));
             settle();
         },
         127,
         249 + 3,
         127},
    };
    // One overlay serves all cases. It is hidden at the end of each pass, before that pass's
    // control is destroyed.
    i_Control overlay;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto ctl = control(c.type, c.min, c.max, c.address, {0, 0, 160, 200});
        ctl->exceptionKind = c.exception;
        // The starting value is set after the address and exception, and before the gesture that
        // counts from it.
        ctl->ValueChanged(c.start);
        c.gesture(*ctl, overlay);
        EXPECT_EQ(ctl->value, c.value);
        const auto codes = takeCodes(*ctl);
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.back(), 17);
        EXPECT_TRUE(pumpUntil([&] { return simByte(c.at) == c.stored; })) << simByte(c.at);
        overlay.HideMe();
    }
}

// A drag posts a word per value step but the wire gets one edit per step at
// most, never two within the time one edit takes to cross a DIN link, and
// always the last value.
TEST_F(ControlSendsThreads, ADragFloodIsPacedToTheWireAndEndsOnTheLastValue)
{
    auto knob = control(VlmKnob, 0, 127, {1, 0, 1, 0, 4});
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    knob->mouseDown(mouseAt(*knob, 30, 200));
    // One pixel is one step, so 127 is reached at y 73 and the remaining 73 moves are clamped.
    for (int y = 199; y >= 0; --y) knob->mouseDrag(mouseAt(*knob, 30, y));
    knob->mouseUp(mouseAt(*knob, 30, 0));
    EXPECT_EQ(knob->value, 127);
    EXPECT_EQ(takeCodes(*knob), std::vector<int>(127, 17)) << "one word per step, none for the clamped moves";

    ASSERT_TRUE(pumpUntil([&] { return !editsOf(4).empty() && editsOf(4).back().value == 127; }));
    // Read only once the last edit has been seen, so the measured time covers every edit counted
    // below.
    const double t1 = juce::Time::getMillisecondCounterHiRes();
    const auto edits = editsOf(4);
    // The first edit may leave at once, hence the extra 1; 67.2 ms, for example, allow 11 edits.
    EXPECT_LE(static_cast<double>(edits.size()), 1.0 + (t1 - t0) / dinMsPerEdit);
    // Steps may be skipped under pacing, but a repeated or late value would break the strict rise.
    for (size_t i = 1; i < edits.size(); ++i) EXPECT_GT(edits[i].value, edits[i - 1].value) << i;
    EXPECT_EQ(simByte(63), 127);

    // Nothing more follows.
    settle();
    EXPECT_EQ(editsOf(4).size(), edits.size());
}

TEST_F(ControlSendsThreads, AnEditWaitingForTheWireGoesOutWhenItsControlIsDeleted)
{
    auto knob = control(VlmKnob, 0, 127, {1, 0, 1, 0, 4});
    knob->mouseDown(mouseAt(*knob, 30, 100));
    knob->mouseDrag(mouseAt(*knob, 30, 99));
    knob->mouseDrag(mouseAt(*knob, 30, 50));
    // Deleted in mid-drag, with no mouseUp to flush the value. The edit of 1 may have gone out
    // already, while 50 may still be waiting.
    knob.reset();
    ASSERT_TRUE(pumpUntil([&] { return !editsOf(4).empty() && editsOf(4).back().value == 50; }));
    EXPECT_LE(editsOf(4).size(), 2u);
}

TEST_F(ControlSendsThreads, EditsOfOtherAddressesWaitInTheirOrder)
{
    // A screen rebinds a control to another layer while an edit still waits:
    // both layers get their own last value.
    auto level = control(VlmValueBox, -96, 24, {2, 0, 11, 0, 1});
    level->setValue(-10, true, true);
    level->setValue(-11, true, true);
    // Only the address changes, on the same control, so the waiting -11 must keep the address it
    // was posted with.
    level->address.part = 1;
    level->setValue(-12, true, true);
    ASSERT_TRUE(pumpUntil([&] { return simByte(layer1 + 208) == -12; }));
    EXPECT_EQ(simByte(249 + 208), -11);
    received();
    std::vector<std::pair<int, int>> sent; // part, value
    for (const auto& e : editsOf(1)) sent.emplace_back(e.part, e.value);
    // -11 takes the place of -10 when that still waits for the line; nothing
    // else may be left out or reordered.
    if (sent.size() == 2) sent.insert(sent.begin(), {0, -10});
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{0, -10}, {0, -11}, {1, -12}}));
}

TEST_F(ControlSendsThreads, SwitchRowsSendTheirEditTwice)
{
    auto sw = control(VlmLedRow, 0, 1, {5, 0, 3, 5, 0});
    sw->useMultiExceptions = true;
    sw->mouseDown(mouseAt(*sw, 5, 5));
    auto other = control(VlmLedRow, 0, 1, {5, 0, 3, 9, 0});
    other->useMultiExceptions = true;
    other->mouseDown(mouseAt(*other, 5, 5));
    received();
    auto edits = sim().getQarEdits(channel);
    // The second row's second edit repeats its first, whose place it takes
    // when that one still waits for the line.
    if (edits.size() == 3) edits.push_back(edits.back());
    // Item 5 sends to params 0 and 1, two addresses, so neither edit can replace the other. Item 9
    // sends to param 0 both times, which is why only its pair may merge.
    EXPECT_EQ(edits, (std::vector<Edit>{{channel, 5, 0, 3, 5, 0, 1},
                                        {channel, 5, 0, 3, 5, 1, 1},
                                        {channel, 5, 0, 3, 9, 0, 1},
                                        {channel, 5, 0, 3, 9, 0, 1}}));
}

// Domain 0 stands for no address here. The drag still moves the value by 60 pixels to 60; only the
// sending is left out.
TEST_F(ControlSendsThreads, AControlWithoutAnAddressSendsNothing)
{
    auto knob = control(VlmKnob, 0, 127, {0, 0, 1, 0, 4});
    drag(*knob, {30, 100}, {30, 40});
    EXPECT_EQ(knob->value, 60);
    settle();
    EXPECT_TRUE(received().empty());
}
} // namespace
