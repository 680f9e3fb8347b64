#include "AppRun.h"
#include "ByteHelpers.h"
#include "DamagedFilesFixture.h"
#include "TempAppFolder.h"
#include "UserProgramsBank.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "base/EventCodes.h"
#include "base/EventWord.h"
#include "base/Notices.h"
#include "base/ObjType.h"
#include "dialogs/ProgBar.h"
#include "dialogs/WriteSnd.h"
#include "model/BankImageReader.h"
#include "model/Factory_Banks_CQS.h"
#include "model/QN8Class.h"
#include "protocol/FIFO_Class.h"

#include <gtest/gtest.h>

#include <functional>

// The stored programs of the instrument and of the program bank file are
// never written over on the strength of a bank the application could not
// read whole: a kill after a WRITE, a bank file empty, cut, of another kind
// or a folder. The user's steps: WRITE on the program editor's channel, a
// receive of the user programs, a quit and a new start.
namespace
{
using cqstest::AppRun;
using cqstest::pumpUntil;

using cqstest::BankWithTwoUserPrograms;
using cqstest::Program;

constexpr int first = cqstest::firstUserProgram, second = cqstest::secondUserProgram;

struct KeptFilesThreads : testing::Test
{
    void SetUp() override { MidiPortSystem::removeVirtualDevice(cqstest::simulatorPair().get()); }
    void TearDown() override { MidiPortSystem::addVirtualDevice(cqstest::simulatorPair()); }

    // Opens the write dialog for channel 1's program, as the program
    // editor's WRITE does.
    static WriteSnd& OpenWrite(AppRun& run)
    {
        run.main->show_WRITE(true, WriteSnd::programMode, 0, 1, WriteSnd::storeAction);
        return *run.main->writeDialog;
    }

    // WRITE pressed, and the read-back over: the dialog gone.
    static void PressWriteUntilDone(AppRun& run, WriteSnd& dialog)
    {
        dialog.buttons[0]->Action();
        ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
    }

    // The program bank as its file now holds it.
    static BankImageReader::Items BankOnDisk(juce::MemoryBlock& bytes)
    {
        bytes = cqstest::readAll(AppFiles::DataFileProgram());
        return BankImageReader::Read(ObjType::program, bytes);
    }

    static juce::String NameOnDisk(int id)
    {
        juce::MemoryBlock bytes;
        const auto items = BankOnDisk(bytes);
        const auto it = items.framed.find(id);
        if (it == items.framed.end() || it->second.length < 20) return {};
        return juce::String(static_cast<const char*>(bytes.getData()) + it->second.start, 20).trimEnd();
    }

    cqstest::TempAppFolder folder{"kept_files"};
};
} // namespace

// The program "KeepMe" written, then the application killed: the program
// bank on disk already holds it, so the next start never offers its number
// as free.
TEST_F(KeptFilesThreads, AProgramWrittenIsInTheBankFileAtOnceAndNeverOfferedAgainAfterAKill)
{
    const auto killed = folder.root.getChildFile("killed");
    int written = 0;
    {
        AppRun run;
        auto& dialog = OpenWrite(run);
        ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(dialog); }));
        written = dialog.lcd.number;
        dialog.Rename("KeepMe");
        PressWriteUntilDone(run, dialog);
        ASSERT_FALSE(run.stored(ObjType::program, written).isEmpty());
        EXPECT_EQ(NameOnDisk(written), "KeepMe") << "written with the change, not at the quit";
        // The disk as a kill now leaves it.
        ASSERT_TRUE(pumpUntil([&] { return AppFiles::SimulatorMemory().existsAsFile(); }));
        ASSERT_TRUE(AppFiles::AppDirectory().copyDirectoryTo(killed.getChildFile("Cadra QS")));
    }

    AppFiles::SetUserDataRootForTests(killed);
    AppRun again;
    auto& dialog = OpenWrite(again);
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(dialog); }));
    EXPECT_NE(dialog.lcd.number, written) << "the stored program's number is not offered as free";
    const juce::ScopedLock sl(again.state().stateLock);
    EXPECT_EQ(again.state().qn8.programBank->store.GetObjName(written).trimEnd(), "KeepMe");
}

// A start and a quit that change no bank leave every bank file as it lies:
// an unchanged bank is not written again (a file rewritten at every quit
// is a file a failing disk can spoil for nothing). A WRITE still writes it.
TEST_F(KeptFilesThreads, AQuitWritesOnlyTheBankFilesThatChanged)
{
    const int types[] = {ObjType::program, ObjType::setup, ObjType::fxChain};
    {
        AppRun firstStart;
    }
    const juce::Time old(2001, 0, 1, 0, 0);
    for (const int type : types)
    {
        const auto file = QN8Class::DataFileOf(type);
        ASSERT_TRUE(file.existsAsFile()) << "the first start writes " << file.getFileName();
        ASSERT_TRUE(file.setLastModificationTime(old));
    }
    {
        AppRun again;
    }
    for (const int type : types)
        EXPECT_EQ(QN8Class::DataFileOf(type).getLastModificationTime(), old)
            << QN8Class::DataFileOf(type).getFileName() << " was written again unchanged";

    AppRun writing;
    auto& dialog = OpenWrite(writing);
    dialog.Rename("Changed");
    PressWriteUntilDone(writing, dialog);
    EXPECT_NE(AppFiles::DataFileProgram().getLastModificationTime(), old)
        << "a WRITE writes the program bank";
}

namespace
{
struct BankCase
{
    const char* what;
    // Puts the damaged file in place; gives its bytes (none for a folder).
    std::function<juce::MemoryBlock(const juce::MemoryBlock& good)> damage;
};

// Cases print as their words.
void PrintTo(const BankCase& c, std::ostream* os)
{
    *os << c.what;
}

juce::MemoryBlock Placed(const juce::MemoryBlock& bytes)
{
    EXPECT_TRUE(AppFiles::SaveFileI(AppFiles::DataFileProgram(), bytes));
    return bytes;
}

size_t Find(const juce::MemoryBlock& bytes, const char* text)
{
    const auto* begin = static_cast<const char*>(bytes.getData());
    return static_cast<size_t>(std::search(begin, begin + bytes.getSize(), text, text + strlen(text)) -
                               begin);
}

const BankCase bankCases[] = {
    {"empty", [](const juce::MemoryBlock&) { return Placed({}); }},
    {"cut to 100 bytes",
     [](const juce::MemoryBlock& good) {
         return Placed({good.getData(), 100});
     }},
    {"cut inside the second user program",
     [](const juce::MemoryBlock& good) {
         return Placed({good.getData(), Find(good, "KeepMe 2") + 500});
     }},
    {"garbage", [](const juce::MemoryBlock&) { return Placed(cqstest::patternBytes(100000, 7)); }},
    {"another kind of file",
     [](const juce::MemoryBlock&)
     {
         const auto setups = Factory_Banks_CQS::Bank(ObjType::setup);
         return Placed({setups.data(), 300000});
     }},
    {"a folder in its place",
     [](const juce::MemoryBlock&)
     {
         EXPECT_TRUE(AppFiles::DataFileProgram().createDirectory().wasOk());
         return juce::MemoryBlock();
     }},
};

class DamagedProgramBankThreads : public KeptFilesThreads, public testing::WithParamInterface<BankCase>
{
};
} // namespace

// WRITE never replaces a stored program without naming it first, whatever
// the bank could read; a receive refills the bank and writes its file at
// once; the next start finds everything the instrument holds.
TEST_P(DamagedProgramBankThreads, NoStoredProgramIsWrittenOverWithoutAskingAndAReceiveRefillsTheBank)
{
    const auto& c = GetParam();
    const auto good = BankWithTwoUserPrograms();
    const auto damaged = c.damage(good);
    const auto keepMe1 = Program("KeepMe 1"), keepMe2 = Program("KeepMe 2");
    const bool folderInPlace = AppFiles::DataFileProgram().isDirectory();
    {
        AppRun run;
        run.sim().withMemory(
            [&](SimMemory& m)
            {
                m.objects[{ObjType::program, first}] = keepMe1;
                m.objects[{ObjType::program, second}] = keepMe2;
            });

        // The number offered is one the instrument holds nothing in; a
        // stored program's number picked is named before it is written over:
        // in the list, where the dialog asked about it as it sought a free
        // number, else by the question WRITE asks.
        auto& dialog = OpenWrite(run);
        ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(dialog); }));
        EXPECT_TRUE(run.stored(ObjType::program, dialog.lcd.number).isEmpty()) << dialog.lcd.number;
        for (const int picked : {first, second})
        {
            const juce::String held = picked == first ? "KeepMe 1" : "KeepMe 2";
            cqstest::PickNumber(dialog, picked);
            const auto seen = run.state().road.Read(
                [&] { return run.state().seenSlots.At(ObjType::program, picked).holds; });
            if (seen == InstrumentSlots::Holds::object)
            {
                EXPECT_EQ(dialog.grid->NameText(picked).trimEnd(), held);
                continue;
            }
            dialog.buttons[0]->Action();
            ASSERT_TRUE(pumpUntil([&] { return cqstest::Questioned(dialog); }));
            EXPECT_EQ(dialog.statusLabel.getText(),
                      "ID# " + juce::String(picked) + " holds " + held + ": WRITE again to replace it");
            cqstest::settle();
            EXPECT_EQ(run.stored(ObjType::program, picked), picked == first ? keepMe1 : keepMe2)
                << "nothing written before the answer";
        }
        dialog.buttons[1]->Action();
        ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));

        // The user programs received from the instrument.
        ProgBar bar(run.state(), 1024, 704);
        bar.ShowMe(ObjType::program, ProgBar::receive, 1, 0);
        bar.fromField.setText(juce::String(first));
        bar.toField.setText(juce::String(second));
        {
            const juce::ScopedLock sl(run.state().stateLock);
            run.state().receiveToFifo = true;
        }
        bar.Start_Receive();
        ASSERT_TRUE(
            pumpUntil([&] { return bar.reader.changedBanks.isEmpty() && !run.state().qn8.fifo->running; }));
        {
            const juce::ScopedLock sl(run.state().stateLock);
            run.state().receiveToFifo = false;
        }
        {
            const juce::ScopedLock sl(run.state().stateLock);
            const auto& store = run.state().qn8.programBank->store;
            EXPECT_EQ(store.GetObjName(first).trimEnd(), "KeepMe 1");
            EXPECT_EQ(store.GetObjName(second).trimEnd(), "KeepMe 2");
            EXPECT_EQ(run.state().seenSlots.At(ObjType::program, first).holds,
                      InstrumentSlots::Holds::object);
            EXPECT_TRUE(store.ItemExists(1)) << "the factory's programs are there";
        }
        if (!folderInPlace)
        {
            EXPECT_EQ(NameOnDisk(second), "KeepMe 2") << "the bank file is written after the receive";
        }
        cqstest::settle();
        const auto told = run.main->appFoot->notices;
        const auto file = AppFiles::DataFileProgram();
        if (folderInPlace)
        {
            EXPECT_TRUE(told.joinIntoString("|").contains("CQS_Program_Data.dat could not be read"))
                << told.joinIntoString("|");
        }
        else if (!damaged.isEmpty())
        {
            EXPECT_TRUE(told.contains(Notices::KeptAside(file, AppFiles::KeptAsideName(file, 1))))
                << told.joinIntoString("|");
        }
    }

    // After the quit: the original aside whole, the file a whole bank (or
    // the folder left as it was).
    const auto file = AppFiles::DataFileProgram();
    if (folderInPlace)
    {
        EXPECT_TRUE(file.isDirectory());
        return;
    }
    if (!damaged.isEmpty())
    {
        EXPECT_EQ(cqstest::readAll(AppFiles::KeptAsideName(file, 1)), damaged);
    }
    juce::MemoryBlock bytes;
    EXPECT_TRUE(BankOnDisk(bytes).whole);

    AppRun again;
    const juce::ScopedLock sl(again.state().stateLock);
    const auto& store = again.state().qn8.programBank->store;
    EXPECT_EQ(store.GetObjName(first).trimEnd(), "KeepMe 1");
    EXPECT_EQ(store.GetObjName(second).trimEnd(), "KeepMe 2");
    EXPECT_FALSE(AppFiles::KeptAsideName(file, 2).exists()) << "the file reads whole now";
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedProgramBankThreads, testing::ValuesIn(bankCases),
                         [](const auto& info) { return damaged::caseName(info.param.what); });

namespace
{
// What the instrument answers about the first user slot.
struct SlotCase
{
    const char* what;
    std::function<void(AppRun&)> instrument;
    // The status line after WRITE; empty when it writes at once.
    const char* told;
};

void PrintTo(const SlotCase& c, std::ostream* os)
{
    *os << c.what;
}

const SlotCase slotCases[] = {
    {"an empty slot", [](AppRun&) {}, ""},
    {"a silent instrument", [](AppRun& run) { run.sim().setSilent(true); },
     "No answer from the instrument: nothing written to ID# 1025"},
};

class UnknownSlotThreads : public KeptFilesThreads, public testing::WithParamInterface<SlotCase>
{
};
} // namespace

// With a program bank file of garbage, WRITE pressed as the dialog opens
// waits for the number the instrument is asked about: an empty slot is
// written at once, and without an answer nothing is written and the dialog
// says so.
TEST_P(UnknownSlotThreads, WriteOnAnUnknownSlotAsksTheInstrumentFirst)
{
    const auto& c = GetParam();
    Placed(cqstest::patternBytes(100000, 7));
    AppRun run;
    c.instrument(run);
    auto& dialog = OpenWrite(run);
    ASSERT_EQ(dialog.lcd.number, first);
    dialog.Rename("Asked first");
    dialog.buttons[0]->Action();
    if (juce::String(c.told).isEmpty())
    {
        ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
        EXPECT_EQ(run.stored(ObjType::program, first).toString().substring(0, 11), "Asked first");
        return;
    }
    EXPECT_TRUE(pumpUntil([&] { return dialog.statusLabel.getText() == c.told; },
                          WriteSnd::askTimeoutMs + cqstest::waitLimitMs))
        << dialog.statusLabel.getText();
    cqstest::settle();
    EXPECT_TRUE(run.stored(ObjType::program, first).isEmpty()) << "nothing written without an answer";
    EXPECT_EQ(run.main->writeDialog.get(), &dialog);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownSlotThreads, testing::ValuesIn(slotCases),
                         [](const auto& info) { return damaged::caseName(info.param.what); });
