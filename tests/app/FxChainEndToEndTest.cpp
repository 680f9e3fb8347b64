#include "app/ScreensSimFixture.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// The FX chain browser in the running screen manager, on the simulator's
// ports: the program editor's chain fields open it for their slot, a chain
// picked there goes to the channel's table, its edit buffer and the
// instrument, and CLOSE returns to the editor.
namespace
{
using FX = ProgComm_FXCont;

struct FxChainThreads : cqstest::ScreensOnSimulator
{
    static constexpr int channel = 3;

    void SetUp() override
    {
        ScreensOnSimulator::SetUp();
        sim().seedFactoryBanks();
        state.midiChannel = channel + 1;
        main->Change_MODE(1, false);
        main->DISPLAY_ProgEdit(true, channel);
        ASSERT_TRUE(up(main->programEditor.get()));
        ASSERT_EQ(state.currentPanel, PanelId::programEditor);
        // The editor shows the chains of the program the instrument sent.
        auto& fx = *main->programEditor->fxPanel;
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                return editBufferChain(SelType::aux1Chain) > 0 &&
                       fx.controls[FX::insertChain]->value == editBufferChain(SelType::insertChain) &&
                       fx.controls[FX::aux1Chain]->value == editBufferChain(SelType::aux1Chain) &&
                       fx.controls[FX::aux2Chain]->value == editBufferChain(SelType::aux2Chain);
            }));
        // Every read the start and the editor asked for is in: none lands
        // after a test's edit with the values from before it.
        cqstest::settle();
    }

    FxcSelClass& browser() { return *main->fxChainSelector; }

    int value(int row)
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.autoParam.Value(row);
    }

    // The seven controllers that carry one parameter edit on the channel.
    static std::vector<porttest::Bytes> qarMessages(int item, int param, int value)
    {
        const int status = 0xB0 | channel, v = value + 8192;
        return {{status, 110, 1},     {status, 111, 0},      {status, 112, 5},       {status, 113, item},
                {status, 114, param}, {status, 118, v >> 7}, {status, 119, v & 0x7F}};
    }

    bool receivedInOrder(const std::vector<porttest::Bytes>& messages) const
    {
        const auto all = porttest::bytesOf(sim().getReceivedMessages());
        return std::search(all.begin(), all.end(), messages.begin(), messages.end()) != all.end();
    }

    static void press(ZivBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.mouseUp(mouseAt(b, 5, 5));
        b.dispatchPendingMessages();
    }

    int editBufferChain(int slot)
    {
        const juce::ScopedLock sl(state.stateLock);
        const auto& buffer = *state.qn8.editBuffers[channel];
        return slot == SelType::insertChain ? buffer.Common_Insert_FXC()
               : slot == SelType::aux1Chain ? buffer.Common_Aux_1_FXC()
                                            : buffer.Common_Aux_2_FXC();
    }
};
} // namespace

TEST_F(FxChainThreads, AChainPickedForEachSlotReachesTheTableAndTheInstrument)
{
    const struct
    {
        const char* what;
        int control, slot, item, row;
    } cases[] = {{"Insert", FX::insertChain, SelType::insertChain, 0, ParamRows::insertChain},
                 {"Aux 1", FX::aux1Chain, SelType::aux1Chain, 1, ParamRows::aux1Chain},
                 {"Aux 2", FX::aux2Chain, SelType::aux2Chain, 2, ParamRows::aux2Chain}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A tap on the chain field asks for the browser, which replaces the editor.
        auto& field = *main->programEditor->fxPanel->controls[c.control];
        const int current = field.value;
        field.mouseDown(mouseAt(field, 20, 20));
        field.mouseUp(mouseAt(field, 20, 20));
        ASSERT_TRUE(pumpUntil([&] { return up(main->fxChainSelector.get()); }));
        EXPECT_FALSE(up(main->programEditor.get()));
        EXPECT_EQ(browser().slot, c.slot);
        EXPECT_EQ(browser().channel, channel);
        if (current > 0)
        {
            EXPECT_EQ(browser().grid->selectedItem, current);
        }
        EXPECT_EQ(state.currentPanel, PanelId::fxChainSelector);
        EXPECT_EQ(state.previousPanel, PanelId::programEditor);

        // Reverb chains only; the third is picked.
        press(*browser().categoryButtons[1]);
        auto& grid = *browser().grid;
        ASSERT_GT(grid.rows, 3);
        ASSERT_EQ(grid.topIndex, 0);
        const int chain = grid.ItemAt(2);
        ASSERT_NE(chain, current);
        grid.mouseDown(mouseAt(grid, 60, 2 * 34 + 10));
        grid.mouseUp(mouseAt(grid, 60, 2 * 34 + 10));

        EXPECT_TRUE(pumpUntil([&] { return receivedInOrder(qarMessages(c.item, 1, chain)); })) << chain;
        EXPECT_EQ(sim().getQarEdits(channel).back(),
                  (InstrumentSimulator::QarEdit{channel, 1, 0, 5, c.item, 1, chain}));
        EXPECT_TRUE(pumpUntil([&] { return value(ParamRows::ChannelRow(channel, c.row)) == chain; }));
        EXPECT_EQ(editBufferChain(c.slot), chain);
        EXPECT_TRUE(pumpUntil([&] { return browser().lcd->number == chain; }));
        EXPECT_EQ(browser().lcd->objName, state.qn8.fxChainBank->store.GetObjName(chain));

        // CLOSE: the browser goes, the editor comes back showing the chain.
        press(*browser().functionButtons[FxcSelClass::closeIndex]);
        ASSERT_TRUE(pumpUntil([&] { return main->fxChainSelector == nullptr; }));
        EXPECT_TRUE(up(main->programEditor.get()));
        EXPECT_EQ(state.currentPanel, PanelId::programEditor);
        EXPECT_TRUE(pumpUntil([&] { return field.value == chain; }));
    }
}

// SELECT NONE takes the slot's chain away on the instrument too.
TEST_F(FxChainThreads, SelectNoneSetsNoChain)
{
    auto& field = *main->programEditor->fxPanel->controls[FX::aux2Chain];
    field.mouseDown(mouseAt(field, 20, 20));
    ASSERT_TRUE(pumpUntil([&] { return up(main->fxChainSelector.get()); }));
    press(*browser().functionButtons[FxcSelClass::selectNoneIndex]);
    EXPECT_TRUE(pumpUntil([&] { return receivedInOrder(qarMessages(2, 1, 0)); }));
    EXPECT_TRUE(pumpUntil([&] { return value(ParamRows::ChannelRow(channel, ParamRows::aux2Chain)) == 0; }));
    EXPECT_EQ(editBufferChain(SelType::aux2Chain), 0);
}

// A re-layout while the browser is on show (the keyboard opening) shows it
// again; closing it afterwards still returns to the editor.
TEST_F(FxChainThreads, ARelayoutKeepsTheWayBackToTheEditor)
{
    auto& field = *main->programEditor->fxPanel->controls[FX::insertChain];
    field.mouseDown(mouseAt(field, 20, 20));
    ASSERT_TRUE(pumpUntil([&] { return up(main->fxChainSelector.get()); }));
    main->show_PIANO(true);
    main->setSize(1100, 800);
    main->ResizePanels();
    EXPECT_EQ(browser().getWidth(), 1100 - 32);
    EXPECT_EQ(state.previousPanel, PanelId::programEditor);
    press(*browser().functionButtons[FxcSelClass::closeIndex]);
    ASSERT_TRUE(pumpUntil([&] { return main->fxChainSelector == nullptr; }));
    EXPECT_TRUE(up(main->programEditor.get()));
}
