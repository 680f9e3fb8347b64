// The FX chain bank and the algorithm category table it is filed by. Every
// chain's first box is an algorithm of the chain's own category, so the chain
// is listed there; further boxes add the usual companions (EQ, compressor,
// chorus, delay, reverb).
#include "FactoryContent.h"
#include "FxAlgorithms.h"
#include "base/ObjType.h"

namespace factory
{
namespace
{
// Both positions count from the start of the item with its 20-byte name. The stored object has the
// name cut off, so there they are 4 and 6.
constexpr int chainBase = 24;        // found as the first (0, 0, 20) byte triple
constexpr int chainCategoryPos = 26; // where the bank lists read a chain's category
constexpr int modEntries = 15;

struct ChainCategory
{
    int category;
    // Number of entries the category gets in the deck of buildFxChains. The weights add up to 42,
    // so category 1 with its 8 takes 8 of every 42 chains.
    int weight;
    std::vector<std::string> nouns;
    std::vector<std::string> texts; // INFO texts of the chain's controls
};

// The table is a function static, so the deck can keep pointers to its rows for the whole build.
const std::vector<ChainCategory>& chainCategories()
{
    // Echo (9) and Drums (14) have no algorithm that files into them.
    static const std::vector<ChainCategory> c = {
        {1,
         8,
         {"Hall", "Plate", "Room", "Chamber", "Cathedral", "Spring", "Arena", "Ambience"},
         {"Rev Mix", "Rev Time", "Rev Tone", "Predelay"}},
        {2,
         4,
         {"Chorus", "Ensemble", "Doubler", "Shimmer", "Dimension"},
         {"Chorus Mix", "Chorus Rate", "Chorus Depth"}},
        {3, 2, {"Flanger", "Jet", "Sweep", "Comb"}, {"Flange Mix", "Flange Rate", "Feedback"}},
        {4, 2, {"Phaser", "Phase", "Swirl", "Vibe"}, {"Phase Mix", "Phase Rate", "Phase Depth"}},
        {5, 2, {"Tremolo", "Pulse", "Chop", "Throb"}, {"Trem Rate", "Trem Depth"}},
        {6, 2, {"Panner", "Auto Pan", "Spin", "Wide Pan"}, {"Pan Rate", "Pan Width"}},
        {7, 3, {"Rotary", "Leslie", "Cabinet", "Rotor"}, {"Rotor Speed", "Rotor Drive", "Horn Balance"}},
        {8,
         6,
         {"Delay", "Echo", "Tape Dly", "Ping Pong", "Slapback", "Multitap"},
         {"Dly Mix", "Dly Time", "Dly Fdbk"}},
        {10, 3, {"Drive", "Fuzz", "Crunch", "Distortion", "Overdrive"}, {"Drive", "Dist Tone", "Dist Level"}},
        {11, 2, {"Compressor", "Squeeze", "Limiter", "Punch"}, {"Comp Thresh", "Comp Ratio", "Comp Gain"}},
        {12, 1, {"Enhancer", "Exciter", "Sparkle"}, {"Enh Amount", "Enh Freq"}},
        {13, 2, {"Filter", "Wah", "Sweep Filter", "Resonator"}, {"Cutoff", "Resonance", "Env Depth"}},
        {15, 1, {"Pitcher", "Shifter", "Octaver", "Detuner"}, {"Pitch", "Pitch Mix"}},
        {16, 2, {"Guitar Amp", "Stack", "Combo Amp", "Cab Sim"}, {"Amp Gain", "Amp Tone", "Amp Level"}},
        {17, 2, {"EQ", "Tone Shaper", "Band EQ", "Console EQ"}, {"EQ Low", "EQ Mid", "EQ High"}},
    };
    return c;
}

// The longest pairs, such as "Vintage Sweep Filter", come to exactly 20 characters, the full width
// of the name field; a longer word here or among the nouns can overrun it.
const std::vector<std::string> adjectives = {"Big",    "Small",   "Warm", "Bright", "Dark", "Vintage",
                                             "Clean",  "Lush",    "Deep", "Short",  "Long", "Wide",
                                             "Studio", "Classic", "Soft", "Hard"};

// Control ids the chains label: Slider A, B, C-I, and the mod wheel.
const std::vector<int> chainControlIds = {12, 13, 22, 23, 24, 25, 26, 27, 28, 1};

// Writes four lead bytes, the last being the label count, then one record per label: eight bytes,
// the text and a closing 0. Labels take their controls in the order of chainControlIds; no
// category has more than four texts, so ids past the fourth stay unused.
void appendInfoBlock(Bytes& b, Random& rnd, const std::vector<std::string>& texts)
{
    const int count = std::min(static_cast<int>(texts.size()), rnd.range(1, 4));
    b.append(1, 0x01);
    b.append(1, 0x02);
    b.append(1, 0);
    b.append(1, count);
    for (int k = 0; k < count; ++k)
    {
        const std::string& text = texts[static_cast<size_t>(k)];
        const int value = rnd.chance(50) ? 0xFFFF : rnd.range(0, 127);
        const int length = static_cast<int>(text.size()) + 1; // the text ends with a 0 it counts
        const int id = chainControlIds[static_cast<size_t>(k)];
        // The 16-bit fields go high byte first. "Rev Mix" on control 12 with value 0xFFFF gives 0
        // 0, 0 12, 255 255, 0 8: seven letters plus the closing 0.
        for (int v : {0, 0, id >> 8, id & 0xFF, value >> 8, value & 0xFF, length >> 8, length & 0xFF})
            b.append(1, v);
        b.appendText(text);
        b.append(1, 0);
    }
}
} // namespace

bool buildFxChains(FactoryContent& out, Catalog& catalog, juce::String& error)
{
    const auto table = categoryTable();
    out.fxCategories = juce::MemoryBlock(table.data(), table.size());

    std::vector<const ChainCategory*> deck;
    for (const auto& c : chainCategories())
        for (int w = 0; w < c.weight; ++w) deck.push_back(&c);

    static const std::vector<int> companions = {17, 17, 11, 2, 8, 1, 13};
    // The seed is fixed, so the order of the draws shapes the bank: adding, dropping or moving one
    // can change every chain after it.
    Random rnd(156);
    BankWriter bank(ObjType::fxChain, slotRange(1, fxChainSlots));
    NameBook names;
    for (int n = 1; n <= factoryChains; ++n)
    {
        // Categories come in runs: chains 1 to 8 are category 1, 9 to 12 category 2, and chain 43
        // starts over. Category 8 first appears at chain 24, and the arrangements pick from both 1
        // and 8.
        const ChainCategory& cat = *deck[static_cast<size_t>((n - 1) % static_cast<int>(deck.size()))];
        const auto name = names.fresh(
            [&]
            {
                // Drawn in its own statement, because C++ does not fix which operand of + is
                // evaluated first.
                const auto adjective = rnd.pick(adjectives);
                return adjective + " " + rnd.pick(cat.nouns);
            });

        // Every 97th chain gets 15 boxes, one for each modulation entry, and makes no draw for it.
        const int boxes = n % 97 == 0 ? 15 : (rnd.chance(70) ? rnd.range(1, 3) : rnd.range(4, 8));
        Bytes b;
        // The fixed part takes bytes 0 to 373, with the box count in the last; the box records are
        // appended behind it.
        b.append(chainBase + 350);
        const auto padded = padName(name, 20);
        for (int i = 0; i < 20; ++i) b.set(i, padded[static_cast<size_t>(i)]);
        b.set16(20, 10);
        b.set(chainBase, 20);
        b.set(chainCategoryPos, cat.category);
        for (int k = 0; k < modEntries; ++k)
        {
            // Entries are 10 bytes apart, from 72 for k = 0 to 212 for k = 14.
            const int e = chainBase + 48 + 10 * k;
            // The box test stands first, so entries without a box use up no draw.
            if (k < boxes && rnd.chance(40))
            {
                b.set16(e, k);
                b.set16(e + 2, rnd.range(0, 3));
                b.set16(e + 4, rnd.range(0, 100));
                b.set16(e + 6, rnd.range(1, 126));
                b.set16(e + 8, rnd.range(0, 127));
            }
            else
            {
                b.set16(e, 0xFFFF);
                b.set16(e + 2, 0xFFFF);
            }
        }
        b.set(chainBase + 349, boxes);
        // A box takes 8 bytes plus 2 per parameter, so 10 parameters make 28 bytes.
        for (int j = 0; j < boxes; ++j)
        {
            const int boxCategory = j == 0 ? cat.category : rnd.pick(companions);
            const int algorithm = rnd.pick(algorithmsOfCategory(boxCategory));
            const int params = rnd.range(4, 24);
            b.append(1, algorithm >> 8);
            b.append(1, algorithm & 0xFF);
            b.append(4, 0);
            b.append(1, params >> 8);
            b.append(1, params & 0xFF);
            for (int p = 0; p < params; ++p)
            {
                const int v = rnd.range(0, 127);
                b.append(1, 0);
                b.append(1, v);
            }
        }
        appendInfoBlock(b, rnd, cat.texts);

        const auto item = b.block();
        // The name goes to put() on its own, so the object starts behind it, while holdsTag still
        // looks at the whole item.
        const juce::MemoryBlock object(static_cast<const char*>(item.getData()) + 20, item.getSize() - 20);
        if (holdsTag(item) || !bank.put(n, name, object))
        {
            error = "cannot store FX chain " + juce::String(n);
            return false;
        }
        // Filed only once the bank has taken the chain, so later builders pick numbers of stored
        // chains.
        catalog.chainsByCategory[cat.category].push_back(n);
    }
    out.fxChains = bank.image();
    return true;
}
} // namespace factory
