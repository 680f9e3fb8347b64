#include "AppRun.h"
#include "TempAppFolder.h"
#include "TestSimulator.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "app/MainComp.h"
#include "base/ObjType.h"
#include "dialogs/WriteSnd.h"
#include "link/MidiPortSystem.h"
#include "model/QN8Class.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// The quit button, or a session's end, pressed while a WRITE is under way
// (its read of the edit buffer, or its store's read-back) ends the program
// only once the instrument holds the program and the bank knows it: the
// program's end would cut the store off.
namespace
{
using cqstest::AppRun;
using cqstest::pumpUntil;

struct WriteEndRoad
{
    const char* name;
    std::function<void(MainComp&)> end;
};

const WriteEndRoad writeEndRoads[] = {
    {"the quit button", [](MainComp& main) { main.Quit(); }},
    {"a session's end", [](MainComp& main) { main.EndSession(); }},
};

// Where the WRITE stands at the end's press.
enum class WriteStage
{
    // The press not yet taken: it comes before the end's.
    pressed,
    bufferRead,
    readBack
};

struct QuitDuringWrite
{
    const WriteEndRoad* road;
    WriteStage moment;
};

void PrintTo(const QuitDuringWrite& c, std::ostream* os)
{
    const char* const stages[] = {" right after WRITE's press", " while the edit buffer is read",
                                  " while the store is read back"};
    *os << c.road->name << stages[static_cast<int>(c.moment)];
}

const QuitDuringWrite quitDuringWriteCases[] = {
    {&writeEndRoads[0], WriteStage::pressed},    {&writeEndRoads[0], WriteStage::bufferRead},
    {&writeEndRoads[0], WriteStage::readBack},   {&writeEndRoads[1], WriteStage::pressed},
    {&writeEndRoads[1], WriteStage::bufferRead}, {&writeEndRoads[1], WriteStage::readBack}};

struct QuitDuringWriteThreads : testing::TestWithParam<QuitDuringWrite>
{
    void SetUp() override { MidiPortSystem::removeVirtualDevice(cqstest::simulatorPair().get()); }
    void TearDown() override { MidiPortSystem::addVirtualDevice(cqstest::simulatorPair()); }

    cqstest::TempAppFolder folder{"quit_during_write"};
};

juce::String StoredName(const juce::MemoryBlock& object)
{
    return object.getSize() < 20 ? juce::String()
                                 : juce::String(static_cast<const char*>(object.getData()), 20).trimEnd();
}
} // namespace

TEST_P(QuitDuringWriteThreads, TheProgramEndsOnceTheInstrumentHoldsTheProgramWritten)
{
    const auto& c = GetParam();
    AppRun run;
    // The program browser, which the write's choice goes through, follows the splash.
    ASSERT_TRUE(pumpUntil([&] { return run.main->programSelector != nullptr; }));
    run.main->show_WRITE(true, WriteSnd::programMode, 0, 1, WriteSnd::storeAction);
    auto& dialog = *run.main->writeDialog;
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(dialog); }));
    const int id = dialog.lcd.number;
    dialog.Rename("Kept At End");

    int ended = 0, playedAtEnd = 0;
    juce::String heldAtEnd, bankAtEnd;
    run.main->endProgram = [&]
    {
        ++ended;
        playedAtEnd = run.state().Get_CUR_PROGRAM(0);
        heldAtEnd = StoredName(run.stored(ObjType::program, id));
        const juce::ScopedLock sl(run.state().stateLock);
        bankAtEnd = run.state().qn8.programBank->store.GetObjName(id).trimEnd();
    };
    // Return, as the user presses it in the dialog.
    ASSERT_TRUE(dialog.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    if (c.moment == WriteStage::bufferRead)
    {
        ASSERT_TRUE(pumpUntil([&] { return dialog.readingBuffer; }))
            << "the instrument is asked what channel 1 holds";
    }
    else if (c.moment == WriteStage::readBack)
    {
        ASSERT_TRUE(pumpUntil([&] { return dialog.storingId == id; })) << "the store is sent";
    }
    c.road->end(*run.main);

    ASSERT_TRUE(pumpUntil([&] { return ended == 1; })) << "the program ends";
    EXPECT_EQ(heldAtEnd, "Kept At End") << "the instrument holds the program when the program ends";
    EXPECT_EQ(bankAtEnd, "Kept At End") << "and the bank, which the end saves, names it";
    EXPECT_EQ(playedAtEnd, id) << "channel 1 plays it, as the arrangement the end saves says";
    EXPECT_TRUE(pumpUntil(
        [&] { return run.sim().withMemory([](SimMemory& m) { return m.channelProgram[0]; }) == id; }))
        << "and so does the instrument";
    EXPECT_EQ(run.main->writeDialog, nullptr) << "the WRITE ended as done";
}

INSTANTIATE_TEST_SUITE_P(Roads, QuitDuringWriteThreads, testing::ValuesIn(quitDuringWriteCases));
