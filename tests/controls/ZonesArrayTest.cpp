/*
 * Checks a setup's zone overview: sixteen rows, each with a program box, a low box, a key bar and
 * a high box. Tests load a factory setup into the edit buffer, hand that buffer to UpdateMe and
 * compare the rows with its zones. In select mode a press picks a row and edits nothing; in edit
 * mode the boxes and the bar of a row keep each other in step and send their edits. The first
 * fixture records change messages and looks at values and pixels, while the second runs against
 * the simulated instrument and reads back the edits it received. Messages arrive later, so results
 * that depend on them are read after settle or pumpUntil.
 */
#include "controls/ZonesArray.h"
#include "link/SimulatorStateFixture.h"
#include "link/StateTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Edit = InstrumentSimulator::QarEdit;

ObjMultiClass& setupEdit(MidiCntrState& state)
{
    // A reference into the state, not a copy: a count written through it is what the next UpdateMe
    // reads.
    return *state.qn8.multiEdit;
}

// Factory setup n in the setup edit buffer, its zone count then set as given
// (below 0: kept).
void loadSetup(MidiCntrState& state, int n, int zoneCount = -1)
{
    juce::MemoryBlock unused;
    state.EDIT_Setup_Load(n, unused);
    // Written after the load, which would otherwise replace it. Zero is a real count, so a
    // negative number stands for keeping the loaded one. Nothing is clamped here, which lets a
    // test ask for 40 zones.
    if (zoneCount >= 0) setupEdit(state).write_ZONE_COUNT(zoneCount);
}

// The four elements of a row in the order the tests walk them.
std::vector<juce::Component*> rowElements(ZonesArray& z, int k)
{
    // The select-mode test pairs these by index with its list of names, so a change of order has
    // to be made in both places.
    return {z.programBoxes[k], z.lowBoxes[k], z.keyBars[k], z.highBoxes[k]};
}

// Also fails the calling test when a row is half hidden, since a row must appear and vanish as a
// whole. isVisible reads the component's own flag, so no window has to be open.
bool rowVisible(ZonesArray& z, int k)
{
    int shown = 0;
    for (auto* c : rowElements(z, k)) shown += c->isVisible() ? 1 : 0;
    EXPECT_TRUE(shown == 0 || shown == 4) << "row " << k << " partly shown";
    return shown == 4;
}

bool isNumberInk(juce::Colour c)
{
    // The threshold must lie above the brightness of the dark background, or rows without a number
    // would not count zero.
    return brightness(c) > 80.0f;
}

// An overview placed as the setup browser places it.
class ZonesArrayTest : public statetest::StateTest
{
protected:
    std::unique_ptr<ZonesArray> make(bool selectMode)
    {
        auto z = std::make_unique<ZonesArray>(*state, selectMode);
        z->setPosition(310, 174, 594, 460);
        z->SetMe();
        // Joined last, so messages sent while the rows are being built are not recorded.
        z->addChangeListener(&heard);
        return z;
    }
    // The overview is a local of the test body and is gone by now, so the recorded pointers no
    // longer point at a living object and are dropped before the base class tears down.
    void TearDown() override
    {
        heard.sources.clear();
        StateTest::TearDown();
    }

    ChangeRecorder heard;
};
} // namespace

// Rows are 28 pixels apart, starting at 11: row 7 has its bar at y 207 and row 15 at 431. The zone
// index goes into the part of the address, and parameters 14, 15 and 16 are program, low and high,
// the same numbers the edits sent further down carry.
TEST_F(ZonesArrayTest, EachRowIsBuiltOnItsZonesAddressAtItsPlace)
{
    for (const bool select : {false, true})
    {
        auto z = make(select);
        EXPECT_EQ(z->getBounds(), juce::Rectangle<int>(310, 174, 594, 460));
        for (int k : {0, 7, 15})
        {
            SCOPED_TRACE(testing::Message() << "row " << k << (select ? " select" : " edit"));
            const int y = 11 + 28 * k;
            struct Box
            {
                VlmCont* box;
                int id, min, max, code, param, type;
                juce::Rectangle<int> bounds;
            };
            const Box boxes[] = {
                {z->programBoxes[k], 93, 1, 2048, 2100, 14, VlmObjLabel, {25, y - 2, 140, 22}},
                {z->lowBoxes[k], 17, 0, 127, 777, 15, VlmTouchBox, {168, y - 1, 36, 18}},
                {z->highBoxes[k], 18, 0, 127, 777, 16, VlmTouchBox, {552, y - 1, 36, 18}},
            };
            for (const auto& b : boxes)
            {
                EXPECT_EQ(b.box->id, b.id);
                EXPECT_EQ(b.box->minimum, b.min);
                EXPECT_EQ(b.box->maximum, b.max);
                EXPECT_EQ(b.box->parDesCode, b.code);
                EXPECT_EQ(b.box->type, b.type);
                EXPECT_EQ(b.box->getBounds(), b.bounds);
                EXPECT_EQ(std::vector<int>({b.box->address.domain, b.box->group, b.box->address.channel,
                                            b.box->address.part, b.box->address.block, b.box->address.item,
                                            b.box->address.param}),
                          std::vector<int>({5, 43, 0, k, 0, 0, b.param}));
                EXPECT_EQ(b.box->displayOnly, select);
            }
            // Three pixels of drag make one step; the drag distances in the simulator tests are
            // worked out from this.
            EXPECT_EQ(z->lowBoxes[k]->dragStep, 3.0f);
            EXPECT_EQ(z->highBoxes[k]->dragStep, 3.0f);
            const auto& bar = *z->keyBars[k];
            EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(206, y, 341, 14));
            EXPECT_EQ(bar.pictureWidth, 341);
            EXPECT_EQ(bar.mode, 2);
            EXPECT_EQ(bar.displayOnly, select);
            EXPECT_TRUE(rowVisible(*z, k));
        }
        // These are the values before any fill: one zone is counted although all rows exist, and
        // -1 means that no row is selected.
        EXPECT_EQ(z->zoneCount, 1);
        EXPECT_EQ(z->selectedRow, -1);
    }
}

TEST_F(ZonesArrayTest, UpdateMeShowsTheZonesOfTheSetupAndHidesTheRest)
{
    auto z = make(false);
    // One overview takes all four counts in turn, so rows must hide when the count falls to 0 and
    // come back when it rises to 5.
    for (const int count : {3, 16, 0, 5})
    {
        SCOPED_TRACE(testing::Message() << count << " zones");
        loadSetup(*state, 2, count);
        z->UpdateMe(&setupEdit(*state));
        EXPECT_EQ(z->zoneCount, count);
        auto& setup = setupEdit(*state);
        for (int k = 0; k < ZonesArray::rows; ++k)
        {
            ASSERT_EQ(rowVisible(*z, k), k < count) << k;
            if (k >= count) continue;
            const auto& zone = setup.Zone(k);
            const int low = zone.read_ZONE_Common_Key_Zone_Low(),
                      high = zone.read_ZONE_Common_Key_Zone_High();
            // Boxes hold values limited to their own range, while the bar below is expected to
            // have the zone's numbers exactly as stored.
            EXPECT_EQ(z->programBoxes[k]->value, juce::jlimit(1, 2048, zone.read_ZONE_Common_Program()));
            EXPECT_EQ(z->lowBoxes[k]->value, juce::jlimit(0, 127, low));
            EXPECT_EQ(z->highBoxes[k]->value, juce::jlimit(0, 127, high));
            EXPECT_EQ(z->keyBars[k]->low, low);
            EXPECT_EQ(z->keyBars[k]->high, high);
        }
        // The numbers follow the count: " 1." up to the last zone, nothing below.
        const auto shot = snapshot(*z);
        for (int k = 0; k < ZonesArray::rows; ++k)
        {
            const int ink = countPixels(shot, {7, 12 + 28 * k, 20, 12}, isNumberInk);
            if (k < count)
                EXPECT_GT(ink, 5) << "row " << k;
            else
                EXPECT_EQ(ink, 0) << "row " << k;
        }
    }
}

TEST_F(ZonesArrayTest, TheFactorySetupsShowTheirProgramsAndKeyRanges)
{
    auto z = make(false);
    loadSetup(*state, 1);
    z->UpdateMe(&setupEdit(*state));
    // Rows 0 and 1 are read below, and other tests that load setup 1 use rows up to 3, so they
    // need at least four zones.
    ASSERT_GE(z->zoneCount, 4);
    // The factory split setups play zone 1 below middle C and the others above it.
    EXPECT_EQ(z->lowBoxes[0]->value, 0);
    EXPECT_EQ(z->highBoxes[0]->value, 59);
    EXPECT_EQ(z->lowBoxes[1]->value, 60);
    EXPECT_EQ(z->highBoxes[1]->value, 127);
    for (int k = 0; k < z->zoneCount; ++k)
    {
        // Each zone must name a program that the bank really has, and its box must have some text
        // for it.
        EXPECT_TRUE(state->qn8.programBank->store.ItemExists(z->programBoxes[k]->value)) << k;
        EXPECT_FALSE(z->programBoxes[k]->ValCap().isEmpty()) << k;
    }
}

// The count is data from the setup and may exceed the number of rows. With 40 zones, all sixteen
// rows show and the last one, whose number is looked for from y 432, is numbered like the others.
TEST_F(ZonesArrayTest, AZoneCountBeyondSixteenShowsSixteenRows)
{
    auto z = make(false);
    loadSetup(*state, 2, 40);
    z->UpdateMe(&setupEdit(*state));
    for (int k = 0; k < ZonesArray::rows; ++k) EXPECT_TRUE(rowVisible(*z, k)) << k;
    const auto shot = snapshot(*z);
    EXPECT_GT(countPixels(shot, {7, 12 + 28 * 15, 20, 12}, isNumberInk), 5);
}

// Hiding rows is the work of UpdateMe, so all sixteen are still visible here, while the painted
// numbers already follow the starting count of 1.
TEST_F(ZonesArrayTest, BeforeTheFirstFillOnlyZoneOneIsNumbered)
{
    auto z = make(false);
    const auto shot = snapshot(*z);
    EXPECT_GT(countPixels(shot, {7, 12, 20, 12}, isNumberInk), 5);
    for (int k = 1; k < ZonesArray::rows; ++k)
    {
        EXPECT_TRUE(rowVisible(*z, k));
        EXPECT_EQ(countPixels(shot, {7, 12 + 28 * k, 20, 12}, isNumberInk), 0) << k;
    }
}

// Filling the rows must not look like a user's edit: no change message, no address noted in the
// state and nothing left in a box's queue.
TEST_F(ZonesArrayTest, UpdateMeSendsAndReportsNothing)
{
    auto z = make(false);
    loadSetup(*state, 3);
    z->UpdateMe(&setupEdit(*state));
    settle();
    EXPECT_TRUE(heard.sources.empty());
    EXPECT_EQ(state->lastQarAddress, (QarAddress{}));
    for (int k = 0; k < ZonesArray::rows; ++k)
        for (auto* box : {z->programBoxes[k], z->lowBoxes[k], z->highBoxes[k]})
            EXPECT_TRUE(box->eventQueue.isEmpty());
}

TEST_F(ZonesArrayTest, InSelectModeAPressOnAnyElementSelectsItsRowAndChangesNothing)
{
    auto z = make(true);
    loadSetup(*state, 1);
    z->UpdateMe(&setupEdit(*state));
    const char* names[] = {"Program Assign", "Key Zone Low", "key bar", "Key Zone High"};
    for (int e = 0; e < 4; ++e)
    {
        SCOPED_TRACE(names[e]);
        // Reset for each element, so that none of them passes on the selection made by the one
        // before.
        z->selectedRow = -1;
        heard.sources.clear();
        auto* element = rowElements(*z, 3)[static_cast<size_t>(e)];
        element->mouseDown(mouseAt(*element, 5, 5));
        // In edit mode a move this long would change a value, as a box steps every 3 pixels; here
        // it must do nothing beyond the selection.
        element->mouseDrag(mouseAt(*element, 60, -20));
        element->mouseUp(mouseAt(*element, 60, -20));
        element->mouseWheelMove(mouseAt(*element, 5, 5), wheelStep(1.0f));
        settle();
        EXPECT_EQ(z->selectedRow, 3);
        // There is a single settle after the whole gesture, so this shows one callback, from the
        // overview itself and not from the element pressed.
        EXPECT_EQ(heard.sources, std::vector<juce::ChangeBroadcaster*>{z.get()});
    }
    auto& setup = setupEdit(*state);
    EXPECT_EQ(z->programBoxes[3]->value, setup.Zone(3).read_ZONE_Common_Program());
    EXPECT_EQ(z->lowBoxes[3]->value, setup.Zone(3).read_ZONE_Common_Key_Zone_Low());
    EXPECT_EQ(z->highBoxes[3]->value, setup.Zone(3).read_ZONE_Common_Key_Zone_High());
    EXPECT_EQ(state->lastQarAddress, (QarAddress{}));
}

// Row index 4 has its bar at 11 + 28 * 4 = 123, and the band starts 3 pixels above it and is 24
// high. Column 3 lies left of the row's elements and shows the band alone; column 300 crosses the
// key bar, so a change there proves that the highlight is painted over the elements.
TEST_F(ZonesArrayTest, TheSelectedRowIsHighlightedOverItsElements)
{
    auto z = make(true);
    loadSetup(*state, 2, 8);
    z->UpdateMe(&setupEdit(*state));
    const auto before = snapshot(*z);
    z->highBoxes[4]->mouseDown(mouseAt(*z->highBoxes[4], 5, 5));
    settle();
    ASSERT_EQ(z->selectedRow, 4);
    const auto after = snapshot(*z);
    const juce::Colour back(0xFF161616);
    // Row 5's band: y 120 to 143, outlined; the rows around it untouched.
    EXPECT_EQ(after.getPixelAt(3, 119), back);
    EXPECT_NE(after.getPixelAt(3, 120), back);
    EXPECT_NE(after.getPixelAt(3, 130), back);
    EXPECT_NE(after.getPixelAt(3, 143), back);
    EXPECT_EQ(after.getPixelAt(3, 144), back);
    EXPECT_NE(after.getPixelAt(300, 130), before.getPixelAt(300, 130));
    EXPECT_EQ(after.getPixelAt(300, 160), before.getPixelAt(300, 160));

    // The owner clears the selection; the band goes with the next paint.
    z->selectedRow = -1;
    EXPECT_EQ(snapshot(*z).getPixelAt(3, 130), back);
}

TEST_F(ZonesArrayTest, TheBoxesQueuesAreEmptiedAfterEachWalk)
{
    auto z = make(false);
    loadSetup(*state, 1);
    z->UpdateMe(&setupEdit(*state));
    auto& program = *z->programBoxes[2];
    // A tap asks for the value-entry overlay; nothing here acts on it.
    program.mouseDown(mouseAt(program, 10, 10));
    // Checked before messages are delivered, so the empty queue afterwards shows that it was
    // emptied and not that it was never filled.
    EXPECT_EQ(program.eventQueue.size(), 1);
    settle();
    EXPECT_TRUE(program.eventQueue.isEmpty());
    // Three steps pile up before one settle, and a single walk has to clear them all.
    for (int step = 0; step < 3; ++step)
        z->lowBoxes[2]->mouseWheelMove(mouseAt(*z->lowBoxes[2], 5, 5), wheelStep(-1.0f));
    settle();
    EXPECT_TRUE(z->lowBoxes[2]->eventQueue.isEmpty());
}

namespace
{
using simstate::sim;

// The overview in the setup browser: its edits go to the instrument.
class ZonesArrayThreads : public simstate::SimStateTest
{
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, so the state is there for as long
        // as the overview built on it.
        SimStateTest::SetUp();
        overview = std::make_unique<ZonesArray>(*state, false);
        overview->setPosition(310, 174, 594, 460);
        overview->SetMe();
        loadSetup(*state, 1);
        overview->UpdateMe(&setupEdit(*state));
    }
    void TearDown() override
    {
        overview.reset();
        SimStateTest::TearDown();
    }

    // The parameter edits the instrument took, once count of them arrived.
    std::vector<Edit> edits(size_t count)
    {
        // Waits for at least count edits but returns the whole list, so an extra edit that has
        // arrived by then breaks the exact comparison in the test.
        pumpUntil([count] { return sim().getQarEdits().size() >= count; });
        received();
        return sim().getQarEdits();
    }

    std::unique_ptr<ZonesArray> overview;
};
} // namespace

// Low goes from 40 by 60 / 3 = 20 steps to 60, past high at 50, so high is pulled up to 60 and the
// zone is left with one key. The edit of the box that was dragged comes first, then that of the
// one pushed along.
TEST_F(ZonesArrayThreads, RaisingLowAboveHighPushesHighAndSendsBoth)
{
    const int k = 2;
    auto& low = *overview->lowBoxes[k];
    auto& high = *overview->highBoxes[k];
    // Sets a starting value without sending it: the list checked at the end holds the two edits of
    // the drag and nothing from here.
    low.ValueChanged(40);
    high.ValueChanged(50);
    // Twenty steps of 3 pixels to the right.
    low.mouseDown(mouseAt(low, 5, 5));
    low.mouseDrag(mouseAt(low, 65, 5));
    low.mouseUp(mouseAt(low, 65, 5));
    settle();
    EXPECT_EQ(low.value, 60);
    EXPECT_EQ(high.value, 60);
    EXPECT_EQ(overview->keyBars[k]->low, 60);
    EXPECT_EQ(overview->keyBars[k]->high, 60);
    EXPECT_EQ(edits(2), (std::vector<Edit>{{0, 5, k, 0, 0, 15, 60}, {0, 5, k, 0, 0, 16, 60}}));
}

// The mirror case, dragged vertically: 45 pixels down are fifteen steps, 50 becomes 35, and low
// follows from 40. Now parameter 16 is sent before 15. There is no mouseUp, so the edits must go
// out during the drag.
TEST_F(ZonesArrayThreads, LoweringHighBelowLowPushesLowAndSendsBoth)
{
    const int k = 0;
    auto& low = *overview->lowBoxes[k];
    auto& high = *overview->highBoxes[k];
    low.ValueChanged(40);
    high.ValueChanged(50);
    high.mouseDown(mouseAt(high, 20, 5));
    high.mouseDrag(mouseAt(high, 20, 50)); // fifteen steps down
    settle();
    EXPECT_EQ(high.value, 35);
    EXPECT_EQ(low.value, 35);
    EXPECT_EQ(overview->keyBars[k]->low, 35);
    EXPECT_EQ(overview->keyBars[k]->high, 35);
    EXPECT_EQ(edits(2), (std::vector<Edit>{{0, 5, k, 0, 0, 16, 35}, {0, 5, k, 0, 0, 15, 35}}));
}

TEST_F(ZonesArrayThreads, DraggingABarOneKeySendsLowThenHighForItsZone)
{
    const int k = 3;
    // Gives the simulated instrument the same setup as the overview, so that the edits land in a
    // known setup that can be read back below.
    sim().withMemory([this](SimMemory& m) { m.setupEdit = state->qn8.setupBank->store.GetItem(1); });
    auto& bar = *overview->keyBars[k];
    overview->lowBoxes[k]->ValueChanged(36);
    overview->highBoxes[k]->ValueChanged(48);
    // The bar moves its own stored range, so it has to start from the same 36..48 as the boxes.
    // Three pixels are one key on the narrow bar, giving 37..49.
    bar.PutZoneValue(36, 48);
    bar.mouseDown(mouseAt(bar, 100, 5));
    bar.mouseDrag(mouseAt(bar, 103, 5));
    settle();
    EXPECT_EQ(overview->lowBoxes[k]->value, 37);
    EXPECT_EQ(overview->highBoxes[k]->value, 49);
    EXPECT_EQ(edits(2), (std::vector<Edit>{{0, 5, k, 0, 0, 15, 37}, {0, 5, k, 0, 0, 16, 49}}));
    // The instrument's setup now plays that zone over the new range.
    ObjMultiClass instrument;
    // The bytes are copied out inside the callback and unpacked afterwards, so the check reads
    // what the instrument holds and not the overview's own buffer.
    instrument.Set_Data(sim().withMemory([](SimMemory& m) { return m.setupEdit; }));
    EXPECT_EQ(instrument.Zone(k).read_ZONE_Common_Key_Zone_Low(), 37);
    EXPECT_EQ(instrument.Zone(k).read_ZONE_Common_Key_Zone_High(), 49);
}

TEST_F(ZonesArrayThreads, AWheelStepOnProgramAssignChangesTheZonesProgram)
{
    const int k = 1;
    sim().withMemory([this](SimMemory& m) { m.setupEdit = state->qn8.setupBank->store.GetItem(1); });
    auto& program = *overview->programBoxes[k];
    // Read from the box rather than written as a number, so the test does not depend on which
    // program the setup assigns. It must be below the maximum of 2048 for the step up to have an
    // effect.
    const int before = program.value;
    program.mouseWheelMove(mouseAt(program, 5, 5), wheelStep(1.0f));
    settle();
    EXPECT_EQ(edits(1), (std::vector<Edit>{{0, 5, k, 0, 0, 14, before + 1}}));
    EXPECT_TRUE(program.eventQueue.isEmpty());
    ObjMultiClass instrument;
    instrument.Set_Data(sim().withMemory([](SimMemory& m) { return m.setupEdit; }));
    EXPECT_EQ(instrument.Zone(k).read_ZONE_Common_Program(), before + 1);
}
