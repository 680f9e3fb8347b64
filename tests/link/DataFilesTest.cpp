/*
 * Checks how the data-file functions turn files into fixed-size blocks and back, using real files
 * in the application folder the fixture provides. A typical test writes known bytes, loads or
 * saves through DataFiles, then reads the raw file again, so that a change on disk shows up as
 * well as a wrong result. Files of an unexpected length are also looked for under their kept-aside
 * name. The helpers build the expected blocks without calling the functions under test.
 */
#include "link/DataFiles.h"

#include "AppFolderFixture.h"

#include <cstring>

namespace
{
using apptest::patternBytes;
using apptest::readAll;

juce::MemoryBlock zeros(size_t n)
{
    // The second argument makes JUCE clear the memory; without it the expected bytes would be
    // undefined.
    return juce::MemoryBlock(n, true);
}

// The first `n` bytes of `m` followed by zeros up to `size`.
juce::MemoryBlock cutOrFilled(const juce::MemoryBlock& m, size_t size)
{
    juce::MemoryBlock r(size, true);
    // The smaller size bounds the copy on both sides: a longer source is cut, and a shorter one
    // leaves the zeros set by the constructor.
    std::memcpy(r.getData(), m.getData(), std::min(size, m.getSize()));
    return r;
}

// Favourites of both kinds and numbers up to 2048, as `size` bytes: cut
// anywhere, every favourite stays in range.
juce::MemoryBlock favouriteBytes(size_t size)
{
    juce::MemoryBlock m(size, true);
    for (size_t at = 0; at < size; ++at)
    {
        // Three bytes form one record: kind, then the number with its high byte first. Record 12
        // has kind 0 and number 12 * 167 + 5 = 2009, stored as 7 and 217. The remainder by 2049
        // keeps numbers within 0 to 2048, and a low byte lost to a cut reads as zero, which can
        // only lower the number.
        const int n = static_cast<int>(at / 3), number = (n * 167 + 5) % 2049;
        const int bytes[] = {n % 2, number / 256, number % 256};
        m[at] = static_cast<char>(bytes[at % 3]);
    }
    return m;
}

int word(const juce::MemoryBlock& m, size_t at)
{
    // High byte first, so 1 and 4 give 260. The casts matter where char is signed: a byte of 200
    // would otherwise count as -56.
    return static_cast<juce::uint8>(m[at]) * 256 + static_cast<juce::uint8>(m[at + 1]);
}

class DataFilesTest : public apptest::AppFolderTest
{
};
} // namespace

TEST_F(DataFilesTest, FavouritesAreAlwaysNinetySixBytes)
{
    const auto file = AppFiles::FavoiritiesFile();
    // A missing file loads as 96 zeros, and loading must not create it.
    EXPECT_EQ(DataFiles::LoadFavorites(file), zeros(96));
    EXPECT_FALSE(file.exists());

    const auto aside = AppFiles::KeptAsideName(file, 1);
    // The sizes sit on both sides of 96, and 1, 50, 95, 97 and 400 also end inside a three-byte
    // record.
    for (size_t size : {1u, 50u, 95u, 96u, 97u, 400u})
    {
        SCOPED_TRACE(size);
        // A copy left by the previous size would otherwise be mistaken for this one's.
        aside.deleteFile();
        const auto bytes = favouriteBytes(size);
        write(file, bytes);
        EXPECT_EQ(DataFiles::LoadFavorites(file), cutOrFilled(bytes, 96));
        // Loading leaves the file itself alone; one of another length is
        // kept aside before a save replaces it.
        EXPECT_EQ(readAll(file), bytes);
        EXPECT_EQ(readAll(aside), size == 96 ? juce::MemoryBlock() : bytes);
    }

    // An empty file that exists must load like a missing one.
    ASSERT_TRUE(file.deleteFile());
    ASSERT_TRUE(file.create().wasOk());
    EXPECT_EQ(DataFiles::LoadFavorites(file), zeros(96));
}

TEST_F(DataFilesTest, FavouritesSaveOnlyAWholeBlock)
{
    const auto file = AppFiles::FavoiritiesFile();
    auto favourites = favouriteBytes(96);
    ASSERT_TRUE(DataFiles::SaveFavorites(favourites, file));
    EXPECT_EQ(DataFiles::LoadFavorites(file), favourites);

    // Byte 40 is the high byte of record 13, whose number goes from 127 to 5 * 256 + 127 = 1407,
    // still within range.
    favourites[40] = 0x05;
    ASSERT_TRUE(DataFiles::SaveFavorites(favourites, file));
    EXPECT_EQ(readAll(file), favourites);

    // One byte short and completely empty are both refused, and the refusal must come before the
    // stored file is touched.
    EXPECT_FALSE(DataFiles::SaveFavorites(patternBytes(95, 9), file));
    EXPECT_FALSE(DataFiles::SaveFavorites(juce::MemoryBlock(), file));
    EXPECT_EQ(readAll(file), favourites);
}

TEST_F(DataFilesTest, DrumKitFileIsSizedOrReplacedByTheDefaults)
{
    const auto file = AppFiles::ArrangeDrumpad();
    const auto defaults = DataFiles::DefaultDrumKitArrangement();
    ASSERT_EQ(defaults.getSize(), 32000u);
    EXPECT_EQ(DataFiles::LoadDrumKit(file), defaults);

    struct Case
    {
        size_t size;
        bool defaults;
    };
    const auto aside = AppFiles::KeptAsideName(file, 1);
    // The line is drawn at 100 bytes, the length of one pad record: 99 bytes give the defaults,
    // while 100 are kept and followed by zeros up to 32000. The 40000 bytes are cut to 32000.
    for (const auto c : {Case{1, true}, Case{99, true}, Case{100, false}, Case{5000, false},
                         Case{32000, false}, Case{40000, false}})
    {
        SCOPED_TRACE(c.size);
        aside.deleteFile();
        const auto bytes = patternBytes(c.size);
        write(file, bytes);
        // Loading twice gives the same block: the file replaces, never appends.
        for (int load = 0; load < 2; ++load)
            EXPECT_EQ(DataFiles::LoadDrumKit(file), c.defaults ? defaults : cutOrFilled(bytes, 32000));
        EXPECT_EQ(readAll(aside), c.size == 32000 ? juce::MemoryBlock() : bytes)
            << "another size is kept aside";
        // A second name in use would mean that the second load had set the file aside again.
        EXPECT_FALSE(AppFiles::KeptAsideName(file, 2).exists()) << "once";
    }
}

TEST_F(DataFilesTest, DefaultDrumKitHasTwelvePadsInKitZero)
{
    const auto kit = DataFiles::DefaultDrumKitArrangement();
    for (int p = 0; p < 12; ++p)
    {
        SCOPED_TRACE(p);
        // Pad records lie 100 bytes apart, so p = 3 starts at 300 and its name at 332.
        const size_t pad = static_cast<size_t>(p) * 100;
        // The text ends at the first zero byte or after 32 bytes, whichever comes first.
        const auto name = juce::String(static_cast<const char*>(kit.getData()) + pad + 32, 32);
        EXPECT_EQ(name, "Pad " + juce::String(p + 1));
        EXPECT_EQ(static_cast<juce::uint8>(kit[pad + 72]), 24);
        EXPECT_EQ(static_cast<juce::uint8>(kit[pad + 73]), 100);
        EXPECT_EQ(static_cast<juce::uint8>(kit[pad + 74]), 127);
        EXPECT_EQ(static_cast<juce::uint8>(kit[pad + 75]), 10);
        EXPECT_EQ(static_cast<juce::uint8>(kit[pad + 76]), 0);
        // The words at 82 and 84 follow a grid of two rows of six: p = 7 gives 260 + 120 * 1 = 380
        // and 200.
        EXPECT_EQ(word(kit, pad + 82), 260 + 120 * (p % 6));
        EXPECT_EQ(word(kit, pad + 84), p < 6 ? 50 : 200);
        EXPECT_EQ(word(kit, pad + 86), 100);
        EXPECT_EQ(word(kit, pad + 88), 100);
        EXPECT_EQ(word(kit, pad + 92), 0);
    }
    // The kit name and every other kit stay zero.
    EXPECT_EQ(juce::MemoryBlock(kit.getData(), 32), zeros(32));
    // Kits take 2000 bytes, so the check runs from the second kit to the end of the 32000.
    EXPECT_EQ(juce::MemoryBlock(static_cast<const char*>(kit.getData()) + 2000, 30000), zeros(30000));
}

TEST_F(DataFilesTest, BanksWithoutBytesWriteNothingAndOthersWriteTheirImage)
{
    DataMBHolderClass loaded, empty;
    loaded.bankBytes = patternBytes(3000);
    // An empty bank is tried against a file that exists and one that doesn't: the first must keep
    // its bytes, the second must not appear.
    const auto oldSong = patternBytes(77, 5);
    write(AppFiles::DataFileSong(), oldSong);

    const DataFiles::BankFile banks[] = {
        {&loaded, AppFiles::DataFileProgram()},
        {&empty, AppFiles::DataFileSetup()},
        {&empty, AppFiles::DataFileSong()},
    };
    DataFiles::SaveAllData(banks);

    EXPECT_EQ(readAll(AppFiles::DataFileProgram()), loaded.bankBytes);
    EXPECT_FALSE(AppFiles::DataFileSetup().exists());
    EXPECT_EQ(readAll(AppFiles::DataFileSong()), oldSong);
}

TEST_F(DataFilesTest, FailedBankWriteLeavesTheOldFileIntact)
{
    const auto old = patternBytes(500, 1);
    write(AppFiles::DataFileProgram(), old);
    DataMBHolderClass bank;
    // 65536 bytes can't fit under the 4096-byte limit below, so the write has to fail, while the
    // old 500 bytes were written before the limit applied.
    bank.bankBytes = patternBytes(64 * 1024);
    {
        const cqstest::FileSizeLimit limit(4096);
        const DataFiles::BankFile banks[] = {{&bank, AppFiles::DataFileProgram()}};
        DataFiles::SaveAllData(banks);
        // SaveFiles reports the failure in its result; for SaveAllData the unchanged file is the
        // evidence.
        EXPECT_FALSE(DataFiles::SaveFiles(bank.bankBytes, AppFiles::DataFileProgram()));
    }
    EXPECT_EQ(readAll(AppFiles::DataFileProgram()), old);
}

TEST_F(DataFilesTest, UserDataFileIsReadWhole)
{
    // Without a file the result is empty. Unlike favourites and drum kits, this data has no fixed
    // size, so nothing is filled up or cut.
    EXPECT_EQ(DataFiles::LoadAllData().getSize(), 0u);
    const auto bytes = patternBytes(1234);
    write(AppFiles::DataFile(), bytes);
    EXPECT_EQ(DataFiles::LoadAllData(), bytes);
}

TEST(DataFilesConversions, BytesFromArraysAndTexts)
{
    EXPECT_EQ(DataFiles::FromArrToMem({1, 2, 255}), juce::MemoryBlock("\x01\x02\xff", 3));
    EXPECT_EQ(DataFiles::FromArrToMem({}).getSize(), 0u);
    EXPECT_EQ(DataFiles::FromStrToMem("AB"), juce::MemoryBlock("AB", 2));
    // One byte per character, the low 8 bits of its code.
    const juce::String text = juce::String::charToString(0x0141) + juce::String::charToString(0xE9);
    EXPECT_EQ(DataFiles::FromStrToMem(text), juce::MemoryBlock("\x41\xe9", 2));
    EXPECT_EQ(DataFiles::FromStrToMem({}).getSize(), 0u);
}

TEST(DataFilesPaths, SystemFoldersByCode)
{
    EXPECT_EQ(DataFiles::GetSystemPath(105),
              juce::File::getSpecialLocation(juce::File::userDocumentsDirectory));
    EXPECT_EQ(DataFiles::GetSystemPath(104),
              juce::File::getSpecialLocation(juce::File::currentApplicationFile));
    EXPECT_EQ(DataFiles::GetSystemPath(101),
              juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory));
    // A code without a folder gives the empty File.
    EXPECT_EQ(DataFiles::GetSystemPath(0), juce::File());
}
