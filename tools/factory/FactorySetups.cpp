// The setup bank: new-layout setups of 4 to 8 zones. Each zone record is laid
// out here section by section (the sizes its own bytes must tell); the zone
// base, controller, switch, riff and entry values are then written through the
// setup model's zone object, and the whole setup is walked by the setup edit
// buffer before it is stored.
#include "FactoryContent.h"

#include "base/ObjType.h"
#include "model/ObjMultiClass.h"
#include "model/subObjMltCommon.h"
#include "model/subObjZone.h"

namespace factory
{
namespace
{
// Length of the common block and so the position of zone 0; buildSetups starts its walk over the
// zones here.
constexpr int commonSize = ObjMultiClass::commonSizeNew;
constexpr int zoneCountPos = 67;
// Each record lays down items 0 to 24; a number missing from controlDestinations becomes a short
// off item, not a gap.
constexpr int controlItems = 25;
constexpr int switchItems = 30;

// Zone controller numbers that are in use in the factory zones, and the
// controller each one sends.
const std::map<int, int> controlDestinations = {{0, 128}, {1, 129}, {2, 1},   {3, 130}, {4, 12},
                                                {5, 13},  {6, 22},  {7, 23},  {8, 11},  {14, 24},
                                                {15, 25}, {16, 26}, {17, 27}, {18, 28}};
// Keys must stay below switchItems, since they are used as item numbers both when the record is
// laid out and when the values are written.
const std::map<int, int> switchDestinations = {{3, 131}, {4, 132}, {5, 64},  {6, 66},  {7, 67},
                                               {8, 80},  {9, 81},  {10, 82}, {11, 83}, {17, 69}};

// Bytes with values written after the whole record is laid down: several
// fields lie in the first byte of whatever follows their own item.
struct ZoneBytes
{
    Bytes b;
    // Position and value pairs, applied in the order queued, so the last one wins where two name
    // the same byte.
    std::vector<std::pair<int, int>> later;
    void poke(int pos, int v) { later.emplace_back(pos, v); }
    // Call it only after the last section is appended: a poked position may lie past the end when
    // it is queued and exists only once the next section follows.
    juce::MemoryBlock finish()
    {
        for (auto [pos, v] : later) b.set(pos, v);
        return b.block();
    }
};

// One zone's choices, made by buildSetups. The tempo, program and arpeggiator kind go straight
// into the bytes in zoneRecord; writeZoneValues writes the other values through the zone object.
struct ZonePlan
{
    int channel, program, low, high, transpose, volume, pan, tempo;
    bool stepSequencer;
};

// Sections have variable length, so each one takes its start from the current size and sets its
// fields relative to that. The catalog must already hold velocity and shift patterns, because
// writeArpFields picks from both.
juce::MemoryBlock zoneRecord(const ZonePlan& plan, Random& rnd, const Catalog& catalog)
{
    ZoneBytes z;
    z.b.append(35);
    z.b.set(2, 2);  // status: Active
    z.b.set(6, 2);  // bend up
    z.b.set(13, 0); // MIDI program
    z.b.set(14, 1); // send the program on entry
    z.b.set16(27, 100);
    z.b.set(33, rnd.range(0, 3));

    // Controls: the head's count ends in the first item's byte 0.
    const int controlHead = z.b.size();
    z.b.append(8);
    z.poke(controlHead + 8, controlItems);
    for (int i = 0; i < controlItems; ++i)
    {
        const int x = z.b.size();
        // The chance is drawn only for items that have a destination, and it turns some of those
        // off as well.
        if (controlDestinations.count(i) == 0 || rnd.chance(10))
        {
            z.b.append(3);
            // An off item is 3 bytes long, so its mode at x + 3 is the next item's byte 0. Item 24
            // has no destination, so its 255 lands in the first byte of the switch head.
            z.poke(x + 3, 255);
            continue;
        }
        z.b.append(53);
        z.b.set(x + 3, 0);
    }

    const int switchHead = z.b.size();
    z.b.append(8);
    z.poke(switchHead + 8, switchItems);
    for (int i = 0; i < switchItems; ++i)
    {
        const int x = z.b.size();
        if (switchDestinations.count(i) == 0 || rnd.chance(10))
        {
            z.b.append(4);
            // Same scheme with 4 bytes: the mode of switch 29, which is always off, falls in the
            // first byte of drum pad 0.
            z.poke(x + 4, 255);
            continue;
        }
        z.b.append(157);
        z.b.set(x + 4, rnd.range(0, 1));
    }

    // Drum pads: note, velocity and type; types 0 and 1.
    for (int pad = 0; pad < 8; ++pad)
    {
        const int x = z.b.size();
        const int type = rnd.range(0, 1);
        // The length depends on the type byte at x + 6, so the two must change together or the
        // following pads shift.
        z.b.append(type == 0 ? 10 : 12);
        z.b.set(x + 1, 36 + pad);
        z.b.set(x + 2, 100);
        z.b.set(x + 6, type);
    }
    for (int i = 0; i < 4; ++i) z.b.append(1, rnd.range(0, 1)); // FX

    // Arpeggiator section; p is the byte before the arpeggiator image.
    const int p = z.b.size();
    if (plan.stepSequencer)
    {
        const int n = rnd.chance(50) ? 8 : 16;
        // With n = 8 the section is 102 bytes, p to p + 101, while the beat lane runs from p + 99
        // to p + 106; steps 3 to 7 therefore land in r to r + 4. The offsets are those of
        // arpImage, one byte higher.
        z.b.append(70 + 4 * n);
        writeArpFields(z.b, p + 1, rnd, catalog, 1, plan.tempo);
        z.b.set(p + 52, n);
        z.b.set(p + 58 + n, n);
        z.b.set(p + 64 + 2 * n, n);
        z.b.set(p + 74 + 3 * n, n);
        for (int k = 0; k < n; ++k)
        {
            z.b.set(p + 53 + k, rnd.range(-12, 12));
            z.b.set(p + 59 + n + k, rnd.range(-40, 20));
            z.b.set(p + 65 + 2 * n + k, rnd.range(20, 100));
            // The beat lane's last five steps lie in the riff's first bytes.
            z.poke(p + 75 + 3 * n + k, rnd.pick(std::vector<int>{8, 16, 16, 32}));
        }
    }
    else
    {
        z.b.append(52);
        writeArpFields(z.b, p + 1, rnd, catalog, 0, plan.tempo);
        for (int block = 0; block < 3; ++block)
        {
            const int x = z.b.size();
            if (rnd.chance(50))
            {
                const int length = rnd.range(8, 16);
                z.b.append(6 + length);
                z.b.set(x + 3, 1);
                for (int k = 0; k < length; ++k) z.b.set(x + 6 + k, rnd.range(1, 127));
                // The length takes two bytes, high byte first. For 8 to 16 the high byte is 0, and
                // the low byte replaces the value the loop put at x + 6.
                z.poke(x + 5, length >> 8);
                z.poke(x + 6, length & 0xFF);
            }
            else
                z.b.append(6);
        }
    }

    const int r = z.b.size();
    z.b.append(44); // riff
    z.b.append(5);  // program
    // The riff fills r to r + 43, so the program block starts at r + 44 and the number takes its
    // second and third bytes.
    z.b.set16(r + 45, plan.program);
    z.b.set(r + 47, 2);
    z.b.append(3);
    const int entries = rnd.range(2, 6);
    z.b.append(2);
    z.b.set16(r + 52, entries);
    static const int extraControllers[] = {91, 93, 74, 71, 73, 72};
    for (int e = 0; e < entries; ++e)
    {
        z.b.append(4);
        // Entry e starts at r + 54 + 4 * e, with the controller in its second byte and the value
        // in its third. At most 6 entries use indexes 0 to 3 of the extra controllers; the array
        // would run out beyond 8 entries.
        z.b.set(r + 55 + 4 * e, e == 0 ? 7 : e == 1 ? 10 : extraControllers[e - 2]);
        z.b.set(r + 56 + 4 * e, rnd.range(0, 127));
    }
    z.b.append(2);
    return z.finish();
}

// Zone values written through the zone object, with the read-back that proves
// they landed where the readers look.
bool writeZoneValues(subObjZone& zone, const ZonePlan& plan, Random& rnd)
{
    // Triples of group, number and value. The whole list is built before the first write, so the
    // random draws do not depend on which items are off.
    std::vector<std::array<int, 3>> writes = {{43, 3, plan.channel},
                                              {43, 17, plan.low},
                                              {43, 18, plan.high},
                                              {43, 21, plan.transpose},
                                              {43, 22, plan.stepSequencer ? 1 : rnd.range(0, 1)},
                                              {43, 26, plan.volume},
                                              {43, 28, plan.pan},
                                              {43, 34, 1},
                                              {43, 35, 127},
                                              {35, 257, 0},
                                              {35, 265, 60},
                                              {35, 266, 0},
                                              {35, 267, 127},
                                              {35, 268, 0},
                                              {35, 269, 127},
                                              {35, 288, 100},
                                              {35, 276, plan.tempo}};
    for (const auto& [item, destination] : controlDestinations)
    {
        // The number packs item and field: item 14, field 5 gives 145, and 145 / 10 finds the item
        // again below. Switches use a factor of 100, since field 18 would not fit below 10.
        writes.push_back({7, item * 10 + 0, destination});
        writes.push_back({7, item * 10 + 2, 100});
        writes.push_back({7, item * 10 + 6, rnd.range(0, 3)});
        writes.push_back({7, item * 10 + 5, item == 0 || item == 1 ? 0 : rnd.range(0, 127)});
    }
    for (const auto& [item, destination] : switchDestinations)
    {
        writes.push_back({39, item * 100 + 0, destination});
        writes.push_back({39, item * 100 + 2, 127});
        writes.push_back({39, item * 100 + 3, 0});
        writes.push_back({39, item * 100 + 18, 100});
    }
    for (const auto& [group, number, value] : writes)
    {
        // Only controls and switches can be off; the other groups get mode 0 and are always
        // written.
        const int mode = group == 7    ? zone.read_ZONE_Control_Mode(number / 10)
                         : group == 39 ? zone.read_ZONE_Switch_Mode(number / 100)
                                       : 0;
        if (mode == -1) continue; // an item that is off has no fields
        zone.w_MULTI_PAR_VALUE(group, number, value);
        // One value that does not read back ends the whole bank build, since buildSetups returns
        // false on it.
        if (zone.r_MULTI_PAR_VALUE(group, number) != value) return false;
    }
    // The program was set as raw bytes near the record's end, so reading it here also checks that
    // the sections before it have the lengths the zone object expects.
    return zone.read_ZONE_Common_Program() == plan.program;
}

struct SetupStyle
{
    const char* name;
    std::vector<int> categories; // programs of the zones, in zone order
    bool split;                  // zone 0 below middle C, the others above
};

const std::vector<SetupStyle> styles = {
    {"Split", {14, 1, 6, 9}, true},         {"Layer", {1, 9, 6, 17}, false},
    {"Band", {15, 14, 13, 2, 10}, true},    {"Combo", {8, 5, 6, 15, 7}, true},
    {"Stack", {6, 9, 12, 17, 19}, false},   {"Rig", {4, 14, 15, 2}, true},
    {"Groove", {15, 8, 3, 10, 5, 7}, true}, {"Orchestra", {9, 10, 11, 12, 16, 18, 17, 19}, false},
};
const std::vector<std::string> setupWords = {"Stage", "Live",    "Studio", "Dance", "Jazz", "Rock",
                                             "Film",  "Ambient", "Pop",    "Funk",  "Soul", "Gospel",
                                             "Club",  "Latin",   "World",  "Fusion"};
} // namespace

// The catalog must already hold programs for each category named in styles and FX chains for
// categories 1 and 8. On failure out.setups is not assigned, though catalog.setups keeps the
// numbers stored so far.
bool buildSetups(FactoryContent& out, Catalog& catalog, juce::String& error)
{
    Random rnd(155);
    BankWriter bank(ObjType::setup, slotRange(1, setupSlots));
    NameBook names;
    ObjMultiClass multi;
    subObjMltCommon common;
    subObjZone zone;

    for (int n = 1; n <= factorySetups; ++n)
    {
        // The eight styles take turns: setup 1 is a Split, and so is setup 9.
        const SetupStyle& style = styles[static_cast<size_t>((n - 1) % static_cast<int>(styles.size()))];
        const auto name = names.unique(rnd.pick(setupWords) + " " + style.name);
        // A style of 4 categories gives 4 to 6 zones, as 3 is raised to 4; the Orchestra with 8
        // gives 7 or 8.
        const int zones =
            std::max(4, std::min(8, static_cast<int>(style.categories.size()) + rnd.range(-1, 2)));
        const int tempo = rnd.range(80, 160) * 100;

        Bytes c;
        c.append(commonSize);
        const auto padded = padName(name, 20);
        for (int i = 0; i < 20; ++i) c.set(i, padded[static_cast<size_t>(i)]);
        c.set(20, 'Q'), c.set(21, 'N'), c.set(22, '8'), c.set(23, 3), c.set(24, 11);
        c.set(zoneCountPos, zones);
        for (int z = 0; z < zones; ++z)
        {
            // With at most 8 zones the two per-zone lists cover 70 to 77 and 86 to 93; they would
            // meet only beyond 16 zones.
            c.set(70 + z, 1); // FX allocation
            c.set(86 + z, rnd.range(0, 2));
        }
        // The object is reused for each setup, so the fresh block goes in before the writes and
        // Export comes after them.
        common.SetCommon(c.block(), true);
        common.write_BASE_Arp_Global(rnd.range(0, 1));
        common.write_BASE_AUX_FX_Channel(0);
        common.write_BASE_ZB5_Channel(catalog.organPrograms.empty() ? 0 : 3);
        for (int z = 0; z < zones; ++z)
        {
            common.write_FX_AUX_1_Lev(z, rnd.range(20, 90));
            common.write_FX_AUX_2_Lev(z, rnd.range(0, 60));
            common.write_FX_AUX_1_Rt(z, 0);
            common.write_FX_AUX_2_Rt(z, 1);
        }
        // Category 1 collects reverb codes such as Rvrb, category 8 delay codes such as Dly; see
        // categoriesOfCode.
        common.write_FX_Override_1_Chain(rnd.pick(catalog.chainsByCategory.at(1)));
        common.write_FX_Override_2_Chain(rnd.pick(catalog.chainsByCategory.at(8)));
        common.write_FX_Override_1_Yes(rnd.range(0, 1));
        common.write_FX_Override_2_Yes(rnd.range(0, 1));
        common.write_FX_Override_1_Mod(rnd.range(0, 127));
        common.write_FX_Override_2_Mod(rnd.range(0, 127));
        juce::MemoryBlock setup;
        common.Export(setup);

        std::vector<int> lengths;
        for (int z = 0; z < zones; ++z)
        {
            // Zones beyond the style's list start it again: zone 5 of a Band wraps to category 15
            // and is a second drum zone.
            const int category =
                style.categories[static_cast<size_t>(z % static_cast<int>(style.categories.size()))];
            const bool drums = category == 15;
            ZonePlan plan{};
            // Channels count from 0, so 9 is MIDI channel 10, the General MIDI drum channel. Other
            // zones take their own index, which skips 9.
            plan.channel = drums ? 9 : (z >= 9 ? z + 1 : z);
            plan.program = rnd.pick(catalog.programsByCategory.at(category));
            plan.low = style.split && z > 0 ? 60 : 0;
            plan.high = style.split && z == 0 ? 59 : 127;
            plan.transpose = style.split && z == 0 ? 12 : 0;
            plan.volume = rnd.range(70, 127);
            plan.pan = rnd.range(40, 88);
            plan.tempo = tempo;
            plan.stepSequencer = rnd.chance(10);

            zone.SetZone(zoneRecord(plan, rnd, catalog), true);
            if (!writeZoneValues(zone, plan, rnd))
            {
                error =
                    "zone " + juce::String(z) + " of setup " + juce::String(n) + " did not take its values";
                return false;
            }
            juce::MemoryBlock record;
            zone.Export(record);
            // Taken from the exported bytes, because those are what the setup stores and what the
            // walk below measures.
            lengths.push_back(static_cast<int>(record.getSize()));
            setup.append(record.getData(), record.getSize());
        }

        // The edit buffer's walk must end every zone where it was laid down.
        multi.Set_Data(setup);
        bool walks = multi.read_ZONE_COUNT() == zones;
        int end = commonSize;
        for (int z = 0; z < zones && walks; ++z)
        {
            // Here end is where zone z must start: commonSize for zone 0, commonSize + lengths[0]
            // for zone 1. The loop stops at the first mismatch.
            walks = multi.OF_Zone(z) == end && multi.Len_Zone(z) == lengths[static_cast<size_t>(z)];
            end += lengths[static_cast<size_t>(z)];
        }
        // The put stands last so that a setup failing an earlier check never reaches the bank.
        if (!walks || end != static_cast<int>(setup.getSize()) || holdsTag(setup) || !bank.put(n, setup))
        {
            error = "cannot build setup " + juce::String(n);
            return false;
        }
        catalog.setups.push_back(n);
    }
    out.setups = bank.image();
    return true;
}
} // namespace factory
