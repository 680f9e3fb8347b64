/*
 * Turns parameter edits and played events into MIDI for the instrument and, where asked, for the
 * host. Send_PARAM picks the message by the row's kind: a run of seven controllers built by
 * Send_QAR, a SysEx choice, or a plain controller. Fields that share a byte are merged in the
 * channel's edit buffer, so the whole byte goes out. An edit first marks the awaited dumps it
 * overtakes, and AskAgain requests those parts once the edit has been sent.
 */
#include "link/MidiCntrState.h"

#include "base/OwnSysEx.h"
#include "base/ParamRows.h"

namespace
{
constexpr int qarValueOffset = 8192;
constexpr int defaultTempo = 120;
constexpr int panController = 10;
constexpr int bankSelectLow = 32;
// One controller for each element of data in Send_QAR, in the same order: domain, part, block,
// item, param, then the high and low halves of the value.
constexpr juce::uint8 qarControllers[] = {110, 111, 112, 113, 114, 118, 119};

// The triples as one block of controllers; nothing for a channel above 15.
juce::MidiBuffer controllerBlock(const juce::Array<juce::uint8>& triples)
{
    juce::MidiBuffer block;
    for (int i = 0; i + 2 < triples.size(); i += 3)
    {
        const int channel = triples[i];
        if (channel > 15) return {};
        // JUCE counts channels from 1, the triples from 0. The events share position 0, where the
        // buffer keeps them in the order added, so the address still precedes the value.
        block.addEvent(juce::MidiMessage::controllerEvent(channel + 1, triples[i + 1], triples[i + 2]), 0);
    }
    return block;
}

int imageByte(const ObjProgramEditClass& buffer, int k)
{
    const auto& bytes = buffer.image.imageBytes;
    // A position past the end reads as 0, as does a negative k, which becomes a huge size_t.
    return static_cast<size_t>(k) < bytes.getSize() ? static_cast<juce::uint8>(bytes[static_cast<size_t>(k)])
                                                    : 0;
}

bool isNoteNumber(int v)
{
    return v >= 0 && v <= 127;
}

bool HoldsCommonBlock(const ObjProgramEditClass& buffer)
{
    return buffer.image.GetSize() > 157;
}

// The FX block's param and the image byte of a channel row that is a field
// of a shared byte: the Insert output of the flag byte, an Aux send and its
// pre/post switch; param -1 for any other row.
struct SharedByte
{
    int param, position;
};

// The pairs agree with what Check_QAR_Exceptions returns for block 5: param 0 with byte 108, 2
// with 111, 3 with 112. Changing one side alone would send different bytes to the same address.
SharedByte SharedByteOf(int k)
{
    switch (k)
    {
    case ParamRows::insertOut:
        return {0, 108};
    case ParamRows::aux1Level:
    case ParamRows::aux1Out:
        return {2, 111};
    case ParamRows::aux2Level:
    case ParamRows::aux2Out:
        return {3, 112};
    default:
        return {-1, 0};
    }
}
} // namespace

// Builds the message and sends nothing: the result is seven triples of channel, controller and
// data, 21 bytes. NoteEdit only queues the parts this edit overtakes, so the caller must send the
// triples and then call AskAgain.
juce::Array<juce::uint8> MidiCntrState::Send_QAR(int channel, int domain, int part, int block, int item,
                                                 int param, int value)
{
    const juce::ScopedLock sl(stateLock);
    NoteEdit(channel, domain);
    lastQarAddress = {static_cast<juce::uint8>(channel), static_cast<juce::uint8>(domain),
                      static_cast<juce::uint8>(part),    static_cast<juce::uint8>(block),
                      static_cast<juce::uint8>(item),    static_cast<juce::uint8>(param)};
    // The offset makes signed values fit two 7-bit halves: 0 becomes 8192 and goes out as 64 and
    // 0, -1 becomes 8191 and goes out as 63 and 127. The range that fits is -8192 to 8191.
    const int v = value + qarValueOffset;
    const int data[] = {domain, part, block, item, param, v / 128, v % 128};
    juce::Array<juce::uint8> triples;
    for (int i = 0; i < 7; ++i)
    {
        triples.add(static_cast<juce::uint8>(channel));
        triples.add(qarControllers[i]);
        triples.add(OwnSysEx::dataByte(data[i]));
    }
    return triples;
}

void MidiCntrState::EditParameter(juce::uint8 exceptionCode, juce::uint8 domain, juce::uint8,
                                  juce::uint8 channel, juce::uint8 part, juce::uint8 block, juce::uint8 item,
                                  juce::uint8 param, int value)
{
    road.Edit(exceptionCode, {channel, domain, part, block, item, param}, value);
}

void MidiCntrState::SEND_NRPN_ANY(juce::uint8 channel, juce::uint8 domain, juce::uint8 part,
                                  juce::uint8 block, juce::uint8 item, juce::uint8 param, int value)
{
    if (channel >= channels) return;
    // Held across building, sending and asking, so no other thread's edit comes between them; the
    // calls below take the same lock again on this thread.
    const juce::ScopedLock sl(stateLock);
    const auto triples = Send_QAR(channel, domain, part, block, item, param, value);
    if (MidiOutOpen()) midiOut->SEND_MIDI(controllerBlock(triples));
    // Comes after the send, because an answer to a request made before it could still carry the
    // old value.
    AskAgain();
}

// Returns the value to send in place of the one given. For a shared byte, e selects the field to
// set in the channel's edit buffer, and the whole byte comes back; an address with no special case
// returns value unchanged.
int MidiCntrState::Check_QAR_Exceptions(juce::uint8 e, juce::uint8 channel, juce::uint8 domain,
                                        juce::uint8 part, juce::uint8 block, juce::uint8 item,
                                        juce::uint8 param, int value)
{
    const juce::ScopedLock sl(stateLock);

    if (domain == 5 && part == 0 && block == 5 && item == 0 && param == 24)
    {
        // The sense is turned round: a value other than 0 goes out as 0, while 0 goes out as the
        // setup's base tempo, or as 120 when there is no master or its tempo reads 0.
        if (value != 0) return 0;
        const int tempo = qn8.master != nullptr ? qn8.master->Setup_Base_Tempo() : 0;
        return tempo != 0 ? tempo : defaultTempo;
    }
    // Only the sign changes here: with e at 6, a value of 12 goes out as -12.
    if (domain == 1 && part == 0 && block == 1 && item == 0 && param == 19 && e == 6) return -value;

    // The rest write a shared byte of the channel's Common and send it whole.
    auto* buffer = channel < channels ? qn8.editBuffers[channel] : nullptr;
    // With no edit buffer there is nothing to merge into, so the value goes out as given.
    if (buffer == nullptr) return value;

    // A flag is cleared as it is set, so a clear never sends the byte with
    // every other flag of it cleared too.
    const bool flag = value == 0 || value == 1;
    if (domain == 1 && part == 0 && block == 5 && item == 0 && param == 0 && flag)
    {
        if (e == 1) buffer->setCommon_Insert_Out(value);
        if (e == 2) buffer->setCommon_Aux_1_Type(value);
        if (e == 3) buffer->setCommon_Aux_2_Type(value);
        // An e outside 1 to 3 sets no flag, and the byte is returned as the buffer holds it.
        return imageByte(*buffer, 108);
    }
    if (domain == 1 && part == 0 && block == 1 && item == 0 && param == 2 && flag)
    {
        if (e == 1) buffer->setCommon_MonoPhonic(value);
        if (e == 2) buffer->setCommon_Portamento(value);
        if (e == 3) buffer->setCommon_GlobalON(value);
        if (e == 4) buffer->setCommon_Attack(value);
        if (e == 5) buffer->setCommon_LegatoPlay(value);
        return imageByte(*buffer, 61);
    }
    // No flag test here, since a send level is not limited to 0 and 1. The level and the pre/post
    // switch live in byte 111 together, so setting either returns both.
    if (domain == 1 && block == 5 && item == 0 && param == 2)
    {
        if (e == 1) buffer->setCommon_Aux_1_Send(value);
        if (e == 2) buffer->setCommon_Aux_1_PrePost(value);
        return imageByte(*buffer, 111);
    }
    if (domain == 1 && block == 5 && item == 0 && param == 3)
    {
        if (e == 1) buffer->setCommon_Aux_2_Send(value);
        if (e == 2) buffer->setCommon_Aux_2_PrePost(value);
        return imageByte(*buffer, 112);
    }
    return value;
}

juce::Array<juce::uint8> MidiCntrState::GET_QAR(int channel, int row, int value)
{
    struct Address
    {
        // False for an address outside the channels' own domain; the message then goes out on
        // channel 0 whichever channel was passed in.
        bool ownChannel;
        int domain, part, block, item, param;
    };
    // Channel rows by their index; FX Alloc and AUX 2 Out have no address of their own.
    static constexpr Address channelRows[] = {
        {true, 1, 0, 5, 0, 1},   {true, 1, 0, 5, 0, 0},  {false, 15, 0, 1, 0, 0}, {true, 1, 0, 5, 1, 1},
        {true, 1, 0, 5, 0, 2},   {true, 1, 0, 5, 0, 2},  {true, 1, 0, 5, 2, 1},   {true, 1, 0, 5, 0, 3},
        {false, 15, 0, 1, 0, 5}, {true, 1, 0, 1, 0, 22}, {true, 1, 0, 1, 0, 20},
    };

    const juce::ScopedLock sl(stateLock);
    // Stays all zero for a row that neither branch below covers, such as a channel row with an
    // index above 10.
    Address a{true, 0, 0, 0, 0, 0};
    const int k = autoParam.Index(row);
    if (autoParam.Group(row) == AutoParamTable::groupChannel && k >= 0 &&
        k < static_cast<int>(std::size(channelRows)))
        a = channelRows[k];
    else if (autoParam.Group(row) == AutoParamTable::groupSystem && k == 0)
        a = {true, 12, 0, 0, 0, 11};
    return Send_QAR(a.ownChannel ? channel : 0, a.domain, a.part, a.block, a.item, a.param, value);
}

void MidiCntrState::Send_CC_Message(int channel, int controller, int value, bool toDevice, bool toHost)
{
    const juce::ScopedLock sl(stateLock);
    // The host's copy does not depend on the device's output being open, here and in the event
    // senders below.
    if (toHost) SendH_ContCntr(channel, controller, value);
    if (toDevice && MidiOutOpen()) midiOut->Send_CC(channel, controller, value);
}

void MidiCntrState::Send_PC_Message(int channel, int program, bool toDevice, bool toHost)
{
    const juce::ScopedLock sl(stateLock);
    if (toHost) SendH_ProgChng(channel, program);
    if (toDevice && MidiOutOpen()) midiOut->Send_PrCh(channel, program);
}

void MidiCntrState::Send_NoteOn_Message(int channel, int note, int velocity, bool toDevice, bool toHost)
{
    // A note outside 0 to 127 is dropped before either side gets it, so host and device stay
    // alike.
    if (!isNoteNumber(note)) return;
    const juce::ScopedLock sl(stateLock);
    if (toHost) SendH_NoteOn(channel, note, velocity);
    if (toDevice && MidiOutOpen()) midiOut->Send_NoteOn(channel, note, OwnSysEx::dataByte(velocity));
}

void MidiCntrState::Send_NoteOff_Message(int channel, int note, bool toDevice, bool toHost)
{
    if (!isNoteNumber(note)) return;
    const juce::ScopedLock sl(stateLock);
    if (toHost) SendH_NoteOff(channel, note);
    if (toDevice && MidiOutOpen()) midiOut->Send_NoteOff(channel, note);
}

void MidiCntrState::Send_PchBn_Message(int channel, int value, bool toDevice, bool toHost)
{
    const juce::ScopedLock sl(stateLock);
    if (toHost) SendH_PitchBend(channel, value);
    if (toDevice && MidiOutOpen()) midiOut->Send_PitchBend(channel, value);
}

void MidiCntrState::Send_ChannelPressure_Message(int channel, int value, bool toDevice, bool toHost)
{
    const juce::ScopedLock sl(stateLock);
    if (toHost) SendH_ChannelPressure(channel, value);
    if (toDevice && MidiOutOpen()) midiOut->Send_ChannelPressure(channel, value);
}

void MidiCntrState::Send_AfterTouch_Message(int channel, int note, int value, bool toDevice, bool toHost)
{
    const juce::ScopedLock sl(stateLock);
    if (toHost) SendH_AfterTouch(channel, note, value);
    if (toDevice && MidiOutOpen()) midiOut->Send_AfterTouch(channel, note, value);
}

void MidiCntrState::SEND_BNPR(int channel, int bank, int program, bool toDevice, bool toHost)
{
    const juce::ScopedLock sl(stateLock);
    if (toHost)
    {
        // Bank before program, here and for the device: in MIDI a bank select takes effect with
        // the program change that follows it.
        SendH_ContCntr(channel, bankSelectLow, bank);
        SendH_ProgChng(channel, program);
    }
    if (toDevice && MidiOutOpen())
    {
        midiOut->Send_CC(channel, bankSelectLow, bank);
        midiOut->Send_PrCh(channel, program);
    }
}

void MidiCntrState::SEND_NRPN(int row, int value, bool toDevice, bool toHost)
{
    const juce::ScopedLock sl(stateLock);
    // Row and value are each split into two 7-bit halves: row 300 goes out as 2 and 44. The device
    // gets the row through Send_PARAM instead, in the form its kind calls for.
    if (toHost) SendH_NRPN(row / 128, row % 128, value / 128, value % 128);
    if (toDevice) Send_PARAM(row, value, 0, sampleRate);
}

// Program, setup and playing mode choices go out on their own and return early. The other kinds
// gather their controllers in block, which is sent at the end, at once or after the delay.
void MidiCntrState::Send_PARAM(int row, int value, int delay, double rate)
{
    const juce::ScopedLock sl(stateLock);
    if (deviceUnknown) return;

    const int kind = autoParam.Kind(row);
    const int channel = autoParam.Channel(row);
    const bool channelRow = autoParam.Group(row) == AutoParamTable::groupChannel;
    const int k = autoParam.Index(row);

    juce::MidiBuffer block;
    // A channel's Pan also goes out as the pan controller, -64..64 as 0..127.
    if (channelRow && k == 9)
        block.addEvent(
            juce::MidiMessage::controllerEvent(channel + 1, panController, juce::jlimit(0, 127, value + 63)),
            0);
    // FX Alloc is the instrument's own business.
    if (channelRow && k == 2) return;
    // A row that is a field of a byte it shares with others (the Insert
    // output, an Aux send or its pre/post switch) goes out as that byte,
    // merged in the channel's edit buffer. Without the buffer's Common, the
    // pre/post switches have nothing to merge into and stay unsent.
    const auto shared = SharedByteOf(channelRow ? k : -1);
    const bool merged = shared.param >= 0 && channel >= 0 && channel < channels &&
                        HoldsCommonBlock(*qn8.editBuffers[channel]);
    if (!merged && channelRow && (k == ParamRows::aux1Out || k == ParamRows::aux2Out)) return;
    // The value passed in is dropped here, so the change must already be in the edit buffer when
    // this is called; otherwise the old byte goes out.
    if (merged) value = imageByte(*qn8.editBuffers[channel], shared.position);
    switch (kind)
    {
    case AutoParamTable::kindQar:
    case AutoParamTable::kindInsertChain:
    case AutoParamTable::kindAux1Chain:
    case AutoParamTable::kindAux2Chain:
    {
        // A merged row takes its param from SharedByteOf, with the rest of the address fixed; the
        // others are looked up by GET_QAR.
        const auto triples =
            merged ? Send_QAR(channel, 1, 0, 5, 0, shared.param, value) : GET_QAR(channel, row, value);
        if (triples.size() < 3) return;
        // Appended rather than assigned, since for Pan the block already holds the pan controller.
        for (const auto m : controllerBlock(triples)) block.addEvent(m.getMessage(), 0);
        break;
    }
    case AutoParamTable::kindProgram:
    {
        // Makes Update_Master_VolP pass over this channel, so a block that still names the earlier
        // program cannot undo the choice.
        if (channel >= 0 && channel < channels) programSentSinceVolp[static_cast<size_t>(channel)] = true;
        const juce::uint8 body[] = {OwnSysEx::PROGRAM_SELECT, OwnSysEx::dataByte(channel),
                                    OwnSysEx::high7(value), OwnSysEx::low7(value)};
        SEND_VLM_SYSEX(juce::MemoryBlock(body, sizeof(body)));
        return;
    }
    case AutoParamTable::kindSetup:
    {
        const juce::uint8 body[] = {OwnSysEx::SETUP_SELECT, OwnSysEx::high7(value), OwnSysEx::low7(value)};
        SEND_VLM_SYSEX(juce::MemoryBlock(body, sizeof(body)));
        return;
    }
    case AutoParamTable::kindController:
    case AutoParamTable::kindCcRow:
        // Marks the program part that a controller overtakes; AskAgain at the end requests it once
        // the controller has gone out.
        NoteController(channel);
        block.addEvent(juce::MidiMessage::controllerEvent(channel + 1, autoParam.Number(row), value), 0);
        break;
    case AutoParamTable::kindPlayingMode:
        // The same address GET_QAR gives system row 0, but sent through road. Values other than 1
        // and 2 are not sent.
        if (value == 1 || value == 2) EditParameter(0, 12, 0, 0, 0, 0, 0, 11, value);
        return;
    default:
        break;
    }

    if (MidiOutOpen() && !block.isEmpty())
    {
        // SEND_NRPN passes a delay of 0 and so takes the immediate path.
        if (delay <= 0)
            midiOut->SEND_MIDI(block);
        else
            midiOut->Send_BUFFER_AFTER(block, delay, rate);
    }
    AskAgain();
}

void MidiCntrState::ChangeChannelsOnQN8(int channel)
{
    if (channel < 0 || channel >= channels) return;
    const juce::ScopedLock sl(stateLock);
    // Stored counting from 1 but sent counting from 0: channel 0 is kept as 1. It is set before
    // the output is checked, so the choice is remembered even while the output is closed.
    midiChannel = channel + 1;
    if (!MidiOutOpen()) return;
    const juce::uint8 body[] = {OwnSysEx::CHANGE_CHANNEL, static_cast<juce::uint8>(channel)};
    SEND_VLM_SYSEX(juce::MemoryBlock(body, sizeof(body)));
}
