#include "UserProgramsBank.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "app/WindowedScreensFixture.h"
#include "base/ObjType.h"
#include "base/ParamRows.h"
#include "dialogs/WriteSnd.h"
#include "link/MIDI_OUT_Control.h"
#include "link/MidiCntrState.h"
#include "link/MidiPortSystem.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "sim/SimMemory.h"
#include "sim/SimulatorPort.h"
#include "widgets/ZivBut.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

// WRITE stores only what the dialog names. What the instrument stores is its
// edit buffer, which its panel or another editor may change while the
// dialog is open: before storing, the dialog asks the instrument what the
// buffer holds, and the screens show what it answered.
namespace
{
using cqstest::pumpUntil;
using cqstest::Questioned;

struct EmptiedCase
{
    const char* what;
    int mode;
    int type;
    int target;
    const char* held;
};

void PrintTo(const EmptiedCase& c, std::ostream* os)
{
    *os << c.what;
}

const EmptiedCase emptiedCases[] = {
    {"program", WriteSnd::programMode, ObjType::program, 1032, "Bass Pluck"},
    {"setup", WriteSnd::setupMode, ObjType::setup, 1030, "Gig Strings"},
};

struct ChangedCase
{
    const char* what;
    int mode;
    int type;
    // What the other editor chooses, stored on the instrument under the name.
    int chosen;
    const char* name;
};

void PrintTo(const ChangedCase& c, std::ostream* os)
{
    *os << c.what;
}

const ChangedCase changedCases[] = {
    {"program", WriteSnd::programMode, ObjType::program, 1040, "Chosen Elsewhere"},
    {"setup", WriteSnd::setupMode, ObjType::setup, 1041, "Setup Elsewhere"},
};

struct WriteOnInstrument : cqstest::WindowedScreens
{
    juce::MemoryBlock Stored(int type, int id)
    {
        return sim().withMemory(
            [&](SimMemory& m)
            {
                const auto it = m.objects.find({type, id});
                return it != m.objects.end() ? it->second : juce::MemoryBlock();
            });
    }

    juce::MemoryBlock InstrumentsBuffer(bool program)
    {
        return sim().withMemory([&](SimMemory& m) { return program ? m.programEdit[channel] : m.setupEdit; });
    }

    // The edit the screens hold: the channel's program, or the setup.
    juce::MemoryBlock EditOnScreen(bool program)
    {
        const juce::ScopedLock sl(state.stateLock);
        return program ? state.qn8.editBuffers[channel]->image.GetData()
                       : state.qn8.multiEdit->image.GetData();
    }

    static ZivBut& WriteButton(WriteSnd& w)
    {
        for (auto* b : w.buttons)
            if (b->caption == "WRITE") return *b;
        throw std::runtime_error("no WRITE");
    }
};

struct WriteConfirmedThreads : WriteOnInstrument, testing::WithParamInterface<EmptiedCase>
{
};

struct WriteChannelChangedThreads : WriteOnInstrument, testing::WithParamInterface<ChangedCase>
{
};
} // namespace

// The instrument's edit buffer was emptied (from its panel, or another
// editor) while the screens still held the edit: nothing is stored, the
// dialog says so, and the screens show the buffer empty; the number keeps
// what it held and the channel is not moved to it.

TEST_P(WriteConfirmedThreads, WriteFromAnEmptiedEditBufferStoresNothingAndSaysSo)
{
    const auto& c = GetParam();
    const bool program = c.type == ObjType::program;
    const auto held = cqstest::StoredObject(c.type, c.held);
    sim().withMemory(
        [&](SimMemory& m)
        {
            m.objects[{c.type, c.target}] = held;
            // Emptied on the instrument; the screens still show the edit.
            (program ? m.programEdit[channel] : m.setupEdit).reset();
        });
    ASSERT_GT(EditOnScreen(program).getSize(), 100u) << "the screens hold an edit";
    const int playing = state.Get_CUR_PROGRAM(channel);

    main->show_WRITE(true, c.mode, channel, 1, WriteSnd::storeAction);
    ASSERT_NE(main->writeDialog, nullptr);
    auto& w = *main->writeDialog;
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(w); }));
    cqstest::PickNumber(w, c.target);
    w.Rename("My Edit");
    auto& write = WriteButton(w);
    click(write);
    ASSERT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr || Questioned(w); }));
    ASSERT_NE(main->writeDialog, nullptr);
    cqstest::ReadQuestion();
    click(write);
    const auto told = (program ? "Channel " + juce::String(channel + 1) : juce::String("The setup")) +
                      " holds nothing on the instrument: nothing written to ID# " + juce::String(c.target);
    ASSERT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr || w.statusLabel.getText() == told; }));
    everythingSentArrived();

    ASSERT_NE(main->writeDialog, nullptr) << "closed as if stored";
    EXPECT_TRUE(w.statusLabel.isVisible());
    EXPECT_EQ(Stored(c.type, c.target), held);
    EXPECT_EQ(EditOnScreen(program).getSize(), 0u) << "the screens show what the instrument holds";
    EXPECT_EQ(state.Get_CUR_PROGRAM(channel), playing) << "the channel is not moved to the number";

    // WRITE again, now that the screens too show the buffer empty: the
    // press is heard (the instrument is asked again), and still nothing is
    // stored.
    cqstest::ReadQuestion();
    everythingSentArrived();
    const auto asked = sim().getReceivedMessages().size();
    click(write);
    ASSERT_TRUE(pumpUntil([&] { return sim().getReceivedMessages().size() > asked; }));
    ASSERT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr || w.statusLabel.getText() == told; }));
    everythingSentArrived();
    ASSERT_NE(main->writeDialog, nullptr) << "closed as if stored";
    EXPECT_EQ(Stored(c.type, c.target), held);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WriteConfirmedThreads, testing::ValuesIn(emptiedCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The write dialog is open on a channel (or the setup) under a name the user
// gave, when another editor on the same instrument (the plug-in in a host)
// chooses another program on that channel, or another setup. WRITE then
// stores nothing: the dialog shows what the instrument now holds, by name,
// the screens show it too, and only a WRITE pressed on purpose after that
// stores it, under the name shown.
TEST_P(WriteChannelChangedThreads, AnotherEditorsChoiceIsNamedBeforeWriteStoresIt)
{
    const auto& c = GetParam();
    const bool program = c.type == ObjType::program;
    const auto elsewhere = cqstest::StoredObject(c.type, c.name);
    sim().withMemory([&](SimMemory& m) { m.objects[{c.type, c.chosen}] = elsewhere; });
    ASSERT_TRUE(pumpUntil([&] { return !state.ChannelBeingRead(channel) && !state.SetupBeingRead(); }));
    ASSERT_NE(EditOnScreen(program), elsewhere);

    main->show_WRITE(true, c.mode, channel, 1, WriteSnd::storeAction);
    ASSERT_NE(main->writeDialog, nullptr);
    auto& w = *main->writeDialog;
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(w); }));
    const int id = w.lcd.number;
    w.Rename("ProgA");

    // The other editor, on the same instrument, chooses meanwhile.
    MidiCntrState other;
    other.midiOut = std::make_unique<MIDI_OUT_Control>();
    other.midiOut->Activate_Port(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
    ASSERT_TRUE(other.MidiOutOpen());
    other.APPLY_CHANGE(program ? ParamRows::ChannelRow(channel, ParamRows::program) : ParamRows::setup,
                       c.chosen, true);
    ASSERT_TRUE(pumpUntil([&] { return InstrumentsBuffer(program) == elsewhere; }));

    auto& write = WriteButton(w);
    click(write);
    const auto told = (program ? "Channel " + juce::String(channel + 1) : juce::String("The setup")) +
                      " changed on the instrument and now holds " + c.name + ": WRITE again to store that";
    ASSERT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr || w.statusLabel.getText() == told; }));
    ASSERT_NE(main->writeDialog, nullptr) << "stored what the dialog did not name";
    EXPECT_TRUE(w.statusLabel.isVisible());
    EXPECT_EQ(Stored(c.type, id).getSize(), 0u) << "nothing stored";
    EXPECT_EQ(w.lcd.objName.trim(), c.name) << "the offer names what the instrument holds";
    EXPECT_EQ(EditOnScreen(program), elsewhere) << "the screens show what the instrument holds";
    if (program)
    {
        EXPECT_EQ(state.Get_CUR_PROGRAM(channel), c.chosen);
    }

    // A click at once is of the run that was told, and answers nothing.
    click(write);
    everythingSentArrived();
    EXPECT_NE(main->writeDialog, nullptr);
    EXPECT_EQ(Stored(c.type, id).getSize(), 0u);

    cqstest::ReadQuestion();
    click(write);
    ASSERT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr; })) << w.statusLabel.getText();
    EXPECT_EQ(Stored(c.type, id), elsewhere) << "stored as named";
}

INSTANTIATE_TEST_SUITE_P(Kinds, WriteChannelChangedThreads, testing::ValuesIn(changedCases),
                         [](const auto& info) { return std::string(info.param.what); });
