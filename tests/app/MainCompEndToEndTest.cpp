#include "app/ScreensSimFixture.h"
#include "base/EventCodes.h"
#include "base/OwnSysEx.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

// What happens on the instrument reaches the screens, and what the screens
// choose reaches the instrument.
namespace
{
using APT = AutoParamTable;
using ScreensThreads = cqstest::ScreensOnSimulator;

InstrumentSimulator& sim()
{
    return cqstest::simulator();
}
} // namespace

// A program changed on the instrument's channel 6 shows on the mixer strip
// above the program selector and reaches the program selector.
TEST_F(ScreensThreads, AProgramChangeOnTheInstrumentShowsOnTheScreens)
{
    main->Change_MODE(1, false);
    // The program selector of channel 6, as its mixer slot opens it.
    main->SHOW_PANEL(PanelId::programSelector, true, SelType::programs, 5, 1);
    ASSERT_TRUE(up(main->programSelector.get()));
    ASSERT_TRUE(main->mixerShown);
    // Opened, the selector's list reports the channel's program, which is
    // applied again and shown.
    ASSERT_TRUE(pumpUntil([&] { return main->programSelector->lcd->number == 1; }));

    sim().sendUnrequested(porttest::blockOf({0xC5, 12}));
    ASSERT_TRUE(pumpUntil([&] { return main->programSelector->lcd->number == 12; }));
    EXPECT_EQ(main->programSelector->lcd->objName, state.qn8.programBank->GETNAME(12, 0));
    EXPECT_EQ(main->mixer->header.slots[5]->numberText, "0012");
    EXPECT_EQ(main->mixer->header.slots[5]->nameLine1,
              NameSlot::FilterText(state.qn8.programBank->GETNAME(12, 0)).first);
    EXPECT_EQ(main->mixer->channels[5]->categorySlot.categoryText,
              DataMBHolderClass::CategoryPrg_M(state.qn8.programBank->getCategory_M(12, 0)));
}

// A program chosen in the program selector is selected on the instrument.
TEST_F(ScreensThreads, AProgramChosenOnTheScreensIsSelectedOnTheInstrument)
{
    main->Change_MODE(1, false);
    main->programSelector->eventQueue.add(
        MakeEventWord(EventCodes::selected, SelType::programs, SelType::programs, 5, 300));
    main->programSelector->sendChangeMessage();
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const auto commands = sim().getShortCommands(5);
            return std::any_of(commands.begin(), commands.end(),
                               [](const auto& c)
                               { return c.type == OwnSysEx::PROGRAM_SELECT && c.number == 300; });
        }));
    EXPECT_EQ(main->mixer->header.slots[5]->numberText, "0300");
}

// The wheels of the open keyboard panel play on the keyboard's channel.
TEST_F(ScreensThreads, TheKeyboardsWheelsPlayTheInstrument)
{
    main->show_PIANO(true);
    state.midiChannel = 4;
    main->keyboard->modWheel->SetValue(90, true);
    ASSERT_TRUE(pumpUntil([&] { return received({0xB3, 0x01, 90}); }));
    main->keyboard->pitchWheel->SetValue(127, true);
    ASSERT_TRUE(pumpUntil([&] { return received({0xE3, 0x00, 127}); }));
    main->keyboard->pitchWheel->SetValue(64, true);
    ASSERT_TRUE(pumpUntil([&] { return received({0xE3, 0x00, 64}); }));
}

// Notes and rows queued from another thread within one turn of the message
// loop all reach the screens.
TEST_F(ScreensThreads, ChangesQueuedFromAnotherThreadAllArrive)
{
    main->DISPLAY_Mixer(true);
    const int row = APT::ChannelRow(9, ParamRows::level);
    std::thread producer(
        [&]
        {
            for (int i = 0; i < 50; ++i) state.Internal_NoteOn(i % 16 + 1, 60, 127);
            state.Queue_Param(row, -40);
        });
    producer.join();
    // Both queues are drained together, so the meters are lit when the row
    // shows.
    ASSERT_TRUE(
        pumpUntil([&] { return main->mixer->channels[9]->controls[ParamRows::level]->value == -40; }));
    for (int n = 0; n < 16; ++n) EXPECT_GT(main->mixer->channels[n]->meter.level, 0) << n;
}
