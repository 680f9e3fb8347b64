#pragma once

#include "base/QarAddress.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Builds parameter address records: 8 bytes holding one seven-controller
// parameter edit (channel, domain, part, block, item, param, then the value +
// 8192 as two 7-bit bytes) for a kind of parameter, with the value adjustments
// each kind needs. Bytes 1-7 are the data of the edit's controllers and are
// kept to 7 bits. A builder given an address it does not know returns an
// empty block. Never shown; no state.
class QN8_NRPN_Module : public juce::Component
{
public:
    static constexpr int recordSize = 8;

    static juce::MemoryBlock Send_NRPN_Any(int channel, int domain, int part, int block, int item, int param,
                                           int v);
    static juce::MemoryBlock Send_NRPN_FXP(int channel, int domain, int part, int block, int item, int param,
                                           int v);
    static juce::MemoryBlock Send_NRPN_FXC(int, int, int, int) { return {}; }
    // Program Common: channel 0, domain 1; code 53 sends the value negated.
    static juce::MemoryBlock Send_NRPN_Prg(int, int part, int code, int v);
    // Layer parameters, domain 2, part = layer. Block, item and param stay 0
    // here and in the program, organ and zone records: the code does not
    // carry them.
    static juce::MemoryBlock Send_NRPN_Layer(int channel, int layer, int code, int v);
    static juce::MemoryBlock Send_NRPN_LayerSTZB5(int channel, int layer, int code, int v);
    static juce::MemoryBlock Send_NRPN_ZB5(int channel, int, int v);
    static juce::MemoryBlock Send_NRPN_Setup_Zone(int channel, int zone, int code, int v);
    static juce::MemoryBlock Send_NRPN_SetB(int block, int item, int param, int v);
    static juce::MemoryBlock Send_NRPN_SetFX(int block, int item, int param, int v);
    static juce::MemoryBlock Send_NRPN_MstFX(int block, int item, int param, int v);
    static juce::MemoryBlock Send_NRPN_MstCERoute(int code, int v);
    static juce::MemoryBlock Send_NRPN_MstComm(int code, int v);
    static juce::MemoryBlock Send_NRPN_MstEQ(int position, int v);
    static juce::MemoryBlock Send_NRPN_MstMIDI(int position, int v);
    // The (param, block) of an organ parameter code; 0, 0 for an unknown code.
    static juce::MemoryBlock Set_ZB5_NRPN(int code);

private:
    static juce::MemoryBlock record(const QarAddress& address, int v);
};
