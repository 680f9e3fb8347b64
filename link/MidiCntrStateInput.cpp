#include "link/MidiCntrState.h"

#include "base/OwnSysEx.h"
#include "base/ParamRows.h"
#include "base/UniversalSysEx.h"
#include "link/MidiPortSystem.h"
#include "link/SettingsIni.h"
#include "protocol/FIFO_Class.h"

namespace
{
using APT = AutoParamTable;

constexpr juce::uint8 firstRealTime = 0xF8;
constexpr int masterVolpImport = 4;

constexpr int bankSelectLsb = 32;
constexpr int modWheel = 1;

bool isStatus(juce::uint8 b)
{
    return b >= 0x80;
}
} // namespace

void MidiCntrState::ActivatePorts()
{
    int in = 0, out = 0;
    {
        const juce::ScopedLock sl(stateLock);
        midiOut = std::make_unique<MIDI_OUT_Control>();
        in = SettingsStrings[SettingsIni::midiInPort].getIntValue();
        out = SettingsStrings[SettingsIni::midiOutPort].getIntValue();
    }
    Activate_MIDI_IN(in);
    Activate_MIDI_OUT(out);
    GetSyncModes();
    const juce::ScopedLock sl(stateLock);
    settingsAsStarted = SettingsStrings;
}

void MidiCntrState::Activate_MIDI_IN(int port)
{
    Deactivate_MIDI_IN(0);
    {
        // Another instrument may answer on the port chosen.
        const juce::ScopedLock sl(stateLock);
        seenSlots.ForgetAll();
    }
    if (port < 1) return;
    midiIn = MidiPortSystem::openInputDevice(port - 1, this);
    if (midiIn == nullptr) return;
    midiIn->start();
    midiInOpen = true;
}

void MidiCntrState::Deactivate_MIDI_IN(int)
{
    // Not under the lock: stopping waits for a running callback, which may be
    // waiting for it.
    if (midiIn != nullptr && midiInOpen) midiIn->stop();
    midiIn.reset();
    midiInOpen = false;
}

void MidiCntrState::Activate_MIDI_OUT(int port)
{
    // The input thread sends under the lock; a port must not change under a
    // SysEx that is going out in pieces.
    const juce::ScopedLock sl(stateLock);
    seenSlots.ForgetAll();
    if (midiOut != nullptr) midiOut->Activate_Port(port);
}

void MidiCntrState::handleIncomingMidiMessage(MidiInPort*, const juce::MidiMessage& message)
{
    const juce::ScopedLock sl(stateLock);
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (size < 1) return;

    // A new SysEx replaces an unfinished one; data bytes and F7 continue a
    // SysEx that arrived in pieces.
    if (data[0] == OwnSysEx::start ||
        ((!isStatus(data[0]) || data[0] == OwnSysEx::end) && !sysexBuffer.isEmpty()))
    {
        sysExHeard.fetch_add(1, std::memory_order_relaxed);
        appendSysEx(data, size);
        return;
    }
    if (!isStatus(data[0]) || data[0] == OwnSysEx::end) return;
    // Real-time bytes may come between the bytes of a SysEx and leave it be.
    if (data[0] >= firstRealTime) return;

    // Any other status byte ends an unfinished SysEx unheard.
    sysexBuffer.clearQuick();
    if (!routeChannelMessage(message) && message.isPitchWheel()) process_MIDI_PITCHBEND(message);
}

bool MidiCntrState::routeChannelMessage(const juce::MidiMessage& message)
{
    if (message.isNoteOn() || message.isNoteOff() || message.isAllNotesOff())
        process_MIDI_NOTES(message);
    else if (message.isController())
        process_MIDI_CONTROLLER(message);
    else if (message.isProgramChange())
        process_MIDI_PROGRAM(message);
    else
        return false;
    return true;
}

void MidiCntrState::handlePartialSysexMessage(MidiInPort*, const juce::uint8*, int, double)
{
    // The whole message follows through handleIncomingMidiMessage; an
    // unfinished one is never routed.
}

void MidiCntrState::appendSysEx(const juce::uint8* data, int size)
{
    for (int i = 0; i < size; ++i)
    {
        const juce::uint8 b = data[i];
        if (b >= firstRealTime) continue;
        if (b == OwnSysEx::start)
            sysexBuffer.clearQuick();
        else if (isStatus(b) && b != OwnSysEx::end)
        {
            sysexBuffer.clearQuick();
            return;
        }
        sysexBuffer.add(b);
        if (b == OwnSysEx::end)
        {
            juce::Array<juce::uint8> complete;
            complete.swapWith(sysexBuffer);
            MIDIExclRec(complete);
            return;
        }
    }
}

void MidiCntrState::process_MIDI_NOTES(const juce::MidiMessage& message)
{
    const juce::ScopedLock sl(stateLock);
    if (message.isAllNotesOff())
        noteFlags.fill(false);
    else if (message.isNoteOn())
        noteFlags.set(message.getNoteNumber(), true);
    else if (message.isNoteOff())
        noteFlags.set(message.getNoteNumber(), false);
}

void MidiCntrState::process_MIDI_CONTROLLER(const juce::MidiMessage& message)
{
    const int cc = message.getControllerNumber();
    const int ch = message.getChannel() - 1;
    const int v = message.getControllerValue();
    if (cc == 0 || ch < 0 || ch >= channels) return;
    const juce::ScopedLock sl(stateLock);
    if (cc == bankSelectLsb)
    {
        midiInBank.set(ch, static_cast<juce::uint8>(v));
        return;
    }
    if (cc != modWheel) PARAM_A_CHANGE(APT::CcRow(ch, cc), v, false, false, false, true);
    // The controller may have moved a Virtual Parameter of the channel's
    // program on the instrument.
    RereadChannel(ch, DumpSub::programVpt);
    AskAgain();
    Internal_UpdInt(DeviceCodes::midiController + (static_cast<juce::uint32>(ch) << 20) +
                    (static_cast<juce::uint32>(cc) << 7) + static_cast<juce::uint32>(v));
}

void MidiCntrState::process_MIDI_PROGRAM(const juce::MidiMessage& message)
{
    const int c = message.getChannel() - 1;
    if (c < 0 || c >= channels) return;
    const juce::ScopedLock sl(stateLock);
    midiInProgram.set(c, static_cast<juce::uint8>(message.getProgramChangeNumber()));
    EndChannelRead(c);
    AskAgain();
    Display_MIDI_PRG_NO(static_cast<juce::uint8>(c), get_MidiBankProgram(static_cast<juce::uint8>(c)));
}

void MidiCntrState::process_MIDI_PITCHBEND(const juce::MidiMessage& message)
{
    Internal_UpdInt(DeviceCodes::pitch + (static_cast<juce::uint32>(message.getChannel()) << 16) +
                    static_cast<juce::uint32>(message.getPitchWheelValue()));
}

void MidiCntrState::Display_MIDI_PRG_NO(juce::uint8 channel, int number)
{
    if (channel >= channels) return;
    const juce::ScopedLock sl(stateLock);
    PARAM_A_CHANGE(ParamRows::ChannelRow(channel, ParamRows::program), number, false, false, false, true);
    Internal_UpdInt(DeviceCodes::midiProgram + (static_cast<juce::uint32>(channel) << 20) +
                    static_cast<juce::uint32>(number));
}

int MidiCntrState::get_MidiBankProgram(juce::uint8 channel)
{
    const juce::ScopedLock sl(stateLock);
    return midiInBank[channel] * 128 + midiInProgram[channel];
}

void MidiCntrState::MIDIExclRec(juce::Array<juce::uint8> message)
{
    const juce::ScopedLock sl(stateLock);
    const int n = message.size();
    if (n >= 4 && message[3] == UniversalSysEx::generalInformation &&
        message[1] == UniversalSysEx::nonRealTime)
    {
        DeviceInq(message);
        // Only an instrument that answered is asked; an echo of the request is not.
        if (IsIdentityReply(message))
        {
            programSentSinceVolp.fill(false);
            SEND_velm_SYSEX(FIFO_Class::ASK_MASTER_VOLP());
            // What the window shows is read first: in Multi mode the setup,
            // in Program mode the channel.
            if (!setupAsked && qn8.playingMode == 2) AskForTheSetup();
            if (!channelsAsked)
                AskForTheChannels();
            else
                AskForChannelParts();
        }
        return;
    }
    if (n < 4 || message[2] != OwnSysEx::product1 || message[3] != OwnSysEx::product2) return;

    juce::MemoryBlock block(message.getRawDataPointer() + 1, static_cast<size_t>(n - 1));
    if (const int command = FIFO_Class::CommandOf(block);
        answersOwed > 0 && (command == FIFO_Class::IOI_INFO || command == FIFO_Class::IOI_NACK))
    {
        // The answer to an ask given up on: no later ask takes it for its own.
        --answersOwed;
        return;
    }
    // A transfer keeps the instrument's dumps from the model, but for the
    // answers to this side's reads of its edit buffers: dropped, they would
    // leave the read waiting for ever.
    if (receiveToFifo && !AwaitedDump(message))
    {
        qn8.fifo->RECEIVE_DATA(block);
        return;
    }
    // An answer from before a choice or an edit the instrument has since
    // taken would undo it here.
    if (!TakeAnswer(message)) return;
    const int reading = channelRead;
    if (reading >= 0 && IsEmptyAnswer(message, reading))
    {
        // The instrument's edit buffer holds no program: nor does this
        // side's, whatever the bank notes under the number it was told.
        auto& buffer = *qn8.editBuffers[reading];
        buffer.EndRefill();
        buffer.SetProgram({});
        const auto c = static_cast<size_t>(reading);
        bufferProgram[c] = 0;
        programReadChosen[c] = 0;
        programPlayedBefore[c] = 0;
        readEmpty.set(c);
        AnnounceChannel(reading);
        ReadNextChannel();
        return;
    }
    if (qn8.multiEdit->Refilling() && IsEmptySetupAnswer(message))
    {
        EndSetupReadEmpty();
        return;
    }
    const bool readingHadCommon = reading >= 0 && qn8.editBuffers[reading]->RefillHasCommon();

    // The master object's import code tells whether this message was a VolP
    // block the importer took; echoes and dropped dumps leave it alone.
    auto& master = *qn8.master;
    const int previousCode = master.ImportCode;
    master.ImportCode = 0;
    const bool refilling = qn8.multiEdit->Refilling();
    const int refillZones = qn8.multiEdit->RefillZones();
    const auto what = qn8.Receive(block);
    const int imported = master.ImportCode;
    if (imported == 0) master.ImportCode = previousCode;
    if (imported == masterVolpImport) Update_Master_VolP();
    // A part of an edit buffer the instrument sent takes the road's way to
    // the screens.
    if (what.part >= 0) road.Imported(what.selType, what.channel, what.part);
    if (refilling) FollowSetupRefill(refillZones);
    if (reading >= 0) FollowChannelRead(reading, readingHadCommon);
}

bool MidiCntrState::Filter_MIDI_to_HOST(const juce::MidiMessage& message)
{
    if (message.isSysEx()) return false;
    const juce::ScopedLock sl(stateLock);
    routeChannelMessage(message);
    return true;
}

void MidiCntrState::CC_MESSAGE(int channel, int cc, int value, bool send)
{
    if (channel < 0 || channel >= channels || cc < 2 || cc > 127 || cc == bankSelectLsb) return;
    APPLY_CHANGE(APT::CcRow(channel, cc), value, send);
}
