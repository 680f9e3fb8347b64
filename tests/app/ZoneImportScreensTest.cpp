#include "app/ScreensSimFixture.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// The zone import dialog as the screen manager opens and closes it, on a
// processor whose output is the instrument simulator's port: the zone the
// user presses reaches the target zone of the instrument's setup edit
// buffer, with the target's channel.
namespace
{
constexpr int target = 0;

juce::MemoryBlock zoneOf(const juce::MemoryBlock& setup, int k)
{
    ObjMultiClass multi;
    multi.Set_Data(setup);
    juce::MemoryBlock out;
    multi.ExportZONE(k, out);
    return out;
}

struct ZoneImportScreensThreads : cqstest::ScreensOnSimulator
{
    void SetUp() override
    {
        ScreensOnSimulator::SetUp();
        sim().seedFactoryBanks();
    }

    juce::MemoryBlock instrumentZone(int k)
    {
        return zoneOf(sim().withMemory([](SimMemory& m) { return m.setupEdit; }), k);
    }
};
} // namespace

// The manager opens the dialog for the target zone over the whole window
// height; a pick and a press send the zone, with the target's channel, to the
// instrument, which keeps it; CLOSE makes the manager delete the dialog and
// show the setup editor again.
TEST_F(ZoneImportScreensThreads, APressedZoneReachesTheInstrumentAndCloseGivesTheEditorBack)
{
    main->SHOW_PANEL(PanelId::setupEditor, true, 0, 0, 1);
    main->show_COPYSETUPZONE(true, target, 0);
    ASSERT_NE(main->zoneImport, nullptr);
    auto& dialog = *main->zoneImport;
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(16, 0, 992, 744));

    // A stored setup of two zones or more, other than the one being edited.
    int source = 0;
    juce::MemoryBlock zone;
    for (int n = 2; n <= 512 && source == 0; ++n)
    {
        const auto setup = state.qn8.setupBank->store.GetItem(n);
        ObjMultiClass multi;
        multi.Set_Data(setup);
        if (multi.read_ZONE_COUNT() >= 2)
        {
            source = n;
            zone = zoneOf(setup, 1);
        }
    }
    ASSERT_GT(source, 0);
    const int channelByte = static_cast<juce::uint8>(instrumentZone(target)[3]);
    zone[3] = static_cast<char>(channelByte);
    ASSERT_NE(instrumentZone(target), zone);

    dialog.grid->SelectItem(source, true);
    ASSERT_TRUE(pumpUntil([&] { return dialog.overview.isVisible() && dialog.pickedSetup == source; }));
    auto& box = *dialog.overview.programBoxes[1];
    box.mouseDown(mouseAt(box, 10, 10));
    ASSERT_TRUE(pumpUntil([&] { return instrumentZone(target) == zone; }));
    EXPECT_TRUE(dialog.status.getText().endsWith(" - Copied."));

    juce::Component::SafePointer<juce::Component> gone(&dialog);
    dialog.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return gone == nullptr; }));
    EXPECT_EQ(main->zoneImport, nullptr);
    EXPECT_FALSE(main->zoneImportShown);
    ASSERT_NE(main->setupEditor, nullptr);
    EXPECT_TRUE(main->setupEditor->isVisible());
    juce::MemoryBlock kept;
    {
        const juce::ScopedLock sl(state.stateLock);
        state.qn8.multiEdit->ExportZONE(target, kept);
    }
    EXPECT_EQ(kept, zone);
}
