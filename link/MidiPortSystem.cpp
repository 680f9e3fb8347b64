/*
 * Presents two sources of MIDI ports as one list: the machine's ports, asked of JUCE, and virtual
 * devices kept in a registry shared by the whole process. Real ports come first, so an index
 * beyond them counts on into the virtual devices of the same direction, while opening by
 * identifier searches the virtual devices first. The registry is read by copying shared pointers
 * under its lock, so a device removed meanwhile stays alive for the call that is using it.
 */
#include "link/MidiPortSystem.h"

#include "link/JuceMidiPorts.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
struct Registry
{
    std::mutex lock;
    std::vector<std::shared_ptr<VirtualMidiDevice>> devices;
};

// Built on first use, so a device can be registered even during static initialisation.
Registry& registry()
{
    static Registry r;
    return r;
}

// Positions in the result count only devices of the wanted direction. If the registry holds an
// output-only device and then one with both, the second is 1 among the outputs but 0 among the
// inputs.
std::vector<std::shared_ptr<VirtualMidiDevice>> virtualDevices(bool inputs)
{
    auto& r = registry();
    std::lock_guard<std::mutex> l(r.lock);
    std::vector<std::shared_ptr<VirtualMidiDevice>> list;
    for (auto& d : r.devices)
        if (inputs ? d->hasInput() : d->hasOutput()) list.push_back(d);
    return list;
}

std::shared_ptr<VirtualMidiDevice> virtualDevice(const juce::String& identifier, bool input)
{
    // Where identifiers repeat, the first registered device is found.
    for (auto& d : virtualDevices(input))
        if (d->getIdentifier() == identifier) return d;
    return nullptr;
}

juce::Array<juce::MidiDeviceInfo> allDevices(bool inputs)
{
    // Opening by index relies on this order, real ports before virtual ones.
    auto list = inputs ? juce::MidiInput::getAvailableDevices() : juce::MidiOutput::getAvailableDevices();
    for (auto& d : virtualDevices(inputs)) list.add(d->getDeviceInfo());
    return list;
}

juce::StringArray namesOf(const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;
    for (auto& d : devices) names.add(d.name);
    return names;
}

std::unique_ptr<MidiOutPort> openVirtualOutput(std::shared_ptr<VirtualMidiDevice> device)
{
    // The info is copied out before the device pointer is moved away in the next statement.
    auto info = device->getDeviceInfo();
    return std::make_unique<MidiOutPort>(info, std::make_unique<VirtualMidiOutDevice>(std::move(device)));
}

std::unique_ptr<MidiOutPort> openJuceOutput(const juce::MidiDeviceInfo& info)
{
    auto device = JuceMidiOutDevice::open(info);
    if (device == nullptr) return nullptr;
    return std::make_unique<MidiOutPort>(info, std::move(device));
}
} // namespace

juce::Array<juce::MidiDeviceInfo> MidiPortSystem::getAvailableInputDevices()
{
    return allDevices(true);
}

juce::Array<juce::MidiDeviceInfo> MidiPortSystem::getAvailableOutputDevices()
{
    return allDevices(false);
}

juce::StringArray MidiPortSystem::getInputDevices()
{
    return namesOf(getAvailableInputDevices());
}

juce::StringArray MidiPortSystem::getOutputDevices()
{
    return namesOf(getAvailableOutputDevices());
}

std::unique_ptr<MidiInPort> MidiPortSystem::openInputDevice(int index, MidiInPortCallback* callback)
{
    if (index < 0) return nullptr;
    // The list is fetched anew, so an index taken from an earlier list can mean another port once
    // devices have come or gone.
    const auto real = juce::MidiInput::getAvailableDevices();
    if (index < real.size()) return JuceMidiInPort::open(real.getReference(index), callback);
    const auto own = virtualDevices(true);
    // With three real inputs, index 4 is the virtual input at 1.
    const auto i = static_cast<size_t>(index - real.size());
    if (i >= own.size()) return nullptr;
    return std::make_unique<VirtualMidiInPort>(own[i], callback);
}

std::unique_ptr<MidiOutPort> MidiPortSystem::openOutputDevice(int index)
{
    if (index < 0) return nullptr;
    // The same index rule as for inputs, counted over the output lists.
    const auto real = juce::MidiOutput::getAvailableDevices();
    if (index < real.size()) return openJuceOutput(real.getReference(index));
    const auto own = virtualDevices(false);
    const auto i = static_cast<size_t>(index - real.size());
    if (i >= own.size()) return nullptr;
    return openVirtualOutput(own[i]);
}

std::unique_ptr<MidiInPort> MidiPortSystem::openInputDevice(const juce::String& identifier,
                                                            MidiInPortCallback* callback)
{
    if (auto device = virtualDevice(identifier, true))
        return std::make_unique<VirtualMidiInPort>(device, callback);
    for (auto& info : juce::MidiInput::getAvailableDevices())
        if (info.identifier == identifier) return JuceMidiInPort::open(info, callback);
    return nullptr;
}

std::unique_ptr<MidiOutPort> MidiPortSystem::openOutputDevice(const juce::String& identifier)
{
    if (auto device = virtualDevice(identifier, false)) return openVirtualOutput(device);
    for (auto& info : juce::MidiOutput::getAvailableDevices())
        if (info.identifier == identifier) return openJuceOutput(info);
    return nullptr;
}

void MidiPortSystem::addVirtualDevice(std::shared_ptr<VirtualMidiDevice> device, int position)
{
    auto& r = registry();
    std::lock_guard<std::mutex> l(r.lock);
    // The position counts through the whole registry, inputs and outputs together. With two
    // devices, 1 inserts between them, while 2 or -1 appends.
    auto at = position >= 0 && static_cast<size_t>(position) < r.devices.size() ? r.devices.begin() + position
                                                                                : r.devices.end();
    r.devices.insert(at, std::move(device));
}

void MidiPortSystem::removeVirtualDevice(const VirtualMidiDevice* device)
{
    auto& r = registry();
    std::lock_guard<std::mutex> l(r.lock);
    // Devices are matched by address, not by identifier, and one that is not registered changes
    // nothing.
    r.devices.erase(std::remove_if(r.devices.begin(), r.devices.end(),
                                   [device](const auto& d) { return d.get() == device; }),
                    r.devices.end());
}
