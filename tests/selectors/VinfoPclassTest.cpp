/*
 * Drives the panel that tabulates a program's VPT entries and checks its layout, its value editing
 * and the event words it leaves in its queue. The fixture loads a four-entry program into channel
 * 2's edit buffer and shows the panel on that channel. A press on a cell passes from the grid to
 * the value editor, which is set up for that entry and asks for the overlay; a value set there
 * then travels back into the edit buffer. Reports are delivered by dispatching pending messages by
 * hand, so a check made before the dispatch would miss them.
 */
#include "selectors/VinfoPclass.h"
#include "VptFixtures.h"
#include "base/PanelId.h"

namespace
{
using namespace vpt;

class VptPanel : public statetest::StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        // Entries 0 to 3 hold value and controller 64/20, 255/21, 127/1 and 0/255; the numbers
        // expected below come from these.
        load(*state, 2, tableProgram());
        panel = std::make_unique<VinfoPclass>(*state);
        panel->ShowMe(2, 16, 64, 992, 704);
    }
    void TearDown() override
    {
        // The panel is built on *state, so it goes before the base class tears the state down.
        panel.reset();
        StateTest::TearDown();
    }

    ZivBut& button(int id) { return buttonWithId(panel->buttons, id); }

    // A press on a cell of the table, its report delivered.
    void choose(int row, int column)
    {
        auto& grid = *panel->grid;
        // Aims 10 pixels inside the cell's top left corner; the row counts from the top of the
        // grid, which equals the entry number while the table is unscrolled.
        const int x = grid.columnX[column] + 10, y = row * grid.rowHeight + 10;
        grid.mouseDown(mouseAt(grid, x, y));
        grid.mouseUp(mouseAt(grid, x, y));
        // Order matters: the grid's report sets up the editor, and the editor's own pending
        // message then puts the overlay request in panel->events.
        grid.dispatchPendingMessages();
        panel->valueEditor->dispatchPendingMessages();
    }

    std::unique_ptr<VinfoPclass> panel;
};
} // namespace

TEST_F(VptPanel, BuildsTheTableItsStripAndCloseOnView)
{
    EXPECT_EQ(panel->grid->getBounds(), juce::Rectangle<int>(84, 56, 774, 540));
    EXPECT_TRUE(panel->grid->isVisible());
    EXPECT_EQ(panel->scrollStrip->getBounds(), juce::Rectangle<int>(890, 56, 50, 540));
    EXPECT_EQ(panel->scrollStrip->mode, TOUCH_STRIP);
    EXPECT_EQ(panel->scrollStrip->maximum, 600);
    struct Expected
    {
        const char* caption;
        int id, x;
        bool visible;
    };
    // EDIT and WRITE are built but hidden. The buttons stand 95 apart at a width of 80, leaving
    // gaps of 15.
    const Expected expected[] = {
        {"EDIT", 968, 685, false}, {"WRITE", 969, 780, false}, {"CLOSE", 1111, 875, true}};
    ASSERT_EQ(panel->buttons.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const auto& b = *panel->buttons[i];
        EXPECT_EQ(b.caption, expected[i].caption);
        EXPECT_EQ(b.id, expected[i].id);
        EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(expected[i].x, 620, 80, 32));
        EXPECT_EQ(b.style, ZivButStandard);
        EXPECT_FALSE(b.showLED);
        EXPECT_EQ(b.isVisible(), expected[i].visible);
    }
    ASSERT_NE(panel->valueEditor, nullptr);
    EXPECT_FALSE(panel->valueEditor->isVisible());
    EXPECT_EQ(panel->valueEditor->getBounds(), juce::Rectangle<int>(0, 0, 86, 40));
    EXPECT_EQ(panel->valueEditor->type, VlmValueBox);
}

// Shown over whatever is on show, recording no panel; hidden, it keeps its
// bounds and parks.
TEST_F(VptPanel, ShowsAndHidesWithoutPanelHistory)
{
    // Two known panels are set first, so that any recording by ShowMe would change one of them.
    state->currentPanel = PanelId::organEditor;
    state->previousPanel = PanelId::programSelector;
    panel->ShowMe(5, 16, 64, 992, 704);
    EXPECT_TRUE(panel->shown);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isAlwaysOnTop());
    EXPECT_EQ(panel->channel, 5);
    EXPECT_EQ(panel->grid->channel, 5);
    EXPECT_EQ(panel->getBounds(), juce::Rectangle<int>(16, 64, 992, 704));
    EXPECT_EQ(state->currentPanel, PanelId::organEditor);
    EXPECT_EQ(state->previousPanel, PanelId::programSelector);

    panel->HideMe();
    EXPECT_FALSE(panel->shown);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->savedBounds, juce::Rectangle<int>(16, 64, 992, 704));
    EXPECT_EQ(panel->getBounds(), juce::Rectangle<int>(-4000, -3000, 50, 50));

    // Channel 16 is refused, so the panel hidden just above stays hidden.
    panel->ShowMe(16, 0, 0, 10, 10);
    EXPECT_FALSE(panel->shown);
}

// A chosen entry value or MIDI controller readies the value editor at the
// entry's current value, addressed to the entry, and asks for the overlay.
TEST_F(VptPanel, AChosenCellOpensTheEditorAtTheEntrysValue)
{
    struct Case
    {
        const char* what;
        int row, column;
        const char* caption;
        int minimum, value, group, param;
    };
    // A stored 255 stands for none. Entry 1's value 255 opens as -1, one below the real values,
    // while entry 3's controller 255 opens at the minimum, 1.
    const Case cases[] = {
        {"entry value", 0, 5, "Entry Value", -1, 64, 1, 1},
        {"no entry value", 1, 5, "Entry Value", -1, -1, 1, 1},
        {"MIDI controller", 0, 4, "MIDI CC", 1, 20, 2, 2},
        {"no MIDI controller", 3, 4, "MIDI CC", 1, 1, 2, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        choose(c.row, c.column);
        const auto& e = *panel->valueEditor;
        EXPECT_EQ(e.caption, c.caption);
        EXPECT_EQ(std::make_pair(e.minimum, e.maximum), std::make_pair(c.minimum, 127));
        EXPECT_EQ(e.parDesCode, 783);
        EXPECT_EQ(e.value, c.value);
        EXPECT_EQ(e.id, 2);
        // Block 9 addresses the table, item is the entry's row, and param picks the byte: 1 for
        // the value, 2 for the controller, with group equal to param.
        EXPECT_EQ(std::vector<int>({e.address.domain, e.group, e.address.channel, e.address.part,
                                    e.address.block, e.address.item, e.address.param}),
                  std::vector<int>({1, c.group, 2, 0, 9, c.row, c.param}));
        // Taking the words also empties the queue, so the next case sees just its own request.
        EXPECT_EQ(take(panel->events), (std::vector<EventWord>{MakeEventWord(19, 2, 0, 2, 0)}));
    }
    // The last case left the editor on entry 3's controller at 1; entry 1's value, at -1, reads
    // NONE instead of a number.
    EXPECT_EQ(panel->valueEditor->ValCap(), "1");
    choose(1, 5);
    EXPECT_EQ(panel->valueEditor->ValCap(), "NONE");
}

// The parameter's text, and every other column, open nothing.
TEST_F(VptPanel, OtherCellsOpenNothing)
{
    for (int column : {0, 1, 2, 3})
    {
        choose(0, column);
        EXPECT_TRUE(panel->events.isEmpty()) << column;
    }
    // Row 5 lies past the four entries, so even the value column has nothing to edit there.
    choose(5, 5);
    EXPECT_TRUE(panel->events.isEmpty());
}

// The value set on the editor goes the road of every instrument value into
// the entry, and shows.
TEST_F(VptPanel, AnEditIsWrittenIntoTheEditBuffer)
{
    choose(0, 5);
    panel->valueEditor->setValue(90, true, true);
    panel->valueEditor->dispatchPendingMessages();
    // The value goes from 64 to 90 while the controller beside it keeps its 20: an edit touches
    // one byte of the pair.
    EXPECT_EQ(entryBytes(*state, 2, 0), std::make_pair(90, 20));
    EXPECT_EQ(panel->grid->getCaption(0, 5), "90");

    choose(2, 4);
    panel->valueEditor->setValue(33, true, true);
    panel->valueEditor->dispatchPendingMessages();
    EXPECT_EQ(entryBytes(*state, 2, 2), std::make_pair(127, 33));
    EXPECT_EQ(panel->grid->getCaption(2, 4), "# 33");
    take(panel->events);

    // Shown without a notification, nothing is written.
    panel->valueEditor->setValue(40, false, false);
    panel->valueEditor->dispatchPendingMessages();
    EXPECT_EQ(entryBytes(*state, 2, 2), std::make_pair(127, 33));
}

TEST_F(VptPanel, ClosePostsItsWord)
{
    // Row 2 * 16 + 11 is channel 2's program; its 155 comes back as the value of the close word.
    state->Program_Param_Set(2 * 16 + 11, 155);
    button(1111).Action();
    button(1111).dispatchPendingMessages();
    EXPECT_EQ(take(panel->events), (std::vector<EventWord>{MakeEventWord(13, 0, 11, 2, 155)}));
}

TEST_F(VptPanel, TheStripScrollsTheTable)
{
    // The strip's full travel of 600 brings row 24 to the top, although the loaded program has
    // four entries: the range does not follow the entry count.
    panel->scrollStrip->SetPosition(600);
    panel->scrollStrip->dispatchPendingMessages();
    EXPECT_EQ(panel->grid->topRow, 24);
}

// The titles over the table's columns, in light grey on the rack.
TEST_F(VptPanel, TitlesTheTableAndItsColumns)
{
    const auto img = snapshot(*panel);
    const auto light = [](juce::Colour c) { return brightness(c) > 170.0f; };
    EXPECT_GT(countPixels(img, {44, 16, 200, 14}, light), 30);
    // The titles are sought from y 36 to 50, just above the table's top edge at 56.
    for (auto [x, w] : {std::pair{84, 100}, std::pair{129, 400}, std::pair{529, 100}, std::pair{629, 160},
                        std::pair{779, 80}})
        EXPECT_GT(countPixels(img, {x, 36, w, 14}, light), 15) << x;
}
