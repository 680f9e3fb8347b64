#include "WriteDialogSteps.h"
#include "app/ScreensSimFixture.h"
#include "base/ObjType.h"
#include "model/ObjProgramEditClass.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// The Virtual Parameter Table opened from the program editor on the
// simulator: an entry value set through the value-entry overlay is what the
// instrument stores when the program is written.
namespace
{
struct VirtualParameterTableThreads : cqstest::BrowserOnSimulator
{
    static void press(ZivBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.dispatchPendingMessages();
        b.mouseUp(mouseAt(b, 5, 5));
        settle();
    }

    static ZivBut* buttonWith(juce::OwnedArray<ZivBut>& buttons, int id)
    {
        for (auto* b : buttons)
            if (b->id == id) return b;
        return nullptr;
    }

    // A factory layered program with a Virtual Parameter Table, other than
    // the one the channel plays.
    int layeredProgramWithTable()
    {
        const juce::ScopedLock sl(state.stateLock);
        const auto& bank = *state.qn8.programBank;
        for (int p = 1; p <= 1024; ++p)
            if (p != state.Get_CUR_PROGRAM(channel) && bank.exists(p) && !bank.ZB5on(p, 0) &&
                bank.VP_Item_Count_VP(p, 0) > 0)
                return p;
        return 0;
    }

    int tableValue(int entry)
    {
        const juce::ScopedLock sl(state.stateLock);
        return static_cast<juce::int8>(state.qn8.editBuffers[channel]->get_vp_value(entry));
    }

    juce::MemoryBlock stored(int program)
    {
        return sim().withMemory(
            [program](SimMemory& m)
            {
                const auto it = m.objects.find({ObjType::program, program});
                return it != m.objects.end() ? it->second : juce::MemoryBlock();
            });
    }
};
} // namespace

TEST_F(VirtualParameterTableThreads, AnEntryValueSetInTheTableIsStoredByWrite)
{
    // The program chosen in the browser, then EDIT and INFO.
    const int program = layeredProgramWithTable();
    ASSERT_GT(program, 0);
    browser().SortBank(SelectorPanel::listAll, 0);
    browser().grid->SelectItem(program, true);
    ASSERT_TRUE(pumpUntil(
        [&]
        { return sim().withMemory([&](SimMemory& m) { return m.channelProgram[channel] == program; }); }));
    press(*browser().functionButtons[iPrgSelClass::editIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->programEditor.get()); }));
    auto* info = buttonWith(main->programEditor->buttons, ProgramEditShell::idInfo);
    ASSERT_NE(info, nullptr);
    press(*info);
    ASSERT_TRUE(pumpUntil([&] { return up(main->vptPanel.get()); }));
    ASSERT_EQ(main->vptPanel->channel, channel);

    // The first entry's Entry Value cell clicked, 79 typed on the overlay's keypad.
    const int typed = tableValue(0) == 79 ? 80 : 79;
    auto& grid = *main->vptPanel->grid;
    grid.mouseDown(mouseAt(grid, 730, 18));
    grid.mouseUp(mouseAt(grid, 730, 18));
    ASSERT_TRUE(pumpUntil([&] { return main->valueEntry != nullptr && main->valueEntry->shown; }));
    for (const int key : {typed / 10, typed % 10, i_Control::keyEnter})
    {
        auto* b = buttonWith(main->valueEntry->keypad, key);
        ASSERT_NE(b, nullptr) << key;
        press(*b);
    }
    ASSERT_TRUE(pumpUntil([&] { return tableValue(0) == typed; }));

    // The table closed, WRITE in the editor, WRITE in its dialog.
    press(*buttonWith(main->vptPanel->buttons, VinfoPclass::idClose));
    ASSERT_TRUE(pumpUntil([&] { return !up(main->vptPanel.get()); }));
    press(*buttonWith(main->programEditor->buttons, ProgramEditShell::idWrite));
    ASSERT_TRUE(pumpUntil([&] { return main->writeDialog != nullptr && main->writeDialog->isVisible(); }));
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(*main->writeDialog); }));
    const int slot = main->writeDialog->lcd.number;
    ASSERT_GT(slot, 1024);
    press(*main->writeDialog->buttons[0]);
    ASSERT_TRUE(pumpUntil([&] { return !stored(slot).isEmpty(); }));

    ObjProgramEditClass written;
    written.SetProgram(stored(slot));
    EXPECT_EQ(static_cast<int>(static_cast<juce::int8>(written.get_vp_value(0))), typed);
}
