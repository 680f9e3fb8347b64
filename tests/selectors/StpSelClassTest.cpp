/*
 * Drives the setup browser with presses on its buttons, list, knob and favourites, and checks its
 * layout and the words it queues for the screen manager. Each test starts with every setup listed
 * on channel 3. take() delivers pending messages, unpacks the queued words into five plain fields
 * and empties the queue, so tests also call it to drop words from their preparation. A setup
 * chosen by number, step or favourite gives two words, code 14 and then code 7, while a click on a
 * row gives code 7 alone.
 */
#include "selectors/StpSelClass.h"
#include "base/PanelId.h"
#include "link/StateTestSupport.h"
#include "selectors/FavBut.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Used only to fill the setup store; the browser's own words carry selector type 14 instead.
constexpr int setupType = 155;

// A queued word taken apart, so that whole sequences can be compared with == and a mismatch can be
// read field by field.
struct Word
{
    int code, id, group, sub, value;
    bool operator==(const Word&) const = default;
};

// Found by GoogleTest through argument-dependent lookup, so failures print the fields instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Word& w)
{
    return os << "{" << w.code << ", " << w.id << ", " << w.group << ", " << w.sub << ", " << w.value << "}";
}

// The browser as the screen manager shows it: the grid on channel 3, every
// setup listed, placed in the main area.
class StpSelClassTest : public statetest::StateTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because make() builds the browser on the state; TearDown runs
        // the other way round.
        StateTest::SetUp();
        make();
    }
    void TearDown() override
    {
        browser.reset();
        StateTest::TearDown();
    }

    void make()
    {
        browser = std::make_unique<StpSelClass>(*state);
        // The 14 comes back as id and group of the words that choose a setup, and the channel as
        // their sub field. Both have to be set before a test chooses anything.
        browser->grid->SetParams(14, channel);
        browser->SortBank(4, 0);
        browser->StpShowMe(16, 64, 992, 704);
    }

    // The words the browser posted, as the screen manager takes them.
    std::vector<Word> take()
    {
        // Gestures reach the browser as asynchronous messages, so its queue is complete only after
        // these have been delivered.
        settle();
        std::vector<Word> words;
        for (auto w : browser->eventQueue)
            words.push_back({EventCode(w), EventId(w), EventGroup(w), EventSub(w), EventValue(w)});
        browser->eventQueue.clearQuick();
        return words;
    }

    // A press, delivered: presses before a delivery would come as one message.
    void press(ZivBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.mouseUp(mouseAt(b, 5, 5));
        settle();
    }
    // Looks the key up by id, since ids and positions differ: 0 is at index 10, Clear has id 99
    // and Enter 100. An unknown id fails the test without stopping it.
    void key(int id)
    {
        for (auto* b : browser->keypadButtons)
            if (b->id == id) return press(*b);
        ADD_FAILURE() << "no key " << id;
    }

    std::vector<int> listed() const
    {
        // Only the first `rows` entries count as listed.
        return {browser->grid->rowItems.begin(), browser->grid->rowItems.begin() + browser->grid->rows};
    }
    // Asks the store directly for the numbers the grid should show: (1, 0) is the factory bank,
    // (1, 1) the user bank and (4, 0) everything.
    std::vector<int> bank(int mode, int value) const
    {
        const auto numbers = state->qn8.setupBank->store.PopulateBanks(mode, value);
        return {numbers.begin(), numbers.end()};
    }

    // The USER bank holding setups from 1025: three slots filled with the
    // factory setups 1 to 3, among the factory bank's first ten.
    void withUserSetups()
    {
        auto& store = state->qn8.setupBank->store;
        // The setups are copied out before fillBank rewrites the store they come from. The user
        // numbers are 1026, 1028 and 1030, so the gaps between them show whether a list skips
        // empty slots.
        std::map<int, std::string> items;
        for (int n = 1; n <= 10; ++n) items[n] = stringOf(store.GetItem(n));
        for (int n = 1; n <= 3; ++n) items[1024 + 2 * n] = stringOf(store.GetItem(n));
        statetest::fillBank(store, setupType, 1030, items);
    }

    static constexpr int channel = 3;
    std::unique_ptr<StpSelClass> browser;
};
} // namespace

TEST_F(StpSelClassTest, EveryPartStandsWhereTheLayoutPutsIt)
{
    struct Button
    {
        const juce::OwnedArray<ZivBut>& group;
        int index;
        const char* caption;
        int id;
        juce::Rectangle<int> bounds;
        bool led;
    };
    // Positions are relative to the browser. The twelve numbered and named keys stand three to a
    // row, 60 apart across and 36 down: index 5 is column 2 of row 1, so x = 779 + 120 = 899 and y
    // = 17 + 36 = 53.
    const Button buttons[] = {
        {browser->functionButtons, 0, "EDIT", 0, {280, 136, 60, 36}, false},
        {browser->functionButtons, 1, "FAVORITES", 0, {40, 590, 100, 36}, false},
        {browser->bankButtons, 0, "FACTORY", 0, {280, 50, 60, 34}, true},
        {browser->bankButtons, 1, "USER", 1, {280, 90, 60, 34}, true},
        {browser->bankButtons, 2, "ALL", 200, {280, 10, 60, 34}, true},
        {browser->keypadButtons, 0, "1", 1, {779, 17, 48, 34}, false},
        {browser->keypadButtons, 5, "6", 6, {899, 53, 48, 34}, false},
        {browser->keypadButtons, 9, "Clear", 99, {779, 125, 48, 34}, false},
        {browser->keypadButtons, 10, "0", 0, {839, 125, 48, 34}, false},
        {browser->keypadButtons, 11, "Enter", 100, {899, 125, 48, 34}, false},
        {browser->keypadButtons, 12, "", 201, {709, 125, 48, 34}, false},
        {browser->keypadButtons, 13, "", 200, {653, 125, 48, 34}, false},
    };
    for (const auto& b : buttons)
    {
        const auto& button = *b.group[b.index];
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(button.caption, b.caption);
        EXPECT_EQ(button.id, b.id);
        EXPECT_EQ(button.getBounds(), b.bounds);
        EXPECT_EQ(button.showLED, b.led);
        EXPECT_EQ(button.textColour, 0xffffffffu);
        EXPECT_TRUE(button.isVisible());
    }
    // The table checks seven of the keys; the count makes sure that none is missing or doubled
    // among the rest.
    EXPECT_EQ(browser->keypadButtons.size(), 14);
    // A height of 544 holds exactly sixteen rows of 34.
    EXPECT_EQ(browser->grid->getBounds(), juce::Rectangle<int>(24, 24, 240, 544));
    EXPECT_EQ(browser->grid->scrollX, 210);
    EXPECT_EQ(&browser->grid->holder, &state->qn8.setupBank->store);
    EXPECT_EQ(browser->gridFrame, juce::Rectangle<int>(24, 24, 240, 544));
    EXPECT_EQ(browser->lcd->getBounds(), juce::Rectangle<int>(350, 16, 280, 150));
    EXPECT_EQ(browser->lcd->lcdType, LCD_MLT);
    EXPECT_EQ(browser->lcdPosition, juce::Point<int>(350, 16));
    EXPECT_EQ(browser->knob->getBounds(), juce::Rectangle<int>(653, 17, 120, 120));
    EXPECT_EQ(browser->zones->getBounds(), juce::Rectangle<int>(310, 174, 594, 460));
    EXPECT_TRUE(browser->zones->isVisible());
    EXPECT_FALSE(browser->zones->selectMode);
    EXPECT_EQ(browser->selType, 14);
}

TEST_F(StpSelClassTest, TheBankButtonsListTheirBanksAndLightAlone)
{
    withUserSetups();
    struct Case
    {
        int index;
        std::vector<int> numbers;
    };
    // The expected lists are read before any button is pressed. The factory bank comes round again
    // at the end, to show that leaving ALL works as well as entering it.
    const Case cases[] = {
        {0, bank(1, 0)},
        {1, bank(1, 1)},
        {2, bank(4, 0)},
        {0, bank(1, 0)},
    };
    // Without these two checks, a failed fill could let an empty list match an empty expectation.
    ASSERT_EQ(bank(1, 1), (std::vector<int>{1026, 1028, 1030}));
    ASSERT_EQ(bank(1, 0).size(), 10u);
    for (const auto& c : cases)
    {
        press(*browser->bankButtons[c.index]);
        settle();
        EXPECT_EQ(listed(), c.numbers) << c.index;
        // Exactly one lamp may be lit: the button pressed gains its own and the other two lose
        // theirs.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(browser->bankButtons[i]->value, i == c.index);
        EXPECT_EQ(browser->currentBank, c.index);
    }
    EXPECT_TRUE(take().empty()) << "listing chooses nothing";
}

TEST_F(StpSelClassTest, AClickOnARowChoosesItsSetupForTheGridsChannel)
{
    const auto all = listed();
    ASSERT_GT(all.size(), 3u);
    auto& grid = *browser->grid;
    // y = 2 * 34 + 5 = 73 lies in the third row, index 2, which is why all[2] is expected.
    grid.mouseDown(mouseAt(grid, 100, 2 * 34 + 5));
    grid.mouseUp(mouseAt(grid, 100, 2 * 34 + 5));
    EXPECT_EQ(take(), (std::vector<Word>{{7, 14, 14, channel, all[2]}}));
    // The browser has to empty the grid's own queue after passing the choice on, or the same click
    // could be handled twice.
    EXPECT_TRUE(grid.events.isEmpty());
}

TEST_F(StpSelClassTest, TheKeypadChoosesATypedNumberFromEveryListedSetup)
{
    // Starts from the factory list so that the sortMode check below means something: choosing by
    // number must switch back to listing everything.
    press(*browser->bankButtons[StpSelClass::factoryIndex]);
    for (int d : {1, 2}) key(d);
    EXPECT_EQ(browser->lcd->insertNum, 12);
    key(StpSelClass::keyEnter);
    EXPECT_EQ(take(), (std::vector<Word>{{14, 14, 14, channel, 12}, {7, 14, 14, channel, 12}}));
    EXPECT_EQ(browser->sortMode, 4);

    // Clear drops the typed number; a number not listed chooses nothing.
    for (int d : {9, 9, 9}) key(d);
    key(StpSelClass::keyClear);
    EXPECT_FALSE(browser->lcd->insertMode);
    // The first four digits make 2000 and the 7 is dropped. No setup 2000 is listed, so Enter
    // posts neither of the two words.
    for (int d : {2, 0, 0, 0, 7}) key(d);
    EXPECT_EQ(browser->lcd->insertNum, 2000) << "a fifth digit is ignored";
    key(StpSelClass::keyEnter);
    EXPECT_TRUE(take().empty());
}

TEST_F(StpSelClassTest, TheStepButtonsAndTheKnobStepTheList)
{
    const auto all = listed();
    // A quiet selection at index 4 gives the steps a known start, away from both ends of the list;
    // take() then drops whatever is queued.
    browser->grid->SelectItem(all[4], false);
    take();
    key(StpSelClass::keyNext);
    EXPECT_EQ(take(), (std::vector<Word>{{14, 14, 14, channel, all[5]}, {7, 14, 14, channel, all[5]}}));
    key(StpSelClass::keyPrevious);
    key(StpSelClass::keyPrevious);
    // Two steps back from index 5 pass through 4 to 3, and each posts its own pair of words, so
    // steps are not merged.
    EXPECT_EQ(take(), (std::vector<Word>{{14, 14, 14, channel, all[4]},
                                         {7, 14, 14, channel, all[4]},
                                         {14, 14, 14, channel, all[3]},
                                         {7, 14, 14, channel, all[3]}}));
    auto& knob = *browser->knob;
    knob.mouseWheelMove(mouseAt(knob, 60, 60), wheelStep(-1.0f));
    settle();
    // The direction is read from the knob instead of being assumed. From index 3, a direction of 1
    // expects all[4] and one of -1 expects all[2].
    const int step = knob.direction;
    const auto words = take();
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1], (Word{7, 14, 14, channel, all[static_cast<size_t>(3 + step)]}));
}

TEST_F(StpSelClassTest, EditAsksForTheSetupEditorAlways)
{
    press(*browser->functionButtons[StpSelClass::editIndex]);
    // The word names no setup: its value is 0, and its id is 0 too, unlike the words that choose
    // one. The channel is still carried.
    EXPECT_EQ(take(), (std::vector<Word>{{15, 0, 14, channel, 0}}));
}

TEST_F(StpSelClassTest, ShowingRecordsNothingAndRestoringRecordsTheBrowser)
{
    state->currentPanel = PanelId::mixer;
    state->previousPanel = 0;
    // Unlike the object selectors' ShowMe, this show must leave both panel numbers alone; the
    // caller does the recording.
    browser->StpShowMe(16, 64, 992, 704);
    EXPECT_EQ(state->currentPanel, PanelId::mixer);
    EXPECT_EQ(state->previousPanel, 0);
    EXPECT_TRUE(browser->shown);
    EXPECT_TRUE(browser->isAlwaysOnTop());
    EXPECT_EQ(browser->getBounds(), juce::Rectangle<int>(16, 64, 992, 704));

    browser->HideMe();
    EXPECT_FALSE(browser->shown);
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(browser->getBounds(), juce::Rectangle<int>(-3800, -3000, 50, 50));
    // Restoring does record: the mixer, still current, moves to previousPanel and the setup
    // browser takes its place. The bounds come from the last show, not from the parked position.
    browser->RestoreMe();
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->getBounds(), juce::Rectangle<int>(16, 64, 992, 704));
    EXPECT_EQ(state->currentPanel, PanelId::setupSelector);
    EXPECT_EQ(state->previousPanel, PanelId::mixer);
}

TEST_F(StpSelClassTest, UpdateMeShowsTheSetupAndTheZonesOfTheEditBuffer)
{
    auto& store = state->qn8.setupBank->store;
    juce::MemoryBlock unused;
    // The zones are drawn from the edit buffer, not from the store, so the setup has to be loaded
    // there before UpdateMe for both halves to show setup 5.
    state->EDIT_Setup_Load(5, unused);
    browser->UpdateMe(5);
    EXPECT_EQ(browser->lcd->number, 5);
    EXPECT_EQ(browser->lcd->objName, store.GetObjName(5));
    EXPECT_EQ(browser->lcd->mainCat, store.GetObjCat_M(5));
    EXPECT_EQ(browser->lcd->subCat, store.GetObjCat_S(5));
    auto& setup = *state->qn8.multiEdit;
    EXPECT_EQ(browser->zones->zoneCount, setup.read_ZONE_COUNT());
    EXPECT_EQ(browser->zones->programBoxes[0]->value, setup.Zone(0).read_ZONE_Common_Program());

    // Only the number changes: the overview still shows the edit buffer.
    setup.write_ZONE_COUNT(2);
    browser->UpdateMe(6);
    EXPECT_EQ(browser->lcd->number, 6);
    EXPECT_EQ(browser->zones->zoneCount, 2);
    EXPECT_FALSE(browser->zones->programBoxes[2]->isVisible());
}

TEST_F(StpSelClassTest, SelectUserItemChoosesTheSetupAndShowsItInTheUserList)
{
    withUserSetups();
    // Called with every setup listed, so the method itself has to switch to the USER bank and
    // light its button. There 1028 is the second of three, hence selIndex 1.
    browser->SelectUserItem(1028);
    EXPECT_EQ(take(), (std::vector<Word>{{14, 14, 14, channel, 1028}, {7, 14, 14, channel, 1028}}));
    EXPECT_EQ(listed(), (std::vector<int>{1026, 1028, 1030}));
    EXPECT_EQ(browser->grid->selIndex, 1);
    EXPECT_TRUE(browser->bankButtons[StpSelClass::userIndex]->value);
}

TEST_F(StpSelClassTest, TheBrowserPaintsOnlyWhileShown)
{
    const auto shownShot = snapshot(*browser);
    browser->HideMe();
    // Hiding shrinks the browser to 50 by 50, where the pixel at y = 300 would not exist.
    // Restoring the size alone, without showing, leaves the shown state as the only difference
    // between the pictures.
    browser->setBounds(0, 0, 992, 704);
    const auto hiddenShot = snapshot(*browser);
    // The rack panel's frame lies in the top-left corner, drawn only on show.
    EXPECT_NE(shownShot.getPixelAt(3, 300), hiddenShot.getPixelAt(3, 300));
}

TEST_F(StpSelClassTest, FavoritesOpensTheSetupFavouritesOverTheBrowserAndCloseParksThem)
{
    // The favourites panel is made on first use, so a browser that never opens it has none.
    EXPECT_EQ(browser->favorites, nullptr);
    press(*browser->functionButtons[StpSelClass::favoritesIndex]);
    ASSERT_NE(browser->favorites, nullptr);
    auto& panel = *browser->favorites;
    EXPECT_EQ(panel.mode, FavoriteCont::multiMode);
    EXPECT_EQ(panel.getBounds(), browser->getLocalBounds());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.assignKnob->caption, "Multi Assign");
    press(panel.closeButton);
    EXPECT_FALSE(panel.isVisible());
    // Closing only hides and parks the panel, so the browser keeps owning it and its contents.
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(-100, -100, 0, 0));
    // The panel is kept for the next time.
    press(*browser->functionButtons[StpSelClass::favoritesIndex]);
    EXPECT_EQ(browser->favorites.get(), &panel);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(take().empty());
}

TEST_F(StpSelClassTest, AFavouritePressedRecallsItsSetupHereOrItsProgramThroughTheScreenManager)
{
    browser->ShowFavorites();
    auto& panel = *browser->favorites;
    panel.SetOneFavorite(2, FavoriteCont::multiMode, 12);
    panel.SetOneFavorite(5, FavoriteCont::programMode, 300);
    // Narrows the list first, so the recall has to bring back the full one; the words from this
    // are then dropped.
    press(*browser->bankButtons[StpSelClass::factoryIndex]);
    take();
    const auto tap = [&](int n)
    {
        auto& b = *panel.buttons[n];
        b.mouseDown(mouseAt(b, 100, 50));
        b.mouseUp(mouseAt(b, 100, 50));
        settle();
    };
    // Collects every lit favourite, so comparing with a single index also proves that the earlier
    // one went out.
    const auto selected = [&]
    {
        std::vector<int> lit;
        for (int n = 0; n < FavoriteCont::count; ++n)
            if (panel.buttons[n]->selected) lit.push_back(n);
        return lit;
    };

    tap(2);
    EXPECT_EQ(take(), (std::vector<Word>{{14, 14, 14, channel, 12}, {7, 14, 14, channel, 12}}));
    EXPECT_EQ(browser->sortMode, 4);
    EXPECT_EQ(listed(), bank(4, 0));
    EXPECT_EQ(selected(), std::vector<int>{2});

    // A program: the screen manager recalls it in the program browser.
    tap(5);
    // The id holds the favourite's index, 5, and the value its program number, 300. The browser
    // chooses nothing itself, so the highlight stays on favourite 2.
    EXPECT_EQ(take(), (std::vector<Word>{{24, 5, 14, channel, 300}}));
    EXPECT_EQ(selected(), std::vector<int>{2});

    // An empty favourite is only drawn selected.
    tap(7);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(selected(), std::vector<int>{7});
}

TEST_F(StpSelClassTest, AFavouriteHeldASecondAsksForTheAssignmentWhoseNumberItTakes)
{
    browser->ShowFavorites();
    auto& panel = *browser->favorites;
    auto& held = *panel.buttons[4];
    held.mouseDown(mouseAt(held, 100, 50));
    // The button must report the hold before it is released; letting go earlier would make this an
    // ordinary tap.
    ASSERT_TRUE(pumpUntil([&] { return held.clickCode == FavBut::heldCode; }, 5000));
    held.mouseUp(mouseAt(held, 100, 50));
    settle();
    // The press came first: the empty favourite was drawn selected, then the hold cleared it.
    EXPECT_EQ(take(), (std::vector<Word>{{19, 0, 14, channel, 0}}));
    // The knob takes the favourite's index as its id, which is how the value entered later finds
    // its way to favourite 4.
    EXPECT_EQ(panel.assignKnob->id, 4);
    EXPECT_FALSE(held.selected);

    // The value entry sets the knob: its word is kept and the favourite
    // stored; no setup is chosen.
    panel.assignKnob->setValue(17, true, false);
    settle();
    const auto words = take();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].code, 17);
    EXPECT_EQ(words[0].value, 17);
    EXPECT_EQ(held.number, 17);
    EXPECT_EQ(held.kind, FavoriteCont::multiMode);
    // The browser moves the word to its own queue and empties the knob's, so a later change does
    // not deliver it again.
    EXPECT_TRUE(panel.assignKnob->eventQueue.isEmpty());
}
