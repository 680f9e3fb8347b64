#include "UserProgramsBank.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "app/WindowedScreensFixture.h"
#include "base/ObjType.h"
#include "dialogs/WriteSnd.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "sim/SimMemory.h"
#include "widgets/ZivBut.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// WRITE stores only what the dialog names. The instrument's edit buffer was
// emptied (from its panel, or another editor) while the screens still held
// the edit: before storing, the dialog asks the instrument what the buffer
// holds, stores nothing, says so, and the screens show the buffer empty, as
// the instrument holds it; the number keeps what it held and the channel is
// not moved to it.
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

struct WriteConfirmedThreads : cqstest::WindowedScreens, testing::WithParamInterface<EmptiedCase>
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
} // namespace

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
}

INSTANTIATE_TEST_SUITE_P(Kinds, WriteConfirmedThreads, testing::ValuesIn(emptiedCases),
                         [](const auto& info) { return std::string(info.param.what); });
