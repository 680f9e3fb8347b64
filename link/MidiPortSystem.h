#pragma once

#include "link/MidiInPort.h"
#include "link/MidiOutPort.h"
#include "link/VirtualMidiDevice.h"

// The MIDI ports the system can open: the machine's real ports (through JUCE) followed
// by the devices that live inside the program (the instrument simulator's port pair,
// which the program's start registers, and the ports tests add). Ports are opened by
// their index in these lists, as JUCE opens its devices.
class MidiPortSystem
{
public:
    static juce::Array<juce::MidiDeviceInfo> getAvailableInputDevices();
    static juce::Array<juce::MidiDeviceInfo> getAvailableOutputDevices();
    static juce::StringArray getInputDevices();
    static juce::StringArray getOutputDevices();

    // Null when the index is outside the list or the device cannot be opened.
    static std::unique_ptr<MidiInPort> openInputDevice(int index, MidiInPortCallback* callback);
    static std::unique_ptr<MidiOutPort> openOutputDevice(int index);
    static std::unique_ptr<MidiInPort> openInputDevice(const juce::String& identifier,
                                                       MidiInPortCallback* callback);
    static std::unique_ptr<MidiOutPort> openOutputDevice(const juce::String& identifier);

    // Adds a device at the given place among the program's own devices; a place outside
    // them appends it. Ports already open keep their device.
    static void addVirtualDevice(std::shared_ptr<VirtualMidiDevice> device, int position = -1);
    static void removeVirtualDevice(const VirtualMidiDevice* device);
};
