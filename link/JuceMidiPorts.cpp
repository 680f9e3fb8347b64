/*
 * Puts JUCE's input and output devices behind the program's own port interfaces. The constructors
 * are private and the static open functions hand out an object only once its device is open, so
 * the other methods use the device pointer without a null check.
 */
#include "link/JuceMidiPorts.h"

#include <limits>

std::unique_ptr<MidiInPort> JuceMidiInPort::open(const juce::MidiDeviceInfo& info,
                                                 MidiInPortCallback* callback)
{
    std::unique_ptr<JuceMidiInPort> port(new JuceMidiInPort(info, callback));
    // The port must exist first, as JUCE takes it as the callback when opening the device; on
    // failure the unique_ptr deletes it.
    port->input = juce::MidiInput::openDevice(info.identifier, port.get());
    if (port->input == nullptr) return nullptr;
    return port;
}

JuceMidiInPort::JuceMidiInPort(const juce::MidiDeviceInfo& info, MidiInPortCallback* cb)
    : MidiInPort(info, cb)
{
}

void JuceMidiInPort::start()
{
    input->start();
}

void JuceMidiInPort::stop()
{
    input->stop();
}

void JuceMidiInPort::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    callback->handleIncomingMidiMessage(this, message);
}

void JuceMidiInPort::handlePartialSysexMessage(juce::MidiInput*, const juce::uint8* data, int numBytesSoFar,
                                               double timestamp)
{
    callback->handlePartialSysexMessage(this, data, numBytesSoFar, timestamp);
}

std::unique_ptr<JuceMidiOutDevice> JuceMidiOutDevice::open(const juce::MidiDeviceInfo& info)
{
    auto output = juce::MidiOutput::openDevice(info.identifier);
    if (output == nullptr) return nullptr;
    return std::unique_ptr<JuceMidiOutDevice>(new JuceMidiOutDevice(std::move(output)));
}

JuceMidiOutDevice::JuceMidiOutDevice(std::unique_ptr<juce::MidiOutput> o) : output(std::move(o)) {}

void JuceMidiOutDevice::sendMessageNow(const juce::MidiMessage& message)
{
    output->sendMessageNow(message);
}

int JuceMidiOutDevice::sysExPieceSize(int) const
{
    // The size wanted is ignored: no message is longer than the largest int, so none is split.
    return std::numeric_limits<int>::max();
}
