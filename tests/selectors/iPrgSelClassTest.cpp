/*
 * Exercises the program browser from its layout to its favourites, through presses, keys, wheel
 * steps and direct calls. Tests compare the browser's list with what the program bank holds, and
 * its posted event words with the expected codes. A choice made by keypad, step key, knob or
 * favourite moves the grid's highlight, reported as code 14, and then goes out as code 7 with
 * channel and program; a clicked row gives the 7 without the 14. The words wait in one queue that
 * take() empties, so each step has to collect its own before the next is judged.
 */
#include "BrowserFixture.h"

#include <algorithm>

#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "base/ParamRows.h"

namespace
{
using browsertest::BrowserTest;
using Rect = juce::Rectangle<int>;

// What one button must look like, in a field order that lets the tables below be written as plain
// brace lists. The bounds are relative to the browser.
struct ButtonPlace
{
    const char* caption;
    int id;
    Rect bounds;
    int style;
    float font;
    bool led;
};

void expectButton(const ZivBut& b, const ButtonPlace& want, const juce::Component& panel)
{
    // The caption goes into the failure message, as this helper runs in loops over whole button
    // groups.
    SCOPED_TRACE(want.caption);
    EXPECT_EQ(b.caption, want.caption);
    EXPECT_EQ(b.id, want.id);
    EXPECT_EQ(b.getBounds(), want.bounds);
    // posH keeps the layout's top left corner apart from the component's own bounds; both must
    // agree after building.
    EXPECT_EQ(b.posH, want.bounds.getPosition());
    EXPECT_EQ(b.style, want.style);
    EXPECT_EQ(b.fontSize, want.font);
    EXPECT_EQ(b.showLED, want.led);
    EXPECT_EQ(b.getParentComponent(), &panel);
}

// The numbers the holder itself says exist in [from, to], and those whose
// main category byte is k.
std::vector<int> stored(const DataMBHolderClass& holder, int from, int to)
{
    std::vector<int> v;
    // Both ends count and the order is ascending, so the result can be compared directly with the
    // browser's list.
    for (int n = from; n <= to; ++n)
        if (holder.ItemExists(n)) v.push_back(n);
    return v;
}
} // namespace

TEST_F(BrowserTest, BuildsEveryChildAtItsLayoutPlace)
{
    // All five share the id 0, so they are told apart by their index in the array. That order is
    // not the order on screen: CLOSE is third here but stands at the bottom right.
    const ButtonPlace functions[] = {{"EDIT", 0, {388, 190, 100, 36}, 7, 12.0f, false},
                                     {"INFO", 0, {509, 190, 100, 36}, 7, 12.0f, false},
                                     {"CLOSE", 0, {820, 530, 80, 36}, 7, 12.0f, false},
                                     {"FAVORITES", 0, {388, 530, 100, 36}, 7, 12.0f, false},
                                     {"PARAMETERS", 0, {632, 190, 100, 36}, 7, 12.0f, false}};
    ASSERT_EQ(browser->functionButtons.size(), 5);
    for (int i = 0; i < 5; ++i) expectButton(*browser->functionButtons[i], functions[i], *browser);
    // The other tests reach the buttons through these index constants, so each constant is tied to
    // its caption here.
    EXPECT_EQ(browser->functionButtons[iPrgSelClass::editIndex]->caption, "EDIT");
    EXPECT_EQ(browser->functionButtons[iPrgSelClass::infoIndex]->caption, "INFO");
    EXPECT_EQ(browser->functionButtons[iPrgSelClass::closeIndex]->caption, "CLOSE");
    EXPECT_EQ(browser->functionButtons[iPrgSelClass::favoritesIndex]->caption, "FAVORITES");
    EXPECT_EQ(browser->functionButtons[iPrgSelClass::parametersIndex]->caption, "PARAMETERS");
    // Index 2 is CLOSE, built but hidden. isVisible reads the component's own flag, so this holds
    // although the browser itself is not shown yet.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(browser->functionButtons[i]->isVisible(), i != 2) << i;

    // The array runs FACTORY, USER, ALL, while on screen ALL stands on top at y 30.
    const ButtonPlace banks[] = {{"FACTORY", 0, {304, 76, 60, 34}, 6, 11.0f, true},
                                 {"USER", 1, {304, 122, 60, 34}, 6, 11.0f, true},
                                 {"ALL", 200, {304, 30, 60, 34}, 6, 11.0f, true}};
    ASSERT_EQ(browser->bankButtons.size(), 3);
    for (int i = 0; i < 3; ++i) expectButton(*browser->bankButtons[i], banks[i], *browser);

    // Digits carry their own value as id, Clear 99 and Enter 100. Ids are unique just within a
    // group: 100 is also category 0, and 200 is both the ALL button and a key here.
    const ButtonPlace keys[] = {
        {"1", 1, {806, 28, 46, 34}, 6, 12.0f, false},   {"2", 2, {864, 28, 46, 34}, 6, 12.0f, false},
        {"3", 3, {922, 28, 46, 34}, 6, 12.0f, false},   {"4", 4, {806, 64, 46, 34}, 6, 12.0f, false},
        {"5", 5, {864, 64, 46, 34}, 6, 12.0f, false},   {"6", 6, {922, 64, 46, 34}, 6, 12.0f, false},
        {"7", 7, {806, 100, 46, 34}, 6, 12.0f, false},  {"8", 8, {864, 100, 46, 34}, 6, 12.0f, false},
        {"9", 9, {922, 100, 46, 34}, 6, 12.0f, false},  {"Clear", 99, {806, 136, 46, 34}, 6, 12.0f, false},
        {"0", 0, {864, 136, 46, 34}, 6, 12.0f, false},  {"Enter", 100, {922, 136, 46, 34}, 6, 12.0f, false},
        {"", 201, {736, 136, 46, 34}, 6, 15.0f, false}, {"", 200, {680, 136, 46, 34}, 6, 15.0f, false}};
    ASSERT_EQ(browser->keypadButtons.size(), 14);
    for (int i = 0; i < 14; ++i) expectButton(*browser->keypadButtons[i], keys[i], *browser);

    // The position in this table is the category number, which is also the index into
    // categoryButtons.
    const char* const captions[] = {"- - - - -", "PIANO",  "E. PIANO",  "CLAVIER", "ORGAN",      "LEADS",
                                    "PADS",      "SYNTH",  "SYN. BASS", "STRINGS", "BRASS",      "WINDS",
                                    "ENSEMBLE",  "GUITAR", "BASS",      "DRUMS",   "PERCUSSION", "VOICES",
                                    "MALLETS",   "HYBRID", "MISC"};
    ASSERT_EQ(browser->categoryButtons.size(), 21);
    for (int k = 0; k <= 20; ++k)
    {
        // Four columns 90 apart, rows 50 apart, counted from category 1. Category 6 gives column 5
        // % 4 = 1 and row 5 / 4 = 1, so (478, 310). Category 0 has no place in the block and is
        // parked off screen.
        const Rect at = k == 0 ? Rect(-1000, -1000, 74, 34)
                               : Rect(388 + 90 * ((k - 1) % 4), 260 + 50 * ((k - 1) / 4), 74, 34);
        const auto& b = *browser->categoryButtons[k];
        expectButton(b, {captions[k], 100 + k, at, 6, 11.0f, true}, *browser);
        // ORGAN, category 4, has blue text; the others are white.
        EXPECT_EQ(b.textColour, k == 4 ? 0xff00abdfu : 0xffffffffu) << k;
    }

    // At a row height of 34, the 544 pixels show exactly 16 rows. The columns take 210 of the
    // width and the scroll part begins at 218.
    EXPECT_EQ(browser->grid->getBounds(), Rect(40, 24, 248, 544));
    EXPECT_EQ(browser->gridFrame, Rect(40, 24, 248, 544));
    EXPECT_EQ(browser->grid->scrollX, 218);
    EXPECT_EQ(browser->grid->columnWidths, juce::Array<int>({40, 170, 0, 0}));
    EXPECT_EQ(browser->grid->rowHeight, 34);
    // Compares addresses: the grid lists from the bank's own store and not from a copy.
    EXPECT_EQ(&browser->grid->holder, &state->qn8.programBank->store);
    EXPECT_EQ(browser->lcd->getBounds(), Rect(376, 22, 280, 150));
    EXPECT_EQ(browser->lcd->lcdType, LCD_PRG);
    EXPECT_EQ(browser->knob->getBounds(), Rect(680, 28, 120, 120));
    EXPECT_TRUE(browser->knob->isOpaque());
    EXPECT_EQ(browser->selType, 11);
    EXPECT_FALSE(browser->shown);
    EXPECT_TRUE(browser->isOpaque());
}

TEST_F(BrowserTest, ShowsRecordsItselfHidesAndRestoresAtTheSavedBounds)
{
    // Set before opening, so that the browser has a known panel to record as the previous one.
    state->currentPanel = PanelId::mixer;
    open();
    EXPECT_TRUE(browser->shown);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->channel, shownChannel);
    EXPECT_EQ(browser->getBounds(), Rect(16, 126, 992, 642));
    EXPECT_EQ(state->currentPanel, PanelId::programSelector);
    EXPECT_EQ(state->previousPanel, PanelId::mixer);
    EXPECT_TRUE(browser->isAlwaysOnTop());

    browser->HideMe();
    EXPECT_FALSE(browser->shown);
    EXPECT_FALSE(browser->isVisible());
    // Hiding also shrinks the browser, so the place to return to survives in savedBounds alone.
    EXPECT_EQ(browser->getBounds(), Rect(-3600, -3000, 50, 50));
    EXPECT_EQ(browser->savedBounds, Rect(16, 126, 992, 642));

    // A panel other than the mixer, so that a previousPanel left over from the first showing would
    // be noticed.
    state->currentPanel = PanelId::programEditor;
    browser->RestoreMe();
    EXPECT_TRUE(browser->shown);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->getBounds(), Rect(16, 126, 992, 642));
    EXPECT_EQ(state->currentPanel, PanelId::programSelector);
    EXPECT_EQ(state->previousPanel, PanelId::programEditor);
    // The 50 x 50 parking size must not have squeezed the children.
    EXPECT_EQ(browser->grid->getBounds(), Rect(40, 24, 248, 544));
}

// Each list button lists its part of the bank and lights alone; FACTORY
// holds the factory programs 1-1024, USER those stored from 1025 on.
TEST_F(BrowserTest, BankAndCategoryButtonsListTheirProgramsAndLightAsOneGroup)
{
    // 1025 is the first user number and 2000 lies far beyond it, so the USER list has to skip the
    // empty numbers between them.
    storeUserProgram(1025, 7, "My Lead");
    storeUserProgram(2000, 9, "Last Pad");
    open();
    const auto& holder = state->qn8.programBank->store;
    const auto factory = stored(holder, 1, 1024);
    // The factory range has no gaps; a shorter bank would weaken the comparisons that follow.
    ASSERT_EQ(factory.size(), 1024u);

    // A button, the sort mode and value its press must leave in the browser, and the programs it
    // must list.
    struct Case
    {
        ZivBut* button;
        int mode, value;
        std::vector<int> expected;
    };
    // Mode 1 is a bank, with value 0 for factory and 1 for user; mode 4 is everything; mode 2,
    // added below, is a category with its number as value.
    std::vector<Case> cases = {
        {browser->bankButtons[iPrgSelClass::factoryIndex], 1, 0, factory},
        {browser->bankButtons[iPrgSelClass::userIndex], 1, 1, {1025, 2000}},
        {browser->bankButtons[iPrgSelClass::allIndex], 4, 0, stored(holder, 1, 2304)},
    };
    for (int k = 1; k <= 20; ++k)
    {
        std::vector<int> inCategory;
        // Existence is tested first, so the category is read just for numbers the bank holds.
        for (int n = 1; n <= 2304; ++n)
            if (holder.ItemExists(n) && holder.GetObjCat_M(n) == k) inCategory.push_back(n);
        // An empty category would let the comparison pass against an empty list and prove nothing.
        ASSERT_FALSE(inCategory.empty()) << k;
        cases.push_back({browser->categoryButtons[k], 2, k, inCategory});
    }
    // A category after a bank and a bank after a category: one lamp lit;
    // the selection highlighted where the listing holds it.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
        {
            // The cases run banks first, then categories, so a bank follows a category when the
            // second round starts with FACTORY right after category 20.
            SCOPED_TRACE(c.button->caption);
            press(*c.button);
            EXPECT_EQ(listed(), c.expected);
            EXPECT_EQ(browser->sortMode, c.mode);
            EXPECT_EQ(browser->sortValue, c.value);
            // The highlight is the selected program's position in the new list. Program 2000, if
            // selected, would be index 1 under USER and -1 under FACTORY.
            const auto at = std::find(c.expected.begin(), c.expected.end(), browser->grid->selectedItem);
            EXPECT_EQ(browser->grid->selIndex,
                      at == c.expected.end() ? -1 : static_cast<int>(at - c.expected.begin()));
            // Comparing pointers across both groups demands one lit lamp among all of them, not
            // one per group.
            for (auto* group : {&browser->bankButtons, &browser->categoryButtons})
                for (auto* b : *group) EXPECT_EQ(b->value, b == c.button) << b->caption;
            // Changing the list chooses no program, so nothing is posted.
            EXPECT_TRUE(take().empty());
        }
}

TEST_F(BrowserTest, AClickedRowIsRelayedAsTheChannelsChoice)
{
    open(1);
    auto& grid = *browser->grid;
    const int row = 3;
    const int program = grid.ItemAt(row);
    // Row 3 covers y 102 to 135, and 3 * 34 + 10 = 112 falls inside it; x 60 lies in the second
    // column, which starts at 40.
    grid.mouseDown(mouseAt(grid, 60, row * 34 + 10));
    grid.mouseUp(mouseAt(grid, 60, row * 34 + 10));
    // The grid reports through messages, so the word has to be waited for.
    const auto words = takeWhenPosted(1);
    ASSERT_EQ(words.size(), 1u);
    // The arguments are code, id, group, sub and value: the browser's type 11 fills id and group,
    // the channel is the sub and the program the value.
    EXPECT_EQ(words[0], MakeEventWord(EventCodes::selected, 11, 11, shownChannel, program));
    EXPECT_TRUE(pumpUntil([&] { return !heard.sources.empty(); }));
}

TEST_F(BrowserTest, ADoubleClickChoosesTheRowAndThenCloses)
{
    open(1);
    auto& grid = *browser->grid;
    const int program = grid.ItemAt(5);
    // Each of the two presses chooses the row, which gives the two 7s; the double click adds 72
    // and then 13, the code CLOSE posts. The choice therefore goes out before the close.
    grid.mouseDown(mouseAt(grid, 60, 5 * 34 + 10));
    grid.mouseDown(mouseAt(grid, 60, 5 * 34 + 10));
    grid.mouseDoubleClick(mouseWith(grid, 60, 5 * 34 + 10, {}, 2));
    const auto words = takeWhenPosted(4);
    EXPECT_EQ(codes(words), (std::vector<int>{7, 7, 72, 13}));
    // The closing word carries the program and channel as well, unlike the one from CLOSE, whose
    // other fields are 0.
    for (auto w : words)
    {
        EXPECT_EQ(EventValue(w), program);
        EXPECT_EQ(EventGroup(w), 11);
        EXPECT_EQ(EventSub(w), shownChannel);
    }
}

// The keypad keeps the typed number in the display: at most four digits, no
// leading zero; Clear drops it; Enter lists every program and chooses it.
TEST_F(BrowserTest, KeypadTypesUpToFourDigitsAndEnterChoosesTheNumber)
{
    open(1);
    // Starts from a category list, so that Enter has to switch the browser to the full list.
    press(*browser->categoryButtons[9]);
    // The leading 0 is dropped and the 5 comes after four digits are already there, which leaves
    // 1234.
    typeNumber("012345");
    EXPECT_TRUE(browser->lcd->insertMode);
    EXPECT_EQ(browser->lcd->insertNum, 1234);
    key(SelectorPanel::keyClear);
    EXPECT_FALSE(browser->lcd->insertMode);
    EXPECT_EQ(browser->lcd->insertNum, 0);

    typeNumber("517");
    // Digits change the display alone; nothing is chosen before Enter.
    EXPECT_TRUE(take().empty());
    key(SelectorPanel::keyEnter);
    EXPECT_EQ(browser->sortMode, 4);
    EXPECT_EQ(listed(), stored(state->qn8.programBank->store, 1, 2304));
    const auto words = takeWhenPosted(2);
    ASSERT_EQ(codes(words), (std::vector<int>{14, 7}));
    EXPECT_EQ(words[1], MakeEventWord(7, 11, 11, shownChannel, 517));
    // The highlight must point at 517 by its position in the full list.
    EXPECT_EQ(browser->grid->ItemAt(browser->grid->selIndex), 517);
    // Every program is listed: the ALL lamp alone is lit.
    EXPECT_FALSE(browser->categoryButtons[9]->value);
    EXPECT_TRUE(browser->bankButtons[iPrgSelClass::allIndex]->value);
}

// Enter with no number, or with one the bank does not hold, is refused on the
// display; the list and its lamps stay, and the keypad takes a new number.
TEST_F(BrowserTest, EnterWithNoNumberOrOneNotHeldIsRefusedOnTheDisplay)
{
    open(1);
    // The USER list does not hold program 1, so no row is highlighted, and selIndex has to stay at
    // -1 through both refusals.
    press(*browser->bankButtons[iPrgSelClass::userIndex]);
    const auto userList = listed();
    key(SelectorPanel::keyEnter);
    EXPECT_EQ(browser->lcd->ShownName(), "Type a number first");
    EXPECT_EQ(listed(), userList);
    EXPECT_EQ(browser->grid->selIndex, -1);

    // 2100 is a number the bank could hold, being below 2304, but nothing is stored there.
    typeNumber("2100");
    key(SelectorPanel::keyEnter);
    EXPECT_EQ(browser->lcd->ShownName(), "No program 2100");
    EXPECT_EQ(listed(), userList);
    EXPECT_EQ(browser->grid->selIndex, -1);
    // The refused number is dropped at once. Were 2100 kept, its four digits would leave no room
    // for the 7 typed below.
    EXPECT_FALSE(browser->lcd->insertMode);
    EXPECT_EQ(browser->lcd->insertNum, 0);
    EXPECT_TRUE(browser->bankButtons[iPrgSelClass::userIndex]->value);
    EXPECT_TRUE(take().empty());
    typeNumber("7");
    EXPECT_EQ(browser->lcd->insertNum, 7);
    // The first digit of a new number also clears the refusal, and the display shows its program
    // name again.
    EXPECT_EQ(browser->lcd->ShownName(), browser->lcd->objName);
}

// Step buttons and knob move the highlight from the program the list shows;
// past an end the highlight stays, nothing is chosen (the program played is
// not sent again, which would drop its unsaved edits) and the display says so.
TEST_F(BrowserTest, StepButtonsAndKnobStepTheListAndChooseNothingPastTheEnds)
{
    open(1);
    // In the factory list, program 1 is row 0, so one step forward gives 2 and one back gives 1.
    press(*browser->bankButtons[iPrgSelClass::factoryIndex]);
    key(SelectorPanel::keyNext);
    auto words = takeWhenPosted(2);
    ASSERT_EQ(codes(words), (std::vector<int>{14, 7}));
    EXPECT_EQ(EventValue(words[1]), 2);

    key(SelectorPanel::keyPrevious);
    words = takeWhenPosted(2);
    ASSERT_EQ(codes(words), (std::vector<int>{14, 7}));
    EXPECT_EQ(EventValue(words[1]), 1);

    key(SelectorPanel::keyPrevious);
    // Gives a late message time to arrive, so that an empty queue really means nothing was posted.
    settle();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(browser->grid->selIndex, 0);
    EXPECT_EQ(browser->lcd->ShownName(), "No program known before 0001");

    auto& knob = *browser->knob;
    // One wheel step up acts like the next key and one step down like the previous key, with the
    // same pair of words.
    deliver(knob, [&] { knob.mouseWheelMove(mouseAt(knob, 50, 50), wheelStep(1.0f)); });
    words = takeWhenPosted(2);
    ASSERT_EQ(codes(words), (std::vector<int>{14, 7}));
    EXPECT_EQ(EventValue(words[1]), 2);
    deliver(knob, [&] { knob.mouseWheelMove(mouseAt(knob, 50, 50), wheelStep(-1.0f)); });
    words = takeWhenPosted(2);
    EXPECT_EQ(EventValue(words[1]), 1);

    const int last = browser->grid->ItemAt(browser->grid->rows - 1);
    // With false the highlight moves without a choice: a 14 is posted and no 7. It must be
    // collected here, or the emptiness check after the next key would find it.
    browser->grid->SelectItem(last, false);
    EXPECT_EQ(codes(takeWhenPosted(1)), (std::vector<int>{14}));
    key(SelectorPanel::keyNext);
    settle();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(browser->grid->ItemAt(browser->grid->selIndex), last);
    // The number is padded to four digits, as in 0001 above; the factory list ends at 1024, which
    // fills them already.
    EXPECT_EQ(browser->lcd->ShownName(), "No program known after " + juce::String(last).paddedLeft('0', 4));
}

TEST_F(BrowserTest, FunctionButtonsAndTheDisplayPostTheirCodes)
{
    const int row = ParamRows::ChannelRow(shownChannel, ParamRows::program);
    // The channel really plays program 300, which EDIT and INFO depend on, as the last part of
    // this test shows.
    state->APPLY_CHANGE(row, 300, false);
    open(300);
    press(*browser->functionButtons[iPrgSelClass::editIndex]);
    press(*browser->functionButtons[iPrgSelClass::infoIndex]);
    press(*browser->functionButtons[iPrgSelClass::parametersIndex]);
    press(*browser->functionButtons[iPrgSelClass::closeIndex]);
    auto& lcd = *browser->lcd;
    // Press and release on the display together give the last two words, with the same code 25 as
    // PARAMETERS.
    deliver(lcd, [&] { lcd.mouseDown(mouseAt(lcd, 30, 10)); });
    deliver(lcd, [&] { lcd.mouseUp(mouseAt(lcd, 30, 10)); });
    // INFO carries the program, 300, in the id field, while EDIT leaves it 0. CLOSE sends its code
    // with no channel or program.
    EXPECT_EQ(take(),
              (std::vector<EventWord>{
                  MakeEventWord(15, 0, 11, shownChannel, 0), MakeEventWord(16, 300, 11, shownChannel, 0),
                  MakeEventWord(25, 0, 11, shownChannel, 0), MakeEventWord(13, 0, 0, 0, 0),
                  MakeEventWord(25, 0, 11, shownChannel, 0), MakeEventWord(25, 0, 11, shownChannel, 0)}));
    EXPECT_TRUE(pumpUntil([&] { return !heard.sources.empty(); }));

    // A channel playing a program the bank does not hold: EDIT and INFO do nothing.
    state->APPLY_CHANGE(row, 1500, false);
    press(*browser->functionButtons[iPrgSelClass::editIndex]);
    press(*browser->functionButtons[iPrgSelClass::infoIndex]);
    // FAVORITES opens inside the browser, so it has no word to post either.
    press(*browser->functionButtons[iPrgSelClass::favoritesIndex]);
    EXPECT_TRUE(take().empty());
}

TEST_F(BrowserTest, DisplayShowsTheChannelsProgramAndIgnoresOtherChannels)
{
    open(1);
    const auto& bank = *state->qn8.programBank;
    int organ = 0;
    // Takes the first factory program of type ZB5, so the test does not depend on a fixed number;
    // 0 means none was found.
    for (int n = 1; n <= 1024 && organ == 0; ++n)
        if (bank.getMORFZB5(n, 0) == "ZB5") organ = n;
    ASSERT_GT(organ, 0);

    // A number half typed must give way when the channel's program is displayed.
    typeNumber("12");
    browser->DisplayMe(shownChannel, organ);
    EXPECT_FALSE(browser->lcd->insertMode);
    EXPECT_EQ(browser->lcd->number, organ);
    EXPECT_EQ(browser->lcd->objName, bank.GETNAME(organ, 0));
    EXPECT_EQ(browser->lcd->mainCat, bank.getCategory_M(organ, 0));
    EXPECT_EQ(browser->lcd->subCat, bank.getCategory_S(organ, 0));
    EXPECT_EQ(browser->lcd->line1, "ORGAN");
    EXPECT_EQ(browser->lcd->line2, "Ch. 3");
    EXPECT_EQ(browser->lcd->line3, "ZB5");

    browser->DisplayMe(shownChannel, 1);
    EXPECT_EQ(browser->lcd->line3, "MORF");
    EXPECT_EQ(browser->lcd->objName, bank.GETNAME(1, 0));

    browser->DisplayMe(shownChannel + 1, 40);
    // Still program 1 from the call before: 40 belonged to another channel.
    EXPECT_EQ(browser->lcd->number, 1);

    // A changed program row of the channel shows; other rows do not.
    browser->Parameter_Change(ParamRows::ChannelRow(shownChannel, ParamRows::program), 77);
    EXPECT_EQ(browser->lcd->number, 77);
    // Neither change may reach the display: the first is another channel's program, the second
    // this channel's level. 77 stays.
    browser->Parameter_Change(ParamRows::ChannelRow(shownChannel + 1, ParamRows::program), 88);
    browser->Parameter_Change(ParamRows::ChannelRow(shownChannel, ParamRows::level), 99);
    EXPECT_EQ(browser->lcd->number, 77);
}

TEST_F(BrowserTest, SelectUserItemChoosesTheProgramAndShowsItInTheUserList)
{
    // The second stored program shows that the whole user list appears, not just the chosen entry.
    storeUserProgram(1030, 3, "Written");
    storeUserProgram(1100, 4, "Other");
    open(1);
    press(*browser->categoryButtons[2]);
    // Called while a category is listed, so it has to change both the list and the lamp before it
    // highlights 1030.
    browser->SelectUserItem(1030);
    EXPECT_EQ(listed(), (std::vector<int>{1030, 1100}));
    EXPECT_EQ(browser->grid->selIndex, 0);
    EXPECT_TRUE(browser->bankButtons[iPrgSelClass::userIndex]->value);
    EXPECT_FALSE(browser->categoryButtons[2]->value);
    const auto words = takeWhenPosted(2);
    EXPECT_EQ(words, (std::vector<EventWord>{MakeEventWord(14, 11, 11, shownChannel, 1030),
                                             MakeEventWord(7, 11, 11, shownChannel, 1030)}));
}

TEST_F(BrowserTest, PaintsItsRackOnlyWhileShown)
{
    // The browser has a size but was never shown, and paint is called directly on it.
    browser->setSize(992, 642);
    // The image starts fully transparent, so any pixel with alpha above 0 was painted by the
    // browser.
    juce::Image hidden(juce::Image::ARGB, 992, 642, true);
    {
        juce::Graphics g(hidden);
        browser->paint(g);
    }
    EXPECT_EQ(countPixels(hidden, hidden.getBounds(), [](juce::Colour c) { return c.getAlpha() > 0; }), 0);

    open(1);
    const auto img = snapshot(*browser);
    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    // The caption over the category buttons, the category and bank captions,
    // the program rows and the display's name.
    EXPECT_GT(countPixels(img, {388, 230, 348, 30}, light), 20);
    // The sampled areas follow the layout test: the first category button, then ALL, then the
    // first list row without the scroll part to its right.
    EXPECT_GT(countPixels(img, {388, 260, 74, 14}, light), 10);
    EXPECT_GT(countPixels(img, {304, 30, 60, 14}, light), 10);
    EXPECT_GT(countPixels(img, {40, 24, 218, 34}, light), 20);
    // The rack's fill between the groups, and nothing of CLOSE.
    EXPECT_EQ(countPixels(img, {820, 530, 80, 36}, light), 0);
    // This point lies below the category buttons, which end at y 494, and left of where CLOSE
    // would be at x 820.
    EXPECT_EQ(img.getPixelAt(740, 520), juce::Colour(0xff161616));
}

TEST_F(BrowserTest, FavoritesCoverTheBrowserAndCloseToTheirParkingPlace)
{
    open(1);
    press(*browser->functionButtons[iPrgSelClass::favoritesIndex]);
    // Checked before favorites is dereferenced on the next line, since the page is made on demand.
    ASSERT_TRUE(browser->favoritesMade);
    auto& favorites = *browser->favorites;
    EXPECT_EQ(favorites.getParentComponent(), browser.get());
    EXPECT_EQ(favorites.mode, FavoriteCont::programMode);
    EXPECT_TRUE(favorites.isVisible());
    // The bounds are relative to the browser, so this covers it completely from its own corner.
    EXPECT_EQ(favorites.getBounds(), Rect(0, 0, 992, 642));

    press(favorites.closeButton);
    EXPECT_FALSE(favorites.isVisible());
    EXPECT_EQ(favorites.getBounds(), Rect(-100, -100, 0, 0));
    // Opening and closing the favourites stays within the browser; nothing outside is told.
    EXPECT_TRUE(take().empty());
}

// A favourite program is chosen in the list of every program; a favourite
// multi goes up as code 24; an empty one only takes the highlight.
TEST_F(BrowserTest, APressedFavouriteChoosesItsProgramOrGoesUpForTheSetupBrowser)
{
    open(1);
    browser->ShowFavorites();
    auto& favorites = *browser->favorites;
    // Slots 0, 1 and 2 get a program, a multi and a program number of 0, which counts as empty.
    favorites.SetOneFavorite(0, FavoriteCont::programMode, 517);
    favorites.SetOneFavorite(1, FavoriteCont::multiMode, 12);
    favorites.SetOneFavorite(2, FavoriteCont::programMode, 0);
    // Leaves a category listed, so that the favourite has to bring back the full list, checked as
    // mode 4 below.
    press(*browser->categoryButtons[3]);
    const auto tap = [&](int slot)
    {
        auto& b = *favorites.buttons[slot];
        // The press is delivered before the release follows, so the button's message has been
        // handled by then.
        deliver(b, [&] { b.mouseDown(mouseAt(b, 100, 50)); });
        b.mouseUp(mouseAt(b, 100, 50));
    };
    const auto highlighted = [&]
    {
        // Collects the lit slots as a list, so that a second highlight left behind would fail the
        // comparison.
        std::vector<int> v;
        for (int n = 0; n < FavoriteCont::count; ++n)
            if (favorites.buttons[n]->selected) v.push_back(n);
        return v;
    };

    tap(0);
    EXPECT_EQ(browser->sortMode, 4);
    EXPECT_EQ(takeWhenPosted(2), (std::vector<EventWord>{MakeEventWord(14, 11, 11, shownChannel, 517),
                                                         MakeEventWord(7, 11, 11, shownChannel, 517)}));
    EXPECT_EQ(highlighted(), std::vector<int>{0});

    tap(1);
    EXPECT_EQ(take(), std::vector<EventWord>{MakeEventWord(24, 1, 11, shownChannel, 12)});
    // The multi does not take the highlight; it stays on the program chosen before.
    EXPECT_EQ(highlighted(), std::vector<int>{0});

    tap(2);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(highlighted(), std::vector<int>{2});
}

// Held for a second, a favourite asks for the value-entry overlay on the
// assign knob; the value entered there becomes that favourite, and nothing
// is chosen: the channel keeps its program.
TEST_F(BrowserTest, AHeldFavouriteIsAssignedThroughTheKnob)
{
    open(1);
    browser->ShowFavorites();
    auto& favorites = *browser->favorites;
    auto& held = *favorites.buttons[3];
    // Lit by hand, to show that holding the button takes the highlight away.
    held.selected = true;
    held.mouseDown(mouseAt(held, 100, 50));
    // The button stays pressed while this waits for the hold to be noticed; an earlier mouseUp
    // would turn it into a tap.
    const auto words = takeWhenPosted(1);
    held.mouseUp(mouseAt(held, 100, 50));
    EXPECT_EQ(words, std::vector<EventWord>{MakeEventWord(19, 0, 11, shownChannel, 0)});
    // The knob takes the slot number as its id, which is how the entered value finds its
    // favourite.
    EXPECT_EQ(favorites.assignKnob->id, 3);
    EXPECT_FALSE(held.selected);

    auto& knob = *favorites.assignKnob;
    const int selected = browser->grid->selectedItem;
    deliver(knob, [&] { knob.setValue(300, true, true); });
    const auto assigned = takeWhenPosted(1);
    // Lets a wrongly posted choice arrive, so that the empty queue and the unchanged selection
    // below mean something.
    settle();
    ASSERT_EQ(codes(assigned), std::vector<int>{17});
    EXPECT_EQ(EventValue(assigned[0]), 300);
    EXPECT_EQ(EventId(assigned[0]), 3);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(browser->grid->selectedItem, selected);
    EXPECT_TRUE(knob.eventQueue.isEmpty());
    // Each favourite takes three bytes, so slot 3 starts at byte 9: first the kind, 0 for a
    // program, then the number with its high byte first. 300 is stored as 1 and 44, since 1 * 256
    // + 44 = 300.
    const auto* entry = static_cast<const juce::uint8*>(state->favoritesData.getData()) + 3 * 3;
    EXPECT_EQ(entry[0], 0);
    EXPECT_EQ(entry[1] * 256 + entry[2], 300);
    // The button must show the new number too, not just the stored data.
    EXPECT_EQ(held.number, 300);
}
