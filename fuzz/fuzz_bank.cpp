// Loads arbitrary bytes as a bank of every kind and reads every item through
// every accessor; a few stores check that the tags of other items survive.
#include "model/DataMBHolderClass.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// MemoryBlock's own comparison hands null to memcmp for empty blocks.
bool same(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() &&
           (a.getSize() == 0 || std::memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}

constexpr int bankTypes[] = {103, 112, 133, 138, 149, 155, 156, 158, 163, 164, 168};

void readEverything(const DataMBHolderClass& h)
{
    const int positions[] = {-1, 0, 1, 19, 20, 30, 31, 50, 61, 71, 1000};
    for (int n = -1; n <= h.count + 1; ++n)
    {
        const int size = h.getObjectSize(n);
        if (size < 0 || (size > 0 && h.offsets[n] + size > static_cast<int>(h.bankBytes.getSize())))
            std::abort();
        h.ItemExists(n);
        h.GetOffset(n);
        if (h.GetItem(n).getSize() != (size < 24 ? 0u : static_cast<size_t>(size))) std::abort();
        h.GetItemNoName(n);
        h.isOK(n);
        for (int pos : positions)
        {
            h.GetIntU8(n, pos);
            h.GetInt8(n, pos);
            h.GetInt16(n, pos);
            h.GetIntU16(n, pos);
            h.GetInt32(n, pos);
            h.GetChunk(n, pos, 4);
            h.GetString(n, pos, 20);
        }
        h.GetChunk(n, 0, size);
        h.GetObjName(n);
        h.GetObjCat_M(n);
        h.GetObjCat_S(n);
        h.GetCategory_M(n);
        h.GetCategory_S(n);
        h.GetArpType(n);
    }
    for (int mode = 0; mode <= 4; ++mode) h.PopulateBanks(mode, 0);
}

// A store must leave every other item exactly as it was.
void storeAndCheck(DataMBHolderClass& h, int n, const juce::MemoryBlock& content)
{
    juce::Array<juce::MemoryBlock> before;
    for (int i = 0; i <= h.count; ++i) before.add(h.GetItem(i));
    const juce::MemoryBlock bankBefore = h.bankBytes;
    if (!h.SetItemX(n, content))
    {
        if (!same(h.bankBytes, bankBefore)) std::abort();
        return;
    }
    for (int i = 0; i <= h.count; ++i)
        if (i != n && !same(h.GetItem(i), before[i])) std::abort();
    if (content.getSize() >= 24 && !same(h.GetItem(n), content)) std::abort();

    h.SetInt16(n, static_cast<int>(content.getSize()) - 1, 0x4142);
    h.SetChunk(n, 10, content);
    for (int i = 0; i <= h.count; ++i)
        if (i != n && !same(h.GetItem(i), before[i])) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const int type = bankTypes[data[0] % std::size(bankTypes)];
    const juce::MemoryBlock image(data + 1, size - 1);

    DataMBHolderClass h;
    h.Set_Data(type, image, 1, 12, true);
    readEverything(h);

    const juce::MemoryBlock content(data + 1, std::min<size_t>(size - 1, 64));
    for (int n = 0; n <= 13; ++n) storeAndCheck(h, n, content);
    readEverything(h);
    for (int n = 1; n <= 13; ++n) h.RemoveItem(n);
    readEverything(h);

    // A second image scanned on top of the first.
    h.Set_Data(type, image, 3, 0, false);
    readEverything(h);
    return 0;
}
