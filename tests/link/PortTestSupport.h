#pragma once

#include "link/MidiCntrState.h"
#include "link/MidiInPort.h"
#include "link/MidiLine.h"
#include "link/MidiPortSystem.h"
#include "link/VirtualMidiDevice.h"
#include "sim/SimulatorPort.h"
#include "tests/ByteHelpers.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace porttest
{
using cqstest::blockOf;
using cqstest::Bytes;
using cqstest::bytesOf;
constexpr int timeoutMs = 10000;

inline Bytes sysEx(int size)
{
    Bytes b{0xF0};
    for (int i = 1; i < size - 1; ++i) b.push_back(i & 0x7F);
    b.push_back(0xF7);
    return b;
}

// The universal identity request, and the simulator's answer to it.
inline const Bytes identityRequest{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
inline const Bytes identityReply{0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x42, 0x00,
                                 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7};
// An own SysEx message that a test sends last: what the simulator received up
// to it holds all that was sent before.
inline const Bytes marker{0xF0, 0x07, 0x42, 0x01, 0x00, 0x33, 0xF7};

// The output port to the simulator, numbered as the ports are chosen (0: none).
inline int simulatorOutPort()
{
    return MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1;
}

// A central state whose output is the simulator's port.
inline std::unique_ptr<MidiCntrState> stateSendingToSimulator()
{
    auto state = std::make_unique<MidiCntrState>();
    state->midiOut = std::make_unique<MIDI_OUT_Control>();
    state->midiOut->Activate_Port(simulatorOutPort());
    return state;
}

// The simulator's answers, delivered to the callback from now on; null when
// its input cannot be opened.
inline std::unique_ptr<MidiInPort> openSimulatorInput(MidiInPortCallback& callback)
{
    auto input = MidiPortSystem::openInputDevice(
        MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName), &callback);
    if (input != nullptr) input->start();
    return input;
}

// Collects what an input delivers, with the thread and port it came from.
class Collector : public MidiInPortCallback
{
public:
    struct Received
    {
        Bytes bytes;
        std::thread::id thread;
        MidiInPort* source;
        double atMs;
    };

    void handleIncomingMidiMessage(MidiInPort* source, const juce::MidiMessage& message) override
    {
        {
            std::lock_guard<std::mutex> l(lock);
            received.push_back({bytesOf(message.getRawData(), static_cast<size_t>(message.getRawDataSize())),
                                std::this_thread::get_id(), source,
                                juce::Time::getMillisecondCounterHiRes()});
        }
        changed.notify_all();
    }

    bool waitFor(size_t count, int ms = timeoutMs)
    {
        std::unique_lock<std::mutex> l(lock);
        return changed.wait_for(l, std::chrono::milliseconds(ms), [&] { return received.size() >= count; });
    }

    std::vector<Received> get()
    {
        std::lock_guard<std::mutex> l(lock);
        return received;
    }

    std::vector<Bytes> getBytes()
    {
        std::vector<Bytes> v;
        for (auto& r : get()) v.push_back(r.bytes);
        return v;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Received> received;
};

// Sets the rate of every output line for as long as it lives.
class LineRate
{
public:
    explicit LineRate(double bytesPerSecond) { MidiLine::setBytesPerSecond(bytesPerSecond); }
    ~LineRate() { MidiLine::setBytesPerSecond(before); }

private:
    const double before = MidiLine::bytesPerSecond();
};

// A device that keeps each message it takes with the time it arrived, and
// hands it on (to the simulator, say) when given somewhere to.
class TimedDevice : public VirtualMidiDevice
{
public:
    using Forward = std::function<void(const juce::uint8* data, int size)>;

    struct Arrival
    {
        Bytes bytes;
        double atMs;
    };

    explicit TimedDevice(juce::String name, Forward f = {})
        : VirtualMidiDevice(std::move(name), false, true), forward(std::move(f))
    {
    }

    void receiveFromSystem(const juce::uint8* data, int size) override
    {
        const double at = juce::Time::getMillisecondCounterHiRes();
        {
            std::lock_guard<std::mutex> l(lock);
            arrivals.push_back({bytesOf(data, static_cast<size_t>(size)), at});
        }
        if (forward) forward(data, size);
        changed.notify_all();
    }

    std::vector<Arrival> get() const
    {
        std::lock_guard<std::mutex> l(lock);
        return arrivals;
    }

    bool waitForCount(size_t count, int ms = timeoutMs) const
    {
        std::unique_lock<std::mutex> l(lock);
        return changed.wait_for(l, std::chrono::milliseconds(ms), [&] { return arrivals.size() >= count; });
    }

private:
    const Forward forward;
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::vector<Arrival> arrivals;
};

// Each arrival that came sooner after the one before than the line takes to
// carry that one, described; empty when the line's pace held throughout.
inline std::vector<std::string> shortGaps(const std::vector<TimedDevice::Arrival>& arrivals)
{
    std::vector<std::string> shortOnes;
    for (size_t i = 1; i < arrivals.size(); ++i)
    {
        const double gap = arrivals[i].atMs - arrivals[i - 1].atMs;
        const double wire = MidiLine::wireMs(static_cast<int>(arrivals[i - 1].bytes.size()));
        if (gap < wire)
            shortOnes.push_back("message " + std::to_string(i) + " after " + std::to_string(gap) +
                                " ms, the one before takes " + std::to_string(wire) + " ms");
    }
    return shortOnes;
}

// Registers a device among the ports for as long as it lives.
template <typename Device> struct ScopedDevice
{
    explicit ScopedDevice(std::shared_ptr<Device> d, int position = -1) : device(std::move(d))
    {
        MidiPortSystem::addVirtualDevice(device, position);
    }
    ~ScopedDevice() { MidiPortSystem::removeVirtualDevice(device.get()); }
    std::shared_ptr<Device> device;
};

// An echo device among the ports while it lives: what leaves an output
// activated on it comes back on its input, collected in `received`.
class EchoLoop
{
public:
    ~EchoLoop()
    {
        if (input != nullptr) input->stop();
        input.reset();
        MidiPortSystem::removeVirtualDevice(device.get());
    }

    // Adds the device and starts its input; the output port number to activate.
    int open()
    {
        MidiPortSystem::addVirtualDevice(device);
        input = MidiPortSystem::openInputDevice(MidiPortSystem::getInputDevices().indexOf(name), &received);
        input->start();
        return MidiPortSystem::getOutputDevices().indexOf(name) + 1;
    }

    Collector received;

private:
    static constexpr const char* name = "Echo";
    std::shared_ptr<EchoMidiDevice> device = std::make_shared<EchoMidiDevice>(name);
    std::unique_ptr<MidiInPort> input;
};
} // namespace porttest
