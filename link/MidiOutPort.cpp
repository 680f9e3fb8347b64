#include "link/MidiOutPort.h"

#include <chrono>

namespace
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

void MidiOutPort::Device::sendSysExNow(const void* data, int size, int maxPieceSize)
{
    auto* bytes = static_cast<const juce::uint8*>(data);
    const int pieceSize = juce::jmax(1, maxPieceSize);
    for (int start = 0; start < size; start += pieceSize)
        sendMessageNow(juce::MidiMessage(bytes + start, juce::jmin(pieceSize, size - start)));
}

MidiOutPort::MidiOutPort(juce::MidiDeviceInfo info, std::unique_ptr<Device> d)
    : deviceInfo(std::move(info)), device(std::move(d))
{
}

MidiOutPort::~MidiOutPort()
{
    stopBackgroundThread();
}

void MidiOutPort::sendMessageNow(const juce::MidiMessage& message)
{
    std::lock_guard<std::mutex> s(sendLock);
    device->sendMessageNow(message);
}

void MidiOutPort::sendBlockOfMessagesNow(const juce::MidiBuffer& buffer)
{
    std::lock_guard<std::mutex> s(sendLock);
    for (const auto metadata : buffer) device->sendMessageNow(metadata.getMessage());
}

void MidiOutPort::sendSysExNow(const void* data, int size, int maxPieceSize)
{
    if (size <= 0) return;
    std::lock_guard<std::mutex> s(sendLock);
    device->sendSysExNow(data, size, maxPieceSize);
}

void MidiOutPort::sendBlockOfMessages(const juce::MidiBuffer& buffer, double millisecondCounterToStartAt,
                                      double samplesPerSecondForBuffer)
{
    // A rate that is not positive has no time scale: every event is due at the start.
    const double msPerSample = samplesPerSecondForBuffer > 0 ? 1000.0 / samplesPerSecondForBuffer : 0.0;
    {
        std::lock_guard<std::mutex> q(queueLock);
        for (const auto metadata : buffer)
            pending.emplace(millisecondCounterToStartAt + msPerSample * metadata.samplePosition,
                            metadata.getMessage());
    }
    wake.notify_all();
}

void MidiOutPort::sendDueMessagesNow()
{
    std::lock_guard<std::mutex> s(sendLock);
    for (;;)
    {
        std::unique_lock<std::mutex> q(queueLock);
        if (pending.empty() || pending.begin()->first > nowMs()) return;
        auto message = std::move(pending.begin()->second);
        pending.erase(pending.begin());
        q.unlock();
        device->sendMessageNow(message);
    }
}

void MidiOutPort::clearAllPendingMessages()
{
    std::lock_guard<std::mutex> q(queueLock);
    pending.clear();
}

int MidiOutPort::getNumPendingMessages() const
{
    std::lock_guard<std::mutex> q(queueLock);
    return static_cast<int>(pending.size());
}

void MidiOutPort::startBackgroundThread()
{
    std::lock_guard<std::mutex> c(threadControlLock);
    if (thread.joinable()) return;
    {
        std::lock_guard<std::mutex> q(queueLock);
        threadShouldExit = false;
    }
    thread = std::thread([this] { run(); });
    threadRunning = true;
}

void MidiOutPort::stopBackgroundThread()
{
    std::lock_guard<std::mutex> c(threadControlLock);
    if (!thread.joinable()) return;
    {
        std::lock_guard<std::mutex> q(queueLock);
        threadShouldExit = true;
    }
    wake.notify_all();
    thread.join();
    threadRunning = false;
}

void MidiOutPort::run()
{
    for (;;)
    {
        {
            std::unique_lock<std::mutex> q(queueLock);
            for (;;)
            {
                if (threadShouldExit) return;
                if (pending.empty())
                {
                    wake.wait(q);
                    continue;
                }
                const double wait = pending.begin()->first - nowMs();
                if (wait <= 0) break;
                wake.wait_for(q, std::chrono::microseconds(static_cast<long long>(wait * 1000.0) + 1));
            }
        }
        sendDueMessagesNow();
    }
}
