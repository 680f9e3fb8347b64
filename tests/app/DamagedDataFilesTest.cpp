#include "DamagedFilesFixture.h"
#include "Waits.h"
#include "link/DataFiles.h"
#include "progedit/i_DrumPads.h"
#include "selectors/FavoriteCont.h"
#include "widgets/WidgetTestSupport.h"

#include <numeric>
#include <vector>

namespace
{
using namespace damaged;

// Favourites 0 to 2: program 5, setup 3 and program 300.
juce::MemoryBlock GoodFavorites()
{
    return cqstest::blockWith(DataFiles::favoritesSize, {{2, 5}, {3, 1}, {5, 3}, {7, 1}, {8, 44}});
}

// Favourites 0 to count - 1.
std::vector<int> firstFavorites(int count)
{
    std::vector<int> first(static_cast<size_t>(count));
    std::iota(first.begin(), first.end(), 0);
    return first;
}

struct FavoritesCase
{
    const char* what;
    Damage damage;
    bool keptAside;
    // The favourites whose kind or number is out of range: read as empty.
    std::vector<int> emptied = {};
};

// Cases print as their words.
void PrintTo(const FavoritesCase& c, std::ostream* os)
{
    *os << c.what;
}

const FavoritesCase favoritesCases[] = {
    {"whole", whole(), false},
    {"empty", empty(), false},
    {"cut to one byte", cut(1), true},
    {"cut inside the third favourite", cut(7), true},
    {"the last favourite cut short by a byte", shortBy(1), true},
    {"a flipped kind byte", flip(3, 0x80), true, {1}},
    {"a number too large", set(1, 0xff), true, {0}},
    {"a kind of its own", set(6, 2), true, {2}},
    {"a number one past the last",
     replacedBy(cqstest::blockWith(DataFiles::favoritesSize, {{1, 8}, {2, 1}})),
     true,
     {0}},
    {"the last number", replacedBy(cqstest::blockWith(DataFiles::favoritesSize, {{1, 8}})), false},
    {"a byte too many", appended(cqstest::blockOf({9})), true},
    {"a settings file", replacedBy(juce::MemoryBlock("^|1.0.9|^^|-1|^^|-1|^^|-1|^^|100|^", 34)), true,
     firstFavorites(12)},
    // Its tags and its first program's name, then zeros and a number too large.
    {"a bank data file", replacedBy(factoryBytes(ObjType::program, 2000)), true,
     []
     {
         auto out = firstFavorites(22);
         out.push_back(31);
         return out;
     }()},
};

class DamagedFavorites : public testing::TestWithParam<FavoritesCase>, public Fixture
{
};

class DamagedFavoritesFile : public testing::Test, public Fixture
{
};

// The program browser's favourites are shown, and favourite 10 is assigned
// program 7, which saves the favourites file.
TEST_P(DamagedFavorites, TheFavouritesKeepWhatTheyHeldOrAreKeptAside)
{
    const auto& c = GetParam();
    const auto file = AppFiles::FavoiritiesFile();
    constexpr int assigned = 10;
    Start(file, c.damage(GoodFavorites()),
          [](App& app)
          {
              app.main->DISPLAY_ProgSel(true);
              app.main->programSelector->ShowFavorites();
              paint(*app.main);
              app.main->programSelector->SetFavorites(assigned, 0, 7);
          });

    // Every favourite the file held is saved as the panel read it.
    auto expected = cutTo(damagedBytes, DataFiles::favoritesSize);
    expected.setSize(DataFiles::favoritesSize, true);
    for (const int n : c.emptied) expected.copyFrom(cqstest::blockOf({0, 0, 0}).getData(), n * 3, 3);
    expected.copyFrom(cqstest::blockOf({0, 0, 7}).getData(), assigned * 3, 3);
    EXPECT_EQ(cqstest::readAll(file), expected);
    ExpectKeptAside(file, c.keptAside);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFavorites, testing::ValuesIn(favoritesCases),
                         [](const auto& info) { return caseName(info.param.what); });

// A favourites file of 96 bytes of garbage, one favourite among them whole:
// the panel shows the others as empty tiles, a press on the one that read as
// setup 20964 stays in Program mode, and the file is kept aside and told.
TEST_F(DamagedFavoritesFile, AFileOfGarbageShowsEmptyFavouritesAndIsKeptAside)
{
    juce::MemoryBlock garbage(DataFiles::favoritesSize);
    garbage.fillWith(0xa5);
    garbage.copyFrom(cqstest::blockOf({1, 0x51, 0xe4}).getData(), 2 * 3, 3);
    garbage.copyFrom(cqstest::blockOf({0, 0, 9}).getData(), 3 * 3, 3);
    const auto file = AppFiles::FavoiritiesFile();
    Start(file, garbage,
          [](App& app)
          {
              app.main->DISPLAY_ProgSel(true);
              app.main->programSelector->ShowFavorites();
              paint(*app.main);
              auto& favorites = *app.main->programSelector->favorites;
              for (int n = 0; n < FavoriteCont::count; ++n)
                  EXPECT_EQ(favorites.buttons[n]->number, n == 3 ? 9 : 0) << "favourite " << n;
              auto& setup = *favorites.buttons[2];
              setup.mouseDown(mouseAt(setup, 100, 50));
              setup.mouseUp(mouseAt(setup, 100, 50));
              cqstest::settle();
              EXPECT_FALSE(app.main->setupSelectorShown) << "an empty favourite switches nothing";
              EXPECT_TRUE(app.main->programSelectorShown);
          });
    ExpectKeptAside(file, true);
}

// The default arrangement with kit 0 renamed.
juce::MemoryBlock GoodDrumKit()
{
    auto kit = DataFiles::DefaultDrumKitArrangement();
    kit.copyFrom("My kit", 0, 6);
    return kit;
}

const FavoritesCase drumKitCases[] = {
    {"whole", whole(), false},
    {"empty", empty(), false},
    {"shorter than a pad", cut(50), true},
    {"cut inside the second pad", cut(150), true},
    {"the last kit cut short by a byte", shortBy(1), true},
    {"a pad far too wide", set(DataFiles::padWidthOffset, 0xff), false},
    {"a note out of range", set(DataFiles::padNoteOffset, 0xff), false},
    {"a second arrangement after it", appended(DataFiles::DefaultDrumKitArrangement()), true},
    {"a library file", replacedBy(cqstest::blockOf({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0})), true},
    {"a bank data file", replacedBy(factoryBytes(ObjType::program, 2000)), true},
};

class DamagedDrumKit : public testing::TestWithParam<FavoritesCase>, public Fixture
{
};

// Nothing writes the drum-kit file: the drum-pad screens read it and the file
// stays as it was, a damaged one also kept aside.
TEST_P(DamagedDrumKit, TheDrumKitFileStaysAndIsKeptAsideWhenDamaged)
{
    const auto& c = GetParam();
    const auto file = AppFiles::ArrangeDrumpad();
    Start(file, c.damage(GoodDrumKit()),
          [](App& app)
          {
              i_DrumPads pads(app.state);
              paint(pads);
              EXPECT_EQ(app.state.drumKitData.getSize(), DataFiles::drumKitSize);
          });

    EXPECT_EQ(cqstest::readAll(file), damagedBytes);
    ExpectKeptAside(file, c.keptAside);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedDrumKit, testing::ValuesIn(drumKitCases),
                         [](const auto& info) { return caseName(info.param.what); });
} // namespace
