#include "OrganThreadsFixture.h"
#include "base/OwnSysEx.h"
#include "base/PanelId.h"

using namespace progedit;

// A factory organ program opens in the organ editor: one Common request to
// the instrument, its name and type on the display, its registration on the
// drawbars and in their rows.
TEST_F(OrganEditorThreads, AFactoryOrganProgramOpensInIt)
{
    const int program = factoryOrgan();
    ASSERT_GT(program, 0);
    const int ch = 4;
    showProgram(ch, program);

    std::vector<Bytes> requests;
    for (const auto& m : receivedSinceShow())
        if (m.size() == 13 && m[5] == OwnSysEx::BUFR_PROGRAM) requests.push_back(m);
    EXPECT_EQ(requests, (std::vector<Bytes>{
                            {0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, ch, 0x00, 0x00, 0x00, 0xF7}}));

    const auto& bank = *state().qn8.programBank;
    EXPECT_EQ(editor->display.objName, bank.GETNAME(program, 0));
    EXPECT_EQ(editor->display.line3, "ZB5");
    EXPECT_EQ(editor->display.line1, "ORGAN");
    EXPECT_EQ(state().currentPanel, PanelId::organEditor);
    for (int j = 0; j < B3drawers::count; ++j)
    {
        SCOPED_TRACE(j);
        int expected = 0;
        for (int k = bank.VP_Item_Count_VP(program, 0) - 1; k >= 0; --k)
            if (bank.VP_vp_midi_cc(program, 0, k) == B3drawers::controllers[static_cast<size_t>(j)])
                expected = juce::jlimit(0, 127, bank.VP_vp_value(program, 0, k) & 0xFF);
        EXPECT_EQ(editor->drawbars->drawbars[j]->value, expected);
        EXPECT_EQ(tableValue(drawbarRow(ch, j)), expected);
    }
}

// A drawbar pulled on channel 5 leaves as its controller on MIDI channel 5,
// as the controllers panel's faders do, and comes back to the drawbar
// through the screens' queue.
TEST_F(OrganEditorThreads, ADrawbarMoveSendsItsController)
{
    showProgram(4, factoryOrgan());
    auto& eight = *editor->drawbars->drawbars[2];
    dragDrawbar(eight, 44);
    eight.dispatchPendingMessages();
    EXPECT_TRUE(instrumentReceives({0xB4, 0x16, 0x64}));
    EXPECT_EQ(tableValue(790), 100);
    EXPECT_EQ(eight.value, 100);

    eight.ValueChanged(0, "0");
    drainToDrawbars();
    EXPECT_EQ(eight.value, 100);
}

// The instrument's controllers move the drawbars of the shown channel only.
TEST_F(OrganEditorThreads, TheDrawbarsFollowTheInstrumentsControllers)
{
    showProgram(4, factoryOrgan());
    auto& sixteen = *editor->drawbars->drawbars[0];
    auto& eight = *editor->drawbars->drawbars[2];

    sim().sendUnrequested(porttest::blockOf({0xB4, 0x16, 0x28}));
    sim().sendUnrequested(porttest::blockOf({0xB4, 0x0C, 0x05}));
    ASSERT_TRUE(
        pumpUntil([&] { return tableValue(drawbarRow(4, 2)) == 40 && tableValue(drawbarRow(4, 0)) == 5; }));
    drainToDrawbars();
    EXPECT_EQ(eight.value, 40);
    EXPECT_EQ(sixteen.value, 5);

    sim().sendUnrequested(porttest::blockOf({0xB5, 0x16, 0x7F}));
    ASSERT_TRUE(pumpUntil([&] { return tableValue(drawbarRow(5, 2)) == 127; }));
    drainToDrawbars();
    EXPECT_EQ(eight.value, 40);
}
