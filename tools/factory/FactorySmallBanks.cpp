// The banks of the small object kinds: key maps, songs, arpeggiator presets,
// intonation tables, shift and velocity patterns, algorithms and samples. The
// system reads little of their object bytes (names, category bytes, the
// arpeggiator preset type); the rest is laid out as plausible instrument data.
#include "FactoryContent.h"
#include "FactoryNames.h"
#include "base/ObjType.h"

namespace factory
{
namespace
{
// Item position 50, where the bank lists read a small object's category byte.
constexpr int smallCategoryPos = 30;

// Stores one object, refusing bytes that would read as bank framing.
bool store(BankWriter& bank, int n, const std::string& name, const Bytes& object, juce::String& error)
{
    // The name is checked as well as the object, since both go into the bank; put runs only when
    // neither holds a tag.
    const auto bytes = object.block();
    if (holdsTag(bytes) || holdsTag(nameBlock(name)) || !bank.put(n, name, bytes))
    {
        error = "cannot store item " + juce::String(n) + " \"" + name + "\"";
        return false;
    }
    return true;
}

// Key maps point at samples by number alone, so this can run before buildSamples as long as both
// use factorySamples.
bool buildKeyMaps(FactoryContent& out, Catalog& catalog, juce::String& error)
{
    Random rnd(133);
    BankWriter bank(ObjType::keyMap, slotRange(1, keyMapSlots));
    NameBook names;
    static const char* const variants[] = {"",     " Soft",  " Hard", " L",    " R",    " Stereo", " Loop",
                                           " Sus", " Short", " Long", " Mono", " Dark", " Bright", " Wide"};
    for (int n = 1; n <= factoryKeyMaps; ++n)
    {
        // Categories take turns from 1 to programCategories, which spreads the key maps evenly
        // over them.
        const int category = 1 + (n - 1) % programCategories;
        const auto& words = categoryWords(category);
        const auto name = names.fresh(
            [&]
            {
                // Drawn in its own statement because C++ does not fix the order in which the
                // operands of + are evaluated; two draws in one expression could give different
                // names on another compiler.
                const auto source = rnd.pick(words.sources);
                // The upper bound is the last index of the 14 variants and must change with the
                // array.
                return source + variants[rnd.range(0, 13)];
            });

        Bytes b;
        const int zones = rnd.range(4, 24);
        b.append(32);
        b.set16(0, 1);
        b.set16(2, zones);
        b.set(smallCategoryPos, category);
        // Zones spread over the keyboard, each playing one sample at its root key.
        for (int z = 0; z < zones; ++z)
        {
            // Integer division leaves neither gap nor overlap: 5 zones give 0-24, 25-50, 51-75,
            // 76-101 and 102-127. The last zone ends at 127 for every count.
            const int low = z * 128 / zones, high = (z + 1) * 128 / zones - 1;
            b.append(1, low);
            b.append(1, high);
            // The root is the middle of the zone, rounded down: 25 to 50 gives 37.
            b.append(1, (low + high) / 2);
            const int sample = rnd.range(1, factorySamples);
            // The sample number is stored high byte first, so 300 becomes 1 and 44. A zone takes 8
            // bytes in all, which makes the object 32 + 8 * zones long.
            b.append(1, sample >> 8);
            b.append(1, sample & 0xFF);
            b.append(1, rnd.range(0, 20));
            b.append(1, rnd.range(0, 12));
            b.append(1, 0);
        }
        if (!store(bank, n, name, b, error)) return false;
        // Listed only after the store succeeded, so the catalog names no key map that the bank
        // lacks.
        catalog.keyMapsByCategory[category].push_back(n);
    }
    out.keyMaps = bank.image();
    return true;
}

// A song is a 32-byte head followed by its tracks, each a 4-byte track head and then 4 bytes per
// event.
bool buildSongs(FactoryContent& out, Catalog& catalog, juce::String& error)
{
    Random rnd(112);
    BankWriter bank(ObjType::song, slotRange(1, smallBankSlots));
    NameBook names;
    static const std::vector<std::string> first = {
        "Night",  "City",     "Summer", "Blue",     "Neon",   "Morning", "Desert", "River",
        "Velvet", "Electric", "Golden", "Midnight", "Silver", "Urban",   "Ocean",  "Mountain"};
    static const std::vector<std::string> second = {"Groove", "Drive", "Funk",   "Ballad", "Shuffle",
                                                    "Jam",    "Waltz", "Pulse",  "Swing",  "Anthem",
                                                    "Blues",  "Dance", "Dreams", "Ride"};
    for (int n = 1; n <= factorySongs; ++n)
    {
        const auto name = names.fresh(
            [&]
            {
                const auto head = rnd.pick(first);
                return head + " " + rnd.pick(second);
            });
        Bytes b;
        b.append(32);
        b.set16(0, 1);
        // The largest value, 16000, still fits in 16 bits.
        b.set16(2, rnd.range(70, 160) * 100); // tempo x 100
        b.set(4, 4);                          // meter
        b.set(5, 4);
        const int tracks = rnd.range(2, 8);
        // The head's track count must match the number of tracks appended below, as nothing marks
        // the end of the last one.
        b.set(6, tracks);
        b.set(smallCategoryPos, 0);
        for (int t = 0; t < tracks; ++t)
        {
            const int events = rnd.range(8, 40);
            b.append(1, t);   // channel
            b.append(1, 100); // volume
            b.append(1, 64);  // pan
            // The count stands before the events because tracks differ in length: 10 events make a
            // track of 44 bytes. It is a single byte, so a track can hold at most 255 events.
            b.append(1, events);
            for (int e = 0; e < events; ++e)
            {
                b.append(1, rnd.range(0, 95));   // delta in ticks
                b.append(1, rnd.range(36, 96));  // note
                b.append(1, rnd.range(60, 120)); // velocity
                b.append(1, rnd.range(12, 96));  // length
            }
        }
        if (!store(bank, n, name, b, error)) return false;
        catalog.songs.push_back(n);
    }
    out.songs = bank.image();
    return true;
}

// Builds three banks, each in its own scope with its own generator, so a change to one leaves the
// draws of the others alone. The shift and velocity pattern numbers go into the catalog, where
// writeArpFields needs them.
bool buildPatterns(FactoryContent& out, Catalog& catalog, juce::String& error)
{
    {
        Random rnd(163);
        BankWriter bank(ObjType::shiftPattern, slotRange(1, smallBankSlots));
        NameBook names;
        static const std::vector<std::string> kinds = {"Octave", "Fifth", "Fourth", "Triad",
                                                       "Minor",  "Major", "Climb",  "Fall",
                                                       "Zigzag", "Pedal", "Bounce", "Stairs"};
        static const std::vector<std::string> moods = {"Up",   "Down", "Wide", "Tight",
                                                       "Jump", "Walk", "Run",  "Skip"};
        for (int n = 1; n <= factoryShiftPatterns; ++n)
        {
            const auto name = names.fresh(
                [&]
                {
                    const auto kind = rnd.pick(kinds);
                    return kind + " " + rnd.pick(moods);
                });
            const int steps = rnd.range(4, 16);
            Bytes b;
            b.append(32);
            // The step count in the head tells the length of the body, one byte per step.
            b.set16(0, steps);
            b.set(smallCategoryPos, 0);
            for (int s = 0; s < steps; ++s) b.append(1, rnd.range(-12, 12));
            if (!store(bank, n, name, b, error)) return false;
            catalog.shiftPatterns.push_back(n);
        }
        out.shiftPatterns = bank.image();
    }
    {
        Random rnd(164);
        BankWriter bank(ObjType::velocityPattern, slotRange(1, smallBankSlots));
        NameBook names;
        static const std::vector<std::string> kinds = {"Accent",  "Swell", "Fade",    "Pulse",
                                                       "Offbeat", "Ghost", "Shuffle", "Even",
                                                       "Push",    "Pump",  "Gate",    "Swing"};
        static const std::vector<std::string> moods = {"Soft", "Hard",  "1",     "2",
                                                       "3",    "Light", "Heavy", "Groove"};
        for (int n = 1; n <= factoryVelocityPatterns; ++n)
        {
            const auto name = names.fresh(
                [&]
                {
                    const auto kind = rnd.pick(kinds);
                    return kind + " " + rnd.pick(moods);
                });
            const int steps = rnd.range(4, 16);
            Bytes b;
            b.append(32);
            b.set16(0, steps);
            b.set(smallCategoryPos, 0);
            // The range starts at 30, so no step has velocity 0, which MIDI treats as a note off.
            for (int s = 0; s < steps; ++s) b.append(1, rnd.range(30, 127));
            if (!store(bank, n, name, b, error)) return false;
            catalog.velocityPatterns.push_back(n);
        }
        out.velocityPatterns = bank.image();
    }
    {
        BankWriter bank(ObjType::intonation, slotRange(1, smallBankSlots));
        // The array size is tied to factoryIntonations: a surplus name does not compile, but a
        // missing one leaves a null pointer that cannot become a std::string.
        static const char* const tables[factoryIntonations] = {
            "Equal Temperament", "Just Major",     "Just Minor",     "Pythagorean",     "Meantone Quarter",
            "Werckmeister III",  "Kirnberger III", "Vallotti",       "Young",           "Arabic Rast",
            "Slendro",           "Pelog",          "Harmonic Seven", "Stretched Piano", "Indian Raga",
            "Barbershop"};
        Random rnd(103);
        for (int n = 1; n <= factoryIntonations; ++n)
        {
            Bytes b;
            b.append(32);
            b.set(0, 0); // root key C
            b.set(smallCategoryPos, 0);
            // Table 1 is equal temperament, so its 12 offsets are all 0 and it draws nothing.
            for (int k = 0; k < 12; ++k) b.append(1, n == 1 ? 0 : rnd.range(-30, 30)); // cents per key
            if (!store(bank, n, tables[n - 1], b, error)) return false;
        }
        out.intonations = bank.image();
    }
    return true;
}

// Must run after buildPatterns, since the arpeggiator fields pick from the patterns in the
// catalog.
bool buildArps(FactoryContent& out, const Catalog& catalog, juce::String& error)
{
    Random rnd(168);
    BankWriter bank(ObjType::arpPreset, slotRange(1, smallBankSlots));
    NameBook names;
    static const std::vector<std::string> styles = {
        "Up",    "Down", "Up Down", "Random",  "Chord",   "Octave", "Trance", "Funk",
        "Pulse", "Gate", "Bounce",  "Cascade", "Rolling", "Spiral", "Skank",  "Broken"};
    static const std::vector<std::string> beats = {"8th",    "16th",  "32nd", "Triplet",
                                                   "Dotted", "Swing", "Half"};
    for (int n = 1; n <= factoryArps; ++n)
    {
        // Presets 3, 6, 9 and so on are step sequencers and get the "Seq " prefix; the others are
        // arpeggiators with a fixed 16 steps.
        const bool step = n % 3 == 0;
        const auto style = rnd.pick(styles);
        const auto name =
            names.unique((step ? std::string("Seq ") : std::string()) + style + " " + rnd.pick(beats));
        if (!store(bank, n, name, arpImage(rnd, catalog, step, step ? rnd.range(8, 32) : 16), error))
            return false;
    }
    out.arps = bank.image();
    return true;
}

// Fills two separate runs, 1 to 27 and 101 to 147, in a writer that is given both ranges. The
// number in each name keeps the names apart, so no NameBook is needed.
bool buildAlgorithms(FactoryContent& out, juce::String& error)
{
    std::vector<int> slots = slotRange(1, 28);
    for (int n = 101; n <= 148; ++n) slots.push_back(n);
    BankWriter bank(ObjType::algorithm, slots);
    static const std::vector<std::string> blocks = {"PITCH", "AMP",   "LOPASS", "HIPASS", "SHAPER",   "SINE",
                                                    "SAW",   "NOISE", "PANNER", "NOTCH",  "BANDPASS", "WRAP"};
    Random rnd(149);
    // The last number of each run has no successor tag and so takes no item.
    for (int n : slots)
    {
        if (n == 28 || n == 148) continue;
        const int count = rnd.range(2, 5);
        std::string name = "Alg " + std::to_string(n);
        Bytes b;
        b.append(8);
        b.set16(0, n);
        b.set(2, count);
        for (int k = 0; k < count; ++k)
        {
            const int block = rnd.range(0, static_cast<int>(blocks.size()) - 1);
            b.append(1, block);
            // Only the first two blocks appear in the name, cut to 4 characters: PITCH and AMP
            // give "Alg 101 PITC AMP". The object still lists all of them.
            if (k < 2) name.append(" ").append(blocks[static_cast<size_t>(block)], 0, 4);
        }
        if (!store(bank, n, name, b, error)) return false;
    }
    out.algorithms = bank.image();
    return true;
}

// Stores a 32-byte description per sample and no audio. The numbers run from 1 to factorySamples
// without gaps, which the key map zones rely on.
bool buildSamples(FactoryContent& out, juce::String& error)
{
    Random rnd(158);
    BankWriter bank(ObjType::sample, slotRange(1, sampleSlots));
    NameBook names;
    for (int n = 1; n <= factorySamples; ++n)
    {
        const auto& words = categoryWords(1 + (n - 1) % programCategories);
        static const char* const notes[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
        const int root = rnd.range(24, 96);
        // Note 60 gives 60 % 12 = 0 and 60 / 12 - 1 = 4, so "C4"; the range 24 to 96 runs from C1
        // to C7.
        const auto name =
            names.unique(rnd.pick(words.sources) + " " + notes[root % 12] + std::to_string(root / 12 - 1));
        Bytes b;
        b.append(32);
        const int length = rnd.range(8000, 400000);
        b.set32(0, rnd.chance(70) ? 44100 : 48000);
        b.set32(4, length);
        b.set32(8, length / 2);  // loop start
        // Frames count from 0, so the loop ends on the last one; its start at half the length
        // always lies before that.
        b.set32(12, length - 1); // loop end
        b.set(16, root);
        b.set(17, rnd.range(0, 1) + 1); // channels
        b.set(smallCategoryPos, 0);
        if (!store(bank, n, name, b, error)) return false;
    }
    out.samples = bank.image();
    return true;
}
} // namespace

// Here base is the position of the image's byte 0: arpImage passes 0, zoneRecord p + 1. The bytes
// up to base + 45 must already be appended, and both pattern lists in the catalog must not be
// empty.
void writeArpFields(Bytes& b, int base, Random& rnd, const Catalog& catalog, int mode, int tempo)
{
    // The low key is at most 36 and the high key at least 84, so the key zone is never empty or
    // reversed.
    b.set(base + 4, rnd.range(0, 36));   // key zone low
    b.set(base + 5, rnd.range(84, 127)); // key zone high
    b.set(base + 6, rnd.range(0, 1));    // state
    b.set(base + 7, rnd.range(0, 2));    // latch
    b.set(base + 8, rnd.range(0, 8));    // play order
    b.set(base + 11, rnd.pick(catalog.velocityPatterns));
    // Repeated entries act as weights: 16 comes up in three of seven picks, 8 in two. The velocity
    // modes below favour 0 the same way.
    static const std::vector<int> beatValues = {4, 8, 8, 16, 16, 16, 32};
    b.set(base + 13, rnd.pick(beatValues));
    b.set(base + 15, rnd.range(30, 100)); // duration in percent
    // Tempo is in hundredths, so 120 is stored as 12000 and needs two bytes.
    b.set16(base + 16, tempo);
    static const std::vector<int> velocityModes = {0, 0, 5, 6};
    b.set(base + 18, rnd.pick(velocityModes));
    b.set(base + 19, rnd.range(64, 127)); // fixed velocity
    b.set(base + 21, rnd.range(-12, 12)); // shift amount
    b.set(base + 22, rnd.range(12, 48));  // shift limit
    b.set(base + 23, rnd.range(0, 6));    // limit option
    b.set(base + 26, rnd.range(0, 1));    // shift mode
    b.set(base + 37, rnd.range(0, 1));    // duration mode
    b.set(base + 39, rnd.range(0, 255));  // duration pattern
    b.set(base + 41, mode);
    b.set(base + 45, rnd.pick(catalog.shiftPatterns));
}

// Lays out all four lanes for both kinds of preset; only the mode field tells an arpeggiator from
// a step sequencer. The step count is stored in single bytes and must stay below 256.
Bytes arpImage(Random& rnd, const Catalog& catalog, bool stepSequencer, int steps)
{
    const int n = steps;
    Bytes b;
    b.append(76 + 4 * n);
    b.set(0, 0x00);
    b.set(1, 0x02);
    b.set(2, 0x01);
    b.set(3, 0x09);
    // The tempo is either 0 or a value from 8000 to 16000.
    writeArpFields(b, 0, rnd, catalog, stepSequencer ? 1 : 0, rnd.chance(60) ? 0 : rnd.range(80, 160) * 100);
    // Four lanes, each after a header whose last byte is its step count.
    b.set(51, n);
    // Each count's position moves with the lanes before it. With n = 8 the counts stand at 51, 65,
    // 79 and 97 and the lanes start one byte later; the last lane ends at 105 in an image of 108
    // bytes.
    b.set(57 + n, n);
    b.set(63 + 2 * n, n);
    b.set(73 + 3 * n, n);
    static const std::vector<int> beatValues = {8, 16, 16, 32};
    for (int k = 0; k < n; ++k)
    {
        b.set(52 + k, rnd.range(-12, 12));
        b.set(58 + n + k, rnd.range(-40, 20));
        b.set(64 + 2 * n + k, rnd.range(20, 100));
        b.set(74 + 3 * n + k, rnd.pick(beatValues));
    }
    return b;
}

bool buildSmallBanks(FactoryContent& out, Catalog& catalog, juce::String& error)
{
    // The order matters: buildPatterns must fill the catalog before buildArps reads it. The &&
    // chain stops at the first failure, so error keeps that bank's message and the later banks are
    // not built.
    return buildKeyMaps(out, catalog, error) && buildSongs(out, catalog, error) &&
           buildPatterns(out, catalog, error) && buildArps(out, catalog, error) &&
           buildAlgorithms(out, error) && buildSamples(out, error);
}
} // namespace factory
