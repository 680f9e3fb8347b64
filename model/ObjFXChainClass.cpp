/*
 * Reads effect chains straight from the bank's bytes. OFS_BASE finds a chain's base by a byte
 * pattern, walk steps from there over the boxes by their own lengths, and the position after the
 * last box is where the INFO readers start. These readers repeat the walk on each call and go
 * through a view limited to the one chain. Set_Par_Obj and Set_FXCategories copy a walk into the
 * public members under sortLock, and Sort_FX_boxes uses the same walk to file the chains by
 * category.
 */
#include "model/ObjFXChainClass.h"

#include "model/ProgramBlocks.h"

namespace
{
constexpr int modEntriesOffset = 48;
constexpr int modEntrySize = 10;
constexpr int modEntries = 15;
constexpr int boxCountOffset = 349;
constexpr int boxesOffset = 350;
constexpr int maxSortedChain = 8119;
constexpr int maxSortedBoxes = 15;

// The seventeen list names, in list order.
const char* const categoryNames[ObjFXChainClass::categoryCount] = {
    "Reverb",     "Chorus",     "Flanger",  "Phaser", "Tremolo", "Panner",  "Organ",  "Delay", "Echo",
    "Distortion", "Compressor", "Enhancer", "Filter", "Drums",   "Pitcher", "Guitar", "EQ"};

// The order must match categoryNames: these values index categoryLists, and Get_FXBoxType picks a
// list by the index of its name.
enum List
{
    reverb,
    chorus,
    flanger,
    phaser,
    tremolo,
    panner,
    organ,
    delay,
    echo,
    distortion,
    compressor,
    enhancer,
    filter,
    drums,
    pitcher,
    guitar,
    eq
};

// Codes are compared whole, with their trailing blanks, so "Dly " matches only with the blank. One
// code may name two lists: "CDly" files under chorus and delay. An unknown code gives no list.
std::vector<int> listsOfCode(const juce::String& code)
{
    static const std::vector<std::pair<std::vector<const char*>, std::vector<int>>> filing = {
        {{"Rvrb", "GRvb", "Lvrb", "RMod", "Rvr "}, {reverb}},
        {{"CRvb", "CDRv"}, {chorus, reverb}},
        {{"Dly ", "FDly"}, {delay}},
        {{"DlyR"}, {reverb, delay}},
        {{"CDly"}, {chorus, delay}},
        {{"Chor"}, {chorus}},
        {{"Flng", "PchF", "FShp"}, {flanger}},
        {{"FRvb", "FDRv"}, {flanger, reverb}},
        {{"Phsr", "PLFO"}, {phaser}},
        {{"Trem"}, {tremolo}},
        {{"Pan ", "Ster"}, {panner}},
        {{"ZB5a", "ZB5b", "ZB5 "}, {organ}},
        {{"Dist", "Kaos"}, {distortion}},
        {{"DstC"}, {distortion, chorus}},
        {{"Cmpr", "CmpX"}, {compressor}},
        {{"RvCm"}, {reverb, compressor}},
        {{"Enhc"}, {enhancer}},
        {{"Filt"}, {filter}},
        {{"Freq"}, {pitcher}},
        {{"PchC", "Pchr"}, {pitcher, chorus}},
        {{"GLvb", "Guit"}, {guitar}},
        {{"EQ  "}, {eq}},
    };
    for (const auto& [codes, lists] : filing)
        for (const char* c : codes)
            if (code == c) return lists;
    return {};
}
} // namespace

BoundedBytes ObjFXChainClass::bytes(int n) const
{
    const int offset = store.GetOffset(n);
    if (offset < 0) return {};
    const int bankSize = static_cast<int>(store.bankBytes.getSize());
    // The stored size is cut to what the bank still holds behind offset: with a bank of 1000
    // bytes, an offset of 900 and a size of 200, the view gets 100 bytes. The inner min keeps the
    // rest from going negative.
    const int size = std::min(store.getObjectSize(n), bankSize - std::min(offset, bankSize));
    return {static_cast<const juce::uint8*>(store.bankBytes.getData()) + offset, size};
}

int ObjFXChainClass::OFS_BASE(int n) const
{
    if (!store.ItemExists(n)) return -1;
    const auto b = bytes(n);
    // The base is the first byte of value 20 that follows two zero bytes, looked for at positions
    // 20 to 59.
    for (int j = 20; j <= 59; ++j)
        if (b.u8(j) == 20 && b.u8(j - 1) == 0 && b.u8(j - 2) == 0) return j;
    return -1;
}

// Boxes are taken while they lie whole inside the chain; a box running past
// the chain's end ends the walk, and the chain then has no INFO block.
ObjFXChainClass::Walk ObjFXChainClass::walk(int n) const
{
    Walk w;
    w.base = OFS_BASE(n);
    if (w.base < 0) return w;
    const auto b = bytes(n);
    // Read as signed, so a count byte of 128 or more turns negative and no box is walked.
    w.declaredBoxes = b.s8(w.base + boxCountOffset);
    long long p = w.base + boxesOffset;
    // Set before the loop so that a chain without boxes counts as fitting, with its INFO block at
    // base + 350.
    w.boxesFit = true;
    for (int j = 0; j < w.declaredBoxes; ++j)
    {
        // A box is 8 bytes plus two for each unit of the word at p + 6: a word of 5 makes 18
        // bytes.
        const long long len = 8 + 2LL * b.u16(p + 6);
        if (!b.holds(p, len))
        {
            w.boxesFit = false;
            break;
        }
        w.pos.add(static_cast<int>(p));
        w.id.add(b.u16(p));
        w.len.add(static_cast<int>(len));
        p += len;
    }
    // After a broken-off walk this is the start of the box that did not fit; boxesFit tells the
    // two cases apart.
    w.infoPos = static_cast<int>(p);
    return w;
}

void ObjFXChainClass::Set_Par_Obj(int n)
{
    // The walk runs before the lock is taken, so the lock covers only the copying. If six boxes
    // are declared and the third runs past the end, boxCount becomes 2.
    const Walk w = walk(n);
    const juce::ScopedLock lock(sortLock);
    boxCount = w.base < 0 ? 0 : (w.boxesFit ? w.declaredBoxes : w.pos.size());
    boxPos = w.pos;
    boxId = w.id;
    boxLen = w.len;
    infoPos = w.base < 0 ? 0 : w.infoPos;
}

// Refreshes only the count, the ids and the INFO position; boxPos and boxLen keep what the last
// Set_Par_Obj left there.
void ObjFXChainClass::Set_FXCategories(int n)
{
    const Walk w = walk(n);
    const juce::ScopedLock lock(sortLock);
    boxCount = w.base < 0 ? 0 : (w.boxesFit ? w.declaredBoxes : w.id.size());
    boxId = w.id;
    infoPos = w.base < 0 ? 0 : w.infoPos;
}

int ObjFXChainClass::modWord(int n, int k, int word) const
{
    const int base = n < 1 ? -1 : OFS_BASE(n);
    if (base < 0) return 0;
    // An entry is five 16-bit words, so word 3 of entry 2 lies at base + 48 + 20 + 6 = base + 74.
    return bytes(n).u16(base + modEntriesOffset + static_cast<long long>(modEntrySize) * k + 2 * word);
}

int ObjFXChainClass::get_FX_Mod_box(int n, int, int k) const
{
    // Box 0 is a usable number, so a chain without a base has to answer -1 rather than modWord's
    // 0.
    if (n < 1 || OFS_BASE(n) < 0) return -1;
    return modWord(n, k, 0);
}

int ObjFXChainClass::Avail_FX_Mod_Sources(int n, int x, juce::MemoryBlock& out) const
{
    out.ensureSize(modEntries, true);
    int written = 0;
    for (int k = 0; k < modEntries; ++k)
    {
        const int box = get_FX_Mod_box(n, x, k);
        const int source = get_FX_Mod_Source(n, x, k);
        // Without a base each box reads -1 and nothing is written. A source used by two entries is
        // written twice.
        if (box >= 0 && box <= 126 && source >= 1 && source <= 126)
            out[written++] = static_cast<char>(source);
    }
    return written;
}

int ObjFXChainClass::Len_Info(int n, int) const
{
    const Walk w = walk(n);
    return w.base < 0 ? 4 : ProgramBlocks::walkInfo(bytes(n), w.infoPos).length;
}

juce::MemoryBlock ObjFXChainClass::GET_INFO(int n, int) const
{
    const Walk w = walk(n);
    if (w.base < 0 || !w.boxesFit) return {};
    const auto b = bytes(n);
    const auto info = ProgramBlocks::walkInfo(b, w.infoPos);
    // An INFO block with fewer whole entries than its count byte declares is withheld entirely,
    // not handed out shortened.
    if (!b.holds(w.infoPos, 4) || info.entries < b.u8(w.infoPos + 3)) return {};
    return b.copy(w.infoPos, info.length);
}

int ObjFXChainClass::get_InfoParamU16(int n, int x, int p) const
{
    if (n < 1 || Len_Info(n, x) < ProgramBlocks::blockGate) return 0;
    return bytes(n).u16(static_cast<long long>(walk(n).infoPos) + p);
}

long long ObjFXChainClass::infoEntry(const BoundedBytes& b, const Walk& w, int j) const
{
    if (w.base < 0) return -1;
    return ProgramBlocks::infoEntryPos(b, w.infoPos, j);
}

int ObjFXChainClass::get_ip_StrLen(int n, int, int j) const
{
    const auto b = bytes(n);
    const long long e = infoEntry(b, walk(n), j);
    return e < 0 ? 0 : b.u8(e + 7);
}

// The sum is kept in full: past 255 an 8-bit sum would point into an earlier
// entry.
int ObjFXChainClass::get_ItemOffset_IP(int n, int, int j) const
{
    const auto b = bytes(n);
    const Walk w = walk(n);
    if (w.base < 0 || j <= 0) return 0;
    const auto info = ProgramBlocks::walkInfo(b, w.infoPos);
    // An index past the last entry gives the block's length less its first four bytes, which is
    // where a further entry would start.
    if (j >= info.entries) return info.length - 4;
    return static_cast<int>(infoEntry(b, w, j) - w.infoPos - 4);
}

int ObjFXChainClass::get_ip_Cnt_No(int n, int, int j) const
{
    const auto b = bytes(n);
    const long long e = infoEntry(b, walk(n), j);
    return e < 0 ? 0 : b.u16(e + 2);
}

// Appends to both arrays in step, so texts and ids pair up by index; what they held before stays.
void ObjFXChainClass::Get_FP_Descr_and_ID(int n, int, juce::StringArray& texts, juce::Array<int>& ids) const
{
    const Walk w = walk(n);
    if (w.pos.isEmpty()) return;
    const auto b = bytes(n);
    const int count = ProgramBlocks::walkInfo(b, w.infoPos).entries;
    for (int j = 0; j < count; ++j)
    {
        const long long e = infoEntry(b, w, j);
        texts.add(ProgramBlocks::infoText(b, e));
        ids.add(b.u16(e + 2));
    }
}

int ObjFXChainClass::VP_Version(int n) const
{
    const Walk w = walk(n);
    return w.base < 0 ? 0 : bytes(n).u16(w.infoPos);
}

int ObjFXChainClass::VP_Item_Count_FX(int n) const
{
    const Walk w = walk(n);
    return w.base < 0 ? 0 : ProgramBlocks::walkInfo(bytes(n), w.infoPos).entries;
}

int ObjFXChainClass::VP_fx_Cnt_No(int n, int j) const
{
    const auto b = bytes(n);
    const long long e = infoEntry(b, walk(n), j);
    return e < 0 ? 0 : b.u16(e + 2);
}

int ObjFXChainClass::VP_fx_Cnt_Val(int n, int j) const
{
    const auto b = bytes(n);
    const long long e = infoEntry(b, walk(n), j);
    if (e < 0) return 0;
    const int v = b.u16(e + 4);
    // A value word of 128 or more reads as -1, while a missing entry reads as 0.
    return v >= 128 ? -1 : v;
}

juce::String ObjFXChainClass::VP_fx_String(int n, int j) const
{
    const auto b = bytes(n);
    const long long e = infoEntry(b, walk(n), j);
    return e < 0 ? juce::String() : ProgramBlocks::infoText(b, e);
}

juce::String ObjFXChainClass::AlgCategory(int a)
{
    if (a < 0 || a >= algorithmCount) return {};
    juce::String code;
    // Algorithm 10 takes table bytes 40 to 43. Zero bytes are dropped but blanks stay, because the
    // codes in listsOfCode include them.
    for (int i = 0; i < 4; ++i)
        if (const auto c = fxalg_categories_bin[4 * a + i]; c != 0)
            code += juce::String::charToString(static_cast<juce::juce_wchar>(c));
    return code;
}

void ObjFXChainClass::Sort_FX_boxes()
{
    const juce::ScopedLock lock(sortLock);
    // Later calls return here, so the lists keep the bank's state at the first build until sorted
    // is cleared.
    if (sorted) return;
    sorted = true;
    for (auto& list : categoryLists) list.clear();
    for (int n = 0; n <= maxSortedChain; ++n)
    {
        if (!store.ItemExists(n)) continue;
        const Walk w = walk(n);
        if (w.declaredBoxes < 1 || w.declaredBoxes > maxSortedBoxes) continue;
        // Chains are added per box: one with "Rvrb" and "CRvb" enters the reverb list twice and
        // the chorus list once.
        for (const int id : w.id)
            for (const int list : listsOfCode(AlgCategory(id))) categoryLists[list].add(n);
    }
}

juce::Array<int> ObjFXChainClass::Get_FXBoxType(const juce::String& category)
{
    // Builds the lists if needed; the result is a copy, so the caller can use it without the lock.
    // An unknown name gives an empty array.
    Sort_FX_boxes();
    const juce::ScopedLock lock(sortLock);
    for (int i = 0; i < categoryCount; ++i)
        if (category == categoryNames[i]) return categoryLists[i];
    return {};
}
