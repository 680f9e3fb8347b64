/*
 * Turns an item number and a position inside that item into reads and writes of the bank's bytes.
 * Reads go through the bounded view bytes() makes afresh for the item, or through the store's
 * chunks; writes hand the store the item number and the same item-relative position. The VPT block
 * follows directly behind INFO, whose length varies, so each VPT access measures INFO first. The
 * imports share announce(), which records what came in and tells the listeners.
 */
#include "model/ObjProgramBankClass.h"

#include "model/ProgramBlocks.h"

namespace PB = ProgramBlocks;

BoundedBytes ObjProgramBankClass::bytes(int item) const
{
    const int offset = store.GetOffset(item);
    if (offset < 0) return {};
    const int bankSize = static_cast<int>(store.bankBytes.getSize());
    // Cuts the item to what the bank really holds: in a bank of 1000 bytes an item of 254 at
    // offset 900 gets a view of 100 bytes. The inner min keeps the size from going negative when
    // the offset lies past the bank's end.
    const int size = std::min(store.getObjectSize(item), bankSize - std::min(offset, bankSize));
    return {static_cast<const juce::uint8*>(store.bankBytes.getData()) + offset, size};
}

long long ObjProgramBankClass::layerField(int k, int pos)
{
    // The result is a long long, so callers check it against the int range before they narrow it
    // for the store.
    return PB::layerPos(k) + pos;
}

bool ObjProgramBankClass::ZB5on(int item, int) const
{
    return bytes(item).u8(PB::zb5Pos) == PB::organMark;
}

void ObjProgramBankClass::GetCommon(int item, int, juce::MemoryBlock& out) const
{
    out = store.GetChunk(item, PB::commonPos, PB::commonSize);
}

juce::Array<unsigned char> ObjProgramBankClass::GetCommonU16(int item, int) const
{
    const auto b = bytes(item);
    juce::Array<unsigned char> common;
    // Reading through the view gives exactly commonSize elements, with 0 for bytes the item does
    // not hold.
    for (int j = 0; j < PB::commonSize; ++j) common.add(static_cast<unsigned char>(b.u8(PB::commonPos + j)));
    return common;
}

void ObjProgramBankClass::GetLayer(int item, int, int k, juce::MemoryBlock& out) const
{
    const long long pos = PB::layerPos(k);
    out = pos >= 0 && pos <= std::numeric_limits<int>::max()
              ? store.GetChunk(item, static_cast<int>(pos), PB::layerSize)
              : juce::MemoryBlock();
}

void ObjProgramBankClass::GetZB5Layer(int item, int, juce::MemoryBlock& out) const
{
    out = store.GetChunk(item, PB::zb5Pos, PB::zb5Size);
}

int ObjProgramBankClass::Len_Info(int item, int) const
{
    const auto b = bytes(item);
    return PB::walkInfo(b, PB::infoStart(b)).length;
}

int ObjProgramBankClass::Len_VPS(int item, int x) const
{
    const auto b = bytes(item);
    // Four lead bytes, then four per entry: three entries make 16 bytes, none still makes 4.
    return 4 + 4 * PB::vptEntries(b, PB::infoStart(b) + Len_Info(item, x));
}

void ObjProgramBankClass::GetINFO(int item, int x, juce::MemoryBlock& out, bool) const
{
    out = store.GetChunk(item, PB::infoStart(bytes(item)), Len_Info(item, x));
}

void ObjProgramBankClass::GetVPT(int item, int x, juce::MemoryBlock& out, bool) const
{
    out = store.GetChunk(item, PB::infoStart(bytes(item)) + Len_Info(item, x), Len_VPS(item, x));
}

void ObjProgramBankClass::setBit(int item, int pos, int k, int v)
{
    const int old = bytes(item).u8(pos);
    // Just the lowest bit of v counts. Setting bit 1 in 0x05 gives 0x07.
    store.SetInt8(item, pos, (old & ~(1 << k)) | ((v & 1) << k));
}

void ObjProgramBankClass::setSend(int item, int pos, int v)
{
    // Bit 7 is the pre/post switch and is kept; v is added unmasked, so it must be 0 to 127.
    // Sending 20 over 0xC0 stores 0x94.
    store.SetInt8(item, pos, v + (bytes(item).u8(pos) & 0x80));
}

void ObjProgramBankClass::setPrePost(int item, int pos, int v)
{
    store.SetInt8(item, pos, (v * 128) | (bytes(item).u8(pos) & 0x7F));
}

void ObjProgramBankClass::setLayer_Parameter(int item, int, int k, int pos, int v)
{
    const long long at = layerField(k, pos);
    if (at >= 0 && at <= std::numeric_limits<int>::max()) store.SetInt8(item, static_cast<int>(at), v);
}

void ObjProgramBankClass::setLayer_ParameterU16(int item, int, int k, int pos, int v)
{
    const long long at = layerField(k, pos);
    // Strictly below the int limit, because a 16-bit write also touches the byte at + 1.
    if (at >= 0 && at < std::numeric_limits<int>::max()) store.SetInt16(item, static_cast<int>(at), v);
}

void ObjProgramBankClass::SetLayer(int item, int, int k, const juce::MemoryBlock& in)
{
    const long long at = PB::layerPos(k);
    if (at < 0 || at > std::numeric_limits<int>::max() || in.isEmpty()) return;
    // A longer block is cut so that it cannot run past layer k's bytes; a shorter one is passed at
    // its own length.
    store.SetChunk(item, static_cast<int>(at),
                   juce::MemoryBlock(in.getData(), std::min<size_t>(in.getSize(), PB::layerSize)));
}

int ObjProgramBankClass::VP_Version_IP(int item, int) const
{
    const auto b = bytes(item);
    return b.u16(PB::infoStart(b));
}

int ObjProgramBankClass::VP_Item_Count_IP(int item, int) const
{
    const auto b = bytes(item);
    return PB::walkInfo(b, PB::infoStart(b)).entries;
}

int ObjProgramBankClass::VP_Version_VP(int item, int x) const
{
    const auto b = bytes(item);
    return b.u16(PB::infoStart(b) + Len_Info(item, x));
}

int ObjProgramBankClass::VP_Item_Count_VP(int item, int x) const
{
    const auto b = bytes(item);
    return PB::vptEntries(b, PB::infoStart(b) + Len_Info(item, x));
}

int ObjProgramBankClass::vptByte(int item, int k, int field) const
{
    if (k < 0 || k >= VP_Item_Count_VP(item, 0)) return 0;
    const auto b = bytes(item);
    // Entry 2, field 3 lies 4 + 8 + 3 = 15 bytes into the VPT block.
    return b.u8(PB::infoStart(b) + Len_Info(item, 0) + 4 + 4LL * k + field);
}

int ObjProgramBankClass::VP_ip_Cnt_No(int item, int, int k) const
{
    const auto b = bytes(item);
    const long long e = PB::infoEntryPos(b, PB::infoStart(b), k);
    return e < 0 ? 0 : b.u16(e + 2);
}

juce::String ObjProgramBankClass::VP_ip_String(int item, int, int k) const
{
    const auto b = bytes(item);
    const long long e = PB::infoEntryPos(b, PB::infoStart(b), k);
    return e < 0 ? juce::String() : PB::infoText(b, e);
}

void ObjProgramBankClass::announce(int code, int tag, bool notify)
{
    if (!notify) return;
    // Both are set before the message goes out, since JUCE delivers it later and listeners then
    // read these fields.
    ImportCode = code;
    importItem = tag;
    sendChangeMessage();
}

void ObjProgramBankClass::importLAYER(const juce::MemoryBlock&, int item, int tag, int n, bool notify)
{
    if (exists(item)) announce(n, tag, notify);
}

void ObjProgramBankClass::importCOMMON(const juce::MemoryBlock& block, int item, int tag, bool notify)
{
    if (!exists(item)) return;
    const int len = std::min(static_cast<int>(block.getSize()), PB::commonSize);
    // A block shorter than the common part leaves the remaining bytes as they were.
    for (int j = 0; j < len; ++j) store.SetInt8(item, PB::commonPos + j, static_cast<juce::uint8>(block[j]));
    // Codes 32 to 35 stand for the parts that are not layers; a layer's code is its number.
    announce(32, tag, notify);
}

void ObjProgramBankClass::importINFO(const juce::MemoryBlock&, int item, int tag, bool notify)
{
    if (exists(item)) announce(33, tag, notify);
}

void ObjProgramBankClass::importVPT(const juce::MemoryBlock&, int item, int tag, bool notify)
{
    if (exists(item)) announce(34, tag, notify);
}

void ObjProgramBankClass::importZB5LAYER(const juce::MemoryBlock&, int item, int tag, bool notify)
{
    if (exists(item)) announce(35, tag, notify);
}
