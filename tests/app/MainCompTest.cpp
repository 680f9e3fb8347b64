/*
 * Tests how MainComp opens, places, hides, restores and deletes its screens. Requests go in
 * through SHOW_PANEL, the DISPLAY_ and show_ calls or the bar's buttons, and the tests then
 * compare panel pointers, shown flags and bounds with what is expected. The shared state carries
 * the rest: currentPanel and previousPanel form a one-step history that closing a panel reads, and
 * qn8.playingMode, 1 for Program and 2 for Multi, decides whether the mixer comes along. Some
 * panels are kept hidden after a close while others are deleted later through the message loop, so
 * tests that close the latter call settle() before they expect the component to be gone.
 */
#include "app/ScreensFixture.h"
#include "base/BarCode.h"
#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "link/SettingsIni.h"
#include "selectors/ScreenManager.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Screens = cqstest::ScreensFixture;
using cqstest::settle;
} // namespace

// The keyboard and the mixer exist from the start and are merely hidden, so other tests use them
// without a null check. The program selector, the setup editor and the about panel stay null until
// something asks for them.
TEST_F(Screens, ConstructionBuildsTheFixedFrameOnly)
{
    EXPECT_TRUE(main->layoutReady);
    ASSERT_NE(main->appBar, nullptr);
    ASSERT_NE(main->appFoot, nullptr);
    ASSERT_NE(main->leftSide, nullptr);
    ASSERT_NE(main->rightSide, nullptr);
    ASSERT_NE(main->keyboard, nullptr);
    ASSERT_NE(main->mixer, nullptr);
    EXPECT_TRUE(main->appBar->isVisible());
    EXPECT_TRUE(main->appFoot->isVisible());
    EXPECT_FALSE(main->keyboard->isVisible());
    EXPECT_FALSE(main->mixer->isVisible());
    EXPECT_EQ(main->programSelector, nullptr);
    EXPECT_EQ(main->setupEditor, nullptr);
    EXPECT_EQ(main->aboutPanel, nullptr);
    EXPECT_EQ(panelsOnScreen(), 0);
    // Program mode lights PROGRAM.
    EXPECT_TRUE(main->appBar->buttons[AppBar::programIndex]->value);
    EXPECT_FALSE(main->appBar->buttons[AppBar::multiIndex]->value);
}

TEST_F(Screens, LayoutFollowsTheSize)
{
    // The four values are x, y, width and height. For 1024 by 768, the two 16 pixel sides leave
    // 992 across, and the 64 pixel bar plus 24 pixels at the bottom leave 680 down. The area
    // therefore ends at 64 + 680 = 744, where the foot begins.
    EXPECT_EQ(main->Get_CompDefaultPosition(), juce::Array<int>({16, 64, 992, 680}));
    EXPECT_EQ(main->SelectorArea(), selectorArea());
    EXPECT_EQ(main->appFoot->getBounds(), juce::Rectangle<int>(16, 744, 1028, 20));
    EXPECT_EQ(main->appBar->getBounds(), juce::Rectangle<int>(16, 0, 1024, 64));
    EXPECT_EQ(main->leftSide->getBounds(), juce::Rectangle<int>(0, 0, 16, 768));
    EXPECT_EQ(main->rightSide->getBounds(), juce::Rectangle<int>(1008, 0, 16, 768));

    // The same sums at the new size: 1200 - 32 = 1168, 900 - 64 - 24 = 812, the foot at 900 - 24 =
    // 876 and the right side at 1200 - 16 = 1184. The foot keeps its width of 1028 at both sizes.
    main->setSize(1200, 900);
    EXPECT_EQ(main->Get_CompDefaultPosition(), juce::Array<int>({16, 64, 1168, 812}));
    // The selector area gives up 62 pixels at its top to the mixer strip: it starts at 64 + 62 =
    // 126 and is 812 - 62 = 750 high.
    EXPECT_EQ(main->SelectorArea(), juce::Rectangle<int>(16, 126, 1168, 750));
    EXPECT_EQ(main->appFoot->getBounds(), juce::Rectangle<int>(16, 876, 1028, 20));
    EXPECT_EQ(main->rightSide->getBounds(), juce::Rectangle<int>(1184, 0, 16, 900));
}

// The size the settings keep is the one the user last gave the window: a
// start's own placing of the screens writes nothing over the size the
// settings read, a resize after it is recorded, and where the settings keep
// no size the first one is.
TEST_F(Screens, AStartKeepsTheSizeTheSettingsReadAndAResizeRecordsIt)
{
    // Captures by reference, so each call reads the strings as they are at that moment, also after
    // the state has been read again from the file.
    const auto kept = [&]
    {
        return state.SettingsStrings[SettingsIni::editorWidth] + "x" +
               state.SettingsStrings[SettingsIni::editorHeight];
    };
    EXPECT_EQ(kept(), "1024x768");

    // The new size goes through the settings file and back into the state, as at a real start. It
    // differs from the 1024x768 recorded before, so a value left over from the first build would
    // fail the check below.
    auto read = state.SettingsStrings;
    read.set(SettingsIni::editorWidth, "1022");
    read.set(SettingsIni::editorHeight, "766");
    ASSERT_TRUE(SettingsIni::Save(AppFiles::SettingsFile(), read));
    state.ReadWriteIni(0);
    Build(true);
    EXPECT_EQ(kept(), "1022x766");

    main->setSize(1100, 800);
    EXPECT_EQ(kept(), "1100x800");
}

TEST_F(Screens, TheRegistryOpensEachSelectorByItsTypeInItsArea)
{
    // The panel and its flag are reached through functions because the selectors are made on
    // request: a pointer stored while the table is being built would still be null.
    struct Case
    {
        int selType;
        std::function<juce::Component*(MainComp&)> panel;
        std::function<bool(MainComp&)> shown;
        int panelId; // recorded as current, 0 when the panel records none on show
        bool selectorArea;
    };
    const Case cases[] = {
        {SelType::programs, [](MainComp& m) { return m.programSelector.get(); },
         [](MainComp& m) { return m.programSelectorShown; }, PanelId::programSelector, true},
        {SelType::keyMaps, [](MainComp& m) { return m.keyMapSelector.get(); },
         [](MainComp& m) { return m.keyMapSelectorShown; }, PanelId::keyMapSelector, true},
        {SelType::intonations, [](MainComp& m) { return m.intonationSelector.get(); },
         [](MainComp& m) { return m.intonationSelectorShown; }, PanelId::intonationSelector, true},
        {SelType::shiftPatterns, [](MainComp& m) { return m.shiftSelector.get(); },
         [](MainComp& m) { return m.shiftSelectorShown; }, PanelId::shiftSelector, true},
        {SelType::velocityPatterns, [](MainComp& m) { return m.velocitySelector.get(); },
         [](MainComp& m) { return m.velocitySelectorShown; }, PanelId::velocitySelector, true},
        {SelType::songs, [](MainComp& m) { return m.songSelector.get(); },
         [](MainComp& m) { return m.songSelectorShown; }, PanelId::songSelector, true},
        {SelType::algorithms, [](MainComp& m) { return m.algSelector.get(); },
         [](MainComp& m) { return m.algSelectorShown; }, PanelId::algSelector, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selType);
        // Cleared before each open, so that a match below shows this open recorded its id and not
        // that an earlier case left it there.
        state.currentPanel = 0;
        // Id 0 names no panel, which leaves the selector type to decide what opens.
        main->SHOW_PANEL(0, true, c.selType, 2, 5);
        auto* p = c.panel(*main);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(up(p));
        EXPECT_TRUE(c.shown(*main));
        EXPECT_EQ(p->getBounds(), c.selectorArea ? selectorArea() : mainArea());
        EXPECT_EQ(state.currentPanel, c.panelId);
        EXPECT_EQ(p->getParentComponent(), main.get());
    }
    // The setup selector takes the main area and records no panel on show.
    state.currentPanel = 0;
    main->SHOW_PANEL(0, true, SelType::setups, 2, 5);
    ASSERT_NE(main->setupSelector, nullptr);
    EXPECT_TRUE(up(main->setupSelector.get()));
    EXPECT_TRUE(main->setupSelectorShown);
    EXPECT_EQ(main->setupSelector->getBounds(), mainArea());
    EXPECT_EQ(state.currentPanel, 0);
    EXPECT_EQ(main->setupSelector->getParentComponent(), main.get());
    // One full-size panel at a time, apart from the mixer strip of the
    // program selector (the setup selector hid it) and the song selector,
    // which stays where it is when the others come.
    main->SHOW_PANEL(0, true, SelType::programs, 0, 1);
    EXPECT_TRUE(up(main->programSelector.get()));
    EXPECT_TRUE(up(main->mixer.get()));
}

// The three slot types share one panel. The request's arguments end up in its fields: the type in
// slot, 4 in channel and 7 in chain, so a swapped pair would show.
TEST_F(Screens, FxChainSelectorOpensForEachSlotBelowTheBar)
{
    for (int slot : {SelType::insertChain, SelType::aux1Chain, SelType::aux2Chain})
    {
        SCOPED_TRACE(slot);
        main->SHOW_PANEL(0, true, slot, 4, 7);
        ASSERT_NE(main->fxChainSelector, nullptr);
        EXPECT_TRUE(up(main->fxChainSelector.get()));
        EXPECT_EQ(main->fxChainSelector->getBounds(), mainArea());
        EXPECT_EQ(main->fxChainSelector->slot, slot);
        EXPECT_EQ(main->fxChainSelector->channel, 4);
        EXPECT_EQ(main->fxChainSelector->chain, 7);
        EXPECT_EQ(state.currentPanel, PanelId::fxChainSelector);
    }
}

TEST_F(Screens, ProgramSelectorSitsBelowAMixerStripInProgramModeOnly)
{
    main->SHOW_PANEL(PanelId::programSelector, true, SelType::programs, 0, 1);
    EXPECT_TRUE(main->mixerShown);
    EXPECT_TRUE(up(main->mixer.get()));
    // The strip covers y 64 to 126 and the selector starts right below it, so together they fill
    // the main area: 62 + 618 = 680.
    EXPECT_EQ(main->mixer->getBounds(), juce::Rectangle<int>(16, 64, 992, 62));
    EXPECT_EQ(main->programSelector->getBounds(), selectorArea());

    // Everything is closed before the mode changes, so the mixer's state below comes from the
    // second open and not from the strip already on screen.
    main->hide_PANELS();
    state.qn8.playingMode = 2;
    main->SHOW_PANEL(PanelId::programSelector, true, SelType::programs, 0, 1);
    EXPECT_FALSE(main->mixerShown);
    EXPECT_FALSE(up(main->mixer.get()));
    EXPECT_TRUE(up(main->programSelector.get()));
}

// The mixer here is the same component that serves as the strip above the program selector; opened
// by itself it gets the full main area. Opening the controllers then moves the mixer's id from
// currentPanel to previousPanel.
TEST_F(Screens, MixerAndControllersFillTheMainArea)
{
    main->DISPLAY_Mixer(true);
    EXPECT_TRUE(up(main->mixer.get()));
    EXPECT_EQ(main->mixer->getBounds(), mainArea());
    EXPECT_EQ(state.currentPanel, PanelId::mixer);

    main->DISPLAY_Kontrols(true);
    ASSERT_NE(main->controllers, nullptr);
    EXPECT_TRUE(up(main->controllers.get()));
    EXPECT_FALSE(up(main->mixer.get()));
    EXPECT_EQ(main->controllers->getBounds(), mainArea());
    EXPECT_EQ(state.currentPanel, PanelId::controllers);
    EXPECT_EQ(state.previousPanel, PanelId::mixer);
    EXPECT_EQ(panelsOnScreen(), 1);
}

TEST_F(Screens, HidePanelsClosesEveryPanelAndTheKeyboard)
{
    // Each case opens one kind of panel on a freshly built manager. The flag marks the case in
    // which closing everything still leaves the mixer strip up.
    struct Case
    {
        std::function<void(MainComp&)> open;
        bool mixerLeft; // closing an editor opens the program selector below its mixer strip
    };
    const Case cases[] = {
        {[](MainComp& m) { m.DISPLAY_Mixer(true); }, false},
        {[](MainComp& m) { m.DISPLAY_Kontrols(true); }, false},
        {[](MainComp& m) { m.DISPLAY_ProgSel(true); }, false},
        {[](MainComp& m) { m.DISPLAY_MultiSel(true); }, false},
        {[](MainComp& m) { m.SHOW_PANEL(0, true, SelType::aux1Chain, 1, 2); }, false},
        {[](MainComp& m) { m.SHOW_PANEL(0, true, SelType::algorithms, 1, 2); }, false},
        {[](MainComp& m) { m.SHOW_PANEL(0, true, SelType::keyMaps, 1, 2); }, false},
        {[](MainComp& m) { m.SHOW_PANEL(0, true, SelType::intonations, 1, 2); }, false},
        {[](MainComp& m) { m.SHOW_PANEL(0, true, SelType::shiftPatterns, 1, 2); }, false},
        {[](MainComp& m) { m.SHOW_PANEL(0, true, SelType::velocityPatterns, 1, 2); }, false},
        {[](MainComp& m) { m.SHOW_PANEL(0, true, SelType::songs, 1, 2); }, false}, // stays; see below
        {[](MainComp& m) { m.show_VinfoP(true, 3); }, false},
        {[](MainComp& m) { m.DISPLAY_ProgEdit(true, 3); }, true},
        {[](MainComp& m) { m.SHOW_PANEL(PanelId::setupEditor, true, 0, 0, 4); }, false},
        {[](MainComp& m) { m.show_FXEDIT(true, 0, 1, 2); }, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        // A rebuild per case is needed because panels outlive their closing. A song selector made
        // in one case, for example, would make songLeft true in those after it.
        Build(true);
        cases[i].open(*main);
        // The keyboard is raised on top of the panel so that hide_PANELS has to lower it too,
        // which the pianoRaised and isVisible checks confirm.
        main->show_PIANO(true);
        EXPECT_GE(panelsOnScreen(), 1);
        main->hide_PANELS();
        const bool songLeft = main->songSelector != nullptr;
        // The condition reads as (mixerLeft || songLeft) ? 1 : 0. Closing the program editor opens
        // the program selector with its strip; the selector is shut again but the strip stays,
        // giving 1. The song selector stays up itself, also giving 1. The other cases end at 0.
        EXPECT_EQ(panelsOnScreen(), cases[i].mixerLeft || songLeft ? 1 : 0);
        EXPECT_EQ(up(main->mixer.get()), cases[i].mixerLeft);
        EXPECT_FALSE(state.pianoRaised);
        EXPECT_FALSE(main->keyboard->isVisible());
        EXPECT_FALSE(main->programSelectorShown);
        EXPECT_FALSE(main->vptPanelShown);
        EXPECT_FALSE(main->programEditorShown);
        EXPECT_FALSE(main->controllersShown);
        // This panel is deleted when it closes, unlike the program selector, which is hidden and
        // kept, so the pointer itself has to be null.
        EXPECT_EQ(main->vptPanel, nullptr);
        settle();
    }
}

TEST_F(Screens, ClosingASelectorInsideTheCloseAllRestoresThePanelBelowTheNewOne)
{
    // The mixer opens the FX chain selector; CONTROLS then closes it, which
    // restores the mixer, and the controllers panel comes up in front.
    main->DISPLAY_Mixer(true);
    // Opening the selector hides the mixer and puts its id into previousPanel. That entry is what
    // brings the mixer back when the selector closes in the middle of the next request.
    main->SHOW_PANEL(0, true, SelType::insertChain, 0, 1);
    EXPECT_FALSE(up(main->mixer.get()));
    main->DISPLAY_Kontrols(true);
    EXPECT_EQ(main->fxChainSelector, nullptr);
    EXPECT_TRUE(main->mixerShown);
    EXPECT_TRUE(up(main->controllers.get()));
    // Both panels are up at this point, so the order of the children decides which one the user
    // sees. In JUCE a higher child index is nearer the front.
    EXPECT_GT(main->getIndexOfChildComponent(main->controllers.get()),
              main->getIndexOfChildComponent(main->mixer.get()));
    EXPECT_EQ(state.currentPanel, PanelId::controllers);
    settle();
}

TEST_F(Screens, MixerOverTheLayeredEditorClosesTheEditorAndItsSelector)
{
    main->DISPLAY_ProgEdit(true, 2);
    ASSERT_TRUE(up(main->programEditor.get()));
    EXPECT_EQ(state.currentPanel, PanelId::programEditor);
    main->show_PIANO(true);

    // The order matters here: the close-all runs first and sets off the editor's own closing, and
    // the mixer opens afterwards. Opened the other way round, the mixer would be caught by the
    // close-all.
    main->SHOW_PANEL(PanelId::mixer, true, 0, 0, 0);
    EXPECT_FALSE(main->programEditorShown);
    EXPECT_FALSE(up(main->programEditor.get()));
    // Closing the editor opened the program selector, which the close-all shut again.
    ASSERT_NE(main->programSelector, nullptr);
    EXPECT_FALSE(up(main->programSelector.get()));
    EXPECT_TRUE(up(main->mixer.get()));
    // Closing the editor had just placed the mixer as a 62 pixel strip, so the full area shows
    // that the later open laid it out again.
    EXPECT_EQ(main->mixer->getBounds(), mainArea());
    EXPECT_FALSE(state.pianoRaised);
    EXPECT_EQ(panelsOnScreen(), 1);
}

TEST_F(Screens, ClosingAProgramEditorShowsTheKeyboardChannelsSelector)
{
    // midiChannel counts from 1 while the selector's channel counts from 0, so 5 here becomes 4
    // below. The editor is opened on channel 9 to tell the two apart: the selector must follow the
    // keyboard and not the editor that closed.
    state.midiChannel = 5;
    state.autoParam.SetValue(AutoParamTable::ChannelRow(4, 11), 77);
    main->DISPLAY_ProgEdit(true, 9);
    EXPECT_EQ(main->programEditor->shownChannel, 9);
    EXPECT_EQ(main->programEditor->getBounds(), mainArea());
    main->DISPLAY_ProgEdit(false, 0);
    EXPECT_FALSE(main->programEditorShown);
    EXPECT_TRUE(up(main->programSelector.get()));
    EXPECT_EQ(main->programSelector->channel, 4);
    // The mixer strip above the selector came first.
    EXPECT_EQ(state.currentPanel, PanelId::programSelector);
    EXPECT_EQ(state.previousPanel, PanelId::mixer);
}

// The mark is an 'x' at index 157, so an image needs at least 158 bytes to hold it. Size 158 with
// 'x' is an organ, 157 with 'x' is not, and 600 with 'y' is long enough but carries the wrong
// mark.
TEST_F(Screens, OrganProgramsOpenTheOrganEditorOnlyWhenTheMarkIsInTheImage)
{
    struct Case
    {
        int size;
        int byte157;
        bool organ;
    };
    // An image of exactly 157 bytes has no byte 157 and is layered.
    const Case cases[] = {{158, 'x', true},  {600, 'x', true},  {600, 'y', false},
                          {157, 'x', false}, {156, 'x', false}, {0, 0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        setEditBuffer(6, c.size, c.byte157);
        // The decision is checked by itself first and then through DISPLAY_ProgEdit on the same
        // channel, so a failure tells whether the test of the image or the opening of the editor
        // is wrong.
        EXPECT_EQ(MainComp::HoldsOrgan(*state.qn8.editBuffers[6]), c.organ);
        main->DISPLAY_ProgEdit(true, 6);
        EXPECT_EQ(up(main->organEditor.get()), c.organ);
        EXPECT_EQ(up(main->programEditor.get()), !c.organ);
        EXPECT_EQ(state.currentPanel, c.organ ? PanelId::organEditor : PanelId::programEditor);
        main->hide_PANELS();
    }
    // A channel outside 0 to 15 opens nothing.
    main->hide_PANELS();
    // The count is compared with itself and not with zero, because closing an editor can leave the
    // mixer strip on screen.
    const int before = panelsOnScreen();
    main->show_PROGRAM_CHANNEL(true, 16);
    main->show_PROGRAM_CHANNEL(true, -1);
    EXPECT_EQ(panelsOnScreen(), before);
    EXPECT_FALSE(main->programEditorShown || main->organEditorShown);
}

// Each of these selectors closes through its own show_ call with false, and each must go back to
// whatever previousPanel names. The selector stays allocated, so its pointer can still be asked
// whether it is up.
TEST_F(Screens, ClosingASecondarySelectorShowsThePreviousPanel)
{
    struct Case
    {
        int selType;
        std::function<void(MainComp&)> close;
        std::function<juce::Component*(MainComp&)> panel;
    };
    const Case cases[] = {
        {SelType::algorithms, [](MainComp& m) { m.show_ALGSEL(false, 0, 0, 0); },
         [](MainComp& m) { return m.algSelector.get(); }},
        {SelType::keyMaps, [](MainComp& m) { m.show_KMPSEL(false, 0, 0, 0, 0); },
         [](MainComp& m) { return m.keyMapSelector.get(); }},
        {SelType::intonations, [](MainComp& m) { m.show_PATINSEL(false, 0, 0); },
         [](MainComp& m) { return m.intonationSelector.get(); }},
        {SelType::shiftPatterns, [](MainComp& m) { m.show_PATSHSEL(false, 0, 0); },
         [](MainComp& m) { return m.shiftSelector.get(); }},
        {SelType::velocityPatterns, [](MainComp& m) { m.show_PATVLSEL(false, 0, 0); },
         [](MainComp& m) { return m.velocitySelector.get(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selType);
        main->DISPLAY_Kontrols(true);
        // Open the selector over the controllers panel without the close-all,
        // as an editor's request would.
        main->controllers->HideMe();
        main->SHOW_PANEL(0, true, c.selType, 0, 1);
        EXPECT_EQ(state.previousPanel, PanelId::controllers);
        c.close(*main);
        EXPECT_FALSE(up(c.panel(*main)));
        EXPECT_TRUE(up(main->controllers.get()));
        EXPECT_TRUE(main->controllersShown);
        EXPECT_EQ(state.currentPanel, PanelId::controllers);
        main->hide_PANELS();
    }
}

TEST_F(Screens, ShowingTheCurrentPanelAgainKeepsTheHistory)
{
    main->DISPLAY_Mixer(true);
    main->mixer->HideMe();
    main->SHOW_PANEL(0, true, SelType::keyMaps, 0, 1);
    // Opening the keyboard lays out, and so shows again, every panel on screen.
    main->show_PIANO(true);
    // Laying out shows the key map selector again while it is already current. If that counted as
    // a new step, previousPanel would become the key map selector too, and closing it would no
    // longer lead back to the mixer.
    main->setSize(1100, 800);
    EXPECT_EQ(state.currentPanel, PanelId::keyMapSelector);
    EXPECT_EQ(state.previousPanel, PanelId::mixer);
    main->show_KMPSEL(false, 0, 0, 0, 0);
    EXPECT_FALSE(up(main->keyMapSelector.get()));
    EXPECT_TRUE(up(main->mixer.get()));
}

TEST_F(Screens, ClosingTheSongSelectorOnlyClearsItsFlag)
{
    main->DISPLAY_Mixer(true);
    main->SHOW_PANEL(0, true, SelType::songs, 0, 1);
    // The close clears MainComp's flag but neither hides the component nor restores the mixer.
    // That is why the song selector still counts as a panel on screen after hide_PANELS.
    main->show_SNGSEL(false, 0, 0);
    EXPECT_FALSE(main->songSelectorShown);
    EXPECT_TRUE(main->songSelector->shown);
    EXPECT_FALSE(up(main->mixer.get()));
}

TEST_F(Screens, ClosingTheFxChainSelectorDeletesItAndShowsThePreviousPanel)
{
    main->DISPLAY_ProgSel(true);
    main->programSelector->HideMe(); // as the mixer's FX slot would leave it
    main->show_FXCSEL(true, SelType::aux2Chain, 0, 3, false);
    EXPECT_EQ(state.previousPanel, PanelId::programSelector);
    // A SafePointer turns null when its component is destroyed. It separates the two stages:
    // MainComp's own pointer is null right after the close, while the component lives on until the
    // message loop has run.
    juce::Component::SafePointer<juce::Component> selector(main->fxChainSelector.get());

    main->show_FXCSEL(false, 0, 0, 0, false);
    EXPECT_EQ(main->fxChainSelector, nullptr);
    EXPECT_FALSE(main->fxChainSelectorShown);
    EXPECT_TRUE(up(main->programSelector.get()));
    EXPECT_TRUE(main->programSelectorShown);
    // Deleted once the message that closed it has been handled.
    EXPECT_NE(selector.getComponent(), nullptr);
    settle();
    EXPECT_EQ(selector.getComponent(), nullptr);
}

TEST_F(Screens, ClosingTheFxChainEditorRestoresNothingItDoesNotKnow)
{
    main->DISPLAY_Mixer(true);
    main->SHOW_PANEL(0, true, SelType::insertChain, 2, 5);
    main->fxChainSelector->HideMe(); // EDIT hides the selector under the editor
    // The editor is opened with the selector hidden but not closed, so the selector's id is still
    // current and becomes the previous one.
    main->show_FXEDIT(true, 0, 2, 5);
    ASSERT_NE(main->fxChainEditor, nullptr);
    EXPECT_EQ(state.currentPanel, PanelId::fxChainEditor);
    EXPECT_EQ(state.previousPanel, PanelId::fxChainSelector);

    // Its CLOSE: hide all, which closes the editor; then the hidden selector
    // is deleted. Neither 117 nor 1171 is restored, so nothing is on screen.
    main->SHOW_PANEL(PanelId::fxChainEditor, false, 0, 2, 5);
    EXPECT_EQ(main->fxChainEditor, nullptr);
    EXPECT_EQ(main->fxChainSelector, nullptr);
    EXPECT_FALSE(main->fxChainEditorShown);
    EXPECT_EQ(panelsOnScreen(), 0);
    settle();
}

TEST_F(Screens, FxChainEditorIsNotShownTwice)
{
    main->show_FXEDIT(true, 3, 1, 9);
    auto* first = main->fxChainEditor.get();
    // Hiding the editor first makes a second showing visible to the test. The request below finds
    // an editor already made and leaves it as it is: still hidden, and on slot 3 instead of 6.
    first->HideMe();
    main->show_FXEDIT(true, 6, 2, 4);
    EXPECT_EQ(main->fxChainEditor.get(), first);
    EXPECT_FALSE(first->shown);
    EXPECT_EQ(first->slot, 3);
}

TEST_F(Screens, ClosingTheSetupEditorAlwaysShowsTheSetupSelectorInMultiMode)
{
    main->DISPLAY_MultiSel(true);
    main->SHOW_PANEL(PanelId::setupEditor, true, 0, 0, 12);
    EXPECT_TRUE(up(main->setupEditor.get()));
    EXPECT_FALSE(up(main->setupSelector.get()));
    EXPECT_EQ(main->setupEditor->display.number, 12);
    EXPECT_EQ(state.currentPanel, PanelId::setupEditor);

    // The mode is turned to Program on purpose, so that the 2 found after the close can only have
    // been set by the close itself.
    state.qn8.playingMode = 1;
    main->show_SETUP_EDIT(false, 0, 0);
    EXPECT_FALSE(up(main->setupEditor.get()));
    EXPECT_TRUE(up(main->setupSelector.get()));
    EXPECT_EQ(main->setupSelector->getBounds(), mainArea());
    EXPECT_EQ(state.currentPanel, PanelId::setupSelector);
    EXPECT_EQ(state.qn8.playingMode, 2);
}

TEST_F(Screens, ClosingTheChannelPanelInProgramModeBringsTheMixerBack)
{
    main->DISPLAY_ProgSel(true);
    main->show_PRGSEL_EXT(true, 3, 1);
    EXPECT_TRUE(up(main->channelPanel.get()));
    EXPECT_EQ(main->channelPanel->getBounds(), selectorArea());
    // The channel panel does not record an id of its own, so the history still names the program
    // selector it came from.
    EXPECT_EQ(state.currentPanel, PanelId::programSelector);

    main->show_PRGSEL_EXT(false, 3, 1);
    EXPECT_FALSE(up(main->channelPanel.get()));
    EXPECT_TRUE(up(main->mixer.get()));
    // The mixer comes back over the full main area, not as the strip it was above the program
    // selector.
    EXPECT_EQ(main->mixer->getBounds(), mainArea());

    // In Multi mode the mixer stays away.
    main->hide_PANELS();
    state.qn8.playingMode = 2;
    main->show_PRGSEL_EXT(true, 3, 1);
    main->show_PRGSEL_EXT(false, 3, 1);
    EXPECT_FALSE(up(main->mixer.get()));
}

TEST_F(Screens, ImportDialogsCoverTheWindowAndGiveTheEditorBack)
{
    main->SHOW_PANEL(PanelId::setupEditor, true, 0, 0, 1);
    main->show_COPYSETUPZONE(true, 3, 0);
    ASSERT_TRUE(up(main->zoneImport.get()));
    // The dialogs start at y 0 and so cover the bar as well, reaching down to the foot at 744. The
    // sides stay free: 1024 - 32 = 992.
    EXPECT_EQ(main->zoneImport->getBounds(), juce::Rectangle<int>(16, 0, 992, 744));
    EXPECT_EQ(main->zoneImport->targetZone, 3);
    EXPECT_EQ(main->zoneImport->grid->rows, state.qn8.setupBank->store.PopulateBanks(4, 0).size());
    EXPECT_FALSE(up(main->setupEditor.get()));
    // The zeros do not matter on a close. The dialog is deleted and the editor that was hidden
    // under it returns to its own area.
    main->show_COPYSETUPZONE(false, 0, 0);
    EXPECT_EQ(main->zoneImport, nullptr);
    EXPECT_TRUE(up(main->setupEditor.get()));
    EXPECT_EQ(main->setupEditor->getBounds(), mainArea());

    main->hide_PANELS();
    main->DISPLAY_ProgEdit(true, 7);
    main->show_COPYPRGLAYER(true, 7, 2, 0);
    EXPECT_FALSE(up(main->programEditor.get()));
    ASSERT_TRUE(up(main->layerImport.get()));
    EXPECT_EQ(main->layerImport->getBounds(), juce::Rectangle<int>(16, 0, 992, 744));
    EXPECT_EQ(main->layerImport->channel, 7);
    EXPECT_EQ(main->layerImport->destination, 2);
    // Every stored program is listed.
    EXPECT_EQ(main->layerImport->grid->rows, state.qn8.programBank->store.PopulateBanks(4, 0).size());
    main->show_COPYPRGLAYER(false, 0, 0, 0);
    EXPECT_EQ(main->layerImport, nullptr);
    EXPECT_TRUE(up(main->programEditor.get()));
    // The close passed channel 0, yet the editor still shows 7: it is brought back as it was and
    // not opened anew.
    EXPECT_EQ(main->programEditor->shownChannel, 7);
    settle();
}

TEST_F(Screens, FxSelectorForAnEditorHidesAndRestoresIt)
{
    main->DISPLAY_ProgEdit(true, 5);
    main->DISPLAY_FxSel_ForEdit(true, SelType::aux1Chain, 5, 8, true);
    EXPECT_FALSE(up(main->programEditor.get()));
    // The flag stays set while the editor is off the screen. The editor counts as covered, not
    // closed, so the program selector does not open in its place.
    EXPECT_TRUE(main->programEditorShown);
    EXPECT_TRUE(up(main->fxChainSelector.get()));

    main->DISPLAY_FxSel_ForEdit(false, SelType::aux1Chain, 5, 8, true);
    EXPECT_EQ(main->fxChainSelector, nullptr);
    EXPECT_TRUE(up(main->programEditor.get()));
    EXPECT_EQ(main->programEditor->getBounds(), mainArea());
    settle();
}

TEST_F(Screens, UnknownIdsHideAllAndOpenBySelTypeAndRestoreNothing)
{
    main->DISPLAY_Mixer(true);
    // An id without a case of its own still closes what is open, and the selector type then picks
    // the panel, just as with id 0.
    main->SHOW_PANEL(999, true, SelType::setups, 0, 1);
    EXPECT_FALSE(up(main->mixer.get()));
    EXPECT_TRUE(up(main->setupSelector.get()));

    main->hide_PANELS();
    for (int id : {PanelId::fxChainSelector, PanelId::fxChainEditor, PanelId::about, 0, 5000})
        main->RESTORE_PANEL(id);
    EXPECT_EQ(panelsOnScreen(), 0);
    // A panel never made is not restored.
    main->RESTORE_PANEL(PanelId::keyMapSelector);
    EXPECT_EQ(main->keyMapSelector, nullptr);
    EXPECT_FALSE(main->keyMapSelectorShown);
    // The master EQ has no panel: hide all and nothing more.
    main->DISPLAY_Mixer(true);
    // The selector type asks for the setups, but the master EQ's id is a known one and takes
    // precedence, so the setup selector must not open.
    main->SHOW_PANEL(PanelId::masterEq, true, SelType::setups, 0, 0);
    EXPECT_EQ(panelsOnScreen(), 0);
}

TEST_F(Screens, ClickingAPanelsCloseDeletesItAfterItsOwnBroadcast)
{
    main->DISPLAY_MultiSel(true);
    main->SHOW_PANEL(0, true, SelType::aux1Chain, 2, 6);
    main->setupSelector->HideMe();
    // Make the setup selector the previous panel, as an FX request from it would.
    state.previousPanel = PanelId::setupSelector;
    juce::Component::SafePointer<juce::Component> selector(main->fxChainSelector.get());
    // Two presses of CLOSE, both in the selector's queue before it broadcasts.
    auto& close = *main->fxChainSelector->functionButtons[FxcSelClass::closeIndex];
    // dispatchPendingMessages delivers the button's click to the selector at once, while the
    // selector's own message to MainComp is still waiting. Both closes are therefore handled in
    // one broadcast, and the second must cope with a panel the first has already let go.
    for (int i = 0; i < 2; ++i)
    {
        close.mouseDown(mouseAt(close, 5, 5));
        close.mouseUp(mouseAt(close, 5, 5));
        close.dispatchPendingMessages();
    }
    ASSERT_EQ(main->fxChainSelector->eventQueue.size(), 2);
    settle();
    EXPECT_EQ(main->fxChainSelector, nullptr);
    EXPECT_EQ(selector.getComponent(), nullptr);
    EXPECT_TRUE(up(main->setupSelector.get()));
}

// The splash the screen manager makes, or the one the stand-alone start
// shows before anything else and hands over: it covers the window until its
// own time is up, counted from when it was made, and gives way to Program
// mode.
TEST_F(Screens, StartSplashCoversTheWindowThenOpensProgramMode)
{
    for (const bool handedOver : {false, true})
    {
        SCOPED_TRACE(handedOver ? "handed over" : "made by the screen manager");
        const double made = juce::Time::getMillisecondCounterHiRes();
        juce::Component stage;
        std::unique_ptr<AboutPanel> splash;
        const AboutPanel* shown = nullptr;
        if (handedOver)
        {
            splash = std::make_unique<AboutPanel>(MainComp::splashMs);
            // Kept as a plain pointer because the move into Build empties splash; it serves to
            // check that the same object arrives and not a new one.
            shown = splash.get();
            stage.addAndMakeVisible(*splash);
            cqstest::pumpFor(300);
        }
        Build(false, false, std::move(splash));
        ASSERT_NE(main->aboutPanel, nullptr);
        if (handedOver)
        {
            EXPECT_EQ(main->aboutPanel.get(), shown);
        }
        EXPECT_EQ(main->aboutPanel->getParentComponent(), main.get());
        EXPECT_TRUE(main->aboutShown);
        EXPECT_TRUE(main->aboutPanel->isSplash);
        EXPECT_TRUE(main->aboutPanel->isVisible());
        EXPECT_TRUE(main->aboutPanel->isCurrentlyModal());
        EXPECT_TRUE(main->aboutPanel->isAlwaysOnTop());
        EXPECT_EQ(main->aboutPanel->getBounds(), main->AboutArea());
        EXPECT_TRUE(state.splashShown);

        cqstest::pumpUntil([&] { return main->aboutPanel == nullptr; });
        // Just a lower bound is checked, measured from before the splash was made, since a busy
        // message loop may close it later but must not close it earlier.
        EXPECT_GE(juce::Time::getMillisecondCounterHiRes() - made, MainComp::splashMs);
        EXPECT_EQ(main->aboutPanel, nullptr);
        EXPECT_FALSE(main->aboutShown);
        EXPECT_EQ(main->screenMode, 1);
        EXPECT_TRUE(up(main->programSelector.get()));
        EXPECT_TRUE(up(main->mixer.get()));
        EXPECT_TRUE(main->appBar->buttons[AppBar::programIndex]->value);
        settle();
    }

    // A second screen manager on the same state shows no splash.
    MainComp second(&processor);
    EXPECT_EQ(second.aboutPanel, nullptr);
}

// The identity request goes out first, so only a reply that arrives while the
// screens are built keeps the scan away.
TEST_F(Screens, StartSendsTheIdentityRequestThenOpensAPortScanUnlessOneRuns)
{
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    // The old manager goes first and the queues are then emptied, so the identity request found
    // below must come from the construction that follows.
    main.reset();
    state.TakeQueues(states, params);
    state.deviceAnswered = true;
    state.scanActive = false;
    main = std::make_unique<MainComp>(&processor);
    EXPECT_FALSE(state.deviceAnswered);
    state.TakeQueues(states, params);
    EXPECT_TRUE(states.contains(DeviceCodes::offline));
    ASSERT_NE(main->scanDialog, nullptr);
    EXPECT_TRUE(state.scanActive);
    EXPECT_TRUE(main->scanDialog->isVisible());
    EXPECT_TRUE(main->scanDialog->isAlwaysOnTop());

    // Its broadcast ends the scan; the dialog goes once the broadcast has
    // returned.
    juce::Component::SafePointer<juce::Component> dialog(main->scanDialog.get());
    main->scanDialog->mouseDown(mouseAt(*main->scanDialog, 5, 5));
    settle();
    EXPECT_EQ(main->scanDialog, nullptr);
    EXPECT_EQ(dialog.getComponent(), nullptr);
    EXPECT_FALSE(state.scanActive);

    // A scan already marked as running is not opened twice.
    Build(true, true);
    EXPECT_EQ(main->scanDialog, nullptr);
    EXPECT_FALSE(state.scanActive);
}

TEST_F(Screens, ClosingTheSplashEndsARunningScan)
{
    Build(false);
    ASSERT_NE(main->scanDialog, nullptr);
    ASSERT_NE(main->aboutPanel, nullptr);
    // A click ends the splash before its time is up. It takes the scan dialog with it and goes on
    // to Program mode, as the timed end does.
    main->aboutPanel->mouseDown(mouseAt(*main->aboutPanel, 300, 300));
    settle();
    EXPECT_EQ(main->aboutPanel, nullptr);
    EXPECT_EQ(main->scanDialog, nullptr);
    EXPECT_FALSE(state.scanActive);
    EXPECT_TRUE(up(main->programSelector.get()));
}

TEST_F(Screens, AboutButtonTogglesAPanelThatOnlyCloses)
{
    main->DISPLAY_Mixer(true);
    main->Action_AppBar(BarCode::about);
    ASSERT_NE(main->aboutPanel, nullptr);
    EXPECT_FALSE(main->aboutPanel->timerRunning);
    EXPECT_FALSE(main->aboutPanel->isSplash);
    // Its click closes it and switches nothing.
    main->aboutPanel->mouseDown(mouseAt(*main->aboutPanel, 300, 300));
    settle();
    EXPECT_EQ(main->aboutPanel, nullptr);
    // A splash that closes sets screenMode to 1. Here it stays 0 and the mixer remains up, which
    // tells this kind of closing from the other.
    EXPECT_EQ(main->screenMode, 0);
    EXPECT_TRUE(up(main->mixer.get()));

    // The second press closes the panel that the first one opened. MainComp's pointer is null
    // straight away, and settle() then lets the deferred work run.
    main->Action_AppBar(BarCode::about);
    main->Action_AppBar(BarCode::about);
    EXPECT_EQ(main->aboutPanel, nullptr);
    EXPECT_FALSE(main->aboutShown);
    settle();
}

TEST_F(Screens, ModeButtonsSwitchModeAndLamps)
{
    // One press has to keep four things in step: the playing mode, the screen mode, the two lamps
    // and the selector on screen. The press of PROGRAM below turns them back.
    main->Action_AppBar(BarCode::multi);
    EXPECT_EQ(state.qn8.playingMode, 2);
    EXPECT_EQ(main->screenMode, 2);
    EXPECT_TRUE(main->appBar->buttons[AppBar::multiIndex]->value);
    EXPECT_FALSE(main->appBar->buttons[AppBar::programIndex]->value);
    EXPECT_TRUE(up(main->setupSelector.get()));

    main->Action_AppBar(BarCode::program);
    EXPECT_EQ(state.qn8.playingMode, 1);
    EXPECT_TRUE(main->appBar->buttons[AppBar::programIndex]->value);
    EXPECT_TRUE(up(main->programSelector.get()));
    EXPECT_FALSE(up(main->setupSelector.get()));

    main->Action_AppBar(BarCode::keys);
    EXPECT_TRUE(state.pianoRaised);
    EXPECT_TRUE(main->keyboard->isVisible());
    main->Action_AppBar(BarCode::keys);
    EXPECT_FALSE(state.pianoRaised);
}

TEST_F(Screens, TearDownWithPanelsOpenLeavesNothingBehind)
{
    main->DISPLAY_ProgEdit(true, 1);
    main->show_VinfoP(true, 1);
    main->SHOW_PANEL(0, true, SelType::keyMaps, 0, 1);
    main->show_COPYPRGLAYER(true, 1, 0, 0);
    main->show_FXEDIT(true, 0, 0, 0);
    main->show_ABOUT(true, 0);
    // No FX chain selector has been opened in this test, so this close meets a null pointer and
    // must cope with it.
    main->show_FXCSEL(false, 0, 0, 0, false);
    // The manager is destroyed while panels are still open, and messages still waiting are handled
    // afterwards without it. There is nothing to compare: the test passes if neither step fails.
    main.reset();
    settle();
}

TEST_F(Screens, ScreensReachTheManagerThroughItsInterface)
{
    // The calls go through the base class, as the screens make them, so the test also shows that
    // MainComp's versions are the ones reached.
    ScreenManager& screens = *main;
    screens.SHOW_PANEL(PanelId::programSelector, true, SelType::programs, 3, 5);
    ASSERT_TRUE(up(main->programSelector.get()));
    EXPECT_EQ(main->programSelector->channel, 3);

    // An object selector request opens nothing and leaves the history alone.
    const int current = state.currentPanel, previous = state.previousPanel, before = panelsOnScreen();
    screens.show_OBJSEL(true, SelType::songs, 3, 1);
    EXPECT_EQ(main->songSelector, nullptr);
    EXPECT_EQ(panelsOnScreen(), before);
    EXPECT_EQ(state.currentPanel, current);
    EXPECT_EQ(state.previousPanel, previous);

    screens.DISPLAY_ProgEdit(true, 2);
    EXPECT_TRUE(up(main->programEditor.get()));
    screens.DISPLAY_ProgEdit(false, 0);
    EXPECT_FALSE(up(main->programEditor.get()));
    EXPECT_TRUE(up(main->programSelector.get()));
}

TEST_F(Screens, ABroadcastOfAPanelWhoseShownFlagIsClearIsIgnored)
{
    main->DISPLAY_ProgSel(true);
    // The plain pointer stays valid because the program selector is hidden and not deleted when
    // the mixer opens.
    auto* selector = main->programSelector.get();
    main->DISPLAY_Mixer(true);
    ASSERT_FALSE(main->programSelectorShown);
    // Stands for a close that was queued before the panel went away. If it were handled, the close
    // would act on the history and could put another panel in place of the mixer.
    selector->eventQueue.add(MakeEventWord(EventCodes::close, 0, SelType::programs, 0, 1));
    // The synchronous call runs the listeners before it returns, so the checks can follow without
    // settle().
    selector->sendSynchronousChangeMessage();
    EXPECT_TRUE(main->mixerShown);
    EXPECT_TRUE(up(main->mixer.get()));
    EXPECT_EQ(state.currentPanel, PanelId::mixer);
}
