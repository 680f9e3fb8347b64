#pragma once

#include "AppFolderFixture.h"
#include "link/MidiCntrState.h"
#include "tests/model/BankImageBuilder.h"
#include "tests/model/ProgramFixtures.h"

#include <map>
#include <memory>

namespace statetest
{
inline juce::MemoryBlock arrangement(int seed)
{
    juce::MemoryBlock m(300, true);
    for (int i = 0; i < 24; ++i) m[i] = static_cast<char>('A' + (seed + i) % 26);
    return m;
}

// Small arrangements, so a state builds without the compiled-in ones.
inline const Factory_Presets& presets()
{
    static const Factory_Presets p(arrangement(0), arrangement(1), arrangement(2), arrangement(3));
    return p;
}

// Collects the notifier's wake-ups and drains the queues as the screens do.
class Drain : public juce::ChangeListener
{
public:
    explicit Drain(MidiCntrState& s) : state(s) { state.handler->addChangeListener(this); }
    ~Drain() override { state.handler->removeChangeListener(this); }

    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        ++wakes;
        juce::Array<juce::uint32> s;
        juce::Array<juce::uint64> p;
        state.TakeQueues(s, p);
        states.addArray(s);
        params.addArray(p);
    }

    MidiCntrState& state;
    int wakes = 0;
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
};

// Replaces a whole bank by the given items; slots 1 to last exist, those not
// given are empty.
inline void fillBank(DataMBHolderClass& store, int type, int last, const std::map<int, std::string>& items)
{
    std::vector<int> slots;
    for (int n = 1; n <= last + 1; ++n) slots.push_back(n);
    store.Set_Data(type, asBlock(bankImage(type, slots, items)), 1, last, true);
}

inline std::string programItem(const ProgramFixtures::Program& p)
{
    return ProgramFixtures::asString(ProgramFixtures::programBytes(p));
}

inline std::string chainItem(const ProgramFixtures::Chain& c)
{
    return ProgramFixtures::asString(ProgramFixtures::chainBytes(c));
}

constexpr int eqAlg = 271;

// A chain of one box, the algorithm eqAlg, with the given INFO entries.
inline ProgramFixtures::Chain chainWith(std::vector<ProgramFixtures::InfoEntry> info)
{
    ProgramFixtures::Chain c;
    c.boxes = {{eqAlg, 2}};
    c.info = std::move(info);
    return c;
}

// A VolP block: per channel 8 bytes, the program a big-endian word at 2.
inline juce::MemoryBlock volp(const std::map<int, int>& programs)
{
    juce::MemoryBlock b(128, true);
    for (auto [c, p] : programs)
    {
        b[static_cast<size_t>(c * 8 + 2)] = static_cast<char>(p >> 8);
        b[static_cast<size_t>(c * 8 + 3)] = static_cast<char>(p & 0xFF);
    }
    return b;
}

// A state on a fresh application folder, with no ports open.
class StateTest : public apptest::AppFolderTest
{
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        state = std::make_unique<MidiCntrState>(presets());
    }
    void TearDown() override { state.reset(); }

    std::unique_ptr<MidiCntrState> state;
};
} // namespace statetest
