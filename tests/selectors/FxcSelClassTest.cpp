/*
 * Checks the FX chain browser on the factory chain bank, from its layout and filters to the words
 * it posts. Each test opens the browser through the fixture, presses its buttons or clicks its
 * grid, and reads the outcome from the listed rows, the button lights, the display or the event
 * queue. Button messages are dispatched at once, while posted words are awaited by pumping the
 * message loop. The queue is emptied after opening, so the words a test takes come from its own
 * actions.
 */
#include "selectors/FxcSelClass.h"
#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "link/StateTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace
{
using Rect = juce::Rectangle<int>;

// The FX chain browser over the factory FX chain bank, opened as the screen
// manager opens it for a slot of a channel, at full size below the top bar.
class FxcSelTest : public statetest::StateTest
{
protected:
    // Channels count from 0, so this one appears as "Ch. 5" in the display.
    static constexpr int channel = 4;
    static constexpr int width = 992, height = 684;

    void SetUp() override
    {
        // The base has to run first, because the browser is built on the state it prepares.
        StateTest::SetUp();
        browser = std::make_unique<FxcSelClass>(*state, true);
    }

    void TearDown() override
    {
        // Destroyed before the base tears down, since the browser works on the state.
        browser.reset();
        StateTest::TearDown();
    }

    // The order matters: the grid learns its slot and channel, the list is filled, and then the
    // chain is selected in it without a report. Settling before the queue is cleared lets late
    // messages from the opening arrive, so they can't be mistaken for a test's own words.
    void open(int slot, int chain, int w = width)
    {
        browser->MakeBanks(slot);
        browser->grid->SetParams(slot, channel);
        browser->SortBank(SelectorPanel::listAll, 0);
        browser->grid->SelectItem(chain, false);
        browser->FxcShowMe(channel, slot, 16, 64, w, height, chain);
        settle();
        browser->eventQueue.clearQuick();
    }

    static void press(ZivBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.mouseUp(mouseAt(b, 5, 5));
        // Delivers the button's message immediately, so the browser has reacted by the time this
        // returns.
        b.dispatchPendingMessages();
    }

    std::vector<int> listed() const
    {
        const auto& items = browser->grid->rowItems;
        return {items.begin(), items.end()};
    }

    // Waits for at least n words but takes all that are there. A timeout fails the test without
    // stopping it and may return fewer, so callers check the size before they read a word.
    std::vector<EventWord> takeWhenPosted(int n)
    {
        EXPECT_TRUE(pumpUntil([&] { return browser->eventQueue.size() >= n; }));
        std::vector<EventWord> words(browser->eventQueue.begin(), browser->eventQueue.end());
        browser->eventQueue.clearQuick();
        return words;
    }

    DataMBHolderClass& store() { return state->qn8.fxChainBank->store; }

    std::unique_ptr<FxcSelClass> browser;
};
} // namespace

// Positions are relative to the left edge of a centred block. The content is 1010 wide, so in a
// window of 992 the edge is (992 - 1010) / 2 = -9, and the block hangs over by 9 pixels on both
// sides.
TEST_F(FxcSelTest, CentresItsContentAndPlacesEveryChild)
{
    open(SelType::insertChain, 1);
    const int x0 = (width - FxcSelClass::contentWidth) / 2;
    ASSERT_EQ(x0, -9);
    EXPECT_EQ(browser->contentX, x0);
    EXPECT_EQ(browser->getBounds(), Rect(16, 64, width, height));

    ASSERT_EQ(browser->categoryButtons.size(), 19);
    // Type buttons stand six to a row, 84 apart across and 60 down. Type 7 falls in column 1 of
    // row 1, at x0 + 454 and 360.
    for (int k = 0; k < FxcSelClass::typeCount; ++k)
    {
        SCOPED_TRACE(k);
        const auto& b = *browser->categoryButtons[k];
        EXPECT_EQ(b.caption, DataMBHolderClass::CategoryFXC(k));
        EXPECT_EQ(b.id, 100 + k);
        EXPECT_TRUE(b.showLED);
        EXPECT_EQ(b.getBounds(), Rect(x0 + 370 + 84 * (k % 6), 300 + 60 * (k / 6), 72, 36));
    }
    const auto& all = *browser->categoryButtons[FxcSelClass::allIndex];
    EXPECT_EQ(all.caption, "ALL");
    EXPECT_EQ(all.getBounds(), Rect(x0 + 370, 242, 68, 34));

    const struct
    {
        int index;
        const char* caption;
        // CLOSE is measured from the bottom of the panel, at 684 - 70 = 614 here, so it follows
        // the height while the other positions are fixed.
        Rect at;
    } functions[] = {{FxcSelClass::closeIndex, "CLOSE", {x0 + 930, height - 70, 60, 36}},
                     {FxcSelClass::selectNoneIndex, "SELECT NONE", {x0 + 370, 480, 100, 36}}};
    ASSERT_EQ(browser->functionButtons.size(), 2);
    for (const auto& f : functions)
    {
        SCOPED_TRACE(f.caption);
        EXPECT_EQ(browser->functionButtons[f.index]->caption, f.caption);
        EXPECT_EQ(browser->functionButtons[f.index]->getBounds(), f.at);
        EXPECT_FALSE(browser->functionButtons[f.index]->showLED);
    }

    const int columns[] = {786, 843, 900}, rows[] = {28, 64, 100, 136};
    ASSERT_EQ(browser->keypadButtons.size(), 14);
    // The first twelve keys fill three columns and four rows: key 7 is in column 1 of row 2, at x0
    // + 843 and 100.
    for (int j = 0; j < 12; ++j)
        EXPECT_EQ(browser->keypadButtons[j]->getBounds(), Rect(x0 + columns[j % 3], rows[j / 3], 45, 34))
            << j;
    // The two step keys are told apart by id, so the check holds whichever of them comes first in
    // the array.
    for (auto* step : {browser->keypadButtons[12], browser->keypadButtons[13]})
        EXPECT_EQ(step->getBounds(),
                  Rect(x0 + (step->id == SelectorPanel::keyNext ? 716 : 660), 136, 45, 34));

    EXPECT_EQ(browser->grid->getBounds(), Rect(x0 + 36, 36, 274, 544));
    EXPECT_EQ(browser->gridFrame, browser->grid->getBounds());
    EXPECT_EQ(browser->lcd->getBounds(), Rect(x0 + 386, 44, 212, 103));
    EXPECT_EQ(browser->lcd->lcdType, LCD_FXC);
    EXPECT_EQ(browser->knob->getBounds(), Rect(x0 + 660, 28, 120, 120));
}

// A re-layout shows the panel again with the same bounds: nothing moves, and
// CLOSE stays at the lower right instead of going back to its first place.
TEST_F(FxcSelTest, ShowingAgainMovesNothingAndKeepsTheHistory)
{
    // Set before opening, so that the browser has an editor to record as the previous panel.
    state->currentPanel = PanelId::programEditor;
    // A width of 1100 leaves room to spare, so the content starts at +45 instead of a negative
    // offset.
    open(SelType::aux1Chain, 3, 1100);
    EXPECT_EQ(state->currentPanel, PanelId::fxChainSelector);
    EXPECT_EQ(state->previousPanel, PanelId::programEditor);
    std::vector<Rect> before;
    for (auto* c : browser->getChildren()) before.push_back(c->getBounds());

    browser->FxcShowMe(channel, SelType::aux1Chain, 16, 64, 1100, height, 3);
    std::vector<Rect> after;
    for (auto* c : browser->getChildren()) after.push_back(c->getBounds());
    EXPECT_EQ(after, before);
    EXPECT_EQ(browser->functionButtons[FxcSelClass::closeIndex]->getBounds(),
              Rect((1100 - 1010) / 2 + 930, height - 70, 60, 36));
    // Closing it still returns to the editor that opened it.
    EXPECT_EQ(state->currentPanel, PanelId::fxChainSelector);
    // Recording the current panel again on the second show would put the browser itself here, and
    // closing it would lead back to the browser.
    EXPECT_EQ(state->previousPanel, PanelId::programEditor);

    browser->HideMe();
    EXPECT_FALSE(browser->shown);
    EXPECT_FALSE(browser->isVisible());
    // Hiding also moves the panel far outside the window and shrinks it, so a test that paints it
    // afterwards has to set its bounds again.
    EXPECT_EQ(browser->getBounds(), Rect(-3200, -3000, 50, 50));
}

// Each FX type lists the stored chains holding an effect of that type, each
// chain once, in bank order; ALL lists every stored chain.
TEST_F(FxcSelTest, FxTypesFilterTheFactoryChainBank)
{
    open(SelType::aux2Chain, 1);
    // Starts at 1 because chain 0 stands for no chain, and skips the numbers that hold nothing.
    std::vector<int> every;
    for (int n = 1; n < store().count; ++n)
        if (store().ItemExists(n)) every.push_back(n);
    ASSERT_GT(every.size(), 100u);
    EXPECT_EQ(listed(), every);

    std::set<int> typed;
    int typesWithChains = 0;
    // Starts at 1 because the button of type 0 filters nothing; it has a test of its own.
    for (int k = 1; k < FxcSelClass::typeCount; ++k)
    {
        const auto& button = *browser->categoryButtons[k];
        SCOPED_TRACE(button.caption);
        press(*browser->categoryButtons[k]);
        const auto list = listed();
        const auto expected = state->qn8.fxChainBank->Get_FXBoxType(button.caption);
        std::vector<int> unique;
        // The bank's answer may name a chain more than once, when several of its effects match, so
        // repeats are dropped with the first place kept.
        for (int n : expected)
            if (std::find(unique.begin(), unique.end(), n) == unique.end()) unique.push_back(n);
        EXPECT_EQ(list, unique);
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), list.size());
        for (int n : list) EXPECT_TRUE(store().ItemExists(n)) << n;
        typed.insert(list.begin(), list.end());
        typesWithChains += list.empty() ? 0 : 1;
        // The type lights alone; the plain listing kept is still ALL.
        for (int i = 0; i < browser->categoryButtons.size(); ++i)
            EXPECT_EQ(browser->categoryButtons[i]->value, i == k) << i;
        // A type filter doesn't replace the sort mode, which still names the last plain listing.
        EXPECT_EQ(browser->sortMode, SelectorPanel::listAll);
    }
    EXPECT_GE(typesWithChains, 10);
    EXPECT_LE(typed.size(), every.size());

    const auto reverbs = state->qn8.fxChainBank->Get_FXBoxType("Reverb");
    ASSERT_FALSE(reverbs.isEmpty());
    press(*browser->categoryButtons[FxcSelClass::allIndex]);
    EXPECT_EQ(listed(), every);
    EXPECT_TRUE(browser->categoryButtons[FxcSelClass::allIndex]->value);
}

// Type 3 is chosen first, so there is a filtered list and a light to lose; pressing the empty
// button must leave both in place.
TEST_F(FxcSelTest, TheEmptyTypeButtonChangesNothing)
{
    open(SelType::insertChain, 1);
    press(*browser->categoryButtons[3]);
    const auto list = listed();
    press(*browser->categoryButtons[0]);
    settle();
    EXPECT_EQ(listed(), list);
    EXPECT_TRUE(browser->categoryButtons[3]->value);
    EXPECT_FALSE(browser->categoryButtons[0]->value);
}

TEST_F(FxcSelTest, AnFxTypeWithoutChainsListsNothing)
{
    // A bank whose only chain holds no effect box of any type.
    auto& bank = *state->qn8.fxChainBank;
    // Removes every chain but the first, so that some type is likely to have no match.
    for (int n = 2; n < bank.store.count; ++n) bank.store.RemoveItem(n);
    // The store was changed directly, without the bank's own methods, so its sorted mark is taken
    // down before the browser lists anything.
    bank.sorted = false;
    open(SelType::insertChain, 1);
    for (int k = 1; k < FxcSelClass::typeCount; ++k)
    {
        // Looks for the first type without a chain, tests that one and returns. The skip below is
        // reached if chain 1 happens to satisfy every type.
        if (!bank.Get_FXBoxType(DataMBHolderClass::CategoryFXC(k)).isEmpty()) continue;
        press(*browser->categoryButtons[k]);
        EXPECT_TRUE(listed().empty()) << k;
        EXPECT_EQ(browser->grid->rows, 0);
        return;
    }
    GTEST_SKIP() << "chain 1 holds an effect of every type";
}

// SELECT NONE chooses chain 0 for the slot while the list keeps its highlight.
TEST_F(FxcSelTest, SelectNoneChoosesNoChainAndKeepsTheHighlight)
{
    open(SelType::aux1Chain, 12);
    ASSERT_EQ(browser->grid->selectedItem, 12);
    press(*browser->functionButtons[FxcSelClass::selectNoneIndex]);
    const auto words = takeWhenPosted(1);
    ASSERT_EQ(words.size(), 1u);
    // The word carries the slot twice, then the channel, and 0 as the chain.
    EXPECT_EQ(words[0],
              MakeEventWord(EventCodes::selected, SelType::aux1Chain, SelType::aux1Chain, channel, 0));
    EXPECT_EQ(browser->grid->selectedItem, 12);
}

TEST_F(FxcSelTest, ChoicesCloseAndKeysLeaveAsWords)
{
    open(SelType::aux2Chain, 1);
    // A clicked row: the grid's 7 carries the slot, the channel and the chain.
    auto& grid = *browser->grid;
    const int third = grid.ItemAt(2);
    // Rows are 34 high, so y = 2 * 34 + 10 = 78 lies within the third row, whose index is 2.
    grid.mouseDown(mouseAt(grid, 60, 2 * 34 + 10));
    grid.mouseUp(mouseAt(grid, 60, 2 * 34 + 10));
    auto words = takeWhenPosted(1);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.back(),
              MakeEventWord(EventCodes::selected, SelType::aux2Chain, SelType::aux2Chain, channel, third));

    // A typed number and Enter: every chain listed, the number chosen.
    for (int id : {2, 5, SelectorPanel::keyEnter})
        for (auto* b : browser->keypadButtons)
            if (b->id == id) press(*b);
    // The digits 2 and 5 combine to chain 25 on Enter; the last word is read because others may
    // have been posted before it.
    words = takeWhenPosted(1);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(EventValue(words.back()), 25);
    EXPECT_EQ(EventCode(words.back()), EventCodes::selected);
    EXPECT_EQ(browser->sortMode, SelectorPanel::listAll);

    press(*browser->functionButtons[FxcSelClass::closeIndex]);
    words = takeWhenPosted(1);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0], MakeEventWord(EventCodes::close, 0, 0, 0, 0));
}

// The three updates differ in one respect each: the first matches the shown channel and slot, the
// second has another slot and the third another channel. The chain number is stored every time,
// but the display follows the first alone.
TEST_F(FxcSelTest, TheDisplayShowsTheChainOfTheShownSlotOnly)
{
    open(SelType::insertChain, 7);
    const struct
    {
        int channel, slot, chain;
        bool shown;
    } cases[] = {{channel, SelType::insertChain, 9, true},
                 {channel, SelType::aux1Chain, 10, false},
                 {channel + 1, SelType::insertChain, 11, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chain);
        browser->UpdateMe(c.channel, c.slot, c.chain);
        EXPECT_EQ(browser->chain, c.chain);
        if (!c.shown) continue;
        EXPECT_EQ(browser->lcd->number, c.chain);
        EXPECT_EQ(browser->lcd->objName, store().GetObjName(c.chain));
        EXPECT_EQ(browser->lcd->line2, "Ch. 5 Insert");
    }
    // Still 9 after the updates with 10 and 11, so an update for another slot or channel neither
    // changes nor clears the display.
    EXPECT_EQ(browser->lcd->number, 9);

    // The line adds 1 to the channel, so 0 reads "Ch. 1" and 15 reads "Ch. 16". A selector type
    // that is no chain slot gives an empty line.
    EXPECT_EQ(FxcSelClass::SlotLine(0, SelType::aux1Chain), "Ch. 1 AUX 1");
    EXPECT_EQ(FxcSelClass::SlotLine(15, SelType::aux2Chain), "Ch. 16 AUX 2");
    EXPECT_EQ(FxcSelClass::SlotLine(3, SelType::programs), "");
}

TEST_F(FxcSelTest, PaintsOnlyWhileShown)
{
    open(SelType::insertChain, 1);
    const auto shown = snapshot(*browser);
    // This point lies at the lower left, beside and below the grid, which starts at x = 27 and
    // ends at y = 580, so the panel's own background shows there.
    EXPECT_EQ(shown.getPixelAt(2, 670), juce::Colour(0xff191919));
    browser->HideMe();
    // Gives the hidden panel its full size back, because the parked one is 50 x 50 and has no such
    // point. The transparent pixel then shows that painting was skipped.
    browser->setBounds(0, 0, width, height);
    const auto hidden = snapshot(*browser);
    EXPECT_EQ(hidden.getPixelAt(2, 670).getAlpha(), 0);
}
