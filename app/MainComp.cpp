/*
 * Builds the main screen around the processor's central state, lays out its panels and passes
 * wheel movements on to the state and the controllers panel. A registry holds the panels' shown
 * flags together with the functions that lay them out, hide them and restore them; a resize walks
 * its rows and lays out the panels on show. The registry is filled before the panels are made, so
 * its functions look at the panel pointers only when they run. Panels are deleted in Clean_Up or,
 * when put aside while the screen is in use, by a message posted for later.
 */
#include "app/MainComp.h"

#include "base/PanelId.h"
#include "base/WindowButtons.h"
#include "link/SettingsIni.h"

MainComp::MainComp(PlugQSAudioProcessor* p, std::unique_ptr<AboutPanel> splash)
    : juce::AudioProcessorEditor(p), processor(p), state(p->cntrState)
{
    logoImage =
        juce::ImageCache::getFromMemory(ZivResorArt::velmoran_logo_png, ZivResorArt::velmoran_logo_pngSize);
    bottomEdgeImage =
        juce::ImageCache::getFromMemory(ZivResorArt::BottomEdge_png, ZivResorArt::BottomEdge_pngSize);
    BuildPanelRegistry();
    Constuct(std::move(splash));
    // A window without a focused part hands its keys here, for the dialog in front.
    setWantsKeyboardFocus(true);
    // The identity reply is set on the MIDI input thread. A plug-in's own
    // scan, running without an editor, goes on.
    const auto [answered, scanning] =
        state.road.Read([&] { return std::pair(state.deviceAnswered, state.scanActive); });
    // The scan dialog opens only while the instrument has not answered and the processor runs no
    // scan of its own; its argument is false when a scan was already marked active.
    if (!answered && !processor->ScanRunning()) show_SCAN(!scanning);
    // Made last, because its constructor tells the first kept text at once, when the screens
    // already stand.
    keptNotices = std::make_unique<KeptNoticesTeller>();
}

void MainComp::Constuct(std::unique_ptr<AboutPanel> splash)
{
    state.handler->addChangeListener(this);
    state.receiveToFifo = false;

    leftSide = std::make_unique<WoodSide>(false);
    rightSide = std::make_unique<WoodSide>(true);
    addAndMakeVisible(*leftSide);
    addAndMakeVisible(*rightSide);

    Make(keyboard, state);
    keyboard->setAlwaysOnTop(true);
    // The strip takes twelve steps to an octave, so a stored octave of 2 is put as 24.
    keyboard->octaveStrip->PutValue(state.keyboardOctave * 12);
    keyboard->octaveStrip->addChangeListener(this);
    keyboard->setBounds(16, KeyboardOpenY(), 992, keyboardHeight);
    keyboard->modWheel->addChangeListener(this);
    keyboard->pitchWheel->addChangeListener(this);

    appBar = std::make_unique<AppBar>();
    addAndMakeVisible(*appBar);
    appBar->setBounds(16, 0, 1028, 64);
    appBar->addChangeListener(this);
    appBar->winButtons->addChangeListener(this);

    appFoot = std::make_unique<AppFoot>();
    addAndMakeVisible(*appFoot);
    appFoot->addChangeListener(this);

    // This size reaches resized() while layoutReady is still false and is ignored there. Let
    // through, it would set placed, and the first size the window gives would then be recorded
    // over the one the settings keep.
    setSize(1028, 720);
    state.getPOLL();
    layoutReady = true;

    Make(mixer, *processor);

    // The flag lives in the state, not in this editor, so a second editor on the same state shows
    // no splash. A splash handed in by the window is carried on; without one a new panel is made
    // with the full splashMs.
    if (!state.splashShown)
    {
        HoldAbout(splash != nullptr ? std::move(splash) : std::make_unique<AboutPanel>(splashMs));
        aboutPanel->isSplash = true;
    }
    state.splashShown = true;
    Display_FXPatch();
}

MainComp::~MainComp()
{
    stopTimer();
    // The state's handler holds this object as a listener, so it is taken off before the panels
    // go; a change message must not find them half deleted.
    state.handler->removeChangeListener(this);
    Clean_Up(true);
}

// With all false the frame, the dialogs, the library window and the FX chain editor stay, while
// the mixer, the keyboard, the selectors and the other editors go. The wheel methods use the
// keyboard without a test, so it has to be made again before they run. Resetting an empty pointer
// does nothing, so panels that were never opened need no test here.
void MainComp::Clean_Up(bool all)
{
    mixer.reset();
    setupSelector.reset();
    songSelector.reset();
    algSelector.reset();
    fxChainSelector.reset();
    keyMapSelector.reset();
    intonationSelector.reset();
    shiftSelector.reset();
    velocitySelector.reset();
    keyboard.reset();
    if (aboutPanel != nullptr) aboutPanel->CloseMe();
    aboutPanel.reset();
    vptPanel.reset();
    controllers.reset();
    programSelector.reset();
    setupEditor.reset();
    programEditor.reset();
    organEditor.reset();
    channelPanel.reset();
    zoneImport.reset();
    layerImport.reset();
    if (!all) return;
    fxChainEditor.reset();
    leftSide.reset();
    rightSide.reset();
    appBar.reset();
    appFoot.reset();
    scanDialog.reset();
    midiSetup.reset();
    transferDialog.reset();
    writeDialog.reset();
    // The dialog leaves its modal state with the result 0 before it is deleted.
    if (hostDialog != nullptr) hostDialog->exitModalState(0);
    hostDialog.reset();
    libraryWindow.reset();
    valueEntry.reset();
    // Panels put aside may still wait for the posted cleanup, which does nothing once this object
    // is gone, so they are deleted here.
    retired.clear();
}

// Deletion waits for a later message, so a panel put aside from inside one of its own callbacks is
// not deleted under the running code. Three panels put aside in one callback share one message.
void MainComp::PostRetiredCleanup()
{
    if (cleanupPosted) return;
    cleanupPosted = true;
    juce::MessageManager::callAsync(
        [safe = juce::Component::SafePointer<MainComp>(this)]
        {
            // The message can arrive after the editor is gone; the SafePointer is null then.
            if (safe == nullptr) return;
            // The flag drops before the list is cleared, so a panel put aside from here on can
            // post a cleanup of its own.
            safe->cleanupPosted = false;
            safe->retired.clear();
        });
}

bool MainComp::HoldsOrgan(const ObjProgramEditClass& buffer)
{
    return buffer.ZB5on();
}

void MainComp::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll(juce::Colour(0xff191919));
    state.feelAndLook.MakeRackPanelCNTallum(g, 0, 0, w, 64, 0xff000000);
    // The keyboard drawer ends above the footer's strip, so the strip shows always.
    g.drawImage(bottomEdgeImage, 0, h - 25, w, 20, 0, 48, 10, 20);
    // The logo keeps its distance to the right edge: in a window 1028 wide it runs from 767 to
    // 992, scaled down from 564 by 62 pixels.
    g.drawImage(logoImage, w - 261, 23, 225, 24, 0, 0, 564, 62);
}

// Runs after the children have painted, so window buttons that lie covered are drawn once more on
// top of whatever covers them.
void MainComp::paintOverChildren(juce::Graphics& g)
{
    if (appBar == nullptr || !WindowButtons::Covered(*appBar->winButtons)) return;
    const auto& buttons = *appBar->winButtons;
    const juce::Graphics::ScopedSaveState keep(g);
    // The origin moves to the buttons' own corner and the clip to their bounds, so PaintButtons
    // draws in its own coordinates and cannot paint beyond them. The saved state puts both back at
    // the end.
    g.setOrigin(getLocalPoint(&buttons, juce::Point<int>()));
    g.reduceClipRegion(buttons.getLocalBounds());
    buttons.PaintButtons(g);
}

void MainComp::resized()
{
    if (!layoutReady) return;
    ResizePanels();
    // The drawer and the About panel end where the footer's strip begins.
    if (state.pianoRaised) PlaceKeyboard(KeyboardOpenY());
    if (aboutPanel != nullptr) aboutPanel->setBounds(AboutArea());
    // The settings keep the size the user last gave the application's
    // window: the first size the window gives the screens is recorded only
    // where they keep none, so a start that changes nothing writes the size
    // it read. A host's editor has a size of its own, which the processor
    // keeps.
    if (processor->wrapperType == juce::AudioProcessor::wrapperType_Undefined)
        state.road.Change(
            [&]
            {
                auto& settings = state.SettingsStrings;
                // With a kept width of 1400 the first call records nothing and the next one does.
                // A missing or zero width reads as 0 or less, so then the first call records too.
                if (placed || settings[SettingsIni::editorWidth].getIntValue() <= 0)
                {
                    settings.set(SettingsIni::editorWidth, juce::String(getWidth()));
                    settings.set(SettingsIni::editorHeight, juce::String(getHeight()));
                }
            });
    placed = true;
    // setWoodSides also changes the stacking and can bring the right side to the front, so it is
    // left out while the About panel is on show.
    if (!aboutShown) setWoodSides();
}

// What the frame leaves free: 16 pixels at each side for the wood, 64 at the top for the bar and
// footerStrip at the bottom. A window of 1028 by 720 gives a width of 996 and a height of 656 less
// footerStrip.
juce::Rectangle<int> MainComp::PanelArea() const
{
    return {16, 64, getWidth() - 32, getHeight() - 64 - footerStrip};
}

// The same area as four numbers in the order x, y, width, height, the form the editors' RestoreMe
// takes.
juce::Array<int> MainComp::Get_CompDefaultPosition() const
{
    const auto a = PanelArea();
    return {a.getX(), a.getY(), a.getWidth(), a.getHeight()};
}

// Only the top edge moves down, by mixerStrip, so the mixer's upper part stays in view above a
// selector and the bottom edge is that of the other panels.
juce::Rectangle<int> MainComp::SelectorArea() const
{
    return PanelArea().withTrimmedTop(mixerStrip);
}

void MainComp::setWoodSides()
{
    leftSide->setBounds(0, 0, 16, getHeight());
    rightSide->setBounds(getWidth() - 16, 0, 16, getHeight());
    leftSide->setAlwaysOnTop(false);
    // ResizePanels starts the bar at 16 and gives it the full window width, so it runs 16 pixels
    // past the right edge. The right side has to lie above it to show; the left side has nothing
    // reaching under it.
    rightSide->setAlwaysOnTop(true);
}

void MainComp::WheelPb_playing()
{
    const int v = static_cast<int>(keyboard->pitchWheel->value);
    // The wheel's value becomes the upper seven bits of MIDI's 14-bit bend: 64 gives 8192, the
    // centre.
    state.Send_PchBn_Message(state.midiChannel, v * 128, true, true);
    // The state counts channels from 1 and the panel from 0, so channel 1 is handed on as 0.
    if (controllersShown) controllers->Wheel_Pb_Change(state.midiChannel - 1, v);
}

void MainComp::WheelMd_playing()
{
    const int v = static_cast<int>(keyboard->modWheel->value);
    // Controller 1 is MIDI's modulation wheel; unlike the bend, its value goes out unscaled.
    state.Send_CC_Message(state.midiChannel, 1, v, true, true);
    if (controllersShown) controllers->Wheel_Md_Change(state.midiChannel - 1, v);
}

// JUCE ignores setAlwaysOnTop when the flag does not change, so it is cleared first; setting it
// again then brings the keyboard in front of the other parts that stay on top.
void MainComp::RaiseKeyboard()
{
    keyboard->setAlwaysOnTop(false);
    keyboard->setAlwaysOnTop(true);
}

void MainComp::ResizePanels()
{
    const int w = getWidth(), h = getHeight();
    appBar->setBounds(16, 0, w, 64);
    appBar->winButtons->setBounds(2, 1, 54, 22);
    // Showing a panel again can bring it to the front, so layoutOrder also bears on which panel
    // ends up above. Rows without a layout function are passed over, since calling an empty
    // std::function throws.
    for (const auto key : layoutOrder)
        if (const auto& r = row(key); *r.shown && r.relayout) r.relayout();
    appFoot->setBounds(16, h - footerStrip, 1028, 20);
}

// ---- the panel registry ---------------------------------------------------

namespace
{
// The function refers to the member pointer and flag themselves, not to the panel of the moment,
// so it still works after the panel is deleted and made anew. The flag goes up before RestoreMe,
// so code that runs inside it already sees the panel as shown.
template <typename P> std::function<void()> restoring(std::unique_ptr<P>& panel, bool& shown)
{
    return [&panel, &shown]
    {
        if (panel == nullptr) return;
        shown = true;
        panel->RestoreMe();
    };
}

// A panel's own on-screen flag: the real panels keep it as shown, the
// stand-ins as onScreen.
template <typename P> bool onScreen(const std::unique_ptr<P>& panel)
{
    // A panel not made yet counts as hidden, so the hide functions below do nothing for it.
    if (panel == nullptr) return false;
    // The member is picked at compile time; a panel type with neither of the two does not compile.
    if constexpr (requires { panel->shown; })
        return panel->shown;
    else
        return panel->onScreen;
}
} // namespace

// A row lists the panel's id, its shown flag, then the functions for layout, hiding and restoring.
// An empty function means the panel has no such step, so a caller tests it first, and the rows
// with id 0 have no restore.
void MainComp::BuildPanelRegistry()
{
    // Lays the panel out at once and does not test for null, so the panel must exist by then; the
    // controllers' row tests it first.
    const auto fullArea = [this](auto& panel)
    {
        const auto a = PanelArea();
        panel->SetPosition(a.getX(), a.getY(), a.getWidth(), a.getHeight());
        panel->ShowMe();
    };
    // Returns a function instead of running at once. The area is worked out at each call, so it
    // follows the window's current size.
    const auto selectorArea = [this](auto& panel)
    {
        return [this, &panel]
        {
            const auto a = SelectorArea();
            if (panel != nullptr) panel->ShowMe(a.getX(), a.getY(), a.getWidth(), a.getHeight());
        };
    };
    // An editor the FX chain selector was opened from stays where it is: shown
    // again it would cover the selector and take its place in the history.
    const auto editorArea = [this](auto& editor)
    {
        return [this, &editor]
        {
            if (editor == nullptr || (fxChainSelectorShown && fxChainSelectorForEditor)) return;
            editor->RestoreMe(editor->shownChannel, Get_CompDefaultPosition());
        };
    };
    // The editors come back through ReturnToProgramEditor with the channel they last showed, not
    // through the plain flag and RestoreMe of the other panels.
    const auto restoringEditor = [this](auto& editor)
    {
        return [this, &editor]
        {
            if (editor != nullptr) ReturnToProgramEditor(editor->shownChannel);
        };
    };

    row(PanelKey::mixer) = {PanelId::mixer, &mixerShown, [this, fullArea] { fullArea(mixer); },
                            [this] { show_MIXER(false); }, restoring(mixer, mixerShown)};
    row(PanelKey::controllers) = {PanelId::controllers, &controllersShown,
                                  [this, fullArea]
                                  {
                                      if (controllers != nullptr) fullArea(controllers);
                                  },
                                  [this] { show_SLIDERSCNT(false); },
                                  restoring(controllers, controllersShown)};
    row(PanelKey::programSelector) = {PanelId::programSelector, &programSelectorShown,
                                      [this]
                                      {
                                          const auto a = SelectorArea();
                                          if (programSelector != nullptr)
                                              programSelector->ShowMe(programSelector->channel, a.getX(),
                                                                      a.getY(), a.getWidth(), a.getHeight());
                                          // The channel panel on show stays over the browser.
                                          if (channelPanel != nullptr && channelPanel->shown)
                                              channelPanel->ShowMePrgSel(channelPanel->channel, a.getX(),
                                                                         a.getY(), a.getWidth(),
                                                                         a.getHeight());
                                      },
                                      [this]
                                      {
                                          if (onScreen(programSelector)) show_PRGSEL(false, 0, 0);
                                          // Cleared even when the browser was not on screen, so
                                          // the row cannot stay marked as shown after a hide.
                                          programSelectorShown = false;
                                      },
                                      restoring(programSelector, programSelectorShown)};
    // Has no layout of its own, because the program selector's row above places it along with the
    // browser.
    row(PanelKey::channelPanel) = {0, &channelPanelShown, {}, {}, {}};
    row(PanelKey::setupSelector) = {PanelId::setupSelector, &setupSelectorShown,
                                    [this]
                                    {
                                        // Takes the whole panel area, mixer strip included, where
                                        // most selectors start below it.
                                        const auto a = PanelArea();
                                        if (setupSelector != nullptr)
                                            setupSelector->StpShowMe(a.getX(), a.getY(), a.getWidth(),
                                                                     a.getHeight());
                                    },
                                    [this]
                                    {
                                        if (onScreen(setupSelector)) show_STPSEL(false, 0, 0);
                                    },
                                    restoring(setupSelector, setupSelectorShown)};
    // The FX chain selector and editor are deleted on close: nothing restores them.
    row(PanelKey::fxChainSelector) = {0,
                                      &fxChainSelectorShown,
                                      [this]
                                      {
                                          if (fxChainSelector == nullptr) return;
                                          const auto a = PanelArea();
                                          // The selector gets its own channel, slot and chain
                                          // back, so a resize changes its bounds and not what it
                                          // is choosing for.
                                          fxChainSelector->FxcShowMe(
                                              fxChainSelector->channel, fxChainSelector->slot, a.getX(),
                                              a.getY(), a.getWidth(), a.getHeight(), fxChainSelector->chain);
                                      },
                                      [this]
                                      {
                                          if (onScreen(fxChainSelector)) show_FXCSEL(false, 0, 0, 0, false);
                                      },
                                      {}};
    row(PanelKey::algSelector) = {PanelId::algSelector, &algSelectorShown, selectorArea(algSelector),
                                  [this]
                                  {
                                      if (onScreen(algSelector)) show_ALGSEL(false, 0, 0, 0);
                                  },
                                  restoring(algSelector, algSelectorShown)};
    row(PanelKey::keyMapSelector) = {PanelId::keyMapSelector, &keyMapSelectorShown,
                                     selectorArea(keyMapSelector),
                                     [this]
                                     {
                                         if (onScreen(keyMapSelector)) show_KMPSEL(false, 0, 0, 0, 0);
                                     },
                                     restoring(keyMapSelector, keyMapSelectorShown)};
    row(PanelKey::intonationSelector) = {PanelId::intonationSelector, &intonationSelectorShown,
                                         selectorArea(intonationSelector),
                                         [this]
                                         {
                                             if (onScreen(intonationSelector)) show_PATINSEL(false, 0, 0);
                                         },
                                         restoring(intonationSelector, intonationSelectorShown)};
    row(PanelKey::shiftSelector) = {PanelId::shiftSelector, &shiftSelectorShown, selectorArea(shiftSelector),
                                    [this]
                                    {
                                        if (onScreen(shiftSelector)) show_PATSHSEL(false, 0, 0);
                                    },
                                    restoring(shiftSelector, shiftSelectorShown)};
    row(PanelKey::velocitySelector) = {PanelId::velocitySelector, &velocitySelectorShown,
                                       selectorArea(velocitySelector),
                                       [this]
                                       {
                                           if (onScreen(velocitySelector)) show_PATVLSEL(false, 0, 0);
                                       },
                                       restoring(velocitySelector, velocitySelectorShown)};
    row(PanelKey::songSelector) = {PanelId::songSelector, &songSelectorShown, selectorArea(songSelector),
                                   [this]
                                   {
                                       if (onScreen(songSelector)) show_SNGSEL(false, 0, 0);
                                   },
                                   restoring(songSelector, songSelectorShown)};
    // The Virtual Parameter Table panel lies over the others and is deleted
    // when they are all hidden.
    row(PanelKey::vptPanel) = {0,
                               &vptPanelShown,
                               {},
                               [this]
                               {
                                   // The flag drops first, and the panel goes through Retire
                                   // instead of being deleted on the spot.
                                   vptPanelShown = false;
                                   Retire(vptPanel);
                               },
                               {}};
    // This row and the organ editor's hide through the same DISPLAY_ProgEdit call, so hiding
    // either takes the same path.
    row(PanelKey::programEditor) = {PanelId::programEditor, &programEditorShown, editorArea(programEditor),
                                    [this] { DISPLAY_ProgEdit(false, 0); }, restoringEditor(programEditor)};
    row(PanelKey::organEditor) = {PanelId::organEditor, &organEditorShown, editorArea(organEditor),
                                  [this] { DISPLAY_ProgEdit(false, 0); }, restoringEditor(organEditor)};
    row(PanelKey::fxChainEditor) = {0,
                                    &fxChainEditorShown,
                                    {},
                                    [this]
                                    {
                                        if (onScreen(fxChainEditor)) show_FXEDIT(false, 0, 0, 0);
                                    },
                                    {}};
    // Only the flag is registered, here and for the zone import: a resize does not move these
    // panels, and the registry neither hides nor restores them.
    row(PanelKey::layerImport) = {0, &layerImportShown, {}, {}, {}};
    // Hidden on the way to another screen the setup editor only goes: its own
    // CLOSE brings the setup selector and Multi mode back, which would put
    // the instrument in Multi mode under the screen asked for.
    row(PanelKey::setupEditor) = {PanelId::setupEditor,
                                  &setupEditorShown,
                                  {},
                                  [this]
                                  {
                                      setupEditorShown = false;
                                      setupEditor->HideMe();
                                  },
                                  [this]
                                  {
                                      if (setupEditor == nullptr) return;
                                      // Written out because this RestoreMe takes an argument,
                                      // which restoring() does not pass; the order is the same,
                                      // the flag before the call.
                                      setupEditorShown = true;
                                      setupEditor->RestoreMe(0);
                                  }};
    row(PanelKey::zoneImport) = {0, &zoneImportShown, {}, {}, {}};
}
