#include "InstrumentPanel.h"
#include "app/MainComp.h"
#include "app/MusicianFixture.h"
#include "app/UserProgramsBank.h"
#include "base/BarCode.h"
#include "base/ObjType.h"
#include "dialogs/MIDI_Setup.h"
#include "mixer/ChMixerComp.h"
#include "mixer/NameSlot.h"
#include "selectors/iPrgSelClass.h"
#include "sim/SimMemory.h"
#include "widgets/ZivBut.h"

#include <gtest/gtest.h>

#include <ostream>

// Another editor on the same instrument (a second instance in a song, or the
// stand-alone beside one) chooses a program on the channel this window shows.
// The instrument tells no editor what another sent it, so the screens keep
// the program chosen here until the musician opens the MIDI setup panel from
// the top bar: the panel asks the instrument, which then names every
// channel's program, and the screens show the other editor's choice.
namespace othereditor
{
constexpr int chosenHere = 7;

struct Choice
{
    const char* what;
    int program;
    // The name the instrument stores the program under.
    const char* name;
};

void PrintTo(const Choice& c, std::ostream* os)
{
    *os << c.what;
}

const Choice choices[] = {
    {"a factory program", 33, nullptr},
    {"a user's program the bank files do not know", 1030, "Other Desk Pad"},
};

struct OtherEditorThreads : cqstest::MusicianOnSimulator, testing::WithParamInterface<Choice>
{
    juce::String storedName(int program)
    {
        const auto& choice = GetParam();
        if (choice.name != nullptr) return choice.name;
        const juce::ScopedLock sl(state.stateLock);
        return state.qn8.programBank->GETNAME(program, 0).trim();
    }

    void expectShown(int program)
    {
        const auto name = storedName(program);
        EXPECT_EQ(state.Get_CUR_PROGRAM(channel), program);
        EXPECT_EQ(main->programSelector->lcd->number, program);
        EXPECT_EQ(main->programSelector->lcd->objName.trim(), name);
        EXPECT_EQ(main->mixer->header.slots[channel]->numberText, juce::String(program).paddedLeft('0', 4));
        const juce::ScopedLock sl(state.stateLock);
        EXPECT_EQ(state.qn8.editBuffers[channel]->GETNAME().trim(), name);
    }
};

TEST_P(OtherEditorThreads, TheMidiSetupPanelShowsTheProgramAnotherEditorChose)
{
    const auto& choice = GetParam();
    if (choice.name != nullptr)
        sim().withMemory(
            [&](SimMemory& m)
            {
                m.objects[{ObjType::program, choice.program}] =
                    cqstest::FactoryObjectNamed(ObjType::program, 5, choice.name);
            });
    openProgramBrowser();
    typeNumber(chosenHere);
    everythingAnswered();
    ASSERT_EQ(main->programSelector->lcd->number, chosenHere);

    cqstest::PanelPlays(channel, choice.program);
    everythingAnswered();
    SCOPED_TRACE("the other editor's choice unknown here");
    EXPECT_EQ(main->programSelector->lcd->number, chosenHere);

    bar(BarCode::midi);
    ASSERT_TRUE(pumpUntil([&] { return main->midiSetup != nullptr && main->midiSetup->isVisible(); }));
    ASSERT_TRUE(pumpUntil([&] { return main->midiSetup->statusLabel.text.endsWith(": ON-LINE"); }));
    click(*main->midiSetup->okButton);
    ASSERT_TRUE(pumpUntil([&] { return !main->midiSetupShown; }));
    ASSERT_TRUE(pumpUntil([&] { return !state.ChannelBeingRead(channel); }));
    everythingAnswered();
    SCOPED_TRACE("the MIDI setup panel opened and closed");
    expectShown(choice.program);
}

INSTANTIATE_TEST_SUITE_P(Choices, OtherEditorThreads, testing::ValuesIn(choices),
                         [](const auto& info) { return info.index == 0 ? "Factory" : "Users"; });
} // namespace othereditor
