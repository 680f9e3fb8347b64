/*
 * Drives a SetupEdit built on a test state through presses, direct calls, imports and queued
 * words, then checks which page is open, what it shows and what the editor passes on. The fixture
 * builds the editor on the base fixture's state and records its change broadcasts. Page and
 * broadcast messages arrive through the message queue, so the helpers settle before results are
 * read, and whatever goes away later is awaited with pumpUntil. Setups are loaded straight into
 * the edit buffer, which does not tell the editor; a test must click, show or import before it
 * expects the new contents on screen.
 */
#include "SetupEditFixtures.h"
#include "link/StateTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace setupedittest;

namespace
{
// One row of the expected button column. The tests use its position as the button's place from the
// top, so the order of the table matters as much as its contents.
struct PageCase
{
    // Compared with the button's id, and with currentPage once the button has been pressed.
    int page;
    // Expected on the button and, except for the arpeggiator, as the title of the page it opens.
    const char* caption;
};
// The page buttons from top to bottom.
const PageCase pageButtons[] = {{0, "ZONE"},     {1, "COMMON"},    {6, "MULTI FX"},  {2, "WHEEL"},
                                {8, "PEDAL SW"}, {13, "CC PEDAL"}, {14, "PRESSURE"}, {4, "SWITCH"},
                                {3, "SLIDER"},   {12, "KEYS"},     {11, "ARP"},      {15, "MIX"},
                                {5, "RIFF"}};

// Which first call a page is given when built: a zone, the mix page's
// zones, or one of the two setup-wide reads.
enum class FirstCall
{
    zone,
    zones,
    common,
    fx,
    none
};

// Sorts a page number by the way its page is first filled. Numbers not named here fall to the
// default and count as zone pages, so a new page that ignores the zone needs its own case.
FirstCall firstCallOf(int page)
{
    switch (page)
    {
    case SetupPageId::common:
        return FirstCall::common;
    case SetupPageId::multiFx:
        return FirstCall::fx;
    case SetupPageId::mix:
        return FirstCall::zones;
    case SetupPageId::arp:
    case SetupPageId::empty7:
    case SetupPageId::empty10:
        return FirstCall::none;
    default:
        return FirstCall::zone;
    }
}

// Gives each test a fresh editor with no setup loaded by the fixture; a test that depends on the
// number of zones loads one itself.
class SetupEditTest : public statetest::StateTest
{
protected:
    // The base class goes first because the editor is built on the state it provides.
    void SetUp() override
    {
        StateTest::SetUp();
        editor = std::make_unique<SetupEdit>(*state);
        editor->addChangeListener(&heard);
    }
    // Takes things down in the reverse order: the editor goes while its state still exists, and
    // settling in between lets messages it left behind run before the state is torn down.
    void TearDown() override
    {
        editor.reset();
        settle();
        StateTest::TearDown();
    }

    void show() { editor->ShowMe(0, areaX, areaY, areaW, areaH); }

    // Loads setup n into the edit buffer. A zoneCount of 0 or more is written after the load, so
    // that it stands in place of the count the setup brings; the default of -1 keeps the setup's
    // own.
    void loadSetup(int n, int zoneCount = -1)
    {
        juce::MemoryBlock unused;
        state->EDIT_Setup_Load(n, unused);
        if (zoneCount >= 0) state->qn8.multiEdit->write_ZONE_COUNT(zoneCount);
    }

    // An imported part of the edit buffer, handed over as the screen manager
    // hands the announcement of the dump importer.
    void imported(int code)
    {
        // The code is put both in the edit buffer and in the call, so the two agree whichever one
        // is read.
        state->qn8.multiEdit->ImportCode = code;
        editor->PartChanged(code);
        settle();
    }

    // Counts by each button's own visible flag, which does not depend on its parents, so the count
    // also holds for an editor that is not on screen.
    int visibleZoneButtons() const
    {
        int n = 0;
        for (auto* b : editor->zoneButtons) n += b->isVisible() ? 1 : 0;
        return n;
    }

    // Held by pointer so that TearDown can end its life at a chosen moment.
    std::unique_ptr<SetupEdit> editor;
    // Being declared after the editor, this listener would be destroyed before it; the reset in
    // TearDown makes sure the broadcaster is gone first.
    ChangeRecorder heard;
};
} // namespace

TEST_F(SetupEditTest, TheButtonsAndTheDisplayStandWhereTheLayoutPutsThem)
{
    // Stops the test on a wrong count, since the loop below indexes both the buttons and the table
    // of 13 rows.
    ASSERT_EQ(editor->pageButtons.size(), 13);
    for (int k = 0; k < 13; ++k)
    {
        const auto& b = *editor->pageButtons[k];
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.id, pageButtons[k].page);
        EXPECT_EQ(b.caption, pageButtons[k].caption);
        // A step of 37 for a height of 36 leaves one pixel between buttons: the first starts at
        // 174, the last (k = 12) at 174 + 444 = 618.
        EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(10, 174 + 37 * k, 87, 36));
        EXPECT_EQ(b.textColour, 0xFFF0F0F0u);
        EXPECT_FALSE(b.showLED);
        EXPECT_TRUE(b.isVisible());
    }
    ASSERT_EQ(editor->zoneButtons.size(), 16);
    for (int j = 0; j < 16; ++j)
    {
        const auto& b = *editor->zoneButtons[j];
        EXPECT_EQ(b.id, j);
        EXPECT_EQ(b.caption, juce::String(j + 1));
        // A step of 52 for a width of 48 leaves four pixels between buttons; the sixteenth starts
        // at 114 + 780 = 894 and ends at 942.
        EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(114 + 52 * j, 130, 48, 30));
        EXPECT_TRUE(b.showLED);
        // Before the editor has been shown, four zone buttons are visible and zone 1 alone is lit.
        EXPECT_EQ(b.isVisible(), j < 4) << j;
        EXPECT_EQ(b.value, j == 0) << j;
    }
    struct Action
    {
        const char* caption;
        int id;
        juce::Rectangle<int> bounds;
    };
    const Action actions[] = {{"CLOSE", 1111, {906, 643, 60, 38}},
                              {"WRITE", 969, {140, 14, 100, 38}},
                              {"IMPORT ZONE", 968, {140, 74, 100, 38}}};
    for (int i = 0; i < 3; ++i)
    {
        const auto& b = *editor->actionButtons[i];
        EXPECT_EQ(b.caption, actions[i].caption);
        EXPECT_EQ(b.id, actions[i].id);
        EXPECT_EQ(b.getBounds(), actions[i].bounds);
        EXPECT_TRUE(b.isVisible());
        EXPECT_FALSE(b.showLED);
    }
    EXPECT_EQ(editor->display.getBounds(), juce::Rectangle<int>(14, 14, 212, 103));
    EXPECT_EQ(editor->display.objName, "Nam");
    EXPECT_EQ(editor->display.lcdType, LCD_MLT);

    // Resizing alone, without ShowMe, already moves CLOSE: it ends at 985 of 992 across and at 694
    // of 704 down, and is 36 high instead of the 38 it was built with.
    editor->setBounds(0, 0, 992, 704);
    EXPECT_EQ(editor->closeButton().getBounds(), juce::Rectangle<int>(925, 658, 60, 36));
}

TEST_F(SetupEditTest, TheEditorStartsOnTheZonePageOfZoneOne)
{
    auto* page = openPage(*editor);
    ASSERT_EQ(page, editor->zonePage.get());
    EXPECT_EQ(page->getBounds(), juce::Rectangle<int>(110, 160, 840, 466));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->shownZone, 0);
    // One read means the page was filled once while the editor was built, not a second time for
    // the zone.
    EXPECT_EQ(page->reads, 1);
    EXPECT_EQ(editor->currentPage, 0);
    EXPECT_EQ(editor->currentZone, 0);
    EXPECT_TRUE(editor->closeButton().isAlwaysOnTop());
}

TEST_F(SetupEditTest, ShowingRecordsTheEditorAndShowsTheSetupAtZoneOne)
{
    loadSetup(3);
    state->currentPanel = PanelId::setupSelector;
    // Another zone is chosen first, so that the return to zone 1 below is the work of ShowMe and
    // not just the starting state.
    press(*editor->zoneButtons[2]);
    ASSERT_EQ(editor->currentZone, 2);
    show();
    EXPECT_EQ(state->previousPanel, PanelId::setupSelector);
    EXPECT_EQ(state->currentPanel, PanelId::setupEditor);
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(areaX, areaY, areaW, areaH));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->currentZone, 0);
    EXPECT_EQ(editor->zonePage->shownZone, 0);
    // The content is centred: 21 pixels in; the display 270 further on.
    EXPECT_EQ(editor->content, juce::Rectangle<int>(21, 0, 950, 516));
    // The left edge adds up as 21 for the centred content, 14 for the built position and 270 for
    // the shift: 305.
    EXPECT_EQ(editor->display.getBounds(), juce::Rectangle<int>(305, 14, 212, 103));
    EXPECT_EQ(editor->displayFrame, juce::Rectangle<int>(305, 14, 280, 150));
    const auto& setup = *state->qn8.multiEdit;
    EXPECT_EQ(editor->display.objName, setup.Common().GETNAME());
    // Two empty names would also compare equal, so the name must be shown to hold something.
    EXPECT_FALSE(editor->display.objName.isEmpty());
    EXPECT_EQ(editor->display.mainCat, setup.getCategory());
    EXPECT_EQ(editor->display.numberText, "");
    EXPECT_EQ(visibleZoneButtons(), setup.read_ZONE_COUNT());
    EXPECT_TRUE(editor->zoneButtons[0]->value);
    EXPECT_FALSE(editor->zoneButtons[2]->value);
}

TEST_F(SetupEditTest, HiddenTheEditorParksAndComesBackWhereItWas)
{
    // These bounds differ from the ones show() uses, so the restored position can only come from
    // what HideMe saved.
    editor->ShowMe(0, 30, 70, 980, 690);
    editor->HideMe();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(-4150, -3000, 50, 50));
    EXPECT_EQ(editor->savedBounds, juce::Rectangle<int>(30, 70, 980, 690));
    // Plays another panel having been opened meanwhile; RestoreMe must then record the change of
    // panel just as ShowMe does.
    state->currentPanel = PanelId::setupSelector;
    editor->RestoreMe(0);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(30, 70, 980, 690));
    EXPECT_EQ(state->currentPanel, PanelId::setupEditor);
    EXPECT_EQ(state->previousPanel, PanelId::setupSelector);
}

TEST_F(SetupEditTest, ZoneButtonsFollowTheZoneCountAtTheNextZoneClickOrShow)
{
    loadSetup(1, 5);
    show();
    EXPECT_EQ(visibleZoneButtons(), 5);
    // The count grows in the edit buffer while the editor is on screen; the five buttons stay
    // until the zone click that follows.
    loadSetup(1, 8);
    EXPECT_EQ(visibleZoneButtons(), 5);
    press(*editor->zoneButtons[4]);
    EXPECT_EQ(visibleZoneButtons(), 8);
    EXPECT_EQ(editor->currentZone, 4);
    for (int j = 0; j < 16; ++j) EXPECT_EQ(editor->zoneButtons[j]->value, j == 4) << j;
    // Three zones no longer include the chosen fifth one. Showing goes back to zone 1, so the lit
    // button is again among the visible ones.
    loadSetup(1, 3);
    show();
    EXPECT_EQ(visibleZoneButtons(), 3);
    EXPECT_TRUE(editor->zoneButtons[0]->value);
}

TEST_F(SetupEditTest, EachPageButtonOpensItsPageAloneForTheCurrentZone)
{
    loadSetup(1, 8);
    show();
    // A zone other than the first tells the kinds of page apart: a page given a zone reports 5,
    // while the setup-wide ones and the mix page stay at 0.
    press(*editor->zoneButtons[5]);
    for (const auto& c : pageButtons)
    {
        SCOPED_TRACE(c.caption);
        press(pageButton(*editor, c.page));
        EXPECT_EQ(editor->currentPage, c.page);
        ASSERT_EQ(openPages(*editor).size(), 1u);
        // The arpeggiator editor is not a SetupPage, so openPage returns null for it and the
        // checks further down cannot apply. It fills the whole editor, hides the editor's CLOSE
        // and leaves its source and zone in the state.
        if (c.page == SetupPageId::arp)
        {
            ASSERT_NE(editor->arpEditor, nullptr);
            EXPECT_EQ(editor->arpEditor->getBounds(), editor->getLocalBounds());
            EXPECT_EQ(editor->arpEditor->arpCont->getBounds(), editor->getLocalBounds());
            EXPECT_TRUE(editor->arpEditor->arpCont->zoneContext());
            EXPECT_FALSE(editor->closeButton().isVisible());
            EXPECT_EQ(state->arpSource, 13);
            EXPECT_EQ(state->arpIndex, 5);
            // Leave the arpeggiator editor the way it is left: by its own CLOSE.
            press(editor->arpEditor->arpCont->closeButton);
            continue;
        }
        auto* page = openPage(*editor);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title, c.caption);
        const auto call = firstCallOf(c.page);
        // A scrolling page is cut to the six whole rows that fit.
        const bool scrolls =
            c.page == SetupPageId::slider || c.page == SetupPageId::switches || c.page == SetupPageId::keys;
        EXPECT_EQ(page->getBounds(), juce::Rectangle<int>(110, 160, 840, scrolls ? 456 : 466));
        EXPECT_EQ(page->reads, 1);
        EXPECT_EQ(page->shownZone, call == FirstCall::zone ? 5 : 0);
        EXPECT_TRUE(editor->closeButton().isVisible());
        EXPECT_TRUE(editor->closeButton().isAlwaysOnTop());
    }
}

TEST_F(SetupEditTest, PagesWithoutAButtonAndTheEmptyPagesAreOpenedByNumber)
{
    struct Case
    {
        int page;
        const char* title; // empty: nothing is built
    };
    const Case cases[] = {{9, "DRUM PADS"}, {7, ""}, {10, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        // No page button carries these numbers, so the page is asked for directly. For 7 and 10
        // currentPage still takes the number although no page is open.
        editor->SetZoneControls(0, c.page);
        EXPECT_EQ(editor->currentPage, c.page);
        auto* page = openPage(*editor);
        if (juce::String(c.title).isEmpty())
            EXPECT_TRUE(openPages(*editor).empty());
        else
            ASSERT_TRUE(page != nullptr && page->title == c.title);
    }
}

TEST_F(SetupEditTest, TheActionButtonsPostTheirWords)
{
    struct Case
    {
        int index, zone, setup;
        EventWord word;
    };
    // Only IMPORT ZONE carries the zone: with zone index 3 and setup 140 its word ends in 3, 140,
    // while WRITE with zone index 2 still ends in 0, 140. CLOSE carries neither.
    const Case cases[] = {
        // No setup chosen yet: the current setup counts as 1.
        {SetupEdit::writeIndex, 0, 0, MakeEventWord(20, 0, 14, 0, 1)},
        {SetupEdit::writeIndex, 2, 140, MakeEventWord(20, 0, 14, 0, 140)},
        {SetupEdit::importZoneIndex, 3, 140, MakeEventWord(22, 0, 14, 3, 140)},
        {SetupEdit::closeIndex, 3, 140, MakeEventWord(13, 0, 0, 0, 0)},
    };
    loadSetup(1, 8);
    for (const auto& c : cases)
    {
        state->Program_Param_Set(ParamRows::setup, c.setup);
        press(*editor->zoneButtons[c.zone]);
        // Forgets whatever the zone press broadcast, so that the single source counted below
        // belongs to the action button.
        heard.sources.clear();
        press(*editor->actionButtons[c.index]);
        EXPECT_EQ(takeWords(*editor), std::vector<EventWord>{c.word}) << c.index;
        EXPECT_EQ(heard.sources.size(), 1u);
    }
}

TEST_F(SetupEditTest, APagesRequestsArePassedUpByItsKind)
{
    // The zone, mix and riff pages and the arpeggiator panel pass value-entry
    // (19) and object-selector (18) requests; the other pages value entry only;
    // the drum-pad page nothing.
    const int pages[] = {0, 15, 5, 11, 1, 6, 2, 3, 4, 8, 12, 13, 14, 9};
    for (int page : pages)
    {
        editor->SetZoneControls(0, page);
        juce::ChangeBroadcaster* sender = openPage(*editor);
        EventQueue* queue = sender != nullptr ? &openPage(*editor)->events : nullptr;
        // openPage gives null here, so the arpeggiator panel itself takes over as both sender and
        // queue.
        if (page == SetupPageId::arp)
        {
            sender = editor->arpEditor->arpCont.get();
            queue = &editor->arpEditor->arpCont->events;
        }
        ASSERT_NE(sender, nullptr) << page;
        auto& events = *queue;
        const bool selectors = page == 0 || page == 15 || page == 5 || page == 11;
        for (const int code : {17, 18, 19})
        {
            SCOPED_TRACE(testing::Message() << "page " << page << " code " << code);
            const auto word = MakeEventWord(code, 260, 43, 2, 7);
            // The tested word stands between a 17, which is not passed on, and a later 19. This
            // shows that the first fitting word wins and the rest is dropped: page 15 with code 18
            // passes the 18 alone, whereas page 1 skips it and passes the 19.
            events.add(MakeEventWord(17, 1, 43, 0, 5));
            events.add(word);
            events.add(MakeEventWord(19, 3, 43, 0, 1));
            heard.sources.clear();
            sender->sendChangeMessage();
            settle();
            EXPECT_TRUE(events.isEmpty());
            const bool passed = page != 9 && (code == 19 || (code == 18 && selectors));
            // Without a request of its own kind the page's later 19 is the first one passed.
            const auto expected = passed      ? std::vector<EventWord>{word}
                                  : page == 9 ? std::vector<EventWord>{}
                                              : std::vector<EventWord>{MakeEventWord(19, 3, 43, 0, 1)};
            EXPECT_EQ(takeWords(*editor), expected);
            EXPECT_EQ(heard.sources.size(), expected.empty() ? 0u : 1u);
        }
        // A queue with nothing to pass: emptied, nothing broadcast.
        events.add(MakeEventWord(17, 1, 43, 0, 5));
        heard.sources.clear();
        sender->sendChangeMessage();
        settle();
        EXPECT_TRUE(events.isEmpty());
        EXPECT_TRUE(takeWords(*editor).empty());
        EXPECT_TRUE(heard.sources.empty());
    }
}

TEST_F(SetupEditTest, ImportsRefreshTheOpenPageOnlyForWhatItShows)
{
    struct Case
    {
        int page, zone, importCode;
        bool refreshed;
    };
    // A zone page answers only the code of its own zone. The mix page answers 0 and 1 but not 4,
    // the common page 16 and also the chosen zone's code, and the multi-effects page 17 but not
    // the chosen zone's 3.
    const Case cases[] = {
        {SetupPageId::zone, 2, 2, true},     {SetupPageId::zone, 2, 3, false},
        {SetupPageId::zone, 2, 16, false},   {SetupPageId::zone, 2, 17, false},
        {SetupPageId::zone, 2, 18, false},   {SetupPageId::mix, 1, 1, true},
        {SetupPageId::mix, 1, 0, true},      {SetupPageId::mix, 1, 4, false},
        {SetupPageId::switches, 4, 4, true}, {SetupPageId::keys, 4, 5, false},
        {SetupPageId::common, 2, 16, true},  {SetupPageId::common, 2, 2, true},
        {SetupPageId::common, 2, 17, false}, {SetupPageId::multiFx, 3, 17, true},
        {SetupPageId::multiFx, 3, 3, false}, {SetupPageId::multiFx, 3, 16, false},
        {SetupPageId::riff, 0, 0, true},     {SetupPageId::drumPads, 0, 0, true},
        {SetupPageId::pressure, 6, 6, true},
    };
    loadSetup(1, 8);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "page " << c.page << " zone " << c.zone << " import " << c.importCode);
        press(*editor->zoneButtons[c.zone]);
        editor->SetZoneControls(editor->currentZone, c.page);
        auto* page = openPage(*editor);
        ASSERT_NE(page, nullptr);
        // Taken after the page has been opened, so its own first read is not counted as a refresh.
        const int before = page->reads;
        imported(c.importCode);
        EXPECT_EQ(page->reads - before, c.refreshed ? 1 : 0);
    }
}

TEST_F(SetupEditTest, ImportsShowOnTheSetupWidePagesAndTheMixAndRiffPages)
{
    struct Case
    {
        int page, zone, importCode;
        bool refreshed;
    };
    const Case cases[] = {
        {SetupPageId::mix, 1, 1, true},       {SetupPageId::mix, 1, 0, true},
        {SetupPageId::mix, 2, 4, false},      {SetupPageId::common, 2, 16, true},
        {SetupPageId::common, 2, 2, true},    {SetupPageId::common, 2, 17, false},
        {SetupPageId::multiFx, 3, 17, true},  {SetupPageId::multiFx, 3, 3, false},
        {SetupPageId::multiFx, 3, 16, false}, {SetupPageId::riff, 0, 0, true},
        {SetupPageId::riff, 0, 1, false},
    };
    // Per page a field it shows: written into the edit buffer unannounced,
    // then read off the page.
    struct Probe
    {
        int group, zone, number;
        // Looks the control up anew at each call, because it is asked both before and after the
        // import.
        std::function<int()> shown;
    };
    auto probeOf = [this](int page) -> Probe
    {
        switch (page)
        {
        case SetupPageId::mix:
            return {43, 0, 21, [this] { return editor->mixPage->control(0, Setp_Mix::transposeSlot).value; }};
        case SetupPageId::common:
            return {3, 0, 22, [this] { return editor->commonPage->control(Setp_Common::auxFxSlot).value; }};
        case SetupPageId::multiFx:
            return {17, 0, 0, [this] { return editor->fxPage->control(Setp_FX::aux1LevelFirst).value; }};
        default:
            return {35, 0, 290, [this] { return editor->riffPage->control(Setp_Riff::duration).value; }};
        }
    };
    loadSetup(1, 8);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "page " << c.page << " zone " << c.zone << " import " << c.importCode);
        press(*editor->zoneButtons[c.zone]);
        editor->SetZoneControls(editor->currentZone, c.page);
        const auto probe = probeOf(c.page);
        const int before = probe.shown();
        // Always differs from what is shown, 2 when that is 1 and otherwise 1, so a refresh cannot
        // go unnoticed.
        const int value = before == 1 ? 2 : 1;
        state->qn8.multiEdit->w_MULTI_PAR_VALUE(probe.group, probe.zone, probe.number, value);
        imported(c.importCode);
        // Without a refresh the page must keep the old value even though the edit buffer already
        // holds the new one.
        EXPECT_EQ(probe.shown(), c.refreshed ? value : before);
    }
}

TEST_F(SetupEditTest, TheArpeggiatorPanelTakesTheShownZonesBlockAfterItsImport)
{
    loadSetup(1, 8);
    press(*editor->zoneButtons[1]);
    press(pageButton(*editor, SetupPageId::arp));
    auto& arp = *editor->arpEditor->arpCont;
    auto& low = arp.control(Arp_Cont::keyZoneLow);
    auto& beats = arp.control(Arp_Cont::beats);
    const auto& zone = state->qn8.multiEdit->Zone(1);
    // Values the zone does not hold, so that a load shows.
    low.ValueChanged(zone.read_ZONE_Arp_KeyRangeL() == 99 ? 98 : 99);
    beats.ValueChanged(zone.read_ZONE_Arp_Beats() == 300 ? 301 : 300);
    // Remembers what the controls took on, so the check after the foreign import does not depend
    // on how they treat the values given.
    const int lowBefore = low.value, beatsBefore = beats.value;
    // Zone index 2 is not the one shown, so the panel must keep its values; the import of index 1
    // further down replaces them.
    imported(2);
    EXPECT_EQ(low.value, lowBefore);
    EXPECT_EQ(beats.value, beatsBefore);
    imported(1);
    EXPECT_EQ(low.value, zone.read_ZONE_Arp_KeyRangeL());
    EXPECT_EQ(beats.value, zone.read_ZONE_Arp_Beats());
    EXPECT_EQ(arp.control(Arp_Cont::mode).value, zone.read_ZONE_Arp_Mode());
}

TEST_F(SetupEditTest, TheArpeggiatorPanelsValueEntryNamesItsAskingControl)
{
    press(pageButton(*editor, SetupPageId::arp));
    auto& arp = *editor->arpEditor->arpCont;
    // Plays a request from the velocity control without opening anything: the panel's overlay
    // index and the word both name that control.
    arp.overlayIndex = Arp_Cont::velocity;
    arp.events.add(MakeEventWord(19, Arp_Cont::velocity, 470, 0, 0));
    arp.sendChangeMessage();
    settle();
    EXPECT_EQ(takeWords(*editor), std::vector<EventWord>{MakeEventWord(19, Arp_Cont::velocity, 470, 0, 0)});
    EXPECT_EQ(editor->askingControl.getComponent(), &arp.control(Arp_Cont::velocity));
    // Once the arpeggiator editor is gone the editor names no control.
    press(arp.closeButton);
    EXPECT_TRUE(pumpUntil([this] { return editor->askingControl == nullptr; }));
}

TEST_F(SetupEditTest, TheArpeggiatorsCloseBringsBackCloseAndTheZonePage)
{
    loadSetup(1, 8);
    press(*editor->zoneButtons[3]);
    press(pageButton(*editor, SetupPageId::arp));
    // Turns null by itself when the component is deleted, which a plain pointer could not show.
    juce::Component::SafePointer<juce::Component> arp(editor->arpEditor.get());
    press(editor->arpEditor->arpCont->closeButton);
    EXPECT_TRUE(editor->closeButton().isVisible());
    ASSERT_NE(editor->zonePage, nullptr);
    EXPECT_EQ(openPage(*editor), editor->zonePage.get());
    // Closing the arpeggiator keeps the chosen zone, unlike ShowMe, which goes back to zone 1.
    EXPECT_EQ(editor->zonePage->shownZone, 3);
    EXPECT_EQ(editor->currentPage, SetupPageId::zone);
    // The arpeggiator editor goes once its button's message has been handled.
    EXPECT_TRUE(pumpUntil([&arp] { return arp == nullptr; }));
}

TEST_F(SetupEditTest, HiddenWithTheArpeggiatorOpenTheEditorComesBackWhole)
{
    loadSetup(1, 8);
    show();
    press(*editor->zoneButtons[2]);
    press(pageButton(*editor, SetupPageId::arp));
    // Without this starting point the later check that CLOSE is visible again would prove nothing.
    ASSERT_FALSE(editor->closeButton().isVisible());
    editor->HideMe();
    // Hiding removes the arpeggiator editor at once, whereas its own CLOSE lets it live until the
    // button's message is done.
    EXPECT_EQ(editor->arpEditor, nullptr);
    show();
    EXPECT_TRUE(editor->closeButton().isVisible());
    EXPECT_EQ(openPage(*editor), editor->zonePage.get());
    EXPECT_EQ(editor->currentPage, SetupPageId::zone);
    EXPECT_EQ(editor->zonePage->shownZone, 0);
    EXPECT_EQ(editor->zonePage->getBounds(), juce::Rectangle<int>(110, 160, 840, 466));
    // And the arpeggiator opens again as before.
    press(pageButton(*editor, SetupPageId::arp));
    EXPECT_NE(editor->arpEditor, nullptr);
    EXPECT_FALSE(editor->closeButton().isVisible());
}
