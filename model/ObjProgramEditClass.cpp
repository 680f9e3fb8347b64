/*
 * Keeps the program being edited as one image of bytes, with layer objects and the arpeggiator
 * dump held beside it. SetProgram loads a whole image, then fills the layer objects and the dump
 * from it. Field reads and writes work on the image by position and are bounded by its size. INFO,
 * VPT and the arpeggiator section move when a text changes length, so their positions are worked
 * out on each call. An import normally updates what it concerns and announces it; after
 * BeginRefill it goes to the refill instead, until the last part arrives and SetProgram takes the
 * assembled image.
 */
#include "model/ObjProgramEditClass.h"

#include "base/BoundedBytes.h"
#include "base/NameChars.h"
#include "model/DataMBHolderClass.h"
#include "model/ImageSplice.h"
#include "model/ProgramBlocks.h"

namespace PB = ProgramBlocks;

namespace
{
// One row of the table below: a byte position inside a layer and the two texts shown for it.
struct ModPosition
{
    int position;
    const char* shortName;
    const char* longName;
};

// Layer positions that carry a modulation source. Positions past the layer's
// 318 bytes read 0 and so never list anything.
constexpr ModPosition modPositions[] = {
    {17, "Enable", "Enable"},
    {9, "Alt Control", "Alt Control"},
    {86, "ASR1 Trig", "ASR 1 Trigger"},
    {91, "ASR2 Trig", "ASR 2 Trigger"},
    {98, "LFO1 Rate", "LFO 1 Rate Control"},
    {103, "LFO2 Rate", "LFO 2 Rate Control"},
    {83, "Cross Fade", "Cross Fade"},
    {14, "Delay Cntr", "Delay Control"},
    {136, "Env Cntr Atk", "Envelope Cntr Attack"},
    {137, "Env Cntr Dcy", "Envelope Cntr Decay"},
    {138, "Env Cntr Rel", "Envelope Cntr Release"},
    {139, "Env Cntr Imp", "Envelope Cntr Impact"},
    {112, "Func 1 A", "Function 1 in A"},
    {116, "Func 1 B", "Function 1 in B"},
    {113, "Func 2 A", "Function 2 in A"},
    {117, "Func 2 B", "Function 2 in B"},
    {114, "Func 3 A", "Function 3 in A"},
    {118, "Func 3 B", "Function 3 in B"},
    {115, "Func 4 A", "Function 4 in A"},
    {119, "Func 4 B", "Function 4 in B"},
    {282, "Layer FX send", "Layer FX send"},
    {212, "DSP Src1 Lvl", "DSP Source 1 Level"},
    {222, "DSP Src1 Ptc", "DSP Source 1 Pitch"},
    {404, "DSP Src1 Bk 1", "DSP Source 1 Block 1"},
    {504, "DSP Src1 Bk 2", "DSP Source 1 Block 2"},
    {604, "DSP Src1 Bk 3", "DSP Source 1 Block 3"},
    {704, "DSP Src1 Bk 4", "DSP Source 1 Block 4"},
    {217, "DSP Src2 Lvl", "DSP Source 2 Level"},
    {227, "DSP Src2 Ptc", "DSP Source 2 Pitch"},
    {409, "DSP Src2 Bk 1", "DSP Source 2 Block 1"},
    {509, "DSP Src2 Bk 2", "DSP Source 2 Block 2"},
    {609, "DSP Src2 Bk 3", "DSP Source 2 Block 3"},
    {709, "DSP Src2 Bk 4", "DSP Source 2 Block 4"},
    {214, "DSP Dpth Lvl", "DSP Depth Cntr Level"},
    {224, "DSP Dpth Ptc", "DSP Depth Cntr Pitch"},
    {406, "DSP Dpth 1", "DSP Depth Cntr Block 1"},
    {506, "DSP Dpth 2", "DSP Depth Cntr Block 2"},
    {606, "DSP Dpth 3", "DSP Depth Cntr Block 3"},
    {706, "DSP Dpth 4", "DSP Depth Cntr Block 4"},
};
constexpr int modCount = static_cast<int>(std::size(modPositions));

// Gives a pointer into the constant table, or null for a position it does not list, which callers
// must check.
const ModPosition* findMod(int position)
{
    for (const auto& m : modPositions)
        if (m.position == position) return &m;
    return nullptr;
}

// Gives null outside the image, so the writers below skip such bytes and cannot make the image
// grow. The pointer holds until the image is next set or resized, so it is fetched anew for each
// write.
juce::uint8* writableByte(EditDataClass& e, long long pos)
{
    if (pos < 0 || pos >= e.GetSize()) return nullptr;
    return static_cast<juce::uint8*>(e.imageBytes.getData()) + pos;
}
} // namespace

// The maxLayers layer objects are made up front and stay, so a layer number below maxLayers can be
// used as an index whatever the image's layer count is.
ObjProgramEditClass::ObjProgramEditClass()
    : vpDecoder(std::make_unique<VinfoP_Class>()), commonPart(std::make_unique<SubObjProgramCommClass>())
{
    for (int k = 0; k < PB::maxLayers; ++k) layers.add(new SubObjLayerClass());
}

ObjProgramEditClass::~ObjProgramEditClass() = default;

int ObjProgramEditClass::byteU(long long pos) const
{
    return BoundedBytes(image.imageBytes).u8(pos);
}

int ObjProgramEditClass::byteS(long long pos) const
{
    return BoundedBytes(image.imageBytes).s8(pos);
}

int ObjProgramEditClass::word(long long pos) const
{
    // Signed, unlike the bank's 16-bit reads: bytes FF FF give -1 here.
    return BoundedBytes(image.imageBytes).s16(pos);
}

void ObjProgramEditClass::SetProgram(const juce::MemoryBlock& item)
{
    image.SetData(item);
    // The count is read signed, so a byte of 128 or more loads no layers, and a count above
    // maxLayers is cut to it. Layer objects from n on keep their former contents, so users of them
    // go by the image's count.
    const int n = std::min(byteS(PB::layerCountPos), PB::maxLayers);
    juce::MemoryBlock layer;
    for (int k = 0; k < n; ++k)
    {
        GetLayer(k, layer);
        layers[k]->SetLayer(layer);
    }
    // Comes after the image is set, because the section is cut from it.
    ArpFromImage();
}

// The arpeggiator section as its dump carries it: four lead bytes, then the
// image's section.
void ObjProgramEditClass::ArpFromImage()
{
    const auto tail = ImageSplice::tailOf(image.imageBytes);
    // The image does not hold the lead bytes, so zeros fill their place and the section starts at
    // arpLead, as it does in an imported dump.
    arpBlock = juce::MemoryBlock(arpLead, true);
    const auto section = ImageSplice::cut(image.imageBytes, tail.arpPos, image.GetSize() - tail.arpPos);
    arpBlock.append(section.getData(), section.getSize());
}

void ObjProgramEditClass::GetLayer(int k, juce::MemoryBlock& out) const
{
    out = BoundedBytes(image.imageBytes).copy(PB::layerPos(k), PB::layerSize);
}

// Changes the image alone; importLAYER also hands the block to the layer object, which keeps the
// two in step. Bytes beyond one layer or beyond the image are dropped.
void ObjProgramEditClass::SetLayer(int k, const juce::MemoryBlock& in)
{
    const long long base = PB::layerPos(k);
    const int len = std::min(static_cast<int>(in.getSize()), PB::layerSize);
    for (int i = 0; i < len; ++i)
        if (auto* p = writableByte(image, base + i)) *p = static_cast<juce::uint8>(in[i]);
}

juce::String ObjProgramEditClass::GETNAME() const
{
    return BoundedBytes(image.imageBytes).name(0);
}

void ObjProgramEditClass::GetCommon(juce::MemoryBlock& out) const
{
    out = image.GetChunk(PB::commonPos, PB::commonSize);
}

juce::Array<unsigned char> ObjProgramEditClass::GetCommonU16() const
{
    const BoundedBytes b(image.imageBytes);
    juce::Array<unsigned char> common;
    for (int j = 0; j < PB::commonSize; ++j) common.add(static_cast<unsigned char>(b.u8(PB::commonPos + j)));
    return common;
}

void ObjProgramEditClass::GetZB5Layer(juce::MemoryBlock& out) const
{
    out = image.GetChunk(PB::zb5Pos, PB::zb5Size);
}

bool ObjProgramEditClass::ZB5on() const
{
    return image.GetSize() > PB::zb5Pos && byteU(PB::zb5Pos) == PB::organMark;
}

juce::String ObjProgramEditClass::CategoryPrg_M(int c)
{
    return DataMBHolderClass::CategoryPrg_M(c);
}

juce::String ObjProgramEditClass::CategoryPrg_S(int main, int sub)
{
    return DataMBHolderClass::CategoryPrg_S(main, sub);
}

void ObjProgramEditClass::announce(int code, bool notify)
{
    if (!notify) return;
    // Set before the message, which JUCE delivers later: listeners find the code of the latest
    // import.
    ImportCode = code;
    sendChangeMessage();
}

void ObjProgramEditClass::BeginRefill()
{
    // Parts gathered by a refill still under way are discarded. From here on the imports feed the
    // refill and announce nothing, whatever their notify says.
    refill = std::make_unique<ProgramParts>();
}

std::vector<ProgramParts::Part> ObjProgramEditClass::RefillMissing() const
{
    return refill != nullptr ? refill->Missing() : std::vector<ProgramParts::Part>{};
}

void ObjProgramEditClass::RestartRefill(int sub)
{
    if (refill != nullptr) refill->Drop(sub);
}

// Runs after each part a refill takes, so refill must not be null. It does nothing until the last
// part is in.
void ObjProgramEditClass::Refilled()
{
    if (!refill->Whole()) return;
    const auto whole = refill->Image(image.imageBytes);
    // The refill ends before the program is set, so later imports take the normal way again. whole
    // is a value of its own and outlives the parts it was built from.
    refill.reset();
    SetProgram(whole);
}

// A layer the image holds takes the imported bytes in the image too.
void ObjProgramEditClass::importLAYER(const juce::MemoryBlock& block, int n, bool notify)
{
    if (n < 0 || n >= PB::maxLayers) return;
    if (refill != nullptr)
    {
        refill->TakeLayer(n, block);
        // Returns ahead of the normal path: a part of an unfinished refill touches neither the
        // image nor the layer objects.
        return Refilled();
    }
    // The image takes the layer only if it has that layer and the block is exactly one layer long.
    // With two layers in the image, a block for n = 2 reaches layers[2] and the listeners, but not
    // the image.
    if (n < byteS(PB::layerCountPos) && static_cast<int>(block.getSize()) == PB::layerSize)
        SetLayer(n, block);
    layers[n]->SetLayer(block);
    announce(n, notify);
}

void ObjProgramEditClass::importCOMMON(const juce::MemoryBlock& block, bool notify,
                                       const juce::MemoryBlock& name)
{
    if (refill != nullptr)
    {
        // name is used in a refill alone; a normal import leaves the image's name as it is.
        refill->TakeCommon(block, name);
        return Refilled();
    }
    const int len = std::min(static_cast<int>(block.getSize()), PB::commonSize);
    // Written byte by byte through the bounded writer, so a short block leaves the rest of the
    // common part unchanged.
    for (int j = 0; j < len; ++j) setCommon_Parameter(PB::commonPos + j, static_cast<juce::uint8>(block[j]));
    announce(importedCommon, notify);
}

// The image keeps the bank's copy of these parts; the import only tells the
// listeners that the instrument sent them.
void ObjProgramEditClass::importINFO(const juce::MemoryBlock& block, bool notify)
{
    if (refill != nullptr)
    {
        refill->TakeInfo(block);
        return Refilled();
    }
    announce(importedInfo, notify);
}

void ObjProgramEditClass::importVPT(const juce::MemoryBlock& block, bool notify)
{
    if (refill != nullptr)
    {
        refill->TakeVpt(block);
        return Refilled();
    }
    announce(importedVpt, notify);
}

void ObjProgramEditClass::importZB5LAYER(const juce::MemoryBlock& block, bool notify)
{
    if (refill != nullptr)
    {
        refill->TakeOrgan(block);
        return Refilled();
    }
    announce(importedOrgan, notify);
}

// The section after the lead bytes replaces the image's, so the image holds
// what the instrument's edit buffer holds.
void ObjProgramEditClass::importARP(const juce::MemoryBlock& block, bool notify)
{
    if (refill != nullptr)
    {
        refill->TakeArp(block);
        return Refilled();
    }
    // The dump is kept as received, lead bytes included.
    arpBlock = block;
    // A block shorter than the lead bytes has no section to offer, so the image keeps its own.
    if (static_cast<int>(block.getSize()) >= arpLead && exists())
    {
        const auto tail = ImageSplice::tailOf(image.imageBytes);
        auto bytes = image.GetData();
        // The new section may differ in length. With the section at 1000 in an image of 1200
        // bytes, a 104-byte dump takes out 200 bytes and puts in 100, leaving 1100.
        ImageSplice::replaceRange(
            bytes, tail.arpPos, image.GetSize() - tail.arpPos,
            ImageSplice::cut(block, arpLead, static_cast<long long>(block.getSize()) - arpLead));
        // Sets the image directly: going through SetProgram would rebuild arpBlock and replace the
        // received lead bytes with zeros.
        image.SetData(bytes);
    }
    announce(importedArp, notify);
}

void ObjProgramEditClass::setCommon_Parameter(int pos, int value)
{
    // pos counts from the start of the image, so callers add commonPos themselves.
    writeByte(pos, value);
}

void ObjProgramEditClass::setCommon_ParameterU16(int pos, int value)
{
    writeWord(pos, value);
}

void ObjProgramEditClass::writeByte(long long pos, int value)
{
    if (auto* p = writableByte(image, pos)) *p = static_cast<juce::uint8>(value & 0xFF);
}

void ObjProgramEditClass::writeWord(long long pos, int value)
{
    auto* hi = writableByte(image, pos);
    auto* lo = writableByte(image, pos + 1);
    // Both bytes are written or neither, so a word that straddles the end of the image is not left
    // half changed. The high byte comes first: 300 is stored as 1 and 44.
    if (hi == nullptr || lo == nullptr) return;
    *hi = static_cast<juce::uint8>((value / 256) & 0xFF);
    *lo = static_cast<juce::uint8>(value & 0xFF);
}

void ObjProgramEditClass::setBit(int pos, int k, int v)
{
    // Clears bit k, then puts in the lowest bit of v; clearing bit 3 of 0x1F leaves 0x17.
    if (auto* p = writableByte(image, pos)) *p = static_cast<juce::uint8>((*p & ~(1 << k)) | ((v & 1) << k));
}

void ObjProgramEditClass::setSend(int pos, int v)
{
    // Bit 7, the pre/post switch, is kept. v must be 0 to 127, since a larger value would reach
    // into that bit.
    if (auto* p = writableByte(image, pos)) *p = static_cast<juce::uint8>((v + (*p & 0x80)) & 0xFF);
}

void ObjProgramEditClass::setPrePost(int pos, int v)
{
    // The send in the low seven bits is kept: switching 0x25 on gives 0xA5.
    if (auto* p = writableByte(image, pos)) *p = static_cast<juce::uint8>(((v * 128) | (*p & 0x7F)) & 0xFF);
}

void ObjProgramEditClass::AvailMods(juce::StringArray& names, juce::Array<int>& values) const
{
    names.clear();
    values.clear();
    const int n = std::min(byteU(PB::layerCountPos), PB::maxLayers);
    // Goes through the layer objects rather than the image. Names and values grow together, so
    // equal indexes belong together, and one source used in several places is listed for each of
    // them. Sources 0 and 127 and above are left out.
    for (int k = 0; k < n; ++k)
        for (const auto& m : modPositions)
            if (const int v = layers[k]->getLayer_ParameterU8(m.position); v >= 1 && v <= 126)
            {
                names.add(m.shortName);
                values.add(v);
            }
}

int ObjProgramEditClass::Mods_Index(int t)
{
    if (t < 0) t = 0;
    // Any t gives a valid position: -3 is taken as 0 and gives 17, and a t past the table gives
    // its last row, 706.
    return modPositions[std::min(t, modCount - 1)].position;
}

juce::String ObjProgramEditClass::GetModDescriprion(int position)
{
    const auto* m = findMod(position);
    return m != nullptr ? juce::String(m->shortName) : juce::String();
}

juce::String ObjProgramEditClass::GetModDescriprionLong(int position)
{
    const auto* m = findMod(position);
    return m != nullptr ? juce::String(m->longName) : juce::String();
}

// ---- INFO and VPT blocks

int ObjProgramEditClass::infoStart() const
{
    return PB::infoStart(byteS(PB::layerCountPos));
}

int ObjProgramEditClass::Len_Info() const
{
    // The length includes the four lead bytes, and is found by walking the entries because their
    // texts vary in length.
    return PB::walkInfo(BoundedBytes(image.imageBytes), infoStart()).length;
}

int ObjProgramEditClass::OF_VPS() const
{
    // Any change of an INFO text moves this position, so it must not be kept across such an edit.
    return infoStart() + Len_Info();
}

int ObjProgramEditClass::Len_VPS() const
{
    // Four lead bytes plus four per entry: five entries make 24 bytes.
    return 4 + 4 * PB::vptEntries(BoundedBytes(image.imageBytes), OF_VPS());
}

int ObjProgramEditClass::get_InfoParamU8(int pos) const
{
    // pos counts from the start of INFO. The sum is made in long long, so a large pos cannot wrap
    // round to a valid one.
    return infoOpen() ? byteU(static_cast<long long>(infoStart()) + pos) : 0;
}

int ObjProgramEditClass::get_InfoParamU16(int pos) const
{
    return infoOpen() ? word(static_cast<long long>(infoStart()) + pos) : 0;
}

void ObjProgramEditClass::set_InfoParamU8(int pos, int v)
{
    // Behind the same gate as the reads, so a block that reads as 0 is not written either.
    if (infoOpen()) writeByte(static_cast<long long>(infoStart()) + pos, v);
}

void ObjProgramEditClass::set_InfoParamU16(int pos, int v)
{
    if (infoOpen()) writeWord(static_cast<long long>(infoStart()) + pos, v);
}

int ObjProgramEditClass::get_VirParamU8(int pos) const
{
    return vptOpen() ? byteU(static_cast<long long>(OF_VPS()) + pos) : 0;
}

int ObjProgramEditClass::get_VirParamU16(int pos) const
{
    return vptOpen() ? word(static_cast<long long>(OF_VPS()) + pos) : 0;
}

void ObjProgramEditClass::set_VirParamU8(int pos, int v)
{
    // pos is bounded by the image, not by the block; the caller keeps it inside the VPT block.
    // setVptByte checks the entry number itself.
    if (vptOpen()) writeByte(static_cast<long long>(OF_VPS()) + pos, v);
}

void ObjProgramEditClass::set_VirParamU16(int pos, int v)
{
    if (vptOpen()) writeWord(static_cast<long long>(OF_VPS()) + pos, v);
}

int ObjProgramEditClass::get_Item_Count_IP() const
{
    return infoOpen() ? PB::walkInfo(BoundedBytes(image.imageBytes), infoStart()).entries : 0;
}

// Position of INFO entry k in the image, or -1 when the block is gated out or
// k is not a whole entry inside the image.
long long ObjProgramEditClass::infoEntry(int k) const
{
    if (!infoOpen()) return -1;
    return PB::infoEntryPos(BoundedBytes(image.imageBytes), infoStart(), k);
}

int ObjProgramEditClass::get_ip_StrLen(int k) const
{
    const long long e = infoEntry(k);
    // The low byte of the length word that starts at e + 6.
    return e < 0 ? 0 : byteU(e + 7);
}

int ObjProgramEditClass::get_ItemOffset_IP(int k) const
{
    // Tested first, because the count itself is no entry and would give 0 below. It gives the end
    // of the entries, so with two entries k = 2 yields Len_Info() - 4. Offsets count from the
    // first entry, past the four lead bytes.
    if (k == get_Item_Count_IP()) return Len_Info() - 4;
    const long long e = infoEntry(k);
    return e < 0 ? 0 : static_cast<int>(e - infoStart() - 4);
}

int ObjProgramEditClass::get_ip_Cnt_No(int k) const
{
    const long long e = infoEntry(k);
    return e < 0 ? 0 : word(e + 2);
}

int ObjProgramEditClass::get_VP_ip_Cnt_Val(int k) const
{
    const long long e = infoEntry(k);
    if (e < 0) return 0;
    const int v = byteU(e + 5);
    // Anything from 128 up is reported as the single value 255: 200 becomes 255, 100 stays 100.
    return v >= 128 ? 255 : v;
}

juce::String ObjProgramEditClass::IP_Description(int k) const
{
    const long long e = infoEntry(k);
    return e < 0 ? juce::String() : PB::infoText(BoundedBytes(image.imageBytes), e);
}

void ObjProgramEditClass::set_ip_StrLen(int k, int len)
{
    // Writes the length alone and moves no text; set_IP_Description changes both together.
    if (const long long e = infoEntry(k); e >= 0) writeWord(e + 6, len);
}

// Only an existing entry that lies whole inside the INFO block is rewritten, so
// the new text can never land in the VPT or arpeggiator data or past the image.
void ObjProgramEditClass::set_IP_Description(int k, const juce::String& text)
{
    const long long e = infoEntry(k);
    if (e < 0) return;
    const juce::String kept = text.substring(0, PB::maxInfoText);
    juce::MemoryBlock coded;
    for (int i = 0; i < kept.length(); ++i)
    {
        // Each character becomes one byte, so coded is as long as the length written for it.
        const auto c = static_cast<juce::uint8>(fromASC(juce::String::charToString(kept[i])));
        coded.append(&c, 1);
    }
    // Read before the next line overwrites it: the replacement must know how many old bytes to
    // take out.
    const int oldLen = byteU(e + 7);
    writeWord(e + 6, kept.length());
    // The text starts eight bytes into the entry. Replacing five characters by two shrinks the
    // image by three bytes, and the VPT and arpeggiator data behind move up by as many.
    image.replaceSection(coded, static_cast<int>(e + 8), oldLen);
}

void ObjProgramEditClass::Get_IP_Descr_and_ID(juce::StringArray& texts, juce::Array<int>& ids) const
{
    texts.clear();
    ids.clear();
    const int count = get_Item_Count_IP();
    // Entries are added without gaps, so index k in both lists is INFO entry k.
    for (int k = 0; k < count; ++k)
    {
        texts.add(IP_Description(k));
        ids.add(get_ip_Cnt_No(k));
    }
}

int ObjProgramEditClass::get_Item_Count_VP() const
{
    return vptOpen() ? PB::vptEntries(BoundedBytes(image.imageBytes), OF_VPS()) : 0;
}

int ObjProgramEditClass::vptByte(int k, int field) const
{
    // The count is 0 when the block is gated out, so this test covers that case too.
    if (k < 0 || k >= get_Item_Count_VP()) return 0;
    return byteU(static_cast<long long>(OF_VPS()) + 4 + 4LL * k + field);
}

// Writes stay inside the entries the block counts: a number past them would
// otherwise change the arpeggiator data behind the block.
void ObjProgramEditClass::setVptByte(int k, int field, int v)
{
    if (k < 0 || k >= get_Item_Count_VP()) return;
    writeByte(static_cast<long long>(OF_VPS()) + 4 + 4LL * k + field, v);
}

void ObjProgramEditClass::Get_VP_SubSys_and_CC(juce::Array<int>& subsystems, juce::Array<int>& ccs,
                                               juce::Array<int>& values) const
{
    subsystems.clear();
    ccs.clear();
    values.clear();
    const int count = get_Item_Count_VP();
    // A count with the top bit of a 16-bit number set is treated as no entries.
    if (count == 0 || count >= 32768) return;
    for (int k = 0; k < count; ++k)
    {
        const int cc = get_vp_midi_cc(k);
        // Skipped entries leave no gap in the lists, so an index in them is not the VPT entry
        // number.
        if (cc >= 128 || cc == 0 || cc == 1 || cc == 10 || cc == 32) continue;
        const int value = get_vp_value(k);
        subsystems.add(get_vp_subsystem(k));
        ccs.add(cc);
        // 128 and above is listed as 0, while VP_Description_Value shows it as NONE.
        values.add(value >= 128 ? 0 : value);
    }
}

juce::String ObjProgramEditClass::Description_Info(int k) const
{
    if (k < 0 || k >= get_Item_Count_VP()) return {};
    const int id = get_vp_control_id(k);
    const int count = get_Item_Count_IP();
    // Joins the two blocks by number: the first INFO entry whose number equals the control id
    // supplies the text. With INFO numbers 4 and 7, a control id of 7 gives the text of INFO entry
    // 1; no match gives an empty text.
    for (int j = 0; j < count; ++j)
        if (get_ip_Cnt_No(j) == id) return IP_Description(j);
    return {};
}

juce::String ObjProgramEditClass::VP_Description_Control(int k) const
{
    // k counts INFO entries here, whereas the next two methods take a VPT entry number.
    return VinfoP_Class::Description_Control(get_ip_Cnt_No(k));
}

juce::String ObjProgramEditClass::VP_Description_SubSystem(int k) const
{
    return VinfoP_Class::Description_SubSystem(get_vp_subsystem(k));
}

juce::String ObjProgramEditClass::VP_Description_Value(int k) const
{
    const int v = get_vp_value(k);
    return v >= 128 ? juce::String("NONE") : juce::String(v);
}

void ObjProgramEditClass::GetINFO(juce::MemoryBlock& out, bool) const
{
    // A copy of the block, lead bytes included; the flag is not read.
    out = BoundedBytes(image.imageBytes).copy(infoStart(), Len_Info());
}

void ObjProgramEditClass::GetVPT(juce::MemoryBlock& out, bool) const
{
    out = BoundedBytes(image.imageBytes).copy(OF_VPS(), Len_VPS());
}

int ObjProgramEditClass::fromASC(const juce::String& c)
{
    // Anything but exactly one character is coded as a space.
    return c.length() == 1 ? NameChars::Code(c[0]) : ' ';
}

void ObjProgramEditClass::DECODE_IPVP()
{
    if (Len_Info() < PB::blockGate)
    {
        // Both counts are cleared so that entries decoded from an earlier program are not taken
        // for this one's. VPT is not tried at all when INFO is too short.
        vpDecoder->ipCount = 0;
        vpDecoder->vpCount = 0;
        return;
    }
    juce::MemoryBlock block;
    GetINFO(block, false);
    vpDecoder->Decode_IP(block);
    if (Len_VPS() < PB::blockGate)
    {
        // INFO stays decoded; just the VPT count is cleared.
        vpDecoder->vpCount = 0;
        return;
    }
    GetVPT(block, false);
    vpDecoder->Decode_VP(block);
}
