/*
 * Puts event words into a panel's queue, has the panel broadcast, and checks what the main
 * component made of them. Most tests walk a table of cases: the screens are built anew, the panel
 * is opened, a settle lets the words of the opening itself pass, and then the case's word is
 * posted and its check run. The checks compare several places that must agree, such as the
 * parameter table, the edit buffers, the displays and the panels on screen. Since a word may close
 * or delete its own sender, a check reaches panels through the main component again. The last
 * tests look at that deletion directly.
 */
#include "InstrumentPanel.h"
#include "app/ScreensFixture.h"
#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// What the screen manager does with the words of the selectors, the editors,
// the write dialog and the Virtual Parameter Table panel.
namespace
{
using APT = AutoParamTable;
using cqstest::settle;
using cqstest::W;

// The checks in the case tables are stored as functions that receive this fixture as an argument,
// so they see the screens as built for the running case.
struct ScreenWords : cqstest::ScreensFixture
{
    int value(int row)
    {
        // Reads the table under the state lock, as the application's rows are shared state.
        // Channel rows count channels from 0, so ChannelRow(8, ...) belongs to MIDI channel 9.
        const juce::ScopedLock sl(state.stateLock);
        return state.autoParam.Value(row);
    }

    // A panel's queue: the selector family's eventQueue, the others' events.
    template <typename Panel> static EventQueue& queueOf(Panel& panel)
    {
        // Decided at compile time for each panel type; the branch not taken is not instantiated,
        // so a panel needs only one of the two members. A type with both would use eventQueue.
        if constexpr (requires { panel.eventQueue; })
            return panel.eventQueue;
        else
            return panel.events;
    }

    // Queues the words together before a single change message, so they are handled in one walk.
    // That lets a test show that a word stops those behind it. The message is delivered
    // asynchronously, hence the settle. The panel may be gone afterwards, so it is not touched
    // again here.
    template <typename Panel> static void post(Panel& panel, std::initializer_list<EventWord> words)
    {
        for (const auto w : words) queueOf(panel).add(w);
        panel.sendChangeMessage();
        settle();
    }

    // A control of the kind that asks for the value-entry overlay.
    std::unique_ptr<VlmCont> control(int id, int channel, int v)
    {
        // The id, the channel and the value are what the main component can read back from the
        // asking control: control(96, 4, 12) stands for channel 4 with the value 12. The caller
        // owns it and must keep it alive while a panel or the overlay points at it.
        auto c = std::make_unique<VlmCont>(state);
        c->InitParams(id, "Test", 0, 2048, 2100);
        c->setDomainQAR(1, 0, channel, 0, 0, 0, 0);
        c->value = v;
        return c;
    }

    bool overlayOn(const VlmCont* c) const
    {
        // The pointer is tested first, because the overlay may not have been created yet. Being
        // shown is not enough: it must also be aimed at this very control.
        return main->valueEntry != nullptr && main->valueEntryShown &&
               main->valueEntry->target.getComponent() == c;
    }

    static juce::String lastCall(const juce::StringArray& calls) { return calls[calls.size() - 1]; }
};
} // namespace

// In the selection words the last two values are the channel, counted from 0, and the number: 8
// and 42 mean program 42 on channel index 8. The starting programs set in the loop, 1 on channels
// 2 and 3 and 33 on channel 8, are what the checks for "nothing chosen" and for the channel panel
// rely on.
TEST_F(ScreenWords, ProgramSelectorWords)
{
    struct Case
    {
        const char* what;
        EventWord word;
        std::function<void(ScreenWords&)> check;
    };
    const Case cases[] = {
        {"7 program chosen: applied, shown and on the mixer strip",
         W(EventCodes::selected, SelType::programs, SelType::programs, 8, 42),
         [](ScreenWords& t)
         {
             // A choice must arrive in four places: the table row, the channel's edit buffer, the
             // selector's display, and the mixer strip, which pads the number to four digits as
             // "0042".
             EXPECT_EQ(t.value(APT::ChannelRow(8, ParamRows::program)), 42);
             EXPECT_EQ(t.state.qn8.editBuffers[8]->GETNAME(), t.state.qn8.programBank->GETNAME(42, 0));
             EXPECT_EQ(t.main->programSelector->lcd->number, 42);
             EXPECT_EQ(t.main->mixer->header.slots[8]->numberText, "0042");
         }},
        {"7 of another group: not a program",
         W(EventCodes::selected, SelType::setups, SelType::setups, 3, 42),
         [](ScreenWords& t) { EXPECT_EQ(t.value(APT::ChannelRow(3, ParamRows::program)), 1); }},
        {"14 index set: a selection that only moved chooses nothing",
         W(EventCodes::indexSet, SelType::programs, SelType::programs, 2, 17),
         [](ScreenWords& t)
         {
             // Still the program set before the case: a moved selection arrives as its own word,
             // and only the word for a choice changes the channel.
             EXPECT_EQ(t.value(APT::ChannelRow(2, ParamRows::program)), 1);
             EXPECT_EQ(t.main->mixer->header.slots[2]->numberText, "0001");
         }},
        {"13, a double click's second word: the mode's own browser stays",
         W(EventCodes::close, 0, SelType::programs, 0, 1),
         [](ScreenWords& t)
         {
             // In Program mode the browser is the mode's main screen, so its close word must not
             // take it away.
             EXPECT_TRUE(t.main->programSelectorShown);
             EXPECT_TRUE(up(t.main->programSelector.get()));
         }},
        {"15 EDIT", W(EventCodes::edit, 0, 0, 5, 0),
         [](ScreenWords& t)
         {
             // An assertion in a check leaves only the check, not the test. It is needed before
             // the next line, which reads a member of the editor.
             ASSERT_TRUE(up(t.main->programEditor.get()));
             EXPECT_EQ(t.main->programEditor->shownChannel, 5);
         }},
        {"16 INFO", W(EventCodes::info, 0, 0, 7, 0),
         [](ScreenWords& t)
         {
             ASSERT_TRUE(up(t.main->vptPanel.get()));
             EXPECT_EQ(t.main->vptPanel->channel, 7);
         }},
        {"19 on the favourites' assign knob", W(EventCodes::valueEntry, 0, 0, 0, 0),
         [](ScreenWords& t)
         { EXPECT_TRUE(t.overlayOn(t.main->programSelector->favorites->assignKnob.get())); }},
        {"24 a setup favourite", W(EventCodes::otherFavourite, 4, 0, 0, 12),
         [](ScreenWords& t)
         {
             // The word comes from the program selector but names a setup, so the mode has to
             // change to 2 first, in the screens and in the playing mode alike.
             EXPECT_EQ(t.main->screenMode, 2);
             EXPECT_EQ(t.state.qn8.playingMode, 2);
             ASSERT_TRUE(up(t.main->setupSelector.get()));
             ASSERT_NE(t.main->setupSelector->favorites, nullptr);
             EXPECT_TRUE(t.main->setupSelector->favorites->isVisible());
             EXPECT_EQ(t.main->setupSelector->favorites->mode, FavoriteCont::multiMode);
             // Every setup listed and the favourite's chosen, which selects it.
             EXPECT_EQ(t.main->setupSelector->sortMode, 4);
             EXPECT_EQ(t.main->setupSelector->grid->selectedItem, 12);
             // The list reports its choice in a later turn of the message loop, so the display is
             // waited for, and the table row is read only after that.
             EXPECT_TRUE(pumpUntil([&t] { return t.main->setupSelector->lcd->number == 12; }));
             EXPECT_EQ(t.value(ParamRows::setup), 12);
         }},
        {"25 PARAMETERS: the channel panel of the keyboard's channel", W(EventCodes::parameters, 0, 0, 0, 0),
         [](ScreenWords& t)
         {
             ASSERT_TRUE(up(t.main->channelPanel.get()));
             // The word carries channel 0, yet the panel opens on index 8: the channel comes from
             // state.midiChannel, which counts from 1 and was set to 9. Program 33 is what that
             // channel was given before the case.
             EXPECT_EQ(t.main->channelPanel->channel, 8);
             EXPECT_EQ(t.main->channelPanel->program, 33);
             EXPECT_EQ(t.main->channelPanel->lcd->number, 33);
         }},
        {"an unknown code", W(99, 0, SelType::programs, 0, 1),
         [](ScreenWords& t) { EXPECT_TRUE(up(t.main->programSelector.get())); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Building again replaces the screens but not what the instrument plays, so the programs
        // are set again below on both sides, the instrument and the table.
        Build(true);
        state.midiChannel = 9;
        // What the instrument plays, which an earlier case changed, and the
        // screens show it.
        for (int channel : {2, 3})
        {
            cqstest::PanelPlays(channel, 1);
            state.autoParam.SetValue(APT::ChannelRow(channel, ParamRows::program), 1);
        }
        cqstest::PanelPlays(8, 33);
        state.autoParam.SetValue(APT::ChannelRow(8, ParamRows::program), 33);
        main->DISPLAY_ProgSel(true);
        // Brings up the favourites, whose assign knob is used by the value-entry case.
        main->programSelector->ShowFavorites();
        // The list reports the program it was opened at (code 14) first.
        settle();
        // Must come after the settle: otherwise the list's opening report would share the queue
        // with the case's word and could hide its effect.
        post(*main->programSelector, {c.word});
        c.check(*this);
        // The selector can be read here because none of these words deletes it; at most it is
        // hidden behind another panel.
        EXPECT_TRUE(main->programSelector->eventQueue.isEmpty());
    }
}

// The third value of a word names the group it speaks for, and it decides whether EDIT is obeyed:
// with the setups' group the setup editor opens, with the programs' group it is not even created.
TEST_F(ScreenWords, SetupSelectorWords)
{
    struct Case
    {
        const char* what;
        EventWord word;
        std::function<void(ScreenWords&)> check;
    };
    const Case cases[] = {
        {"7 setup chosen", W(EventCodes::selected, SelType::setups, SelType::setups, 0, 4),
         [](ScreenWords& t)
         {
             EXPECT_EQ(t.value(ParamRows::setup), 4);
             // The chosen setup must be loaded and not just numbered: the name in the edit buffer
             // has to be the bank's, and the zone display must count the zones of that buffer.
             EXPECT_EQ(t.state.qn8.multiEdit->Common().GETNAME(), t.state.qn8.setupBank->GETNAME(4));
             EXPECT_EQ(t.main->setupSelector->lcd->number, 4);
             EXPECT_EQ(t.main->setupSelector->zones->zoneCount, t.state.qn8.multiEdit->read_ZONE_COUNT());
         }},
        {"14 index set: the list only moved, the 7 that follows selects",
         W(EventCodes::indexSet, SelType::setups, SelType::setups, 0, 6),
         [](ScreenWords& t)
         {
             EXPECT_NE(t.value(ParamRows::setup), 6);
             // The display stays with the setup in the table, so the screen does not run ahead of
             // what is selected.
             EXPECT_EQ(t.main->setupSelector->lcd->number, t.value(ParamRows::setup));
         }},
        {"15 EDIT of the setups", W(EventCodes::edit, 0, SelType::setups, 0, 0),
         [](ScreenWords& t) { EXPECT_TRUE(up(t.main->setupEditor.get())); }},
        {"15 EDIT of another group", W(EventCodes::edit, 0, SelType::programs, 0, 0),
         [](ScreenWords& t) { EXPECT_EQ(t.main->setupEditor, nullptr); }},
        {"13 CLOSE: the setup selector again, in Multi mode", W(EventCodes::close, 0, SelType::setups, 0, 1),
         [](ScreenWords& t)
         {
             // Like the program browser in Program mode, the setup selector is its mode's main
             // screen and is on show again after its own close word.
             EXPECT_TRUE(up(t.main->setupSelector.get()));
             EXPECT_EQ(t.state.qn8.playingMode, 2);
         }},
        {"19 on the favourites' assign knob", W(EventCodes::valueEntry, 0, 0, 0, 0),
         [](ScreenWords& t)
         { EXPECT_TRUE(t.overlayOn(t.main->setupSelector->favorites->assignKnob.get())); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Build(true);
        // Enters mode 2, which puts the setup selector on screen, so that the favourites can be
        // opened on it.
        main->Change_MODE(2, true);
        main->setupSelector->ShowFavorites();
        // The show's own choice of the current setup goes first.
        settle();
        post(*main->setupSelector, {c.word});
        c.check(*this);
    }
}

// A program favourite pressed in the setup selector: Program mode, and
// 100 ms later the program selector's favourites press it; its own press
// chooses, so until then the channel keeps what the instrument plays.
TEST_F(ScreenWords, AProgramFavouriteInTheSetupSelectorIsPressedInTheProgramSelector)
{
    // Counted from 1, so the channel concerned is index 3 in the table.
    state.midiChannel = 4;
    main->DISPLAY_MultiSel(true);
    // The second value is the favourite's button, 7, and the last is the program it stands for,
    // 250.
    post(*main->setupSelector, {W(EventCodes::otherFavourite, 7, 0, 0, 250)});
    // Has to be checked before the wait further down, which lets the delayed press happen and the
    // program be chosen.
    EXPECT_NE(value(APT::ChannelRow(3, ParamRows::program)), 250);
    EXPECT_EQ(main->screenMode, 1);
    ASSERT_TRUE(up(main->programSelector.get()));
    auto* favorites = main->programSelector->favorites.get();
    ASSERT_NE(favorites, nullptr);
    EXPECT_EQ(favorites->mode, FavoriteCont::programMode);
    EXPECT_TRUE(favorites->isVisible());
    EXPECT_EQ(favorites->getBounds(), main->programSelector->getLocalBounds());
    // The button is only remembered at this point; the favourites' timer does the pressing.
    EXPECT_EQ(favorites->pendingIndex, 7);
    EXPECT_TRUE(pumpUntil([&] { return favorites->buttons[7]->clickCode == FavBut::pressedCode; }));
    // The timer must have stopped after the press, or the favourite would be pressed again and
    // again.
    EXPECT_FALSE(favorites->isTimerRunning());
}

// The slot in a word decides where a chain goes: Aux 1, Aux 2 and Insert each have their own place
// in the edit buffer. The selector here is opened for Aux 1 of channel 2 at chain 1, so a word for
// another slot can be told apart by the display staying at 1.
TEST_F(ScreenWords, FxChainSelectorWords)
{
    struct Case
    {
        const char* what;
        EventWord word;
        std::function<void(ScreenWords&)> check;
    };
    const Case cases[] = {
        {"7 chain chosen for Aux 1: applied through the mixer, into the edit buffer",
         W(EventCodes::selected, SelType::aux1Chain, SelType::aux1Chain, 2, 9),
         [](ScreenWords& t)
         {
             // The table row and the edit buffer are checked separately, since the choice passes
             // through the mixer's control before it reaches the buffer.
             EXPECT_EQ(t.value(APT::ChannelRow(2, ParamRows::aux1Chain)), 9);
             EXPECT_EQ(t.state.qn8.editBuffers[2]->Common_Aux_1_FXC(), 9);
             // Shown on the selector's display, which is Aux 1's of channel 2.
             EXPECT_EQ(t.main->fxChainSelector->chain, 9);
             EXPECT_EQ(t.main->fxChainSelector->lcd->number, 9);
         }},
        {"14 index set for Insert: a selection that only moved chooses nothing",
         W(EventCodes::indexSet, SelType::insertChain, SelType::insertChain, 2, 11),
         [](ScreenWords& t)
         {
             // Three places that a choice would change, the table, the mixer's control and the
             // edit buffer, must all be without the 11 that was only moved to.
             EXPECT_NE(t.value(APT::ChannelRow(2, ParamRows::insertChain)), 11);
             EXPECT_NE(t.main->mixer->channels[2]->controls[ParamRows::insertChain]->value, 11);
             EXPECT_NE(t.state.qn8.editBuffers[2]->Common_Insert_FXC(), 11);
         }},
        {"7 for Aux 2", W(EventCodes::selected, SelType::aux2Chain, SelType::aux2Chain, 2, 13),
         [](ScreenWords& t) { EXPECT_EQ(t.state.qn8.editBuffers[2]->Common_Aux_2_FXC(), 13); }},
        {"7 of another slot: only selected", W(EventCodes::selected, 5, 5, 2, 14),
         [](ScreenWords& t)
         {
             // Kept by the selector, but not shown: its display is Aux 1's.
             EXPECT_EQ(t.main->fxChainSelector->chain, 14);
             // Still the chain the selector was opened with, although its `chain` member already
             // holds 14.
             EXPECT_EQ(t.main->fxChainSelector->lcd->number, 1);
             EXPECT_NE(t.state.qn8.editBuffers[2]->Common_Insert_FXC(), 14);
         }},
        {"15 EDIT: the FX chain editor over the hidden selector",
         W(EventCodes::edit, SelType::aux1Chain, SelType::aux1Chain, 2, 9),
         [](ScreenWords& t)
         {
             ASSERT_TRUE(up(t.main->fxChainEditor.get()));
             EXPECT_EQ(t.main->fxChainEditor->slot, SelType::aux1Chain);
             EXPECT_EQ(t.main->fxChainEditor->chain, 9);
             // EDIT hides the selector, whereas CLOSE in the next case deletes it.
             EXPECT_FALSE(up(t.main->fxChainSelector.get()));
         }},
        {"13 CLOSE: deleted, the previous panel back",
         W(EventCodes::close, SelType::aux1Chain, SelType::aux1Chain, 2, 9),
         [](ScreenWords& t)
         {
             EXPECT_EQ(t.main->fxChainSelector, nullptr);
             EXPECT_TRUE(up(t.main->mixer.get()));
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Build(true);
        main->DISPLAY_Mixer(true);
        // Showing the mixer and hiding it again before the selector opens makes it the previous
        // panel, the one that CLOSE has to bring back. The assertion below ends the test if this
        // did not take, as the CLOSE case would then mean nothing.
        main->mixer->HideMe();
        main->SHOW_PANEL(0, true, SelType::aux1Chain, 2, 1);
        ASSERT_EQ(state.previousPanel, PanelId::mixer);
        // The list's report of the chain it opened on comes first.
        settle();
        post(*main->fxChainSelector, {c.word});
        c.check(*this);
    }
}

// The same words are sent to two editors, the layered one and the organ one, and the flag in each
// case says which. Value entry depends on the asking control: a field for an FX chain leads to the
// chain selector, another control to the overlay, and no control to nothing.
TEST_F(ScreenWords, ProgramEditorWords)
{
    // The field's channel 4 and value 12 come back in the first case as the selector's channel and
    // chain. Both controls are made before the table, which holds plain pointers to them, and live
    // until the loop has ended.
    auto fxField = control(96, 4, 12);
    auto level = control(5, 4, 100);
    struct Case
    {
        const char* what;
        bool organ;
        VlmCont* asking;
        // The list does not own its words; they live as long as the `cases` array, so a Case must
        // not be copied out and kept longer.
        std::initializer_list<EventWord> words;
        std::function<void(ScreenWords&)> check;
    };
    const Case cases[] = {
        // The Aux 1 field opens the FX chain selector instead of the overlay;
        // the rest of the queue is dropped.
        {"layered: 19 from an FX-chain field",
         false,
         fxField.get(),
         {W(EventCodes::valueEntry, 96, 0, 4, 0), W(EventCodes::close, 0, 0, 4, 0)},
         [](ScreenWords& t)
         {
             ASSERT_TRUE(up(t.main->fxChainSelector.get()));
             EXPECT_EQ(t.main->fxChainSelector->slot, SelType::aux1Chain);
             EXPECT_EQ(t.main->fxChainSelector->channel, 4);
             EXPECT_EQ(t.main->fxChainSelector->chain, 12);
             EXPECT_FALSE(up(t.main->programEditor.get()));
             // The editor is hidden but still counts as shown. This also proves that the CLOSE
             // queued behind the first word was not obeyed, since it would have cleared the flag.
             EXPECT_TRUE(t.main->programEditorShown);
             EXPECT_FALSE(t.main->valueEntryShown);
         }},
        {"organ: 19 from an FX-chain field leaves the editor on screen",
         true,
         fxField.get(),
         {W(EventCodes::valueEntry, 96, 0, 4, 0)},
         [](ScreenWords& t)
         {
             ASSERT_TRUE(up(t.main->fxChainSelector.get()));
             // The organ editor is treated differently from the layered one: it stays visible
             // while the chain selector is open.
             EXPECT_TRUE(t.main->organEditorShown);
             EXPECT_TRUE(up(t.main->organEditor.get()));
         }},
        {"19 from any other control: the overlay",
         false,
         level.get(),
         {W(EventCodes::valueEntry, 5, 0, 4, 0)},
         [&level](ScreenWords& t)
         {
             EXPECT_TRUE(t.overlayOn(level.get()));
             EXPECT_EQ(t.main->fxChainSelector, nullptr);
         }},
        {"19 with no asking control",
         false,
         nullptr,
         {W(EventCodes::valueEntry, 5, 0, 4, 0)},
         [](ScreenWords& t) { EXPECT_FALSE(t.main->valueEntryShown); }},
        {"13 CLOSE",
         true,
         nullptr,
         {W(EventCodes::close, 0, 0, 4, 0)},
         [](ScreenWords& t)
         {
             EXPECT_FALSE(t.main->organEditorShown);
             EXPECT_TRUE(up(t.main->programSelector.get()));
         }},
        {"16 INFO",
         false,
         nullptr,
         {W(EventCodes::info, 0, 0, 4, 0)},
         [](ScreenWords& t) { EXPECT_TRUE(up(t.main->vptPanel.get())); }},
        {"18 object selector: nothing",
         false,
         nullptr,
         {W(EventCodes::objectSelector, 8, 112, 4, 3)},
         [](ScreenWords& t)
         {
             EXPECT_TRUE(up(t.main->programEditor.get()));
             // Counting the panels catches a selector opened on top, which the check of the editor
             // alone would miss.
             EXPECT_EQ(t.panelsOnScreen(), 1);
         }},
        {"20 WRITE",
         false,
         nullptr,
         {W(EventCodes::write, 0, SelType::programs, 4, 77)},
         [](ScreenWords& t)
         {
             ASSERT_NE(t.main->writeDialog, nullptr);
             EXPECT_TRUE(t.main->writeDialogShown);
             EXPECT_EQ(t.main->writeDialog->writeMode, WriteSnd::programMode);
         }},
        {"22 IMPORT LAYER into layer 3",
         false,
         nullptr,
         {W(EventCodes::importInto, 3, 0, 4, 0)},
         [](ScreenWords& t)
         {
             ASSERT_NE(t.main->layerImport, nullptr);
             EXPECT_TRUE(t.main->layerImportShown);
             // The word gives the channel in its fourth value and the destination layer in its
             // second, here 4 and 3.
             EXPECT_EQ(t.main->layerImport->channel, 4);
             EXPECT_EQ(t.main->layerImport->destination, 3);
             EXPECT_EQ(t.main->layerImport->grid->listType, SelType::programs);
             EXPECT_GT(t.main->layerImport->grid->rows, 0);
             EXPECT_FALSE(up(t.main->programEditor.get()));
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Build(true);
        // The letter makes the buffer an organ program ('x') or a layered one ('y'). It has to be
        // in place before DISPLAY_ProgEdit, which picks the editor by the program's kind.
        setEditBuffer(4, 600, c.organ ? 'x' : 'y');
        main->DISPLAY_ProgEdit(true, 4);
        // Generic because the two editors are unrelated types here that share only the member
        // names used. The asking control is set after the editor has opened and before the word is
        // posted, for the value-entry word is answered from it.
        const auto run = [&](auto& editor)
        {
            editor.overlayControl = c.asking;
            post(editor, c.words);
            c.check(*this);
            // The queue must end up empty even where the words behind the first were dropped, so
            // that they are not obeyed at the next broadcast.
            EXPECT_TRUE(editor.events.isEmpty());
        };
        // Also a check of the choice itself: each branch needs the editor that the buffer's kind
        // should have opened.
        if (c.organ)
            run(*main->organEditor);
        else
            run(*main->programEditor);
    }
}

// The setup editor uses other codes than the program editor for similar tasks: its write word is
// writeInfo instead of write, and its import word is importCopy instead of importInto.
TEST_F(ScreenWords, SetupEditorWords)
{
    auto asking = control(93, 0, 5);
    struct Case
    {
        const char* what;
        EventWord word;
        std::function<void(ScreenWords&)> check;
    };
    const Case cases[] = {
        {"19 the asking control", W(EventCodes::valueEntry, 93, 0, 0, 0),
         [&asking](ScreenWords& t) { EXPECT_TRUE(t.overlayOn(asking.get())); }},
        {"21 WRITE", W(EventCodes::writeInfo, 0, SelType::setups, 0, 8),
         [](ScreenWords& t)
         {
             ASSERT_NE(t.main->writeDialog, nullptr);
             EXPECT_EQ(t.main->writeDialog->writeMode, WriteSnd::setupMode);
         }},
        {"23 IMPORT ZONE 6", W(EventCodes::importCopy, 0, 0, 6, 0),
         [](ScreenWords& t)
         {
             ASSERT_NE(t.main->zoneImport, nullptr);
             // The zone travels in the place where other words carry the channel, so 6 there means
             // zone 6.
             EXPECT_EQ(t.main->zoneImport->targetZone, 6);
             EXPECT_GT(t.main->zoneImport->grid->rows, 0);
             EXPECT_FALSE(up(t.main->setupEditor.get()));
         }},
        {"15 does nothing", W(EventCodes::edit, 0, 0, 0, 0),
         [](ScreenWords& t)
         {
             // EDIT means something in the selectors but not here: the editor must stay and no
             // dialog may appear.
             EXPECT_TRUE(up(t.main->setupEditor.get()));
             EXPECT_EQ(t.main->writeDialog, nullptr);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Build(true);
        main->SHOW_PANEL(PanelId::setupEditor, true, 0, 0, 1);
        // The overlay opens for whichever control this pointer names, so it is set before the word
        // goes out.
        main->setupEditor->askingControl = asking.get();
        post(*main->setupEditor, {c.word});
        c.check(*this);
    }
}

TEST_F(ScreenWords, VirtualParameterTableWords)
{
    auto editor = control(0, 3, 1);
    main->show_VinfoP(true, 3);
    // Replaces the panel's own control by the test's, so the overlay can be recognised by its
    // target. The test keeps ownership, and the control has to outlive the words posted below.
    main->vptPanel->valueEditor = editor.get();
    post(*main->vptPanel, {W(EventCodes::valueEntry, 0, 0, 3, 0)});
    EXPECT_TRUE(overlayOn(editor.get()));

    // Unlike value entry, which leaves the table panel open underneath, WRITE closes the panel and
    // puts the write dialog in its place.
    post(*main->vptPanel, {W(EventCodes::write, 0, SelType::programs, 3, 44)});
    EXPECT_FALSE(main->vptPanelShown);
    EXPECT_FALSE(up(main->vptPanel.get()));
    ASSERT_NE(main->writeDialog, nullptr);
    EXPECT_TRUE(main->writeDialog->isVisible());
}

TEST_F(ScreenWords, TheWriteDialogsCancelOnlyClosesIt)
{
    main->DISPLAY_ProgSel(true);
    main->show_WRITE(true, WriteSnd::programMode, 0, 5, WriteSnd::storeAction);
    // This pointer turns null when the component is destroyed, so it tells a deleted dialog from
    // one that was merely let go by the main component.
    juce::Component::SafePointer<juce::Component> dialog(main->writeDialog.get());
    // The object-selector word stands first so that it is read while the dialog still exists. The
    // checks below show that it changes nothing in the program selector: the user bank button
    // stays off and the list stays at listAll.
    post(*main->writeDialog, {W(EventCodes::objectSelector, 8, 112, 0, 1), W(EventCodes::close, 0, 0, 0, 0)});
    EXPECT_EQ(main->writeDialog, nullptr);
    EXPECT_FALSE(main->writeDialogShown);
    EXPECT_FALSE(main->programSelector->bankButtons[iPrgSelClass::userIndex]->value);
    EXPECT_EQ(main->programSelector->sortMode, SelectorPanel::listAll);
    EXPECT_EQ(dialog.getComponent(), nullptr);
}

// A word that deletes its sender ends the walk: the words after it are not
// read from the deleted panel, and the panel goes only after its broadcast.
TEST_F(ScreenWords, ASenderClosedByItsOwnWordIsNotReadAgain)
{
    main->DISPLAY_Mixer(true);
    main->SHOW_PANEL(0, true, SelType::aux1Chain, 2, 1);
    const int before = value(APT::ChannelRow(2, ParamRows::aux1Chain));
    juce::Component::SafePointer<juce::Component> selector(main->fxChainSelector.get());
    // The words are queued by hand instead of with post, whose settle would run past the moment of
    // interest: CLOSE obeyed, but the panel not yet deleted.
    main->fxChainSelector->eventQueue.add(W(EventCodes::close, SelType::aux1Chain, SelType::aux1Chain, 2, 1));
    main->fxChainSelector->eventQueue.add(
        W(EventCodes::selected, SelType::aux1Chain, SelType::aux1Chain, 2, 77));
    // Calls the listeners before it returns, so the walk over both words is finished on the next
    // line while the message loop has not run.
    main->fxChainSelector->sendSynchronousChangeMessage();
    EXPECT_EQ(main->fxChainSelector, nullptr);
    // The main component has already dropped its pointer, but the panel must still exist, because
    // it was in the middle of its own broadcast when it was closed. Deleting it at once would
    // return into a destroyed object.
    EXPECT_NE(selector.getComponent(), nullptr);
    // Chain 77 stood behind the CLOSE and must not have been applied.
    EXPECT_EQ(value(APT::ChannelRow(2, ParamRows::aux1Chain)), before);
    settle();
    // The deletion was left to the message loop and is complete after one settle.
    EXPECT_EQ(selector.getComponent(), nullptr);

    // The FX chain editor's CLOSE, twice in one queue.
    main->show_FXEDIT(true, 0, 1, 2);
    juce::Component::SafePointer<juce::Component> editor(main->fxChainEditor.get());
    // The second CLOSE would find its sender already closed, so the walk has to end after the
    // first. Here post is enough, because only the final state is checked: pointer dropped and
    // editor destroyed.
    post(*main->fxChainEditor, {W(EventCodes::close, 0, 0, 1, 2), W(EventCodes::close, 0, 0, 1, 2)});
    EXPECT_EQ(main->fxChainEditor, nullptr);
    EXPECT_EQ(editor.getComponent(), nullptr);
}
