#include "LibraryFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace
{
// Every item the system makes carries its arrangement's tag right after the
// item head: where a damaged length hides the next record, the tag shows it.
constexpr char itemMark[] = "CadraQsPlugSettings";
constexpr size_t markLength = sizeof(itemMark) - 1;

// The start of the first record after `from` that holds an item: its length
// field reads and its item bears the mark.
std::optional<size_t> nextRecord(const juce::MemoryBlock& data, size_t from)
{
    const auto* begin = static_cast<const char*>(data.getData());
    const auto* end = begin + data.getSize();
    const size_t markOffset = LibraryFile::numberSize + LibObj::headSize;
    for (const char* at = begin + std::min(from + markOffset, data.getSize());;)
    {
        at = std::search(at, end, itemMark, itemMark + markLength);
        if (at == end) return std::nullopt;
        const auto record = static_cast<size_t>(at - begin) - markOffset;
        if (const auto item = LibraryFile::getObjData(data, record);
            item && item->getSize() >= LibObj::headSize + markLength)
            return record;
        ++at;
    }
}
} // namespace

juce::MemoryBlock LibraryFile::NumToMem(juce::uint64 value)
{
    juce::MemoryBlock number(numberSize, true);
    for (size_t i = 0; i < numberSize; ++i)
    {
        number[static_cast<int>(i)] = static_cast<char>(value % 128);
        value /= 128;
    }
    return number;
}

std::optional<juce::uint64> LibraryFile::MemToNum(const juce::MemoryBlock& data, size_t offset)
{
    if (offset > data.getSize() || data.getSize() - offset < numberSize) return std::nullopt;
    const auto* digits = static_cast<const juce::uint8*>(data.getData()) + offset;
    juce::uint64 value = 0;
    for (size_t i = numberSize; i-- > 0;)
    {
        if (digits[i] > 127) return std::nullopt;
        value = value * 128 + digits[i];
        if (value > std::numeric_limits<juce::uint32>::max()) return std::nullopt;
    }
    return value;
}

juce::MemoryBlock LibraryFile::setObjData(const juce::MemoryBlock& item)
{
    auto record = NumToMem(item.getSize());
    record.append(item.getData(), item.getSize());
    return record;
}

std::optional<juce::MemoryBlock> LibraryFile::getObjData(const juce::MemoryBlock& data, size_t offset)
{
    const auto length = MemToNum(data, offset);
    if (!length) return std::nullopt;
    const size_t start = offset + numberSize;
    const auto size = static_cast<size_t>(*length);
    const size_t present = std::min(size, data.getSize() - start);
    if (present < size && size > longestCompletion) return std::nullopt;
    juce::MemoryBlock item(size, true);
    item.copyFrom(static_cast<const char*>(data.getData()) + start, 0, present);
    if (present < size) LibObj::LoseCutField(item, present);
    return item;
}

juce::MemoryBlock LibraryFile::CollectData(const juce::OwnedArray<LibObj>& items)
{
    std::vector<juce::MemoryBlock> bytes;
    bytes.reserve(static_cast<size_t>(items.size()));
    for (const auto* item : items) bytes.push_back(item->get_Item());
    return CollectData(bytes);
}

juce::MemoryBlock LibraryFile::CollectData(const std::vector<juce::MemoryBlock>& items)
{
    // One buffer, grown by halves: appending to a block of the exact size
    // copied the whole library once per item.
    juce::MemoryOutputStream image;
    image << NumToMem(items.size());
    for (const auto& item : items) image << setObjData(item);
    return image.getMemoryBlock();
}

std::optional<std::vector<juce::MemoryBlock>> LibraryFile::Parse(const juce::MemoryBlock& data)
{
    if (data.getSize() < minimumImage) return std::nullopt;
    // A damaged count is no reason to stop: the records show where they end.
    const auto count = MemToNum(data, 0).value_or(std::numeric_limits<juce::uint64>::max());
    if (count == 0) return std::nullopt;

    // Every record but a cut last one takes its length field and its bytes
    // from the data, so the loop ends with the data whatever count the file
    // states; nothing is reserved for the count. A damaged length hides its
    // item, which only the copy aside keeps; the reader goes on at the next
    // record it can find.
    std::vector<juce::MemoryBlock> items;
    size_t offset = numberSize;
    for (juce::uint64 n = 0; n < count && offset < data.getSize(); ++n)
    {
        auto item = getObjData(data, offset);
        if (!item)
        {
            const auto next = nextRecord(data, offset + 1);
            if (!next) break;
            offset = *next;
            item = getObjData(data, offset);
        }
        offset += numberSize + item->getSize();
        if (item->getSize() > 0) items.push_back(std::move(*item));
    }
    if (items.empty()) return std::nullopt;
    return items;
}

bool LibraryFile::ReadsWhole(const juce::MemoryBlock& data)
{
    // A library of no items, which an emptied list writes, reads as no
    // items and is whole.
    return CollectData(Parse(data).value_or(std::vector<juce::MemoryBlock>())) == data;
}

std::vector<juce::MemoryBlock> LibraryFile::Merge(const std::vector<juce::MemoryBlock>& read,
                                                  const std::vector<juce::MemoryBlock>& mine,
                                                  const std::vector<juce::MemoryBlock>& onDisk)
{
    // By item: how many more times the file holds it than when it was read.
    std::map<std::string, int> added;
    const auto key = [](const juce::MemoryBlock& item)
    { return std::string(static_cast<const char*>(item.getData()), item.getSize()); };
    for (const auto& item : onDisk) ++added[key(item)];
    for (const auto& item : read) --added[key(item)];

    std::vector<juce::MemoryBlock> merged;
    for (const auto& item : mine)
        if (auto& more = added[key(item)]; more < 0)
            ++more;
        else
            merged.push_back(item);
    for (const auto& item : onDisk)
        if (auto& more = added[key(item)]; more > 0)
        {
            --more;
            merged.push_back(item);
        }
    return merged;
}
