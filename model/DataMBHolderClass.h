#pragma once

#include "base/SharedBytes.h"

#include <juce_core/juce_core.h>

#include <span>

// One bank of stored objects of one object type, held as the tagged bank image
// (bank head, per item a head tag, the 20-byte name and object bytes, a foot
// tag; programs, setups and FX chains add a sub-tag and sub-foot) with a table
// of item offsets filled by one scan of the head tags. Items are numbered
// from 1; positions inside an item count from the first byte of its name.
//
// Field accessors are bounded by the item: a read outside the item's stored
// bytes gives 0, an empty text or an empty block, and a write there changes
// nothing, so no write can reach another item or the tags.
class DataMBHolderClass
{
public:
    DataMBHolderClass() = default;
    ~DataMBHolderClass();

    DataMBHolderClass(const DataMBHolderClass&) = default;
    DataMBHolderClass& operator=(const DataMBHolderClass&) = default;

    // Appends image to the bank and indexes items first to last + 1 (the entry
    // past last bounds the last item). reset empties the holder first and
    // fixes the table at last + 1 items. A head tag counts only where the
    // framing holds: right after the bank head for the first item found, right
    // after the foot tag of the item found before it otherwise, so look-alikes
    // inside names and objects are passed over.
    void Set_Data(int type, const juce::MemoryBlock& image, int first, int last, bool reset)
    {
        Set_Data(type, image.getData(), image.getSize(), first, last, reset);
    }
    // The same for an image held elsewhere, so that it is copied only once.
    void Set_Data(int type, const void* image, size_t size, int first, int last, bool reset);
    // The same for shared bytes, such as the factory's bank: an empty holder
    // shares them until it is changed.
    void Set_Data(int type, const SharedBytes& image, int first, int last, bool reset);

    // Name plus object bytes of item n; 0 for an empty slot or an absent item.
    int getObjectSize(int n) const;
    bool ItemExists(int n) const { return getObjectSize(n) > 20; }
    // Position of item n's name in the bank, -1 when the item does not exist.
    int GetOffset(int n) const;
    juce::MemoryBlock GetItem(int n) const;
    // The bytes GetItem copies, where the bank holds them: valid while the
    // bank is neither changed nor gone.
    std::span<const juce::uint8> ItemBytes(int n) const;
    juce::MemoryBlock GetItemNoName(int n) const;

    int GetIntU8(int n, int pos) const;
    int GetInt8(int n, int pos) const;
    // Both give the big-endian value unsigned, 0-65535.
    int GetInt16(int n, int pos) const;
    int GetIntU16(int n, int pos) const;
    int GetInt32(int n, int pos) const;
    void SetInt8(int n, int pos, int v);
    // Writes v / 256 and v's low byte: -1 is stored as 00 FF.
    void SetInt16(int n, int pos, int v);
    juce::MemoryBlock GetChunk(int n, int pos, int len) const;
    void SetChunk(int n, int pos, const juce::MemoryBlock& b);
    // One character per byte; a zero byte adds nothing.
    juce::String GetString(int n, int pos, int len) const;
    bool isOK(int n) const { return span(n) >= 20; }

    // Replacing content stores only into a framed slot (its head tag and its
    // successor's were both found); they return false when nothing was stored.
    bool SetItemWithName(int n, const juce::MemoryBlock& object, const juce::MemoryBlock& name);
    bool SetItemX(int n, const juce::MemoryBlock& content);
    bool ReplaceItem(int n, const juce::MemoryBlock& content) { return SetItemX(n, content); }
    // Leaves item n an empty slot; false when slot n is not framed.
    bool RemoveItem(int n);
    // Takes in what another instance saved into the bank's file: item n of
    // onDisk wherever this bank still holds item n as `read` (the file as
    // this instance last read or wrote it) had it and onDisk holds another
    // item there. A slot onDisk leaves empty empties none here: a file that
    // lost items must not take them from this bank. The items taken.
    int TakeIn(const DataMBHolderClass& read, const DataMBHolderClass& onDisk);
    // Replaces length bytes at the absolute bank position by b, only inside
    // item n's stored bytes; false when nothing was changed.
    bool ReplaceSector(int n, int position, int length, const juce::MemoryBlock& b);
    // Adds delta to every found offset from entry from on.
    void updateStartPoints(int from, int delta);
    void Reset();

    static juce::MemoryBlock PREPARE_HEADnFOOT(const juce::String& tag);

    // The tags of a bank kind: the 10-character item prefix, the sub-foot
    // (empty for the kinds without sub-tags) and the bank head. False for a
    // type without a bank image.
    struct Tags
    {
        juce::String itemPrefix, subFoot, bankHead;
    };
    static bool TagsOf(int type, Tags& tags);

    bool Compare_Head(int position) const;

    // Lists and categories.
    juce::String GetObjName(int n) const;
    int GetObjCat_M(int n) const { return GetInt8(n, catMainOffset); }
    int GetObjCat_S(int n) const { return GetInt8(n, catSubOffset); }
    void SetObjCat_M(int n, int v) { SetInt8(n, catMainOffset, v); }
    void SetObjCat_S(int n, int v) { SetInt8(n, catSubOffset, v); }
    juce::String GetCategory_M(int n) const;
    juce::String GetCategory_S(int n) const;
    juce::String GetArpType(int n) const;
    juce::Array<int> PopulateBanks(int mode, int value) const;

    static juce::String CategoryPrg_M(int v);
    static juce::String CategoryPrg_S(int main, int sub);
    static juce::String CategoryFXC(int v);
    static juce::String ProgramBankNames(int v);

    SharedBytes bankBytes;
    int objType = 0;
    juce::Array<int> offsets;
    int scanEnd = 0;
    juce::MemoryBlock headPattern;
    int headLength = 0;
    int searchPos = 0;
    int count = 0;
    int catMainOffset = 0;
    int catSubOffset = 0;
    int nameAdjust = 0;
    int tailSize = 0;
    int headSize = 0;

private:
    int offsetOf(int n) const { return n >= 0 && n < offsets.size() ? offsets.getUnchecked(n) : 0; }
    int span(int n) const { return offsetOf(n + 1) - offsetOf(n); }
    // Slot n can take content: its head tag and its successor's were found.
    bool isFramed(int n) const;
    // Pointer to len bytes at pos of item n when they lie inside the item's
    // stored bytes and item n spans at least minSpan; nullptr otherwise.
    const juce::uint8* fieldAt(int n, int pos, int len, int minSpan) const;
    juce::uint8* fieldAt(int n, int pos, int len, int minSpan);
    // Set_Data's steps around the taking of the image's bytes.
    void prepare(int type, int last, bool reset);
    void index(int first);
    void findHead(int entry, int previousFound);
    bool framedBefore(int tagPos, int previousFound) const;

    juce::MemoryBlock bankHead, subFoot;
};
