/*
 * Finds the items of a bank image by their tags alone and can write a complete image from what it
 * finds. Both directions start with frameOf(), which derives the surrounding tags from the strings
 * DataMBHolderClass keeps for the type. Read() records positions, not bytes, so Rebuild() needs
 * the same unchanged images that its two Items were read from. Damage to one item costs that item
 * only, because the scan goes on behind its head tag.
 */
#include "model/BankImageReader.h"

#include "base/ByteSearch.h"
#include "model/DataMBHolderClass.h"

#include <cstring>
#include <vector>

namespace BankImageReader
{
namespace
{
// A tag is a ten-character prefix followed by four digits.
constexpr size_t tagLength = 14;
constexpr size_t prefixLength = 10;
constexpr size_t digitCount = 4;

// For a program, item 1 is framed by "Prog*Dat*>0001Prog_Dat*>" in front and
// "<Prog_Dat*<Prog*Dat*0001" behind, and the bank foot is "<Prog*Bank". Kinds without sub-tags
// have empty subTag and subFoot.
struct Frame
{
    juce::MemoryBlock bankHead, bankFoot, subTag, subFoot;
    juce::String prefix;
};

juce::MemoryBlock bytesOf(const juce::String& text)
{
    return DataMBHolderClass::PREPARE_HEADnFOOT(text);
}

bool frameOf(int type, Frame& f)
{
    DataMBHolderClass::Tags tags;
    if (!DataMBHolderClass::TagsOf(type, tags)) return false;
    f.prefix = tags.itemPrefix;
    f.bankHead = bytesOf(tags.bankHead);
    // The foot is the head with its closing bracket dropped and an opening one put in front.
    f.bankFoot = bytesOf("<" + tags.bankHead.substring(0, 9));
    f.subFoot = bytesOf(tags.subFoot);
    f.subTag = tags.subFoot.isEmpty() ? juce::MemoryBlock() : bytesOf(tags.subFoot.substring(1) + ">");
    return true;
}

juce::String digits(int n)
{
    return juce::String(n).paddedLeft('0', static_cast<int>(digitCount));
}

juce::MemoryBlock headOf(const Frame& f, int n)
{
    auto head = bytesOf(f.prefix + digits(n));
    head.append(f.subTag.getData(), f.subTag.getSize());
    return head;
}

juce::MemoryBlock footOf(const Frame& f, int n)
{
    auto foot = f.subFoot;
    const auto tag = bytesOf("<" + f.prefix.substring(0, 9) + digits(n));
    foot.append(tag.getData(), tag.getSize());
    return foot;
}

bool matchesAt(const juce::MemoryBlock& image, size_t at, const juce::MemoryBlock& pattern)
{
    // An empty pattern (a kind without sub-tags) matches anywhere in the
    // image; memcmp must not be handed its null data.
    return at + pattern.getSize() <= image.getSize() &&
           (pattern.isEmpty() || std::memcmp(static_cast<const char*>(image.getData()) + at,
                                             pattern.getData(), pattern.getSize()) == 0);
}

// The four digits at `at` as a number; -1 unless all four are digits.
int numberAt(const juce::MemoryBlock& image, size_t at)
{
    if (at + digitCount > image.getSize()) return -1;
    int n = 0;
    for (size_t i = 0; i < digitCount; ++i)
    {
        const char c = image[static_cast<int>(at + i)];
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

struct Found
{
    int number;
    size_t head, start, length, end;
};
} // namespace

Items Read(int type, const juce::MemoryBlock& image)
{
    Items items;
    Frame f;
    if (!frameOf(type, f)) return items;

    const auto prefix = bytesOf(f.prefix);
    const auto* begin = static_cast<const char*>(image.getData());
    const size_t size = image.getSize();
    std::vector<Found> found;
    for (size_t at = 0; at + tagLength <= size;)
    {
        const size_t head = ByteSearch::Find(begin, size, at, prefix.getData(), prefixLength);
        if (head == size) break;
        // After a rejected head the search resumes one byte on, so a good tag close behind it is
        // still met. Only an accepted item moves the scan past its foot.
        at = head + 1;
        const int n = numberAt(image, head + prefixLength);
        if (n < 0 || !matchesAt(image, head + tagLength, f.subTag)) continue;
        const size_t start = head + tagLength + f.subTag.getSize();
        // The foot must carry the same number as the head, so another item's foot does not close
        // this one.
        const auto foot = footOf(f, n);
        const size_t close = ByteSearch::Find(begin, size, start, foot.getData(), foot.getSize());
        if (close == size) continue;
        const size_t length = close - start;
        found.push_back({n, head, start, length, start + length + foot.getSize()});
        at = found.back().end;
    }

    // When a number occurs twice, try_emplace keeps the first occurrence. The duplicate stays in
    // found and breaks the chain below.
    for (const auto& item : found) items.framed.try_emplace(item.number, Item{item.start, item.length});

    // Whole: the items follow the bank head and each other in number order
    // from 1, and the bank foot ends the image.
    size_t expected = f.bankHead.getSize();
    bool chained = matchesAt(image, 0, f.bankHead);
    for (size_t i = 0; chained && i < found.size(); ++i)
    {
        // Each head must start exactly where the foot before it ended; a stray byte or a skipped
        // number ends the chain.
        chained = found[i].number == static_cast<int>(i) + 1 && found[i].head == expected;
        expected = found[i].end;
    }
    items.whole = chained && !found.empty() && matchesAt(image, expected, f.bankFoot) &&
                  expected + f.bankFoot.getSize() == size;
    return items;
}

// Returns an empty block for a type without a bank image. A slot that neither source has is
// written as its tags with nothing between them.
juce::MemoryBlock Rebuild(int type, const juce::MemoryBlock& file, const Items& fileItems,
                          const juce::MemoryBlock& factory, const Items& factoryItems, int slots)
{
    Frame f;
    if (!frameOf(type, f)) return {};
    if (!fileItems.framed.empty()) slots = std::max(slots, fileItems.framed.rbegin()->first);
    // Tags have room for four digits, so a larger number could not be read back.
    slots = std::min(slots, 9999);

    // One buffer, grown by halves: appending to a block of the exact size
    // copied the whole image once per item.
    juce::MemoryOutputStream image(file.getSize() + factory.getSize() + f.bankHead.getSize());
    image << f.bankHead;
    for (int n = 1; n <= slots; ++n)
    {
        image << headOf(f, n);
        // An empty slot of the file is framed too, with length 0, so it stays empty and does not
        // take the factory's item.
        if (const auto own = fileItems.framed.find(n); own != fileItems.framed.end())
            image.write(static_cast<const char*>(file.getData()) + own->second.start, own->second.length);
        else if (const auto made = factoryItems.framed.find(n); made != factoryItems.framed.end())
            image.write(static_cast<const char*>(factory.getData()) + made->second.start,
                        made->second.length);
        image << footOf(f, n);
    }
    image << f.bankFoot;
    return image.getMemoryBlock();
}
} // namespace BankImageReader
