/*
 * Gives named access to the fields of a stored program, with the plain positions spelled out here
 * and the parts of varying length worked out in the implementation. Common positions count from
 * the start of the item, layer positions from the start of layer k, which layerField adds. Nothing
 * is cached: getters look the item up in the store on each call, so a value just set is what the
 * next read sees. Setters change the store without a change message; listeners hear of imports
 * made with notify set.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "base/BoundedBytes.h"
#include "model/DataMBHolderClass.h"

// The program bank: stored programs (object type 138), each a whole program
// image in the bank's tagged image, read field by field and part by part.
// Every accessor takes the item number and then an int it does not read.
// Reads stay inside the item's stored bytes: an absent item, or a position
// outside the item, gives 0, an empty text or an empty block.
class ObjProgramBankClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ObjProgramBankClass() = default;
    ~ObjProgramBankClass() override = default;

    // Item and name.
    int OFS_Program(int item) const { return store.GetOffset(item); }
    bool exists(int item) const { return store.ItemExists(item); }
    juce::String GETNAME(int item, int) const { return bytes(item).name(0); }
    // The 20 bytes at the start of the item as stored, where GETNAME gives the name as text.
    void getObjName(int item, int, juce::MemoryBlock& out) const { out = store.GetChunk(item, 0, 20); }
    bool ZB5on(int item, int) const;
    juce::String getMORFZB5(int item, int x) const { return ZB5on(item, x) ? "ZB5" : "MORF"; }
    // Read as a signed byte, so a stored 255 comes out as -1.
    int getCategory_M(int item, int) const { return bytes(item).s8(30); }
    int getCategory_S(int item, int) const { return bytes(item).s8(31); }
    void setCategory_M(int item, int, int v) { store.SetInt8(item, 30, v); }
    void setCategory_S(int item, int, int v) { store.SetInt8(item, 31, v); }
    // Also signed: a count byte of 128 or more comes out negative, and a loop up to it does not
    // run.
    int NumOfLayers(int item, int) const { return bytes(item).s8(60); }

    // Blocks.
    void GetCommon(int item, int, juce::MemoryBlock& out) const;
    // One element per byte of the common part, whatever the name suggests.
    juce::Array<unsigned char> GetCommonU16(int item, int) const;
    void GetLayer(int item, int, int k, juce::MemoryBlock& out) const;
    void GetZB5Layer(int item, int, juce::MemoryBlock& out) const;
    int Len_Info(int item, int) const;
    int Len_VPS(int item, int) const;
    void GetINFO(int item, int, juce::MemoryBlock& out, bool withLength) const;
    void GetVPT(int item, int, juce::MemoryBlock& out, bool withLength) const;

    // Common fields; 16-bit numbers are unsigned here.
    int Common_GlobalON(int item, int) const { return bit(item, 61, 2); }
    // Byte 61 holds five switches, bits 0 to 4, so a write to one of them has to keep the other
    // four.
    int Common_MonoPhonic(int item, int) const { return bit(item, 61, 0); }
    int Common_LegatoPlay(int item, int) const { return bit(item, 61, 4); }
    int Common_Portamento(int item, int) const { return bit(item, 61, 1); }
    int Common_PortamentoAttack(int item, int) const { return bit(item, 61, 3); }
    // Where these two settings lie is not known; both show the attack bit.
    int Common_PortamentoRate(int item, int) const { return bit(item, 61, 3); }
    int Common_MonoSampleXfade(int item, int) const { return bit(item, 61, 3); }
    int Common_PitchBendUp(int item, int) const { return bytes(item).s8(62); }
    // The stored byte carries the opposite sign: 0xF4, which is -12, reads as 12. Reading position
    // 78 with getCommon_Parameter gives the stored -12 instead.
    int Common_PitchBendDown(int item, int) const { return -bytes(item).s8(78); }
    int Common_PortRate(int item, int) const { return bytes(item).u8(63); }
    int Common_DrumRemap(int item, int) const { return bytes(item).u8(65); }
    // s is not limited here, so the caller keeps it in range: s = 12 would read byte 78, which is
    // the pitch bend down.
    int Common_Slider(int item, int, int s) const { return bytes(item).u8(66LL + s); }
    int Common_OutGain(int item, int) const { return bytes(item).s8(80); }
    int Common_OutPanMode(int item, int) const { return bytes(item).u8(82); }
    int Common_OutPan(int item, int) const { return bytes(item).s8(83); }
    // Byte 108 packs three settings into bits 0 to 2.
    int Common_Insert_Out(int item, int) const { return bit(item, 108, 0); }
    int Common_Aux_1_Type(int item, int) const { return bit(item, 108, 1); }
    int Common_Aux_2_Type(int item, int) const { return bit(item, 108, 2); }
    // Takes two bytes, 109 and 110; the send bytes begin right behind it at 111.
    int Common_Insert_FXC(int item, int) const { return bytes(item).u16(109); }
    // The send is the low seven bits and the pre/post switch is bit 7 of the same byte: 0x94 reads
    // as send 20 with the switch at 1.
    int Common_Aux_1_Send(int item, int) const { return bytes(item).u8(111) & 0x7F; }
    int Common_Aux_1_PrePost(int item, int) const { return bit(item, 111, 7); }
    int Common_Aux_2_Send(int item, int) const { return bytes(item).u8(112) & 0x7F; }
    int Common_Aux_2_PrePost(int item, int) const { return bit(item, 112, 7); }
    int Common_Aux_1_Mod(int item, int) const { return bytes(item).u8(115); }
    int Common_Aux_2_Mod(int item, int) const { return bytes(item).u8(116); }
    int Common_Aux_1_Out(int item, int) const { return bit(item, 120, 0); }
    int Common_Aux_1_FXC(int item, int) const { return bytes(item).u16(121); }
    int Common_Aux_2_Out(int item, int) const { return bit(item, 132, 0); }
    int Common_Aux_2_FXC(int item, int) const { return bytes(item).u16(133); }
    int Common_Song(int item, int) const { return bytes(item).u16(32); }

    // The setters of single bits read the old byte and write it back with one bit changed, so
    // settings that share the byte survive.
    void setCommon_GlobalON(int item, int, int v) { setBit(item, 61, 2, v); }
    void setCommon_MonoPhonic(int item, int, int v) { setBit(item, 61, 0, v); }
    void setCommon_LegatoPlay(int item, int, int v) { setBit(item, 61, 4, v); }
    void setCommon_Portamento(int item, int, int v) { setBit(item, 61, 1, v); }
    void setCommon_Attack(int item, int, int v) { setBit(item, 61, 3, v); }
    void setCommon_Insert_Out(int item, int, int v) { setBit(item, 108, 0, v); }
    void setCommon_Aux_1_Type(int item, int, int v) { setBit(item, 108, 1, v); }
    void setCommon_Aux_2_Type(int item, int, int v) { setBit(item, 108, 2, v); }
    // setSend keeps bit 7 and setPrePost keeps bits 0 to 6, so the two can be called in either
    // order. A send must be 0 to 127 and a switch 0 or 1.
    void setCommon_Aux_1_Send(int item, int, int v) { setSend(item, 111, v); }
    void setCommon_Aux_2_Send(int item, int, int v) { setSend(item, 112, v); }
    void setCommon_Aux_1_PrePost(int item, int, int v) { setPrePost(item, 111, v); }
    void setCommon_Aux_2_PrePost(int item, int, int v) { setPrePost(item, 112, v); }

    // pos counts from the start of the item, not of the common part: pos 61 is the byte with the
    // switches above.
    int getCommon_Parameter(int item, int, int pos) const { return bytes(item).s8(pos); }
    int getCommon_ParameterU8(int item, int, int pos) const { return bytes(item).u8(pos); }
    int getCommon_ParameterU16(int item, int, int pos) const { return bytes(item).u16(pos); }
    void setCommon_Parameter(int item, int, int pos, int v) { store.SetInt8(item, pos, v); }
    // Writes two bytes, at pos and pos + 1, so it also changes what a byte getter reads at pos +
    // 1.
    void setCommon_ParameterU16(int item, int, int pos, int v) { store.SetInt16(item, pos, v); }

    // Layer k of the item.
    juce::String Layer_Name(int item, int, int k) const { return bytes(item).name(layerField(k, 290)); }
    // The two key maps are separate 16-bit numbers; map 1 lies behind map 2, at 142 against 138.
    int Layer_KeyMap_1(int item, int, int k) const { return bytes(item).u16(layerField(k, 142)); }
    int Layer_KeyMap_2(int item, int, int k) const { return bytes(item).u16(layerField(k, 138)); }
    int Layer_Key_Zone_Low(int item, int, int k) const { return bytes(item).s8(layerField(k, 2)); }
    int Layer_Key_Zone_High(int item, int, int k) const { return bytes(item).s8(layerField(k, 3)); }
    int Layer_Level(int item, int, int k) const { return bytes(item).s8(layerField(k, 208)); }
    // Bit 5 of layer byte 7: 0x20 gives 1, 0x1F gives 0.
    int Layer_StereoOn(int item, int, int k) const { return (bytes(item).u8(layerField(k, 7)) >> 5) & 1; }
    // Layer byte 4 packs both velocity limits, three bits each: 58 is binary 111010, so low is 2
    // and high is 7.
    int Layer_Velocity_Low(int item, int, int k) const { return bytes(item).u8(layerField(k, 4)) & 7; }
    int Layer_Velocity_High(int item, int, int k) const { return (bytes(item).u8(layerField(k, 4)) / 8) & 7; }
    // Which layer bytes hold these settings is not known; they read byte 0.
    int Layer_pb_mode(int item, int, int k) const { return bytes(item).u8(layerField(k, 0)); }
    int Layer_xpose(int item, int, int k) const { return bytes(item).s8(layerField(k, 0)); }
    int Layer_keytrack(int item, int, int k) const { return bytes(item).s8(layerField(k, 0)); }
    int Layer_veltrck(int item, int, int k) const { return bytes(item).s8(layerField(k, 0)); }
    int Layer_AltMethod(int item, int, int k) const { return bytes(item).u8(layerField(k, 0)); }
    int Layer_timbre_Shift(int item, int, int k) const { return bytes(item).s8(layerField(k, 0)); }
    int Layer_Playback_Mode(int item, int, int k) const { return bytes(item).u8(layerField(k, 0)); }
    int Layer_AltControl(int item, int, int k) const { return bytes(item).u8(layerField(k, 0)); }
    // pos is held to the item but not to the layer, so a pos past the layer's size reads the bytes
    // that follow it. The caller keeps pos inside the layer.
    int getLayer_Parameter(int item, int, int k, int pos) const { return bytes(item).s8(layerField(k, pos)); }
    int getLayer_ParameterU8(int item, int, int k, int pos) const
    {
        return bytes(item).u8(layerField(k, pos));
    }
    int getLayer_ParameterU16(int item, int, int k, int pos) const
    {
        return bytes(item).u16(layerField(k, pos));
    }
    void setLayer_Parameter(int item, int, int k, int pos, int v);
    void setLayer_ParameterU16(int item, int, int k, int pos, int v);
    // Writes at most one layer's worth of bytes; an empty block changes nothing.
    void SetLayer(int item, int, int k, const juce::MemoryBlock& in);

    // INFO and VPT entries of the item. Counts are those of the whole entries
    // that lie inside the item.
    int VP_Version_IP(int item, int) const;
    int VP_Item_Count_IP(int item, int) const;
    int VP_Version_VP(int item, int) const;
    int VP_Item_Count_VP(int item, int) const;
    int VP_MostCount(int item, int x) const
    {
        // Enough rows to list both blocks side by side: 3 INFO and 5 VPT entries give 5. The
        // shorter block answers 0 or an empty text for the rows it lacks.
        return std::max(VP_Item_Count_IP(item, x), VP_Item_Count_VP(item, x));
    }
    // A VPT entry is four bytes, read here as fields 0 to 3; a k outside the counted entries gives
    // 0.
    int VP_vp_subsystem(int item, int, int k) const { return vptByte(item, k, 0); }
    int VP_vp_control_id(int item, int, int k) const { return vptByte(item, k, 1); }
    // The cast makes the byte signed: 255 becomes -1, and 127 stays 127.
    int VP_vp_value(int item, int, int k) const { return static_cast<juce::int8>(vptByte(item, k, 2)); }
    int VP_vp_midi_cc(int item, int, int k) const { return vptByte(item, k, 3); }
    int VP_ip_Cnt_No(int item, int, int k) const;
    juce::String VP_ip_String(int item, int, int k) const;

    // Imports into a stored item; nothing calls them.
    void importLAYER(const juce::MemoryBlock& block, int item, int tag, int n, bool notify);
    // item picks the stored program that is written; tag is merely passed on to listeners as
    // importItem.
    void importCOMMON(const juce::MemoryBlock& block, int item, int tag, bool notify);
    void importINFO(const juce::MemoryBlock& block, int item, int tag, bool notify);
    void importVPT(const juce::MemoryBlock& block, int item, int tag, bool notify);
    void importZB5LAYER(const juce::MemoryBlock& block, int item, int tag, bool notify);

    // The one copy of the bank's bytes this class reads and writes.
    DataMBHolderClass store;
    // The part last announced: a layer's number, or 32 common, 33 INFO, 34 VPT, 35 organ. An
    // import without notify leaves it and importItem unchanged.
    int ImportCode = 0;
    int importItem = 0;

private:
    BoundedBytes bytes(int item) const;
    static long long layerField(int k, int pos);
    // Needs no check of its own: a byte outside the item reads 0, so the bit is 0 too.
    int bit(int item, int pos, int k) const { return (bytes(item).u8(pos) >> k) & 1; }
    void setBit(int item, int pos, int k, int v);
    void setSend(int item, int pos, int v);
    void setPrePost(int item, int pos, int v);
    int vptByte(int item, int k, int field) const;
    void announce(int code, int tag, bool notify);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjProgramBankClass)
};
