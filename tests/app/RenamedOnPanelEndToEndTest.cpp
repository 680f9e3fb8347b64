/*
 * Runs the application three times on one home folder, with the simulator's memory file edited
 * between the first two runs as a panel would change the instrument. The fixture seeds bank file
 * and instrument alike, so the new name can reach the application only from the instrument. Each
 * case then chooses the number by one road and looks for the name wherever it is displayed. The
 * last run makes no choice, so the name it lists must have outlived the run before.
 */
#include "InstrumentPanel.h"
#include "app/LibraryApplySteps.h"
#include "app/MainComp.h"
#include "app/UserNumberRoads.h"
#include "app/UserProgramsBank.h"
#include "base/AppFiles.h"
#include "base/BarCode.h"
#include "base/ObjType.h"
#include "library/LibPreview.h"
#include "model/QN8Class.h"
#include "selectors/FavBut.h"
#include "selectors/FavoriteCont.h"
#include "selectors/SelectorPanel.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "sim/InstrumentSimulator.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/ZivGrid.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A musician's own program or setup renamed on the instrument's panel between
// two runs: the bank files name 1032 Bass Pluck or Song Split, as received
// earlier, while the instrument now stores the same sound as Fat Bass or Fat
// Split. Chosen again by any road, whether or not the instrument already
// plays it, 1032 stays listed under its new name, on the list, a favourite
// and an arrangement's preview, and after a restart.
namespace renamedonpanel
{
using cqstest::ChoiceRoad;
using cqstest::pumpUntil;

constexpr int renamed = 1032;

// One combination of kind, road and starting state; Cases() builds them and the test reads them
// through GetParam().
struct RenameCase
{
    // Also serves as the test's name suffix, so it holds letters only and differs from case to
    // case, such as SetupKeypadNotPlayed.
    std::string name;
    bool setup;
    ChoiceRoad road;
    // The instrument plays 1032 when renamed: its edit buffer takes the new
    // name too.
    bool played;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of RenameCase.
void PrintTo(const RenameCase& c, std::ostream* out)
{
    *out << c.name;
}

// The full product of two kinds, four roads and played or not: 2 x 4 x 2 = 16 cases, programs
// first.
std::vector<RenameCase> Cases()
{
    std::vector<RenameCase> cases;
    const std::pair<const char*, ChoiceRoad> roads[] = {{"Row", ChoiceRoad::row},
                                                        {"Keypad", ChoiceRoad::keypad},
                                                        {"Favourite", ChoiceRoad::favourite},
                                                        {"Apply", ChoiceRoad::library}};
    for (const bool setup : {false, true})
        for (const auto& [road, way] : roads)
            for (const bool played : {true, false})
                cases.push_back(
                    {std::string(setup ? "Setup" : "Program") + road + (played ? "Played" : "NotPlayed"),
                     setup, way, played});
    return cases;
}

int TypeOf(bool setup)
{
    return setup ? ObjType::setup : ObjType::program;
}

// Before and After take the same factory object, 9, so that the name is what tells them apart;
// First takes object 5, a different sound.
juce::MemoryBlock Before(bool setup)
{
    return cqstest::FactoryObjectNamed(TypeOf(setup), 9, setup ? "Song Split" : "Bass Pluck");
}

juce::MemoryBlock After(bool setup)
{
    return cqstest::FactoryObjectNamed(TypeOf(setup), 9, setup ? "Fat Split" : "Fat Bass");
}

juce::MemoryBlock First(bool setup)
{
    return cqstest::FactoryObjectNamed(TypeOf(setup), 5, setup ? "Gig Split" : "Stage Piano");
}

// Seeds both sides before any run starts: the bank file and the instrument's memory hold the same
// two objects, so the first run begins with the two in agreement.
struct RenamedOnPanelThreads : cqstest::UserNumberRoads, testing::WithParamInterface<RenameCase>
{
    void SetUp() override
    {
        UserNumberRoads::SetUp();
        const bool setup = GetParam().setup;
        const int type = TypeOf(setup);
        ASSERT_TRUE(AppFiles::SaveFileI(
            QN8Class::DataFileOf(type),
            cqstest::BankFileWith(type, {{first, First(setup)}, {renamed, Before(setup)}})));
        cqstest::ChangeMemoryFileOnPanel(
            [&](SimMemory& m)
            {
                m.objects[{type, first}] = First(setup);
                m.objects[{type, renamed}] = Before(setup);
            });
    }

    // The program browser's bar button is pressed only when that browser is not up yet.
    void showBrowser(bool setup)
    {
        if (setup)
            EXPECT_TRUE(musician->openSetupBrowser());
        else
        {
            if (!cqstest::ScreensFixture::up(main().programSelector.get())) musician->bar(BarCode::program);
            EXPECT_TRUE(pumpUntil([&] { return cqstest::ScreensFixture::up(main().programSelector.get()); }));
        }
    }

    // The kind's browser on show, its USER list clicked.
    ZivGrid& userList(bool setup)
    {
        showBrowser(setup);
        auto& panel = browser(setup);
        musician->user.click(*panel.bankButtons[setup ? StpSelClass::userIndex : iPrgSelClass::userIndex]);
        return *panel.grid;
    }

    // Asks whether the row exists before reading its name, and polls, since the list may fill
    // after the click. Trailing spaces are dropped before the comparison.
    bool listedAs(bool setup, const juce::String& name)
    {
        auto& grid = userList(setup);
        return pumpUntil(
            [&] { return grid.rowItems.contains(renamed) && grid.NameText(renamed).trimEnd() == name; });
    }
};
} // namespace renamedonpanel

using cqstest::ChoiceRoad;
using renamedonpanel::RenamedOnPanelThreads;

TEST_P(RenamedOnPanelThreads, ARenamedNumberChosenStaysListedUnderItsNewName)
{
    const auto& c = GetParam();
    const juce::String name = c.setup ? "Fat Split" : "Fat Bass";
    using renamedonpanel::renamed;

    // A rehearsal: 1025 on, then 1032 by the keypad where it is to be played.
    Start();
    // An ASSERT inside a called helper leaves only that helper, so the test has to look for a
    // fatal failure itself before it goes on.
    ASSERT_FALSE(HasFatalFailure());
    fromFirst(c.setup);
    ASSERT_FALSE(HasFatalFailure());
    if (c.played)
    {
        take({c.name.c_str(), c.setup, ChoiceRoad::keypad}, renamed);
        // Waits for the application's reading as well as the instrument's playing, so the run does
        // not end with the old object half read.
        ASSERT_TRUE(pumpUntil([&] { return instrumentPlays(c.setup) == renamed && readIn(c.setup); }));
    }
    // The musician works on the run's window and so goes first. The run must have ended before the
    // memory file is changed, as the next Start() is what takes the change up.
    musician.reset();
    run.reset();

    // On the panel, 1032 renamed; the edit buffer playing it takes the name.
    cqstest::ChangeMemoryFileOnPanel(
        [&](SimMemory& m)
        {
            m.objects[{renamedonpanel::TypeOf(c.setup), renamed}] = renamedonpanel::After(c.setup);
            // Without this a played case would start with the old name in the edit buffer and the
            // new one in the store. In the other cases the edit buffer stays as the first run left
            // it.
            if (c.played) (c.setup ? m.setupEdit : m.programEdit[channel]) = renamedonpanel::After(c.setup);
        });

    Start();
    ASSERT_FALSE(HasFatalFailure());
    if (c.played && c.setup)
    {
        // The setup the instrument plays is the stored one of the same bytes.
        ASSERT_TRUE(musician->openSetupBrowser());
        auto& lcd = *main().setupSelector->lcd;
        EXPECT_TRUE(pumpUntil([&] { return lcd.number == renamed && lcd.objName.trimEnd() == name; }))
            << lcd.number << " " << lcd.objName;
    }
    // Choosing by row needs 1032's row on show, hence the USER list; the other roads start from
    // the browser alone.
    if (c.road == ChoiceRoad::row)
        userList(c.setup);
    else
        showBrowser(c.setup);
    ASSERT_FALSE(HasFatalFailure());
    take({c.name.c_str(), c.setup, c.road}, renamed);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(pumpUntil([&] { return instrumentPlays(c.setup) == renamed; }));
    // In a played case the wait above may be met at once, since the instrument was already on
    // 1032. This one holds until the application has the object and no choice is still being read;
    // -1 stands for the setup where a program gives its channel.
    ASSERT_TRUE(
        pumpUntil([&] { return readIn(c.setup) && !run->state().ReadingChoice(c.setup ? -1 : channel); }))
        << "1032 read";

    EXPECT_TRUE(listedAs(c.setup, name)) << "the USER list";
    auto& panel = browser(c.setup);
    panel.ShowFavorites();
    // Favourite 1 is set only now, after the choice, and its button is then read back at the same
    // index.
    panel.SetFavorites(1, c.setup ? FavoriteCont::multiMode : FavoriteCont::programMode, renamed);
    ASSERT_TRUE(pumpUntil([&] { return panel.favorites->isVisible(); }));
    EXPECT_EQ(panel.favorites->buttons[1]->display.objName.trimEnd(), name) << "the favourite";
    musician->user.click(panel.favorites->closeButton);
    ASSERT_TRUE(pumpUntil([&] { return !panel.favorites->isVisible(); }));
    // The arrangement is built around a program on the channel, so the preview is checked for
    // programs only.
    if (!c.setup)
    {
        auto* library = cqstest::OpenLibraryItem(main(), *run->processor, arrangement(false, renamed), "Gig");
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->preview->numbers[channel], "1032");
        EXPECT_EQ(library->preview->names[channel].trimEnd(), name) << "the arrangement's preview";
        main().show_Lib(false);
    }

    // Nothing is changed on the instrument this time and 1032 is not chosen again before the list
    // is read.
    musician.reset();
    run.reset();
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(listedAs(c.setup, name)) << "the USER list after a restart";
}

// Names each test after its case, so a failure shows kind, road and state, as in ProgramRowPlayed,
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Roads, RenamedOnPanelThreads, testing::ValuesIn(renamedonpanel::Cases()),
                         [](const testing::TestParamInfo<renamedonpanel::RenameCase>& info)
                         { return info.param.name; });
