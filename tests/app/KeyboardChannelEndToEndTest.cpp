#include "app/MusicianFixture.h"
#include "selectors/PrgSelClass.h"

#include <gtest/gtest.h>

// The keyboard's channel, the program browser's and the channel panel's are
// one, on the instrument (the simulator holding the factory banks): a channel
// chosen in the keyboard's channel menu is the channel the browser or the
// channel panel on show then names and chooses for, and a strip of the mixer
// that takes the keyboard to its channel renames the keyboard's label.
namespace
{
constexpr int chosen = 5;

struct KeyboardChannelThreads : cqstest::MusicianOnSimulator
{
    template <typename Fn> static auto instrument(Fn&& fn) { return sim().withMemory(std::forward<Fn>(fn)); }

    void openKeyboard()
    {
        bar(BarCode::keys);
        ASSERT_TRUE(pumpUntil([&] { return main->keyboard->isVisible(); }));
    }

    // The keyboard's channel menu at its label, channel n chosen there.
    void chooseOnKeyboard(int n)
    {
        MenuRunner::SetAnswererForTests([n](const juce::PopupMenu&) { return n; });
        click(*main->keyboard->channelLabel);
        MenuRunner::SetAnswererForTests({});
        cqstest::drainMessages();
    }

    static int instrumentProgram(int ch)
    {
        return instrument([ch](SimMemory& m) { return m.channelProgram[ch]; });
    }
};
} // namespace

// The browser on show follows the keyboard to channel 5: it names the
// channel and its program, and a program typed on its keypad goes to channel
// 5, not to the channel it showed before.
TEST_F(KeyboardChannelThreads, TheBrowserFollowsTheKeyboardsChannel)
{
    openProgramBrowser();
    auto& browser = *main->programSelector;
    ASSERT_EQ(browser.channel, channel);
    openKeyboard();
    chooseOnKeyboard(chosen);
    ASSERT_EQ(state.midiChannel, chosen);

    EXPECT_EQ(browser.channel, chosen - 1);
    EXPECT_EQ(browser.grid->listChannel, chosen - 1);
    EXPECT_EQ(browser.lcd->number, state.Get_CUR_PROGRAM(chosen - 1));
    EXPECT_EQ(browser.lcd->line2, "Ch. " + juce::String(chosen));

    const int before = instrumentProgram(channel);
    bar(BarCode::keys);
    typeNumber(77);
    EXPECT_TRUE(pumpUntil([&] { return instrumentProgram(chosen - 1) == 77; }));
    EXPECT_EQ(instrumentProgram(channel), before);
}

// The channel panel on show follows the keyboard too, over the browser, which
// stays under it on the same channel.
TEST_F(KeyboardChannelThreads, TheChannelPanelFollowsTheKeyboardsChannel)
{
    openProgramBrowser();
    click(*main->programSelector->functionButtons[iPrgSelClass::parametersIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->channelPanel.get()); }));
    auto& panel = *main->channelPanel;
    ASSERT_EQ(panel.channel, channel);
    openKeyboard();
    chooseOnKeyboard(chosen);

    EXPECT_EQ(panel.channel, chosen - 1);
    EXPECT_EQ(panel.lcd->line2, "Ch. " + juce::String(chosen));
    EXPECT_TRUE(up(main->channelPanel.get()));
    EXPECT_EQ(main->programSelector->channel, chosen - 1);
    // Closed, the keyboard uncovers the panel, over the browser.
    bar(BarCode::keys);
    const auto centre = user->centreOf(panel);
    EXPECT_TRUE(&user->under(centre) == &panel || panel.isParentOf(&user->under(centre)));
}

// A program slot of the mixer's strip takes the keyboard to its channel: the
// open keyboard names it.
TEST_F(KeyboardChannelThreads, TheKeyboardNamesTheChannelAMixerStripTookItTo)
{
    openProgramBrowser();
    openKeyboard();
    click(*main->mixer->header.slots[chosen - 1]);
    ASSERT_EQ(state.midiChannel, chosen);
    EXPECT_EQ(main->keyboard->channelLabel->text, "Channel  " + juce::String(chosen));
    EXPECT_EQ(main->programSelector->channel, chosen - 1);
}

// Over the channel panel, a click on a program slot of the row opens that
// channel's browser, the panel closed; PARAMETERS opens it on that channel.
TEST_F(KeyboardChannelThreads, AProgramSlotClickedOverTheChannelPanelOpensThatChannelsBrowser)
{
    openProgramBrowser();
    click(*main->programSelector->functionButtons[iPrgSelClass::parametersIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->channelPanel.get()); }));
    click(*main->mixer->header.slots[chosen - 1]);
    ASSERT_EQ(state.midiChannel, chosen);
    EXPECT_TRUE(pumpUntil([&] { return up(main->programSelector.get()); }));
    EXPECT_EQ(main->programSelector->channel, chosen - 1);
    EXPECT_FALSE(up(main->channelPanel.get()));

    click(*main->programSelector->functionButtons[iPrgSelClass::parametersIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->channelPanel.get()); }));
    EXPECT_EQ(main->channelPanel->channel, chosen - 1);
}
