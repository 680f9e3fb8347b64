// The four factory arrangements (300 bytes each): three styles that put a
// fitting program on each channel, and the default with program 1 everywhere.
#include "FactoryContent.h"

namespace factory
{
namespace
{
constexpr int arrangementSize = 300;
constexpr int nameLength = 24;

struct ArrangementPlan
{
    std::string name;
    std::array<int, 16> categories; // main program category per channel; 0 keeps program 1
    int playingMode;
};

juce::MemoryBlock arrangement(const std::string& name, const std::array<int, 16>& programs, int setup,
                              int playingMode, int aux1Chain, int aux2Chain)
{
    Bytes b;
    b.append(arrangementSize);
    const auto padded = padName(name, nameLength);
    for (int i = 0; i < nameLength; ++i) b.set(i, padded[static_cast<size_t>(i)]);
    for (int c = 0; c < 16; ++c) b.set16(24 + 2 * c, programs[static_cast<size_t>(c)]);
    b.set16(56, setup);
    b.set(58, playingMode);
    b.set16(59, aux1Chain);
    b.set(61, 0);
    b.set(62, 0);
    b.set16(63, aux2Chain);
    b.set(65, 0);
    b.set(66, 0);
    return b.block();
}

juce::MemoryBlock planned(const ArrangementPlan& plan, Random& rnd, const Catalog& catalog)
{
    std::array<int, 16> programs{};
    for (int c = 0; c < 16; ++c)
    {
        const int category = plan.categories[static_cast<size_t>(c)];
        programs[static_cast<size_t>(c)] =
            category == 0 ? 1 : rnd.pick(catalog.programsByCategory.at(category));
    }
    // Drawn in turn: a call's arguments are not evaluated in an order every
    // compiler keeps.
    const int setup = rnd.pick(catalog.setups);
    const int aux1 = rnd.pick(catalog.chainsByCategory.at(1));
    const int aux2 = rnd.pick(catalog.chainsByCategory.at(8));
    return arrangement(plan.name, programs, setup, plan.playingMode, aux1, aux2);
}
} // namespace

bool buildArrangements(FactoryContent& out, const Catalog& catalog, juce::String& error)
{
    Random rnd(300);
    // Channel 10 carries the drums, as General MIDI has it.
    const ArrangementPlan edm{"EDM", {5, 6, 8, 7, 7, 12, 20, 19, 17, 15, 16, 6, 5, 8, 20, 7}, 1};
    const ArrangementPlan hipHop{"Hip Hop", {2, 8, 6, 9, 10, 17, 3, 13, 18, 15, 16, 14, 1, 11, 20, 7}, 1};
    const ArrangementPlan rock{"Rock", {13, 14, 4, 1, 5, 9, 10, 6, 17, 15, 16, 13, 2, 12, 11, 20}, 1};
    out.edm = planned(edm, rnd, catalog);
    out.hipHop = planned(hipHop, rnd, catalog);
    out.rock = planned(rock, rnd, catalog);
    std::array<int, 16> first{};
    first.fill(1);
    out.oneProgram = arrangement(std::string(nameLength, '-'), first, 1, 1, 1, 1);
    for (const auto* a : {&out.edm, &out.hipHop, &out.rock, &out.oneProgram})
        if (a->getSize() != arrangementSize)
        {
            error = "an arrangement is not 300 bytes";
            return false;
        }
    return true;
}

bool buildFactoryContent(FactoryContent& out, juce::String& error)
{
    Catalog catalog;
    return buildSmallBanks(out, catalog, error) && buildFxChains(out, catalog, error) &&
           buildPrograms(out, catalog, error) && buildSetups(out, catalog, error) &&
           buildArrangements(out, catalog, error);
}
} // namespace factory
