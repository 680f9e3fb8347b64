/*
 * Packs the library's items into one flat byte image and unpacks such an image again. CollectData
 * writes the count and then one setObjData record per item; Parse walks the same layout with
 * getObjData, moving its offset on by what each record took. Numbers pass through NumToMem and
 * MemToNum, and an empty result from a reader ends the whole parse.
 */
#include "app/LibraryFile.h"

#include <limits>

juce::MemoryBlock LibraryFile::NumToMem(juce::uint64 value)
{
    juce::MemoryBlock number(numberSize, true);
    for (size_t i = 0; i < numberSize; ++i)
    {
        // 300 becomes 44, 2 and eight zeros; ten such digits hold 70 bits, so any 64-bit value
        // fits.
        number[static_cast<int>(i)] = static_cast<char>(value % 128);
        value /= 128;
    }
    return number;
}

std::optional<juce::uint64> LibraryFile::MemToNum(const juce::MemoryBlock& data, size_t offset)
{
    // The offset is tested first, because the unsigned subtraction would wrap for one past the
    // end.
    if (offset > data.getSize() || data.getSize() - offset < numberSize) return std::nullopt;
    const auto* digits = static_cast<const juce::uint8*>(data.getData()) + offset;
    juce::uint64 value = 0;
    for (size_t i = numberSize; i-- > 0;)
    {
        // The limit is tested before the multiplication, as ten digits can state more than 64
        // bits.
        if (digits[i] > 127 || value > (std::numeric_limits<juce::uint64>::max() - digits[i]) / 128)
            return std::nullopt;
        value = value * 128 + digits[i];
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
    if (*length > data.getSize() - start) return std::nullopt;
    return juce::MemoryBlock(static_cast<const char*>(data.getData()) + start, static_cast<size_t>(*length));
}

juce::MemoryBlock LibraryFile::CollectData(const juce::OwnedArray<LibObj>& items)
{
    auto image = NumToMem(static_cast<juce::uint64>(items.size()));
    for (const auto* item : items)
    {
        const auto record = setObjData(item->get_Item());
        image.append(record.getData(), record.getSize());
    }
    return image;
}

std::optional<std::vector<juce::MemoryBlock>> LibraryFile::Parse(const juce::MemoryBlock& data)
{
    if (data.getSize() < minimumImage) return std::nullopt;
    const auto count = MemToNum(data, 0);
    if (!count || *count == 0) return std::nullopt;

    // Every record takes at least its length field, so the loop ends with the
    // data whatever count the file states; nothing is reserved for the count.
    std::vector<juce::MemoryBlock> items;
    size_t offset = numberSize;
    for (juce::uint64 n = 0; n < *count; ++n)
    {
        auto item = getObjData(data, offset);
        if (!item) return std::nullopt;
        offset += numberSize + item->getSize();
        // An empty record has still moved the offset on by its ten bytes.
        if (item->getSize() > 0) items.push_back(std::move(*item));
    }
    if (items.empty()) return std::nullopt;
    return items;
}
