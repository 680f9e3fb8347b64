#include "selectors/FavoriteCont.h"

#include "ByteHelpers.h"
#include "TempAppFolder.h"
#include "controls/i_Control.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/ZivGrid.h"

#include <gtest/gtest.h>

namespace
{
using cqstest::bytesOf;
using cqstest::readAll;

constexpr int programKind = FavoriteCont::programMode;
constexpr int multiKind = FavoriteCont::multiMode;

// Stands for a browser that owns a favourites panel, doing with it what the
// program browser (kind 0) or the setup browser (kind 1) does: CLOSE parks
// the panel; a press of a favourite of its own kind selects it in the list
// of the whole bank, one of the other kind goes to the screen manager as
// code 24; a hold opens the assignment (code 19) for the knob, whose entered
// value becomes the favourite.
class BrowserStandIn : public juce::Component, public juce::ChangeListener
{
public:
    BrowserStandIn(MidiCntrState& s, int k)
        : kind(k), favorites(s, k), grid(k == multiKind ? s.qn8.setupBank->store : s.qn8.programBank->store)
    {
        setSize(992, 642);
        // Added without being made visible, and parked outside the area, so the panel starts in
        // the same condition that CLOSE leaves it in.
        addChildComponent(favorites);
        favorites.setBounds(-100, -100, 0, 0);
        favorites.closeButton.addChangeListener(this);
        for (auto* b : favorites.buttons) b->addChangeListener(this);
        favorites.assignKnob->addChangeListener(this);
        addAndMakeVisible(grid);
        grid.Initialize({50, 180, 0, 0});
        grid.InitializeProp(0, 34, 2);
    }

    void ShowFavorites() { favorites.ShowMe(0, 0, getWidth(), getHeight(), false); }

    // Every sender reports to this one callback and is told apart by its address: first the close
    // button, then the knob, and whatever remains is looked up among the favourites.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override
    {
        if (source == &favorites.closeButton)
        {
            favorites.setVisible(false);
            favorites.setBounds(-100, -100, 0, 0);
            return;
        }
        if (source == favorites.assignKnob.get())
        {
            auto& knob = *favorites.assignKnob;
            // The queue may hold several words by the time the message arrives; a code 17 means a
            // value was entered. The number is read from the knob itself, and the knob's id, set
            // when the favourite was held, says which favourite receives it.
            for (int i = 0; i < knob.eventQueue.size(); ++i)
                if (EventCode(knob.eventQueue[i]) == 17) favorites.SetOneFavorite(knob.id, kind, knob.value);
            // Emptied after each pass, otherwise the next message from the knob would store the
            // same entry again.
            knob.eventQueue.clearQuick();
            return;
        }
        // The lookup gives -1 for a sender that is not one of the favourites, and the callback
        // then ends without counting anything.
        const int index = favorites.buttons.indexOf(static_cast<FavBut*>(source));
        if (index < 0) return;
        auto* pressed = favorites.buttons[index];
        if (pressed->clickCode == FavBut::pressedCode)
        {
            ++presses;
            // Number 0 marks an empty favourite: it selects nothing and posts nothing, yet it
            // still takes the highlight in the loop below.
            if (pressed->number >= 1)
            {
                if (pressed->kind == kind)
                {
                    // The list is refilled before the selection, so a favourite is found even if
                    // the grid was showing other rows. Selecting with true makes the grid post its
                    // own word, which the tests read as code 7.
                    grid.Populate(4, 0);
                    grid.SelectItem(pressed->number, true);
                }
                else
                    events.add(MakeEventWord(24, index, 0, 0, pressed->number));
            }
            // Works like a radio group: the pressed favourite is lit and the others go dark,
            // whichever kind was pressed.
            for (auto* b : favorites.buttons)
            {
                b->selected = b == pressed;
                b->repaint();
            }
        }
        else if (pressed->clickCode == FavBut::heldCode)
        {
            ++holds;
            // The knob has to know its favourite before the assignment opens, because the entered
            // value comes back with nothing but this id to place it. The index stays below 32, so
            // it fits the byte.
            favorites.assignKnob->id = static_cast<juce::uint8>(index);
            events.add(MakeEventWord(19, 0, 0, 0, 0));
            // The press that began the hold has already lit the button; a hold is an assignment
            // and not a choice, so the highlight is taken off again.
            pressed->selected = false;
            pressed->repaint();
        }
    }

    const int kind;
    FavoriteCont favorites;
    ZivGrid grid;
    EventQueue events;
    // Counts press reports, those of empty favourites included, so a test can tell one report from
    // two.
    int presses = 0;
    int holds = 0;
};

// Sends a change message that is still pending at once, without running the message loop. With
// nothing pending the listeners hear nothing.
void Deliver(juce::ChangeBroadcaster& b)
{
    b.dispatchPendingMessages();
}

void Press(FavBut& b)
{
    b.mouseDown(mouseAt(b, 100, 50));
    Deliver(b);
}

// Nothing is dispatched here; the release is needed to end the press before the hold time runs
// out.
void Release(FavBut& b)
{
    b.mouseUp(mouseAt(b, 100, 50));
}

std::vector<int> Codes(const EventQueue& q)
{
    std::vector<int> c;
    for (int i = 0; i < q.size(); ++i) c.push_back(EventCode(q[i]));
    return c;
}

// The folder is declared before the state, so it exists when the state is built and goes away
// after it. Swapping the two would let the state start without the temporary folder.
class Favorites : public ::testing::Test
{
protected:
    juce::File File() const { return AppFiles::FavoiritiesFile(); }

    cqstest::TempAppFolder folder{"cqs_favorites"};
    MidiCntrState state;
};

// Entry n occupies bytes 3n to 3n + 2: kind, high byte, low byte. Favourite 5 starts at byte 15,
// and 300 is 1 * 256 + 44, hence 0x01 0x2c. Favourite 31 starts at 93, and 2048 gives 8 and 0.
// Favourite 32 would start at 96, just past the end, and must leave the file as it is.
TEST_F(Favorites, EntriesAreKindAndBigEndianNumberInThe96ByteFile)
{
    FavoriteCont panel(state, programKind);
    EXPECT_FALSE(File().exists()) << "nothing is written before an assignment";
    panel.SetOneFavorite(5, programKind, 300);
    panel.SetOneFavorite(31, multiKind, 2048);
    panel.SetOneFavorite(32, programKind, 1); // no such favourite

    auto expected = cqstest::Bytes(96, 0);
    expected[15] = 0x00;
    expected[16] = 0x01;
    expected[17] = 0x2c;
    expected[93] = 1;
    expected[94] = 8;
    expected[95] = 0;
    EXPECT_EQ(bytesOf(readAll(File())), expected);
    EXPECT_EQ(panel.buttons[5]->number, 300);
    EXPECT_EQ(panel.buttons[31]->kind, multiKind);
}

// The panel is opened for multis on purpose: the kind of an empty entry comes from its zero byte,
// which means program, and not from the panel's mode. The data in the state has its full 96 bytes
// even with no file to read.
TEST_F(Favorites, AMissingFileGivesEmptyProgramFavourites)
{
    FavoriteCont panel(state, multiKind);
    ASSERT_EQ(panel.buttons.size(), 32);
    for (const auto* b : panel.buttons)
    {
        EXPECT_EQ(b->number, 0);
        EXPECT_EQ(b->kind, programKind);
        EXPECT_FALSE(b->display.isVisible());
    }
    EXPECT_EQ(state.favoritesData.getSize(), 96u);
}

// Columns are 224 apart and rows 110 apart, so favourite 19, in column 3 and row 4, lands at 12 +
// 672 = 684 and 40 + 440 = 480. In multi mode everything sits 62 lower. Buttons 20 to 31 exist and
// hold entries but stay hidden.
TEST_F(Favorites, TwentyFavouritesShowInFiveRowsOfFour)
{
    const struct
    {
        int mode;
        int n;
        juce::Point<int> at;
    } cases[] = {
        {programKind, 0, {12, 40}},    {programKind, 3, {684, 40}}, {programKind, 4, {12, 150}},
        {programKind, 19, {684, 480}}, {multiKind, 0, {12, 102}},   {multiKind, 19, {684, 542}},
    };
    for (const auto& c : cases)
    {
        FavoriteCont panel(state, c.mode);
        panel.ShowMe(0, 0, 992, 642);
        EXPECT_EQ(panel.buttons[c.n]->getBounds(), juce::Rectangle<int>(c.at.x, c.at.y, 214, 105)) << c.n;
        EXPECT_TRUE(panel.buttons[c.n]->isVisible());
        for (int n = 20; n < 32; ++n) EXPECT_FALSE(panel.buttons[n]->isVisible()) << n;
        EXPECT_EQ(panel.closeButton.getBounds(), juce::Rectangle<int>(925, 596, 60, 36));
        // The display leaves a rim of one pixel around itself, which is where the outline of a
        // selected favourite shows.
        EXPECT_EQ(panel.buttons[c.n]->display.getBounds(), juce::Rectangle<int>(1, 1, 212, 103));
    }
}

// Expected texts are taken from the banks themselves, so the test doesn't depend on the factory
// names; the check that the name isn't empty keeps two blanks from passing as a match.
TEST_F(Favorites, ButtonsShowTheirProgramOrMulti)
{
    FavoriteCont panel(state, programKind);
    panel.SetOneFavorite(0, programKind, 300);
    panel.SetOneFavorite(1, multiKind, 12);
    const auto& programs = *state.qn8.programBank;

    const auto& p = panel.buttons[0]->display;
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.lcdType, LCD_PRG);
    EXPECT_EQ(p.number, 300);
    EXPECT_EQ(p.objName, programs.GETNAME(300, 0));
    EXPECT_EQ(p.mainCat, programs.getCategory_M(300, 0));
    EXPECT_EQ(p.line1, DataMBHolderClass::CategoryPrg_M(programs.getCategory_M(300, 0)));
    EXPECT_EQ(p.line3, programs.getMORFZB5(300, 0));
    EXPECT_TRUE(p.objName.isNotEmpty());

    const auto& m = panel.buttons[1]->display;
    EXPECT_EQ(m.lcdType, LCD_MLT);
    EXPECT_EQ(m.number, 12);
    EXPECT_EQ(m.objName, state.qn8.setupBank->GETNAME(12));
    EXPECT_EQ(m.line1, "");

    // Assigning number 0 clears a favourite. The reference p still refers to the same display,
    // which is now hidden.
    panel.SetOneFavorite(0, programKind, 0);
    EXPECT_FALSE(p.isVisible());
}

TEST_F(Favorites, PaintingReadsNoFileAndTheOtherPanelShowsAnAssignmentWhenShown)
{
    FavoriteCont programs(state, programKind);
    FavoriteCont multis(state, multiKind);
    programs.ShowMe(0, 0, 992, 642);
    programs.SetOneFavorite(6, programKind, 77);

    // Both panels share one state, but an assignment refreshes the buttons of the panel that made
    // it; the other one catches up when it is shown.
    EXPECT_EQ(multis.buttons[6]->number, 0);
    multis.ShowMe(0, 0, 992, 704);
    EXPECT_EQ(multis.buttons[6]->number, 77);
    EXPECT_EQ(multis.buttons[6]->display.objName, state.qn8.programBank->GETNAME(77, 0));

    // The file changed behind the panels' back, as another instance saves
    // it, is not read for painting; shown again by its browser, a panel reads
    // it again.
    auto changed = cqstest::filled(96, 0);
    // Byte 20 is the low byte of favourite 6, as 3 * 6 + 2 = 20, so the file now says 78 while the
    // panels and the state still hold 77.
    changed[20] = 78;
    ASSERT_TRUE(AppFiles::SaveFileI(File(), changed));
    snapshot(programs);
    EXPECT_EQ(programs.buttons[6]->number, 77);
    EXPECT_EQ(static_cast<juce::uint8>(state.favoritesData[20]), 77);
    multis.DisplayFavorities();
    EXPECT_EQ(multis.buttons[6]->number, 78);
}

// Two instances on one home folder, as a host runs them side by side: each
// assignment keeps the other's, and a panel shown shows them all.
TEST_F(Favorites, TwoInstancesKeepEachOthersAssignments)
{
    // A second state has its own copy of the favourites in memory, so the file is all that the two
    // panels share.
    MidiCntrState otherState;
    FavoriteCont mine(state, programKind), other(otherState, programKind);
    mine.SetOneFavorite(1, programKind, 11);
    other.SetOneFavorite(2, programKind, 22);
    mine.SetOneFavorite(3, multiKind, 33);
    // Favourite 1 was 11 until now; the later assignment wins for this entry alone, and the
    // neighbouring entries survive.
    other.SetOneFavorite(1, programKind, 44);

    EXPECT_EQ(mine.buttons[2]->number, 22) << "the other's assignment shows at the next one";
    for (auto* panel : {&mine, &other})
    {
        panel->DisplayFavorities();
        EXPECT_EQ(panel->buttons[1]->number, 44);
        EXPECT_EQ(panel->buttons[2]->number, 22);
        EXPECT_EQ(panel->buttons[3]->number, 33);
        EXPECT_EQ(panel->buttons[3]->kind, multiKind);
    }
    auto expected = cqstest::Bytes(96, 0);
    // The first number is the byte offset, three times the favourite's index. All three numbers
    // are below 256, so the high byte between kind and low byte stays 0.
    for (auto [at, kind, number] : {std::tuple{3, programKind, 44}, {6, programKind, 22}, {9, multiKind, 33}})
    {
        expected[static_cast<size_t>(at)] = kind;
        expected[static_cast<size_t>(at) + 2] = number;
    }
    EXPECT_EQ(bytesOf(readAll(File())), expected);
}

TEST_F(Favorites, AnAssignmentThatCouldNotBeSavedStaysForTheOtherPanel)
{
    // A folder, not empty, where the favourites file should be: it cannot be
    // replaced.
    ASSERT_TRUE(File().createDirectory().wasOk());
    ASSERT_TRUE(File().getChildFile("in the way").replaceWithText("x"));
    FavoriteCont first(state, programKind);
    // The save fails, but the assignment remains in the state, and the second panel, built on the
    // same state, picks it up from there.
    first.SetOneFavorite(3, programKind, 55);
    FavoriteCont second(state, multiKind);
    EXPECT_EQ(second.buttons[3]->number, 55);
}

// Fifty bytes hold entries 0 to 15 whole, 48 bytes in all, and the first two bytes of entry 16.
// Its missing low byte counts as 0, so the high byte 4 gives 4 * 256 = 1024. Entries beyond that
// are empty.
TEST_F(Favorites, AFileOfAnotherLengthFillsWhatItHolds)
{
    auto bytes = cqstest::filled(50, 0);
    bytes[0] = 1;
    bytes[2] = 9;
    bytes[48] = 0;
    bytes[49] = 4; // entry 16: program 4, its last byte
    ASSERT_TRUE(AppFiles::SaveFileI(File(), bytes));
    FavoriteCont panel(state, programKind);
    EXPECT_EQ(panel.buttons[0]->kind, multiKind);
    EXPECT_EQ(panel.buttons[0]->number, 9);
    EXPECT_EQ(panel.buttons[16]->number, 4 * 256);
    EXPECT_EQ(panel.buttons[17]->number, 0);
}

TEST_F(Favorites, APressOfTheOwnKindSelectsItInTheBrowsersList)
{
    BrowserStandIn browser(state, programKind);
    browser.favorites.SetOneFavorite(2, programKind, 300);
    browser.ShowFavorites();
    auto& b = *browser.favorites.buttons[2];
    Press(b);
    Release(b);
    EXPECT_EQ(browser.grid.selectedItem, 300);
    // The last word is the one examined, since refilling and selecting may post others before it.
    EXPECT_EQ(Codes(browser.grid.events).back(), 7);
    EXPECT_EQ(EventValue(browser.grid.events[browser.grid.events.size() - 1]), 300);
    for (int n = 0; n < 32; ++n) EXPECT_EQ(browser.favorites.buttons[n]->selected, n == 2) << n;
    EXPECT_TRUE(browser.events.isEmpty());

    // The selected favourite's outline is lit, the others' dark.
    const auto img = snapshot(browser.favorites);
    const auto outline = [&](int n)
    {
        const auto* f = browser.favorites.buttons[n];
        // Samples the leftmost column of the button, halfway down, which is the rim outside the
        // display.
        return img.getPixelAt(f->getX(), f->getY() + 50);
    };
    EXPECT_GT(outline(2).getGreen(), 150);
    EXPECT_LT(outline(3).getGreen(), 30);
}

TEST_F(Favorites, APressOfTheOtherKindGoesToTheScreenManager)
{
    BrowserStandIn browser(state, programKind);
    browser.favorites.SetOneFavorite(4, multiKind, 12);
    Press(*browser.favorites.buttons[4]);
    Release(*browser.favorites.buttons[4]);
    ASSERT_EQ(Codes(browser.events), std::vector<int>{24});
    EXPECT_EQ(EventId(browser.events[0]), 4);
    EXPECT_EQ(EventValue(browser.events[0]), 12);
    EXPECT_TRUE(browser.grid.events.isEmpty());

    // An empty favourite selects nothing but is highlighted.
    Press(*browser.favorites.buttons[9]);
    Release(*browser.favorites.buttons[9]);
    EXPECT_EQ(browser.events.size(), 1);
    EXPECT_TRUE(browser.favorites.buttons[9]->selected);
    EXPECT_FALSE(browser.favorites.buttons[4]->selected);
}

TEST_F(Favorites, HoldingAFavouriteAssignsTheNumberEnteredOnTheKnob)
{
    BrowserStandIn browser(state, programKind);
    auto& b = *browser.favorites.buttons[7];
    Press(b);
    // The hold is timed by the running message loop, so it is awaited here; five seconds is the
    // limit and not the expected time.
    ASSERT_TRUE(pumpUntil([&] { return browser.holds == 1; }, 5000)) << "held for a second";
    Release(b);
    // A hold is preceded by its press report, so both are counted once each.
    EXPECT_EQ(browser.presses, 1);
    EXPECT_EQ(Codes(browser.events), std::vector<int>{19});
    EXPECT_EQ(browser.favorites.assignKnob->id, 7);
    EXPECT_FALSE(b.selected);

    // Code 19 opens the value-entry overlay on the knob; 1, 2, 3 and ENTER
    // there enter program 123.
    i_Control overlay;
    VlmCont* knob = browser.favorites.assignKnob.get();
    overlay.ShowMe(0, 0, 1024, 768, knob);
    for (const char* caption : {"1", "2", "3", "ENTER"})
        for (auto* key : overlay.keypad)
            if (key->caption == caption)
            {
                key->Action();
                // Each key's message is delivered before the next key acts, so the digits reach
                // the overlay one by one and in order.
                key->dispatchPendingMessages();
            }
    ASSERT_TRUE(pumpUntil([&] { return b.number == 123; }));
    EXPECT_EQ(b.kind, programKind);
    EXPECT_EQ(b.display.objName, state.qn8.programBank->GETNAME(123, 0));
    const auto file = bytesOf(readAll(File()));
    ASSERT_EQ(file.size(), 96u);
    // Favourite 7 starts at byte 21: kind 0, high byte 0, low byte 123.
    EXPECT_EQ(cqstest::Bytes(file.begin() + 21, file.begin() + 24), (cqstest::Bytes{0, 0, 123}));
}

TEST_F(Favorites, AQuickPressReportsOnlyThePress)
{
    BrowserStandIn browser(state, programKind);
    auto& b = *browser.favorites.buttons[0];
    // The whole button takes the press, display included, and a press and
    // release handled before the report is delivered still report the press.
    EXPECT_EQ(b.getComponentAt(100, 50), &b);
    b.mouseDown(mouseAt(b, 100, 50));
    b.mouseUp(mouseAt(b, 100, 50));
    Deliver(b);
    EXPECT_EQ(browser.presses, 1);
    // Waits longer than the one-second hold, so a hold timer left running after the release would
    // show up as a report.
    pumpFor(1500);
    EXPECT_FALSE(browser.holds > 0);
}

// Sets the pending index and the timer by hand, then waits well past several 100 ms periods and
// the hold time. A timer that kept running would raise the press count, and a simulated click that
// was never released would count as a hold.
TEST_F(Favorites, ThePanelsTimerClicksThePendingFavouriteOnce)
{
    BrowserStandIn browser(state, programKind);
    browser.favorites.SetOneFavorite(11, programKind, 42);
    browser.favorites.pendingIndex = 11;
    browser.favorites.startTimer(100);
    ASSERT_TRUE(pumpUntil([&] { return browser.grid.selectedItem == 42; }));
    EXPECT_EQ(browser.presses, 1);
    EXPECT_TRUE(browser.favorites.buttons[11]->selected);
    pumpFor(1500);
    EXPECT_FALSE(browser.holds > 0 || browser.presses > 1);
}

TEST_F(Favorites, CloseParksThePanel)
{
    BrowserStandIn browser(state, programKind);
    browser.ShowFavorites();
    ASSERT_TRUE(browser.favorites.isVisible());
    browser.favorites.closeButton.Action();
    Deliver(browser.favorites.closeButton);
    EXPECT_FALSE(browser.favorites.isVisible());
    EXPECT_EQ(browser.favorites.getBounds(), juce::Rectangle<int>(-100, -100, 0, 0));
}
} // namespace
