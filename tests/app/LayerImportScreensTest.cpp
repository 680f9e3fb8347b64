#include "app/ScreensSimFixture.h"
#include "base/MenuRunner.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "model/ProgramBlocks.h"
#include "protocol/SysExPacking.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// The layer import dialog as the screen manager opens and closes it, on a
// processor whose output is the instrument simulator's port: the layer the
// user presses reaches the instrument's edit buffer of the channel.
namespace
{
constexpr int layerChannel = 3;
constexpr int destination = 1;

struct LayerImportScreensThreads : cqstest::ScreensOnSimulator
{
    void SetUp() override
    {
        ScreensOnSimulator::SetUp();
        sim().seedFactoryBanks();
    }
    void TearDown() override
    {
        MenuRunner::SetAnswererForTests({});
        ScreensOnSimulator::TearDown();
    }

    juce::MemoryBlock instrumentLayer(int k)
    {
        return sim().withMemory(
            [k](SimMemory& m)
            {
                return BoundedBytes(m.programEdit[layerChannel])
                    .copy(ProgramBlocks::layerPos(k), ProgramBlocks::layerSize);
            });
    }
};
} // namespace

// IMPORT LAYER in the program editor, "Copy to Layer 2" chosen: the manager
// hides the editor and opens the dialog for the channel and that layer over
// the whole window height; a pick and a press send the layer to the
// instrument, which keeps it; CLOSE makes the manager delete the dialog and
// give the editor back on its channel, showing the new layer.
TEST_F(LayerImportScreensThreads, ImportLayerInTheEditorCopiesALayerToTheInstrument)
{
    main->DISPLAY_ProgEdit(true, layerChannel);
    ASSERT_NE(main->programEditor, nullptr);
    auto& editor = *main->programEditor;
    ASSERT_TRUE(editor.isShown);
    ASSERT_GT(editor.layerList->rows.size(), destination);

    juce::StringArray offered;
    MenuRunner::SetAnswererForTests(
        [&](const juce::PopupMenu& menu)
        {
            for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) offered.add(it.getItem().text);
            return destination + 1;
        });
    ZivBut* importButton = nullptr;
    for (auto* b : editor.buttons)
        if (b->id == ProgramEdit::idImportLayer) importButton = b;
    ASSERT_NE(importButton, nullptr);
    importButton->Action();
    ASSERT_TRUE(pumpUntil([&] { return main->layerImport != nullptr; }));
    EXPECT_EQ(offered[destination], "Copy to Layer " + juce::String(destination + 1));
    auto& dialog = *main->layerImport;
    EXPECT_TRUE(main->layerImportShown);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(16, 0, 992, 744));
    EXPECT_EQ(dialog.channel, layerChannel);
    EXPECT_EQ(dialog.destination, destination);

    const int source = [&]
    {
        for (int n = 2; n <= 2048; ++n)
            if (state.qn8.programBank->NumOfLayers(n, 0) >= 2 && !state.qn8.programBank->ZB5on(n, 0))
                return n;
        return 0;
    }();
    ASSERT_GT(source, 0);
    juce::MemoryBlock layer;
    state.qn8.programBank->GetLayer(source, 0, 1, layer);
    ASSERT_NE(instrumentLayer(destination), layer);

    const auto before = sim().getReceivedMessages().size();
    dialog.grid->SelectItem(source, true);
    auto& row = *dialog.layerList.rows[1];
    ASSERT_TRUE(pumpUntil([&] { return row.isVisible(); }));
    row.mouseDown(mouseAt(row, 300, 16));
    ASSERT_TRUE(pumpUntil([&] { return instrumentLayer(destination) == layer; }));
    const auto messages = sim().getReceivedMessages();
    // A slow start-up may still be greeting the instrument meanwhile; of the
    // object dumps, the copy is the one.
    std::vector<size_t> dumpSizes;
    for (auto i = before; i < messages.size(); ++i)
        if (messages[i].getSize() > 13) dumpSizes.push_back(messages[i].getSize());
    EXPECT_EQ(dumpSizes, std::vector<size_t>{377u});
    EXPECT_TRUE(dialog.status.getText().endsWith(" - Copied."));

    juce::Component::SafePointer<juce::Component> gone(&dialog);
    dialog.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return gone == nullptr; }));
    EXPECT_EQ(main->layerImport, nullptr);
    EXPECT_FALSE(main->layerImportShown);
    EXPECT_TRUE(editor.isShown && editor.isVisible());
    EXPECT_EQ(editor.shownChannel, layerChannel);
    juce::MemoryBlock kept;
    {
        const juce::ScopedLock sl(state.stateLock);
        state.qn8.editBuffers[layerChannel]->layers[destination]->GetLayer(kept);
    }
    EXPECT_EQ(kept, layer);
    const auto name = state.qn8.programBank->Layer_Name(source, 0, 1);
    EXPECT_TRUE(pumpUntil([&] { return editor.layerList->rows[destination]->layerName == name; }));
}
