#pragma once

#include "model/DataMBHolderClass.h"

#include <juce_core/juce_core.h>

#include <span>

// The data files of the application folder other than the settings: the
// user's bank data files, the favourites, the drum-kit arrangement and the
// user data file. Every write replaces the whole file through AppFiles, so a
// failed write leaves the old file as it was.
class DataFiles
{
public:
    static constexpr size_t favoritesSize = 96;
    // 32 favourites of 3 bytes each: the kind (0 program, 1 setup) and the
    // number, high byte first (0 empty, at most 2048).
    static constexpr size_t favoriteSize = 3;
    static constexpr int lastFavoriteKind = 1;
    static constexpr int lastFavoriteNumber = 2048;
    static bool FavoriteInRange(const juce::uint8* entry);

    // The drum-kit arrangement: 16 kits of 2000 bytes, in each 12 pad records
    // of 100 bytes (the kit name shares bytes 0-31 with pad 0).
    static constexpr size_t drumKitSize = 32000;
    static constexpr size_t kitSize = 2000;
    static constexpr int kitCount = 16;
    static constexpr size_t padSize = 100;
    static constexpr int padsPerKit = 12;
    static constexpr size_t minimumDrumKit = 100;
    static constexpr size_t padNameOffset = 32;
    static constexpr size_t nameLength = 32;
    static constexpr size_t padNoteOffset = 72;
    static constexpr size_t padVelocityOffset = 73;
    static constexpr size_t padVelocityHighOffset = 74;
    static constexpr size_t padVelocityLowOffset = 75;
    static constexpr size_t padDynamicOffset = 76;
    static constexpr size_t padLeftOffset = 82;
    static constexpr size_t padTopOffset = 84;
    static constexpr size_t padHeightOffset = 86;
    static constexpr size_t padWidthOffset = 88;
    static constexpr size_t padProgramOffset = 92;
    // A byte of its own, so a pad's channel and program never overwrite each
    // other.
    static constexpr size_t padChannelOffset = 94;

    static bool SaveFiles(const juce::MemoryBlock& bytes, const juce::File& file);

    // One bank and the file it is saved to.
    struct BankFile
    {
        const DataMBHolderClass* bank;
        juce::File file;
    };
    // Writes each bank's whole image to its file, in the order given. A bank
    // that holds no bytes was never loaded: its file is left as it is. False
    // when a file could not be written.
    static bool SaveAllData(std::span<const BankFile> banks);

    // The user data file's bytes; empty when it is missing.
    static juce::MemoryBlock LoadAllData();

    // Always 96 bytes: a missing file gives zeros, a file of another length is
    // cut or zero-filled, a favourite whose kind or number is out of range
    // reads as empty, and such a file is kept aside (AppFiles::KeepAside)
    // before the next save replaces it.
    static juce::MemoryBlock LoadFavorites(const juce::File& file);
    // Writes only a block of exactly 96 bytes.
    static bool SaveFavorites(const juce::MemoryBlock& favorites, const juce::File& file);
    // What another instance saved into the favourites file since this one
    // read or wrote it (`read`) comes into `favorites`: each favourite this
    // one has not changed since takes the file's; `read` becomes the file. A
    // file that is not 96 bytes, or none, brings nothing.
    static void TakeInFavorites(juce::MemoryBlock& favorites, juce::MemoryBlock& read,
                                const juce::File& file);

    // Always 32000 bytes: a file of 100 bytes or more is cut or zero-filled to
    // that size; a missing or shorter file gives the default arrangement. A
    // file of another size than 32000 bytes is kept aside.
    static juce::MemoryBlock LoadDrumKit(const juce::File& file);
    static bool SaveDrumKit(const juce::MemoryBlock& kit, const juce::File& file);
    // Zeros with kit 0 filled in: twelve pads "Pad 1" to "Pad 12" in two rows
    // of six, each 100 by 100 pixels, note 24, velocity 100 within 10-127,
    // static.
    static juce::MemoryBlock DefaultDrumKitArrangement();

    // Folders by code: 105 the user's documents, 104 the running application,
    // 101 the shared application data; any other code an empty file.
    static juce::File GetSystemPath(int code);
    // The folder `name` next to the running application, created when
    // missing, with a trailing separator; empty when it cannot be created.
    static juce::String CreateDirAppPath(const juce::String& name);
    static juce::MemoryBlock FromArrToMem(const juce::Array<juce::uint8>& bytes);
    // One byte per character: the low 8 bits of its code.
    static juce::MemoryBlock FromStrToMem(const juce::String& text);
};
