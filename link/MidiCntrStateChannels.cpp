/*
 * Fills this side's channel edit buffers from the instrument, one channel at a time.
 * ReadNextChannel picks a channel marked in channelsToRead, AskForChannelParts requests what its
 * buffer lacks, and FollowChannelRead, run after an incoming message, either waits for more or
 * ends the read and goes on to the next. A user program that was chosen is also checked against
 * what its slot on the instrument holds; while that is unknown the channel stays in doubt until
 * SettleChoice hears the outcome. The marks for this are shared with the input thread under
 * stateLock.
 */
#include "link/MidiCntrState.h"

#include "base/Notices.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "base/PanelId.h"
#include "base/ParamRows.h"
#include "link/EmptyChoiceCheck.h"
#include "link/StoredObjectAsk.h"
#include "model/ImageSplice.h"
#include "protocol/FIFO_Class.h"

#include <algorithm>
#include <utility>

namespace
{
// A dump request's number for an edit buffer.
constexpr int channelEditBuffer = 0;

double channelReadClockMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

bool MidiCntrState::ReadingChannels()
{
    const juce::ScopedLock sl(stateLock);
    return channelRead >= 0;
}

// Counts three stages as being read: under way, still queued, and read but waiting for
// SettleChoice to clear the doubt.
bool MidiCntrState::ChannelBeingRead(int channel)
{
    if (channel < 0 || channel >= channels) return false;
    const juce::ScopedLock sl(stateLock);
    const auto c = static_cast<size_t>(channel);
    return channelRead == channel || channelsToRead.test(c) || programInDoubt.test(c);
}

bool MidiCntrState::ReadingChoice(int channel)
{
    const juce::ScopedLock sl(stateLock);
    if (channel < 0) return SetupBeingRead() && setupReadChosen != 0;
    // ChannelBeingRead turns down a channel out of range first, so the index after it stays within
    // bounds.
    return ChannelBeingRead(channel) && programReadChosen[static_cast<size_t>(channel)] != 0;
}

void MidiCntrState::TakeModeChosenLast(int mode)
{
    const juce::ScopedLock sl(stateLock);
    qn8.playingMode = mode == 2 ? 2 : 1;
    autoParam.SetValue(ParamRows::playingMode, qn8.playingMode);
}

// Takes no lock itself; MIDIExclRec calls it with stateLock held. Once channelsAsked is set, a
// later identity reply only asks again for parts still missing.
void MidiCntrState::AskForTheChannels()
{
    channelsAsked = true;
    channelsToRead.set();
    ReadNextChannel();
}

void MidiCntrState::ReadChannelAfresh(int channel, int program, int played)
{
    if (channel < 0 || channel >= channels) return;
    const juce::ScopedLock sl(stateLock);
    if (deviceUnknown || !MidiOutOpen()) return;
    const auto c = static_cast<size_t>(channel);
    programReadChosen[c] = StoredObjectAsk::IsUserId(program) ? program : 0;
    // The image as it was before the read lets FollowChannelRead tell whether the read changed
    // anything. Without a user program chosen there is nothing to compare, so it stays empty.
    programBeforeRead[c] =
        programReadChosen[c] != 0 ? qn8.editBuffers[channel]->image.GetData() : juce::MemoryBlock();
    programPlayedBefore[c] = played;
    programInDoubt.reset(c);
    changedWhileRead.reset(c);
    // Asked alongside the read: the instrument keeps what it played when
    // told a number that stores nothing.
    if (programReadChosen[c] != 0 &&
        seenSlots.At(ObjType::program, program).holds != InstrumentSlots::Holds::object)
        CheckChoice(ObjType::program, program, channel, played);
    // With another read under way the mark alone is enough: the end of that read calls
    // ReadNextChannel, which finds it.
    channelsToRead.set(c);
    if (channelRead < 0) ReadNextChannel();
}

void MidiCntrState::ReadWhatChannelHolds(int channel)
{
    if (channel < 0 || channel >= channels) return;
    const juce::ScopedLock sl(stateLock);
    if (deviceUnknown || !MidiOutOpen()) return;
    // Every program this side sent went before this ask: the block names
    // what the instrument plays now.
    programSentSinceVolp.fill(false);
    SEND_velm_SYSEX(FIFO_Class::ASK_MASTER_VOLP());
    // A read under way began before the ask: the channel is read once more.
    channelsToRead.set(static_cast<size_t>(channel));
    // Puts this channel ahead of the one the window shows, but a read already under way is
    // finished first.
    channelAwaited = channel;
    if (channelRead < 0) ReadNextChannel();
}

bool MidiCntrState::ReadsFromInstrument() const
{
    return channelsAsked && !wentOffLine && !deviceUnknown && MidiOutOpen();
}

// True where the bank's note must not stand for the channel: its edit buffer on the instrument was
// found empty, or this very program was chosen and its read is not settled.
bool MidiCntrState::BankNoteHidden(int channel, int program)
{
    if (channel < 0 || channel >= channels || program < 1) return false;
    const juce::ScopedLock sl(stateLock);
    const auto c = static_cast<size_t>(channel);
    if (readEmpty.test(c)) return true;
    return programReadChosen[c] == program && ChannelBeingRead(channel);
}

// The channel a WRITE waits for, then the one the window shows, go before
// the others; in Program mode the setup is read once the first channel is.
void MidiCntrState::ReadNextChannel()
{
    // channelRead still names the channel just finished here, so this must come before the reset
    // to -1. On the very first call it is -1 and the setup waits.
    if (channelRead >= 0 && !setupAsked) AskForTheSetup();
    channelRead = -1;
    // midiChannel counts from 1. With channelAwaited 5 and midiChannel 3 the order tried is 5, 2,
    // then the lowest marked channel from 0. The exchange makes the precedence last for one pick
    // only.
    for (const int first : {std::exchange(channelAwaited, -1), midiChannel - 1})
        if (channelRead < 0 && first >= 0 && first < channels &&
            channelsToRead.test(static_cast<size_t>(first)))
            channelRead = first;
    for (int c = 0; c < channels && channelRead < 0; ++c)
        if (channelsToRead.test(static_cast<size_t>(c))) channelRead = c;
    if (channelRead < 0) return;
    // Cleared before the asking, so a mark set again during the read means a second read.
    // BeginRefill must also come first, since the asks are drawn from what the refill lacks.
    channelsToRead.reset(static_cast<size_t>(channelRead));
    qn8.editBuffers[channelRead]->BeginRefill();
    AskForChannelParts();
}

// Can be called repeatedly during one read: a part whose answer is still awaited is not requested
// twice.
void MidiCntrState::AskForChannelParts()
{
    if (channelRead < 0) return;
    const int channel = channelRead;
    for (const auto& part : qn8.editBuffers[channel]->RefillMissing())
        if (!pendingAnswers.Awaits({OwnSysEx::BUFR_PROGRAM, channel, part.sub, part.index},
                                   channelReadClockMs()))
            SEND_velm_SYSEX(FIFO_Class::DUMP_REQUEST(channelEditBuffer, OwnSysEx::BUFR_PROGRAM, channel,
                                                     part.sub, part.index));
}

void MidiCntrState::FollowChannelRead(int channel, bool hadCommon)
{
    if (channel != channelRead) return;
    const auto& buffer = *qn8.editBuffers[channel];
    if (buffer.Refilling())
    {
        // hadCommon tells the state before this message, so only the message that brought the
        // Common sets off a new round of asks, for what RefillMissing names from then on.
        if (!hadCommon && buffer.RefillHasCommon()) AskForChannelParts();
        return;
    }
    const auto c = static_cast<size_t>(channel);
    readEmpty.reset(c);
    bufferProgram[c] = Get_CUR_PROGRAM(channel);
    // The exchanges empty the notes of this read, so none of them leaks into the channel's next
    // one. The branch for an unknown slot puts the choice back.
    const auto before = std::exchange(programBeforeRead[c], {});
    const int played = std::exchange(programPlayedBefore[c], 0);
    const int chosen = std::exchange(programReadChosen[c], 0);
    if (chosen == bufferProgram[c])
    {
        const auto read = buffer.image.GetData();
        const bool changed = before != read;
        switch (seenSlots.At(ObjType::program, chosen).holds)
        {
        case InstrumentSlots::Holds::object:
            // What was read may correct the bank's note only if nothing touched the buffer
            // meanwhile; an edited buffer is no longer what the slot stores.
            if (!changedWhileRead.test(c) && ReadIsStored(ObjType::program, chosen, changed, read))
                CorrectNote(ObjType::program, chosen, read);
            break;
        case InstrumentSlots::Holds::nothing:
            TakeBack(ObjType::program, chosen, channel, played);
            break;
        case InstrumentSlots::Holds::unknown:
            // What the read brought may be what the channel played before:
            // the screens wait for the instrument's word of the slot.
            programReadChosen[c] = chosen;
            bufferProgram[c] = 0;
            programReadChanged.set(c, changed);
            programInDoubt.set(c);
            CheckChoice(ObjType::program, chosen, channel, played);
            // The other channels are read on while this one is in doubt. It is not announced here;
            // SettleChoice does that.
            ReadNextChannel();
            return;
        }
    }
    AnnounceChannel(channel);
    ReadNextChannel();
}

// The mark is set even when the channel is not being read, because SettleChoice looks at it later.
// Missing parts are only queued in partsToAskAgain, without doubles; process_MIDI_CONTROLLER, for
// one, calls AskAgain afterwards.
void MidiCntrState::RereadChannel(int channel, int sub)
{
    if (channel == PendingAnswers::anyBank)
        changedWhileRead.set();
    else if (channel >= 0 && channel < channels)
        changedWhileRead.set(static_cast<size_t>(channel));
    if (channelRead < 0 || (channel != PendingAnswers::anyBank && channel != channelRead)) return;
    auto& buffer = *qn8.editBuffers[channelRead];
    if (!buffer.Refilling()) return;
    buffer.RestartRefill(sub);
    for (const auto& part : buffer.RefillMissing())
    {
        const PendingAnswers::Key key{OwnSysEx::BUFR_PROGRAM, channelRead, part.sub, part.index};
        if (!pendingAnswers.Awaits(key, channelReadClockMs()) &&
            std::find(partsToAskAgain.begin(), partsToAskAgain.end(), key) == partsToAskAgain.end())
            partsToAskAgain.push_back(key);
    }
}

void MidiCntrState::EndChannelRead(int channel)
{
    // A channel not read yet need not be.
    if (channel >= 0 && channel < channels)
    {
        channelsToRead.reset(static_cast<size_t>(channel));
        programReadChosen[static_cast<size_t>(channel)] = 0;
        programInDoubt.reset(static_cast<size_t>(channel));
    }
    // The first test matters when channel is -1, which would otherwise equal an idle channelRead.
    if (channelRead < 0 || channel != channelRead) return;
    auto& buffer = *qn8.editBuffers[channelRead];
    if (!buffer.Refilling()) return;
    buffer.EndRefill();
    nextChannelDue = true;
}

// An empty dump has just its closing byte where the data would begin, hence a size of dataIndex +
// 1.
bool MidiCntrState::IsEmptyAnswer(const juce::Array<juce::uint8>& message, int channel)
{
    const auto read = PendingAnswers::Read(message.begin(), static_cast<size_t>(message.size()));
    return read.kind == PendingAnswers::Message::dump && read.key.type == OwnSysEx::BUFR_PROGRAM &&
           read.key.bank == channel && message.size() == OwnSysEx::dataIndex + 1;
}

void MidiCntrState::CheckChoice(int type, int id, int channel, int played)
{
    if (choiceCheck != nullptr) choiceCheck->Check({type, id, channel, played});
}

void MidiCntrState::SettleChoice(int type, int id, int channel, int played, bool empty)
{
    const juce::ScopedLock sl(stateLock);
    // A choice whose read is under way is settled at the read's end; one a
    // later choice or read took on, not at all.
    if (type == ObjType::program)
    {
        if (channel < 0 || channel >= channels) return;
        const auto c = static_cast<size_t>(channel);
        // Drops a late answer: if another program was chosen since the check was sent, the ids
        // differ and the newer choice stays untouched.
        if (!programInDoubt.test(c) || programReadChosen[c] != id) return;
        programInDoubt.reset(c);
        programReadChosen[c] = 0;
        // Set before TakeBack, which replaces it with the program played before when the slot
        // turns out empty.
        bufferProgram[c] = id;
        if (empty)
            TakeBack(type, id, channel, played);
        else if (const auto read = qn8.editBuffers[channel]->image.GetData();
                 !changedWhileRead.test(c) && ReadIsStored(type, id, programReadChanged.test(c), read))
            CorrectNote(type, id, read);
        AnnounceChannel(channel);
        return;
    }
    if (setupInDoubt == 0 || std::exchange(setupInDoubt, 0) != id) return;
    bufferSetup = id;
    if (empty)
        TakeBack(type, id, channel, played);
    else if (const auto read = qn8.multiEdit->image.GetData();
             !setupChangedWhileRead && ReadIsStored(type, id, setupReadChanged, read))
        CorrectNote(type, id, read);
    road.AnnounceSetup();
}

void MidiCntrState::TakeBack(int type, int id, int channel, int played)
{
    const bool program = type == ObjType::program;
    const int row = program ? ParamRows::ChannelRow(channel, ParamRows::program) : ParamRows::setup;
    // Does nothing if no earlier number is known, or if the row has moved on from id, so a newer
    // choice is not undone.
    if (played < 1 || autoParam.Value(row) != id) return;
    // The instrument plays on what it played: so do the screens.
    autoParam.SetValue(row, played);
    if (program)
    {
        loadedProgram.set(channel, played);
        bufferProgram[static_cast<size_t>(channel)] = played;
    }
    else
        bufferSetup = played;
    Queue_Param(row, played);
    const auto noun = juce::String(program ? "program " : "setup ") + juce::String(id);
    // Shared by Withdraw and Tell, so a repeated choice replaces its own notice. For program 300
    // on channel index 0 the subject is "empty program 300" and the text names channel 1.
    const juce::String subject = "empty " + noun;
    Notices::Withdraw(subject);
    Notices::Tell(
        "No " + noun + " on the instrument: " +
            (program ? "channel " + juce::String(channel + 1) + " plays" : juce::String("it plays")) +
            " on what it played",
        subject);
}

// Callers settle bufferProgram before they come here.
void MidiCntrState::AnnounceChannel(int channel)
{
    const auto& buffer = *qn8.editBuffers[channel];
    // The Common first: the rows that mirror the buffer follow it.
    road.Imported(SelType::programs, channel, ObjProgramEditClass::importedCommon);
    road.Imported(SelType::programs, channel, ObjProgramEditClass::importedOrgan);
    const int layers = ImageSplice::layerCount(buffer.image.imageBytes);
    for (int k = 0; k < layers; ++k) road.Imported(SelType::programs, channel, k);
    road.Imported(SelType::programs, channel, ObjProgramEditClass::importedInfo);
    road.Imported(SelType::programs, channel, ObjProgramEditClass::importedVpt);
    road.Imported(SelType::programs, channel, ObjProgramEditClass::importedArp);
}
