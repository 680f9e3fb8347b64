#include "AppFolderFixture.h"
#include "PortTestSupport.h"
#include "TestSimulator.h"
#include "Waits.h"
#include "base/EventCodes.h"
#include "base/EventWord.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "base/PanelId.h"
#include "base/ParamRows.h"
#include "link/MidiCntrState.h"
#include "link/MidiPortSystem.h"
#include "link/PendingAnswers.h"
#include "model/ImageSplice.h"
#include "model/ParameterEdits.h"
#include "sim/InstrumentSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// When the instrument first answers in a run, the central state reads every
// channel's program edit buffer from it, one channel at a time, the channel
// the window shows first, and sets each whole once all its parts are in.
// Here the simulator answers; its answers reach the state one at a time, as
// the state's MIDI input hands them over, so a test can act between two.
namespace
{
using cqstest::sim;
using porttest::Bytes;

constexpr int readFirst = 0;

PendingAnswers::Message readOf(const Bytes& message)
{
    const auto block = porttest::blockOf(message);
    return PendingAnswers::Read(static_cast<const juce::uint8*>(block.getData()), block.getSize());
}
constexpr int hallIvories = 7;
constexpr int smokyDrawbars = 159; // an organ, the 8' drawbar on controller 22
constexpr int eightFootController = 22;

struct ChannelReadThreads : apptest::AppFolderTest
{
    void SetUp() override
    {
        AppFolderTest::SetUp();
        sim().reset();
        sim().seedFactoryBanks();
        state = porttest::stateSendingToSimulator();
        ASSERT_TRUE(state->MidiOutOpen());
        handed = markersSent = 0;
        answers = std::make_unique<porttest::Collector>();
        input = porttest::openSimulatorInput(*answers);
        ASSERT_NE(input, nullptr);
    }

    void TearDown() override
    {
        input.reset();
        state.reset();
        sim().reset();
    }

    // The instrument's channel plays its stored program.
    static void instrumentPlays(int channel, int program)
    {
        sim().withMemory(
            [&](SimMemory& m)
            {
                m.channelProgram[static_cast<size_t>(channel)] = program;
                m.programEdit[static_cast<size_t>(channel)] = m.objects[{ObjType::program, program}];
            });
    }

    static juce::MemoryBlock instruments(int channel)
    {
        return sim().withMemory([&](SimMemory& m) { return m.programEdit[static_cast<size_t>(channel)]; });
    }

    juce::MemoryBlock apps(int channel)
    {
        return state->road.Read([&] { return state->qn8.editBuffers[channel]->image.GetData(); });
    }

    // Everything sent so far has reached the instrument and been answered.
    // What the state posted to the message thread goes first: the ask about
    // a chosen number's slot starts there.
    void allAnswered()
    {
        cqstest::handlePosted();
        static const Bytes marker{0xF0, 0x7D, 0x03, 0xF7};
        state->midiOut->Send_SYSEX(porttest::blockOf(marker));
        ++markersSent;
        ASSERT_TRUE(cqstest::pumpUntil(
            [&]
            {
                const auto all = porttest::bytesOf(sim().getReceivedMessages());
                return static_cast<size_t>(std::count(all.begin(), all.end(), marker)) == markersSent &&
                       sim().isIdle() && cqstest::simulatorPort().inputsIdle();
            }));
    }

    // Hands the next answer to the state; false when none is waiting.
    bool handNext()
    {
        const auto got = answers->getBytes();
        if (handed >= got.size()) return false;
        const auto b = porttest::blockOf(got[handed++]);
        const auto* bytes = static_cast<const juce::uint8*>(b.getData());
        if (bytes[0] == OwnSysEx::start)
            state->MIDIExclRec(juce::Array<juce::uint8>(bytes, static_cast<int>(b.getSize())));
        else
            state->handleIncomingMidiMessage(nullptr,
                                             juce::MidiMessage(bytes, static_cast<int>(b.getSize())));
        return true;
    }

    // Hands over every answer, those to what the state asks meanwhile too,
    // calling `after` after each.
    void handAll(const std::function<void()>& after = {})
    {
        for (;;)
        {
            allAnswered();
            if (!handNext()) return;
            do
                if (after) after();
            while (handNext());
        }
    }

    // Hands over answers up to the first that is the dump of the channel's
    // part of the sub.
    void handUntilPart(int channel, int sub)
    {
        allAnswered();
        for (;;)
        {
            const auto got = answers->getBytes();
            ASSERT_LT(handed, got.size());
            const auto read = readOf(got[handed]);
            handNext();
            if (read.kind == PendingAnswers::Message::dump && read.key.type == OwnSysEx::BUFR_PROGRAM &&
                read.key.bank == channel && read.key.sub == sub)
                return;
        }
    }

    // The instrument answers the state's first identity request.
    void firstAnswer()
    {
        state->getPOLL();
        allAnswered();
        ASSERT_TRUE(handNext());
    }

    // The channels whose Common the state asked for, in order.
    static std::vector<int> commonsAskedFor()
    {
        std::vector<int> channels;
        for (const auto& m : sim().getReceivedMessages())
        {
            const auto read = PendingAnswers::Read(static_cast<const juce::uint8*>(m.getData()), m.getSize());
            if (read.kind == PendingAnswers::Message::request && read.key.type == OwnSysEx::BUFR_PROGRAM &&
                read.key.sub == DumpSub::programCommon)
                channels.push_back(read.key.bank);
        }
        return channels;
    }

    void expectEveryChannelAsTheInstrument()
    {
        for (int c = 0; c < MidiCntrState::channels; ++c)
            EXPECT_EQ(cqstest::bytesOf(apps(c)), cqstest::bytesOf(instruments(c))) << "channel " << c + 1;
    }

    // The order of the line is under test here, not its pace.
    porttest::LineRate unpaced{0.0};
    std::unique_ptr<porttest::Collector> answers;
    size_t handed = 0;
    size_t markersSent = 0;
    std::unique_ptr<MidiInPort> input;
    std::unique_ptr<MidiCntrState> state;
};
} // namespace

// Channels holding programs of other kinds than the bank's program 1 (an
// organ, a program of many layers, one renamed on the instrument): each is
// read, the channel the window shows first and, once the window shows
// another, that one next; each part of each program is announced once, when
// the program is whole, and every channel's edit buffer ends as the
// instrument's, byte for byte.
TEST_F(ChannelReadThreads, EveryChannelIsReadTheShownOneFirst)
{
    instrumentPlays(3, smokyDrawbars);
    int manyLayers = 0;
    state->road.Read(
        [&]
        {
            for (int n = 2; n <= 1024 && manyLayers == 0; ++n)
                if (ImageSplice::layerCount(state->qn8.programBank->store.GetItem(n)) >= 8) manyLayers = n;
        });
    ASSERT_GT(manyLayers, 0);
    instrumentPlays(9, manyLayers);
    sim().withMemory([](SimMemory& m) { m.programEdit[12].copyFrom("Renamed", 0, 7); });
    state->midiChannel = 10;
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    state->TakeQueues(states, params);

    firstAnswer();
    bool switched = false;
    handAll(
        [&]
        {
            if (switched || apps(9) != instruments(9)) return;
            switched = true;
            state->midiChannel = 13;
        });
    EXPECT_EQ(commonsAskedFor(), (std::vector<int>{9, 0, 12, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15}));
    EXPECT_FALSE(state->ReadingChannels());
    expectEveryChannelAsTheInstrument();

    state->TakeQueues(states, params);
    std::map<std::pair<int, int>, int> announced;
    for (const auto word : params)
        if (EventCode(word) == EventCodes::bufferChanged && EventGroup(word) == SelType::programs)
            ++announced[{EventSub(word), EventId(word)}];
    for (int c = 0; c < MidiCntrState::channels; ++c)
    {
        SCOPED_TRACE(c + 1);
        std::map<std::pair<int, int>, int> expected;
        for (const int part : {ObjProgramEditClass::importedCommon, ObjProgramEditClass::importedOrgan,
                               ObjProgramEditClass::importedInfo, ObjProgramEditClass::importedVpt,
                               ObjProgramEditClass::importedArp})
            expected[{c, part}] = 1;
        for (int k = 0; k < ImageSplice::layerCount(instruments(c)); ++k) expected[{c, k}] = 1;
        std::map<std::pair<int, int>, int> got;
        for (const auto& [key, count] : announced)
            if (key.first == c) got[key] = count;
        EXPECT_EQ(got, expected);
    }
}

// While the channel is read (some of its parts in, the rest on their way),
// the musician changes it on this side or on the instrument's own: the
// change is kept, and no part from before it lands; a change of another
// channel leaves the read as it goes.
namespace
{
// Where the read stands when the change is made: the parts answered, none
// handed over yet, or handed over up to the part of this sub.
constexpr int nothingHanded = -1;

struct ChangeWhileRead
{
    std::string what;
    // The instrument's program on the channel before the read.
    int playing;
    int handedUpTo;
    std::function<void(ChannelReadThreads&)> change;
};

const std::vector<ChangeWhileRead> changesWhileRead = {
    {"a program chosen on the channel", 1, DumpSub::programCommon,
     [](ChannelReadThreads& t)
     { t.state->APPLY_CHANGE(ParamRows::ChannelRow(readFirst, ParamRows::program), smokyDrawbars, true); }},
    {"its level set", 1, DumpSub::programCommon,
     [](ChannelReadThreads& t)
     { t.state->APPLY_CHANGE(ParamRows::ChannelRow(readFirst, ParamRows::level), -30, true); }},
    {"a layer's level edited", 1, DumpSub::programCommon,
     [](ChannelReadThreads& t) {
         t.state->road.Edit(0, {readFirst, 2, 0, 0, 0, 2}, 77);
     }},
    {"a drawbar pulled", smokyDrawbars, DumpSub::programVpt,
     [](ChannelReadThreads& t)
     { t.state->APPLY_CHANGE(AutoParamTable::CcRow(readFirst, eightFootController), 100, true); }},
    // The instrument answered the first parts, then its program changed on
    // its own dial, and it said so before answering the rest.
    {"a program played on the instrument", 1, nothingHanded,
     [](ChannelReadThreads&)
     {
         ChannelReadThreads::instrumentPlays(readFirst, hallIvories);
         sim().sendUnrequested(porttest::blockOf({0xC0 | readFirst, hallIvories}));
     }},
    {"a drawbar moved on the instrument", smokyDrawbars, nothingHanded,
     [](ChannelReadThreads&)
     {
         sim().withMemory(
             [](SimMemory& m)
             { ParameterEdits::PlayController(m.programEdit[readFirst], eightFootController, 12); });
         sim().sendUnrequested(porttest::blockOf({0xB0 | readFirst, eightFootController, 12}));
     }},
    {"another channel's level set", 1, DumpSub::programCommon,
     [](ChannelReadThreads& t)
     { t.state->APPLY_CHANGE(ParamRows::ChannelRow(readFirst + 5, ParamRows::level), -30, true); }},
};
} // namespace

TEST_F(ChannelReadThreads, AChangeMadeWhileTheChannelIsReadIsKept)
{
    for (const auto& c : changesWhileRead)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        instrumentPlays(readFirst, c.playing);
        firstAnswer();
        allAnswered();
        if (c.handedUpTo != nothingHanded) handUntilPart(readFirst, c.handedUpTo);
        ASSERT_TRUE(state->ReadingChannels());
        c.change(*this);
        handAll();
        EXPECT_FALSE(state->ReadingChannels());
        expectEveryChannelAsTheInstrument();
    }
}

// A program the bank does not hold chosen for the channel being read and for
// one not read yet: the instrument takes its stored program, of which this
// side has no copy, so both channels are read again behind the choice and
// hold what the instrument plays under its number; the read goes on with the
// other channels.
TEST_F(ChannelReadThreads, AProgramTheBankLacksChosenDuringTheReadIsReadBehindTheChoice)
{
    constexpr int notReadYet = 5;
    static constexpr int onlyOnTheInstrument = 1025;
    sim().withMemory(
        [](SimMemory& m) {
            m.objects[{ObjType::program, onlyOnTheInstrument}] = m.objects[{ObjType::program, 7}];
        });
    ASSERT_FALSE(state->road.Read([&] { return state->qn8.programBank->exists(onlyOnTheInstrument); }));
    firstAnswer();
    handUntilPart(readFirst, DumpSub::programCommon);
    for (const int c : {readFirst, notReadYet})
        state->APPLY_CHANGE(ParamRows::ChannelRow(c, ParamRows::program), onlyOnTheInstrument, true);
    handAll();
    EXPECT_FALSE(state->ReadingChannels());
    for (int c = 0; c < MidiCntrState::channels; ++c)
        EXPECT_EQ(cqstest::bytesOf(apps(c)), cqstest::bytesOf(instruments(c))) << "channel " << c + 1;
    for (const int c : {readFirst, notReadYet})
        EXPECT_EQ(state->bufferProgram[static_cast<size_t>(c)], onlyOnTheInstrument) << "channel " << c + 1;
}

// The instrument's edit buffer of the channel holds no program: it answers
// with no data, the channel holds none here either, whatever the bank notes
// under its number, and the next is read.
TEST_F(ChannelReadThreads, AChannelTheInstrumentHoldsNothingOnHoldsNothingHere)
{
    sim().withMemory([](SimMemory& m) { m.programEdit[readFirst].reset(); });
    ASSERT_FALSE(apps(readFirst).isEmpty());
    firstAnswer();
    handAll();
    EXPECT_FALSE(state->ReadingChannels());
    EXPECT_TRUE(apps(readFirst).isEmpty());
    const int number = state->Get_CUR_PROGRAM(readFirst);
    EXPECT_EQ(state->bufferProgram[static_cast<size_t>(readFirst)], 0);
    EXPECT_TRUE(state->BankNoteHidden(readFirst, number)) << "the bank's note of " << number;
    for (int c = readFirst + 1; c < MidiCntrState::channels; ++c)
        EXPECT_EQ(cqstest::bytesOf(apps(c)), cqstest::bytesOf(instruments(c))) << "channel " << c + 1;
}

// An answer lost on the way (the organ block's) leaves the channel
// unfinished; the instrument's next identity reply has the part asked for
// again, and the read goes on.
TEST_F(ChannelReadThreads, APartNeverAnsweredIsAskedForAgainAtTheNextIdentityReply)
{
    sim().withMemory([](SimMemory& m) { m.programEdit[readFirst].copyFrom("Renamed", 0, 7); });
    firstAnswer();
    allAnswered();
    const auto got = answers->getBytes();
    for (; handed < got.size();)
    {
        const auto read = readOf(got[handed]);
        if (read.kind == PendingAnswers::Message::dump && read.key.sub == DumpSub::programOrgan &&
            read.key.type == OwnSysEx::BUFR_PROGRAM)
            ++handed;
        else
            handNext();
    }
    handAll();
    ASSERT_TRUE(state->ReadingChannels());
    EXPECT_NE(cqstest::bytesOf(apps(readFirst)), cqstest::bytesOf(instruments(readFirst)));

    state->getPOLL();
    handAll();
    EXPECT_FALSE(state->ReadingChannels());
    expectEveryChannelAsTheInstrument();
}

// A transfer (a WRITE's read-back, a receive) takes the instrument's own
// messages for itself while it runs, but for the answers to the reads of the
// edit buffers: the read goes on, every channel ends as the instrument's and
// the setup is read whole.
TEST_F(ChannelReadThreads, TheReadGoesOnWhileATransferTakesTheInstrumentsMessages)
{
    instrumentPlays(3, smokyDrawbars);
    firstAnswer();
    handUntilPart(readFirst, DumpSub::programCommon);
    state->road.Read([&] { state->receiveToFifo = true; });
    handAll();
    state->road.Read([&] { state->receiveToFifo = false; });
    EXPECT_FALSE(state->ReadingChannels());
    EXPECT_FALSE(state->SetupBeingRead());
    expectEveryChannelAsTheInstrument();
}

// A WRITE asks what a channel holds while the start's read goes on: that
// channel is read next, before the ones still waiting, and once only.
TEST_F(ChannelReadThreads, TheChannelAWriteWaitsForIsReadNext)
{
    constexpr int awaited = 12;
    firstAnswer();
    handUntilPart(readFirst, DumpSub::programCommon);
    state->ReadWhatChannelHolds(awaited);
    EXPECT_TRUE(state->ChannelBeingRead(awaited));
    handAll();
    EXPECT_FALSE(state->ChannelBeingRead(awaited));
    EXPECT_EQ(commonsAskedFor(), (std::vector<int>{0, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}));
    expectEveryChannelAsTheInstrument();
}
