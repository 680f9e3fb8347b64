#include "AppFolderFixture.h"
#include "PortTestSupport.h"
#include "TestSimulator.h"
#include "base/EventCodes.h"
#include "base/EventWord.h"
#include "base/OwnSysEx.h"
#include "base/ParamRows.h"
#include "link/MidiCntrState.h"
#include "model/ParameterEdits.h"
#include "protocol/FIFO_Class.h"
#include "protocol/SysExPacking.h"
#include "sim/InstrumentSimulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// An answer to a request for a part of an edit buffer arrives after a choice
// or an edit of that buffer went out: it holds the instrument's values from
// before, so it is dropped, and the part is asked for again right after the
// choice or edit; the answer to that lands. Answers are handed to the state
// here as its MIDI input hands them, one at a time.
namespace overtakenanswers
{
using cqstest::sim;

constexpr int ch = 2;

// An own message with the fields of a dump's head, its last part.
juce::MemoryBlock DumpHead(int type, int bank, int sub, int index)
{
    const juce::uint8 head[] = {OwnSysEx::start,
                                OwnSysEx::manufacturer,
                                OwnSysEx::product1,
                                OwnSysEx::product2,
                                0,
                                OwnSysEx::dataByte(type),
                                0,
                                0,
                                OwnSysEx::dataByte(bank),
                                OwnSysEx::dataByte(sub),
                                OwnSysEx::dataByte(index),
                                OwnSysEx::lastPart};
    return juce::MemoryBlock(head, sizeof(head));
}

juce::Array<juce::uint8> Answer(juce::MemoryBlock head, const juce::MemoryBlock& name,
                                const juce::MemoryBlock& data)
{
    head.append(name.getData(), name.getSize());
    const auto packed = zivclass::DATA_PACK(data, true);
    head.append(packed.getData(), packed.getSize());
    return juce::Array<juce::uint8>(static_cast<const juce::uint8*>(head.getData()),
                                    static_cast<int>(head.getSize()));
}

// The request as it reaches the instrument, head and all.
porttest::Bytes OnTheWire(const juce::MemoryBlock& placeholderForm)
{
    porttest::Bytes b{OwnSysEx::start, OwnSysEx::manufacturer, OwnSysEx::product1, OwnSysEx::product2, 0};
    for (size_t i = 4; i < placeholderForm.getSize(); ++i)
        b.push_back(static_cast<juce::uint8>(placeholderForm[i]));
    return b;
}

struct OvertakenAnswersThreads : apptest::AppFolderTest
{
    // A new state sending to the instrument, which has got nothing yet and
    // answers nothing itself.
    void Begin()
    {
        state.reset();
        sim().reset();
        sim().setSilent(true);
        state = porttest::stateSendingToSimulator();
        ASSERT_TRUE(state->MidiOutOpen());
    }

    void TearDown() override
    {
        state.reset();
        sim().reset();
    }

    // The messages the instrument has got, once the one sent last is there.
    std::vector<porttest::Bytes> arrived()
    {
        static const porttest::Bytes marker{0xF0, 0x7D, 0x02, 0xF7};
        state->midiOut->Send_SYSEX(porttest::blockOf(marker));
        for (size_t n = 1;; ++n)
        {
            if (!sim().waitForMessages(n, porttest::timeoutMs)) return {};
            auto all = porttest::bytesOf(sim().getReceivedMessages());
            if (all.back() == marker) return {all.begin(), all.end() - 1};
        }
    }

    // Whether the answer was imported: its part announced, or the master's
    // VolP taken.
    bool Lands(const juce::Array<juce::uint8>& answer)
    {
        juce::Array<juce::uint32> states;
        juce::Array<juce::uint64> params;
        state->TakeQueues(states, params);
        state->qn8.master->ImportCode = 0;
        state->MIDIExclRec(answer);
        state->TakeQueues(states, params);
        for (const auto word : params)
            if (EventCode(word) == EventCodes::bufferChanged) return true;
        return state->qn8.master->ImportCode != 0;
    }

    juce::Array<juce::uint8> CommonAnswer(int channel)
    {
        juce::MemoryBlock common, name;
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.editBuffers[channel]->GetCommon(common);
        state->qn8.editBuffers[channel]->getObjName(name);
        return Answer(DumpHead(OwnSysEx::BUFR_PROGRAM, channel, DumpSub::programCommon, 0), name, common);
    }

    juce::Array<juce::uint8> ZoneAnswer(int zone)
    {
        juce::MemoryBlock bytes;
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.multiEdit->ExportZONE(zone, bytes);
        return Answer(DumpHead(OwnSysEx::BUFR_SETUP, 0, DumpSub::setupZone, zone), {}, bytes);
    }

    juce::Array<juce::uint8> VolpAnswer()
    {
        return Answer(DumpHead(OwnSysEx::BUFR_MASTER, 0, DumpSub::masterVolp, 0), {},
                      juce::MemoryBlock(200, true));
    }

    juce::MemoryBlock ZoneBytes(int zone)
    {
        juce::MemoryBlock bytes;
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.multiEdit->ExportZONE(zone, bytes);
        return bytes;
    }

    std::unique_ptr<MidiCntrState> state;
};

using Fixture = OvertakenAnswersThreads;

struct Case
{
    std::string what;
    juce::MemoryBlock request;
    // What the musician does before the answer arrives; nothing for none.
    std::function<void(Fixture&)> meanwhile;
    std::function<juce::Array<juce::uint8>(Fixture&)> answer;
    bool overtaken;
};

const std::vector<Case> cases = {
    {"a program choice on the channel overtakes its Common's request", FIFO_Class::ASK_PROGRAM_COMM(0, ch),
     [](Fixture& t) { t.state->APPLY_CHANGE(ParamRows::ChannelRow(ch, ParamRows::program), 5, true); },
     [](Fixture& t) { return t.CommonAnswer(ch); }, true},
    {"the same program chosen again overtakes it too", FIFO_Class::ASK_PROGRAM_COMM(0, ch),
     [](Fixture& t) {
         t.state->APPLY_CHANGE(ParamRows::ChannelRow(ch, ParamRows::program), t.state->Get_CUR_PROGRAM(ch),
                               true);
     },
     [](Fixture& t) { return t.CommonAnswer(ch); }, true},
    {"a program edit overtakes the Common's request", FIFO_Class::ASK_PROGRAM_COMM(0, ch),
     [](Fixture& t) {
         t.state->road.Edit(0, {ch, 1, 0, 1, 0, 20}, 100);
     },
     [](Fixture& t) { return t.CommonAnswer(ch); }, true},
    {"a channel row sent overtakes the Common's request", FIFO_Class::ASK_PROGRAM_COMM(0, ch),
     [](Fixture& t) { t.state->APPLY_CHANGE(ParamRows::ChannelRow(ch, ParamRows::level), 90, true); },
     [](Fixture& t) { return t.CommonAnswer(ch); }, true},
    {"a program choice on another channel leaves it", FIFO_Class::ASK_PROGRAM_COMM(0, ch),
     [](Fixture& t) { t.state->APPLY_CHANGE(ParamRows::ChannelRow(ch + 1, ParamRows::program), 5, true); },
     [](Fixture& t) { return t.CommonAnswer(ch); }, false},
    {"a setup choice overtakes a zone's request", FIFO_Class::ASK_SETUP_ZONE(0, 1),
     [](Fixture& t) { t.state->APPLY_CHANGE(ParamRows::setup, 4, true); },
     [](Fixture& t) { return t.ZoneAnswer(1); }, true},
    {"a zone copied in overtakes a zone's request", FIFO_Class::ASK_SETUP_ZONE(0, 1),
     [](Fixture& t) { t.state->road.SendZone(0, t.ZoneBytes(0)); },
     [](Fixture& t) { return t.ZoneAnswer(1); }, true},
    {"a setup choice in Program mode leaves the programs' requests", FIFO_Class::ASK_PROGRAM_COMM(0, ch),
     [](Fixture& t) { t.state->APPLY_CHANGE(ParamRows::setup, 4, true); },
     [](Fixture& t) { return t.CommonAnswer(ch); }, false},
    {"a setup choice in Multi mode overtakes the programs' requests", FIFO_Class::ASK_PROGRAM_COMM(0, ch),
     [](Fixture& t)
     {
         t.state->qn8.playingMode = 2;
         t.state->APPLY_CHANGE(ParamRows::setup, 4, true);
     },
     [](Fixture& t) { return t.CommonAnswer(ch); }, true},
    {"a master FX edit overtakes the master's requests", FIFO_Class::ASK_MASTER_VOLP(),
     [](Fixture& t) { t.state->EditParameter(0, 15, 0, 0, 0, 1, 0, 5, 3); },
     [](Fixture& t) { return t.VolpAnswer(); }, true},
    {"a program edit leaves the master's requests", FIFO_Class::ASK_MASTER_VOLP(),
     [](Fixture& t) {
         t.state->road.Edit(0, {ch, 1, 0, 1, 0, 20}, 100);
     },
     [](Fixture& t) { return t.VolpAnswer(); }, false},
    {"an answer nothing happened before lands", FIFO_Class::ASK_PROGRAM_COMM(0, ch), nullptr,
     [](Fixture& t) { return t.CommonAnswer(ch); }, false},
};

TEST_F(OvertakenAnswersThreads, AnAnswerFromBeforeAChoiceOrAnEditIsDroppedAndThePartAskedForAgain)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Begin();
        state->SEND_velm_SYSEX(c.request);
        if (c.meanwhile) c.meanwhile(*this);
        const auto sent = arrived();
        ASSERT_FALSE(sent.empty());
        const auto asked = OnTheWire(c.request);
        // Asked again after the choice or edit, which went out last before it.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), asked), c.overtaken ? 2 : 1);
        if (c.overtaken)
        {
            EXPECT_TRUE(sent.back() == asked);
        }

        const auto answer = c.answer(*this);
        EXPECT_EQ(Lands(answer), !c.overtaken);
        if (c.overtaken)
        {
            EXPECT_TRUE(Lands(answer)) << "the answer to the request asked again";
        }
        EXPECT_TRUE(Lands(answer)) << "an answer nothing asked for";
    }
}
// The first answer of a run in Multi mode fills the setup edit buffer from
// the instrument, holding the zones back until the last is in. A zone edited
// meanwhile (here its channel, as the ZONE page sets it) changes the
// instrument's zone after the answers held: those are asked for again, so
// the setup set whole holds the edit, on both sides.
TEST_F(OvertakenAnswersThreads, ASetupRefillAsksAgainForTheZonesItHeldBeforeAnEdit)
{
    // The zones' parameter group, the Channel's number in it and its
    // parameter in an edit's address.
    constexpr int zoneGroup = 43, channelNumber = 3, channelParam = 1;
    Begin();
    state->TakeModeChosenLast(2);
    const auto zoneChannel = [&](int zone)
    {
        const juce::ScopedLock sl(state->stateLock);
        return state->qn8.multiEdit->r_MULTI_PAR_VALUE(zoneGroup, zone, channelNumber);
    };
    juce::MemoryBlock base, name;
    int zones = 0;
    {
        const juce::ScopedLock sl(state->stateLock);
        const auto& setup = *state->qn8.multiEdit;
        setup.Get_Base(base);
        name = juce::MemoryBlock(setup.image.imageBytes.getData(), 20);
        zones = setup.read_ZONE_COUNT();
    }
    ASSERT_GE(zones, 2);
    std::vector<juce::Array<juce::uint8>> held;
    for (int zone = 0; zone < zones; ++zone) held.push_back(ZoneAnswer(zone));
    const int before = zoneChannel(0), edited = (before + 9) % 16;

    const auto& reply = porttest::identityReply;
    state->MIDIExclRec(juce::Array<juce::uint8>(reply.data(), static_cast<int>(reply.size())));
    Lands(Answer(DumpHead(OwnSysEx::BUFR_SETUP, 0, DumpSub::setupBase, 0), name, base));
    Lands(held[0]);
    state->road.Edit(0, {0, ParameterEdits::zoneDomain, 0, 0, 0, channelParam}, edited);
    const auto sent = arrived();
    const auto askZone = OnTheWire(FIFO_Class::ASK_SETUP_ZONE(0, 0));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), askZone), 2);

    // The other zones' requests were overtaken too: their first answers are
    // dropped, the second land.
    for (int zone = 1; zone < zones; ++zone)
        for (int answer = 0; answer < 2; ++answer) Lands(held[static_cast<size_t>(zone)]);
    EXPECT_EQ(zoneChannel(0), edited) << "the answer held from before the edit set the setup";
    Lands(ZoneAnswer(0));
    EXPECT_EQ(zoneChannel(0), edited);
    const juce::ScopedLock sl(state->stateLock);
    EXPECT_FALSE(state->qn8.multiEdit->Refilling());
}

} // namespace overtakenanswers
