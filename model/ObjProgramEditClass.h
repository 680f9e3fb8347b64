#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/EditDataClass.h"
#include "model/ProgramParts.h"
#include "model/SubObjLayerClass.h"
#include "model/SubObjProgramCommClass.h"
#include "model/VinfoP_Class.h"

// The program edit buffer of one MIDI channel: the program the instrument plays
// there, held as its own bytes. Parts received from the instrument are imported
// part by part; each notifying import sets ImportCode and broadcasts a change.
// Reads outside the image give 0 (or an empty text or block); writes outside it
// are skipped. No lock of its own: callers hold the model's lock.
class ObjProgramEditClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    // ImportCode values besides the layer numbers 0-31.
    enum
    {
        importedCommon = 32,
        importedInfo = 33,
        importedVpt = 34,
        importedOrgan = 35,
        importedArp = 36
    };

    ObjProgramEditClass();
    ~ObjProgramEditClass() override;

    // Whole image and its fixed parts.
    void SetProgram(const juce::MemoryBlock& item);
    void GetLayer(int k, juce::MemoryBlock& out) const;
    void SetLayer(int k, const juce::MemoryBlock& in);
    bool exists() const { return image.GetSize() > 99; }
    juce::String GETNAME() const;
    void getObjName(juce::MemoryBlock& out) const { out = image.GetChunk(0, 20); }
    int getCategory_M() const { return byteS(30); }
    int getCategory_S() const { return byteS(31); }
    void setCategory_M(int v) { setCommon_Parameter(30, v); }
    void setCategory_S(int v) { setCommon_Parameter(31, v); }
    void GetCommon(juce::MemoryBlock& out) const;
    juce::Array<unsigned char> GetCommonU16() const;
    void GetZB5Layer(juce::MemoryBlock& out) const;
    bool ZB5on() const;
    juce::String getMORFZB5() const { return ZB5on() ? "ZB5" : "MORF"; }
    static juce::String CategoryPrg_M(int c);
    static juce::String CategoryPrg_S(int main, int sub);

    // Imports of received parts. A Common dump's name lands only in a
    // refill.
    void importLAYER(const juce::MemoryBlock& block, int n, bool notify);
    void importCOMMON(const juce::MemoryBlock& block, bool notify, const juce::MemoryBlock& name = {});
    void importINFO(const juce::MemoryBlock& block, bool notify);
    void importVPT(const juce::MemoryBlock& block, bool notify);
    void importZB5LAYER(const juce::MemoryBlock& block, bool notify);
    void importARP(const juce::MemoryBlock& block, bool notify);

    // Filled whole from the instrument's parts, when which program the
    // instrument's edit buffer holds is not known: every import is held
    // (nothing stored, nothing broadcast) until the name and Common, the
    // organ block, the layers the Common names, the INFO and VPT blocks and
    // the arpeggiator are in; then the program is set whole from them, so no
    // reader sees the layers of one program under the Common of another.
    void BeginRefill();
    bool Refilling() const { return refill != nullptr; }
    // The parts still missing (all of them again after a restart).
    std::vector<ProgramParts::Part> RefillMissing() const;
    bool RefillHasCommon() const { return refill != nullptr && refill->HasCommon(); }
    // Drops the parts held, or the one head part of the sub: they hold values
    // from before an edit or a choice.
    void RestartRefill(int sub = ProgramParts::anyPart);
    // Ends a refill, the buffer left as it is.
    void EndRefill() { refill.reset(); }

    // Common block.
    int Common_Song() const { return word(32); }
    int Common_MonoPhonic() const { return bit(61, 0); }
    int Common_Portamento() const { return bit(61, 1); }
    int Common_GlobalON() const { return bit(61, 2); }
    int Common_PortamentoAttack() const { return bit(61, 3); }
    int Common_LegatoPlay() const { return bit(61, 4); }
    // The image position of these two settings is not known; the Common panel
    // shows the portamento attack bit for both.
    int Common_PortamentoRate() const { return bit(61, 3); }
    int Common_MonoSampleXfade() const { return bit(61, 3); }
    int Common_PitchBendUp() const { return byteS(62); }
    int Common_PortRate() const { return byteU(63); }
    int Common_DrumRemap() const { return byteU(65); }
    int Common_Slider(int s) const { return byteU(66 + static_cast<long long>(s)); }
    int Common_PitchBendDown() const { return -byteS(78); }
    int Common_OutGain() const { return byteS(80); }
    int Common_OutPanMode() const { return byteU(82); }
    int Common_OutPan() const { return byteS(83); }
    int Common_Insert_Out() const { return bit(108, 0); }
    int Common_Aux_1_Type() const { return bit(108, 1); }
    int Common_Aux_2_Type() const { return bit(108, 2); }
    int Common_Insert_FXC() const { return word(109); }
    int Common_Aux_1_Send() const { return byteU(111) & 0x7F; }
    int Common_Aux_1_PrePost() const { return bit(111, 7); }
    int Common_Aux_2_Send() const { return byteU(112) & 0x7F; }
    int Common_Aux_2_PrePost() const { return bit(112, 7); }
    int Common_Aux_1_Mod() const { return byteU(115); }
    int Common_Aux_2_Mod() const { return byteU(116); }
    int Common_Aux_1_Out() const { return bit(120, 0); }
    int Common_Aux_1_FXC() const { return word(121); }
    int Common_Aux_2_Out() const { return bit(132, 0); }
    int Common_Aux_2_FXC() const { return word(133); }

    void setCommon_Parameter(int pos, int value);
    void setCommon_ParameterU16(int pos, int value);
    void setCommon_MonoPhonic(int v) { setBit(61, 0, v); }
    void setCommon_Portamento(int v) { setBit(61, 1, v); }
    void setCommon_GlobalON(int v) { setBit(61, 2, v); }
    void setCommon_Attack(int v) { setBit(61, 3, v); }
    void setCommon_LegatoPlay(int v) { setBit(61, 4, v); }
    void setCommon_Insert_Out(int v) { setBit(108, 0, v); }
    void setCommon_Aux_1_Type(int v) { setBit(108, 1, v); }
    void setCommon_Aux_2_Type(int v) { setBit(108, 2, v); }
    void setCommon_Aux_1_Send(int v) { setSend(111, v); }
    void setCommon_Aux_2_Send(int v) { setSend(112, v); }
    void setCommon_Aux_1_PrePost(int v) { setPrePost(111, v); }
    void setCommon_Aux_2_PrePost(int v) { setPrePost(112, v); }
    void setCommon_Insert_FXC(int v) { setCommon_ParameterU16(109, v); }
    void setCommon_Aux_1_FXC(int v) { setCommon_ParameterU16(121, v); }
    void setCommon_Aux_2_FXC(int v) { setCommon_ParameterU16(133, v); }

    // Modulation sources used by the layers.
    void AvailMods(juce::StringArray& names, juce::Array<int>& values) const;
    static int Mods_Index(int t);
    static juce::String GetModDescriprion(int position);
    static juce::String GetModDescriprionLong(int position);

    // INFO and VPT blocks. Positions are relative to the block start, entry
    // numbers count from 0. A block shorter than 20 bytes reads as empty.
    int Len_Info() const;
    int OF_VPS() const;
    int Len_VPS() const;
    int get_InfoParamU8(int pos) const;
    int get_InfoParamU16(int pos) const;
    void set_InfoParamU8(int pos, int v);
    void set_InfoParamU16(int pos, int v);
    int get_VirParamU8(int pos) const;
    int get_VirParamU16(int pos) const;
    void set_VirParamU8(int pos, int v);
    void set_VirParamU16(int pos, int v);

    int get_Version_IP() const { return get_InfoParamU16(0); }
    int get_Item_Count_IP() const;
    int get_ip_StrLen(int k) const;
    int get_ItemOffset_IP(int k) const;
    int get_ip_Cnt_No(int k) const;
    int get_VP_ip_Cnt_Val(int k) const;
    juce::String IP_Description(int k) const;
    void set_IP_Description(int k, const juce::String& text);
    void set_ip_StrLen(int k, int len);
    bool ItemExists_IP(int k) const { return k < get_Item_Count_IP(); }
    void Get_IP_Descr_and_ID(juce::StringArray& texts, juce::Array<int>& ids) const;

    int get_Version_VP() const { return get_VirParamU16(0); }
    int get_Item_Count_VP() const;
    int get_vp_subsystem(int k) const { return vptByte(k, 0); }
    int get_vp_control_id(int k) const { return vptByte(k, 1); }
    int get_vp_value(int k) const { return vptByte(k, 2); }
    int get_vp_midi_cc(int k) const { return vptByte(k, 3); }
    void set_vp_value(int k, int v) { setVptByte(k, 2, v); }
    void set_vp_midi_cc(int k, int v) { setVptByte(k, 3, v); }
    bool ItemExists_VP(int k) const { return k < get_Item_Count_VP(); }
    void Get_VP_SubSys_and_CC(juce::Array<int>& subsystems, juce::Array<int>& ccs,
                              juce::Array<int>& values) const;

    juce::String Description_Info(int k) const;
    juce::String VP_Description_Control(int k) const;
    juce::String VP_Description_SubSystem(int k) const;
    juce::String VP_Description_Value(int k) const;

    void GetINFO(juce::MemoryBlock& out, bool withLength) const;
    void GetVPT(juce::MemoryBlock& out, bool withLength) const;

    static int fromASC(const juce::String& c);

    // Decoding into vpDecoder.
    void DECODE_IPVP();
    void DECODE_ins_FPVP(const juce::MemoryBlock& info) { vpDecoder->Decode_FX_INS(info); }
    void DECODE_Aux1_FPVP(const juce::MemoryBlock& info) { vpDecoder->Decode_FX_AUX1(info); }
    void DECODE_Aux2_FPVP(const juce::MemoryBlock& info) { vpDecoder->Decode_FX_AUX2(info); }

    // An arpeggiator dump's bytes before the section.
    static constexpr int arpLead = 4;

    std::unique_ptr<VinfoP_Class> vpDecoder;
    std::unique_ptr<SubObjProgramCommClass> commonPart;
    juce::OwnedArray<SubObjLayerClass> layers;
    juce::MemoryBlock arpBlock;
    int ImportCode = 0;
    EditDataClass image;

private:
    int byteU(long long pos) const;
    int byteS(long long pos) const;
    int word(long long pos) const;
    int bit(int pos, int k) const { return (byteU(pos) >> k) & 1; }
    void writeByte(long long pos, int value);
    void writeWord(long long pos, int value);
    void setBit(int pos, int k, int v);
    void setSend(int pos, int v);
    void setPrePost(int pos, int v);
    void announce(int code, bool notify);
    void ArpFromImage();
    // A held part taken; the program set whole once all are in.
    void Refilled();

    std::unique_ptr<ProgramParts> refill;

    int infoStart() const;
    long long infoEntry(int k) const;
    bool infoOpen() const { return Len_Info() >= 20; }
    bool vptOpen() const { return Len_VPS() >= 20; }
    int vptByte(int k, int field) const;
    void setVptByte(int k, int field, int v);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjProgramEditClass)
};
