#pragma once

#include "base/EventCodes.h"
#include "base/EventWord.h"
#include "base/HandlerComp.h"
#include "base/PanelId.h"
#include "link/MidiCntrState.h"

#include <functional>
#include <utility>

namespace cqstest
{
// Hands every announced change of an edit buffer's part to a screen, as the
// screen manager does: when the central state rings, both of its queues are
// taken and each part word goes to the screen (the selector type, the channel
// and the part).
class PartAnnouncements : juce::ChangeListener
{
public:
    using Screen = std::function<void(int selType, int channel, int part)>;

    PartAnnouncements(MidiCntrState& s, Screen screen) : state(s), hand(std::move(screen))
    {
        state.handler->addChangeListener(this);
    }
    ~PartAnnouncements() override { state.handler->removeChangeListener(this); }

    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        juce::Array<juce::uint32> states;
        juce::Array<juce::uint64> params;
        state.TakeQueues(states, params);
        for (const auto word : params)
            if (EventCode(word) == EventCodes::bufferChanged)
                hand(EventGroup(word), EventSub(word), EventId(word));
    }

private:
    MidiCntrState& state;
    Screen hand;
};
} // namespace cqstest
