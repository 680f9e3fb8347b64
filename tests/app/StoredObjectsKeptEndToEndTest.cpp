#include "AppRun.h"
#include "DamagedFilesFixture.h"
#include "TempAppFolder.h"
#include "UserProgramsBank.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "base/ObjType.h"
#include "dialogs/WriteSnd.h"
#include "model/QN8Class.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// What the instrument stores is the user's work, whatever the application's
// folder holds or lacks: WRITE offers a number the instrument says is empty,
// and replaces a stored program or setup only after the write dialog named
// it and WRITE was pressed again. The writeRoads by which the folder and the
// instrument part ways: a new computer, a bank file missing, and a program
// stored on the instrument's own panel.
namespace
{
using cqstest::AppRun;
using cqstest::Offered;
using cqstest::PickNumber;
using cqstest::pumpUntil;
using cqstest::Questioned;

struct HeldObject
{
    int id;
    const char* name;
};

struct WriteRoad
{
    const char* what;
    int mode;
    // The folder as the road leaves it before the start; the instrument's
    // memory is kept in it.
    std::function<void(const std::vector<HeldObject>&, int type)> prepare;
    // What the instrument stores in the user range.
    std::vector<HeldObject> held;
    int offered;
    // A number the user picks in the list, which the instrument holds.
    int picked;
};

void PrintTo(const WriteRoad& r, std::ostream* os)
{
    *os << r.what;
}

int TypeOfMode(int mode)
{
    return mode == WriteSnd::setupMode ? ObjType::setup : ObjType::program;
}

// The instrument keeps the objects in its memory file, as if stored on its
// own panel while the application was off.
void StoreOnInstrument(const std::vector<HeldObject>& held, int type)
{
    InstrumentSimulator sim([](const juce::MemoryBlock&) {});
    sim.keepMemoryIn(AppFiles::SimulatorMemory());
    sim.changeOnPanel(
        [&](SimMemory& m)
        {
            for (const auto& h : held) m.objects[{type, h.id}] = cqstest::StoredObject(type, h.name);
        });
}

// A run of the application wrote every file, then one bank file went.
std::function<void(const std::vector<HeldObject>&, int)> BankFileMissing(int bankType)
{
    return [bankType](const std::vector<HeldObject>& held, int type)
    {
        {
            AppRun first;
        }
        StoreOnInstrument(held, type);
        ASSERT_TRUE(QN8Class::DataFileOf(bankType).deleteFile());
    };
}

const WriteRoad writeRoads[] = {
    {"a new computer",
     WriteSnd::programMode,
     [](const std::vector<HeldObject>& held, int type)
     {
         StoreOnInstrument(held, type);
         ASSERT_EQ(AppFiles::AppDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1)
             << "the simulator's memory alone";
     },
     {{1025, "SeedProg1"}, {1026, "SeedProg2"}, {1030, "FarProg"}},
     1027,
     1030},
    {"the program bank file missing",
     WriteSnd::programMode,
     BankFileMissing(ObjType::program),
     {{1025, "SeedProg1"}, {1026, "SeedProg2"}, {1030, "FarProg"}},
     1027,
     1025},
    {"a program the intact bank file does not know",
     WriteSnd::programMode,
     [](const std::vector<HeldObject>& held, int type)
     {
         ASSERT_TRUE(AppFiles::SaveFileI(AppFiles::DataFileProgram(), cqstest::BankWithTwoUserPrograms()));
         StoreOnInstrument(held, type);
     },
     {{1025, "KeepMe 1"}, {1026, "KeepMe 2"}, {1027, "PanelProg"}},
     1028,
     1027},
    {"the setup bank file missing",
     WriteSnd::setupMode,
     BankFileMissing(ObjType::setup),
     {{1025, "SeedSetup1"}, {1026, "SeedSetup2"}, {1030, "FarSetup"}},
     1027,
     1030},
};

struct StoredObjectsKeptThreads : testing::TestWithParam<WriteRoad>
{
    void SetUp() override { MidiPortSystem::removeVirtualDevice(cqstest::simulatorPair().get()); }
    void TearDown() override { MidiPortSystem::addVirtualDevice(cqstest::simulatorPair()); }

    // The write dialog of channel 1's program or of the setup, as the
    // editors' WRITE opens it.
    static WriteSnd& OpenWrite(AppRun& run, int mode)
    {
        run.main->show_WRITE(true, mode, 0, 1, WriteSnd::storeAction);
        return *run.main->writeDialog;
    }

    static juce::String NameOf(const juce::MemoryBlock& object)
    {
        return object.getSize() < 20 ? juce::String()
                                     : juce::String(static_cast<const char*>(object.getData()), 20).trimEnd();
    }

    static juce::String Question(int id, const char* name)
    {
        return "ID# " + juce::String(id) + " holds " + name + ": WRITE again to replace it";
    }

    // Every object the instrument held before is there as it was, but the
    // one replaced knowingly.
    static void ExpectHeldKept(AppRun& run, const WriteRoad& road, int replaced = 0)
    {
        for (const auto& h : road.held)
        {
            if (h.id == replaced) continue;
            EXPECT_EQ(run.stored(TypeOfMode(road.mode), h.id),
                      cqstest::StoredObject(TypeOfMode(road.mode), h.name))
                << h.id;
        }
    }

    cqstest::TempAppFolder folder{"stored_kept"};
};
} // namespace

// WRITE to the number offered and to a number picked keeps every stored
// object unless WRITE is pressed again after the question named it; the
// offered number is one the instrument holds nothing in, and the question
// belongs to the slot it names.
TEST_P(StoredObjectsKeptThreads, WriteReplacesAStoredObjectOnlyAfterTheQuestionNamedIt)
{
    const auto& road = GetParam();
    const int type = TypeOfMode(road.mode);
    road.prepare(road.held, type);
    AppRun run;

    auto& dialog = OpenWrite(run, road.mode);
    ASSERT_TRUE(pumpUntil([&] { return Offered(dialog); }));
    EXPECT_EQ(dialog.lcd.number, road.offered);
    EXPECT_TRUE(run.stored(type, dialog.lcd.number).isEmpty())
        << "the number offered is empty on the instrument";
    // The list names what the instrument said its slots hold.
    for (const auto& h : road.held)
    {
        if (h.id < road.offered)
        {
            EXPECT_EQ(dialog.grid->NameText(h.id).trimEnd(), h.name) << h.id;
        }
    }
    dialog.Rename("Written");
    dialog.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
    EXPECT_EQ(NameOf(run.stored(type, road.offered)), "Written");
    ExpectHeldKept(run, road);

    auto& again = OpenWrite(run, road.mode);
    ASSERT_TRUE(pumpUntil([&] { return Offered(again); }));
    EXPECT_EQ(again.lcd.number, road.offered + 1) << "the number just written is taken";
    PickNumber(again, road.picked);
    again.Rename("Replacer");
    again.buttons[0]->Action();
    const char* name = "";
    for (const auto& h : road.held)
        if (h.id == road.picked) name = h.name;
    ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr || Questioned(again); }));
    ASSERT_NE(run.main->writeDialog, nullptr) << "stored at once";
    EXPECT_EQ(again.statusLabel.getText(), Question(road.picked, name));
    cqstest::settle();
    ExpectHeldKept(run, road);

    // Another slot chosen takes the question back, and with it the leave to
    // replace: the slot chosen again is named again before it is replaced.
    PickNumber(again, road.offered + 1);
    EXPECT_FALSE(again.statusLabel.isVisible() &&
                 again.statusLabel.getText().contains(juce::String(road.picked)))
        << again.statusLabel.getText().toStdString();
    PickNumber(again, road.picked);
    EXPECT_FALSE(again.statusLabel.isVisible());
    again.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr || Questioned(again); }));
    ASSERT_NE(run.main->writeDialog, nullptr) << "stored at once";
    EXPECT_EQ(again.statusLabel.getText(), Question(road.picked, name));
    cqstest::settle();
    ExpectHeldKept(run, road);

    again.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
    EXPECT_EQ(NameOf(run.stored(type, road.picked)), "Replacer");
    ExpectHeldKept(run, road, road.picked);
}

INSTANTIATE_TEST_SUITE_P(Roads, StoredObjectsKeptThreads, testing::ValuesIn(writeRoads),
                         [](const auto& info) { return damaged::caseName(info.param.what); });

// With no instrument answering, WRITE stores nothing into a slot the run has
// not seen, says why, and asks again at the next WRITE.
TEST_F(StoredObjectsKeptThreads, WithoutAnAnswerNothingIsStoredAndTheDialogSaysWhy)
{
    const auto& road = writeRoads[0];
    road.prepare(road.held, ObjType::program);
    AppRun run;
    auto& dialog = OpenWrite(run, road.mode);
    ASSERT_TRUE(pumpUntil([&] { return Offered(dialog); }));
    run.sim().setSilent(true);
    PickNumber(dialog, road.picked);

    const auto opens = [&]
    {
        int n = 0;
        for (const auto& m : run.sim().getReceivedMessages())
            if (m.getSize() == 13 && static_cast<juce::uint8>(m[6]) == 0x20) ++n;
        return n;
    };
    const int asked = opens();
    dialog.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return opens() == asked + 1; })) << "WRITE asks";
    ASSERT_TRUE(pumpUntil([&] { return !dialog.Asking(); }, WriteSnd::askTimeoutMs + cqstest::waitLimitMs));
    EXPECT_EQ(dialog.statusLabel.getText(), "No answer from the instrument: nothing written to ID# 1030");

    dialog.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return opens() == asked + 2; })) << "WRITE asks again";
    EXPECT_EQ(dialog.statusLabel.getText(), "Asking the instrument what ID# 1030 holds ...");
    dialog.buttons[1]->Action();
    ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
    cqstest::settle();
    ExpectHeldKept(run, road);
    for (const auto& m : run.sim().getReceivedMessages())
        EXPECT_FALSE(m.getSize() == 31 && static_cast<juce::uint8>(m[11]) == 0x11) << "no store request";
}
