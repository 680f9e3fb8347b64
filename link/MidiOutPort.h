#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// An open MIDI output, as the port system hands it out: messages sent at once, and
// blocks of messages that a background thread sends at their time. Blocks wait in
// time order (equal times in the order they were handed over). Stopping the
// background thread keeps the waiting blocks; they go out once it runs again.
class MidiOutPort
{
public:
    // What a backend provides: the actual send of one message.
    class Device
    {
    public:
        virtual ~Device() = default;
        virtual void sendMessageNow(const juce::MidiMessage& message) = 0;
        // A SysEx that must leave at once. By default it goes out in pieces of at most
        // maxPieceSize bytes; devices that take a SysEx of any length send it whole.
        virtual void sendSysExNow(const void* data, int size, int maxPieceSize);
    };

    MidiOutPort(juce::MidiDeviceInfo info, std::unique_ptr<Device> device);
    ~MidiOutPort();

    const juce::MidiDeviceInfo& getDeviceInfo() const noexcept { return deviceInfo; }
    const juce::String& getName() const noexcept { return deviceInfo.name; }
    const juce::String& getIdentifier() const noexcept { return deviceInfo.identifier; }

    void sendMessageNow(const juce::MidiMessage& message);
    void sendBlockOfMessagesNow(const juce::MidiBuffer& buffer);
    void sendSysExNow(const void* data, int size, int maxPieceSize);

    // Queues the buffer's events for the background thread: an event at sample position p
    // is due at millisecondCounterToStartAt + 1000 * p / samplesPerSecondForBuffer.
    void sendBlockOfMessages(const juce::MidiBuffer& buffer, double millisecondCounterToStartAt,
                             double samplesPerSecondForBuffer);

    // Sends every waiting message that is due by now, in order, on the caller's thread.
    void sendDueMessagesNow();
    void clearAllPendingMessages();
    int getNumPendingMessages() const;

    void startBackgroundThread();
    void stopBackgroundThread();
    bool isBackgroundThreadRunning() const noexcept { return threadRunning; }

private:
    void run();

    const juce::MidiDeviceInfo deviceInfo;
    const std::unique_ptr<Device> device;

    // Lock order: sendLock, then queueLock. sendLock keeps sends from two threads in order.
    std::mutex sendLock;
    mutable std::mutex queueLock;
    std::condition_variable wake;
    std::multimap<double, juce::MidiMessage> pending;
    bool threadShouldExit = false;

    std::mutex threadControlLock;
    std::thread thread;
    std::atomic<bool> threadRunning{false};

    JUCE_DECLARE_NON_COPYABLE(MidiOutPort)
};
