/*
 * Wraps outgoing messages in the instrument's SysEx frame: head with device id, masked body,
 * closing F7. SEND_velm_SYSEX replaces the first four bytes of a message that already has a head,
 * while SEND_VLM_SYSEX takes a bare body, as the short commands do. Both record the message with
 * NoteSent before handing it to the output.
 */
#include "link/MidiCntrState.h"

#include "base/OwnSysEx.h"

namespace
{
void putHead(juce::uint8* out, int deviceId)
{
    out[0] = OwnSysEx::start;
    out[1] = OwnSysEx::manufacturer;
    out[2] = OwnSysEx::product1;
    out[3] = OwnSysEx::product2;
    out[4] = static_cast<juce::uint8>(deviceId);
}

// Applied to the body alone, since the start and end bytes need the high bit that data bytes may
// not have.
void maskData(juce::uint8* data, size_t size)
{
    for (size_t i = 0; i < size; ++i) data[i] = OwnSysEx::dataByte(data[i]);
}
} // namespace

juce::MemoryBlock MidiCntrState::QHEAD() const
{
    juce::MemoryBlock head(OwnSysEx::headSize);
    putHead(static_cast<juce::uint8*>(head.getData()), deviceId);
    return head;
}

void MidiCntrState::SEND_velm_SYSEX(juce::MemoryBlock message)
{
    const size_t n = message.getSize();
    if (n < 4) return;
    const auto* in = static_cast<const juce::uint8*>(message.getData());

    // The caller's bytes from index 4 on follow the head; a closing F7 stays,
    // and is added when missing, so the message always ends where it should.
    const bool closed = n > 4 && in[n - 1] == OwnSysEx::end;
    // Ten bytes ending in F7 leave a body of 5. The n > 4 test above keeps a four-byte message
    // from taking this unsigned sum below zero.
    const size_t body = n - 4 - (closed ? 1 : 0);
    juce::MemoryBlock out(OwnSysEx::headSize + body + 1);
    auto* o = static_cast<juce::uint8*>(out.getData());
    putHead(o, deviceId);
    if (body > 0) std::memcpy(o + OwnSysEx::headSize, in + 4, body);
    maskData(o + OwnSysEx::headSize, body);
    o[out.getSize() - 1] = OwnSysEx::end;

    const juce::ScopedLock sl(stateLock);
    if (!MidiOutOpen()) return;
    // Must come before the send, which moves the block away.
    NoteSent(out);
    midiOut->Send_SYSEX(std::move(out));
    AskAgain();
}

void MidiCntrState::SEND_VLM_SYSEX(const juce::MemoryBlock& body)
{
    const size_t n = body.getSize();
    juce::MemoryBlock out(OwnSysEx::headSize + n + 1);
    auto* o = static_cast<juce::uint8*>(out.getData());
    putHead(o, deviceId);
    if (n > 0) std::memcpy(o + OwnSysEx::headSize, body.getData(), n);
    maskData(o + OwnSysEx::headSize, n);
    o[out.getSize() - 1] = OwnSysEx::end;

    const juce::ScopedLock sl(stateLock);
    if (!MidiOutOpen()) return;
    NoteSent(out);
    midiOut->Send_SYSEX(std::move(out));
    AskAgain();
}

void MidiCntrState::Vlm_Sysex_Command(int command)
{
    const juce::uint8 body[] = {OwnSysEx::dataByte(command)};
    SEND_VLM_SYSEX(juce::MemoryBlock(body, sizeof(body)));
}

// Sends only in playing mode 1. The lock is taken again inside SEND_VLM_SYSEX, which JUCE's
// re-entrant lock allows.
void MidiCntrState::COM_ChangeChannel(int channel)
{
    const juce::ScopedLock sl(stateLock);
    if (qn8.playingMode != 1) return;
    const juce::uint8 body[] = {OwnSysEx::CHANGE_CHANNEL, OwnSysEx::dataByte(channel)};
    SEND_VLM_SYSEX(juce::MemoryBlock(body, sizeof(body)));
}

void MidiCntrState::COM_GetChannel()
{
    Vlm_Sysex_Command(OwnSysEx::GET_CHANNEL);
}
