#include "TempAppFolder.h"
#include "TestSimulator.h"
#include "app/MainComp.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "link/protocol/SysExPacking.h"
#include "model/ProgramBlocks.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// The layer import dialog as the screen manager opens and closes it, on a
// processor whose output is the instrument simulator's port: the layer the
// user presses reaches the instrument's edit buffer of the channel.
namespace
{
constexpr int channel = 3;
constexpr int destination = 1;

InstrumentSimulator& sim()
{
    return cqstest::simulator();
}

class LayerImportScreensThreads : public testing::Test
{
protected:
    void SetUp() override
    {
        sim().reset();
        sim().seedFactoryBanks();
        processor = std::make_unique<PlugQSAudioProcessor>();
        state().Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state().MidiOutOpen());
        state().splashShown = true;
        state().deviceAnswered = true;
        main = std::make_unique<MainComp>(processor.get());
        main->setSize(1024, 768);
    }
    void TearDown() override
    {
        main.reset();
        processor.reset();
        sim().reset();
    }

    MidiCntrState& state() { return processor->cntrState; }

    juce::MemoryBlock instrumentLayer(int k)
    {
        return sim().withMemory(
            [k](SimMemory& m) {
                return BoundedBytes(m.programEdit[channel])
                    .copy(ProgramBlocks::layerPos(k), ProgramBlocks::layerSize);
            });
    }

    cqstest::TempAppFolder folder{"layer_import_screens"};
    std::unique_ptr<PlugQSAudioProcessor> processor;
    std::unique_ptr<MainComp> main;
};
} // namespace

// The manager opens the dialog for the channel and layer over the whole
// window height; a pick and a press send the layer to the instrument, which
// keeps it; CLOSE makes the manager delete the dialog and give the program
// editor back on its channel.
TEST_F(LayerImportScreensThreads, APressedLayerReachesTheInstrumentAndCloseGivesTheEditorBack)
{
    main->DISPLAY_ProgEdit(true, channel);
    main->show_COPYPRGLAYER(true, channel, destination, 0);
    ASSERT_NE(main->layerImport, nullptr);
    auto& dialog = *main->layerImport;
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(16, 0, 992, 768));
    EXPECT_EQ(dialog.getParentComponent(), main.get());

    int source = 0;
    for (int n = 2; n <= 2048 && source == 0; ++n)
        if (state().qn8.programBank->NumOfLayers(n, 0) >= 2 && !state().qn8.programBank->ZB5on(n, 0))
            source = n;
    ASSERT_GT(source, 0);
    juce::MemoryBlock layer;
    state().qn8.programBank->GetLayer(source, 0, 1, layer);
    ASSERT_NE(instrumentLayer(destination), layer);

    const auto before = sim().getReceivedMessages().size();
    dialog.grid->SelectItem(source, true);
    auto& row = *dialog.layerList.rows[1];
    ASSERT_TRUE(pumpUntil([&] { return row.isVisible(); }));
    row.mouseDown(mouseAt(row, 300, 16));
    ASSERT_TRUE(pumpUntil([&] { return instrumentLayer(destination) == layer; }));
    const auto messages = sim().getReceivedMessages();
    ASSERT_EQ(messages.size(), before + 1);
    EXPECT_EQ(messages.back().getSize(), 377u);

    juce::Component::SafePointer<juce::Component> gone(&dialog);
    dialog.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return gone == nullptr; }));
    EXPECT_EQ(main->layerImport, nullptr);
    EXPECT_FALSE(main->layerImportShown);
    ASSERT_NE(main->programEditor, nullptr);
    EXPECT_TRUE(main->programEditor->isVisible());
    EXPECT_EQ(main->programEditor->shownChannel, channel);
    juce::MemoryBlock kept;
    {
        const juce::ScopedLock sl(state().stateLock);
        state().qn8.editBuffers[channel]->layers[destination]->GetLayer(kept);
    }
    EXPECT_EQ(kept, layer);
}
