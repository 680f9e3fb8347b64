/*
 * Checks the state object as a whole: its initial values and member order, the files it reads at
 * start and writes at shut-down, the parameter table behind the host's access, and the two queues
 * that carry codes and parameter entries to the screens. Tests run in an application folder
 * provided by the fixture and may put files there before they build a state. Destroying the state
 * is often the step under test, because that is when settings and banks are saved. Producers
 * append to the queues, a posted wake tells the screens, and TakeQueues empties both at once. The
 * last tests put several threads on stateLock, which guards the queues and the table.
 */
#include "link/MidiCntrState.h"

#include "AppFolderFixture.h"
#include "StateTestSupport.h"
#include "TestSimulator.h"
#include "Waits.h"
#include "link/MidiPortSystem.h"
#include "link/SettingsIni.h"
#include "resources/FactoryData.h"
#include "sim/InstrumentSimulator.h"

#include <atomic>
#include <thread>

namespace
{
using apptest::patternBytes;
using apptest::readAll;
using cqstest::fileText;
using cqstest::settle;
using statetest::Drain;
using statetest::presets;

// Gives n stored settings of value 0, each in its own ^| and |^ marks.
juce::String repeatedZeros(int n)
{
    return juce::String::repeatedString("^|0|^", n);
}

// The first nine settings, index 0 to 8, as they stand in a new file. Two of them are empty
// strings, which still take up a place.
const juce::String defaultsHead = "^|1.0.9|^^|-1|^^|-1|^^|-1|^^|100|^^|0|^^||^^||^^|1|^";

class MidiCntrStateTest : public apptest::AppFolderTest
{
protected:
    // Building a state reads or creates the settings file and dropping it writes the files, so the
    // moment a test makes or resets one matters.
    std::unique_ptr<MidiCntrState> make() { return std::make_unique<MidiCntrState>(presets()); }
};

// Turns members of different types into one pointer type so that their addresses can be compared.
// The comparison means something only for members of the same object.
template <typename T> const char* at(const T& member)
{
    return reinterpret_cast<const char*>(&member);
}
} // namespace

TEST_F(MidiCntrStateTest, MembersAreBuiltInTheirOrder)
{
    auto s = make();
    // Construction follows declaration order, destruction the reverse: the
    // image holder first and the lock and listeners last.
    const std::vector<const char*> order = {
        at(s->zivResor),       at(s->midiOut),       at(s->arpSource),     at(s->favoritesData),
        at(s->stateQueue),     at(s->paramQueue),    at(s->editorCodes),   at(s->touchKeyDown),
        at(s->handler),        at(s->sampleRate),    at(s->deviceName),    at(s->syncOffsets),
        at(s->midiChannel),    at(s->deviceUnknown), at(s->receiveToFifo), at(s->SettingsStrings),
        at(s->currentPanel),   at(s->autoParam),     at(s->midiInBank),    at(s->hostInBankHigh),
        at(s->lastQarAddress), at(s->vpHolder),      at(s->loadedProgram), at(s->qn8),
        at(s->plugBank),       at(s->feelAndLook),   at(s->scanActive),    at(s->qarConfig),
        at(s->scanInPort),     at(s->drumKitData),   at(s->sysexBuffer),   at(s->midiToHost),
        at(s->noteFlags),      at(s->midiIn),        at(s->midiInOpen),    at(s->patchName),
        at(s->stateLock),      at(s->listeners),
    };
    // Within one object, members declared later have higher addresses, so rising addresses stand
    // for declaration order. Moving a listed member past its neighbour in the class fails here.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1], order[i]) << "member " << i;
}

TEST_F(MidiCntrStateTest, StartsWithItsInitialValues)
{
    auto s = make();
    EXPECT_EQ(s->midiOut, nullptr);
    EXPECT_FALSE(s->MidiOutOpen());
    EXPECT_EQ(s->midiIn, nullptr);
    EXPECT_FALSE(s->midiInOpen);
    ASSERT_NE(s->handler, nullptr);
    EXPECT_EQ(s->sampleRate, 44100.0);
    EXPECT_EQ(s->keyboardOctave, 3);
    EXPECT_EQ(s->midiChannel, 1);
    EXPECT_EQ(s->deviceId, 0);
    EXPECT_FALSE(s->deviceUnknown);
    EXPECT_EQ(s->noteFlags.size(), 128);
    EXPECT_FALSE(s->noteFlags.contains(true));
    juce::Array<int> firstPrograms;
    // The arguments are index, value and count: sixteen entries of 1, one for each channel.
    firstPrograms.insertMultiple(0, 1, 16);
    EXPECT_EQ(s->loadedProgram, firstPrograms);
    for (auto* a : {&s->midiInBank, &s->midiInProgram, &s->hostInBank, &s->hostInProgram, &s->hostInBankHigh})
        EXPECT_EQ(a->size(), 16);
    EXPECT_EQ(s->autoParam.size(), 2312);
    EXPECT_EQ(s->GetCapDes(2304), "Multi");
    // The table has rows 0 to 2311, so 2312 is one past the end and gets the placeholder text.
    EXPECT_EQ(s->GetCapDes(2312), "N 0");
    EXPECT_TRUE(s->stateQueue.isEmpty());
    EXPECT_TRUE(s->paramQueue.isEmpty());
    EXPECT_EQ(s->plugBank.Get_Program_Name(0), "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(s->qn8.editBuffers.size(), 16);
}

TEST_F(MidiCntrStateTest, SliderRowsAreTheAutomatableRowsOfTheSliderControllers)
{
    auto s = make();
    const int controllers[] = {12, 13, 22, 23, 24, 25, 26, 27, 28};
    ASSERT_EQ(MidiCntrState::sliderRows.size(), std::size(controllers));
    for (int ch : {0, 5, 15})
        for (size_t k = 0; k < std::size(controllers); ++k)
        {
            // sliderRows holds the rows of channel 0, and each further channel lies 128 rows on,
            // so channel 5 adds 640.
            const int row = MidiCntrState::sliderRows[k] + ch * 128;
            EXPECT_EQ(row, AutoParamTable::CcRow(ch, controllers[k]));
            EXPECT_EQ(s->autoParam.Index(row), controllers[k]);
            EXPECT_EQ(s->autoParam.Channel(row), ch);
            EXPECT_TRUE(s->autoParam.Automatable(row)) << row;
        }
}

TEST_F(MidiCntrStateTest, WithoutArgumentsTheArrangementBankHoldsTheFactoryArrangements)
{
    MidiCntrState s;
    juce::MemoryBlock slot;
    s.plugBank.Get_Program_MB(0, slot);
    // Slot 0 equals the first 300 bytes of the factory bank, while slot 63, the last one checked,
    // equals the single default program.
    EXPECT_EQ(slot, juce::MemoryBlock(Factory_PresetsData::edm_fxp, 300));
    s.plugBank.Get_Program_MB(63, slot);
    EXPECT_EQ(slot, juce::MemoryBlock(Factory_PresetsData::oneProgram_dat, 300));
}

TEST_F(MidiCntrStateTest, ArrangementStatePacksFromAndUnpacksIntoTheTable)
{
    auto a = make();
    auto b = make();
    std::vector<std::pair<int, int>> rows;
    // One row in each channel's group of 16, with a value of its own: row 11 gets 100, row 27 gets
    // 197 and row 251 gets 1555. Channels swapped in packing or unpacking would show up.
    for (int ch = 0; ch < 16; ++ch) rows.emplace_back(ch * 16 + 11, 100 + ch * 97);
    for (auto r : {std::pair{2304, 777},
                   {2305, 2},
                   {2306, 1500},
                   {2307, 1},
                   {2308, 100},
                   {2309, 2048},
                   {2310, 0},
                   {2311, 127}})
        rows.push_back(r);
    for (auto [row, v] : rows) ASSERT_TRUE(a->autoParam.SetValue(row, v));

    juce::MemoryBlock block;
    a->plugBank.PackSettingsBlock(block, a->autoParam.Values(), 0);
    ASSERT_EQ(block.getSize(), 329u);

    // One byte short of the 329 the block needs. It must be refused before anything is written, so
    // row 11 still has its initial 1 instead of the packed 100.
    EXPECT_FALSE(b->plugBank.UnPackSettingsBlock(block.getData(), 328, b->autoParam.Values()));
    EXPECT_EQ(b->autoParam.Value(11), 1);
    ASSERT_TRUE(b->plugBank.UnPackSettingsBlock(block.getData(), block.getSize(), b->autoParam.Values()));
    for (auto [row, v] : rows) EXPECT_EQ(b->autoParam.Value(row), v) << row;
    EXPECT_EQ(b->autoParam.size(), 2312);
}

TEST_F(MidiCntrStateTest, FirstStartWritesTheDefaultsAndKeepsEightyTwoStrings)
{
    {
        auto s = make();
        // Nine head strings and 41 zeros make the 50 strings of a new file; in memory the list is
        // filled up to 82.
        EXPECT_EQ(fileText(AppFiles::SettingsFile()), defaultsHead + repeatedZeros(41));
        EXPECT_EQ(s->SettingsStrings.size(), 82);
        // The file has 0 at this place. That is no channel from 1 to 16, so it becomes 1 in
        // memory.
        EXPECT_EQ(s->SettingsStrings[42], "1");

        // Index 10 does not hold the mark 333 yet, so the call sets the mark, stores mode 402 at
        // index 17 and leaves the delays at 0. The working syncMode stays 0.
        s->GetSyncModes();
        EXPECT_EQ(s->SettingsStrings[10], "333");
        EXPECT_EQ(s->SettingsStrings[17], "402");
        EXPECT_EQ(s->syncOffsets, juce::Array<int>({0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(s->syncMode, 0);
    }
    // Shut-down writes all 82; the next start reads 50 and appends 32 again.
    const juce::String saved = "^|1.0.9|^^|-1|^^|-1|^^|-1|^^|100|^^|0|^^||^^||^^|1|^" + repeatedZeros(1) +
                               "^|333|^" + repeatedZeros(6) + "^|402|^" + repeatedZeros(24) + "^|1|^" +
                               repeatedZeros(39);
    // The nine head strings fill 0 to 8, followed by a zero at 9, 333 at 10, six zeros up to 16,
    // 402 at 17, 24 zeros up to 41, 1 at 42 and 39 zeros up to 81.
    EXPECT_EQ(fileText(AppFiles::SettingsFile()), saved);

    auto again = make();
    EXPECT_EQ(again->SettingsStrings.size(), 82);
    EXPECT_EQ(again->SettingsStrings[10], "333");
    EXPECT_EQ(again->SettingsStrings[42], "1");
}

TEST_F(MidiCntrStateTest, MidiChannelSettingOutsideOneToSixteenBecomesOne)
{
    struct Case
    {
        const char* stored;
        const char* kept;
    };
    // 16 and 17 lie on either side of the upper limit and 0 lies just below the lower one; text
    // that is no number is handled like a value out of range.
    for (const auto c : {Case{"5", "5"}, Case{"16", "16"}, Case{"17", "1"}, Case{"0", "1"}, Case{"abc", "1"}})
    {
        SCOPED_TRACE(c.stored);
        auto strings = SettingsIni::INI_Defaults();
        strings.set(42, c.stored);
        writeText(AppFiles::SettingsFile(), SettingsIni::ArrayToString(strings));
        auto s = make();
        EXPECT_EQ(s->SettingsStrings[42], c.kept);
        // The stored channel is kept as a setting but not taken over at start: midiChannel is 1
        // even when "5" was stored.
        EXPECT_EQ(s->midiChannel, 1);
    }
}

TEST_F(MidiCntrStateTest, SaveAfterTheSettingsFileWasRemovedKeepsTheCurrentPorts)
{
    auto s = make();
    s->SettingsStrings.set(1, "3");
    s->SettingsStrings.set(2, "4");
    ASSERT_TRUE(AppFiles::SettingsFile().deleteFile());

    // Mode 1 writes. With the file gone, the strings in memory must go out as they are and not be
    // replaced by defaults.
    s->ReadWriteIni(1);
    EXPECT_EQ(s->SettingsStrings[1], "3");
    const auto read = SettingsIni::Load(AppFiles::SettingsFile());
    EXPECT_EQ(read[1], "3");
    EXPECT_EQ(read[2], "4");

    // An unknown mode neither reads nor writes.
    ASSERT_TRUE(AppFiles::SettingsFile().deleteFile());
    s->ReadWriteIni(7);
    EXPECT_FALSE(AppFiles::SettingsFile().exists());
    EXPECT_EQ(s->SettingsStrings[1], "3");
}

TEST_F(MidiCntrStateTest, SyncSettingsAreKeptWhenMarkedAndSetAsGiven)
{
    auto s = make();
    // Indexes 11 to 16 hold the first six delays and 18 the seventh, because the mode sits between
    // them at 17. The delays are therefore read as 5 to 10 and then 12.
    for (int i = 0; i < 6; ++i) s->SettingsStrings.set(11 + i, juce::String(5 + i));
    s->SettingsStrings.set(10, "333");
    s->SettingsStrings.set(17, "401");
    s->SettingsStrings.set(18, "12");
    s->GetSyncModes();
    EXPECT_EQ(s->syncOffsets, juce::Array<int>({5, 6, 7, 8, 9, 10, 12}));
    // With the mark present the stored mode 401 is kept, but reading it does not switch the
    // working mode; SetSyncModes below does.
    EXPECT_EQ(s->syncMode, 0);
    EXPECT_EQ(s->SettingsStrings[17], "401");

    s->SetSyncModes(400, {1, 2, 3});
    EXPECT_EQ(s->syncMode, 400);
    EXPECT_EQ(s->syncOffsets, juce::Array<int>({1, 2, 3}));
    // These strings belong to indexes 10 to 18. The three given delays are filled up with zeros
    // for storing, while syncOffsets keeps the three as they came.
    const juce::StringArray expected{"333", "1", "2", "3", "0", "0", "0", "400", "0"};
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(s->SettingsStrings[10 + i], expected[i]) << 10 + i;
}

TEST_F(MidiCntrStateTest, HostParameterValuesCountFromTheMinimum)
{
    auto s = make();
    s->Program_Param_Set(9, -10);
    EXPECT_EQ(s->autoParam.Value(9), -10);
    // The host sees the distance from the row's minimum. Row 9 starts at -64, so -10 reads as -10
    // + 64 = 54, and a row at its minimum, like 2304, reads as 0.
    EXPECT_EQ(s->Program_Param_Get(9), 54);
    EXPECT_EQ(s->Program_Param_Get(2304), 0);

    // Rows just outside the table on both sides are ignored: setting one must not enlarge the
    // table, and reading 2312 gives 0.
    s->Program_Param_Set(2312, 5);
    s->Program_Param_Set(-1, 5);
    EXPECT_EQ(s->autoParam.size(), 2312);
    EXPECT_EQ(s->Program_Param_Get(2312), 0);
    EXPECT_EQ(s->FromNRPNtoINDEX(99), -1);
}

TEST_F(MidiCntrStateTest, ValueTextsFollowTheRowsFormat)
{
    auto s = make();
    // Rows 12 and 9 take their texts from descriptions 778 and 107 of the instrument model. Row
    // 300 shows the plain number, and so does 5000, which is past the table.
    EXPECT_EQ(s->GetParDesCnt(12, 1), s->qn8.GetParDes(778, 1));
    EXPECT_EQ(s->GetParDesCnt(9, -10), s->qn8.GetParDes(107, -10));
    EXPECT_EQ(s->GetParDesCnt(300, 64), "64");
    EXPECT_EQ(s->GetParDesCnt(5000, 17), "17");
}

// One action on the state and the codes it must queue. An empty list means that the action must
// queue nothing.
struct StateCodeCase
{
    const char* name;
    std::function<void(MidiCntrState&)> produce;
    std::vector<juce::uint32> codes;
};

TEST_F(MidiCntrStateTest, StateCodesCarryTheirFields)
{
    // A channel message packs status, channel and two data bytes from the top down, so note 60 at
    // velocity 100 on channel 2 is 0x90, 0x02, 0x3C, 0x64. Note-off and program change have one
    // number and keep it in the lowest byte. Pitch uses the low bits for its full 14-bit value,
    // 16383 being 0x3FFF. Data numbers above 127 would spill into the field next to them and queue
    // nothing.
    const StateCodeCase cases[] = {
        {"note on", [](MidiCntrState& s) { s.Internal_NoteOn(2, 60, 100); }, {0x90023C64u}},
        {"note on above 127", [](MidiCntrState& s) { s.Internal_NoteOn(2, 128, 100); }, {}},
        {"note off", [](MidiCntrState& s) { s.Internal_NoteOff(16, 127); }, {0x8010007Fu}},
        {"note off above 127", [](MidiCntrState& s) { s.Internal_NoteOff(1, 200); }, {}},
        {"controller", [](MidiCntrState& s) { s.Internal_ControlChange(1, 1, 64); }, {0xB0010140u}},
        {"controller above 127", [](MidiCntrState& s) { s.Internal_ControlChange(1, 128, 0); }, {}},
        {"program", [](MidiCntrState& s) { s.Internal_ProgramChange(3, 5); }, {0xC0030005u}},
        {"program above 127", [](MidiCntrState& s) { s.Internal_ProgramChange(3, 128); }, {}},
        {"pitch", [](MidiCntrState& s) { s.Internal_Pitch(1, 16383); }, {0xE0013FFFu}},
        {"plain code",
         [](MidiCntrState& s) { s.Internal_UpdInt(0x0B000000u + (0u << 20) + (7u << 7) + 100u); },
         {0x0B0003E4u}},
        {"received program",
         [](MidiCntrState& s) { s.Internal_UpdInt(0x0C000000u + (2u << 20) + 261u); },
         {0x0C200105u}},
    };
    auto s = make();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.produce(*s);
        juce::Array<juce::uint32> states;
        juce::Array<juce::uint64> params;
        // Also empties the queues, so the single state can serve every case without carrying codes
        // over to the next.
        s->TakeQueues(states, params);
        EXPECT_EQ(std::vector<juce::uint32>(states.begin(), states.end()), c.codes);
        EXPECT_TRUE(params.isEmpty());
    }
}

TEST_F(MidiCntrStateTest, ParameterEntriesOnlyForRowsOfTheTable)
{
    auto s = make();
    s->Queue_Param(2305, 2);
    s->Queue_Param(9, -10);
    s->Queue_Param(-1, 1);
    s->Queue_Param(2312, 1);
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    s->TakeQueues(states, params);
    // The row sits in bits 32 to 47 and the value in the low 16 bits. Row 2305 appears as 0x0901,
    // and -10 as 0xFFF6 in two's complement. Rows -1 and 2312 leave no entry.
    EXPECT_EQ(params, juce::Array<juce::uint64>({0x0001090100000002ull, 0x000100090000FFF6ull}));
    EXPECT_TRUE(states.isEmpty());
}

TEST_F(MidiCntrStateTest, AppendsWakeTheScreensWhichDrainBothQueuesInOrder)
{
    auto s = make();
    Drain drain(*s);
    s->Internal_UpdInt(0x03000000u);
    s->Queue_Param(11, 261);
    s->Internal_NoteOn(1, 60, 1);
    // The wake is posted, not called directly, so nothing has been drained until settle() lets the
    // message loop run.
    EXPECT_EQ(drain.wakes, 0);

    settle();
    // Three appends may share one wake, so only the minimum is checked. What counts is that each
    // queue comes out complete and in its own order.
    EXPECT_GE(drain.wakes, 1);
    EXPECT_EQ(drain.states, juce::Array<juce::uint32>({0x03000000u, 0x90013C01u}));
    EXPECT_EQ(drain.params, juce::Array<juce::uint64>({DeviceCodes::ParamEntry(11, 261)}));
    EXPECT_TRUE(s->stateQueue.isEmpty());
    EXPECT_TRUE(s->paramQueue.isEmpty());
}

TEST_F(MidiCntrStateTest, UndrainedQueuesStayBoundedAndShutDownWithAPendingWake)
{
    auto s = make();
    for (int i = 0; i < 10000; ++i)
    {
        s->Internal_Pitch(1, i & 0x3FFF);
        s->Queue_Param(i % 2312, i);
    }
    // 10000 appends to each queue are more than it holds, so its size stops at capacity.
    EXPECT_EQ(s->stateQueue.size(), DeviceQueue<juce::uint32>::capacity);
    EXPECT_EQ(s->paramQueue.size(), DeviceQueue<juce::uint64>::capacity);
    // The newest entry is the last in the queue, so a full queue makes room for it at the cost of
    // older ones.
    EXPECT_EQ(DeviceCodes::ParamEntryValue(s->paramQueue[s->paramQueue.size() - 1]), 9999);

    // The wake posted above is still pending when the state goes away.
    s.reset();
    // Lets the message loop run once the state is gone, which is when the pending wake comes up
    // for delivery.
    settle();
}

TEST_F(MidiCntrStateTest, HostPathForgetsNotesAndListenersAreKeptOnce)
{
    auto s = make();
    s->noteFlags.set(60, true);
    s->midiToHost.addEvent(juce::MidiMessage::noteOn(1, 60, 0.5f), 0);
    // Clears the note flags and the events waiting for the host, so a note held before does not
    // carry over into the new run.
    s->Prepare_To_Play();
    EXPECT_FALSE(s->noteFlags.contains(true));
    EXPECT_TRUE(s->midiToHost.isEmpty());
    s->noteFlags.set(1, true);
    s->Release_Resources();
    EXPECT_FALSE(s->noteFlags.contains(true));
    // The flags are set to false and not removed, because they are looked up by note number and
    // need all 128 places.
    EXPECT_EQ(s->noteFlags.size(), 128);

    MidiCntrStateListener a, b;
    s->addListener(&a);
    s->addListener(&a);
    s->addListener(&b);
    // The list holds plain pointers in the order they were added, and the second add of the same
    // listener has no effect. Listeners remain owned by the caller.
    EXPECT_EQ(s->listeners, juce::Array<MidiCntrStateListener*>({&a, &b}));
    s->removeListener(&a);
    EXPECT_EQ(s->listeners, juce::Array<MidiCntrStateListener*>({&b}));
}

TEST_F(MidiCntrStateTest, ShutDownWritesOnlyTheBanksThatHoldBytes)
{
    const auto oldSong = patternBytes(50, 4);
    // Put on disk before the state exists. The state does not load songs, so its song bank is
    // empty at shut-down and this file must survive.
    write(AppFiles::DataFileSong(), oldSong);
    juce::MemoryBlock programs;
    {
        auto s = make();
        programs = patternBytes(2000, 2);
        // The banks are changed in memory only; leaving this block destroys the state and so
        // writes them.
        s->qn8.programBank->store.bankBytes = programs;
        s->qn8.setupBank->store.bankBytes.reset();
    }
    EXPECT_EQ(readAll(AppFiles::DataFileProgram()), programs);
    EXPECT_EQ(readAll(AppFiles::DataFileSong()), oldSong);
    // Songs and algorithms are never preloaded; an emptied bank keeps its file away.
    for (auto f : {AppFiles::DataFileSetup(), AppFiles::DataFileAlg(), AppFiles::DataFileArpPreset()})
        EXPECT_FALSE(f.exists()) << f.getFileName();
    for (auto f : {AppFiles::DataFileFXChain(), AppFiles::DataFileKeyMap(), AppFiles::DataFilePatInt(),
                   AppFiles::DataFilePatShift(), AppFiles::DataFilePatVel()})
        EXPECT_GT(f.getSize(), 0) << f.getFileName();
}

TEST_F(MidiCntrStateTest, FailedShutDownWritesLeaveTheOldFilesIntact)
{
    auto s = make();
    const auto oldSettings = readAll(AppFiles::SettingsFile());
    const auto oldPrograms = patternBytes(300, 6);
    // Written after the state was built, so the state has not read it and would replace it at
    // shut-down.
    write(AppFiles::DataFileProgram(), oldPrograms);
    s->qn8.programBank->store.bankBytes = patternBytes(64 * 1024);
    // 82 strings of 100 characters plus four marks each come to 8528 bytes. That and the 64 KB
    // bank both exceed the 4096 bytes allowed below, so both writes fail.
    for (int i = 0; i < 82; ++i) s->SettingsStrings.set(i, juce::String::repeatedString("7", 100));
    {
        const cqstest::FileSizeLimit limit(4096);
        // The state is destroyed inside the block so that its writes happen under the limit, which
        // is lifted before the files are read back.
        s.reset();
    }
    EXPECT_EQ(readAll(AppFiles::SettingsFile()), oldSettings);
    EXPECT_EQ(readAll(AppFiles::DataFileProgram()), oldPrograms);
}

TEST_F(MidiCntrStateTest, FavouritesAndDrumKitThroughTheState)
{
    auto s = make();
    write(AppFiles::FavoiritiesFile(), patternBytes(50));
    s->Load_Favorites();
    // A file of 50 bytes still gives a buffer of 96, so the last index can be written below, and
    // saving stores the full size.
    ASSERT_EQ(s->favoritesData.getSize(), 96u);
    s->favoritesData[95] = 9;
    s->Save_Favorites();
    EXPECT_EQ(readAll(AppFiles::FavoiritiesFile()), s->favoritesData);

    write(AppFiles::ArrangeDrumpad(), patternBytes(150));
    s->loadDrumKitArrangement();
    // Loading twice shows that the second load replaces the data: the size stays 32000 and does
    // not grow.
    s->loadDrumKitArrangement();
    EXPECT_EQ(s->drumKitData.getSize(), 32000u);
    s->drumKitData[31999] = 1;
    s->saveDrumKitArrangement();
    EXPECT_EQ(readAll(AppFiles::ArrangeDrumpad()), s->drumKitData);
}

// Adds nothing to the fixture, but gives the threaded tests a name by which a test filter can pick
// them.
class MidiCntrStateThreads : public MidiCntrStateTest
{
};

// The lock is re-entrant for its holder and shuts every other thread out
// until the holder has left it as often as it entered.
TEST_F(MidiCntrStateThreads, LockReentrantForItsHolderExclusiveForOthers)
{
    auto s = make();
    std::atomic<bool> started{false}, done{false};
    // Declared outside the locked block because it can be joined only after the lock is free;
    // joining inside would wait forever for a thread that is waiting for the lock.
    std::thread producer;
    {
        const juce::ScopedLock outer(s->stateLock);
        {
            const juce::ScopedLock inner(s->stateLock);
            // The holder's own appends take the lock again without waiting.
            s->Internal_UpdInt(1);
            producer = std::thread(
                [&]
                {
                    // Set before the append, so the test knows that the thread is running although
                    // its append cannot finish yet.
                    started = true;
                    s->Internal_UpdInt(2);
                    done = true;
                });
            while (!started) std::this_thread::yield();
            // Gives the producer time to reach the lock. An append that did not wait would finish
            // in this time and set done.
            juce::Thread::sleep(30);
            EXPECT_FALSE(done);
        }
        // The inner lock has been left but the outer one is still held, so the producer must go on
        // waiting.
        juce::Thread::sleep(30);
        EXPECT_FALSE(done);
        EXPECT_EQ(s->stateQueue.size(), 1);
    }
    producer.join();
    EXPECT_TRUE(done);
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    s->TakeQueues(states, params);
    // The holder's code comes first, because the other append could only follow once the lock was
    // free.
    EXPECT_EQ(states, juce::Array<juce::uint32>({1u, 2u}));
}

TEST_F(MidiCntrStateThreads, ProducerThreadAndDrainLoseNothing)
{
    auto s = make();
    constexpr int count = 3000;
    std::thread producer(
        [&]
        {
            for (int i = 0; i < count; ++i)
            {
                s->Internal_UpdInt(static_cast<juce::uint32>(i));
                s->Queue_Param(i % 2312, i);
                // The appends above take the lock themselves, but a direct write to the table does
                // not, so the producer takes it here just as the reader does below.
                const juce::ScopedLock sl(s->stateLock);
                s->autoParam.SetValue(i % 2312, i);
            }
        });
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    // Each round takes whatever has arrived, often nothing, and adds it at the end, so the order
    // within each queue is kept across rounds.
    while (states.size() < count || params.size() < count)
    {
        juce::Array<juce::uint32> st;
        juce::Array<juce::uint64> pa;
        s->TakeQueues(st, pa);
        states.addArray(st);
        params.addArray(pa);
        const juce::ScopedLock sl(s->stateLock);
        ASSERT_EQ(s->autoParam.size(), 2312);
    }
    producer.join();
    for (int i = 0; i < count; ++i)
    {
        // Entry i must be code i, which rules out gaps, repeats and swaps together. Rows start
        // again at 0 after 2311, so entry 2312 belongs to row 0.
        ASSERT_EQ(states[i], static_cast<juce::uint32>(i));
        ASSERT_EQ(DeviceCodes::ParamEntryRow(params[i]), i % 2312);
    }
}

TEST_F(MidiCntrStateThreads, LockIsReentrantOnBothThreads)
{
    auto s = make();
    std::atomic<int> inside{0}, maxInside{0};
    auto work = [&]
    {
        for (int i = 0; i < 500; ++i)
        {
            const juce::ScopedLock a(s->stateLock);
            const juce::ScopedLock b(s->stateLock);
            // Counted while the lock is held, so a second thread inside at the same time would
            // raise it to 2. Reading and then storing maxInside is not one atomic step and relies
            // on the lock as well.
            const int now = ++inside;
            maxInside = std::max(maxInside.load(), now);
            s->Internal_ControlChange(1, 1, i & 0x7F);
            --inside;
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(maxInside, 1);
    // Two threads with 500 appends each; a smaller number would mean that an append was lost.
    EXPECT_EQ(s->stateQueue.size(), 1000);
}

TEST_F(MidiCntrStateThreads, ShutDownWithAnOpenInputThatIsReceiving)
{
    auto s = make();
    const int index = MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName);
    ASSERT_GE(index, 0);
    // The state is both the owner of the port and the target of its callbacks, so the callbacks
    // have to end before the members they use are destroyed.
    s->midiIn = MidiPortSystem::openInputDevice(index, s.get());
    ASSERT_NE(s->midiIn, nullptr);
    s->midiIn->start();
    s->midiInOpen = true;

    auto& sim = cqstest::simulator();
    for (int i = 0; i < 50; ++i)
    {
        // The counter stays below 50 and so within the seven bits allowed for a data byte inside a
        // SysEx.
        const juce::uint8 msg[] = {0xF0, 0x42, 0x01, static_cast<juce::uint8>(i), 0xF7};
        sim.sendUnrequested(juce::MemoryBlock(msg, sizeof(msg)));
    }
    // Destroys the state while some of the 50 messages may still be on their way in.
    s.reset();
    // Clears the shared simulator so that the next test does not start with what this one left.
    sim.reset();
}
