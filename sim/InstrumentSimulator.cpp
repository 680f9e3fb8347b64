/*
 * Acts as the instrument at the far end of a MIDI link. Callers put raw bytes into the inbox
 * through receive; the simulator's own thread parses them, changes the simulated memory and queues
 * answers by due time in the outbox, from which it transmits them. One mutex guards the queues,
 * the logs, the memory and the test settings, and the condition variable `changed` wakes both the
 * thread and the waiting callers. The setters shape the answers: silence, delay, pace, hold and
 * stall.
 */
#include "sim/InstrumentSimulator.h"

#include "base/ImageBytes.h"
#include "base/IoiBytes.h"
#include "base/OwnSysEx.h"
#include "base/UnsavedFiles.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace
{
using IoiBytes::byteAt;
using IoiBytes::sizeOf;

constexpr juce::uint8 ownHead[] = {0xF0, 0x07, 0x42, 0x01};
// The type follows the four head bytes and the device id.
constexpr int ownTypeIndex = 5;
// Family 0x0042, member 0x0001: low, high, low, high.
constexpr std::array<juce::uint8, 4> ownIdentity{0x42, 0x00, 0x01, 0x00};

// The controllers of one parameter edit, in the order they come.
constexpr int qarControllers[] = {110, 111, 112, 113, 114, 118, 119};
// Must equal the number of entries in qarControllers, since a.step indexes that array.
constexpr int qarSteps = 7;

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

bool isSysEx(const juce::MemoryBlock& m)
{
    // The size is tested first, so both byte reads stay inside the message.
    return m.getSize() >= 2 && byteAt(m, 0) == 0xF0 && byteAt(m, sizeOf(m) - 1) == 0xF7;
}
} // namespace

InstrumentSimulator::InstrumentSimulator(Transmit t)
    : transmit(std::move(t)), parser([this](const juce::MemoryBlock& m) { handleMessage(m); }),
      identity(ownIdentity)
{
    // Started in the body, when all members the thread uses have been constructed.
    thread = std::thread([this] { run(); });
}

InstrumentSimulator::~InstrumentSimulator()
{
    {
        std::lock_guard<std::mutex> l(lock);
        // Set under the lock, so the thread cannot test quit and then fall asleep just after
        // missing the notification.
        quit = true;
    }
    changed.notify_all();
    // From here on no other thread feeds the parser, so the rest of the inbox can be taken in
    // below. Answers that this produces stay in the outbox and are not sent.
    thread.join();
    {
        std::unique_lock<std::mutex> l(lock);
        // What reached the instrument before it went off is taken in, as the
        // hardware would: an ending application's last messages among them.
        for (auto& piece : std::exchange(inbox, {})) parser.feed(piece.getData(), piece.getSize());
        saveMemory(l);
    }
    UnsavedFiles::Forget(this);
}

void InstrumentSimulator::receive(const void* data, size_t size)
{
    if (size == 0) return;
    {
        std::lock_guard<std::mutex> l(lock);
        juce::MemoryBlock piece(data, size);
        // Logged as it arrived: a piece may hold part of a message or several. Whole messages are
        // logged later, by handleMessage.
        receivedPieces.push_back(piece);
        inbox.push_back(std::move(piece));
    }
    changed.notify_all();
}

void InstrumentSimulator::reset()
{
    // Called before the lock is taken, as the destructor calls it after letting the lock go.
    UnsavedFiles::Forget(this);
    std::lock_guard<std::mutex> l(lock);
    inbox.clear();
    outbox.clear();
    parser.reset();
    memory = SimMemory();
    memoryFile = juce::File();
    memoryRead.reset();
    storedAt.clear();
    memoryChanged = memoryUnsaved = false;
    silent = false;
    replyDelayMs = 0;
    answerPace = 0.0;
    lineFreeMs = 0.0;
    repliesHeld = false;
    heldLetGo = 0;
    // -1 means no limit on replies.
    repliesBeforeStall = -1;
    refusedObjects.clear();
    receivedPieces.clear();
    receivedMessages.clear();
    sentCount = 0;
    identity = ownIdentity;
    assemblies = {};
    shortCommands.clear();
    qarEdits.clear();
}

void InstrumentSimulator::setIdentity(int familyLow, int familyHigh, int memberLow, int memberHigh)
{
    std::lock_guard<std::mutex> l(lock);
    // Bytes inside a SysEx message must stay below 0x80; 0xC2 becomes 0x42.
    identity = {static_cast<juce::uint8>(familyLow & 0x7F), static_cast<juce::uint8>(familyHigh & 0x7F),
                static_cast<juce::uint8>(memberLow & 0x7F), static_cast<juce::uint8>(memberHigh & 0x7F)};
}

std::vector<InstrumentSimulator::ShortCommand> InstrumentSimulator::getShortCommands() const
{
    std::lock_guard<std::mutex> l(lock);
    return shortCommands;
}

std::vector<InstrumentSimulator::ShortCommand> InstrumentSimulator::getShortCommands(int channel) const
{
    std::vector<ShortCommand> list;
    // The other overload takes the lock, and std::mutex cannot be locked twice by one thread. So
    // no lock is held here, and a copy is filtered.
    for (auto& c : getShortCommands())
        if (c.channel == channel) list.push_back(c);
    return list;
}

std::vector<InstrumentSimulator::QarEdit> InstrumentSimulator::getQarEdits() const
{
    std::lock_guard<std::mutex> l(lock);
    return qarEdits;
}

std::vector<InstrumentSimulator::QarEdit> InstrumentSimulator::getQarEdits(int channel) const
{
    std::vector<QarEdit> list;
    // Filters a copy without holding the lock, for the same reason as getShortCommands.
    for (auto& e : getQarEdits())
        if (e.channel == channel) list.push_back(e);
    return list;
}

void InstrumentSimulator::setSilent(bool shouldStaySilent)
{
    std::lock_guard<std::mutex> l(lock);
    silent = shouldStaySilent;
}

void InstrumentSimulator::setReplyDelayMs(int delayMs)
{
    std::lock_guard<std::mutex> l(lock);
    replyDelayMs = std::max(0, delayMs);
}

void InstrumentSimulator::setAnswerPace(double bytesPerSecond)
{
    std::lock_guard<std::mutex> l(lock);
    // Zero or less turns pacing off; queueOutgoing tests for it before dividing.
    answerPace = bytesPerSecond;
}

void InstrumentSimulator::holdReplies(bool hold)
{
    {
        std::lock_guard<std::mutex> l(lock);
        repliesHeld = hold;
        // Each call starts the count again, so releases left over from an earlier hold do not
        // carry over.
        heldLetGo = 0;
    }
    changed.notify_all();
}

void InstrumentSimulator::releaseHeld(int count)
{
    {
        std::lock_guard<std::mutex> l(lock);
        // Releases add up: 2 and then 3 let five messages go. A negative count changes nothing.
        heldLetGo += std::max(0, count);
    }
    changed.notify_all();
}

void InstrumentSimulator::setStallAfter(int count)
{
    std::lock_guard<std::mutex> l(lock);
    // With 0 no reply is queued any more, with 3 three more are, and -1 lifts the limit.
    repliesBeforeStall = std::max(-1, count);
}

void InstrumentSimulator::setObjectRefused(int objectType, int objectId, bool refused)
{
    std::lock_guard<std::mutex> l(lock);
    if (refused)
        refusedObjects.insert({objectType, objectId});
    else
        refusedObjects.erase({objectType, objectId});
}

bool InstrumentSimulator::isObjectRefused(int objectType, int objectId) const
{
    std::lock_guard<std::mutex> l(lock);
    return refusedObjects.count({objectType, objectId}) > 0;
}

// Goes straight to queueOutgoing, past reply: silence, stall and reply delay do not touch these
// bytes, while pace and hold still do.
void InstrumentSimulator::sendUnrequested(const juce::MemoryBlock& bytes)
{
    if (bytes.isEmpty()) return;
    {
        std::lock_guard<std::mutex> l(lock);
        queueOutgoing(nowMs(), bytes);
    }
    changed.notify_all();
}

std::vector<juce::MemoryBlock> InstrumentSimulator::getReceivedPieces() const
{
    std::lock_guard<std::mutex> l(lock);
    return receivedPieces;
}

std::vector<juce::MemoryBlock> InstrumentSimulator::getReceivedMessages() const
{
    std::lock_guard<std::mutex> l(lock);
    return receivedMessages;
}

int InstrumentSimulator::getDiscardedSysExCount() const
{
    std::lock_guard<std::mutex> l(lock);
    return parser.getDiscardedSysExCount();
}

bool InstrumentSimulator::waitForMessages(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> l(lock);
    // Returns true at once if enough messages are already logged, and false if the time runs out
    // first. The condition is tested again at each wake-up, since `changed` is also notified for
    // other events.
    return changed.wait_for(l, std::chrono::milliseconds(timeoutMs),
                            [&] { return receivedMessages.size() >= count; });
}

bool InstrumentSimulator::waitForSent(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> l(lock);
    // A message counts as sent only after transmit has returned.
    return changed.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return sentCount >= count; });
}

size_t InstrumentSimulator::getSentCount() const
{
    std::lock_guard<std::mutex> l(lock);
    return sentCount;
}

bool InstrumentSimulator::isIdle() const
{
    std::lock_guard<std::mutex> l(lock);
    // A message being transmitted has already left the outbox, so without the flag the simulator
    // would look idle too early.
    return inbox.empty() && outbox.empty() && !transmitting;
}

size_t InstrumentSimulator::getTrafficCount() const
{
    std::lock_guard<std::mutex> l(lock);
    // Adds pieces received, not parsed messages, to messages sent; an unchanged sum means no new
    // traffic unless reset was called in between.
    return receivedPieces.size() + sentCount;
}

void InstrumentSimulator::queueOutgoing(double due, const juce::MemoryBlock& message)
{
    // A paced message arrives once its last byte has.
    if (answerPace > 0.0)
    {
        // At 3125 bytes a second, 625 bytes take 200 ms. Two such messages due at 0 on a free line
        // arrive at 200 and 400, because the second waits for lineFreeMs.
        due = std::max(due, lineFreeMs) + 1000.0 * static_cast<double>(message.getSize()) / answerPace;
        lineFreeMs = due;
    }
    // Equal times keep their order: multimap inserts after the equal keys.
    outbox.emplace(due, message);
}

void InstrumentSimulator::reply(const juce::MemoryBlock& message)
{
    // Such replies are dropped, not kept for later. While silent, the stall count is not used up.
    if (silent || repliesBeforeStall == 0) return;
    if (repliesBeforeStall > 0) --repliesBeforeStall;
    queueOutgoing(nowMs() + replyDelayMs, message);
}

// Holds the lock except while waiting and transmitting. Input comes first: after each batch and
// each sent message the loop starts over, so new bytes are parsed before the next answer leaves.
void InstrumentSimulator::run()
{
    std::unique_lock<std::mutex> l(lock);
    while (!quit)
    {
        if (!inbox.empty())
        {
            auto pieces = std::move(inbox);
            // A moved-from container is valid but not certain to be empty, hence the clear.
            inbox.clear();
            for (auto& piece : pieces) parser.feed(piece.getData(), piece.getSize());
            // Saved once for a whole batch instead of after each message.
            if (memoryChanged) saveMemory(l);
            changed.notify_all();
            continue;
        }

        // While replies are held and none is released, the thread goes on to the plain wait below,
        // even if messages are due.
        if (!outbox.empty() && (!repliesHeld || heldLetGo > 0))
        {
            // The outbox is sorted by due time, so its first entry is the next to go.
            const double wait = outbox.begin()->first - nowMs();
            if (wait <= 0)
            {
                auto message = std::move(outbox.begin()->second);
                outbox.erase(outbox.begin());
                if (repliesHeld) --heldLetGo;
                transmitting = true;
                // Transmitting without the lock lets the receiving side call back into receive or
                // the getters without a deadlock.
                l.unlock();
                transmit(message);
                l.lock();
                transmitting = false;
                ++sentCount;
                changed.notify_all();
                continue;
            }
            // The cast cuts off fractions, so a microsecond is added: 0.0004 ms would otherwise be
            // a wait of 0. A notification ends the wait early, and the loop then looks at both
            // queues again.
            changed.wait_for(l, std::chrono::microseconds(static_cast<long long>(wait * 1000.0) + 1));
            continue;
        }

        // Needs no condition, because the loop checks everything again after each wake-up.
        changed.wait(l);
    }
}

// Runs on the simulator's thread with the lock held. Of the channel messages only the
// controllers are taken; the rest are logged.
void InstrumentSimulator::handleMessage(const juce::MemoryBlock& message)
{
    // Logged before any test, so messages the model ignores are found in the log too.
    receivedMessages.push_back(message);
    // A status byte 0xB0 to 0xBF is a control change with the channel in its low four bits: 0xB2
    // is channel index 2.
    if (message.getSize() == 3 && (byteAt(message, 0) & 0xF0) == 0xB0)
    {
        handleController(byteAt(message, 0) & 0x0F, byteAt(message, 1), byteAt(message, 2));
        return;
    }
    if (!isSysEx(message)) return;

    if (message.getSize() >= 4 && byteAt(message, 1) == 0x7E)
        handleUniversalNonRealTime(message);
    else if (message.getSize() > ownTypeIndex + 1 &&
             std::memcmp(message.getData(), ownHead, sizeof(ownHead)) == 0 && byteAt(message, 4) == deviceId)
        handleOwnMessage(byteAt(message, ownTypeIndex), message);
}

void InstrumentSimulator::handleUniversalNonRealTime(const juce::MemoryBlock& message)
{
    const auto device = byteAt(message, 2);
    // Universal messages are also taken for 0x7F, the call to all devices; own messages need the
    // exact device id.
    if (device != 0x7F && device != deviceId) return;

    // General Information: identity request.
    if (message.getSize() == 6 && byteAt(message, 3) == 0x06 && byteAt(message, 4) == 0x01)
        answerIdentityRequest();
}

// Own messages by their type byte; types the model does not know are ignored, as by the instrument.
void InstrumentSimulator::handleOwnMessage(int sysExType, const juce::MemoryBlock& message)
{
    // Tested before the switch, so a store request is not also handled under its type byte.
    if (isStoreRequest(message)) return storeEditBuffer(message);
    switch (sysExType)
    {
    case OwnSysEx::SETUP_SELECT:
        // Recorded before it is carried out, so a select the instrument then ignores still appears
        // in the list.
        recordShortCommand(sysExType, message);
        selectSetup(message);
        break;
    case OwnSysEx::PROGRAM_SELECT:
        recordShortCommand(sysExType, message);
        selectProgram(message);
        break;
    case OwnSysEx::GET_CHANNEL:
        // Only recorded: nothing is changed or answered in this case.
        recordShortCommand(sysExType, message);
        break;
    case OwnSysEx::CHANGE_CHANNEL:
        recordShortCommand(sysExType, message);
        changeChannel(message);
        break;
    case OwnSysEx::BUFR_PROGRAM:
    case OwnSysEx::BUFR_MASTER:
    case OwnSysEx::BUFR_SETUP:
    case OwnSysEx::BUFR_FXCHAIN:
        handleDumpMessage(sysExType, message);
        break;
    case OwnSysEx::OBJECT_PROTOCOL:
        handleObjectProtocol(message);
        break;
    default:
        break;
    }
}

// Fields are read only from a message of the command's own length.
void InstrumentSimulator::recordShortCommand(int type, const juce::MemoryBlock& message)
{
    // Channel and number stay -1 when the length is wrong or the command does not carry them.
    ShortCommand c{type, -1, -1, message};
    const auto size = message.getSize();
    if (type == 0x20 && size == 10)
    {
        c.channel = byteAt(message, 6);
        // Numbers come as two 7-bit halves: high 1 and low 2 give 1 * 128 + 2 = 130.
        c.number = byteAt(message, 7) * 128 + byteAt(message, 8);
    }
    else if (type == 0x11 && size == 9)
        c.number = byteAt(message, 6) * 128 + byteAt(message, 7);
    else if (type == 0x40 && size == 8)
        c.channel = byteAt(message, 6);
    shortCommands.push_back(std::move(c));
}

// An edit counts only when its seven controllers come in their order on one channel; any
// other controller of the set breaks it off, and controller 110 always starts a new one.
void InstrumentSimulator::handleController(int channel, int controller, int value)
{
    // Each channel has its own assembly, so edits interleaved on different channels do not disturb
    // one another.
    auto& a = assemblies[static_cast<size_t>(channel)];
    if (controller == qarControllers[0]) a.step = 0;
    // After 110 and 111 the next must be 112. If 113 comes instead the edit is dropped, and what
    // follows is ignored until the next 110. Controllers outside the set are played and leave a
    // half-built edit as it is.
    if (controller != qarControllers[a.step])
    {
        if (std::find(std::begin(qarControllers), std::end(qarControllers), controller) !=
            std::end(qarControllers))
            a.step = 0;
        else
            playController(channel, controller, value);
        return;
    }

    auto& e = a.edit;
    switch (a.step)
    {
    case 0:
        // Starts from a fresh edit, so no field of the previous one on this channel survives.
        e = {channel, value, 0, 0, 0, 0, 0};
        break;
    case 1:
        e.part = value;
        break;
    case 2:
        e.block = value;
        break;
    case 3:
        e.item = value;
        break;
    case 4:
        e.param = value;
        break;
    case 5:
        e.value = value * 128;
        break;
    default:
        // The two 7-bit halves are offset by 8192: 64 and 5 give 8192 + 5 - 8192 = 5, while 63 and
        // 127 give -1. The range is -8192 to 8191.
        e.value = e.value + value - 8192;
        break;
    }
    // Until the seventh controller has come, nothing is recorded or applied.
    if (++a.step < qarSteps) return;
    a.step = 0;
    qarEdits.push_back(e);
    applyEdit(e);
    markChanged();
}

// Every edit goes to the edit buffer its domain names; edits of addresses
// the instrument does not hold are only recorded.
void InstrumentSimulator::applyEdit(const QarEdit& e)
{
    // The tests run in a fixed order: applySetupEdit may claim the edit first, then zone and
    // playing mode are tried, and whatever is left goes to the program.
    if (applySetupEdit(e)) return;
    if (e.domain == zoneDomain) return applyZoneEdit(e);
    if (e.domain == playingModeDomain && e.param == playingModeParam)
    {
        memory.playingMode = e.value;
        return;
    }
    applyProgramEdit(e);
}

void InstrumentSimulator::answerIdentityRequest()
{
    // Manufacturer 07, the family and member codes, software revision 0.0.0.0.
    const juce::uint8 answer[] = {0xF0, 0x7E,        deviceId,    0x06,        0x02,
                                  0x07, identity[0], identity[1], identity[2], identity[3],
                                  0x00, 0x00,        0x00,        0x00,        0xF7};
    // Goes through reply, so a silent or stalled simulator does not identify itself either.
    reply(juce::MemoryBlock(answer, sizeof(answer)));
}

// F0 07 42 01 dev 20 ch progH progL F7: the stored program goes into the
// channel's edit buffer. A number that stores no program is ignored, as the
// instrument's panel cannot choose one: the channel keeps playing what it
// played, edits and all. The master VolP block names the channel's program.
void InstrumentSimulator::selectProgram(const juce::MemoryBlock& message)
{
    constexpr int volpSlot = 3, volpEntrySize = 8, volpProgramAt = 2, volpSize = 200;
    if (message.getSize() != 10) return;
    const int channel = byteAt(message, 6);
    const int program = byteAt(message, 7) * 128 + byteAt(message, 8);
    // The channel byte can be as high as 127, so it is checked before it is used as an index.
    if (channel >= SimMemory::numChannels) return;
    const auto it = memory.objects.find({programType, program});
    if (it == memory.objects.end()) return;
    memory.programEdit[static_cast<size_t>(channel)] = it->second;
    memory.channelProgram[static_cast<size_t>(channel)] = program;
    auto& volp = memory.master[volpSlot];
    // Grows a short block and zeroes the new part, so the write below stays inside it. Channel 5
    // is written at 5 * 8 + 2 = 42.
    if (volp.getSize() < static_cast<size_t>(volpSize)) volp.setSize(volpSize, true);
    ImageBytes::put16(volp, channel * volpEntrySize + volpProgramAt, program);
    markChanged();
}

// F0 07 42 01 dev 11 numH numL F7: the stored setup goes into the setup edit
// buffer; a number that stores no setup is ignored, the setup played kept.
void InstrumentSimulator::selectSetup(const juce::MemoryBlock& message)
{
    if (message.getSize() != 9) return;
    // High 2 and low 3 select setup 2 * 128 + 3 = 259.
    const int setup = byteAt(message, 6) * 128 + byteAt(message, 7);
    const auto it = memory.objects.find({setupType, setup});
    if (it == memory.objects.end()) return;
    memory.setupEdit = it->second;
    // Changes together with the edit buffer, so the number names the setup that was loaded last.
    memory.currentSetup = setup;
    markChanged();
}

// F0 07 42 01 dev 40 ch F7.
void InstrumentSimulator::changeChannel(const juce::MemoryBlock& message)
{
    if (message.getSize() != 8) return;
    const int channel = byteAt(message, 6);
    // A channel past the last one leaves the current channel as it was.
    if (channel < SimMemory::numChannels) memory.currentChannel = channel;
    markChanged();
}
