#pragma once

#include "link/VirtualMidiDevice.h"
#include "sim/InstrumentSimulator.h"
#include "sim/MidiStreamParser.h"
#include "sim/SimulatorPort.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The simulator's port pair as every process on one application folder
// shares it, as a hardware instrument is one for every program: the first
// process that needs it runs the simulator on the folder's memory file and
// serves the others over a local socket; they reach it through it. When that
// process ends, the next one runs it from the memory file. Only the process
// that runs it reads and writes the memory file, and a lock file beside the
// socket makes sure there is never more than one. A process whose folder is
// deleted lets the socket and the lock go, so that a folder made since never
// reaches its simulator.
//
// Over the socket each whole MIDI message is one frame (its length, four
// bytes low first, then the bytes), so message boundaries are kept; the line's
// pace is the sending port's, as for the simulator's own pair. The simulator's
// answers reach every process, as a MIDI output reaches every program
// listening to it.
class SharedSimulator : public VirtualMidiDevice
{
public:
    // The name the saved port settings and the MIDI panel know it by.
    static constexpr const char* portName = SimulatorPort::portName;

    // The memory file and the socket; the lock file is the socket's name with
    // ".lock" after it. Starts reaching the simulator at once: what the system
    // sends meanwhile waits, in order, until it is reached.
    SharedSimulator(juce::File memoryFile, juce::File socket);
    ~SharedSimulator() override;

    void receiveFromSystem(const juce::uint8* data, int size) override;

    // Whether this process runs the simulator.
    bool runsSimulator() const noexcept { return running.load(); }
    // Whether the simulator is reached, run here or through the socket.
    bool reached() const noexcept { return connected.load() || running.load(); }

private:
    struct Peer;

    void run();
    bool tryToRun();
    void serve();
    void talkTo(int fd);
    // Hands one whole message on: to the simulator run here, to the one
    // reached through the socket, or to wait until one is.
    void pass(const juce::MemoryBlock& message);
    void answer(const juce::MemoryBlock& message);
    // Waits until the wake pipe rings or the time is up.
    void waitForWake(int timeoutMs);
    void wake();

    const juce::File memoryFile, socket;
    std::mutex parseLock;
    MidiStreamParser parser;

    // Guards the simulator's start, what waits to be sent and the peers'
    // output; never held while calling the simulator's owner back.
    std::mutex lock;
    std::unique_ptr<InstrumentSimulator> simulator;
    std::deque<juce::MemoryBlock> waiting;
    std::vector<std::shared_ptr<Peer>> peers;

    std::atomic<bool> running{false}, connected{false}, quit{false};
    int lockFd = -1;
    int wakeRead = -1, wakeWrite = -1;
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE(SharedSimulator)
};
