/*
 * Carries MIDI between the system and devices living in this process. Outgoing bytes reach a
 * device's receiveFromSystem on the sending thread; what a device sends back goes through
 * sendToSystem into the queue of each attached port, whose own thread runs the callback. Where
 * both locks are held, inputsLock is taken before the port's lock.
 */
#include "link/VirtualMidiDevice.h"

#include <algorithm>
#include <chrono>

VirtualMidiDevice::VirtualMidiDevice(juce::String n, bool hasIn, bool hasOut)
    : name(std::move(n)), input(hasIn), output(hasOut)
{
}

void VirtualMidiDevice::sendToSystem(const juce::MidiMessage& message)
{
    // Held across the pushes, so detach cannot return, and the port cannot be destroyed, while it
    // is in use here.
    std::lock_guard<std::mutex> l(inputsLock);
    for (auto* port : openInputs) port->push(message);
}

bool VirtualMidiDevice::inputsIdle()
{
    std::lock_guard<std::mutex> l(inputsLock);
    return std::all_of(openInputs.begin(), openInputs.end(), [](auto* port) { return port->isIdle(); });
}

void VirtualMidiDevice::attach(VirtualMidiInPort* port)
{
    std::lock_guard<std::mutex> l(inputsLock);
    openInputs.push_back(port);
}

void VirtualMidiDevice::detach(VirtualMidiInPort* port)
{
    std::lock_guard<std::mutex> l(inputsLock);
    openInputs.erase(std::remove(openInputs.begin(), openInputs.end(), port), openInputs.end());
}

// The base reads d before device takes it over, since bases are initialised before members. The
// thread starts in the body, once the lock, queue and flags it uses exist.
VirtualMidiInPort::VirtualMidiInPort(std::shared_ptr<VirtualMidiDevice> d, MidiInPortCallback* cb)
    : MidiInPort(d->getDeviceInfo(), cb), device(std::move(d))
{
    thread = std::thread([this] { run(); });
    device->attach(this);
}

VirtualMidiInPort::~VirtualMidiInPort()
{
    // Detached first, so no push arrives during shutdown. run checks quit before the queue, so
    // messages still waiting are dropped.
    device->detach(this);
    {
        std::lock_guard<std::mutex> l(lock);
        quit = true;
    }
    changed.notify_all();
    thread.join();
}

void VirtualMidiInPort::start()
{
    std::lock_guard<std::mutex> l(lock);
    // Needs no wake-up: the queue is empty while stopped, as stop clears it and push then refuses
    // messages.
    running = true;
}

void VirtualMidiInPort::stop()
{
    std::unique_lock<std::mutex> l(lock);
    running = false;
    queue.clear();
    // From inside the callback there is nothing to wait for.
    if (std::this_thread::get_id() == thread.get_id()) return;
    changed.wait(l, [this] { return !inCallback; });
}

void VirtualMidiInPort::push(const juce::MidiMessage& message)
{
    {
        std::lock_guard<std::mutex> l(lock);
        if (!running) return;
        queue.push_back(message);
        queue.back().setTimeStamp(juce::Time::getMillisecondCounterHiRes() * 0.001);
    }
    changed.notify_all();
}

bool VirtualMidiInPort::isIdle()
{
    std::lock_guard<std::mutex> l(lock);
    return queue.empty() && !inCallback;
}

void VirtualMidiInPort::run()
{
    std::unique_lock<std::mutex> l(lock);
    for (;;)
    {
        changed.wait(l, [this] { return quit || (running && !queue.empty()); });
        if (quit) return;
        auto message = std::move(queue.front());
        queue.pop_front();
        // Set under the same lock as the pop, so isIdle cannot report an undelivered message as
        // done. Unlocking for the call lets the callback use stop, or send to this port, without
        // deadlock.
        inCallback = true;
        l.unlock();
        callback->handleIncomingMidiMessage(this, message);
        l.lock();
        inCallback = false;
        changed.notify_all();
    }
}

VirtualMidiOutDevice::VirtualMidiOutDevice(std::shared_ptr<VirtualMidiDevice> d) : device(std::move(d)) {}

void VirtualMidiOutDevice::sendMessageNow(const juce::MidiMessage& message)
{
    device->receiveFromSystem(message.getRawData(), message.getRawDataSize());
}

void SilentMidiDevice::receiveFromSystem(const juce::uint8* data, int size)
{
    {
        std::lock_guard<std::mutex> l(lock);
        received.emplace_back(data, static_cast<size_t>(size));
    }
    changed.notify_all();
}

std::vector<juce::MemoryBlock> SilentMidiDevice::getReceived() const
{
    std::lock_guard<std::mutex> l(lock);
    return received;
}

bool SilentMidiDevice::waitForReceived(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> l(lock);
    // received only grows, so count is a total: with two blocks held, a count of 3 waits for one
    // more.
    return changed.wait_for(l, std::chrono::milliseconds(timeoutMs),
                            [&] { return received.size() >= count; });
}

void EchoMidiDevice::receiveFromSystem(const juce::uint8* data, int size)
{
    if (size > 0) sendToSystem(juce::MidiMessage(data, size));
}
