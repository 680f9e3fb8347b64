#include "link/MidiCntrState.h"

#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "base/PanelId.h"
#include "base/ParamRows.h"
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

bool MidiCntrState::ChannelBeingRead(int channel)
{
    if (channel < 0 || channel >= channels) return false;
    const juce::ScopedLock sl(stateLock);
    return channelRead == channel || channelsToRead.test(static_cast<size_t>(channel));
}

void MidiCntrState::TakeModeChosenLast(int mode)
{
    const juce::ScopedLock sl(stateLock);
    qn8.playingMode = mode == 2 ? 2 : 1;
    autoParam.SetValue(ParamRows::playingMode, qn8.playingMode);
}

void MidiCntrState::AskForTheChannels()
{
    channelsAsked = true;
    channelsToRead.set();
    ReadNextChannel();
}

void MidiCntrState::ReadChannelAfresh(int channel, int program)
{
    if (channel < 0 || channel >= channels) return;
    const juce::ScopedLock sl(stateLock);
    if (deviceUnknown || !MidiOutOpen()) return;
    const auto c = static_cast<size_t>(channel);
    programReadChosen[c] = StoredObjectAsk::IsUserId(program) ? program : 0;
    programBeforeRead[c] =
        programReadChosen[c] != 0 ? qn8.editBuffers[channel]->image.GetData() : juce::MemoryBlock();
    changedWhileRead.reset(c);
    channelsToRead.set(c);
    if (channelRead < 0) ReadNextChannel();
}

bool MidiCntrState::ReadsFromInstrument() const
{
    return channelsAsked && !wentOffLine && !deviceUnknown && MidiOutOpen();
}

bool MidiCntrState::ChosenProgramBeingRead(int channel, int program)
{
    if (channel < 0 || channel >= channels || program < 1) return false;
    const juce::ScopedLock sl(stateLock);
    return programReadChosen[static_cast<size_t>(channel)] == program && ChannelBeingRead(channel);
}

// The channel the window shows now goes before the others; in Program mode
// the setup is read once the first channel is.
void MidiCntrState::ReadNextChannel()
{
    if (channelRead >= 0 && !setupAsked) AskForTheSetup();
    channelRead = -1;
    const int shown = midiChannel - 1;
    if (shown >= 0 && shown < channels && channelsToRead.test(static_cast<size_t>(shown)))
        channelRead = shown;
    for (int c = 0; c < channels && channelRead < 0; ++c)
        if (channelsToRead.test(static_cast<size_t>(c))) channelRead = c;
    if (channelRead < 0) return;
    channelsToRead.reset(static_cast<size_t>(channelRead));
    qn8.editBuffers[channelRead]->BeginRefill();
    AskForChannelParts();
}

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
        if (!hadCommon && buffer.RefillHasCommon()) AskForChannelParts();
        return;
    }
    const auto c = static_cast<size_t>(channel);
    bufferProgram[c] = Get_CUR_PROGRAM(channel);
    const auto before = std::exchange(programBeforeRead[c], {});
    if (const int chosen = std::exchange(programReadChosen[c], 0);
        chosen == bufferProgram[c] && !changedWhileRead.test(c) && before != buffer.image.GetData())
        CorrectNote(ObjType::program, chosen, buffer.image.GetData());
    // The Common first: the rows that mirror the buffer follow it.
    road.Imported(SelType::programs, channel, ObjProgramEditClass::importedCommon);
    road.Imported(SelType::programs, channel, ObjProgramEditClass::importedOrgan);
    const int layers = ImageSplice::layerCount(buffer.image.imageBytes);
    for (int k = 0; k < layers; ++k) road.Imported(SelType::programs, channel, k);
    road.Imported(SelType::programs, channel, ObjProgramEditClass::importedInfo);
    road.Imported(SelType::programs, channel, ObjProgramEditClass::importedVpt);
    road.Imported(SelType::programs, channel, ObjProgramEditClass::importedArp);
    ReadNextChannel();
}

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
    }
    if (channelRead < 0 || channel != channelRead) return;
    auto& buffer = *qn8.editBuffers[channelRead];
    if (!buffer.Refilling()) return;
    buffer.EndRefill();
    nextChannelDue = true;
}

bool MidiCntrState::IsEmptyAnswer(const juce::Array<juce::uint8>& message, int channel)
{
    const auto read = PendingAnswers::Read(message.begin(), static_cast<size_t>(message.size()));
    return read.kind == PendingAnswers::Message::dump && read.key.type == OwnSysEx::BUFR_PROGRAM &&
           read.key.bank == channel && message.size() == OwnSysEx::dataIndex + 1;
}
