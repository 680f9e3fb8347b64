// The program bank: layered programs of 1 to 32 layers and organ programs,
// grouped by main category in number order. The bytes are laid out here as
// a skeleton of the right shape; the Common fields, the layers, the INFO texts
// and the VPT values are then written through the program edit buffer.
#include "FactoryContent.h"
#include "FactoryNames.h"

#include "base/ObjType.h"
#include "model/ObjProgramEditClass.h"
#include "model/ProgramBlocks.h"

namespace factory
{
namespace
{
using namespace ProgramBlocks;

// 20 categories of 51 make 1020 programs; the four left of the 1024 go to the last category.
constexpr int programsPerCategory = 51;
// Gives 1 + 14 x 51 = 715, the first number that categoryOf puts in category 15.
constexpr int firstDrumProgram = 1 + (15 - 1) * programsPerCategory;

// Bytes 139-156: the same in every program.
constexpr int fixedBlockPos = 139;
const int fixedBlock[18] = {0, 1, 0, 2, 64, 64, 0, 0, 127, 0, 0, 100, 0, 0, 64, 0, 1, 0};

// One controller assignment. It becomes both an INFO entry, which carries the text, and a VPT
// entry, which carries the value and the channel control, so the order of the list ties the two
// together.
struct Control
{
    // The id must fit in one byte, because the VPT entry stores it in one, though the INFO entry
    // has two.
    int subsystem, controlId, value, cc;
    std::string text;
};

int categoryOf(int n)
{
    // Programs 1 to 51 give 1 and 52 gives 2. Without the limit, 1021 to 1024 would give category
    // 21.
    return std::min(programCategories, 1 + (n - 1) / programsPerCategory);
}

// Draws from rnd just for the categories that have sub-categories, so adding a case here shifts
// the later draws of the bank.
int subCategoryOf(int category, Random& rnd)
{
    switch (category)
    {
    case 1:
    case 2:
    case 3:
        return rnd.range(1, 3);
    case 4:
        return rnd.range(1, 4);
    case 13:
    case 14:
        return rnd.range(1, 2);
    default:
        return 0;
    }
}

int layerCountOf(int n, int category, Random& rnd)
{
    // The two fixed counts return before any draw and give the bank a 17-layer program and one
    // with the full number of layers.
    if (n == 1) return 17;
    if (n == firstDrumProgram) return maxLayers;
    switch (category)
    {
    case 1:
        return rnd.chance(50) ? rnd.range(4, 17) : rnd.range(1, 3);
    case 15:
    case 16:
        return rnd.range(8, 32);
    case 12:
    case 19:
        return rnd.range(2, 8);
    default:
        return rnd.chance(60) ? rnd.range(1, 2) : rnd.range(3, 6);
    }
}

// Sources the layers' modulation fields name, at positions that hold nothing else.
const int modulationPositions[] = {9,   14,  83,  86,  91,  98,  103, 112, 113,
                                   114, 115, 116, 117, 118, 119, 212, 214, 217};

// Builds layer k (from 0) of a program with n layers. Keys and velocities are divided by integer
// arithmetic in which a layer ends just below the start of the next, so the split leaves no gap
// and no overlap.
Bytes layerBytes(int k, int n, int category, const std::string& programName, Random& rnd,
                 const Catalog& catalog)
{
    Bytes layer;
    layer.append(layerSize);
    layer.set(0, 9);
    int low = 12, high = 108, velLow = 0, velHigh = 7;
    if (category == 15 || category == 16 || n > 8)
    {
        // Drum kits and big multisamples: each layer a few keys of the keyboard.
        low = 24 + k * 72 / n;
        // With 32 layers, layer 0 gets keys 24-25 and layer 31 gets 93-95. Up to 72 layers each
        // range holds a key; beyond that max keeps high from falling below low.
        high = std::max(low, 24 + (k + 1) * 72 / n - 1);
    }
    else if (n > 1 && rnd.chance(50))
    {
        // Divides the eight velocity steps: three layers get 0-1, 2-4 and 5-7. This needs n to be
        // 8 at most, which the first branch ensures.
        velLow = k * 8 / n;
        velHigh = (k + 1) * 8 / n - 1;
    }
    else if (n > 1 && rnd.chance(40))
    {
        // Three layers get keys 0-41, 42-84 and 85-127.
        low = k * 128 / n;
        high = (k + 1) * 128 / n - 1;
    }
    layer.set(2, low);
    layer.set(3, high);
    // Packs both limits in one byte, the low one in bits 0-2 and the high one in bits 3-5: 5 and 7
    // give 5 + 56 = 61.
    layer.set(4, velLow | (velHigh << 3));
    const bool stereo = rnd.chance(30);
    layer.set(7, stereo ? 0x20 : 0);
    // at() throws if the catalog has no key maps for this category, so the key maps must be
    // catalogued first.
    const auto& maps = catalog.keyMapsByCategory.at(category);
    const int map1 = rnd.pick(maps);
    layer.set16(142, map1);
    // A layer that is not stereo repeats the same key map here; a stereo one draws again and may
    // get the same map by chance.
    layer.set16(138, stereo ? rnd.pick(maps) : map1);
    // Negative values are stored as two's complement in the byte: -24 becomes 232.
    layer.set(208, rnd.range(-24, 12));
    // The same position can be drawn twice; the later value then replaces the earlier one.
    for (int m = rnd.range(0, 3); m > 0; --m)
    {
        const int position =
            modulationPositions[rnd.range(0, static_cast<int>(std::size(modulationPositions)) - 1)];
        layer.set(position, rnd.range(1, 126));
    }
    // 14 characters of the program name, " L" and two digits make 18, so the layer number is not
    // cut off.
    const auto name = padName(programName.substr(0, 14) + " L" + std::to_string(k + 1), 20);
    for (int i = 0; i < 20; ++i) layer.set(290 + i, name[static_cast<size_t>(i)]);
    return layer;
}

const std::vector<std::string> synthTexts = {
    "Cutoff",    "Resonance",  "Attack",    "Decay",     "Release", "Vibrato",    "Brightness",
    "Drive",     "LFO Rate",   "LFO Depth", "Detune",    "Glide",   "Env Amount", "Sub Level",
    "Noise",     "Tremolo",    "Wah",       "Growl",     "Sustain", "Tone",       "Width",
    "Timbre",    "Layer Mix",  "Octave",    "Harmonics", "Bite",    "Air",        "Body",
    "Pitch Env", "Filter Env", "Swell",     "Shimmer",   "Grit"};
const std::vector<std::string> auxTexts[3] = {{"Rev Mix", "Rev Time", "Rev Tone", "Predelay"},
                                              {"Dly Mix", "Dly Fdbk", "Chorus Rate", "Chorus Depth"},
                                              {"Ins Mix", "Ins Drive", "Rotor", "Phase Rate", "Comp Thresh"}};

// Controllers a layered program may assign: never the bank selects, the mod
// wheel, volume or pan, so that every assignment gets its own channel control.
const std::vector<int> layeredCCs = {2,  4,  5,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                     22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 64, 65, 66, 67,
                                     68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79};

std::vector<Control> layeredControls(Random& rnd, bool hasInsert)
{
    std::vector<Control> controls;
    // About 10% of programs get no controls, 9% get 13 to 33 and 81% get 4 to 12.
    const int count = rnd.chance(10) ? 0 : (rnd.chance(10) ? rnd.range(13, 33) : rnd.range(4, 12));
    std::vector<int> pool = layeredCCs;
    for (int k = 0; k < count; ++k)
    {
        const int at = rnd.range(0, static_cast<int>(pool.size()) - 1);
        const int cc = pool[static_cast<size_t>(at)];
        // Removing the drawn controller keeps the assignments distinct. The pool of 40 covers the
        // largest count, 33; a count above 40 would empty it.
        pool.erase(pool.begin() + at);
        int subsystem = 1;
        // Rolls 16-23 select subsystem 4 if there is an insert. Without one they fall through to
        // the last test, so subsystem 0 then covers 16-26 instead of 24-26.
        const int roll = rnd.range(0, 99);
        if (roll < 8)
            subsystem = 2;
        else if (roll < 16)
            subsystem = 3;
        else if (roll < 24 && hasInsert)
            subsystem = 4;
        else if (roll < 27)
            subsystem = 0;
        const std::string text = subsystem >= 2   ? rnd.pick(auxTexts[subsystem - 2])
                                 : subsystem == 0 ? std::string("Expression")
                                                  : rnd.pick(synthTexts);
        // The control id is the controller's own number: sliders 12, 13 and 22-28,
        // breath 2, switch 29 and the pedal 64 have names, others read "CC# n".
        controls.push_back({subsystem, cc, rnd.range(0, 127), cc, text});
    }
    return controls;
}

// Makes 18 controls, nine drawbars and nine switches, on fixed controllers that do not repeat. The
// caller must pass nine drawbar positions from 0 to 8.
std::vector<Control> organControls(const std::vector<int>& drawbars)
{
    static const int drawbarCCs[9] = {12, 13, 22, 23, 24, 25, 26, 27, 28};
    static const char* const footages[9] = {"16'", "5 1/3'", "8'",     "4'", "2 2/3'",
                                            "2'",  "1 3/5'", "1 1/3'", "1'"};
    static const int switchCCs[9] = {80, 81, 82, 83, 85, 86, 87, 89, 90};
    static const char* const switchTexts[9] = {"Brake",     "Rotary On",  "Chorus Vib", "CV Depth", "Perc On",
                                               "Perc Loud", "Perc Decay", "Perc Pitch", "Key Click"};
    std::vector<Control> controls;
    for (int j = 0; j < 9; ++j)
        controls.push_back(
            {1, drawbarCCs[j], drawbars[static_cast<size_t>(j)] * 127 / 8, drawbarCCs[j], footages[j]});
    for (int j = 0; j < 9; ++j) controls.push_back({1, switchCCs[j], 0, switchCCs[j], switchTexts[j]});
    return controls;
}

// INFO entries before the controls': the mod wheel and the program's description.
constexpr int infoLead = 2;

int infoLengthOf(const std::vector<Control>& controls)
{
    // The length before any text: 18 controls give 4 + 8 x 20 = 164 bytes. buildPrograms requires
    // the finished block to be longer, which shows that the descriptions went in.
    return 4 + 8 * (static_cast<int>(controls.size()) + infoLead);
}

// Name, tags, the fixed bytes, the layer count and empty INFO and VPT blocks
// of the right entry counts; the edit buffer fills in the rest.
juce::MemoryBlock skeleton(const std::string& name, int layers, const std::vector<Control>& controls,
                           const Bytes& arp)
{
    Bytes b;
    // One more byte follows the layers unless all maxLayers are in use. The INFO block is appended
    // right behind it, and the final size check compares this layout with infoStart.
    b.append(layerBase + layerSize * layers + (layers < maxLayers ? 1 : 0));
    const auto padded = padName(name, 20);
    for (int i = 0; i < 20; ++i) b.set(i, padded[static_cast<size_t>(i)]);
    for (int i = 0; i < 3; ++i) b.set(20 + i, "QN8"[i]), b.set(25 + i, "QN8"[i]);
    b.set(23, 4), b.set(24, 7), b.set(28, 3), b.set(29, 3);
    b.set(layerCountPos, layers);
    for (int i = 0; i < 18; ++i) b.set(fixedBlockPos + i, fixedBlock[i]);

    // INFO: the mod wheel, the description, then one entry per control.
    const int entries = static_cast<int>(controls.size()) + infoLead;
    // The entry count goes in a single byte; the largest here is 33 controls + 2 = 35.
    b.append(1, 0x01), b.append(1, 0x02), b.append(1, 0), b.append(1, entries);
    for (int k = 0; k < entries; ++k)
    {
        // Entry 0 has id 1, entry 1 has id 128, and from entry 2 on the ids are those of the
        // controls.
        const int id = k == 0 ? 1 : k == 1 ? 128 : controls[static_cast<size_t>(k - infoLead)].controlId;
        for (int v : {0, 0, id >> 8, id & 0xFF, 0xFF, 0xFF, 0, 0}) b.append(1, v);
    }
    // VPT: version 3 and the entries, values written later.
    b.append(1, 0), b.append(1, 3), b.append(1, 0), b.append(1, static_cast<int>(controls.size()));
    // Same order as in INFO, so control k is VPT entry k and INFO entry k + infoLead.
    for (const auto& c : controls)
    {
        b.append(1, c.subsystem);
        b.append(1, c.controlId);
        b.append(2, 0);
    }
    b.appendBytes(arp);
    return b.block();
}
} // namespace

// Needs the key maps, FX chains and patterns already in the catalog. On failure it leaves
// out.programs unset, while the catalog keeps the programs entered before the failing one.
bool buildPrograms(FactoryContent& out, Catalog& catalog, juce::String& error)
{
    // One stream serves the whole bank, so an added, removed or reordered draw changes the
    // programs after it.
    Random rnd(138);
    BankWriter bank(ObjType::program, slotRange(1, programSlots));
    // Names are unique within a category; two categories may share one.
    std::map<int, NameBook> namesByCategory;
    ObjProgramEditClass edit;
    static const std::vector<std::string> wheelTexts = {"Vibrato", "Tremolo", "Filter Mod", "Brightness",
                                                        "Rotor Speed"};

    for (int n = 1; n <= factoryPrograms; ++n)
    {
        const int category = categoryOf(n);
        const int sub = subCategoryOf(category, rnd);
        // Category 4 covers 154 to 204. Sub-category 4 and the numbers divisible by 10, such as
        // 160, become layered programs instead of organs.
        const bool organ = category == 4 && sub <= 3 && (n % 10 != 0);
        const auto& words = categoryWords(category);
        const auto name = namesByCategory[category].fresh(
            [&]
            {
                // Drawn in its own statement because C++ does not fix the order in which the
                // operands of + are evaluated, and two draws in one expression could swap between
                // compilers.
                const auto adjective = rnd.pick(words.adjectives);
                return adjective + " " + rnd.pick(words.nouns);
            });
        const int layers = organ ? 1 : layerCountOf(n, category, rnd);

        const auto& inserts =
            catalog.chainsByCategory.at(organ ? 7 : rnd.pick(std::vector<int>{10, 11, 4, 5, 13, 17}));
        // Reads as (organ or 45% chance) ? chain : 0. Zero stands for no insert, and
        // layeredControls then assigns nothing to subsystem 4.
        const int insertChain = organ || rnd.chance(45) ? rnd.pick(inserts) : 0;

        std::vector<int> drawbars;
        // Drawn for layered programs too, although only organs use the values; skipping it there
        // would shift the draws that follow. The first three are drawn directly, the other six
        // stay 0 in 60% of cases.
        for (int j = 0; j < 9; ++j) drawbars.push_back(j < 3 || rnd.chance(40) ? rnd.range(0, 8) : 0);
        const auto controls = organ ? organControls(drawbars) : layeredControls(rnd, insertChain != 0);
        const bool stepArp = rnd.chance(25);
        const Bytes arp = arpImage(rnd, catalog, stepArp, rnd.range(19, 39));

        // Comes before the setters, which fill in fields of the program loaded here.
        edit.SetProgram(skeleton(name, layers, controls, arp));

        edit.setCategory_M(category);
        edit.setCategory_S(sub);
        const bool mono = category == 5 || category == 8;
        edit.setCommon_MonoPhonic(mono ? 1 : 0);
        edit.setCommon_Portamento(mono && rnd.chance(50) ? 1 : 0);
        edit.setCommon_LegatoPlay(mono ? 1 : 0);
        // The repeated 2 is a weight: three draws in four give 2, one gives 12.
        edit.setCommon_Parameter(62, rnd.pick(std::vector<int>{2, 2, 2, 12})); // bend up
        edit.setCommon_Parameter(78, rnd.pick(std::vector<int>{2, 2, 2, 12})); // bend down, stored positive
        edit.setCommon_Parameter(63, rnd.range(0, 60));                        // portamento rate
        // Fills positions 66 to 77 and so stops just short of the bend down value at 78.
        for (int s = 0; s < 12; ++s) edit.setCommon_Parameter(66 + s, rnd.range(0, 127));
        edit.setCommon_Parameter(80, rnd.range(-6, 3)); // output gain
        edit.setCommon_Parameter(82, 0);
        edit.setCommon_Parameter(83, rnd.range(-10, 10)); // output pan
        edit.setCommon_Insert_FXC(insertChain);
        edit.setCommon_Insert_Out(rnd.chance(20) ? 1 : 0);
        edit.setCommon_Aux_1_FXC(rnd.pick(catalog.chainsByCategory.at(1)));
        edit.setCommon_Aux_2_FXC(rnd.pick(catalog.chainsByCategory.at(rnd.chance(50) ? 2 : 8)));
        edit.setCommon_Aux_1_Send(rnd.range(10, 70));
        edit.setCommon_Aux_2_Send(rnd.range(0, 50));
        edit.setCommon_Aux_1_PrePost(rnd.chance(20) ? 1 : 0);
        edit.setCommon_Aux_2_PrePost(0);
        edit.setCommon_Parameter(115, rnd.range(0, 127));
        edit.setCommon_Parameter(116, rnd.range(0, 127));

        if (organ)
        {
            // The drawbar block: organ mark, the nine drawbars, percussion and rotary settings.
            edit.setCommon_Parameter(zb5Pos, organMark);
            // The positions go in unscaled, 0 to 8, while the matching controls hold the same
            // values scaled to 127.
            for (int j = 0; j < 9; ++j)
                edit.setCommon_Parameter(zb5Pos + 1 + j, drawbars[static_cast<size_t>(j)]);
            for (int j = 10; j < zb5Size; ++j) edit.setCommon_Parameter(zb5Pos + j, rnd.range(0, 3));
        }
        for (int k = 0; k < layers; ++k)
            edit.SetLayer(k, layerBytes(k, layers, category, name, rnd, catalog).block());

        edit.set_IP_Description(0, rnd.pick(wheelTexts));
        edit.set_IP_Description(1, (ObjProgramEditClass::CategoryPrg_M(category) + " " +
                                    (organ ? juce::String("drawbars") : juce::String(layers) + " layers"))
                                       .toStdString());
        // INFO indices are moved by infoLead past the two leading entries; VPT indices are not.
        for (size_t k = 0; k < controls.size(); ++k)
        {
            edit.set_IP_Description(static_cast<int>(k) + infoLead, controls[k].text);
            edit.set_vp_value(static_cast<int>(k), controls[k].value);
            edit.set_vp_midi_cc(static_cast<int>(k), controls[k].cc);
        }

        const auto item = edit.image.GetData();
        // The arpeggiator section is counted at its original size, so a length change made while
        // the texts were written must show up in the INFO or VPT length.
        const int expected = infoStart(layers) + edit.Len_Info() + edit.Len_VPS() + arp.size();
        // put stands last in the chain, so an item that fails an earlier check is not stored.
        if (edit.Len_Info() <= infoLengthOf(controls) ||
            edit.get_Item_Count_VP() != static_cast<int>(controls.size()) ||
            static_cast<int>(item.getSize()) != expected || holdsTag(item) || !bank.put(n, item))
        {
            error = "cannot build program " + juce::String(n);
            return false;
        }
        // Entered after the item is stored, so that later builders refer to programs that are in
        // the bank.
        catalog.programsByCategory[category].push_back(n);
        if (organ) catalog.organPrograms.push_back(n);
    }
    out.programs = bank.image();
    return true;
}
} // namespace factory
