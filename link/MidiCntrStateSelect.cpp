/*
 * Applies choices of program, setup, insert and aux chains to the parameter table and the edit
 * buffers, and reads the table back for callers. PARAM_A_CHANGE hands a changed row to road, while
 * the loaders fill the edit buffers from the banks and note the number in bufferProgram or
 * bufferSetup. Methods that call one another each take stateLock, which works because JUCE's lock
 * is re-entrant.
 */
#include "link/MidiCntrState.h"

#include "base/ParamRows.h"

namespace
{
using APT = AutoParamTable;

constexpr int patchNameLength = 24;

bool isChannel(int ch)
{
    return ch >= 0 && ch < MidiCntrState::channels;
}
} // namespace

void MidiCntrState::APPLY_CHANGE(int row, int value, bool send)
{
    PARAM_A_CHANGE(row, value, send, false, false, true);
}

void MidiCntrState::PARAM_A_CHANGE(int row, int value, bool send, bool, bool, bool queue)
{
    road.ChangeRow(row, value, send, queue);
}

void MidiCntrState::Update_Master_VolP()
{
    const juce::ScopedLock sl(stateLock);
    for (int c = 0; c < channels; ++c)
    {
        // 0 is no program: a block that names none must not clear the channel.
        const int program = qn8.master->getMasterProgram(c);
        // Send_PARAM sets this flag when it sends a program choice; while it is set, the block may
        // still name the program played before that choice.
        if (programSentSinceVolp[static_cast<size_t>(c)]) continue;
        if (program != 0 && program != Get_CUR_PROGRAM(c))
            PARAM_A_CHANGE(APT::ChannelRow(c, ParamRows::program), program, false, false, false, true);
    }
}

void MidiCntrState::EDIT_Program_Load(int ch, int number, bool fromBank)
{
    if (!isChannel(ch) || number < 1) return;
    const juce::ScopedLock sl(stateLock);
    const bool held = fromBank && qn8.programBank->exists(number);
    if (held)
    {
        qn8.editBuffers[ch]->SetProgram(qn8.programBank->store.GetItem(number));
        readEmpty.reset(static_cast<size_t>(ch));
    }
    // Without a bank copy the buffer keeps its old bytes, and 0 records that they are not this
    // number's.
    bufferProgram[static_cast<size_t>(ch)] = held ? number : 0;
}

void MidiCntrState::EDIT_Setup_Load(int number, juce::MemoryBlock&, bool fromBank)
{
    if (number < 1) return;
    const juce::ScopedLock sl(stateLock);
    if (fromBank)
        qn8.setupBank->LoadFromRomToEdit(number, qn8.multiEdit.get());
    else
    {
        // Empty until the instrument's is read, as a setup the bank lacks.
        setupBeforeRead = qn8.multiEdit->image.GetData();
        // Cleared only after the copy above is taken: FollowSetupRefill compares the fresh read
        // with that copy to tell whether the setup changed.
        qn8.multiEdit->Set_Data({});
    }
    bufferSetup = number;
}

void MidiCntrState::SetVSTPROG(int program, int channel, bool again, bool fromBank)
{
    if (!isChannel(channel)) return;
    const juce::ScopedLock sl(stateLock);
    if (loadedProgram[channel] == program && !again) return;
    // Noted even for a program below 1, which loads nothing and leaves the row alone. Choosing 5,
    // then 0, then 5 again therefore loads 5 a second time instead of stopping as a repeat.
    loadedProgram.set(channel, program);
    EDIT_Program_Load(channel, program, fromBank);
    if (program < 1) return;
    autoParam.SetValue(APT::ChannelRow(channel, ParamRows::program), program);
    road.Follow(channel, false);
}

void MidiCntrState::SetVSTFXC(int chain, int kind, int channel)
{
    if (!isChannel(channel)) return;
    const juce::ScopedLock sl(stateLock);
    int insert = autoParam.Value(APT::ChannelRow(channel, ParamRows::insertChain));
    int aux1 = autoParam.Value(APT::ChannelRow(channel, ParamRows::aux1Chain));
    int aux2 = autoParam.Value(APT::ChannelRow(channel, ParamRows::aux2Chain));
    switch (kind)
    {
    case APT::kindInsertChain:
        insert = chain;
        break;
    case APT::kindAux1Chain:
        aux1 = chain;
        break;
    case APT::kindAux2Chain:
        aux2 = chain;
        break;
    default:
        return;
    }
    // Prepare_VP_mods takes the three chains together, so the two that kind does not name are
    // passed on as the table holds them.
    Prepare_VP_mods(channel, insert, aux1, aux2);
}

int MidiCntrState::currentChoice(int row)
{
    const juce::ScopedLock sl(stateLock);
    const int v = autoParam.Value(row);
    // A row holding 0 or less reads as 1, so callers get a usable number even before a choice is
    // made.
    return v > 0 ? v : 1;
}

int MidiCntrState::Get_CUR_PROGRAM(int channel)
{
    return isChannel(channel) ? currentChoice(APT::ChannelRow(channel, ParamRows::program)) : 1;
}

int MidiCntrState::Get_CUR_INSERT(int channel)
{
    return isChannel(channel) ? currentChoice(APT::ChannelRow(channel, ParamRows::insertChain)) : 1;
}

int MidiCntrState::Get_CUR_AUX_1(int channel)
{
    return isChannel(channel) ? currentChoice(APT::ChannelRow(channel, ParamRows::aux1Chain)) : 1;
}

int MidiCntrState::Get_CUR_AUX_2(int channel)
{
    return isChannel(channel) ? currentChoice(APT::ChannelRow(channel, ParamRows::aux2Chain)) : 1;
}

int MidiCntrState::Get_CUR_SETUP()
{
    return currentChoice(ParamRows::setup);
}

juce::Array<int> MidiCntrState::GUI_Mixer(int channel)
{
    juce::Array<int> values;
    if (!isChannel(channel)) return values;
    const juce::ScopedLock sl(stateLock);
    for (int k = 0; k < APT::rowsPerChannel; ++k) values.add(autoParam.Value(APT::ChannelRow(channel, k)));
    return values;
}

juce::Array<int> MidiCntrState::PATCH_NAMEDATA_GET()
{
    const juce::ScopedLock sl(stateLock);
    // Cut or padded to exactly 24 characters, so the loop can index each one and the table's
    // values start at element 24 whatever the name's length.
    const juce::String name = patchName.substring(0, patchNameLength).paddedRight(' ', patchNameLength);
    juce::Array<int> list;
    for (int i = 0; i < patchNameLength; ++i)
        list.add(PlugBank::fromASC(juce::String::charToString(name[i])));
    for (int v : autoParam.Values()) list.add(v);
    return list;
}

juce::Array<int> MidiCntrState::PATCH_COPY_FROM()
{
    return PATCH_NAMEDATA_GET();
}

void MidiCntrState::PATCH_DATA_SET(const juce::Array<int>& list)
{
    const juce::ScopedLock sl(stateLock);
    // Element j goes to row 24 + j; what reaches past the table is dropped.
    for (int j = 0; j < list.size() && APT::IsRow(patchNameLength + j); ++j)
        autoParam.SetValue(patchNameLength + j, list.getUnchecked(j));
}

juce::String MidiCntrState::PATCH_GETNAME()
{
    const juce::ScopedLock sl(stateLock);
    // The padding is kept in patchName itself. A name longer than 24 characters is returned whole
    // here, while PATCH_NAMEDATA_GET cuts it.
    patchName = patchName.paddedRight(' ', patchNameLength);
    return patchName;
}
