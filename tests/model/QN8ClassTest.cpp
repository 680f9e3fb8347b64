/*
 * Checks how QN8Class fills its banks from data files or factory data, and how it turns codes and
 * values into texts and menus. A test writes a bank image to the file AppFiles names, calls
 * Preload_Factory_Objects with the bank's type, then looks at the store that StoreOfType returns;
 * the file has to be in place before the load. The base fixture supplies a temporary folder and a
 * model, and the derived fixtures add named banks or a scripted menu answerer. The table from
 * loadedBanks ties the type numbers to their files and scan limits, and many tests loop over it.
 */
#include "model/QN8Class.h"

#include "ByteHelpers.h"
#include "FormatCase.h"
#include "TempAppFolder.h"
#include "Waits.h"
#include "base/AppFiles.h"
#include "base/MenuRunner.h"
#include "model/BankImageReader.h"
#include "model/Factory_Banks_CQS.h"
#include "protocol/FIFO_Class.h"
#include "tests/model/BankImageBuilder.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace
{
// Each bank the model loads, with its data file and the item slots it scans.
struct LoadedBank
{
    int type;
    // Kept as a function rather than a juce::File because the table outlives a single test: the
    // path is asked for at the moment of use, under whatever data folder is then set.
    juce::File (*file)();
    // Highest slot number the scan reaches. An object in slot last is found, while one in slot
    // last + 1 is ignored even if the file holds it.
    int last;
};

// Returns a reference to one static table, so begin() and end() taken from two separate calls
// belong to the same vector. ObjectNamesTest::SetUp searches it that way and would break if this
// returned a copy.
const std::vector<LoadedBank>& loadedBanks()
{
    static const std::vector<LoadedBank> banks = {
        {103, &AppFiles::DataFilePatInt, 2560},  {112, &AppFiles::DataFileSong, 2560},
        {133, &AppFiles::DataFileKeyMap, 8192},  {138, &AppFiles::DataFileProgram, 2048},
        {149, &AppFiles::DataFileAlg, 2560},     {155, &AppFiles::DataFileSetup, 2048},
        {156, &AppFiles::DataFileFXChain, 8192}, {163, &AppFiles::DataFilePatShift, 2560},
        {164, &AppFiles::DataFilePatVel, 2560},  {168, &AppFiles::DataFileArpPreset, 2047},
    };
    return banks;
}

// Every bank of the model, for checks that a load touched only its own.
std::vector<const DataMBHolderClass*> allStores(const QN8Class& m)
{
    // The pointers lead into the model passed in, so they are good only while that model lives.
    // The sample bank is listed although loadedBanks has no entry for it, so a load that wrongly
    // filled it would show.
    return {&m.programBank->store, &m.setupBank->store,   &m.fxChainBank->store, &m.keyMapBank.store,
            &m.arpBank.store,      &m.intervalBank.store, &m.shiftBank.store,    &m.velocityBank.store,
            &m.algBank.store,      &m.sampleBank.store,   &m.songBank.store};
}

void writeFile(const juce::File& file, const std::string& bytes)
{
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
    // calling test is marked failed but runs on.
    ASSERT_TRUE(AppFiles::SaveFileI(file, bytes.data(), bytes.size()));
}

bool sameBytes(const juce::MemoryBlock& a, std::span<const juce::uint8> b)
{
    // The sizes are compared first, so memcmp never reads past the shorter block, and the empty
    // case is settled without handing memcmp a pointer that may be null.
    return a.getSize() == b.size() && (b.empty() || std::memcmp(a.getData(), b.data(), b.size()) == 0);
}

// Each test gets its own folder standing for the user's application-data
// folder, so the bank data files it writes are the model's.
class QN8ClassTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.root.isDirectory()); }
    // The answerer ValueMenuTest installs captures its fixture. Clearing it here, before the
    // fixture is destroyed, keeps a later test from calling into a dead object.
    void TearDown() override { MenuRunner::SetAnswererForTests({}); }

    // The model's value texts, for the text tables.
    auto valueTexts()
    {
        // The lambda holds the fixture's this pointer, so it must not be kept beyond the test that
        // asked for it.
        return [this](int code, int value) { return model.GetParDes(code, value); };
    }

    // Members are built in the order declared and destroyed in reverse: the folder stands before
    // the model is constructed and goes only after the model is gone. The reference root also
    // needs folder to come first.
    cqstest::TempAppFolder folder{"cqs_model"};
    const juce::File& root = folder.root;
    QN8Class model;
};

TEST_F(QN8ClassTest, BuiltWithSixteenChannelsAndEveryBankEmpty)
{
    ASSERT_EQ(model.editBuffers.size(), 16);
    ASSERT_EQ(model.editNumbers.size(), 16);
    for (int c = 0; c < 16; ++c)
    {
        EXPECT_EQ(model.editNumbers[c], 1);
        ASSERT_NE(model.editBuffers[c], nullptr);
        // Comparing with the earlier channels covers each pair once, 120 for 16 channels, so no
        // two channels can share an edit buffer unnoticed.
        for (int d = 0; d < c; ++d) EXPECT_NE(model.editBuffers[c], model.editBuffers[d]);
    }
    EXPECT_NE(model.fifo, nullptr);
    EXPECT_NE(model.master, nullptr);
    EXPECT_NE(model.multiEdit, nullptr);
    EXPECT_EQ(model.playingMode, 1);
    for (const auto* store : allStores(model))
    {
        EXPECT_TRUE(store->bankBytes.isEmpty());
        EXPECT_FALSE(store->ItemExists(1));
    }
}

TEST_F(QN8ClassTest, EachBankLoadsFromItsOwnDataFileAndTouchesNoOther)
{
    for (const auto& bank : loadedBanks())
    {
        SCOPED_TRACE(bank.type);
        // A new model per round: with a shared one, the banks loaded in earlier rounds would be
        // filled and the check on the other stores would fail.
        QN8Class fresh;
        // Slots 1 and 3 hold objects while 2 and 4 are empty, so the checks below catch items that
        // slip by one slot as well as empty slots taken for objects.
        const std::string image = bankImage(
            bank.type, {1, 2, 3, 4}, {{1, itemContent("First", 40, 1)}, {3, itemContent("Third", 9, 7)}});
        writeFile(bank.file(), image);

        fresh.Preload_Factory_Objects(bank.type);
        const DataMBHolderClass* store = fresh.StoreOfType(bank.type);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->objType, bank.type);
        // The file is taken as it is, so writing the bank back keeps it.
        EXPECT_EQ(stringOf(store->bankBytes), image);
        EXPECT_EQ(stringOf(store->GetItem(1)), itemContent("First", 40, 1));
        EXPECT_FALSE(store->ItemExists(2));
        EXPECT_EQ(stringOf(store->GetItem(3)), itemContent("Third", 9, 7));
        EXPECT_FALSE(store->ItemExists(4));
        for (const auto* other : allStores(fresh)) EXPECT_TRUE(other == store || other->bankBytes.isEmpty());

        ASSERT_TRUE(bank.file().deleteFile());
    }
}

TEST_F(QN8ClassTest, ItemsPastTheLastScannedSlotOfAFileAreAbsent)
{
    for (const auto& bank : loadedBanks())
    {
        SCOPED_TRACE(bank.type);
        std::map<int, std::string> contents;
        // Slot last + 1 gets an object too, so its absence after the load comes from the scan
        // limit and not from an empty slot. For type 168, item 2047 is found and item 2048 is not.
        for (int n : {1, bank.last - 1, bank.last, bank.last + 1}) contents[n] = itemContent("Item", 8, n);
        writeFile(bank.file(), bankImage(bank.type, slotRange(1, bank.last + 2), contents));

        model.Preload_Factory_Objects(bank.type);
        const DataMBHolderClass* store = model.StoreOfType(bank.type);
        EXPECT_TRUE(store->ItemExists(1));
        EXPECT_TRUE(store->ItemExists(bank.last));
        EXPECT_EQ(stringOf(store->GetItem(bank.last)), contents[bank.last]);
        EXPECT_FALSE(store->ItemExists(bank.last + 1));
        // An offset of -1 is how the store marks an item it has not indexed.
        EXPECT_EQ(store->GetOffset(bank.last + 1), -1);
    }
}

// The second file leaves slot 1 empty and fills slot 2, so a load that merged into the old bank
// instead of replacing it would still show "Old" in slot 1.
TEST_F(QN8ClassTest, LoadingAgainReplacesTheBank)
{
    writeFile(AppFiles::DataFileProgram(), bankImage(138, {1, 2}, {{1, itemContent("Old", 30)}}));
    model.Preload_Factory_Objects(138);
    writeFile(AppFiles::DataFileProgram(), bankImage(138, {1, 2, 3}, {{2, itemContent("New", 30)}}));
    model.Preload_Factory_Objects(138);

    EXPECT_FALSE(model.programBank->store.ItemExists(1));
    // Names come back at their full 20 characters, padded with blanks, so the expected text
    // carries 17 blanks after "New".
    EXPECT_EQ(model.programBank->store.GetObjName(2), "New                 ");
}

// A file that is not a whole bank is kept aside, and the bank is made anew:
// the factory's objects with every item the file still frames over them.
TEST_F(QN8ClassTest, ADamagedFileIsKeptAsideAndTheBankIsTheFactorysWithWhatTheFileStillFrames)
{
    for (const auto& bank : loadedBanks())
    {
        SCOPED_TRACE(bank.type);
        const auto mine = itemContent("Mine", 40, 1);
        const std::string whole =
            bankImage(bank.type, {1, 2, 3, 4}, {{1, mine}, {3, itemContent("Lost", 30, 2)}});
        // The cut falls inside the name of item 3: its four letters and six more characters
        // remain. Items 1 and 2 are still closed by the tag after them, item 3 is broken off and
        // slot 4 is gone.
        const std::string damaged = whole.substr(0, whole.find("Lost") + 10);
        writeFile(bank.file(), damaged);

        QN8Class fresh;
        fresh.Preload_Factory_Objects(bank.type);
        const auto* store = fresh.StoreOfType(bank.type);
        EXPECT_EQ(stringOf(cqstest::readAll(AppFiles::KeptAsideName(bank.file(), 1))), damaged);
        EXPECT_EQ(stringOf(store->GetItem(1)), mine) << "the file's own object";
        EXPECT_FALSE(store->ItemExists(2)) << "the file's empty slot";

        QN8Class factory;
        // With the data root at a folder that does not exist, no file is found and this model gets
        // the plain factory bank to compare with. The root is set back right after the load,
        // because the bank.file() calls below must again name the test's own files.
        AppFiles::SetUserDataRootForTests(root.getChildFile("none"));
        factory.Preload_Factory_Objects(bank.type);
        AppFiles::SetUserDataRootForTests(root);
        // Item 3 was cut short, slot 4 was lost with the end of the file and 1025 was never in it,
        // so these must equal the factory's items.
        for (int n : {3, 4, 1025})
            EXPECT_EQ(store->GetItem(n), factory.StoreOfType(bank.type)->GetItem(n)) << n;
        EXPECT_TRUE(BankImageReader::Read(bank.type, store->bankBytes).whole) << "the bank writes back whole";
        ASSERT_TRUE(bank.file().deleteFile());
        ASSERT_TRUE(AppFiles::KeptAsideName(bank.file(), 1).deleteFile());
    }
}

TEST_F(QN8ClassTest, AFileOfAnotherFormatGivesTheFactoryBankAndIsKeptAside)
{
    // The text contains something that resembles a slot tag, so one stray match must not be enough
    // for the file to pass as a bank.
    const std::string junk = "not a bank Prog*Dat*>0001 at all";
    writeFile(AppFiles::DataFileProgram(), junk);
    model.Preload_Factory_Objects(138);

    EXPECT_EQ(stringOf(cqstest::readAll(AppFiles::KeptAsideName(AppFiles::DataFileProgram(), 1))), junk);
    EXPECT_TRUE(model.programBank->store.ItemExists(1));
    // "1 " is the text of a number without a name, so anything else shows that program 1 came with
    // a name.
    EXPECT_NE(model.GetParDes(2100, 1), "1 ");
}

// An empty file or one that cannot be read gives the factory's bank, and the
// one that cannot be read is held: no save replaces it.
TEST_F(QN8ClassTest, AnEmptyOrUnreadableFileGivesTheFactoryBankAndAnUnreadableOneIsHeld)
{
    const auto file = AppFiles::DataFileProgram();
    writeFile(file, "");
    model.Preload_Factory_Objects(138);
    EXPECT_TRUE(model.programBank->store.ItemExists(1));
    EXPECT_FALSE(AppFiles::IsHeld(file));

    ASSERT_TRUE(file.deleteFile());
    // A folder under the file's name gives a path that exists but cannot be read as a file. The
    // empty file from the first half has to be deleted first, or the folder could not be created.
    ASSERT_TRUE(file.createDirectory().wasOk());
    model.Preload_Factory_Objects(138);
    EXPECT_TRUE(model.programBank->store.ItemExists(1));
    EXPECT_TRUE(AppFiles::IsHeld(file));
}

TEST_F(QN8ClassTest, AMissingOrEmptyFileGivesTheFactoryBank)
{
    for (const auto& bank : loadedBanks())
    {
        SCOPED_TRACE(bank.type);
        const auto factory = Factory_Banks_CQS::Bank(bank.type);
        // Stops the test if there is no factory data, since comparing two empty banks below would
        // pass without proving anything.
        ASSERT_FALSE(factory.empty());

        // The missing file is tried before the empty one is written; the delete at the end of the
        // round removes the latter again.
        QN8Class noFile;
        noFile.Preload_Factory_Objects(bank.type);
        EXPECT_TRUE(sameBytes(noFile.StoreOfType(bank.type)->bankBytes, factory));

        writeFile(bank.file(), "");
        QN8Class emptyFile;
        emptyFile.Preload_Factory_Objects(bank.type);
        EXPECT_TRUE(sameBytes(emptyFile.StoreOfType(bank.type)->bankBytes, factory));
        ASSERT_TRUE(bank.file().deleteFile());
    }
}

// A file that holds what the factory gave is taken as the factory's bank,
// which every holder shares; a file that differs by one byte is its own.
TEST_F(QN8ClassTest, AFileAsTheFactoryLeftItSharesTheFactorysBank)
{
    for (const auto& bank : loadedBanks())
    {
        // The factory's algorithm numbers leave a gap, which a file may not.
        if (bank.type == ObjType::algorithm) continue;
        SCOPED_TRACE(bank.type);
        const auto factory = Factory_Banks_CQS::Bank(bank.type);
        std::string image(reinterpret_cast<const char*>(factory.data()), factory.size());
        DataMBHolderClass factoryBank;
        // Loaded only to learn where item 1 starts, so that the changed byte lands inside an
        // object and the slot tags stay intact.
        factoryBank.Set_Data(bank.type, Factory_Banks_CQS::Image(bank.type), 1, 1, true);
        const auto firstName = static_cast<size_t>(factoryBank.GetOffset(1));
        // The unchanged pass must come first: the second pass alters image in place, and nothing
        // restores it within the round.
        for (const bool changed : {false, true})
        {
            SCOPED_TRACE(changed ? "a name changed" : "as the factory left it");
            // Picks a byte sure to differ from the present one: 'x' becomes 'y', anything else
            // becomes 'x'. The length stays the same, so only the content can tell the two files
            // apart.
            if (changed) image[firstName] = image[firstName] == 'x' ? 'y' : 'x';
            writeFile(bank.file(), image);
            QN8Class model;
            model.Preload_Factory_Objects(bank.type);
            const auto& bytes = model.StoreOfType(bank.type)->bankBytes;
            // Compared inside EXPECT_TRUE, so a mismatch reports a plain false instead of printing
            // two whole banks.
            EXPECT_TRUE(stringOf(bytes) == image);
            // Equal bytes are not enough here: the unchanged file must end up on the factory's own
            // storage, and the changed one must not.
            EXPECT_EQ(bytes.SharesWith(Factory_Banks_CQS::Image(bank.type)), !changed);
        }
        ASSERT_TRUE(bank.file().deleteFile());
    }
}

TEST_F(QN8ClassTest, TypesWithoutALoaderLoadNothing)
{
    // Besides unknown numbers this tries zero and a negative type, which must be ignored like the
    // rest. The model is shared by the rounds, so a bank filled by one type would fail the later
    // rounds too.
    for (int type : {0, 151, 158, 999, -1})
    {
        model.Preload_Factory_Objects(type);
        for (const auto* store : allStores(model)) EXPECT_TRUE(store->bankBytes.isEmpty()) << type;
    }
}

TEST_F(QN8ClassTest, DataFileReadersGiveTheWholeFileOrNothing)
{
    EXPECT_TRUE(QN8Class::Load_DataFileProgram().isEmpty());
    // The length is given because the first byte is zero: without it the string would end up
    // empty. The 8 bytes are three unprintable ones, a blank and "tail", which a reader treating
    // the file as text could spoil.
    const std::string bytes = std::string("\0\x01\xff tail", 8);
    writeFile(AppFiles::DataFileArpPreset(), bytes);
    EXPECT_EQ(stringOf(QN8Class::Load_DataFileArpPreset()), bytes);
    // A folder in the file's place is no file.
    ASSERT_TRUE(AppFiles::DataFileSetup().createDirectory().wasOk());
    EXPECT_TRUE(QN8Class::Load_DataFileSetup().isEmpty());
}

// With the factory data compiled in: the slots each bank indexes.
class FactoryBanksTest : public QN8ClassTest
{
};

// A slot is indexed when its head tag and the next one were found: only then
// can an object received later be stored into it.
TEST_F(FactoryBanksTest, ReceivedObjectsFitEveryIndexedSlotAndNoneBeyond)
{
    struct Case
    {
        int type, lastIndexed;
    };
    // lastIndexed can lie below the scan limit in loadedBanks, because a slot counts only with a
    // tag after it: for type 103 it is 2559 against a limit of 2560.
    const Case cases[] = {
        {138, 2048},              // 2304 slots, 2048 scanned
        {155, 2048}, {168, 2047}, // 2560 slots, 2047 scanned
        {156, 6911},              // 6912 slots: the last has no bounding tag
        {133, 5119},              // 5120 slots
        {103, 2559}, {163, 2559}, {164, 2559}, {112, 2559},
    };
    const juce::MemoryBlock name = asBlock(itemContent("Received", 0));
    const juce::MemoryBlock object = asBlock(std::string(30, 'x'));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        model.Preload_Factory_Objects(c.type);
        DataMBHolderClass* store = model.StoreOfType(c.type);
        EXPECT_TRUE(store->ItemExists(1));
        EXPECT_TRUE(store->SetItemWithName(c.lastIndexed, object, name));
        EXPECT_EQ(store->GetObjName(c.lastIndexed), juce::String(itemContent("Received", 0)));
        // Tries the two slots after the last indexed one and the first past the scan limit. For
        // type 138 the last of these repeats 2049; for type 156 the index ends well before the
        // limit, so it is a separate case.
        for (int n : {c.lastIndexed + 1, c.lastIndexed + 2, QN8Class::ScannedItems(c.type) + 1})
        {
            EXPECT_FALSE(store->SetItemWithName(n, object, name)) << n;
            EXPECT_FALSE(store->ItemExists(n)) << n;
        }
    }
}

TEST_F(FactoryBanksTest, AlgorithmsBeforeMissingTagNumbersAreAbsent)
{
    model.Preload_Factory_Objects(149);
    const DataMBHolderClass& store = model.algBank.store;
    // The numbers sit on both sides of the edges: 27 is indexed and 28 is not, 100 is not and 101
    // is, 147 is the last found and 148 is absent.
    for (int n : {1, 27, 101, 147}) EXPECT_GE(store.GetOffset(n), 0) << n;
    for (int n : {28, 29, 100, 148, 149}) EXPECT_EQ(store.GetOffset(n), -1) << n;
}

TEST_F(FactoryBanksTest, StartUpLoadLeavesSongAlgorithmAndSampleBanksEmpty)
{
    for (int type : {138, 155, 156, 133, 103, 163, 164, 168}) model.Preload_Factory_Objects(type);
    for (int type : {138, 155, 156, 133, 103, 163, 164, 168})
        EXPECT_TRUE(model.StoreOfType(type)->ItemExists(1)) << type;
    EXPECT_TRUE(model.songBank.store.bankBytes.isEmpty());
    EXPECT_TRUE(model.algBank.store.bankBytes.isEmpty());
    EXPECT_TRUE(model.sampleBank.store.bankBytes.isEmpty());
    // The text for code 2101 is read from the loaded program bank, so it must match the store's
    // own name for item 1.
    EXPECT_EQ(model.GetParDes(2101, 1), model.programBank->store.GetObjName(1));
}

TEST_F(QN8ClassTest, ValueTextsByCodeRange)
{
    expectTexts(numberAndUnitCodeTexts(), valueTexts());
    expectTexts(
        {
            {-2147483647 - 1, 7, "7"},
            {99, -2147483647 - 1, "-2147483648"},
            {600, 3, ""},
            {700, -1, ""},
            {776, 60, ""},
            {785, 1, ""},
            {1500, 0, ""},
            {2000, 5, ""},
            {777, 0, "C-1"},
            {779, 64, "64"},
        },
        valueTexts());
}

// Both ends of a range are included, and the formatter must receive the full code, not its
// distance from the start of the range: code 205 is passed on as 205. ASSERT_EQ ends the test at
// the first mismatch, so a wrong range does not report hundreds of failures.
TEST_F(QN8ClassTest, RangeFormattersTakeTheirWholeRange)
{
    struct Range
    {
        int first, last;
        juce::String (*formatter)(int, int);
    };
    const Range ranges[] = {
        {100, 199, &ParDes::Let_PrgCommon_Label}, {200, 299, &ParDes::Let_Layer_Label},
        {300, 399, &ParDes::Let_Setup_Label},     {400, 499, &ParDes::Let_System_Label},
        {500, 599, &ParDes::Let_Arp_Label},
    };
    for (const auto& r : ranges)
        for (int code = r.first; code <= r.last; ++code)
            for (int value : {-1, 0, 1, 5, 64, 127})
                ASSERT_EQ(model.GetParDes(code, value), r.formatter(code, value)) << code << " " << value;
}

// Every name bank filled from a file: item 12 holds a name of its own bank,
// slot 13 is empty, items past 13 are absent.
class ObjectNamesTest : public QN8ClassTest
{
protected:
    struct NameBank
    {
        // The code is the even one of a pair and gives number and name; code + 1 gives the name
        // alone.
        int code, type;
        std::string name;
    };

    void SetUp() override
    {
        QN8ClassTest::SetUp();
        for (const auto& bank : nameBanks)
        {
            // The result is dereferenced without a check, so a type added to nameBanks must also
            // be in loadedBanks.
            const LoadedBank& loaded =
                *std::find_if(loadedBanks().begin(), loadedBanks().end(),
                              [&](const LoadedBank& b) { return b.type == bank.type; });
            // Item 1 is named differently from item 12, so a lookup that returns the wrong item of
            // the right bank shows up in the text.
            writeFile(loaded.file(), bankImage(bank.type, slotRange(1, 14),
                                               {{1, itemContent("One of " + bank.name, 12)},
                                                {12, itemContent(bank.name, 12)}}));
            model.Preload_Factory_Objects(bank.type);
        }
    }

    const std::vector<NameBank> nameBanks = {
        {2100, 138, "Program"}, {2200, 156, "FX Chain"}, {2300, 112, "Song"},
        {2400, 163, "Shift"},   {2500, 164, "Velocity"}, {2600, 103, "Intonation"},
        {2700, 133, "Key Map"}, {2800, 155, "Setup"},    {2900, 168, "Arp Preset"},
    };
};

TEST_F(ObjectNamesTest, EvenCodesGiveNumberAndNameOddCodesTheNameAlone)
{
    for (const auto& bank : nameBanks)
    {
        SCOPED_TRACE(bank.code);
        const juce::String stored = model.StoreOfType(bank.type)->GetObjName(12);
        // The stored name keeps its padding to 20 characters, so the numbered text is "12 "
        // followed by all 20, not a trimmed name.
        ASSERT_EQ(stored, juce::String(itemContent(bank.name, 0)));
        EXPECT_EQ(model.GetParDes(bank.code, 12), "12 " + stored);
        EXPECT_EQ(model.GetParDes(bank.code + 1, 12), stored);
        // An empty slot and an absent item have no name.
        EXPECT_EQ(model.GetParDes(bank.code, 13), "13 ");
        EXPECT_EQ(model.GetParDes(bank.code + 1, 13), "");
        EXPECT_EQ(model.GetParDes(bank.code, 9999), "9999 ");
        EXPECT_EQ(model.GetParDes(bank.code + 1, 9999), "");
        // Ids of zero and below mean no object and give "NONE" for both codes, down to the lowest
        // int, whereas a positive id without an object keeps its number.
        for (int id : {0, -1, -2147483647 - 1})
        {
            EXPECT_EQ(model.GetParDes(bank.code, id), "NONE");
            EXPECT_EQ(model.GetParDes(bank.code + 1, id), "NONE");
        }
    }
}

TEST_F(ObjectNamesTest, EditedArpStandsForPresetOneOnlyWithTheNumberedCode)
{
    // Code 2900 replaces both number and name for preset 1, while 2901 still gives the stored
    // name. The program bank's item 1 is the counter-check that the exception stays with the arp
    // presets.
    EXPECT_EQ(model.GetParDes(2900, 1), "Edited Arp");
    EXPECT_EQ(model.GetParDes(2901, 1), juce::String(itemContent("One of Arp Preset", 0)));
    EXPECT_EQ(model.GetParDes(2100, 1), "1 " + juce::String(itemContent("One of Program", 0)));
}

// Only the two codes of a pair reach a bank: 2101 gives a name, but 2102 falls back to the number
// and a blank. Ids of zero still give "NONE" here.
TEST_F(ObjectNamesTest, CodesOutsideThePairsGiveTheNumberAlone)
{
    expectTexts(
        {
            {2150, 3, "3 "},
            {2001, 0, "NONE"},
            {2001, 12, "12 "},
            {2002, 12, "12 "},
            {2099, 12, "12 "},
            {2102, 12, "12 "},
            {2000 + 1000, 12, "12 "},
            {2147483647, 12, "12 "},
            {2999, 2147483647, "2147483647 "},
        },
        valueTexts());
}

// One menu item as the user sees it.
struct MenuEntry
{
    int id;
    juce::String text;
    // The defaulted comparison covers id and text, which lets EXPECT_EQ compare whole menus as
    // vectors.
    bool operator==(const MenuEntry&) const = default;
};

std::vector<MenuEntry> entriesOf(const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        // Checked for each item of whatever menu is shown, so every test that opens a menu with
        // entries also proves that they can be picked and carry no tick.
        EXPECT_TRUE(item.isEnabled);
        EXPECT_FALSE(item.isTicked);
        entries.push_back({item.itemID, item.text});
    }
    return entries;
}

// Answers every value menu with a fixed id and keeps what it was shown.
class ValueMenuTest : public QN8ClassTest
{
protected:
    void SetUp() override
    {
        QN8ClassTest::SetUp();
        // The answer is read when the menu is shown, so a test sets it before calling Pick. The
        // entries replace those of the previous menu, while shows keeps counting through the test.
        MenuRunner::SetAnswererForTests(
            [this](const juce::PopupMenu& menu)
            {
                shown = entriesOf(menu);
                ++shows;
                return answer;
            });
    }

    // The value the menu gives once it closes.
    int Pick(int code, int min, int max)
    {
        // The menu reports through a callback that may come after ParameterMenus has returned, so
        // messages are pumped until it has. If it never comes, the result is -2000, which differs
        // from the -1000 of a dismissed menu.
        std::optional<int> picked;
        model.ParameterMenus(code, min, max, asker, [&](int v) { picked = v; });
        EXPECT_TRUE(cqstest::pumpUntil([&] { return picked.has_value(); }));
        return picked.value_or(-2000);
    }

    juce::Component asker;
    int answer = 0;
    int shows = 0;
    std::vector<MenuEntry> shown;
};

TEST_F(ValueMenuTest, OffersEveryValueTextAndReturnsThePickedValue)
{
    // A menu id is the value plus 1000, so 1001 stands for value 1. A dismissed menu answers 0,
    // which by the same sum comes out as -1000.
    answer = 1001;
    EXPECT_EQ(Pick(778, 0, 1), 1);
    EXPECT_EQ(shown, (std::vector<MenuEntry>{{1000, "OFF"}, {1001, "ON"}}));

    answer = 0;
    EXPECT_EQ(Pick(778, 0, 1), -1000);
    EXPECT_EQ(shows, 2);
}

TEST_F(ValueMenuTest, NoneComesFirstAndIsPickedAsMinusOne)
{
    answer = 999;
    EXPECT_EQ(Pick(783, -1, 127), -1);
    // The range -1 to 127 makes 129 entries. Value -1 has id 999, one below the id of value 0, and
    // is shown as "NONE".
    ASSERT_EQ(shown.size(), 129u);
    EXPECT_EQ(shown.front(), (MenuEntry{999, "NONE"}));
    EXPECT_EQ(shown[1], (MenuEntry{1000, "0"}));
    EXPECT_EQ(shown.back(), (MenuEntry{1127, "127"}));
}

TEST_F(ValueMenuTest, AnEmptyRangeShowsAnEmptyMenu)
{
    // With min above max there is nothing to offer, yet the menu is still shown once and its
    // answer of 0 comes back as a dismissal.
    EXPECT_EQ(Pick(782, 5, 4), -1000);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(shown.empty());
}

TEST_F(ValueMenuTest, MinusOneThousandIsLeftOutSoItsPickCannotLookLikeADismissal)
{
    answer = 1;
    // Value -1000 would get id 0, the id that means dismissed, so it is skipped. Its neighbours
    // keep their ids: -1001 has -1 and -999 has 1.
    EXPECT_EQ(Pick(0, -1002, -999), -999);
    EXPECT_EQ(shown, (std::vector<MenuEntry>{{-2, "-1002"}, {-1, "-1001"}, {1, "-999"}}));
}

TEST_F(ValueMenuTest, ValuesAtTheIntLimitsNeitherOverflowNorLoop)
{
    const int top = std::numeric_limits<int>::max();
    // Adding 1000 to a value above top - 1000 would overflow, so of the 1002 values in this range
    // only the first two are offered, with ids top - 1 and top.
    EXPECT_EQ(Pick(0, top - 1001, top), -1000);
    EXPECT_EQ(shown,
              (std::vector<MenuEntry>{{top - 1, juce::String(top - 1001)}, {top, juce::String(top - 1000)}}));

    // At the lower end the sum cannot overflow: the lowest int gets id bottom + 1000, and both
    // values are offered.
    const int bottom = std::numeric_limits<int>::min();
    EXPECT_EQ(Pick(0, bottom, bottom + 1), -1000);
    EXPECT_EQ(shown, (std::vector<MenuEntry>{{bottom + 1000, juce::String(bottom)},
                                             {bottom + 1001, juce::String(bottom + 1)}}));
}

TEST_F(ValueMenuTest, ObjectNameMenusLeaveOutPlaceholderTexts)
{
    writeFile(AppFiles::DataFileProgram(), bankImage(138, slotRange(1, 4),
                                                     {{1, itemContent("Piano", 10)},
                                                      {2, "*/*" + std::string(17, '\0') + "0123456789"},
                                                      {3, itemContent("Organ", 10)}}));
    model.Preload_Factory_Objects(138);
    ASSERT_EQ(model.GetParDes(2101, 2), "*/*");

    answer = 1003;
    // Ids follow the item numbers, not the places in the menu: "Organ" is the second entry but
    // keeps id 1003 and is returned as 3. Slot 4 has no name and is still listed, with an empty
    // text; only the placeholder is dropped.
    EXPECT_EQ(Pick(2101, 1, 4), 3);
    EXPECT_EQ(shown, (std::vector<MenuEntry>{
                         {1001, "Piano               "}, {1003, "Organ               "}, {1004, ""}}));
}
} // namespace
