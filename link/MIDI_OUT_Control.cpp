/*
 * Turns channel messages, buffers and SysEx into sends on one output port. Channel messages are
 * built, checked and wrapped in a one-event buffer that goes through sendNow; timed buffers go
 * through sendBlock and SysEx goes to the port directly. Each of these last steps takes portLock
 * and tests open under it, so a port change cannot remove the port in the middle of a send.
 */
#include "link/MIDI_OUT_Control.h"

#include "link/MidiPortSystem.h"

namespace
{
double hiResNowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

bool isSendableChannel(int channel)
{
    // The cast turns a negative channel into a huge number, so one comparison refuses both ends:
    // -1 becomes 4294967295 and fails, while 0 to 16 pass.
    return static_cast<unsigned>(channel) <= 16u;
}

// Channel 0 goes out on channel 1, as the message factory would send it.
int wireChannel(int channel)
{
    // The message is built before sendChannelMessage can refuse its channel, so the number must
    // suit JUCE's factories even then: 20 is built on 16 and dropped afterwards.
    return juce::jlimit(1, 16, channel);
}
} // namespace

MIDI_OUT_Control::MIDI_OUT_Control() = default;

MIDI_OUT_Control::~MIDI_OUT_Control()
{
    Deactivate_Port(0);
}

void MIDI_OUT_Control::Activate_Port(int port)
{
    const juce::ScopedLock l(portLock);
    // The lock is re-entrant, so Deactivate_Port may take it again. The old port closes even when
    // the new number is below 1 or its device fails to open.
    Deactivate_Port(0);
    if (port < 1) return;
    output = MidiPortSystem::openOutputDevice(port - 1);
    if (output == nullptr) return;
    output->startBackgroundThread();
    // Set last, so a reader of the flag sees true only once the port exists and its thread was
    // started.
    open = true;
}

void MIDI_OUT_Control::Deactivate_Port(int)
{
    const juce::ScopedLock l(portLock);
    // Needs the device, so it has to come before the reset.
    if (open) output->sendAllAndStop();
    output.reset();
    open = false;
}

juce::String MIDI_OUT_Control::getPortName() const
{
    const juce::ScopedLock l(portLock);
    return open ? output->getName() : juce::String();
}

void MIDI_OUT_Control::sendNow(const juce::MidiBuffer& buffer)
{
    const juce::ScopedLock l(portLock);
    if (!open) return;
    output->sendBlockOfMessagesNow(buffer);
}

void MIDI_OUT_Control::sendBlock(const juce::MidiBuffer& buffer, double startMs, double samplesPerSecond)
{
    const juce::ScopedLock l(portLock);
    if (!open) return;
    output->sendBlockOfMessages(buffer, startMs, samplesPerSecond);
}

void MIDI_OUT_Control::sendMessage(const juce::MidiMessage& message)
{
    juce::MidiBuffer buffer;
    buffer.addEvent(message, 0);
    sendNow(buffer);
}

void MIDI_OUT_Control::sendChannelMessage(int channel, const juce::MidiMessage& message)
{
    if (isSendableChannel(channel)) sendMessage(message);
}

void MIDI_OUT_Control::Send_CC(int channel, int controller, int value)
{
    sendChannelMessage(channel, juce::MidiMessage::controllerEvent(wireChannel(channel), controller, value));
}

void MIDI_OUT_Control::Send_NoteOn(int channel, int note, juce::uint8 velocity)
{
    sendChannelMessage(channel, juce::MidiMessage::noteOn(wireChannel(channel), note & 127, velocity));
}

void MIDI_OUT_Control::Send_NoteOff(int channel, int note)
{
    sendChannelMessage(channel, juce::MidiMessage::noteOff(wireChannel(channel), note & 127, juce::uint8(0)));
}

void MIDI_OUT_Control::Send_PitchBend(int channel, int value)
{
    // Keeps the low 14 bits, so 16384 wraps to 0 and is not held at 16383.
    sendChannelMessage(channel, juce::MidiMessage::pitchWheel(wireChannel(channel), value & 0x3FFF));
}

void MIDI_OUT_Control::Send_AfterTouch(int channel, int note, int value)
{
    sendChannelMessage(channel,
                       juce::MidiMessage::aftertouchChange(wireChannel(channel), note & 127, value & 127));
}

void MIDI_OUT_Control::Send_ChannelPressure(int channel, int value)
{
    sendChannelMessage(channel, juce::MidiMessage::channelPressureChange(wireChannel(channel), value & 127));
}

void MIDI_OUT_Control::Send_PrCh(int channel, int program)
{
    if (program > 127) return;
    sendMessage(juce::MidiMessage::programChange(wireChannel(channel), program & 127));
}

void MIDI_OUT_Control::SEND_MIDI(const juce::MidiBuffer& buffer)
{
    sendNow(buffer);
}

void MIDI_OUT_Control::Send_BUFFER_AFTER(const juce::MidiBuffer& buffer, int delayMs, double samplesPerSecond)
{
    // The start is an absolute time on the high-resolution counter: a call at 5000 ms with a delay
    // of 20 passes 5020.
    sendBlock(buffer, hiResNowMs() + delayMs, samplesPerSecond);
}

void MIDI_OUT_Control::Send_SYSEX(juce::MemoryBlock message)
{
    const juce::ScopedLock l(portLock);
    if (!open) return;
    output->sendSysEx(message.getData(), static_cast<int>(message.getSize()), sysExPieceSize);
}

void MIDI_OUT_Control::Send_THRU(const juce::MidiMessage& message)
{
    if (message.isController())
    {
        const int cc = message.getControllerNumber();
        // In the MIDI standard 98 and 99 select an NRPN and 6 and 38 carry its data, so parameter
        // edits made of them are not passed through.
        if (cc == 6 || cc == 38 || cc == 98 || cc == 99) return;
    }
    sendMessage(message);
}

void MIDI_OUT_Control::Send_MESSAGE_AFTER(const juce::MidiMessage& message, int position, int delayMs,
                                          double samplesPerSecond)
{
    // Such a message goes at once, and delayMs plays no part.
    if (position <= 0)
    {
        sendMessage(message);
        return;
    }
    juce::MidiBuffer buffer;
    buffer.addEvent(message, position);
    sendBlock(buffer, hiResNowMs() + delayMs, samplesPerSecond);
}
