/*
 * Checks that the built-in banks are framed correctly and that the numbers stored in their items
 * lead to items that exist. A table with one row per bank drives the checks common to the kinds:
 * framing, ranges, names and a hash of the bytes. The fixture loads six banks once and shares
 * them, so the program, setup, chain and arrangement tests can follow references from one bank
 * into another. Item numbers start at 1, while layers, zones and controller entries count from 0.
 * The closing tests compare fixed tables and hashes and need no fixture.
 */
#include "resources/FactoryData.h"

#include "model/DataMBHolderClass.h"
#include "model/Factory_Banks_CQS.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjSmallBank.h"
#include "model/ProgramBlocks.h"
#include "model/ZoneWalk.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

// The factory data as the program loads it: every bank through the real bank
// holders, scanned with the item counts start-up uses.
namespace
{
// One bank's expected layout. slots and last are separate because either can be the larger:
// programs have 2304 slots and a scan up to 2048, FX chains 6912 slots and a scan up to 8192.
struct FactoryBank
{
    const char* name;
    int type;
    int slots;        // item slots in the image, numbered 1 up (algorithms: 1-28 and 101-148)
    int last;         // items scanned at start-up
    int factoryItems; // present from number 1 on
    // head opens the image and prefix opens each slot. Both are 10 characters long, which the
    // framing test relies on when it cuts out the tags and the slot numbers.
    const char* head;
    const char* prefix;
};

const FactoryBank banks[] = {
    {"programs", 138, 2304, 2048, 1024, "Prog*Bank>", "Prog*Dat*>"},
    {"setups", 155, 2304, 2048, 256, "Set**Bank>", "Set**Dat*>"},
    {"FX chains", 156, 6912, 8192, 1024, "FX***Bank>", "FX***Data>"},
    {"key maps", 133, 5120, 8192, 1024, "KeyM*Bank>", "KeyM*Dat*>"},
    {"songs", 112, 2560, 2560, 128, "Song*Bank>", "Song*Dat*>"},
    {"arpeggiator presets", 168, 2560, 2047, 128, "Arp *Bank>", "Arp *Dat*>"},
    {"intonation tables", 103, 2560, 2560, 16, "IntT*Bank>", "IntT*Dat*>"},
    {"shift patterns", 163, 2560, 2560, 64, "PatS*Bank>", "PatS*Dat*>"},
    {"velocity patterns", 164, 2560, 2560, 64, "PatV*Bank>", "PatV*Dat*>"},
    {"algorithms", 149, 148, 2560, 27, "Alg**Bank>", "Alg**Data>"},
    {"samples", 158, 5120, 5120, 256, "Samp*Bank>", "Samp*Dat*>"},
};

// The bank image as the program unpacks it.
juce::MemoryBlock blockOf(const FactoryBank& b)
{
    const auto bank = Factory_Banks_CQS::Bank(b.type);
    return juce::MemoryBlock(bank.data(), bank.size());
}

// Lists a bank's slot numbers in ascending order, so the last element is the highest. For type 149
// the numbers 29 to 100 are left out, which gives 28 + 48 = 76 slots although slots says 148.
std::vector<int> slotNumbers(const FactoryBank& b)
{
    std::vector<int> v;
    for (int n = 1; n <= b.slots; ++n)
        if (b.type != 149 || n <= 28 || n >= 101) v.push_back(n);
    return v;
}

// Scans the start-up range only; a test that needs slots beyond last has to call Set_Data itself,
// as the framing test does.
void load(DataMBHolderClass& store, const FactoryBank& b)
{
    store.Set_Data(b.type, blockOf(b), 1, b.last, true);
}

// A type without a row gives the first row, the programs.
const FactoryBank& bankOf(int type)
{
    for (const auto& b : banks)
        if (b.type == type) return b;
    return banks[0];
}

// The name is the item's first 20 bytes. They must be ASCII 32 to 126 and not begin with a space,
// so a name padded with spaces at its end passes.
bool printableName(const juce::MemoryBlock& item)
{
    if (item.getSize() < 20) return false;
    for (size_t i = 0; i < 20; ++i)
        if (const auto c = static_cast<unsigned char>(item[i]); c < 32 || c > 126) return false;
    return item[0] != ' ';
}

// Takes 20 bytes without looking at the size, so printableName must have accepted the item first.
std::string nameOf(const juce::MemoryBlock& item)
{
    return std::string(static_cast<const char*>(item.getData()), 20);
}

// The banks every check below reads, loaded once.
class FactoryData : public ::testing::Test
{
protected:
    // Runs once, before the suite's first test. The tests share these objects, so whatever one
    // test sets in them is still there for the next.
    static void SetUpTestSuite()
    {
        programs = new ObjProgramBankClass();
        chains = new ObjFXChainClass();
        keyMaps = new DataMBHolderClass();
        setups = new DataMBHolderClass();
        shifts = new DataMBHolderClass();
        velocities = new DataMBHolderClass();
        load(programs->store, bankOf(138));
        load(chains->store, bankOf(156));
        load(*keyMaps, bankOf(133));
        load(*setups, bankOf(155));
        load(*shifts, bankOf(163));
        load(*velocities, bankOf(164));
    }
    static void TearDownTestSuite()
    {
        delete programs;
        delete chains;
        delete keyMaps;
        delete setups;
        delete shifts;
        delete velocities;
    }

    // An arpeggiator section names patterns that exist.
    static void expectPatternsOf(const juce::MemoryBlock& bytes, int base, const std::string& where)
    {
        // base is where the arpeggiator section starts and depends on the caller: 20 for a preset,
        // just after its name, gives bytes 31 and 65. The block must reach past base + 45. The
        // unsigned cast keeps pattern numbers above 127 from turning negative.
        const int velocity = static_cast<juce::uint8>(bytes[static_cast<size_t>(base + 11)]);
        const int shift = static_cast<juce::uint8>(bytes[static_cast<size_t>(base + 45)]);
        EXPECT_TRUE(velocities->ItemExists(velocity)) << where << " velocity pattern " << velocity;
        EXPECT_TRUE(shifts->ItemExists(shift)) << where << " shift pattern " << shift;
    }

    static ObjProgramBankClass* programs;
    static ObjFXChainClass* chains;
    static DataMBHolderClass *keyMaps, *setups, *shifts, *velocities;
};

ObjProgramBankClass* FactoryData::programs = nullptr;
ObjFXChainClass* FactoryData::chains = nullptr;
DataMBHolderClass* FactoryData::keyMaps = nullptr;
DataMBHolderClass* FactoryData::setups = nullptr;
DataMBHolderClass* FactoryData::shifts = nullptr;
DataMBHolderClass* FactoryData::velocities = nullptr;
} // namespace

// Every bank is a whole bank image: the bank head and foot around one head tag
// per slot, in ascending order, and no tag anywhere else.
TEST_F(FactoryData, EveryBankHasOneFramedSlotPerNumber)
{
    for (const auto& b : banks)
    {
        SCOPED_TRACE(b.name);
        const auto block = blockOf(b);
        // Built with an explicit length, so zero bytes in the bank don't cut the string short.
        const std::string image(static_cast<const char*>(block.getData()), block.getSize());
        const std::string head = b.head, prefix = b.prefix;
        EXPECT_EQ(image.substr(0, 10), head);
        // The foot is a < and the head without its >, so "Prog*Bank>" is closed by "<Prog*Bank".
        EXPECT_EQ(image.substr(image.size() - 10), "<" + head.substr(0, 9));

        const auto slots = slotNumbers(b);
        std::vector<int> found;
        // Going on one byte after each hit searches the items' data too, so a stray tag inside an
        // item would add a number and fail the comparison below.
        for (size_t at = image.find(prefix); at != std::string::npos; at = image.find(prefix, at + 1))
            found.push_back(std::stoi(image.substr(at + 10, 4)));
        // Comparing whole lists catches a slot that is missing, repeated or out of order.
        EXPECT_EQ(found, slots);
        // Starting at 1 passes over the head itself, and the foot doesn't match because it lacks
        // the closing >.
        EXPECT_EQ(image.find(head, 1), std::string::npos);

        // Scanned over all its slots, the holder finds the head tag of each one.
        DataMBHolderClass all;
        all.Set_Data(b.type, blockOf(b), 1, slots.back(), true);
        // 0 can't be a real slot's offset, because the bank head takes up the first bytes of the
        // image.
        for (int n : slots) ASSERT_NE(all.offsets[n], 0) << "slot " << n;
    }
}

// The browsers' factory view: items 1 up to the kind's count, the user range
// 1025-2048 empty, and nothing at or past the last slot that bounds an item.
TEST_F(FactoryData, FactoryRangesArePresentAndTheUserRangeIsEmpty)
{
    for (const auto& b : banks)
    {
        SCOPED_TRACE(b.name);
        DataMBHolderClass store;
        load(store, b);
        int highest = 0;
        // The smaller bound counts: 2048 for programs, whose slots run to 2304, and 6912 for FX
        // chains, whose scan runs to 8192.
        for (int n = 1; n <= std::min(b.last, slotNumbers(b).back()); ++n)
            if (store.ItemExists(n)) highest = n;
        // Algorithms 28 and 148 have no successor tag and so hold nothing.
        const int expectedItems = b.type == 149 ? 27 + 47 : b.factoryItems;
        // For the algorithms the 74 expected items are 1-27 and 101-147, while the loop after this
        // covers just the first run.
        EXPECT_EQ(store.PopulateBanks(4, 0).size(), expectedItems);
        for (int n = 1; n <= b.factoryItems; ++n) ASSERT_TRUE(store.ItemExists(n)) << "item " << n;
        // For arpeggiator presets this ends at 2047, where their scan ends.
        for (int n = 1025; n <= std::min(2048, b.last); ++n)
            ASSERT_FALSE(store.ItemExists(n)) << "item " << n;
        EXPECT_LT(highest, slotNumbers(b).back());
        EXPECT_LT(highest, b.last);
    }
    EXPECT_TRUE(programs->exists(1));
    EXPECT_TRUE(setups->ItemExists(1));
}

TEST_F(FactoryData, NamesArePrintableAndUniqueWithinACategory)
{
    for (const auto& b : banks)
    {
        SCOPED_TRACE(b.name);
        DataMBHolderClass store;
        load(store, b);
        // Programs are grouped by category, so the same name may occur in two categories; the
        // other kinds all use group 0 and need names that are unique in the whole bank.
        std::map<int, std::set<std::string>> names;
        for (int n : store.PopulateBanks(4, 0))
        {
            const auto item = store.GetItem(n);
            ASSERT_TRUE(printableName(item)) << "item " << n;
            const int group = b.type == 138 ? store.GetObjCat_M(n) : 0;
            EXPECT_TRUE(names[group].insert(nameOf(item)).second) << "item " << n << " " << nameOf(item);
        }
    }
}

// Goes through the 1024 factory programs and follows the numbers they hold to key maps, FX chains,
// patterns and INFO entries. The sets filled on the way let the closing checks judge the bank as a
// whole.
TEST_F(FactoryData, ProgramsAreWholeAndNameWhatExists)
{
    std::set<int> categories, layerCounts;
    int organs = 0;
    for (int n = 1; n <= 1024; ++n)
    {
        SCOPED_TRACE("program " + std::to_string(n));
        const int layers = programs->NumOfLayers(n, 0);
        // Fatal, because the offsets and the layer loop below are worked out from this count.
        ASSERT_GE(layers, 1);
        ASSERT_LE(layers, 32);
        layerCounts.insert(layers);
        const int category = programs->getCategory_M(n, 0);
        EXPECT_GE(category, 1);
        EXPECT_LE(category, 20);
        categories.insert(category);

        // The stored size is the sum of the parts: header, layers, the 0 byte
        // unless 32 layers, INFO, VPT and an arpeggiator section of 152-232 bytes.
        const auto item = programs->store.GetItem(n);
        const int info = ProgramBlocks::infoStart(layers);
        // One layer gives 249 + 318 + 1 = 568; 32 layers give 249 + 10176 = 10425, without the
        // extra byte.
        EXPECT_EQ(info, 249 + 318 * layers + (layers == 32 ? 0 : 1));
        // The arpeggiator section comes last, so its length is whatever the item has left after
        // INFO and VPT. A wrong length for either of them moves this start and can push the rest
        // outside 152-232.
        const int arp = info + programs->Len_Info(n, 0) + programs->Len_VPS(n, 0);
        const int arpLength = static_cast<int>(item.getSize()) - arp;
        EXPECT_GE(arpLength, 152);
        EXPECT_LE(arpLength, 232);
        EXPECT_EQ(item[static_cast<size_t>(arp)], 0);
        EXPECT_EQ(item[static_cast<size_t>(arp + 1)], 2);
        expectPatternsOf(item, arp, "arpeggiator");
        EXPECT_EQ(juce::String(static_cast<const char*>(item.getData()) + 20, 3), "QN8");

        for (int k = 0; k < layers; ++k)
        {
            // Both key map numbers must lead to an item; 0 is not excused here as it is for the
            // chains below.
            EXPECT_TRUE(keyMaps->ItemExists(programs->Layer_KeyMap_1(n, 0, k))) << "layer " << k;
            EXPECT_TRUE(keyMaps->ItemExists(programs->Layer_KeyMap_2(n, 0, k))) << "layer " << k;
            EXPECT_LE(programs->Layer_Key_Zone_Low(n, 0, k), programs->Layer_Key_Zone_High(n, 0, k));
            EXPECT_GE(programs->Layer_Key_Zone_Low(n, 0, k), 0);
            EXPECT_LE(programs->Layer_Velocity_Low(n, 0, k), programs->Layer_Velocity_High(n, 0, k));
        }
        // A 0 passes without a lookup, and any other number must be a chain in the bank.
        for (int chain : {programs->Common_Insert_FXC(n, 0), programs->Common_Aux_1_FXC(n, 0),
                          programs->Common_Aux_2_FXC(n, 0)})
            EXPECT_TRUE(chain == 0 || chains->store.ItemExists(chain)) << "chain " << chain;

        // Every VPT entry has its own controller and an INFO text.
        std::set<int> ccs, infoIds;
        // Filled before the loop over the VPT entries, which looks up each entry's control id in
        // this set.
        for (int k = 0; k < programs->VP_Item_Count_IP(n, 0); ++k)
            infoIds.insert(programs->VP_ip_Cnt_No(n, 0, k));
        const int entries = programs->VP_Item_Count_VP(n, 0);
        EXPECT_TRUE(entries == 0 || (entries >= 4 && entries <= 33)) << entries;
        for (int k = 0; k < entries; ++k)
        {
            const int cc = programs->VP_vp_midi_cc(n, 0, k);
            EXPECT_TRUE(ccs.insert(cc).second) << "cc " << cc;
            // In MIDI, controllers 0 and 32 are bank select and 1 is the modulation wheel; 127 is
            // the largest number that seven bits hold.
            EXPECT_FALSE(cc == 0 || cc == 1 || cc == 32 || cc > 127) << "cc " << cc;
            EXPECT_TRUE(infoIds.count(programs->VP_vp_control_id(n, 0, k))) << "entry " << k;
        }

        if (programs->ZB5on(n, 0))
        {
            ++organs;
            // An organ program must have a single layer, and its controllers must include the nine
            // drawbar numbers below.
            EXPECT_EQ(layers, 1);
            for (int cc : {12, 13, 22, 23, 24, 25, 26, 27, 28})
                EXPECT_TRUE(ccs.count(cc)) << "drawbar " << cc;
        }
    }
    // As each category was checked to lie in 1-20, a set of 20 means that none of them is empty.
    EXPECT_EQ(categories.size(), 20u);
    EXPECT_TRUE(layerCounts.count(32));
    EXPECT_TRUE(layerCounts.count(1));
    EXPECT_GT(organs, 10);
}

// Each setup walks, zone by zone, to exactly the end of its item, in the edit
// buffer as in a walk of the bank item's bytes.
TEST_F(FactoryData, SetupZonesEndAtTheItemEnd)
{
    ObjMultiClass multi;
    int stepZones = 0, classicZones = 0;
    for (int n : setups->PopulateBanks(4, 0))
    {
        SCOPED_TRACE("setup " + std::to_string(n));
        const auto item = setups->GetItem(n);
        // Fatal, because the walk below is started with commonSizeNew, the common size of the new
        // layout.
        ASSERT_TRUE(ObjMultiClass::IsNewLayout(item));
        multi.Set_Data(item);
        const int zones = multi.read_ZONE_COUNT();
        EXPECT_GE(zones, 4);
        EXPECT_LE(zones, 8);

        ZonePositionCache cache;
        // walkSetup fills the cache from the item's raw bytes, while multi measures the zones in
        // its own loaded data. In both, the last zone's start plus its length must equal the
        // item's size, so a zone measured wrongly on either side shows up as a shortfall or an
        // excess.
        ZoneWalk<BlockReader>(BlockReader{item}, true).walkSetup(ObjMultiClass::commonSizeNew, zones, cache);
        const auto& lastZone = cache[static_cast<size_t>(zones - 1)];
        EXPECT_EQ(lastZone.start + lastZone.length, static_cast<int>(item.getSize()));
        EXPECT_EQ(multi.OF_Zone(zones - 1) + multi.Len_Zone(zones - 1), static_cast<int>(item.getSize()));

        for (int z = 0; z < zones; ++z)
        {
            const auto& zone = multi.Zone(z);
            EXPECT_TRUE(programs->exists(zone.read_ZONE_Common_Program())) << "zone " << z;
            EXPECT_EQ(zone.controlCount, 25);
            EXPECT_EQ(zone.switchCount, 30);
            EXPECT_LE(zone.read_ZONE_Common_Key_Zone_Low(), zone.read_ZONE_Common_Key_Zone_High());
            // Channels count from 0, so 15 is the highest.
            EXPECT_LT(zone.read_ZONE_Common_Channel(), 16);
            (zone.read_ZONE_Arp_Mode() == 1 ? stepZones : classicZones)++;
            // arpStart is used as a position within the zone, not within the setup, so the zone is
            // exported to a block of its own before its pattern bytes are read.
            juce::MemoryBlock record;
            zone.Export(record);
            expectPatternsOf(record, zone.arpStart, "zone " + std::to_string(z));
        }
        EXPECT_GE(multi.Zone(0).read_TEMPO_BPM(), 20);
    }
    // Both arpeggiator forms must occur among the setups, or one of them would go unchecked.
    EXPECT_GT(stepZones, 0);
    EXPECT_GT(classicZones, 0);
}

TEST_F(FactoryData, EveryChainIsFiledInItsCategory)
{
    std::set<int> used;
    for (int n : chains->store.PopulateBanks(4, 0))
    {
        SCOPED_TRACE("chain " + std::to_string(n));
        const int category = chains->store.GetObjCat_M(n);
        ASSERT_GE(category, 1);
        ASSERT_LE(category, 17);
        used.insert(category);
        // Goes from the chain to its category and back: the list for that category must contain
        // the chain again.
        EXPECT_TRUE(chains->Get_FXBoxType(DataMBHolderClass::CategoryFXC(category)).contains(n));
        // boxCount takes no item number, so the chain has to be selected here before it is read.
        chains->Set_Par_Obj(n);
        EXPECT_GE(chains->boxCount, 1);
        EXPECT_LE(chains->boxCount, 15);
        EXPECT_GT(chains->Len_Info(n, 0), 4);
        EXPECT_FALSE(chains->GET_INFO(n, 0).isEmpty());
    }
    EXPECT_EQ(used.size(), 15u); // every category an algorithm files into
}

TEST_F(FactoryData, ArpeggiatorPresetsComeInBothFormsAndNameExistingPatterns)
{
    DataMBHolderClass arps;
    load(arps, bankOf(168));
    int classic = 0, step = 0;
    for (int n : arps.PopulateBanks(4, 0))
    {
        const auto type = arps.GetArpType(n);
        // A classic preset has one fixed text, while a step preset's text may go on after its
        // prefix, hence startsWith.
        if (type == "CLASSIC")
            ++classic;
        else if (type.startsWith("STEP. SEQ: "))
            ++step;
        else
            ADD_FAILURE() << "preset " << n << " type " << type;
        expectPatternsOf(arps.GetItem(n), 20, "preset " + std::to_string(n));
    }
    EXPECT_GT(classic, 0);
    EXPECT_GT(step, 0);
}

// A record opens with 24 name characters and 16 two-byte program numbers, one per channel,
// followed by a setup number and two FX chain numbers.
TEST_F(FactoryData, ArrangementsNameProgramsAndSetupsThatExist)
{
    using P = Factory_PresetsData;
    const std::pair<const unsigned char*, int> records[] = {{P::edm_fxp, P::edm_fxpSize},
                                                            {P::hipHop_fxp, P::hipHop_fxpSize},
                                                            {P::rock_fxp, P::rock_fxpSize},
                                                            {P::oneProgram_dat, P::oneProgram_datSize}};
    for (const auto& [data, size] : records)
    {
        ASSERT_EQ(size, 300);
        // Numbers are stored high byte first, so 0x04 0x00 reads as 1024. The init capture gives
        // the lambda a variable of its own, because C++17 doesn't allow a structured binding to be
        // captured directly.
        const auto word = [data = data](int pos) { return data[pos] * 256 + data[pos + 1]; };
        for (int i = 0; i < 24; ++i) EXPECT_TRUE(data[i] >= 32 && data[i] < 127);
        // Channel 15 takes bytes 54 and 55, right before the setup number at 56.
        for (int c = 0; c < 16; ++c) EXPECT_TRUE(programs->exists(word(24 + 2 * c))) << "channel " << c;
        EXPECT_TRUE(setups->ItemExists(word(56)));
        EXPECT_TRUE(chains->store.ItemExists(word(59)));
        EXPECT_TRUE(chains->store.ItemExists(word(63)));
    }
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(P::oneProgram_dat[24 + 2 * c] * 256 + P::oneProgram_dat[25 + 2 * c], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(P::oneProgram_dat), 24), std::string(24, '-'));
}

TEST(FactoryTables, CategoryTableAndTheUnreadTablesHaveTheirSizes)
{
    EXPECT_EQ(ObjFXChainClass::fxalg_categories_binSize, 6004);
    EXPECT_EQ(Cadra_FXALGData::fxalg_categories_binSize, 6004);
    // The category table is built in under two owners, and both copies must hold the same bytes.
    EXPECT_EQ(0, std::memcmp(ObjFXChainClassData::fxalg_categories_bin, Cadra_FXALGData::fxalg_categories_bin,
                             6004));
    EXPECT_EQ(ObjFXChainClass::AlgCategory(1), "Rvrb");
    // Number 1500 gives four spaces, the same width as "Rvrb", and not an empty string.
    EXPECT_EQ(ObjFXChainClass::AlgCategory(1500), "    ");

    const std::pair<int, int> sizes[] = {{Cadra_FXALGData::fxpresetData_datSize, 112416},
                                         {Cadra_FXALGData::fx_preset_names_binSize, 30020},
                                         {Cadra_FXALGData::fxalg_names_binSize, 30020},
                                         {Cadra_FXALGData::fxalg_parametersDat_binSize, 209384},
                                         {Cadra_FXALGData::fxalg_paramNum_binSize, 1500},
                                         {Cadra_FXALGData::fxalgParDat_datSize, 212404},
                                         {FXAlg_ClassData::fxalg_parOffset_binSize, 3000},
                                         {FXAlg_ClassData::fxalgParDat_datSize, 212404},
                                         {FXAlg_ClassData::fxalg_paramNum_binSize, 1500},
                                         {FXAlg_ClassData::fx_preset_names_binSize, 30020}};
    for (const auto& [size, stated] : sizes) EXPECT_EQ(size, stated);
    // The index is the stated size less one, so this pins the table's last byte to 0.
    EXPECT_EQ(FXAlg_ClassData::fxalgParDat_dat[212403], 0);
}

// The generator draws its numbers in one order whichever compiler built it,
// so the suite's clang build and the users' g++ build ship the same banks.
// Each mark is the generator's output as either build makes it; a change to
// the generator changes them on purpose.
TEST(FactoryTables, TheBanksAreTheSameWhicheverCompilerBuiltTheGenerator)
{
    const std::map<std::string, juce::int64> marks = {{"programs", 8833692547337544837LL},
                                                      {"setups", -5485873410261839941LL},
                                                      {"FX chains", 1702521015351869317LL},
                                                      {"key maps", 4841024239898384083LL},
                                                      {"songs", 5823481058398095018LL},
                                                      {"arpeggiator presets", -2513035313855602821LL},
                                                      {"intonation tables", 2349480974569879074LL},
                                                      {"shift patterns", -5182937672553910002LL},
                                                      {"velocity patterns", 8224415385400579116LL},
                                                      {"algorithms", 410590106763962634LL},
                                                      {"samples", 6573596116353800361LL}};
    for (const auto& b : banks)
    {
        SCOPED_TRACE(b.name);
        // hashCode64 works on a string, so the bytes are written as Base64 text first; zero bytes
        // in the bank then count towards the hash like the others. The result is signed, which is
        // why some marks are negative.
        const auto mark = blockOf(b).toBase64Encoding().hashCode64();
        // at throws for a name without a mark, so a new row in banks also needs an entry in marks
        // under the same name.
        EXPECT_EQ(mark, marks.at(b.name));
    }
}
