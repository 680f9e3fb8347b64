#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

class MidiInPort;

// Receives what an open input delivers, on that input's own MIDI thread.
class MidiInPortCallback
{
public:
    virtual ~MidiInPortCallback() = default;

    virtual void handleIncomingMidiMessage(MidiInPort* source, const juce::MidiMessage& message) = 0;

    // Notice of a SysEx still arriving; the whole message follows through handleIncomingMidiMessage.
    virtual void handlePartialSysexMessage(MidiInPort* source, const juce::uint8* data, int numBytesSoFar,
                                           double timestamp);
};

// An open MIDI input, as the port system hands it out. Nothing is delivered until start();
// stop() waits for a callback that is running to return.
class MidiInPort
{
public:
    virtual ~MidiInPort() = default;

    virtual void start() = 0;
    virtual void stop() = 0;

    const juce::MidiDeviceInfo& getDeviceInfo() const noexcept { return deviceInfo; }
    const juce::String& getName() const noexcept { return deviceInfo.name; }
    const juce::String& getIdentifier() const noexcept { return deviceInfo.identifier; }

protected:
    MidiInPort(juce::MidiDeviceInfo info, MidiInPortCallback* callback);

    MidiInPortCallback* const callback;

private:
    const juce::MidiDeviceInfo deviceInfo;

    JUCE_DECLARE_NON_COPYABLE(MidiInPort)
};
