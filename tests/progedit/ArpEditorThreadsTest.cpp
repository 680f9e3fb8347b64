#include "ArpFixtures.h"
#include "Waits.h"
#include "link/SimulatorStateFixture.h"

using namespace arptest;
using simstate::joined;
using simstate::qarMessages;
using simstate::sim;
using A = Arp_Cont;
using Edit = InstrumentSimulator::QarEdit;
using cqstest::Bytes;

namespace
{
constexpr int arpChannel = 5;
constexpr int zone = 2;

Bytes programRequest(int ch)
{
    return {0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, ch, 0x06, 0x00, 0x00, 0xF7};
}

Bytes zoneRequest(int z)
{
    return {0xF0, 0x07, 0x42, 0x01, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x02, z, 0x00, 0xF7};
}

struct Context
{
    int source, index;
    bool isZone() const { return source == zoneSource; }
    Bytes request() const { return isZone() ? zoneRequest(index) : programRequest(index); }
    // The seven controllers of an arpeggiator field's edit.
    std::vector<Bytes> edit(int param, int value, int block = -1) const
    {
        if (isZone()) return qarMessages(0, {5, index, block < 0 ? 5 : block, 0, param}, value);
        return qarMessages(index, {1, 0, block < 0 ? 6 : block, 0, param}, value);
    }
};

const Context contexts[] = {{programSource, arpChannel}, {zoneSource, zone}};

// The editor in a parent on a central state whose ports are the simulator's;
// the simulator holds the program of the channel and the setup whose zones
// the editor asks for.
class ArpEditorThreads : public simstate::SimStateTest
{
protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        state->Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state->midiInOpen);
    }
    void TearDown() override
    {
        parent.reset();
        SimStateTest::TearDown();
    }

    // The instrument holds the arpeggiator in the context's program or zone;
    // the system's setup edit buffer has the same zones, so the zone's dump
    // is taken.
    void instrumentHolds(const Context& c, const Arp& a)
    {
        if (!c.isZone())
        {
            const auto program = programWithArp(arpImage(a));
            sim().withMemory([&](SimMemory& m) { m.programEdit[static_cast<size_t>(c.index)] = program; });
            return;
        }
        std::vector<juce::MemoryBlock> zones;
        for (int z = 0; z < 4; ++z) zones.push_back(zoneWithArp(z == c.index ? a : Arp{}, 100 + z));
        const auto setup = setupOf(zones);
        sim().withMemory([&](SimMemory& m) { m.setupEdit = setup; });
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.multiEdit->Set_Data(setup);
    }

    // Opens the editor and waits until the instrument's answer is shown.
    ArpParent& openAndSettle(const Context& c)
    {
        parent = std::make_unique<ArpParent>(*state, c.source, c.index);
        return cqstest::awaited([this] { return parent->arranged > 0 ? parent.get() : nullptr; });
    }

    // A change that asks for the data again, answered and shown.
    void settle(int arrangedBefore)
    {
        EXPECT_TRUE(pumpUntil([&] { return parent->arranged > arrangedBefore; }));
    }

    Arp_Cont& panel() const { return parent->panel(); }
    VlmCont& control(int id) const { return panel().control(id); }
    void drag(ArpSeq_Lane& lane, juce::Point<int> from, juce::Point<int> to)
    {
        lane.mouseDown(mouseAt(lane, from.x, from.y));
        lane.mouseDrag(mouseAt(lane, to.x, to.y));
        lane.mouseUp(mouseAt(lane, to.x, to.y));
    }

    std::unique_ptr<ArpParent> parent;
};
} // namespace

// Built, the editor asks for its context's data once; the answer loads the
// controls and the four lanes, from a program's arpeggiator dump and from a
// setup zone alike.
TEST_F(ArpEditorThreads, BuiltItAsksOnceAndShowsTheInstrumentsArpeggiator)
{
    for (const auto& c : contexts)
    {
        SCOPED_TRACE(c.source);
        auto a = stepSequencer(20);
        a.keyLow = 40;
        a.latch = 4;
        a.tempo = 9925;
        instrumentHolds(c, a);
        received();
        openAndSettle(c);
        EXPECT_EQ(received(), std::vector<Bytes>{c.request()});
        EXPECT_EQ(parent->arranged, 1);

        const std::pair<int, int> shown[] = {{A::keyZoneLow, 40}, {A::keyZoneHigh, 96}, {A::arpState, 1},
                                             {A::latch, 4},       {A::mode, 1},         {A::numberSteps, 20},
                                             {A::tempo, 99},      {A::fraction, 25},    {A::limitOption, 2}};
        for (auto [id, v] : shown) EXPECT_EQ(control(id).value, v) << id;
        auto& grid = panel().grid;
        EXPECT_TRUE(grid.isVisible());
        EXPECT_EQ(grid.steps(), 20);
        for (int j = 0; j < 20; ++j)
        {
            SCOPED_TRACE(j);
            EXPECT_EQ(grid.note.value(j), a.notes[static_cast<size_t>(j)]);
            EXPECT_EQ(grid.velocity.value(j), a.velocities[static_cast<size_t>(j)]);
            EXPECT_EQ(grid.duration.value(j), a.durations[static_cast<size_t>(j)]);
            EXPECT_EQ(grid.beat.value(j), a.beatValues[static_cast<size_t>(j)]);
        }
        parent.reset();
    }
}

// A classic arpeggiator from the instrument, in each context.
TEST_F(ArpEditorThreads, AClassicArpeggiatorLoadsItsControls)
{
    for (const auto& c : contexts)
    {
        SCOPED_TRACE(c.source);
        Arp a;
        a.velocityMode = 6;
        a.velocityPattern = 12;
        a.shiftMode = 1;
        a.shiftPattern = 33;
        a.durationMode = 1;
        a.durationPattern = 5;
        instrumentHolds(c, a);
        openAndSettle(c);
        EXPECT_EQ(control(A::mode).ValCap(), "Classic");
        EXPECT_FALSE(panel().grid.isVisible());
        for (auto [id, v] : {std::pair{A::velocityPattern, 12},
                             {A::shiftPattern, 33},
                             {A::durationPattern, 5},
                             {A::beats, 16},
                             {A::duration, 80},
                             {A::amount, -12}})
        {
            EXPECT_EQ(control(id).value, v) << id;
            EXPECT_EQ(control(id).isVisible(), id != A::duration && id != A::amount) << id;
        }
        parent.reset();
    }
}

// Mode changed by hand (a program's): its edit, then one request; Number
// Steps: its edit, then a request; a press on the background: a request.
TEST_F(ArpEditorThreads, ChangesThatAskForTheDataAgain)
{
    const Context c{programSource, arpChannel};
    instrumentHolds(c, stepSequencer(10));
    openAndSettle(c);
    received();

    int arranged = parent->arranged;
    click(control(A::mode));
    cqstest::settle();
    EXPECT_EQ(received(), joined(c.edit(28, 0), {c.request()}));
    settle(arranged);

    arranged = parent->arranged;
    control(A::numberSteps).setValue(24, true, true);
    cqstest::settle();
    EXPECT_EQ(received(), joined(c.edit(33, 24), {c.request()}));
    settle(arranged);

    arranged = parent->arranged;
    panel().mouseDown(mouseAt(panel(), 930, 300));
    EXPECT_EQ(received(), std::vector<Bytes>{c.request()});
    settle(arranged);

    // A press on a child is not one on the background.
    panel().mouseDown(mouseAt(control(A::latch), 5, 5).getEventRelativeTo(&control(A::latch)));
    EXPECT_TRUE(received().empty());
}

// A picked preset goes to the Arp Preset address of the context, then the
// data is asked for; the field's own address is never written.
TEST_F(ArpEditorThreads, APickedPresetIsSentThenAskedFor)
{
    for (const auto& c : contexts)
    {
        SCOPED_TRACE(c.source);
        instrumentHolds(c, stepSequencer(4));
        openAndSettle(c);
        auto& field = panel().presetField;
        wheel(field, 1.0f);
        cqstest::settle();
        received();

        click(field);
        cqstest::settle();
        ASSERT_NE(parent->editor->chooser, nullptr);
        auto& list = *parent->editor->chooser->grid;
        const int item = list.rowItems[3];
        list.mouseDown(mouseAt(list, 100, 3 * list.rowHeight + 5));
        list.mouseUp(mouseAt(list, 100, 3 * list.rowHeight + 5));
        const int arranged = parent->arranged;
        cqstest::settle();
        const auto expected = c.isZone() ? qarMessages(0, {5, c.index, 0, 0, 37}, item)
                                         : qarMessages(c.index, {1, 0, 10, 0, 2}, item);
        EXPECT_EQ(received(), joined(expected, {c.request()}));
        settle(arranged);
        EXPECT_EQ(field.value, item);
        parent.reset();
    }
}

// In a zone's context Mode sends nothing; Number Steps sends no edit but
// makes the grid take its count and asks for the zone.
TEST_F(ArpEditorThreads, InAZoneModeSendsNothingAndNumberStepsOnlyAsks)
{
    const Context c{zoneSource, zone};
    instrumentHolds(c, stepSequencer(30));
    openAndSettle(c);
    panel().grid.setScroll(6);
    received();

    click(control(A::mode));
    cqstest::settle();
    EXPECT_TRUE(received().empty());

    click(control(A::numberSteps));
    cqstest::settle();
    EXPECT_EQ(received(), std::vector<Bytes>{c.request()});
    EXPECT_EQ(panel().grid.firstStep, 0);
}

// Each lane sends a dragged step as its own edit: item the step, param 34 to
// 37, on the context's address.
TEST_F(ArpEditorThreads, LaneDragsSendOneEditPerStep)
{
    for (const auto& c : contexts)
    {
        SCOPED_TRACE(c.source);
        auto a = stepSequencer(8);
        a.velocities[2] = 10;
        instrumentHolds(c, a);
        openAndSettle(c);
        auto& grid = panel().grid;
        received();

        // Velocity step 3 (index 2): 20 pixels right add 5.
        grid.SetCntHeights(SeqArp_Cont::velocityRow);
        drag(grid.velocity, {2 * 54 + 10, 100}, {2 * 54 + 30, 100});
        const auto velocityEdit = c.isZone() ? qarMessages(0, {5, c.index, 5, 2, 35}, 15)
                                             : qarMessages(c.index, {1, 0, 6, 2, 35}, 15);
        EXPECT_EQ(received(), velocityEdit);

        const int channelOf = c.isZone() ? 0 : c.index;
        const int part = c.isZone() ? c.index : 0;
        const int block = c.isZone() ? 5 : 6;
        const struct
        {
            int row, param, step;
            ArpSeq_Lane* lane;
        } lanes[] = {{SeqArp_Cont::noteRow, 34, 0, &grid.note},
                     {SeqArp_Cont::durationRow, 36, 5, &grid.duration},
                     {SeqArp_Cont::beatRow, 37, 7, &grid.beat}};
        for (const auto& l : lanes)
        {
            SCOPED_TRACE(l.param);
            grid.SetCntHeights(l.row);
            const int before = l.lane->value(l.step);
            drag(*l.lane, {l.step * 54 + 10, 200}, {l.step * 54 + 18, 200});
            ASSERT_TRUE(sim().waitForMessages(sim().getReceivedMessages().size(), porttest::timeoutMs));
            received();
            const auto edits = sim().getQarEdits(channelOf);
            ASSERT_FALSE(edits.empty());
            EXPECT_EQ(edits.back(), (Edit{channelOf, c.isZone() ? 5 : 1, part, block, l.step, l.param,
                                          juce::jlimit(l.lane->minimum, l.lane->maximum, before + 2)}));
        }
        parent.reset();
    }
}

// Dragging the key-range bar sends Key Zone Low (param 0) and High (param 1).
TEST_F(ArpEditorThreads, TheKeyRangeBarSendsBothKeys)
{
    const Context c{programSource, arpChannel};
    Arp a;
    a.keyLow = 48;
    a.keyHigh = 60;
    instrumentHolds(c, a);
    openAndSettle(c);
    received();
    auto& bar = panel().keyRange;
    bar.mouseDown(mouseAt(bar, 300, 10));
    bar.mouseDrag(mouseAt(bar, 300 - 40, 10));
    pumpUntil([&] { return control(A::keyZoneLow).value != 48; });
    const int low = control(A::keyZoneLow).value, high = control(A::keyZoneHigh).value;
    EXPECT_LT(low, 48);
    EXPECT_EQ(high - low, 12);
    EXPECT_EQ(received(), joined(c.edit(0, low), c.edit(1, high)));
}

// A received step count beyond the lanes' room: 64 steps are stored, shown
// and sent, none past them; Number Steps shows its own range.
TEST_F(ArpEditorThreads, AStepCountBeyondSixtyFourStopsAtTheLanesRoom)
{
    for (const auto& c : contexts)
    {
        SCOPED_TRACE(c.source);
        const auto a = stepSequencer(100);
        instrumentHolds(c, a);
        openAndSettle(c);
        auto& grid = panel().grid;
        EXPECT_EQ(control(A::numberSteps).value, 48);
        EXPECT_EQ(grid.steps(), 64);
        EXPECT_EQ(grid.note.getWidth(), 64 * 54);
        EXPECT_EQ(grid.note.value(63), a.notes[63]);
        EXPECT_EQ(panel().scrollStrip.maximum, 48);
        received();

        grid.note.sendStep(64, 5, true);
        grid.note.sendStep(99, 5, true);
        EXPECT_TRUE(received().empty());
        grid.note.sendStep(63, 5, true);
        const auto expected = c.isZone() ? qarMessages(0, {5, c.index, 5, 63, 34}, 5)
                                         : qarMessages(c.index, {1, 0, 6, 63, 34}, 5);
        EXPECT_EQ(received(), expected);
        parent.reset();
    }
}
