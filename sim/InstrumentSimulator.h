#pragma once

#include "base/ObjType.h"
#include "base/QarAddress.h"
#include "base/SharedBytes.h"
#include "sim/MidiStreamParser.h"
#include "sim/SimMemory.h"

#include <juce_core/juce_core.h>

#include <array>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <thread>
#include <vector>

// A model of the instrument as far as the system needs one. It takes the bytes the
// system sends in pieces of any size, reassembles whole messages and answers them
// on a thread of its own, never on the sender's. Tests can make it misbehave.
class InstrumentSimulator
{
public:
    // Hands one message to the system; called on the simulator's thread.
    using Transmit = std::function<void(const juce::MemoryBlock& message)>;

    static constexpr juce::uint8 deviceId = 0x00;
    static constexpr int programType = ObjType::program;
    static constexpr int setupType = ObjType::setup;

    // One short command as it arrived: its type byte, the channel it names
    // (-1 for none) and its 14-bit number (-1 for none).
    struct ShortCommand
    {
        int type;
        int channel;
        int number;
        juce::MemoryBlock bytes;
    };

    // One whole seven-controller parameter edit.
    struct QarEdit
    {
        int channel, domain, part, block, item, param, value;
        bool operator==(const QarEdit&) const = default;
        QarAddress Address() const
        {
            const auto b = [](int v) { return static_cast<juce::uint8>(v); };
            return {b(channel), b(domain), b(part), b(block), b(item), b(param)};
        }
    };

    // Where the program edit buffer keeps the output gain and the output pan,
    // signed bytes; and where a layer keeps its level. The simulator applies
    // these edits and the others of the program editor's Common, FX and
    // layer controls.
    static constexpr int programLevelByte = 80;
    static constexpr int programPanByte = 83;
    static constexpr int layerLevelByte = 208;
    // The domain of a setup zone's parameters; the playing mode's address.
    static constexpr int zoneDomain = 5;
    static constexpr int playingModeDomain = 12;
    static constexpr int playingModeParam = 11;

    explicit InstrumentSimulator(Transmit transmit);
    ~InstrumentSimulator();

    // Bytes from the system, any piece of the stream. Returns at once.
    void receive(const void* data, size_t size);

    // Back to the power-on state: empty memory, no faults, nothing logged or queued.
    void reset();
    // Fills the memory as a new instrument leaves the factory: the factory
    // programs, setups and FX chains stored, program 1 in every channel's
    // edit buffer and setup 1 in the setup edit buffer. Earlier contents of
    // those places go.
    void seedFactoryBanks();
    // Starts from the factory memory with what the file kept of the last run
    // over it, and from now on keeps the memory in the file, written whole
    // after every change. A file that cannot be read is set aside under a
    // ".damaged" name and the factory memory stands. reset() stops keeping it.
    void keepMemoryIn(const juce::File& file);

    // Faults.
    void setSilent(bool shouldStaySilent);
    void setReplyDelayMs(int delayMs);
    // Held, everything to go out waits, in order, until released: a test
    // makes answers arrive late for sure, however fast the machine.
    void holdReplies(bool hold);
    // While held, lets the next count messages go out, in order: a test
    // hands over the held answers one by one, between steps of its own.
    void releaseHeld(int count);
    // Answers the next count messages, then stays silent; a negative count
    // answers everything again.
    void setStallAfter(int count);
    // Sends at the pace of a MIDI line of that many bytes a second, as the
    // instrument's output does: a message leaves no sooner than the one
    // before it has been carried. Not positive (as at power-on): at once.
    void setAnswerPace(double bytesPerSecond);
    // A refused object is answered as one the instrument holds but will not
    // give (a refusal of its own reason); one it lacks, as a bad type or ID.
    void setObjectRefused(int objectType, int objectId, bool refused);
    bool isObjectRefused(int objectType, int objectId) const;
    // The family and member codes the identity reply carries (low, high).
    void setIdentity(int familyLow, int familyHigh, int memberLow, int memberHigh);
    // Sends the bytes as one message, unasked, from the simulator's thread; even when silent.
    void sendUnrequested(const juce::MemoryBlock& bytes);

    // What arrived: each piece as it came, and the whole messages made from them.
    std::vector<juce::MemoryBlock> getReceivedPieces() const;
    std::vector<juce::MemoryBlock> getReceivedMessages() const;
    int getDiscardedSysExCount() const;
    // Short commands and parameter edits, in order of arrival; those of one
    // channel (0-15) alone.
    std::vector<ShortCommand> getShortCommands() const;
    std::vector<ShortCommand> getShortCommands(int channel) const;
    std::vector<QarEdit> getQarEdits() const;
    std::vector<QarEdit> getQarEdits(int channel) const;
    // Waits until at least count whole messages have been handled; false on time-out.
    bool waitForMessages(size_t count, int timeoutMs) const;
    // Waits until at least count messages have gone out to the system; false on time-out.
    bool waitForSent(size_t count, int timeoutMs) const;
    size_t getSentCount() const;
    // Nothing waits to be handled or sent, delayed answers included, and no answer is on its way out.
    bool isIdle() const;
    // The pieces taken and the messages sent so far: a change shows traffic in between.
    size_t getTrafficCount() const;

    // Reads or changes the memory under the simulator's lock.
    template <typename Fn> auto withMemory(Fn&& fn)
    {
        std::lock_guard<std::mutex> l(lock);
        return fn(memory);
    }
    // Changes the memory as the instrument's own panel does: the memory file
    // keeps the change, as it keeps the system's.
    template <typename Fn> void changeOnPanel(Fn&& fn)
    {
        std::lock_guard<std::mutex> l(lock);
        fn(memory);
        markChanged();
    }

private:
    struct Outgoing
    {
        double due;
        juce::MemoryBlock message;
    };

    void run();
    void handleMessage(const juce::MemoryBlock& message);
    void handleUniversalNonRealTime(const juce::MemoryBlock& message);
    void handleOwnMessage(int sysExType, const juce::MemoryBlock& message);
    void answerIdentityRequest();
    void selectProgram(const juce::MemoryBlock& message);
    void selectSetup(const juce::MemoryBlock& message);
    void changeChannel(const juce::MemoryBlock& message);
    // Store requests: an edit buffer becomes a stored object under a number.
    static bool isStoreRequest(const juce::MemoryBlock& message);
    void storeEditBuffer(const juce::MemoryBlock& message);
    void recordShortCommand(int type, const juce::MemoryBlock& message);
    void handleController(int channel, int controller, int value);
    void applyEdit(const QarEdit& edit);
    // A controller played on a channel moves the Virtual Parameters of the
    // channel's program that it is assigned to.
    void playController(int channel, int controller, int value);
    // Domains 1 and 2 into the channel's program edit buffer.
    void applyProgramEdit(const QarEdit& edit);
    // The section of a stored arpeggiator preset; empty when there is none.
    juce::MemoryBlock presetSection(int preset) const;
    // Domain 5, the zone as part: the zone-page fields (blocks 0 and 1), the
    // controller, switch and trigger-key entries (blocks 2 and 3, item = the
    // entry), the tempo (block 5) and the riff (block 6), into that zone of
    // the setup edit buffer.
    void applyZoneEdit(const QarEdit& edit);
    // Domains 4 and 6: the Base and FX blocks of the setup edit buffer;
    // false for other domains.
    bool applySetupEdit(const QarEdit& edit);

    // Edit-buffer dumps and the object protocol: requests are answered from
    // the edit buffers and stored objects, dumps are stored into the edit
    // buffers.
    void handleDumpMessage(int sysExType, const juce::MemoryBlock& message);
    void answerDumpRequest(int sysExType, int number, int bank, int sub, int index);
    void storeDump(int sysExType, int bank, int sub, int index, const juce::MemoryBlock& data);
    void handleObjectProtocol(const juce::MemoryBlock& message);
    // The program a dump request or dump names; nullptr when there is none.
    juce::MemoryBlock* programOf(int number, int bank);

    // The memory file: what changed is written after the messages at hand.
    void markChanged();
    void saveMemory(std::unique_lock<std::mutex>& held);

    // Queues an answer to the system; honours the silent and late faults.
    void reply(const juce::MemoryBlock& message);
    void queueOutgoing(double due, const juce::MemoryBlock& message);

    const Transmit transmit;

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::vector<juce::MemoryBlock> inbox;
    std::multimap<double, juce::MemoryBlock> outbox;
    MidiStreamParser parser;
    SimMemory memory;
    // The stored objects as the factory leaves them, in the factory's banks;
    // the memory file keeps only the others.
    std::shared_ptr<const std::map<std::pair<int, int>, std::span<const juce::uint8>>> factoryObjects;
    juce::File memoryFile;
    // The memory file's bytes as this simulator last read or wrote them, and
    // when (nanoseconds since 1970) it stored each object since: what another
    // instance stored into the file meanwhile is told apart from its own.
    SharedBytes memoryRead;
    std::map<std::pair<int, int>, juce::int64> storedAt;
    bool memoryChanged = false;
    // The last save of the memory failed.
    bool memoryUnsaved = false;
    // Held for a whole save of the memory, before the lock.
    std::mutex saving;

    bool silent = false;
    int replyDelayMs = 0;
    double answerPace = 0.0;
    // When the output line has carried everything queued so far.
    double lineFreeMs = 0.0;
    bool repliesHeld = false;
    int heldLetGo = 0;
    int repliesBeforeStall = -1;
    std::set<std::pair<int, int>> refusedObjects;
    std::array<juce::uint8, 4> identity{};

    // Per channel, the controllers of the edit being assembled; step counts
    // the controllers taken in their order, 0 when none is under way.
    struct Assembly
    {
        int step = 0;
        QarEdit edit{};
    };
    std::array<Assembly, SimMemory::numChannels> assemblies;
    std::vector<ShortCommand> shortCommands;
    std::vector<QarEdit> qarEdits;

    std::vector<juce::MemoryBlock> receivedPieces;
    std::vector<juce::MemoryBlock> receivedMessages;
    size_t sentCount = 0;
    bool transmitting = false;

    bool quit = false;
    std::thread thread;
};
