#pragma once

#include "link/MidiOutPort.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

// The system's one door to the MIDI output. Sends nothing while no port is open; everything
// else leaves through the open port's line at the line's pace (MidiLine), a SysEx longer
// than sysExPieceSize bytes in pieces of that size. Closing the port sends what still waits.
class MIDI_OUT_Control : public juce::Component
{
public:
    static constexpr int sysExPieceSize = 256;

    MIDI_OUT_Control();
    ~MIDI_OUT_Control() override;

    // Port numbers are 1-based entries of the port system's output list; below 1 closes.
    void Activate_Port(int port);
    void Deactivate_Port(int unused = 0);

    // Channels 1-16.
    void Send_CC(int channel, int controller, int value);
    void Send_NoteOn(int channel, int note, juce::uint8 velocity);
    void Send_NoteOff(int channel, int note);
    void Send_PitchBend(int channel, int value);
    void Send_AfterTouch(int channel, int note, int value);
    void Send_ChannelPressure(int channel, int value);
    void Send_PrCh(int channel, int program);

    void SEND_MIDI(const juce::MidiBuffer& buffer);
    void Send_BUFFER_AFTER(const juce::MidiBuffer& buffer, int delayMs, double samplesPerSecond);
    void Send_SYSEX(juce::MemoryBlock message);
    void Send_THRU(const juce::MidiMessage& message);
    void Send_MESSAGE_AFTER(const juce::MidiMessage& message, int position, int delayMs,
                            double samplesPerSecond);

    // Name of the open port; empty while closed.
    juce::String getPortName() const;

    // A port is open; false after construction, after Deactivate_Port and after a failed open.
    std::atomic<bool> open{false};

private:
    void sendNow(const juce::MidiBuffer& buffer);
    void sendBlock(const juce::MidiBuffer& buffer, double startMs, double samplesPerSecond);
    void sendMessage(const juce::MidiMessage& message);
    void sendChannelMessage(int channel, const juce::MidiMessage& message);

    // Sends come from the MIDI input thread too, while the message thread may change the port.
    juce::CriticalSection portLock;
    std::unique_ptr<MidiOutPort> output;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_OUT_Control)
};
