/*
 * Takes value changes from screens, host rows and instrument dumps and keeps three things in step:
 * the edit buffers, the automation table and the instrument. A change is landed in a buffer,
 * Follow then copies the buffer's values into the table rows that mirror it, and Announce queues a
 * word that names the changed part. Edit works from a parameter address, ChangeRow from a table
 * row, and SendLayer and SendZone from whole parts. All of them work on the shared state under one
 * lock, which is taken again in nested calls and so has to be re-entrant, as juce::CriticalSection
 * is.
 */
#include "link/ValueRoad.h"

#include "base/EventCodes.h"
#include "base/IoiBytes.h"
#include "base/OwnSysEx.h"
#include "base/PanelId.h"
#include "link/MidiCntrState.h"
#include "link/StoredObjectAsk.h"
#include "model/ImageSplice.h"
#include "model/ObjMultiClass.h"
#include "model/ParameterEdits.h"
#include "model/ProgramBlocks.h"
#include "model/subObjZone.h"
#include "protocol/FIFO_Class.h"

#include <algorithm>
#include <array>

namespace
{
using APT = AutoParamTable;
namespace PE = ParameterEdits;

constexpr int commonPart = ObjProgramEditClass::importedCommon;
constexpr int vptPart = ObjProgramEditClass::importedVpt;
constexpr int arpPart = ObjProgramEditClass::importedArp;
// Setup parts share one numbering with the zones, whose part number is the zone index itself.
constexpr int setupBasePart = 16;
constexpr int setupFxPart = 17;
constexpr int vptBlock = 9, programArpBlock = 6, presetBlock = 10;

// An Aux send of the dB kind runs to 120 (+24 dB), of the per-cent kind to
// 100; their texts are those the program editor shows.
constexpr int dbMaximum = 120, percentMaximum = 100;
// First arguments of GetParDes in RowText, one for each kind of send.
constexpr int dbText = 119, percentText = 782;

bool IsChannel(int ch)
{
    return ch >= 0 && ch < MidiCntrState::channels;
}

// A shorter image has no complete Common, so LandChannelRow and Follow check this before they
// touch its fields.
bool HoldsCommon(const ObjProgramEditClass& buffer)
{
    return buffer.image.GetSize() >= ProgramBlocks::commonPos + ProgramBlocks::commonSize;
}

// The channel rows that mirror a program's Common, with their values.
std::array<std::pair<int, int>, 10> CommonRows(const ObjProgramEditClass& edit)
{
    // The same ten rows are written by the switch in LandChannelRow. A row handled there but
    // absent here would not be brought back from the buffer by Follow.
    return {{{ParamRows::insertChain, edit.Common_Insert_FXC()},
             {ParamRows::insertOut, edit.Common_Insert_Out()},
             {ParamRows::aux1Chain, edit.Common_Aux_1_FXC()},
             {ParamRows::aux1Level, edit.Common_Aux_1_Send()},
             {ParamRows::aux1Out, edit.Common_Aux_1_PrePost()},
             {ParamRows::aux2Chain, edit.Common_Aux_2_FXC()},
             {ParamRows::aux2Level, edit.Common_Aux_2_Send()},
             {ParamRows::aux2Out, edit.Common_Aux_2_PrePost()},
             {ParamRows::pan, edit.Common_OutPan()},
             {ParamRows::level, edit.Common_OutGain()}}};
}

// The part of a program an edit of the address changes.
int ProgramPart(const QarAddress& a)
{
    // In the layer domain the part is the layer itself, whatever the block: layer 2 with block 9
    // gives 2, while block 9 in the program domain gives vptPart.
    if (a.domain == PE::layerDomain) return a.part;
    if (a.block == vptBlock) return vptPart;
    if (a.block == programArpBlock || a.block == presetBlock) return arpPart;
    return commonPart;
}

// The Aux send (0 or 1) a channel row holds; -1 for any other row.
int AuxOfRow(const AutoParamTable& table, int row)
{
    if (table.Group(row) != APT::groupChannel) return -1;
    const int k = table.Index(row);
    return k == ParamRows::aux1Level ? 0 : k == ParamRows::aux2Level ? 1 : -1;
}
} // namespace

ValueRoad::ValueRoad(MidiCntrState& s, juce::CriticalSection& l) : state(s), lock(l) {}

// ---- changes ------------------------------------------------------------------

void ValueRoad::Edit(int exceptionCode, const QarAddress& a, int value)
{
    // Checked before the lock because the channel later indexes editBuffers, in Land and in
    // Follow.
    if (a.channel >= MidiCntrState::channels) return;
    const juce::ScopedLock sl(lock);
    const auto e = static_cast<juce::uint8>(exceptionCode);
    // With an exception code the value covers only one field of a byte. The merged result is what
    // gets both sent and landed, so the instrument and the edit buffer end with the same byte.
    const int v =
        e != 0 ? state.Check_QAR_Exceptions(e, a.channel, a.domain, a.part, a.block, a.item, a.param, value)
               : value;
    state.SEND_NRPN_ANY(a.channel, a.domain, a.part, a.block, a.item, a.param, v);
    const int part = Land(a, v);
    // The value has gone to the instrument even when no buffer took it; only the following and the
    // announcement are dropped.
    if (part < 0) return;
    const bool program = a.domain == PE::programDomain || a.domain == PE::layerDomain;
    // Table rows mirror program buffers only, so a setup edit has nothing to follow. It is
    // announced with channel 0, whatever channel the address carried.
    if (program) Follow(a.channel, true);
    Announce(program ? SelType::programs : SelType::setups, program ? a.channel : 0, part);
}

// Takes no lock itself: Edit holds it across the send, the landing and the announcement. Programs
// and zones are changed as a copy of their image, which is then set back whole.
int ValueRoad::Land(const QarAddress& a, int value)
{
    // Hands out the stored arpeggiator preset without its leading name, for edits that need the
    // preset's contents.
    const auto presets = [this](int preset)
    {
        const auto item = state.qn8.arpBank.store.GetItem(preset);
        return ImageSplice::cut(item, ImageSplice::nameLength,
                                IoiBytes::sizeOf(item) - ImageSplice::nameLength);
    };
    switch (a.domain)
    {
    case PE::programDomain:
    case PE::layerDomain:
    {
        auto& buffer = *state.qn8.editBuffers[a.channel];
        auto image = buffer.image.GetData();
        // On failure the changed copy is discarded and the buffer keeps its old image.
        if (!PE::ApplyToProgram(image, a, value, presets)) return -1;
        buffer.SetProgram(image);
        return ProgramPart(a);
    }
    case PE::zoneDomain:
    {
        auto& setup = *state.qn8.multiEdit;
        // Both limits count: a setup may state more zones than there are slots, and a slot beyond
        // the stated count holds no zone to edit.
        if (a.part >= setup.read_ZONE_COUNT() || a.part >= ObjMultiClass::zoneSlots) return -1;
        // The layout is read from the setup's image, and the zone must be edited and set back in
        // that same layout.
        const bool layout = ObjMultiClass::IsNewLayout(setup.image.imageBytes);
        setup.ChangeZone(
            a.part, [&](subObjZone& zone)
            { zone.SetZone(PE::ApplyToZone(zone.image.GetData(), layout, a, value, presets), layout); });
        return a.part;
    }
    case PE::baseDomain:
    case PE::fxDomain:
        PE::ApplyToSetupCommon(*state.qn8.multiEdit, a, value);
        return a.domain == PE::baseDomain ? setupBasePart : setupFxPart;
    default:
        return -1;
    }
}

// Runs in a fixed order: land the value in a buffer, store it in the table, send it, start a read
// from the instrument where needed, queue the row, then let the mirroring rows follow. The part
// stays -1 when no program buffer took the value, which ends the work before Follow.
void ValueRoad::ChangeRow(int row, int value, bool send, bool queue)
{
    if (!APT::IsRow(row)) return;
    const juce::ScopedLock sl(lock);
    auto& table = state.autoParam;
    const int kind = table.Kind(row), channel = table.Channel(row), k = table.Index(row);
    // What the channel or the setup played before, whatever the table was
    // given meanwhile (an arrangement sets its rows before they are sent).
    const int played = kind == APT::kindProgram && IsChannel(channel) ? state.loadedProgram[channel]
                       : kind == APT::kindSetup                       ? state.bufferSetup
                                                                      : 0;
    int part = -1;
    // A user's number chosen is read from the instrument, which may have
    // stored it anew since the bank's note of it was taken: the note is not
    // loaded meanwhile.
    const bool readUser = send && StoredObjectAsk::IsUserId(value) && state.ReadsFromInstrument();
    if (kind == APT::kindProgram)
    {
        // Taken before the load because loading changes the channel's rows; QueueChanged then
        // compares against it and queues only those that differ.
        const auto before = Mirrored(channel);
        // Told the choice, the instrument takes the stored program afresh,
        // dropping its unsaved edits: so does the edit buffer.
        state.SetVSTPROG(value, channel, send, !readUser);
        if (queue) QueueChanged(channel, before);
    }
    else if (kind == APT::kindSetup)
    {
        // Told the choice, the instrument takes the stored setup afresh into
        // its edit buffer: so does this side's, whether or not a screen of
        // the setup is on show; a user's one is empty until read.
        juce::MemoryBlock unused;
        state.EDIT_Setup_Load(value, unused, !readUser);
    }
    else if (table.Group(row) == APT::groupChannel && LandChannelRow(channel, k, value))
        part = commonPart;
    else if (table.Group(row) == APT::groupController && IsChannel(channel))
    {
        auto& buffer = *state.qn8.editBuffers[channel];
        auto image = buffer.image.GetData();
        // The controller acts on a copy of the image. If it moves nothing there, the buffer is
        // left alone and the part stays -1.
        if (PE::PlayController(image, k, value))
        {
            buffer.SetProgram(image);
            part = vptPart;
        }
    }
    // A chain the edit buffer does not hold prepares the virtual parameters
    // from the table.
    if (part < 0 && kind >= APT::kindInsertChain && kind <= APT::kindAux2Chain)
        state.SetVSTFXC(value, kind, channel);

    // Stored after landing and before Follow, so that Follow can replace it with what the buffer
    // really holds, such as a send level held to 127.
    table.SetValue(row, value);
    if (send) state.Send_PARAM(row, value, 0, 0.0);
    // The instrument took a stored object the bank holds no copy of: what
    // it plays now is read from it, behind the choice.
    if (send && kind == APT::kindProgram && IsChannel(channel) && value >= 1 &&
        state.bufferProgram[static_cast<size_t>(channel)] == 0)
        state.ReadChannelAfresh(channel, value, played);
    // A user's setup is read even if the bank has a copy: 1500 is read whenever readUser is set,
    // while 300 is read only when the bank lacks it.
    if (send && kind == APT::kindSetup && value >= 1 &&
        (readUser || !state.qn8.setupBank->store.ItemExists(value)))
        state.ReadSetupAfresh(value, played);
    if (queue) state.Queue_Param(row, value);
    if (kind == APT::kindSetup && queue) AnnounceSetup();
    if (part < 0) return;
    // The rows are settled first, so a screen that reacts to the part word finds the table already
    // in step with the buffer.
    Follow(channel, queue);
    if (queue) Announce(SelType::programs, channel, part);
}

// Lands a channel row in the program's Common and reports whether it did. On false, ChangeRow
// treats the row as having no buffer behind it and, for a chain, prepares the virtual parameters
// from the table. The caller holds the lock.
bool ValueRoad::LandChannelRow(int channel, int k, int value)
{
    if (!IsChannel(channel)) return false;
    auto& b = *state.qn8.editBuffers[channel];
    if (!HoldsCommon(b)) return false;
    // Send levels are held to 0 to 127 and switches reduced to 0 or 1: a value of 200 lands as a
    // send of 127 or a flag of 1. Chains, pan and level are passed on as given.
    const int send = juce::jlimit(0, 127, value), flag = value != 0 ? 1 : 0;
    switch (k)
    {
    case ParamRows::insertChain:
        b.setCommon_Insert_FXC(value);
        return true;
    case ParamRows::insertOut:
        b.setCommon_Insert_Out(flag);
        return true;
    case ParamRows::aux1Chain:
        b.setCommon_Aux_1_FXC(value);
        return true;
    case ParamRows::aux1Level:
        b.setCommon_Aux_1_Send(send);
        return true;
    case ParamRows::aux1Out:
        b.setCommon_Aux_1_PrePost(flag);
        return true;
    case ParamRows::aux2Chain:
        b.setCommon_Aux_2_FXC(value);
        return true;
    case ParamRows::aux2Level:
        b.setCommon_Aux_2_Send(send);
        return true;
    case ParamRows::aux2Out:
        b.setCommon_Aux_2_PrePost(flag);
        return true;
    case ParamRows::pan:
        b.setCommon_Parameter(ProgramBlocks::commonPos + 58, value);
        return true;
    case ParamRows::level:
        b.setCommon_Parameter(ProgramBlocks::commonPos + 55, value);
        return true;
    default:
        return false;
    }
}

void ValueRoad::SendLayer(int channel, int layer, const juce::MemoryBlock& bytes)
{
    // Out-of-range channels or layers are ignored before anything is imported, sent or announced.
    if (!IsChannel(channel) || layer < 0 || layer >= ProgramBlocks::maxLayers) return;
    const juce::ScopedLock sl(lock);
    state.qn8.editBuffers[channel]->importLAYER(bytes, layer, true);
    juce::MemoryBlock message;
    QN8Class::Dump_Print(0, OwnSysEx::BUFR_PROGRAM, channel, DumpSub::programLayer, layer, bytes,
                         OwnSysEx::lastPart, message);
    state.SEND_velm_SYSEX(message);
    Announce(SelType::programs, channel, layer);
}

bool ValueRoad::SendZone(int zone, const juce::MemoryBlock& bytes)
{
    const juce::ScopedLock sl(lock);
    auto& edited = *state.qn8.multiEdit;
    // Tested before the buffer changes, so a refused zone leaves the setup, the instrument and the
    // screens as they were.
    if (!edited.TakesZone(zone) || bytes.isEmpty()) return false;
    subObjZone copied;
    copied.SetZone(bytes, ObjMultiClass::IsNewLayout(edited.image.imageBytes));
    // The channel has to be read before importZONE replaces the old zone. A copied zone set to
    // channel 5 that lands on one set to 2 keeps 2.
    copied.write_ZONE_Common_Channel(edited.Zone(zone).read_ZONE_Common_Channel());
    edited.importZONE(copied.image.GetData(), zone, true);
    juce::MemoryBlock held, message;
    // Exported again after the import, so the dump carries what the buffer holds now and not the
    // bytes passed in.
    edited.ExportZONE(zone, held);
    QN8Class::Dump_Print(0, OwnSysEx::BUFR_SETUP, 0, DumpSub::setupZone, zone, held, OwnSysEx::lastPart,
                         message);
    state.SEND_velm_SYSEX(message);
    Announce(SelType::setups, 0, zone);
    return true;
}

void ValueRoad::Imported(int selType, int channel, int part)
{
    const juce::ScopedLock sl(lock);
    // Only a program's Common makes the rows follow here, and it does so before the part is
    // announced.
    if (selType == SelType::programs && part == commonPart) Follow(channel, true);
    Announce(selType, channel, part);
}

void ValueRoad::AnnounceSetup()
{
    const juce::ScopedLock sl(lock);
    Announce(SelType::setups, 0, setupBasePart);
    Announce(SelType::setups, 0, setupFxPart);
    // A setup with three zones queues five words: parts 16 and 17, then 0, 1 and 2.
    const int zones = std::min(state.qn8.multiEdit->read_ZONE_COUNT(), ObjMultiClass::zoneSlots);
    for (int zone = 0; zone < zones; ++zone) Announce(SelType::setups, 0, zone);
}

ValueRoad::Mirror ValueRoad::Mirrored(int channel) const
{
    Mirror m;
    // An invalid channel gives all zeros, which QueueChanged never compares, as it makes the same
    // check.
    if (!IsChannel(channel)) return m;
    const juce::ScopedLock sl(lock);
    for (int k = 0; k < APT::rowsPerChannel; ++k)
        m.channelRows[static_cast<size_t>(k)] = state.autoParam.Value(APT::ChannelRow(channel, k));
    for (int cc = 0; cc < APT::ccPerChannel; ++cc)
        m.controllerRows[static_cast<size_t>(cc)] = state.autoParam.Value(APT::CcRow(channel, cc));
    return m;
}

void ValueRoad::QueueChanged(int channel, const Mirror& before)
{
    if (!IsChannel(channel)) return;
    const juce::ScopedLock sl(lock);
    const auto now = Mirrored(channel);
    for (int k = 0; k < APT::rowsPerChannel; ++k)
        if (const auto i = static_cast<size_t>(k); now.channelRows[i] != before.channelRows[i])
            state.Queue_Param(APT::ChannelRow(channel, k), now.channelRows[i]);
    for (int cc = 0; cc < APT::ccPerChannel; ++cc)
        if (const auto i = static_cast<size_t>(cc); now.controllerRows[i] != before.controllerRows[i])
            state.Queue_Param(APT::CcRow(channel, cc), now.controllerRows[i]);
}

// Brings the table in line with the buffer, never the other way round. The buffer must therefore
// already hold a new value, or the row falls back to the old one.
void ValueRoad::Follow(int channel, bool queue)
{
    if (!IsChannel(channel)) return;
    const juce::ScopedLock sl(lock);
    const auto before = Mirrored(channel);
    const auto& buffer = *state.qn8.editBuffers[channel];
    auto& table = state.autoParam;
    // Without a complete Common the ten rows keep their values, and the chains used below are
    // those already in the table.
    if (HoldsCommon(buffer))
        for (const auto& [k, v] : CommonRows(buffer)) table.SetValue(APT::ChannelRow(channel, k), v);
    // The controllers' rows take the values of the Virtual Parameters they
    // play, of the program and of its chains.
    state.Prepare_VP_mods(channel, table.Value(APT::ChannelRow(channel, ParamRows::insertChain)),
                          table.Value(APT::ChannelRow(channel, ParamRows::aux1Chain)),
                          table.Value(APT::ChannelRow(channel, ParamRows::aux2Chain)));
    // The comparison comes last, so it covers both the Common rows and the controller rows just
    // prepared.
    if (queue) QueueChanged(channel, before);
}

void ValueRoad::Announce(int selType, int channel, int part)
{
    const juce::ScopedLock sl(lock);
    state.paramQueue.add(MakeEventWord(EventCodes::bufferChanged, part, selType, channel, 0));
    state.Internal_UpdInt64();
}

// ---- reads --------------------------------------------------------------------

int ValueRoad::RowValue(int row) const
{
    const juce::ScopedLock sl(lock);
    return state.autoParam.Value(row);
}

// Both ends are values a row can take, although juce::Range itself treats its end as excluded:
// contains would reject 120 on a dB send.
juce::Range<int> ValueRoad::RowRange(int row) const
{
    const juce::ScopedLock sl(lock);
    const auto& table = state.autoParam;
    const int aux = AuxOfRow(table, row);
    if (aux < 0) return {table.Min(row), table.Max(row)};
    const auto& buffer = *state.qn8.editBuffers[table.Channel(row)];
    const int type = aux == 0 ? buffer.Common_Aux_1_Type() : buffer.Common_Aux_2_Type();
    return {0, type == 1 ? percentMaximum : dbMaximum};
}

juce::String ValueRoad::RowText(int row, int value) const
{
    const juce::ScopedLock sl(lock);
    const auto& table = state.autoParam;
    const int aux = AuxOfRow(table, row);
    if (aux < 0) return state.GetParDesCnt(row, value);
    const auto range = RowRange(row);
    // The kind is recognised by the range's end alone, so the two maxima must stay different.
    const bool percent = range.getEnd() == percentMaximum;
    // The value is held to the send's own range first: 110 shows the text of 100 on a per-cent
    // send but its own on a dB send.
    return state.qn8.GetParDes(percent ? percentText : dbText,
                               juce::jlimit(range.getStart(), range.getEnd(), value));
}
