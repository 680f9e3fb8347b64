#include "AppRun.h"
#include "DamagedFilesFixture.h"
#include "MenuAnswer.h"
#include "TempAppFolder.h"
#include "UserProgramsBank.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "base/BarCode.h"
#include "base/ObjType.h"
#include "dialogs/MIDI_Setup.h"
#include "dialogs/ProgBar.h"
#include "dialogs/RecTrn.h"
#include "dialogs/WriteSnd.h"
#include "model/QN8Class.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// What the instrument stores is the user's work, whatever the application's
// folder holds or lacks: WRITE offers a number the instrument says is empty,
// and replaces a stored program or setup only where this run has seen what
// it holds (named in the list) or after the write dialog named it and WRITE
// was pressed again. The writeRoads by which the folder and the instrument
// part ways: a new computer, a bank file missing, and a program stored on the
// instrument's own panel.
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
    // A number the user picks in the list, which the instrument holds and
    // the dialog's search did not ask about: this run has not seen it.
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
         // Its save holds the lock the instances share.
         ASSERT_EQ(AppFiles::AppDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories) -
                       (AppFiles::FilesLock().existsAsFile() ? 1 : 0),
                   1)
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
     1030},
    {"a program the intact bank file does not know",
     WriteSnd::programMode,
     [](const std::vector<HeldObject>& held, int type)
     {
         ASSERT_TRUE(AppFiles::SaveFileI(AppFiles::DataFileProgram(), cqstest::BankWithTwoUserPrograms()));
         StoreOnInstrument(held, type);
     },
     {{1025, "KeepMe 1"}, {1026, "KeepMe 2"}, {1027, "PanelProg"}},
     1028,
     1025},
    {"the setup bank file missing",
     WriteSnd::setupMode,
     BankFileMissing(ObjType::setup),
     {{1025, "SeedSetup1"}, {1026, "SeedSetup2"}, {1030, "FarSetup"}},
     1027,
     1030},
};

// The application on the simulator's own port pair, filled from the folder.
struct WriteOverStored : testing::Test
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

struct StoredObjectsKeptThreads : WriteOverStored, testing::WithParamInterface<WriteRoad>
{
};
} // namespace

// WRITE to the number offered and to a number picked that this run has not
// seen keeps every stored object until the question named it; the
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

    // Another slot chosen takes the question back. The slot it named is seen
    // now, and the list names it: chosen again, one WRITE replaces it.
    PickNumber(again, road.offered + 1);
    EXPECT_FALSE(again.statusLabel.isVisible() &&
                 again.statusLabel.getText().contains(juce::String(road.picked)))
        << again.statusLabel.getText().toStdString();
    PickNumber(again, road.picked);
    EXPECT_FALSE(again.statusLabel.isVisible());
    EXPECT_EQ(again.grid->NameText(road.picked).trimEnd(), name);
    again.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
    EXPECT_EQ(NameOf(run.stored(type, road.picked)), "Replacer");
    ExpectHeldKept(run, road, road.picked);
}

INSTANTIATE_TEST_SUITE_P(Roads, StoredObjectsKeptThreads, testing::ValuesIn(writeRoads),
                         [](const auto& info) { return damaged::caseName(info.param.what); });

// The instrument answering slowly, as a loaded computer or reads queued
// before WRITE's make it: the read of the channel's edit buffer takes longer
// than the dialog's limit while the instrument keeps answering, and the
// program is stored all the same; only the instrument's silence ends a wait.
TEST_F(StoredObjectsKeptThreads, ReadsLongerThanTheLimitWhileTheInstrumentAnswersStillStore)
{
    const auto& road = writeRoads[0];
    road.prepare(road.held, ObjType::program);
    AppRun run;
    auto& dialog = OpenWrite(run, road.mode);
    ASSERT_TRUE(pumpUntil([&] { return Offered(dialog); }));
    ASSERT_EQ(dialog.lcd.number, road.offered);
    const auto name = dialog.lcd.objName;
    // Channel 1's edit buffer, some 8 KB, takes about twelve seconds.
    run.sim().setAnswerPace(700.0);
    dialog.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; },
                          3 * WriteSnd::readTimeoutMs + cqstest::waitLimitMs))
        << dialog.statusLabel.getText();
    EXPECT_EQ(NameOf(run.stored(ObjType::program, road.offered)), name.trimEnd());
}

// The question about a number not seen waits behind a read asked before it,
// as a start's reads of the channels make it: the answer comes later than the
// ask's limit while the instrument keeps answering, and WRITE stores all the
// same.
TEST_F(StoredObjectsKeptThreads, AnAskBehindAnotherReadWaitsWhileTheInstrumentAnswers)
{
    const auto& road = writeRoads[0];
    road.prepare(road.held, ObjType::program);
    AppRun run;
    auto& dialog = OpenWrite(run, road.mode);
    ASSERT_TRUE(pumpUntil([&] { return Offered(dialog); }));
    const auto name = dialog.lcd.objName;
    // Channel 2's edit buffer, some 8 KB, goes first and takes about twelve seconds.
    run.sim().setAnswerPace(700.0);
    run.state().ReadWhatChannelHolds(1);
    const int empty = road.offered + 1;
    PickNumber(dialog, empty);
    dialog.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; },
                          4 * WriteSnd::readTimeoutMs + cqstest::waitLimitMs))
        << dialog.statusLabel.getText();
    EXPECT_EQ(NameOf(run.stored(ObjType::program, empty)), name.trimEnd());
}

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

namespace
{
// How this run came to see what a slot holds; each leaves the write dialog
// closed and gives the slot.
struct SeenSlot
{
    const char* what;
    int mode;
    std::function<int(AppRun&)> see;
};

void PrintTo(const SeenSlot& c, std::ostream* os)
{
    *os << c.what;
}

// WRITE to the number picked (0: the number offered), empty on the
// instrument, under the name given, and the read-back over.
int WriteTo(AppRun& run, int mode, int picked, const char* name)
{
    run.main->show_WRITE(true, mode, 0, 1, WriteSnd::storeAction);
    auto& dialog = *run.main->writeDialog;
    EXPECT_TRUE(pumpUntil([&] { return Offered(dialog); }));
    if (picked != 0) PickNumber(dialog, picked);
    const int id = dialog.lcd.number;
    dialog.Rename(name);
    dialog.buttons[0]->Action();
    EXPECT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
    return id;
}

const SeenSlot seenSlots[] = {
    {"named in the list as the dialog sought a free number", WriteSnd::programMode,
     [](AppRun& run)
     {
         run.main->show_WRITE(true, WriteSnd::programMode, 0, 1, WriteSnd::storeAction);
         auto& dialog = *run.main->writeDialog;
         EXPECT_TRUE(pumpUntil([&] { return Offered(dialog); }));
         EXPECT_EQ(dialog.grid->NameText(1026).trimEnd(), "SeedProg2");
         dialog.buttons[1]->Action();
         EXPECT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
         return 1026;
     }},
    {"a program stored and read back by this run", WriteSnd::programMode,
     [](AppRun& run) { return WriteTo(run, WriteSnd::programMode, 0, "Written"); }},
    {"a setup stored and read back by this run", WriteSnd::setupMode,
     [](AppRun& run) { return WriteTo(run, WriteSnd::setupMode, 0, "Written"); }},
    {"received from the instrument", WriteSnd::programMode,
     [](AppRun& run)
     {
         run.main->show_RECEIVE_TRANSMIT(true, ProgBar::receive);
         auto& chooser = *run.main->transferDialog;
         chooser.buttons[2]->Action();
         EXPECT_TRUE(pumpUntil([&] { return chooser.progBar != nullptr; }));
         auto& bar = *chooser.progBar;
         bar.fromField.setText("1025");
         bar.toField.setText("1030");
         bar.startButton.Action();
         // The bar goes a moment after the receive ends, which one step of
         // the message loop may take whole; the chooser then shows what came
         // of it.
         EXPECT_TRUE(pumpUntil([&] { return chooser.progBar == nullptr; }));
         EXPECT_TRUE(chooser.statusLabel.getText().contains(" received")) << chooser.statusLabel.getText();
         run.main->show_RECEIVE_TRANSMIT(false, 0);
         return 1030;
     }},
};

struct SeenSlotThreads : WriteOverStored, testing::WithParamInterface<SeenSlot>
{
};
} // namespace

// A slot this run has seen hold an object, by its name in the list, a
// receive or its own store read back, is replaced by one WRITE, as the list
// showed what it holds; nothing else is touched.
TEST_P(SeenSlotThreads, ASlotSeenThisRunIsReplacedByOneWrite)
{
    const auto& c = GetParam();
    const auto& road = c.mode == WriteSnd::setupMode ? writeRoads[3] : writeRoads[0];
    const int type = TypeOfMode(c.mode);
    road.prepare(road.held, type);
    AppRun run;
    const int seen = c.see(run);

    auto& dialog = OpenWrite(run, c.mode);
    ASSERT_TRUE(pumpUntil([&] { return Offered(dialog); }));
    PickNumber(dialog, seen);
    dialog.Rename("Replacer");
    dialog.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr || Questioned(dialog); }));
    ASSERT_TRUE(run.main->writeDialog == nullptr) << dialog.statusLabel.getText();
    EXPECT_EQ(NameOf(run.stored(type, seen)), "Replacer");
    ExpectHeldKept(run, road, seen);
}

INSTANTIATE_TEST_SUITE_P(Ways, SeenSlotThreads, testing::ValuesIn(seenSlots),
                         [](const auto& info) { return damaged::caseName(info.param.what); });

namespace
{
// What may put another instrument on the line, or find the one there changed
// from its panel meanwhile.
struct InstrumentChange
{
    const char* what;
    std::function<void(AppRun&)> happen;
};

void PrintTo(const InstrumentChange& c, std::ostream* os)
{
    *os << c.what;
}

// The MIDI setup panel, as the top bar opens it.
MIDI_Setup& OpenMidiSetup(AppRun& run)
{
    run.main->Action_AppBar(BarCode::midi);
    return *run.main->midiSetup;
}

bool OnLine(AppRun& run)
{
    return run.state().road.Read([&] { return run.state().deviceAnswered; });
}

// The identity requests the instrument has taken in.
int PollsTaken(AppRun& run)
{
    const juce::uint8 request[] = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    int n = 0;
    for (const auto& m : run.sim().getReceivedMessages())
        if (m == juce::MemoryBlock(request, sizeof(request))) ++n;
    return n;
}

// OK, and the instrument on line.
void CloseMidiSetup(AppRun& run)
{
    run.main->midiSetup->okButton->Action();
    ASSERT_TRUE(pumpUntil([&] { return run.main->midiSetup == nullptr && OnLine(run); }));
}

const InstrumentChange instrumentChanges[] = {
    {"the ports chosen again on the MIDI setup panel",
     [](AppRun& run)
     {
         auto& panel = OpenMidiSetup(run);
         ASSERT_TRUE(pumpUntil([&] { return OnLine(run); }));
         for (const int box : {70, 120})
         {
             const int polls = PollsTaken(run);
             cqstest::MenuAnswer answer(SimulatorPort::portName);
             panel.mouseDown(mouseAt(panel, panel.panelX + 100, panel.panelY + box));
             EXPECT_EQ(answer.shown, 1);
             // The port taken, the instrument asked again and on line.
             ASSERT_TRUE(pumpUntil([&] { return PollsTaken(run) > polls && OnLine(run); }));
         }
         CloseMidiSetup(run);
     }},
    {"the instrument off line, then on line again",
     [](AppRun& run)
     {
         run.sim().setSilent(true);
         const int polls = PollsTaken(run);
         auto& panel = OpenMidiSetup(run);
         ASSERT_TRUE(
             pumpUntil([&] { return PollsTaken(run) > polls && panel.statusLabel.text == "OFF-LINE"; }));
         run.sim().setSilent(false);
         panel.pollButton->Action();
         ASSERT_TRUE(pumpUntil([&] { return panel.statusLabel.text.endsWith(": ON-LINE"); }));
         CloseMidiSetup(run);
     }},
    {"an ask the instrument answered too late",
     [](AppRun& run)
     {
         auto& dialog = WriteOverStored::OpenWrite(run, WriteSnd::programMode);
         ASSERT_TRUE(pumpUntil([&] { return Offered(dialog); }));
         run.sim().holdReplies(true);
         PickNumber(dialog, 1030);
         dialog.buttons[0]->Action();
         ASSERT_TRUE(pumpUntil([&] { return dialog.statusLabel.getText().startsWith("No answer"); },
                               WriteSnd::askTimeoutMs + cqstest::waitLimitMs));
         run.sim().holdReplies(false);
         ASSERT_TRUE(pumpUntil([&] { return OnLine(run); }));
         dialog.buttons[1]->Action();
         ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
     }},
};

struct InstrumentChangeThreads : WriteOverStored, testing::WithParamInterface<InstrumentChange>
{
};
} // namespace

// What this run saw in a slot is not taken for what the instrument on the
// line holds after the ports were chosen again or it came back on line after
// a question it left unanswered: WRITE asks again, and names what it would
// replace.
TEST_P(InstrumentChangeThreads, ASlotSeenBeforeIsAskedAboutAgain)
{
    const auto& road = writeRoads[0];
    road.prepare(road.held, ObjType::program);
    AppRun run;
    const int written = WriteTo(run, WriteSnd::programMode, 1040, "Written");
    GetParam().happen(run);

    auto& dialog = OpenWrite(run, WriteSnd::programMode);
    ASSERT_TRUE(pumpUntil([&] { return Offered(dialog); }));
    PickNumber(dialog, written);
    dialog.Rename("Replacer");
    dialog.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr || Questioned(dialog); }));
    ASSERT_TRUE(run.main->writeDialog != nullptr) << "stored at once";
    EXPECT_EQ(dialog.statusLabel.getText(), Question(written, "Written"));
    cqstest::settle();
    EXPECT_EQ(NameOf(run.stored(ObjType::program, written)), "Written");
    ExpectHeldKept(run, road);
}

INSTANTIATE_TEST_SUITE_P(Changes, InstrumentChangeThreads, testing::ValuesIn(instrumentChanges),
                         [](const auto& info) { return damaged::caseName(info.param.what); });
