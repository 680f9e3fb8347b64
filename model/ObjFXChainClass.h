#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "base/BoundedBytes.h"
#include "model/DataMBHolderClass.h"
#include "model/EditDataClass.h"
#include "resources/FactoryData.h"

// The FX chain bank (object type 156). A chain is a list of effect boxes,
// fifteen modulation entries and an INFO block; the bank walks a chain box by
// box, hands out its INFO block and lists the chains by effect category.
//
// The bank is read on the message thread and, through the virtual parameter
// rebuild, on the MIDI input thread. Its readers keep no state between calls:
// each walks the chain into locals, bounded by the chain's own stored bytes,
// so readers on both threads never share scratch data. The category lists are
// built once under a lock of the bank's own.
//
// The algorithm category table (fxalg_categories_bin, four characters per FX
// algorithm) is factory data compiled into the program.
class ObjFXChainClass : public juce::Component, public juce::ChangeBroadcaster, public ObjFXChainClassData
{
public:
    static constexpr int categoryCount = 17;
    static constexpr int algorithmCount = 1501;
    static constexpr int fxalg_categories_binSize = 6004;

    static_assert(fxalg_categories_binSize == 4 * algorithmCount);

    ObjFXChainClass() = default;
    ~ObjFXChainClass() override = default;

    int OFS_BASE(int n) const;
    // Walks chain n into the public walk members (boxCount, boxPos, boxId,
    // boxLen, infoPos) for callers that want a chain's box positions.
    void Set_Par_Obj(int n);
    void Set_FXCategories(int n);

    int get_FX_Mod_box(int n, int, int k) const;
    int get_FX_Mod_ParInx(int n, int, int k) const { return modWord(n, k, 1); }
    int get_FX_Mod_Adjust(int n, int, int k) const { return modWord(n, k, 2); }
    int get_FX_Mod_Source(int n, int, int k) const { return modWord(n, k, 3); }
    int get_FX_Mod_Depth(int n, int, int k) const { return modWord(n, k, 4); }
    // Writes each usable modulation source into out (grown to the 15 bytes it
    // may need); returns how many it wrote.
    int Avail_FX_Mod_Sources(int n, int, juce::MemoryBlock& out) const;

    int Len_Info(int n, int) const;
    // Chain n's INFO block; empty when the chain has no base or its boxes or its
    // INFO block do not fit inside the chain's stored bytes.
    juce::MemoryBlock GET_INFO(int n, int) const;
    int get_InfoParamU16(int n, int, int p) const;
    int get_ip_StrLen(int n, int, int j) const;
    int get_ItemOffset_IP(int n, int, int j) const;
    int get_ip_Cnt_No(int n, int, int j) const;
    void Get_FP_Descr_and_ID(int n, int, juce::StringArray& texts, juce::Array<int>& ids) const;

    int VP_Version(int n) const;
    int VP_Item_Count_FX(int n) const;
    int VP_fx_Cnt_No(int n, int j) const;
    int VP_fx_Cnt_Val(int n, int j) const;
    juce::String VP_fx_String(int n, int j) const;

    static juce::String AlgCategory(int a);
    void Sort_FX_boxes();
    juce::Array<int> Get_FXBoxType(const juce::String& category);

    int OFS_FxChain(int n) const { return n < 1 ? 0 : store.GetOffset(n); }
    // Chain dumps from the instrument are not kept: the bank changes only by
    // whole received objects.
    void importCHAIN(const juce::MemoryBlock&, int, int) {}
    void importCHAINBOX(const juce::MemoryBlock&, int, int, int) {}
    void LoadFromRomToEdit(int n) { editImage.SetData(store.GetItem(n)); }

    DataMBHolderClass store;
    EditDataClass editImage;
    bool sorted = false;
    juce::Array<int> categoryLists[categoryCount];
    int boxCount = 0;
    juce::Array<int> boxPos, boxId, boxLen;
    int infoPos = 0;

private:
    struct Walk
    {
        int base = -1;
        int declaredBoxes = 0;
        juce::Array<int> pos, id, len;
        int infoPos = 0;
        bool boxesFit = false; // every declared box lies inside the chain
    };

    BoundedBytes bytes(int n) const;
    Walk walk(int n) const;
    int modWord(int n, int k, int word) const;
    // Position of whole INFO entry j of the walked chain, -1 otherwise.
    long long infoEntry(const BoundedBytes& b, const Walk& w, int j) const;

    juce::CriticalSection sortLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjFXChainClass)
};
