/*
 * Runs five selectors that list a bank, and one that lists nothing, against the fixture's state. A
 * table gives each listing kind its factory, its expected type and panel numbers and the store it
 * must read, so two tests can loop over all five with the same checks. The fixture holds one panel
 * at a time; open() brings it on screen and then empties its queue, so words read later come from
 * the gesture under test. Button presses are delivered at once, but the panel's own words are
 * waited for.
 */
#include "selectors/ObjSelClass.h"
#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "link/StateTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
using Rect = juce::Rectangle<int>;

// The five object selectors over a bank, each by its own class, and the
// algorithm selector, which lists nothing.
struct Kind
{
    const char* name;
    // The signature is the same for each class, so the table can hold them side by side; the
    // caller owns the panel returned.
    std::function<std::unique_ptr<ObjSelClass>(MidiCntrState&)> make;
    int selType, panelId;
    // Gives the address of the store inside the state, so a test can check that the grid refers to
    // that very object and not to a copy or another bank.
    std::function<DataMBHolderClass*(QN8Class&)> holder;
    // Measured across from the left edge of the centred content and down from the panel's top: key
    // maps expect the display at x0 + 160, songs at x0 + 116.
    juce::Point<int> lcdAt;
};

template <typename Panel> std::unique_ptr<ObjSelClass> Make(MidiCntrState& s)
{
    return std::make_unique<Panel>(s);
}

const Kind listingKinds[] = {
    {"key maps", Make<KmpSelClass>, 133, 118, [](QN8Class& q) { return &q.keyMapBank.store; }, {160, 44}},
    {"intonation tables",
     Make<PatInSelClass>,
     103,
     119,
     [](QN8Class& q) { return &q.intervalBank.store; },
     {160, 44}},
    {"songs", Make<SngSelClass>, 112, 124, [](QN8Class& q) { return &q.songBank.store; }, {116, 30}},
    {"velocity patterns",
     Make<PatVlSelClass>,
     164,
     121,
     [](QN8Class& q) { return &q.velocityBank.store; },
     {160, 44}},
    {"shift patterns",
     Make<PatShSelClass>,
     163,
     120,
     [](QN8Class& q) { return &q.shiftBank.store; },
     {160, 44}},
};

class ObjSelTest : public statetest::StateTest
{
protected:
    // Handed to the grid in open() and expected back in the sub field of the word that a clicked
    // row posts.
    static constexpr int channel = 6;
    static constexpr int width = 992, height = 642;

    void TearDown() override
    {
        // The panel was built on the fixture's state, so it has to go before the base class tears
        // down.
        panel.reset();
        StateTest::TearDown();
    }

    // As the screen manager shows one: list made anew, every object listed,
    // the item selected quietly, shown in the selector area.
    void open(int item)
    {
        // This must come first: it replaces the grid, and parameters, listing or selection set
        // earlier would go with the old one.
        panel->MakeBanks();
        // The algorithm selector has no grid and goes straight to being shown.
        if (panel->grid != nullptr)
        {
            panel->grid->SetParams(panel->selType, channel);
            panel->SortBank(SelectorPanel::listAll, 0);
            panel->grid->SelectItem(item, false);
        }
        panel->ShowMe(16, 126, width, height);
        // Pending messages are delivered before the queue is cleared; in the other order a late
        // word from the show could turn up among the test's own.
        settle();
        panel->eventQueue.clearQuick();
    }

    static void press(ZivBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.mouseUp(mouseAt(b, 5, 5));
        // Delivers the button's change message synchronously, so the press has taken effect when
        // this returns and the caller can check the list without pumping.
        b.dispatchPendingMessages();
    }

    std::vector<int> listed() const
    {
        const auto& items = panel->grid->rowItems;
        return {items.begin(), items.end()};
    }

    // Works out the expected list from the store itself. Both ends are inclusive, but the walk
    // also stops at the store's count, so a limit of 1024 is fine for a smaller bank. Starting
    // from 1 leaves out object 0, as the ALL list does; the bank list is compared from 0.
    static std::vector<int> stored(const DataMBHolderClass& holder, int from, int to)
    {
        std::vector<int> v;
        for (int n = from; n <= to && n < holder.count; ++n)
            if (holder.ItemExists(n)) v.push_back(n);
        return v;
    }

    // Waits for at least n words, then takes whatever is queued. A timeout records a failure but
    // still returns, perhaps with nothing, so callers assert on the result before reading it.
    std::vector<EventWord> takeWhenPosted(int n)
    {
        EXPECT_TRUE(pumpUntil([&] { return panel->eventQueue.size() >= n; }));
        std::vector<EventWord> words(panel->eventQueue.begin(), panel->eventQueue.end());
        panel->eventQueue.clearQuick();
        return words;
    }

    // Every child's bounds, in an order that does not depend on the children's.
    std::vector<std::tuple<int, int, int, int>> places() const
    {
        std::vector<std::tuple<int, int, int, int>> v;
        for (auto* c : panel->getChildren())
            v.emplace_back(c->getX(), c->getY(), c->getWidth(), c->getHeight());
        std::sort(v.begin(), v.end());
        return v;
    }

    std::unique_ptr<ObjSelClass> panel;
};
} // namespace

// Each selector lists its own bank whole, then by bank 0 (up to 1024), and a
// clicked row leaves as a word of its kind with the object's number.
TEST_F(ObjSelTest, EachSelectorListsItsBankAndReportsItsChoice)
{
    for (const auto& k : listingKinds)
    {
        SCOPED_TRACE(k.name);
        auto& holder = *k.holder(state->qn8);
        // An object numbered above 1024, listed only under ALL.
        juce::MemoryBlock name(20, true);
        name.copyFrom("Own Object", 0, 10);
        const int high = holder.count - 1;
        // The highest slot is written only if it lies above 1024; the && keeps a smaller bank
        // untouched. If the store refuses the item, the check that depends on it is skipped as
        // well.
        const bool haveHigh = high > 1024 && holder.SetItemWithName(high, juce::MemoryBlock(8, true), name);

        panel = k.make(*state);
        // Gives the show a known panel to move into previousPanel.
        state->currentPanel = PanelId::mixer;
        open(1);
        EXPECT_EQ(panel->selType, k.selType);
        EXPECT_EQ(state->currentPanel, k.panelId);
        EXPECT_EQ(state->previousPanel, PanelId::mixer);
        ASSERT_NE(panel->grid, nullptr);
        EXPECT_EQ(&panel->grid->holder, &holder);
        const auto all = stored(holder, 1, holder.count);
        EXPECT_EQ(listed(), all);
        if (all.empty())
        {
            // No factory objects of this kind (songs): an empty list, no choice.
            EXPECT_EQ(panel->grid->rows, 0);
            panel.reset();
            continue;
        }

        press(*panel->bankButtons[ObjSelClass::bankIndex]);
        EXPECT_EQ(listed(), stored(holder, 0, 1024));
        EXPECT_TRUE(panel->bankButtons[ObjSelClass::bankIndex]->value);
        EXPECT_FALSE(panel->allButton->value);
        if (haveHigh)
        {
            const auto low = listed();
            EXPECT_EQ(std::count(low.begin(), low.end(), high), 0);
        }
        press(*panel->allButton);
        EXPECT_EQ(listed(), all);
        EXPECT_TRUE(panel->allButton->value);
        EXPECT_FALSE(panel->bankButtons[ObjSelClass::bankIndex]->value);

        auto& grid = *panel->grid;
        const int second = grid.ItemAt(1);
        // Rows are 34 high, so y = 44 falls in the second row, the one ItemAt(1) names. Its number
        // is read before the click.
        grid.mouseDown(mouseAt(grid, 60, 34 + 10));
        grid.mouseUp(mouseAt(grid, 60, 34 + 10));
        const auto words = takeWhenPosted(1);
        ASSERT_FALSE(words.empty());
        // Only the last word is compared, so others may precede it. The selector's type fills both
        // the id and the group field.
        EXPECT_EQ(words.back(), MakeEventWord(EventCodes::selected, k.selType, k.selType, channel, second));
        panel.reset();
    }
}

// The bank builder runs on every show; the buttons are made once.
TEST_F(ObjSelTest, RepeatedShowsMakeTheBankButtonsOnceAndPlaceEveryChildAlike)
{
    for (const auto& k : listingKinds)
    {
        SCOPED_TRACE(k.name);
        panel = k.make(*state);
        open(2);
        // The layout after the first show is the reference for the later ones. Hidden children are
        // included, so a child left over from a repeated show would make the lists differ.
        const auto first = places();
        // Watched rather than compared by address: the allocator may give
        // the new grid the place of the one just deleted.
        juce::Component::SafePointer<ZivGrid> grid(panel->grid.get());
        open(3);
        open(3);
        // The safe pointer turns null when its component is deleted, which shows that the old grid
        // is really gone.
        EXPECT_EQ(grid.getComponent(), nullptr);
        ASSERT_NE(panel->grid, nullptr);
        ASSERT_EQ(panel->bankButtons.size(), 2);
        int visibleAll = 0;
        // Searches all children rather than bankButtons, so a second ALL button that no array
        // holds would be counted too.
        for (auto* c : panel->getChildren())
            if (auto* b = dynamic_cast<ZivBut*>(c); b != nullptr && b->caption == "ALL" && b->isVisible())
                ++visibleAll;
        EXPECT_EQ(visibleAll, 1);
        EXPECT_EQ(places(), first);

        const int x0 = (width - ObjSelClass::contentWidth) / 2;
        EXPECT_EQ(panel->contentX, x0);
        EXPECT_EQ(panel->grid->getBounds(), Rect(x0 + 30, 132, 274, 476));
        EXPECT_EQ(panel->lcd->getPosition(), juce::Point<int>(x0 + k.lcdAt.x, k.lcdAt.y));
        EXPECT_TRUE(panel->lcd->isVisible());
        EXPECT_EQ(panel->knob->getBounds(), Rect(x0 + 654, 30, 120, 120));
        EXPECT_EQ(panel->bankButtons[ObjSelClass::bankIndex]->getBounds(), Rect(x0 + 426, 28, 54, 34));
        EXPECT_EQ(panel->allButton->getBounds(), Rect(x0 + 370, 136, 54, 34));
        EXPECT_EQ(panel->functionButtons[ObjSelClass::okIndex]->getBounds(), Rect(x0 + 820, 518, 60, 20));
        EXPECT_EQ(panel->functionButtons[ObjSelClass::editIndex]->getBounds(), Rect(x0 + 36, 44, 60, 20));
        EXPECT_EQ(panel->keypadButtons[0]->getBounds(), Rect(x0 + 784, 28, 44, 34));
        EXPECT_EQ(panel->keypadButtons[11]->getBounds(), Rect(x0 + 876, 136, 44, 34));
        panel.reset();
    }
}

TEST_F(ObjSelTest, HiddenAndRestoredItComesBackAtItsSavedBounds)
{
    panel = std::make_unique<PatVlSelClass>(*state);
    state->currentPanel = PanelId::controllers;
    open(1);
    panel->HideMe();
    EXPECT_FALSE(panel->shown);
    EXPECT_EQ(panel->getBounds(), Rect(-3500, -3000, 50, 50));
    // Changed while the panel is hidden: previousPanel must then be the mixer, current at the
    // restore, and not the controllers panel that was current at the first show.
    state->currentPanel = PanelId::mixer;
    panel->RestoreMe();
    EXPECT_TRUE(panel->shown);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getBounds(), Rect(16, 126, width, height));
    EXPECT_EQ(state->currentPanel, PanelId::velocitySelector);
    EXPECT_EQ(state->previousPanel, PanelId::mixer);
    // Shown again over itself, as a re-layout does: the history stays.
    panel->ShowMe(16, 126, width, height);
    // The selector is already the current panel here; recording it again would put its own number
    // into previousPanel and lose the way back to the mixer.
    EXPECT_EQ(state->previousPanel, PanelId::mixer);
}

TEST_F(ObjSelTest, OkPostsCloseAndThePanelStays)
{
    panel = std::make_unique<KmpSelClass>(*state);
    open(1);
    press(*panel->functionButtons[ObjSelClass::okIndex]);
    // EDIT is pressed as well, yet one word is expected in all: this selector posts nothing for
    // it. The settle below gives a late word time to appear before the queue is checked again.
    press(*panel->functionButtons[ObjSelClass::editIndex]);
    const auto words = takeWhenPosted(1);
    settle();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0], MakeEventWord(EventCodes::close, 0, 0, 0, 0));
    EXPECT_TRUE(panel->eventQueue.isEmpty());
    EXPECT_TRUE(panel->shown);
}

TEST_F(ObjSelTest, TheAlgorithmSelectorListsNothingAndItsKeysDoNothing)
{
    panel = std::make_unique<AlgSelClass>(*state);
    state->currentPanel = PanelId::mixer;
    open(1);
    EXPECT_EQ(panel->selType, SelType::algorithms);
    EXPECT_EQ(state->currentPanel, PanelId::algSelector);
    EXPECT_EQ(panel->grid, nullptr);
    EXPECT_TRUE(panel->bankButtons.isEmpty());
    EXPECT_FALSE(panel->lcd->isVisible());
    // Without a grid there is nothing to step through or look up, so each key and the wheel must
    // be harmless and silent.
    for (auto* key : panel->keypadButtons) press(*key);
    panel->knob->mouseWheelMove(mouseAt(*panel->knob, 50, 50), wheelStep(1.0f));
    settle();
    EXPECT_TRUE(panel->eventQueue.isEmpty());
    const auto picture = snapshot(*panel);
    // A point near the bottom left corner, clear of the controls, must have the panel's opaque
    // dark grey.
    EXPECT_EQ(picture.getPixelAt(2, 620), juce::Colour(0xff191919));
}
