/*
 * Ignores partial SysEx notices by default and stores a port's device and callback.
 */
#include "link/MidiInPort.h"

void MidiInPortCallback::handlePartialSysexMessage(MidiInPort*, const juce::uint8*, int, double) {}

MidiInPort::MidiInPort(juce::MidiDeviceInfo info, MidiInPortCallback* cb)
    : callback(cb), deviceInfo(std::move(info))
{
}
