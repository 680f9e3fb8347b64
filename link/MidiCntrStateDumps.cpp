#include "link/MidiCntrState.h"

#include "base/OwnSysEx.h"

namespace
{
// Name and Common end here; an edit buffer shorter holds no program.
constexpr int commonEnd = 158;
} // namespace

bool MidiCntrState::SendProgramPart(int ch, int sub, const juce::MemoryBlock& data, int mode)
{
    if (data.isEmpty()) return false;
    juce::MemoryBlock message;
    QN8Class::Dump_Print(0, OwnSysEx::BUFR_PROGRAM, ch, sub, 0, data, mode, message);
    SEND_velm_SYSEX(message);
    return true;
}

void MidiCntrState::Write_PROGRAM_INFOVPT(int, int ch, const juce::String&)
{
    const juce::ScopedLock sl(stateLock);
    if (ch < 0 || ch >= channels) return;
    const auto& buffer = *qn8.editBuffers[ch];
    const int size = buffer.image.GetSize();
    if (size < commonEnd) return;

    // INFO and VPT go only when the image holds them whole.
    juce::MemoryBlock part;
    if (size >= buffer.OF_VPS())
    {
        buffer.GetINFO(part, false);
        SendProgramPart(ch, DumpSub::programInfo, part, OwnSysEx::moreToFollow);
    }
    if (size >= buffer.OF_VPS() + buffer.Len_VPS())
    {
        buffer.GetVPT(part, false);
        SendProgramPart(ch, DumpSub::programVpt, part, OwnSysEx::moreToFollow);
    }
    // The Common last, so the instrument takes the program as whole.
    buffer.GetCommon(part);
    juce::MemoryBlock name;
    buffer.getObjName(name);
    part.append(name.getData(), name.getSize());
    SendProgramPart(ch, DumpSub::programCommon, part, OwnSysEx::lastPart);
}

void MidiCntrState::Send_PROGRAM_INFO(int id, int ch, int mode)
{
    const juce::ScopedLock sl(stateLock);
    if (id >= 1 || ch < 0 || ch >= channels) return;
    const auto& buffer = *qn8.editBuffers[ch];
    if (buffer.image.GetSize() < buffer.OF_VPS()) return;
    juce::MemoryBlock info;
    buffer.GetINFO(info, false);
    SendProgramPart(ch, DumpSub::programInfo, info, mode);
}
