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

// WRITE closes as done only when the instrument returned what was sent. The
// instrument's edit buffer was emptied (from its panel, or another editor),
// while the screens still hold the edit: the instrument stores nothing, the
// number keeps what it held, and the dialog says so and keeps the edit
// where it was, whatever the number held before.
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

TEST_P(WriteConfirmedThreads, WriteFromAnEmptiedEditBufferIntoAHeldNumberSaysNothingWasStored)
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
    const auto edit = EditOnScreen(program);
    ASSERT_GT(edit.getSize(), 100u) << "the screens hold an edit";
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
    ASSERT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr || w.notConfirmed; }));
    everythingSentArrived();

    ASSERT_NE(main->writeDialog, nullptr) << "closed as if stored";
    EXPECT_EQ(w.statusLabel.getText(), "Not stored: ID# " + juce::String(c.target) + " holds " + c.held +
                                           ", not the edit, which stays here");
    EXPECT_TRUE(w.statusLabel.isVisible());
    EXPECT_EQ(Stored(c.type, c.target), held);
    EXPECT_EQ(EditOnScreen(program), edit) << "the edit is kept";
    EXPECT_EQ(state.Get_CUR_PROGRAM(channel), playing) << "the channel is not moved to the number";
}

INSTANTIATE_TEST_SUITE_P(Kinds, WriteConfirmedThreads, testing::ValuesIn(emptiedCases),
                         [](const auto& info) { return std::string(info.param.what); });
