#include "ArpFixtures.h"
#include "link/SimulatorStateFixture.h"
#include "model/ProgramBlocks.h"
#include "widgets/KitLookAndFeel.h"

using namespace arptest;
using simstate::sim;
namespace PB = ProgramBlocks;

namespace
{
constexpr int shotChannel = 2;

class ArpEditorShotThreads : public simstate::SimStateTest
{
protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        state->Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state->midiInOpen);
        state->qn8.Preload_Factory_Objects(138);
    }

    // Where a program image's arpeggiator image begins: after its VPT block.
    static long long arpeggiatorOf(const juce::MemoryBlock& image)
    {
        const BoundedBytes b(image);
        const long long info = PB::infoStart(b);
        const long long vpt = info + PB::walkInfo(b, info).length;
        return vpt + 4 + 4LL * PB::vptEntries(b, vpt);
    }

    // The first factory program whose arpeggiator is a step sequencer of
    // more steps than the grid shows at once.
    juce::MemoryBlock stepSequencerProgram()
    {
        auto& store = state->qn8.programBank->store;
        for (int n = 1; n <= 2048; ++n)
        {
            if (!store.ItemExists(n)) continue;
            const auto image = store.GetItem(n);
            const BoundedBytes b(image);
            const long long arp = arpeggiatorOf(image);
            if (b.s8(arp + 41) == 1 && b.u8(arp + 51) > 16) return image;
        }
        return {};
    }
};
} // namespace

// The editor filled from the simulator with a factory step sequencer, painted
// headless; set CQS_ARPEGGIATOR_SHOT to a file name to keep the picture.
TEST_F(ArpEditorShotThreads, StepSequencerFilledFromTheSimulator)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    const auto program = stepSequencerProgram();
    ASSERT_FALSE(program.isEmpty());
    sim().withMemory([&](SimMemory& m) { m.programEdit[shotChannel] = program; });
    ArpParent parent(*state, programSource, shotChannel);
    ASSERT_TRUE(pumpUntil([&] { return parent.arranged > 0; }));
    auto& panel = parent.panel();
    ASSERT_TRUE(panel.grid.isVisible());
    ASSERT_GT(panel.grid.steps(), 16);
    const auto img = snapshot(parent);
    EXPECT_TRUE(keepPicture(img, "CQS_ARPEGGIATOR_SHOT"));

    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    // The title, the key captions the panel paints and the preset's caption.
    for (auto area : {juce::Rectangle<int>(44, 16, 40, 14), juce::Rectangle<int>(-30, 66, 200, 12),
                      juce::Rectangle<int>(535, 66, 200, 12), juce::Rectangle<int>(145, 17, 200, 12)})
        EXPECT_GT(countPixels(img, area, light), 8) << area.toString();
    // Each visible control on the panel shows its value and caption; Sync Type
    // lies outside a program's panel.
    for (int id : visibleControls(panel))
    {
        const auto bounds = panel.control(id).getBounds();
        EXPECT_EQ(img.getBounds().intersects(bounds), id != Arp_Cont::syncType) << id;
        if (id != Arp_Cont::syncType)
        {
            EXPECT_GT(countPixels(img, bounds, light), 8) << id;
        }
    }
    // Sixteen head numbers over sixteen note cells, the value box of each lane.
    const auto grid = panel.grid.getBounds();
    for (int step = 0; step < 16; ++step)
    {
        SCOPED_TRACE(step);
        const int x = grid.getX() + step * 54;
        EXPECT_GT(countPixels(img, {x, grid.getY(), 54, 22}, light), 3);
        for (auto* lane :
             {static_cast<ArpSeq_Lane*>(&panel.grid.note), static_cast<ArpSeq_Lane*>(&panel.grid.beat)})
        {
            const auto box = lane->getBounds().translated(grid.getX(), grid.getY());
            EXPECT_GT(countPixels(img, {x + 1, box.getBottom() - 20, 52, 20}, light), 3);
        }
    }
    // The note markers of the expanded note lane.
    const auto notes = panel.grid.note.getBounds().translated(grid.getX(), grid.getY());
    EXPECT_GT(countPixels(img, notes.withWidth(16 * 54).withTrimmedBottom(20),
                          [](juce::Colour c) { return c == juce::Colour(0xff003e5b); }),
              16 * 40);
    // The strip under the grid scrolls the steps beyond the sixteenth.
    EXPECT_TRUE(panel.scrollStrip.isVisible());
}
