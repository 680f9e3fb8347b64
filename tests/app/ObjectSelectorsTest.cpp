/*
 * Drives the real screen manager through one table-driven test and one special case. Each table
 * row supplies the calls that differ between selectors, and a single loop body runs the same
 * sequence on them: read the bank, open over another panel, click a row, close. All rows share one
 * fixture, so each pass has to leave no panel showing for the next.
 */
#include "app/ScreensFixture.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The object selectors as the screen manager opens them by their kind: each
// lists its bank with the asked object highlighted, a choice in it reaches
// the screen manager, and closing it shows the panel before it again.
namespace
{
using cqstest::settle;

struct ObjectSelectors : cqstest::ScreensFixture
{
    struct Kind
    {
        const char* name;
        int selType, panelId;
        // Called only after SHOW_PANEL, so the pointer is read once the selector has been opened.
        std::function<ObjSelClass*(MainComp&)> panel;
        // The lambdas stored here spell out their reference return type; a deduced one would drop
        // the reference and return a copy of the bank.
        std::function<DataMBHolderClass&(QN8Class&)> holder;
        std::function<void(MainComp&)> close;
    };
};
} // namespace

TEST_F(ObjectSelectors, EachListsItsBankAndHandsItsChoiceUp)
{
    const Kind kinds[] = {
        {"key maps", SelType::keyMaps, PanelId::keyMapSelector,
         [](MainComp& m) { return m.keyMapSelector.get(); },
         [](QN8Class& q) -> DataMBHolderClass& { return q.keyMapBank.store; },
         [](MainComp& m) { m.show_KMPSEL(false, 0, 0, 0, 0); }},
        {"intonation tables", SelType::intonations, PanelId::intonationSelector,
         [](MainComp& m) { return m.intonationSelector.get(); },
         [](QN8Class& q) -> DataMBHolderClass& { return q.intervalBank.store; },
         [](MainComp& m) { m.show_PATINSEL(false, 0, 0); }},
        {"shift patterns", SelType::shiftPatterns, PanelId::shiftSelector,
         [](MainComp& m) { return m.shiftSelector.get(); },
         [](QN8Class& q) -> DataMBHolderClass& { return q.shiftBank.store; },
         [](MainComp& m) { m.show_PATSHSEL(false, 0, 0); }},
        {"velocity patterns", SelType::velocityPatterns, PanelId::velocitySelector,
         [](MainComp& m) { return m.velocitySelector.get(); },
         [](QN8Class& q) -> DataMBHolderClass& { return q.velocityBank.store; },
         [](MainComp& m) { m.show_PATVLSEL(false, 0, 0); }},
    };
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.name);
        const auto& holder = k.holder(state.qn8);
        // The expected rows, in ascending order: slot 0 is left out and so are empty slots.
        std::vector<int> stored;
        for (int n = 1; n < holder.count; ++n)
            if (holder.ItemExists(n)) stored.push_back(n);
        // stored[1] is asked for below and the third visible row is clicked, so fewer than three
        // objects would leave nothing valid to pick.
        ASSERT_GE(stored.size(), 3u);

        // Opened over the controllers panel, as an editor's request would be.
        main->DISPLAY_Kontrols(true);
        // Hidden but still the current panel, so the selector records it as the previous one and
        // the closing check proves it was shown again.
        main->controllers->HideMe();
        main->SHOW_PANEL(0, true, k.selType, 2, stored[1]);
        auto* panel = k.panel(*main);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(up(panel));
        EXPECT_EQ(state.currentPanel, k.panelId);
        EXPECT_EQ(state.previousPanel, PanelId::controllers);
        const auto& items = panel->grid->rowItems;
        EXPECT_EQ(std::vector<int>(items.begin(), items.end()), stored);
        EXPECT_EQ(panel->grid->selectedItem, stored[1]);

        auto& grid = *panel->grid;
        // Read before the click, so the expectation doesn't depend on any scrolling the click
        // causes.
        const int picked = grid.ItemAt(grid.topIndex + 2);
        // With rows 34 pixels high, y is 2 * 34 + 10 = 78, inside the third row (68 to 101).
        grid.mouseDown(mouseAt(grid, 60, 2 * 34 + 10));
        grid.mouseUp(mouseAt(grid, 60, 2 * 34 + 10));
        // The choice passes through two queues, the grid's and the panel's; both must drain before
        // the result is checked.
        EXPECT_TRUE(pumpUntil([&] { return grid.events.isEmpty() && panel->eventQueue.isEmpty(); }));
        EXPECT_EQ(grid.selectedItem, picked);
        EXPECT_TRUE(up(panel));

        k.close(*main);
        // The raw pointer is used after closing, so closing must hide the selector, not destroy
        // it.
        EXPECT_FALSE(up(panel));
        EXPECT_TRUE(up(main->controllers.get()));
        EXPECT_EQ(state.currentPanel, PanelId::controllers);
        main->hide_PANELS();
        settle();
    }
}

// The algorithm selector has no list to show; it opens and closes all the same.
TEST_F(ObjectSelectors, TheAlgorithmSelectorOpensWithoutAList)
{
    main->DISPLAY_Kontrols(true);
    main->controllers->HideMe();
    main->SHOW_PANEL(0, true, SelType::algorithms, 2, 5);
    ASSERT_NE(main->algSelector, nullptr);
    EXPECT_TRUE(up(main->algSelector.get()));
    // Code reaching through a selector's grid must allow for null here.
    EXPECT_EQ(main->algSelector->grid, nullptr);
    EXPECT_EQ(state.currentPanel, PanelId::algSelector);
    main->show_ALGSEL(false, 0, 0, 0);
    EXPECT_TRUE(up(main->controllers.get()));
}
