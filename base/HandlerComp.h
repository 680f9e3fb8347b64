#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The doorbell between the central state and the screens. The central state
// appends to its state and parameter queues and rings; the screen manager,
// registered as listener, drains both queues on the message thread. The
// broadcast coalesces, so any number of rings before the message thread gets
// to it give one delivery.
class HandlerComp : public juce::Component, public juce::ChangeBroadcaster
{
public:
    HandlerComp() = default;

    // Safe from any thread: posting a change message takes no lock of ours.
    void SendSA();

    // Host-parameter hand-off kept for the plug-in face; each appends and rings.
    void Send_Param_Int(int row, int value);
    void SendParam(int row, float value);
    void SendStartGesture(int row);
    void SendStopGesture(int row);

    juce::Array<int> paramValues;
    juce::Array<int> gestureStarts;
    juce::Array<int> gestureEnds;
    juce::Array<float> paramFloats;
    juce::Array<int> paramRows;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HandlerComp)
};
