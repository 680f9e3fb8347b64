#pragma once

#include "link/MidiInPort.h"
#include "link/MidiOutPort.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class VirtualMidiInPort;

// A MIDI device that lives inside this program (the instrument simulator, and the
// ports tests add). It appears in the port lists under its name, as an input, an
// output or both.
class VirtualMidiDevice
{
public:
    VirtualMidiDevice(juce::String name, bool hasInput, bool hasOutput);
    virtual ~VirtualMidiDevice() = default;

    const juce::String& getName() const noexcept { return name; }
    juce::String getIdentifier() const { return "cqs-virtual:" + name; }
    juce::MidiDeviceInfo getDeviceInfo() const { return {name, getIdentifier()}; }
    bool hasInput() const noexcept { return input; }
    bool hasOutput() const noexcept { return output; }

    // Bytes the system sends through this device's output, on the sending thread.
    // Must return quickly and must never call back into the system.
    virtual void receiveFromSystem(const juce::uint8* data, int size) = 0;

    // Hands the message to every open input of this device; each delivers it on its own thread.
    void sendToSystem(const juce::MidiMessage& message);

    // Every open input of this device has delivered all it was handed.
    bool inputsIdle();

private:
    friend class VirtualMidiInPort;
    void attach(VirtualMidiInPort* port);
    void detach(VirtualMidiInPort* port);

    const juce::String name;
    const bool input, output;
    std::mutex inputsLock;
    std::vector<VirtualMidiInPort*> openInputs;

    JUCE_DECLARE_NON_COPYABLE(VirtualMidiDevice)
};

// An open input of a virtual device, with a MIDI thread of its own.
class VirtualMidiInPort : public MidiInPort
{
public:
    VirtualMidiInPort(std::shared_ptr<VirtualMidiDevice> device, MidiInPortCallback* callback);
    ~VirtualMidiInPort() override;

    void start() override;
    void stop() override;

private:
    friend class VirtualMidiDevice;
    void push(const juce::MidiMessage& message);
    bool isIdle();
    void run();

    const std::shared_ptr<VirtualMidiDevice> device;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<juce::MidiMessage> queue;
    bool running = false;
    bool inCallback = false;
    bool quit = false;
    std::thread thread;
};

// The output side of a virtual device, as a backend of MidiOutPort.
class VirtualMidiOutDevice : public MidiOutPort::Device
{
public:
    explicit VirtualMidiOutDevice(std::shared_ptr<VirtualMidiDevice> device);
    void sendMessageNow(const juce::MidiMessage& message) override;

private:
    const std::shared_ptr<VirtualMidiDevice> device;
};

// Takes everything and never answers; keeps what it got so tests can look.
class SilentMidiDevice : public VirtualMidiDevice
{
public:
    using VirtualMidiDevice::VirtualMidiDevice;

    void receiveFromSystem(const juce::uint8* data, int size) override;
    std::vector<juce::MemoryBlock> getReceived() const;
    bool waitForReceived(size_t count, int timeoutMs) const;

private:
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::vector<juce::MemoryBlock> received;
};

// Sends every message it gets straight back to its own input.
class EchoMidiDevice : public VirtualMidiDevice
{
public:
    explicit EchoMidiDevice(juce::String name) : VirtualMidiDevice(std::move(name), true, true) {}
    void receiveFromSystem(const juce::uint8* data, int size) override;
};
