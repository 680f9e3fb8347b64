#include "app/MusicianFixture.h"
#include "app/RestartFixture.h"
#include "app/UserProgramsBank.h"
#include "base/AppFiles.h"
#include "base/ObjType.h"
#include "link/PortTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The row of sixteen program slots over the program browser names what every
// channel plays, as the full mixer and the browser's display name it, on
// every road that changes a channel's program or its name: a change of mode
// either way, a program the instrument plays meanwhile, a start that reads
// the channels, a bank file that lost the program.
namespace
{
using cqstest::AppRun;
using cqstest::RestartedMusician;

// A slot as the musician reads it: the number, then the name on its two lines.
juce::String slotText(const NameSlot& slot)
{
    auto text = slot.numberText;
    for (const auto& line : {slot.nameLine1, slot.nameLine2})
        if (line.isNotEmpty()) text << " " << line;
    return text;
}

std::vector<juce::String> slotsOf(MainComp& main)
{
    std::vector<juce::String> texts;
    for (const auto* slot : main.mixer->header.slots) texts.push_back(slotText(*slot));
    return texts;
}

// The display of the browser as its slot would name it.
juce::String displayText(const LCD_Comp& lcd)
{
    return juce::String(lcd.number).paddedLeft('0', 4) + " " + lcd.objName.trimEnd();
}

// The row over the browser, then the full mixer's header after MIXER: the
// same sixteen texts.
template <typename Bar> void expectTheMixerNamesTheSame(MainComp& main, Bar&& bar)
{
    ASSERT_EQ(main.mixer->getHeight(), MainComp::mixerStrip) << "the row stands over the browser";
    const auto row = slotsOf(main);
    bar(BarCode::mixer);
    ASSERT_TRUE(pumpUntil([&] { return main.mixer->getHeight() > MainComp::mixerStrip; }));
    EXPECT_EQ(row, slotsOf(main)) << "the row over the browser, then the mixer";
}

struct ProgramRowThreads : cqstest::MusicianOnSimulator
{
    // The program the instrument plays on a channel, chosen there.
    void instrumentPlays(int c, int program)
    {
        sim().sendUnrequested(porttest::blockOf({0xB0 + c, 32, program / 128}));
        sim().sendUnrequested(porttest::blockOf({0xC0 + c, program % 128}));
        ASSERT_TRUE(pumpUntil([&] { return state.Get_CUR_PROGRAM(c) == program; }));
    }
};

constexpr int jazzSplit = 9, playedMeanwhile = 159, playedChannel = 11;
} // namespace

// Multi mode, then Program mode: every slot of the row names the channel's
// own program at once, a program the instrument played on a channel while
// Multi mode was on show included; and Multi mode again: the mixer still
// names each channel's own program, the one a slot's click opens.
TEST_F(ProgramRowThreads, TheRowNamesWhatEveryChannelPlaysAfterAChangeOfMode)
{
    openProgramBrowser();
    chooseSetupOnKeypad(jazzSplit);
    instrumentPlays(playedChannel, playedMeanwhile);
    openProgramBrowser();
    const auto row = slotsOf(*main);
    for (int c = 0; c < Mixer_Channel::count; ++c)
        EXPECT_TRUE(row[static_cast<size_t>(c)].startsWith(
            juce::String(state.Get_CUR_PROGRAM(c)).paddedLeft('0', 4) + " "))
            << "channel " << c + 1 << ": " << row[static_cast<size_t>(c)];
    EXPECT_TRUE(row[playedChannel].startsWith(juce::String(playedMeanwhile).paddedLeft('0', 4)));
    EXPECT_EQ(row[channel], displayText(*main->programSelector->lcd));
    expectTheMixerNamesTheSame(*main, [this](int code) { bar(code); });

    openSetupBrowser();
    bar(BarCode::mixer);
    ASSERT_TRUE(pumpUntil([&] { return main->mixer->getHeight() > MainComp::mixerStrip; }));
    EXPECT_EQ(slotsOf(*main), row) << "Multi mode";
}

// The musician chose a program for a channel and quit; the application
// starts again and reads the channel from the instrument (the channel's
// program and its edit buffer), channel 1 while the splash is still up, a
// later channel with the browser on show. The row names what the instrument
// plays there, as the browser's display and the mixer do: after a plain
// choice, after a rename on the instrument's own panel, and with a program
// bank file emptied meanwhile, so that only the instrument still names the
// program.
namespace
{
constexpr int organChosen = 159, pianoChosen = 7, velvetKeys = 1030;
// Long enough for any read of a channel: the splash goes at the musician's click.
constexpr int heldSplashMs = 120000;

struct StartCase
{
    const char* what;
    int channel;
    int program;
    // Done on the first run, the program chosen.
    std::function<void(AppRun&, int channel)> meanwhile;
    // Done to the application folder while the application is off.
    std::function<void()> whileOff;
};

void renameOnThePanel(AppRun& run, int channel)
{
    run.sim().changeOnPanel(
        [channel](SimMemory& m)
        {
            const juce::String name("Panel Renamed");
            for (int i = 0; i < 20; ++i)
                m.programEdit[static_cast<size_t>(channel)][i] =
                    static_cast<char>(i < name.length() ? name[i] : ' ');
        });
}

void emptyTheBankFile()
{
    ASSERT_TRUE(AppFiles::DataFileProgram().replaceWithData(nullptr, 0));
}

const StartCase startCases[] = {
    {"a program chosen before the quit", 0, organChosen, nullptr, nullptr},
    {"the program renamed on the instrument", 0, pianoChosen, renameOnThePanel, nullptr},
    {"a program the emptied bank file lost", 0, velvetKeys, nullptr, emptyTheBankFile},
    {"the program renamed on the instrument, read after the splash", 5, pianoChosen, renameOnThePanel,
     nullptr},
    {"a program the emptied bank file lost, read after the splash", 5, velvetKeys, nullptr, emptyTheBankFile},
};

// What the instrument plays on a channel as a slot names it.
juce::String playedOn(AppRun& run, int channel)
{
    const auto [number, name] = run.sim().withMemory(
        [&](SimMemory& m)
        {
            const auto& edit = m.programEdit[static_cast<size_t>(channel)];
            return std::pair(m.channelProgram[static_cast<size_t>(channel)],
                             juce::String(static_cast<const char*>(edit.getData()), 20));
        });
    NameSlot slot(NameSlot::nameMode, channel);
    slot.SetMe(juce::String(number).paddedLeft('0', 4), name);
    return slotText(slot);
}
} // namespace

TEST_F(SimulatorRestartThreads, TheRowNamesWhatEveryChannelPlaysAfterAStart)
{
    for (const auto& c : startCases)
    {
        SCOPED_TRACE(c.what);
        {
            AppRun first;
            RestartedMusician musician(first);
            ASSERT_TRUE(musician.started);
            first.sim().changeOnPanel(
                [](SimMemory& m) {
                    m.objects[{ObjType::program, velvetKeys}] = cqstest::Program("Velvet Keys");
                });
            choose(first, c.channel, c.program);
            if (c.meanwhile) c.meanwhile(first, c.channel);
        }
        if (c.whileOff) c.whileOff();

        const bool underTheSplash = c.channel == 0;
        AppRun second(underTheSplash ? heldSplashMs : MainComp::splashMs);
        const auto read = [&]
        {
            return appsProgram(second, c.channel) == instrumentsProgram(second, c.channel) &&
                   second.state().Get_CUR_PROGRAM(c.channel) == c.program;
        };
        if (underTheSplash)
        {
            ASSERT_TRUE(pumpUntil(read));
            cqstest::settle();
            ASSERT_TRUE(second.main->aboutShown) << "the splash is still up";
        }
        RestartedMusician musician(second);
        ASSERT_TRUE(musician.started);
        ASSERT_TRUE(pumpUntil(read));
        cqstest::settle();
        auto& main = *second.main;
        const auto played = playedOn(second, c.channel);
        EXPECT_TRUE(played.startsWith(juce::String(c.program).paddedLeft('0', 4) + " ")) << played;
        EXPECT_EQ(slotsOf(main)[static_cast<size_t>(c.channel)], played) << "the row";
        if (underTheSplash)
        {
            EXPECT_EQ(main.programSelector->lcd->number, c.program);
            EXPECT_EQ(displayText(*main.programSelector->lcd), played) << "the display";
        }
        expectTheMixerNamesTheSame(main, [&](int code) { musician.bar(code); });
    }
}
