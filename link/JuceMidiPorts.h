#pragma once

#include "link/MidiInPort.h"
#include "link/MidiOutPort.h"

// The system's real MIDI ports, through JUCE.
class JuceMidiInPort : public MidiInPort, private juce::MidiInputCallback
{
public:
    // Null when the device cannot be opened.
    static std::unique_ptr<MidiInPort> open(const juce::MidiDeviceInfo& info, MidiInPortCallback* callback);

    void start() override;
    void stop() override;

private:
    JuceMidiInPort(const juce::MidiDeviceInfo& info, MidiInPortCallback* callback);

    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage(juce::MidiInput* source, const juce::uint8* data, int numBytesSoFar,
                                   double timestamp) override;

    std::unique_ptr<juce::MidiInput> input;
};

class JuceMidiOutDevice : public MidiOutPort::Device
{
public:
    // Null when the device cannot be opened.
    static std::unique_ptr<JuceMidiOutDevice> open(const juce::MidiDeviceInfo& info);

    void sendMessageNow(const juce::MidiMessage& message) override;
    // Whole: the platform layer encodes each message on its own, so a piece without its
    // F0 or its F7 would reach the port as junk.
    int sysExPieceSize(int wanted) const override;

private:
    explicit JuceMidiOutDevice(std::unique_ptr<juce::MidiOutput> output);

    const std::unique_ptr<juce::MidiOutput> output;
};
