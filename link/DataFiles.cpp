/*
 * Loads, repairs, merges and saves the fixed-size binary images kept in the application's data
 * files. Loaders read the whole file, force the block to its expected length and have the file
 * kept aside when its content did not fit, so later code can index by fixed offsets. Saves go
 * through SaveFiles. The remaining functions find folders and turn arrays or text into blocks.
 */
#include "link/DataFiles.h"

#include "base/AppFiles.h"

#include <cstring>

namespace
{
// The block cut or zero-filled to size bytes.
juce::MemoryBlock sizedTo(juce::MemoryBlock bytes, size_t size)
{
    bytes.setSize(size, true);
    return bytes;
}

// The result of the read is not passed on; callers judge the outcome by the size of the block.
juce::MemoryBlock readFile(const juce::File& file)
{
    juce::MemoryBlock bytes;
    AppFiles::ReadWhole(file, bytes);
    return bytes;
}

// Stores the low 16 bits, high byte first: 860 becomes 3 and 92.
void putWord(juce::uint8* p, int v)
{
    p[0] = static_cast<juce::uint8>(v >> 8);
    p[1] = static_cast<juce::uint8>(v);
}
} // namespace

bool DataFiles::SaveFiles(const juce::MemoryBlock& bytes, const juce::File& file)
{
    return AppFiles::SaveFileI(file, bytes);
}

bool DataFiles::SaveAllData(std::span<const BankFile> banks)
{
    bool written = true;
    // SaveFiles stands before written in the condition, so a bank is still saved after an earlier
    // one has failed.
    for (const auto& b : banks)
        if (b.bank != nullptr && b.bank->bankBytes.getSize() > 0)
            written = SaveFiles(b.bank->bankBytes, b.file) && written;
    return written;
}

juce::MemoryBlock DataFiles::LoadAllData()
{
    // Nothing writes this file, so one that cannot be read needs no hold.
    juce::MemoryBlock bytes;
    if (!AppFiles::DataFile().loadFileAsData(bytes)) bytes.reset();
    return bytes;
}

// The number is read high byte first: bytes 8 and 0 give 2048 and pass, 8 and 1 give 2049 and
// fail.
bool DataFiles::FavoriteInRange(const juce::uint8* entry)
{
    return entry[0] <= lastFavoriteKind && entry[1] * 256 + entry[2] <= lastFavoriteNumber;
}

juce::MemoryBlock DataFiles::LoadFavorites(const juce::File& file)
{
    auto bytes = readFile(file);
    // The length has to be compared before sizedTo, which makes every block 96 bytes long.
    bool whole = bytes.getSize() == favoritesSize;
    bytes = sizedTo(std::move(bytes), favoritesSize);
    auto* entries = static_cast<juce::uint8*>(bytes.getData());
    for (size_t at = 0; at < favoritesSize; at += favoriteSize)
    {
        if (FavoriteInRange(entries + at)) continue;
        // Only the copy in memory is zeroed; the file still holds the entry when it is kept aside
        // below.
        std::memset(entries + at, 0, favoriteSize);
        whole = false;
    }
    if (!whole) AppFiles::KeepAside(file);
    return bytes;
}

bool DataFiles::SaveFavorites(const juce::MemoryBlock& favorites, const juce::File& file)
{
    return favorites.getSize() == favoritesSize && SaveFiles(favorites, file);
}

void DataFiles::TakeInFavorites(juce::MemoryBlock& favorites, juce::MemoryBlock& read, const juce::File& file)
{
    const auto onDisk = readFile(file);
    // The loop below walks all three blocks by the same offsets, so each must have the full
    // length.
    for (size_t size : {onDisk.getSize(), read.getSize(), favorites.getSize()})
        if (size != favoritesSize) return;
    auto* mine = static_cast<char*>(favorites.getData());
    const auto* before = static_cast<const char*>(read.getData());
    const auto* theirs = static_cast<const char*>(onDisk.getData());
    // If the entry was program 5 when read and is still 5 here, a 9 in the file is taken over. If
    // it was changed here to 7, the 7 stays.
    for (size_t at = 0; at < favoritesSize; at += favoriteSize)
        if (std::memcmp(mine + at, before + at, favoriteSize) == 0 &&
            FavoriteInRange(reinterpret_cast<const juce::uint8*>(theirs + at)))
            std::memcpy(mine + at, theirs + at, favoriteSize);
    // The base moves on even for entries that were not taken. A 7 kept here against a 9 in the
    // file still differs from the base, so the next call also treats it as a local change.
    read = onDisk;
}

juce::MemoryBlock DataFiles::LoadDrumKit(const juce::File& file)
{
    auto bytes = readFile(file);
    // This comes before the fallback, so a 50-byte file is kept aside although none of its bytes
    // are used.
    if (bytes.getSize() != drumKitSize) AppFiles::KeepAside(file);
    if (bytes.getSize() < minimumDrumKit) return DefaultDrumKitArrangement();
    return sizedTo(std::move(bytes), drumKitSize);
}

bool DataFiles::SaveDrumKit(const juce::MemoryBlock& kit, const juce::File& file)
{
    return SaveFiles(kit, file);
}

juce::MemoryBlock DataFiles::DefaultDrumKitArrangement()
{
    juce::MemoryBlock kit(drumKitSize, true);
    auto* base = static_cast<juce::uint8*>(kit.getData());
    for (int p = 0; p < padsPerKit; ++p)
    {
        auto* pad = base + static_cast<size_t>(p) * padSize;
        const auto name = "Pad " + juce::String(p + 1);
        // The terminator is not copied; the zero-filled block ends the name.
        std::memcpy(pad + padNameOffset, name.toRawUTF8(), name.getNumBytesAsUTF8());
        pad[padNoteOffset] = 24;
        pad[padVelocityOffset] = 100;
        pad[padVelocityHighOffset] = 127;
        pad[padVelocityLowOffset] = 10;
        pad[padDynamicOffset] = 0;
        // Pad index 7 falls in column 1 of the second row: left 260 + 120 = 380, top 200.
        putWord(pad + padLeftOffset, 260 + 120 * (p % 6));
        putWord(pad + padTopOffset, p < 6 ? 50 : 200);
        putWord(pad + padHeightOffset, 100);
        putWord(pad + padWidthOffset, 100);
    }
    return kit;
}

juce::File DataFiles::GetSystemPath(int code)
{
    switch (code)
    {
    case 101:
        return juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory);
    case 104:
        return juce::File::getSpecialLocation(juce::File::currentApplicationFile);
    case 105:
        return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    default:
        return {};
    }
}

juce::String DataFiles::CreateDirAppPath(const juce::String& name)
{
    const auto folder = GetSystemPath(104).getSiblingFile(name);
    if (!folder.createDirectory().wasOk()) return {};
    return folder.getFullPathName() + juce::File::getSeparatorString();
}

juce::MemoryBlock DataFiles::FromArrToMem(const juce::Array<juce::uint8>& bytes)
{
    return juce::MemoryBlock(bytes.begin(), static_cast<size_t>(bytes.size()));
}

juce::MemoryBlock DataFiles::FromStrToMem(const juce::String& text)
{
    // length() counts characters, not UTF-8 bytes, which matches the one byte written per step; a
    // character with code 0x20AC is stored as 0xAC.
    juce::MemoryBlock bytes(static_cast<size_t>(text.length()));
    int i = 0;
    for (auto c = text.getCharPointer(); !c.isEmpty(); ++i)
        bytes[i] = static_cast<char>(c.getAndAdvance() & 0xFF);
    return bytes;
}
