/*
 * Sorts the controllers that one channel's modulations answer to into four lists of vpHolder,
 * chosen by subsystem code. Prepare_VP_mods runs the decode steps of the channel's edit buffer,
 * then calls Organize_VP, which reads what the buffer's vpDecoder holds. The decode therefore has
 * to come first, and stateLock is held across both so that the lists match the decoded entries.
 */
#include "link/MidiCntrState.h"

#include <array>

namespace
{
// Subsystem codes of a VPT entry that have a list of their own; Global and
// the layer inserts have none.
enum Subsystem
{
    synth = 1,
    aux1 = 2,
    aux2 = 3,
    programInsert = 4
};

using AddVp = void (VP_HolderClass::*)(int, int, int, const juce::String&, juce::Array<int>&,
                                       juce::StringArray&, int);

AddVp listOf(int subsystem)
{
    switch (subsystem)
    {
    case synth:
        return &VP_HolderClass::add_vpPRG;
    case aux1:
        return &VP_HolderClass::add_vpAX1;
    case aux2:
        return &VP_HolderClass::add_vpAX2;
    case programInsert:
        return &VP_HolderClass::add_vpINS;
    default:
        return nullptr;
    }
}

bool isStateChannel(int ch)
{
    return ch >= 0 && ch < MidiCntrState::channels;
}
} // namespace

void MidiCntrState::Prepare_VP_mods(int ch, int insChain, int aux1Chain, int aux2Chain)
{
    if (!isStateChannel(ch)) return;
    const juce::ScopedLock sl(stateLock);
    auto& edit = *qn8.editBuffers[ch];
    edit.DECODE_IPVP();
    edit.DECODE_ins_FPVP(qn8.fxChainBank->GET_INFO(insChain, 0));
    edit.DECODE_Aux1_FPVP(qn8.fxChainBank->GET_INFO(aux1Chain, 0));
    edit.DECODE_Aux2_FPVP(qn8.fxChainBank->GET_INFO(aux2Chain, 0));
    // Organize_VP takes stateLock again, which a juce::CriticalSection allows to the thread that
    // already holds it.
    Organize_VP(ch);
}

void MidiCntrState::Organize_VP(int ch)
{
    if (!isStateChannel(ch)) return;
    const juce::ScopedLock sl(stateLock);
    const VinfoP_Class& decoded = *qn8.editBuffers[ch]->vpDecoder;

    // Bank select and the mod wheel keep their own meaning on every channel.
    std::array<bool, 128> taken{};
    taken[0] = taken[1] = taken[32] = true;

    const auto c = static_cast<size_t>(ch);
    // The counts restart before the loop, so a channel with no usable entries ends with four empty
    // lists.
    vpHolder.countPRG[c] = vpHolder.countINS[c] = vpHolder.countAX1[c] = vpHolder.countAX2[c] = 0;

    const int base = AutoParamTable::CcRow(ch, 0);
    for (int j = 0; j < decoded.vpCount; ++j)
    {
        // Entries are signed bytes: CC 255 (none) reads -1.
        const int cc = decoded.vpCCs[j];
        if (cc < 0 || cc >= static_cast<int>(taken.size())) continue;
        const AddVp add = listOf(decoded.vpSubsystems[j]);
        // The first listed entry for a controller wins across all four lists: if CC 20 comes first
        // for synth and later for aux1, aux1 does not get it. An entry without a list leaves its
        // controller free for a later one.
        if (add == nullptr || taken[static_cast<size_t>(cc)]) continue;
        (vpHolder.*add)(ch, cc, decoded.Parameter_Value(j), decoded.Description_Info(j),
                        autoParam.ValueColumn(), autoParam.NameColumn(), base);
        taken[static_cast<size_t>(cc)] = true;
    }
}
