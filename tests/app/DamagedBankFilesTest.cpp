#include "DamagedFilesFixture.h"
#include "model/BankImageReader.h"

namespace
{
using namespace damaged;

struct BankFile
{
    const char* what;
    int type;
    juce::File (*file)();
    // The item prefix of the bank's tags.
    const char* prefix;
    // Shows the bank's browser and picks an item in it.
    void (*use)(App&);
};

// Cases print as their words.
void PrintTo(const BankFile& c, std::ostream* os)
{
    *os << c.what;
}

const BankFile bankFiles[] = {
    {"programs", ObjType::program, &AppFiles::DataFileProgram, "Prog*Dat*>",
     [](App& app) { app.main->show_PRGSEL(true, 0, 2); }},
    {"setups", ObjType::setup, &AppFiles::DataFileSetup, "Set**Dat*>",
     [](App& app) { app.main->show_STPSEL(true, 0, 2); }},
    {"FX chains", ObjType::fxChain, &AppFiles::DataFileFXChain, "FX***Data>",
     [](App& app) { app.main->show_FXCSEL(true, 0, 0, 2, false); }},
};

// The damage, given the bank's item prefix.
struct BankDamage
{
    const char* what;
    std::function<Damage(const juce::String& prefix)> damage;
};

// Cases print as their words.
void PrintTo(const BankDamage& c, std::ostream* os)
{
    *os << c.what;
}

Damage AtTag(const juce::String& tag, size_t offset, const std::function<Damage(size_t)>& at)
{
    return [tag, offset, at](const juce::MemoryBlock& good)
    { return at(find(good, tag.toRawUTF8()) + offset)(good); };
}

const BankDamage bankDamages[] = {
    {"whole", [](const juce::String&) { return whole(); }},
    {"empty", [](const juce::String&) { return empty(); }},
    {"cut inside the bank head", [](const juce::String&) { return cut(5); }},
    {"cut inside the second item", [](const juce::String& prefix)
     { return AtTag(prefix + "0002", 40, [](size_t at) { return cut(at); }); }},
    {"cut inside the second item's foot", [](const juce::String& prefix)
     { return AtTag(prefix + "0003", 0, [](size_t at) { return cut(at - 5); }); }},
    {"the bank foot cut short by a byte", [](const juce::String&) { return shortBy(1); }},
    {"a flipped byte in the first head tag", [](const juce::String& prefix)
     { return AtTag(prefix + "0001", 2, [](size_t at) { return flip(at, 0x20); }); }},
    {"a flipped byte in the first name", [](const juce::String& prefix)
     { return AtTag(prefix + "0001", 25, [](size_t at) { return flip(at, 0x01); }); }},
    {"an item number too large", [](const juce::String& prefix)
     { return AtTag(prefix + "0002", 10, [](size_t at) { return set(at, '9'); }); }},
    {"a library file",
     [](const juce::String&) {
         return replacedBy(
             cqstest::blockOf({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
     }},
    {"another bank's file",
     [](const juce::String&) { return replacedBy(factoryBytes(ObjType::keyMap, 50000)); }},
};

class DamagedBankFile : public testing::TestWithParam<std::tuple<BankFile, BankDamage>>, public Fixture
{
};

// A whole bank file is read and written back byte for byte. Any other is
// kept aside, and the bank is made anew: every item the file still framed,
// the factory's content for the rest, so the file written at quit reads
// whole and the browser lists the factory's objects.
TEST_P(DamagedBankFile, TheFileKeepsEveryItemItFramedOrIsKeptAsideWhole)
{
    const auto& [bank, d] = GetParam();
    const auto factory = factoryBytes(bank.type);
    Start(bank.file(), d.damage(bank.prefix)(factory),
          [use = bank.use, type = bank.type](App& app)
          {
              use(app);
              paint(*app.main);
              const juce::ScopedLock sl(app.state.stateLock);
              EXPECT_TRUE(app.state.qn8.StoreOfType(type)->ItemExists(1))
                  << "the factory's first object is there";
          });

    const auto written = cqstest::readAll(bank.file());
    const auto damagedItems = BankImageReader::Read(bank.type, damagedBytes);
    if (damagedBytes.isEmpty() || damagedItems.whole)
    {
        // An empty file stands for no file: the factory bank is used and written.
        EXPECT_EQ(written, damagedBytes.isEmpty() ? factory : damagedBytes);
        ExpectKeptAside(bank.file(), false);
        return;
    }
    ExpectKeptAside(bank.file(), true);
    const auto writtenItems = BankImageReader::Read(bank.type, written);
    ASSERT_TRUE(writtenItems.whole) << "the bank written reads whole";
    const auto factoryItems = BankImageReader::Read(bank.type, factory);
    const auto content = [](const juce::MemoryBlock& image, const BankImageReader::Item& item)
    { return juce::MemoryBlock(static_cast<const char*>(image.getData()) + item.start, item.length); };
    for (const auto& [n, item] : factoryItems.framed)
    {
        ASSERT_TRUE(writtenItems.framed.contains(n)) << "slot " << n;
        const auto own = damagedItems.framed.find(n);
        EXPECT_EQ(content(written, writtenItems.framed.at(n)), own != damagedItems.framed.end()
                                                                   ? content(damagedBytes, own->second)
                                                                   : content(factory, item))
            << "slot " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBankFile,
                         testing::Combine(testing::ValuesIn(bankFiles), testing::ValuesIn(bankDamages)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param).what) + "_" +
                                    caseName(std::get<1>(info.param).what);
                         });
} // namespace
