#pragma once

#include "controls/VlmCont.h"
#include "link/StateTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <functional>
#include <memory>
#include <vector>

namespace controltest
{
// The address the tests give their controls: program Common, Out Gain, on
// MIDI channel 3; group 43 travels only in the event words.
constexpr int testDomain = 1, testGroup = 43, testChannel = 2, testBlock = 1, testParam = 20;

// A control built the way the screens build one: parameters, address, bounds.
inline std::unique_ptr<VlmCont> makeControl(MidiCntrState& state, int type, int min, int max, int code = 780,
                                            juce::Rectangle<int> area = {0, 0, 60, 40}, int id = 7)
{
    auto c = std::make_unique<VlmCont>(state);
    c->InitParams(id, "Out Gain", min, max, code);
    c->setDomainQAR(testDomain, testGroup, testChannel, 0, testBlock, 0, testParam);
    c->InitBounds(area.getX(), area.getY(), area.getWidth(), area.getHeight(), type);
    return c;
}

// The words waiting in a control's queue, which is emptied as its owner does.
inline std::vector<EventWord> takeWords(VlmCont& c)
{
    std::vector<EventWord> words(c.eventQueue.begin(), c.eventQueue.end());
    c.eventQueue.clearQuick();
    return words;
}

inline std::vector<int> takeCodes(VlmCont& c)
{
    std::vector<int> codes;
    for (auto w : takeWords(c)) codes.push_back(EventCode(w));
    return codes;
}

// Fills the program bank with six slots, of which only 2 ("Two") and 5
// ("Five") hold programs: object-name texts with gaps.
inline void fillTwoAndFive(MidiCntrState& state)
{
    ProgramFixtures::Program two, five;
    two.name = "Two";
    five.name = "Five";
    statetest::fillBank(state.qn8.programBank->store, 138, 6,
                        {{2, statetest::programItem(two)}, {5, statetest::programItem(five)}});
}

// A central state on a fresh application folder, no ports open: writes are
// seen through the address the state sent last.
class ControlTest : public statetest::StateTest
{
protected:
    std::unique_ptr<VlmCont> make(int type, int min, int max, int code = 780,
                                  juce::Rectangle<int> area = {0, 0, 60, 40})
    {
        return makeControl(*state, type, min, max, code, area);
    }

    // Clears the record of the last address sent.
    void forgetSends() { state->lastQarAddress = {}; }
    bool sentSince() const { return state->lastQarAddress != QarAddress{}; }
};
} // namespace controltest
