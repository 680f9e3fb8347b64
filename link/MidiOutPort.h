#pragma once

#include "link/MidiLine.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// An open MIDI output, as the port system hands it out. Everything sent
// through it waits on its MidiLine and leaves from its background thread at
// the line's pace: a message no sooner than the line has carried the one
// before it. Blocks timed for later join the line at their time (equal times
// in the order they were handed over). Stopping the background thread keeps
// whatever waits; it goes out once the thread runs again, or when the port
// closes: a port sends everything handed to it before it closes.
class MidiOutPort
{
public:
    // What a backend provides: the actual send of one message.
    class Device
    {
    public:
        virtual ~Device() = default;
        virtual void sendMessageNow(const juce::MidiMessage& message) = 0;
        // The largest piece of a long SysEx the device takes; by default the size
        // asked for. Devices that take a SysEx of any length take it whole.
        virtual int sysExPieceSize(int wanted) const { return wanted; }
    };

    MidiOutPort(juce::MidiDeviceInfo info, std::unique_ptr<Device> device);
    ~MidiOutPort();

    const juce::MidiDeviceInfo& getDeviceInfo() const noexcept { return deviceInfo; }
    const juce::String& getName() const noexcept { return deviceInfo.name; }
    const juce::String& getIdentifier() const noexcept { return deviceInfo.identifier; }

    // The block's events, in order, behind the timed messages already due.
    void sendBlockOfMessagesNow(const juce::MidiBuffer& buffer);
    // A SysEx, in pieces of at most maxPieceSize bytes (as the device allows)
    // that nothing else comes between.
    void sendSysEx(const void* data, int size, int maxPieceSize);
    // Times the buffer's events: an event at sample position p joins the line at
    // millisecondCounterToStartAt + 1000 * p / samplesPerSecondForBuffer.
    void sendBlockOfMessages(const juce::MidiBuffer& buffer, double millisecondCounterToStartAt,
                             double samplesPerSecondForBuffer);

    // Messages not yet sent, timed or on the line.
    int getNumPendingMessages() const;

    void startBackgroundThread();
    void stopBackgroundThread();
    bool isBackgroundThreadRunning() const noexcept { return threadRunning; }

    // Stops the background thread and sends everything still waiting, timed
    // messages included, at the line's pace on the caller's thread.
    void sendAllAndStop();

private:
    void run();
    // Moves the timed messages due by `now` to the line, a time's messages as one block.
    void moveDue(double now);
    // Sends the line's next message, the lock released meanwhile.
    void sendNext(std::unique_lock<std::mutex>& lock);

    const juce::MidiDeviceInfo deviceInfo;
    const std::unique_ptr<Device> device;

    mutable std::mutex queueLock;
    std::condition_variable wake;
    std::multimap<double, juce::MidiMessage> timed;
    MidiLine line;
    double lineFreeAt = 0.0;
    bool threadShouldExit = false;

    std::mutex threadControlLock;
    std::thread thread;
    std::atomic<bool> threadRunning{false};

    JUCE_DECLARE_NON_COPYABLE(MidiOutPort)
};
