#include "TestSimulator.h"
#include "controls/VlmCont.h"
#include "link/PortTestSupport.h"
#include "link/StateTestSupport.h"
#include "progedit/SeqArp_Cont.h"
#include "tests/model/ProgramFixtures.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using porttest::Bytes;
using porttest::TimedDevice;

namespace
{
constexpr int paceChannel = 3;
constexpr const char* portName = "Paced Simulator";

// One parameter edit as it crossed the line: its address, its value and the
// place of its last controller among the arrivals.
struct Crossed
{
    QarAddress address;
    int value;
    size_t at;
};

// The parameter edits among the arrivals, read from their seven controllers.
std::vector<Crossed> editsAmong(const std::vector<TimedDevice::Arrival>& arrivals)
{
    std::vector<Crossed> edits;
    std::array<int, 7> data{};
    int next = 0;
    static constexpr int controllers[] = {110, 111, 112, 113, 114, 118, 119};
    for (size_t i = 0; i < arrivals.size(); ++i)
    {
        const auto& b = arrivals[i].bytes;
        const bool controller = b.size() == 3 && (b[0] & 0xF0) == 0xB0;
        if (!controller || b[1] != controllers[next])
        {
            next = 0;
            continue;
        }
        data[static_cast<size_t>(next)] = b[2];
        if (++next < 7) continue;
        next = 0;
        const auto byte = [](int v) { return static_cast<juce::uint8>(v); };
        edits.push_back(
            {{byte(b[0] & 0x0F), byte(data[0]), byte(data[1]), byte(data[2]), byte(data[3]), byte(data[4])},
             data[5] * 128 + data[6] - 8192,
             i});
    }
    return edits;
}

// Whether `sent` is `made` with some values left out, the order kept.
bool leftOutOnly(const std::vector<int>& sent, const std::vector<int>& made)
{
    size_t m = 0;
    for (int v : sent)
    {
        while (m < made.size() && made[m] != v) ++m;
        if (m == made.size()) return false;
        ++m;
    }
    return true;
}

// A central state whose output is a port at the DIN line's pace that hands
// everything to the simulator and keeps the time each message arrived.
class LinePaceThreads : public statetest::StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        sim().reset();
        MidiPortSystem::addVirtualDevice(port);
        state->midiOut = std::make_unique<MIDI_OUT_Control>();
        state->midiOut->Activate_Port(MidiPortSystem::getOutputDevices().indexOf(portName) + 1);
        ASSERT_TRUE(state->midiOut->open);
        state->arpSource = 1;
        state->arpIndex = paceChannel;
    }

    void TearDown() override
    {
        StateTest::TearDown();
        MidiPortSystem::removeVirtualDevice(port.get());
        sim().reset();
    }

    static InstrumentSimulator& sim() { return cqstest::simulator(); }

    std::unique_ptr<VlmCont> knob(int param)
    {
        auto c = std::make_unique<VlmCont>(*state);
        c->InitParams(param, "Knob", 0, 127, 780);
        c->setDomainQAR(1, 122, paceChannel, 0, 1, 0, param);
        c->InitBounds(0, 0, 60, 80, VlmKnob);
        c->mouseDown(mouseAt(*c, 30, 200));
        return c;
    }

    // Every message sent so far has crossed the line and the simulator has taken it.
    bool allCrossed()
    {
        static const Bytes marker{0xF0, 0x7D, 0x01, 0xF7};
        state->midiOut->Send_SYSEX(cqstest::blockOf(marker));
        for (size_t n = 1;; ++n)
        {
            if (!sim().waitForMessages(n, 60000)) return false;
            if (porttest::bytesOf(sim().getReceivedMessages()).back() == marker) return true;
        }
    }

    std::shared_ptr<TimedDevice> port = std::make_shared<TimedDevice>(
        portName, [](const juce::uint8* data, int size) { sim().receive(data, static_cast<size_t>(size)); });
};
} // namespace

// Three knobs turned together, one of them in a flood of single steps, a
// step lane dragged, and the program written to the instrument halfway: the
// instrument gets each message no sooner than the line has carried the one
// before it, the last value of every address, every address's values in
// the order they were made, and the dump whole, with nothing made before it
// after it or made after it before it.
TEST_F(LinePaceThreads, ControlsALaneAndAFloodTogetherWithADump)
{
    ProgramFixtures::Program program;
    // Entries enough that the INFO dump goes in pieces.
    for (int k = 0; k < 24; ++k)
        program.info.push_back({12 + k, 40, "Virtual parameter " + std::to_string(k)});
    program.vpt = ProgramFixtures::fourVptEntries();
    state->qn8.editBuffers[paceChannel]->image.SetData(ProgramFixtures::program(program));

    SeqArp_Cont grid(*state);
    grid.SetPosition(14, 130, 864, 490);
    grid.SetStepNum(8);
    auto& lane = grid.note;
    ASSERT_FALSE(lane.collapsed);
    const auto laneAddress = [&](int step)
    {
        return QarAddress{
            paceChannel, 1, 0, 6, static_cast<juce::uint8>(step), static_cast<juce::uint8>(lane.param)};
    };

    // Per knob param, or 1000 + the lane's step: the values made, in order,
    // and whether each was made after the dump.
    std::map<int, std::vector<int>> made;
    std::map<std::pair<int, int>, bool> afterDump;
    auto flood = knob(20), second = knob(22), third = knob(4);
    constexpr int rounds = 100, dumpRound = 50;
    size_t sizeBeforeDump = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const int step = round < dumpRound ? 1 : 3;
        if (round == dumpRound)
        {
            sizeBeforeDump = port->get().size();
            state->Write_PROGRAM_INFOVPT(0, paceChannel, "");
        }
        if (round % dumpRound == 0) lane.mouseDown(mouseAt(lane, step * 54 + 20, 400));
        const auto drag = [&](VlmCont& c, int y)
        {
            c.mouseDrag(mouseAt(c, 30, y));
            made[c.address.param].push_back(c.value);
            afterDump[{c.address.param, c.value}] = round >= dumpRound;
        };
        drag(*flood, 199 - 2 * round);
        drag(*flood, 198 - 2 * round);
        drag(*second, 199 - round / 2);
        if (round % 4 == 0) drag(*third, 199 - round / 4);
        lane.mouseDrag(mouseAt(lane, step * 54 + 20, 397 - 3 * (round % dumpRound)));
        made[1000 + step].push_back(lane.value(step));
        afterDump[{1000 + step, lane.value(step)}] = round >= dumpRound;
    }
    ASSERT_TRUE(allCrossed());
    EXPECT_EQ(sim().getDiscardedSysExCount(), 0);

    const auto arrivals = port->get();
    EXPECT_EQ(porttest::shortGaps(arrivals), std::vector<std::string>{});

    // The dump: the pieces of its messages one after another, and nothing else between.
    size_t dumpStart = arrivals.size(), dumpEnd = 0;
    int dumps = 0;
    for (size_t i = sizeBeforeDump; i < arrivals.size(); ++i)
    {
        const auto& b = arrivals[i].bytes;
        if (b.front() != 0xF0 || b == Bytes{0xF0, 0x7D, 0x01, 0xF7}) continue;
        ++dumps;
        dumpStart = std::min(dumpStart, i);
        size_t end = i;
        while (arrivals[end].bytes.back() != 0xF7)
        {
            ++end;
            ASSERT_LT(end, arrivals.size());
            EXPECT_LT(arrivals[end].bytes.front(), 0x80) << "a message inside the dump at " << end;
        }
        dumpEnd = end;
        i = end;
    }
    ASSERT_EQ(dumps, 3) << "INFO, VPT and Common";
    EXPECT_GT(dumpEnd + 1 - dumpStart, 3u) << "a dump in pieces";

    std::map<int, std::vector<int>> sent;
    for (const auto& e : editsAmong(arrivals))
    {
        const int key = e.address.block == 6 ? 1000 + e.address.item : e.address.param;
        sent[key].push_back(e.value);
        if (afterDump.at({key, e.value}))
            EXPECT_GT(e.at, dumpEnd) << key << " " << e.value;
        else
            EXPECT_LT(e.at, dumpStart) << key << " " << e.value;
    }

    const std::map<int, QarAddress> addresses{{20, flood->address},
                                              {22, second->address},
                                              {4, third->address},
                                              {1001, laneAddress(1)},
                                              {1003, laneAddress(3)}};
    const auto simEdits = sim().getQarEdits(paceChannel);
    for (const auto& [key, address] : addresses)
    {
        SCOPED_TRACE(key);
        const auto& values = made.at(key);
        ASSERT_FALSE(sent[key].empty());
        EXPECT_TRUE(leftOutOnly(sent[key], values));
        EXPECT_EQ(sent[key].back(), values.back());
        int last = -1;
        for (const auto& e : simEdits)
            if (e.domain == address.domain && e.part == address.part && e.block == address.block &&
                e.item == address.item && e.param == address.param)
                last = e.value;
        EXPECT_EQ(last, values.back()) << "the simulator's last value";
    }
    // The flood left values out: the line could not carry them all.
    EXPECT_LT(sent[20].size(), made.at(20).size());
}

// Knobs turned faster than the line carries their edits, and the output
// closed at once, as the state's shut-down closes it: the port sends every
// address's last value, at the line's pace, before it closes.
TEST_F(LinePaceThreads, ClosingSendsTheLastValueOfEveryAddressFirst)
{
    std::map<int, int> last;
    {
        auto a = knob(20), b = knob(22), c = knob(4);
        for (int y = 199; y > 100; --y)
            for (auto* k : {a.get(), b.get(), c.get()})
            {
                k->mouseDrag(mouseAt(*k, 30, y));
                last[k->address.param] = k->value;
            }
    }
    state->midiOut.reset();

    const auto arrivals = port->get();
    ASSERT_TRUE(sim().waitForMessages(arrivals.size(), 60000));
    EXPECT_EQ(porttest::shortGaps(arrivals), std::vector<std::string>{});
    std::map<int, int> sent;
    for (const auto& e : editsAmong(arrivals)) sent[e.address.param] = e.value;
    EXPECT_EQ(sent, last);
    std::map<int, int> atSimulator;
    for (const auto& e : sim().getQarEdits(paceChannel)) atSimulator[e.param] = e.value;
    EXPECT_EQ(atSimulator, last);
}
