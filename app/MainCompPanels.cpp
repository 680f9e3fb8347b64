/*
 * Opens, closes and swaps the panels of the main component. SHOW_PANEL is the central switch: it
 * sends a panel id, or failing that a selection type, to the matching show method, and calls
 * hide_PANELS first unless the panel may lie over the others. The shown flags are the shared
 * record of what is open; hide_PANELS, CleanAfterProgram and the closing paths decide by them.
 * Selectors get their banks and list before they are placed on screen. Panels opened over an
 * editor hide it without clearing its flag or pointer, and use these to bring it back on closing.
 */
#include "app/MainComp.h"

#include "base/PanelId.h"

// Works in three steps: overlays that return at once, panels known by id, then lists known by
// selType. For example, PanelId::programSelector with SelType::programs matches no case in the
// first two switches, so the other panels are hidden and show_PRGSEL opens the list.
void MainComp::SHOW_PANEL(int panelId, bool show, int selType, int channel, int item)
{
    switch (panelId)
    {
    case PanelId::about:
        show_ABOUT(show, item);
        return;
    case PanelId::keyboard:
        show_PIANO(show);
        return;
    // The MIDI set-up panel and the host program-slot dialog lie over the
    // panels and hide nothing.
    case PanelId::midiSetup:
        show_MIDI(show);
        return;
    case PanelId::hostSlot:
        show_UPDATEHOST(show, item);
        return;
    default:
        break;
    }

    // Runs for show false as well, so closing a panel by this route also closes the others that
    // are open.
    hide_PANELS();
    switch (panelId)
    {
    case PanelId::masterEq:
        return;
    case PanelId::controllers:
        show_SLIDERSCNT(show);
        return;
    case PanelId::mixer:
        show_MIXER(show);
        return;
    case PanelId::setupEditor:
        show_SETUP_EDIT(show, channel, item);
        return;
    // Only the hiding above is done for this id; DISPLAY_ProgEdit opens the editor by calling
    // show_PROGRAM_CHANNEL itself.
    case PanelId::programEditor:
        return;
    default:
        break;
    }

    switch (selType)
    {
    case SelType::insertChain:
    case SelType::aux1Chain:
    case SelType::aux2Chain:
        show_FXCSEL(show, selType, channel, item, false);
        break;
    case SelType::programs:
        show_PRGSEL(show, channel, item);
        break;
    case SelType::setups:
        show_STPSEL(show, channel, item);
        break;
    case SelType::intonations:
        show_PATINSEL(show, channel, item);
        break;
    case SelType::songs:
        show_SNGSEL(show, channel, item);
        break;
    case SelType::keyMaps:
        show_KMPSEL(show, channel, 0, 0, item);
        break;
    case SelType::shiftPatterns:
        show_PATSHSEL(show, channel, item);
        break;
    case SelType::velocityPatterns:
        show_PATVLSEL(show, channel, item);
        break;
    case SelType::algorithms:
        show_ALGSEL(show, 0, channel, item);
        break;
    default:
        break;
    }
}

void MainComp::hide_PANELS()
{
    // The shown flag is read through its pointer when the row's turn comes, so a panel already
    // closed by an earlier row's hide is skipped. The order in hideOrder therefore matters,
    // because a hide may also open or close other panels.
    for (const auto key : hideOrder)
        if (const auto& r = row(key); *r.shown && r.hide) r.hide();
    show_PIANO(false);
}

// Runs the first row that has both this id and a restore function. An id without such a row
// changes nothing.
void MainComp::RESTORE_PANEL(int panelId)
{
    for (const auto& r : panels)
        if (r.panelId == panelId && r.restore)
        {
            r.restore();
            return;
        }
}

// Hides whichever program editor is open and clears its flag, but keeps the object, so
// shownChannel can still be read and the editor can be shown again.
void MainComp::CleanAfterProgram()
{
    if (organEditorShown && organEditor != nullptr)
    {
        organEditor->HideMe();
        organEditorShown = false;
    }
    if (programEditorShown && programEditor != nullptr)
    {
        programEditor->HideMe();
        programEditorShown = false;
    }
}

// The mixer is not made here, so it must already exist, even for a call that hides it. Showing it
// closes the program editors first, and its view is read afresh in both cases.
void MainComp::show_MIXER(bool show)
{
    mixerShown = show;
    if (show)
    {
        CleanAfterProgram();
        const auto a = Get_CompDefaultPosition();
        mixer->SetPosition(a[0], a[1], a[2], a[3]);
        mixer->ShowMe();
    }
    else
        mixer->HideMe();
    mixer->Get_GUI();
}

void MainComp::show_SLIDERSCNT(bool show)
{
    CleanAfterProgram();
    controllersShown = show;
    // Made before the branch because hiding also goes through the pointer. The other panels that
    // call Make ahead of their show test rely on the same order.
    Make(controllers, processor);
    if (show)
    {
        controllers->ChangeChannel(0);
        const auto a = Get_CompDefaultPosition();
        controllers->SetPosition(a[0], a[1], a[2], a[3]);
        controllers->ShowMe();
        controllers->Get_GUI();
    }
    else
        controllers->HideMe();
}

void MainComp::show_PRGSEL(bool show, int channel, int item)
{
    // In playing mode 1 the mixer shares the screen with the list, as a strip of mixerStrip height
    // along the top of the panel area. show_MIXER would give it the whole default position
    // instead.
    if (show && state.qn8.playingMode == 1)
    {
        mixerShown = true;
        const auto a = PanelArea();
        mixer->SetPosition(a.getX(), a.getY(), a.getWidth(), mixerStrip);
        mixer->ShowMe();
        // Hidden, the row followed nothing: a change of mode, a program or a
        // name read meanwhile shows now, as every view not on show reads on
        // its next show.
        mixer->Get_GUI();
    }
    show_PRGSEL_iPad(show, channel, item, Get_CompDefaultPosition());
    // An open channel panel follows the selector, to the same channel and program when shown, and
    // away with it when hidden.
    if (channelPanelShown) show_PRGSEL_EXT(show, channel, item);
    if (state.pianoRaised) RaiseKeyboard();
}

namespace
{
// A selector's list: its type and channel, the whole bank, the item selected
// without reporting it. The item is what the channel plays: where the bank
// lacks it no row is marked, and the steps go on from it. A selector without
// a list (algorithms) skips it.
template <typename Panel> void ListBank(Panel& panel, int selType, int channel, int item)
{
    if (panel.grid == nullptr) return;
    panel.grid->SetParams(selType, channel);
    panel.SortBank(4, 0);
    panel.grid->ShowItem(item);
    panel.grid->SelectItem(item, false);
}
} // namespace

// The position handed in is ignored; the list always takes SelectorArea.
void MainComp::show_PRGSEL_iPad(bool show, int channel, int item, juce::Array<int>)
{
    Make(programSelector, state);
    programSelectorShown = show;
    if (!show)
    {
        programSelector->HideMe();
        return;
    }
    // The list is filled and its item marked before the selector appears, and the display is set
    // last.
    ListBank(*programSelector, SelType::programs, channel, item);
    const auto a = SelectorArea();
    programSelector->ShowMe(channel, a.getX(), a.getY(), a.getWidth(), a.getHeight());
    // The list's word of the program it opened at chooses nothing; the
    // display shows the program here.
    programSelector->DisplayMe(channel, item);
}

void MainComp::show_PRGSEL_EXT(bool show, int channel, int item)
{
    Make(channelPanel, state, *processor);
    channelPanelShown = show;
    if (show)
    {
        const auto a = SelectorArea();
        channelPanel->ShowMePrgSel(channel, a.getX(), a.getY(), a.getWidth(), a.getHeight());
        channelPanel->DisplayMePrgSel(channel, item);
    }
    else
    {
        channelPanel->HideMe();
        // In playing mode 1 the mixer comes back at the default position, no longer as a strip.
        // This goes through show_MIXER, so open program editors are closed as well.
        if (state.qn8.playingMode == 1) show_MIXER(true);
    }
    if (state.pianoRaised) RaiseKeyboard();
}

void MainComp::show_STPSEL(bool show, int channel, int item)
{
    Make(setupSelector, state);
    setupSelectorShown = show;
    if (show)
    {
        // The setup list uses the same default position as the mixer, so the mixer is put away
        // first. Closing the list does not bring the mixer back.
        mixerShown = false;
        mixer->HideMe();
        mixer->Get_GUI();
        setupSelector->ShowSetup(channel, item);
        const auto a = Get_CompDefaultPosition();
        setupSelector->StpShowMe(a[0], a[1], a[2], a[3]);
    }
    else
        setupSelector->HideMe();
}

// Unlike the selectors that are only hidden, this one is handed to Retire on closing. The
// fromEditor value is given at construction and also kept in fxChainSelectorForEditor, which later
// decides how a close is handled.
void MainComp::show_FXCSEL(bool show, int slot, int channel, int chain, bool fromEditor)
{
    fxChainSelectorShown = show;
    if (show)
    {
        Make(fxChainSelector, state, fromEditor);
        fxChainSelectorForEditor = fromEditor;
        // The banks for this slot must exist before ListBank sorts and marks them.
        fxChainSelector->MakeBanks(slot);
        ListBank(*fxChainSelector, slot, channel, chain);
        const auto a = PanelArea();
        fxChainSelector->FxcShowMe(channel, slot, a.getX(), a.getY(), a.getWidth(), a.getHeight(), chain);
    }
    else if (fxChainSelector != nullptr)
    {
        fxChainSelector->HideMe();
        Retire(fxChainSelector);
        // Reached only if there was a selector to close; without one, a call with show false just
        // clears the flag.
        RESTORE_PANEL(state.previousPanel);
    }
}

namespace
{
// The six simple selectors open alike in the selector area; closing one
// shows the previous panel again.
template <typename Panel>
void ShowSimpleSelector(MainComp& main, std::unique_ptr<Panel>& panel, bool& shown, bool show, int selType,
                        int channel, int item, bool restoreOnHide)
{
    // Callers must have made the panel, and on opening its banks, before this point, since the
    // pointer is used without a test.
    shown = show;
    if (show)
    {
        ListBank(*panel, selType, channel, item);
        const auto a = main.SelectorArea();
        panel->ShowMe(a.getX(), a.getY(), a.getWidth(), a.getHeight());
    }
    else if (restoreOnHide)
    {
        panel->HideMe();
        main.RESTORE_PANEL(main.state.previousPanel);
    }
}
} // namespace

void MainComp::show_ALGSEL(bool show, int selType, int channel, int item)
{
    Make(algSelector, state);
    // Banks are rebuilt on opening only, ahead of the list that ShowSimpleSelector fills from
    // them. The selectors below keep the same order.
    if (show) algSelector->MakeBanks();
    ShowSimpleSelector(*this, algSelector, algSelectorShown, show, selType, channel, item, true);
}

void MainComp::show_KMPSEL(bool show, int channel, int, int, int item)
{
    Make(keyMapSelector, state);
    if (show) keyMapSelector->MakeBanks();
    ShowSimpleSelector(*this, keyMapSelector, keyMapSelectorShown, show, SelType::keyMaps, channel, item,
                       true);
}

void MainComp::show_PATINSEL(bool show, int channel, int item)
{
    Make(intonationSelector, state);
    if (show) intonationSelector->MakeBanks();
    ShowSimpleSelector(*this, intonationSelector, intonationSelectorShown, show, SelType::intonations,
                       channel, item, true);
}

void MainComp::show_PATSHSEL(bool show, int channel, int item)
{
    Make(shiftSelector, state);
    if (show) shiftSelector->MakeBanks();
    ShowSimpleSelector(*this, shiftSelector, shiftSelectorShown, show, SelType::shiftPatterns, channel, item,
                       true);
}

void MainComp::show_PATVLSEL(bool show, int channel, int item)
{
    Make(velocitySelector, state);
    if (show) velocitySelector->MakeBanks();
    ShowSimpleSelector(*this, velocitySelector, velocitySelectorShown, show, SelType::velocityPatterns,
                       channel, item, true);
}

void MainComp::show_SNGSEL(bool show, int channel, int item)
{
    Make(songSelector, state);
    if (show) songSelector->MakeBanks();
    ShowSimpleSelector(*this, songSelector, songSelectorShown, show, SelType::songs, channel, item, false);
}

void MainComp::show_VinfoP(bool show, int channel)
{
    vptPanelShown = show;
    Make(vptPanel, state);
    if (show)
    {
        const auto a = Get_CompDefaultPosition();
        vptPanel->ShowMe(channel, a[0], a[1], a[2], a[3]);
    }
    else
        vptPanel->HideMe();
}

void MainComp::show_SETUP_EDIT(bool show, int, int number)
{
    setupEditorShown = show;
    Make(setupEditor, state);
    if (show)
    {
        // JUCE ignores setAlwaysOnTop when the flag does not change. Dropping it and setting it
        // again lifts an editor that is being reused back to the front.
        setupEditor->setAlwaysOnTop(false);
        setupEditor->setAlwaysOnTop(true);
        const auto a = Get_CompDefaultPosition();
        setupEditor->ShowMe(number, a[0], a[1], a[2], a[3]);
    }
    else
    {
        setupEditor->HideMe();
        // Closing leads to the setup selector whatever previousPanel holds, and then tells the
        // processor to change to mode 2.
        RESTORE_PANEL(PanelId::setupSelector);
        processor->Vlm_Change_Mode(2);
    }
}

// Opening picks the organ or the program editor by what the channel's edit buffer holds. Closing
// ignores the channel argument, closes whichever editor is open and shows the program list for the
// current MIDI channel.
void MainComp::show_PROGRAM_CHANNEL(bool show, int channel)
{
    if (show)
    {
        // The channel indexes the edit buffers, so anything outside 0 to 15 is dropped before a
        // flag or panel is touched.
        if (channel < 0 || channel > 15) return;
        // The instrument's answers fill the edit buffer on the MIDI thread.
        if (state.road.Read([&] { return HoldsOrgan(*state.qn8.editBuffers[channel]); }))
        {
            organEditorShown = true;
            Make(organEditor, state, *processor);
            if (programSelector != nullptr) programSelector->HideMe();
            organEditor->RestoreMe(channel, Get_CompDefaultPosition());
        }
        else
        {
            programEditorShown = true;
            Make(programEditor, state);
            if (programSelector != nullptr) programSelector->HideMe();
            programEditor->RestoreMe(channel, Get_CompDefaultPosition());
        }
        return;
    }

    const auto closeEditor = [this](auto& editor, bool& shown)
    {
        if (!shown || editor == nullptr) return;
        editor->HideMe();
        // Cleared before SHOW_PANEL, because hide_PANELS and CleanAfterProgram go by these flags
        // and would still take the editor for open.
        shown = false;
        // midiChannel counts from 1 and the program methods from 0: MIDI channel 3 becomes 2.
        const int c = state.midiChannel - 1;
        SHOW_PANEL(PanelId::programSelector, true, SelType::programs, c, state.Get_CUR_PROGRAM(c));
    };
    closeEditor(organEditor, organEditorShown);
    closeEditor(programEditor, programEditorShown);
}

void MainComp::show_FXEDIT(bool show, int slot, int channel, int chain)
{
    // Opens only when no editor exists, so a second call to show leaves the present editor on its
    // chain.
    if (show && fxChainEditor == nullptr)
    {
        Make(fxChainEditor, state);
        const auto a = Get_CompDefaultPosition();
        fxChainEditor->FxEditShowMe(channel, slot, a[0], a[1], a[2], a[3], chain);
    }
    else if (!show && fxChainEditorShown)
    {
        if (fxChainEditor != nullptr)
        {
            fxChainEditor->HideMe();
            Retire(fxChainEditor);
        }
        RESTORE_PANEL(state.previousPanel);
    }
    // Set last, because the closing branch above tests the value left by the previous call.
    fxChainEditorShown = show;
}

void MainComp::show_COPYSETUPZONE(bool show, int zone, int mode)
{
    zoneImportShown = show;
    if (show)
    {
        Make(zoneImport, state, zone, mode);
        // Only hidden, with its flag and object kept; the closing path below shows it again once
        // the import panel is gone.
        if (setupEditor != nullptr) setupEditor->HideMe();
        zoneImport->grid->SetParams(SelType::setups, 0);
        zoneImport->SortBank(4, 0);
        // Leaves 16 pixels free on either side and the footer strip below: at a width of 1024 the
        // panel is 992 wide and ends at 1008.
        zoneImport->ShowMe(16, 0, getWidth() - 32, getHeight() - footerStrip);
        return;
    }
    Retire(zoneImport);
    if (setupEditor != nullptr)
    {
        const auto a = Get_CompDefaultPosition();
        setupEditor->ShowMe(0, a[0], a[1], a[2], a[3]);
    }
}

void MainComp::show_COPYPRGLAYER(bool show, int channel, int layer, int mode)
{
    layerImportShown = show;
    if (show)
    {
        Make(layerImport, state, channel, layer, mode);
        if (programEditor != nullptr) programEditor->HideMe();
        layerImport->grid->SetParams(SelType::programs, 0);
        layerImport->SortBank(4, 0);
        layerImport->ShowMe(16, 0, getWidth() - 32, getHeight() - footerStrip);
        return;
    }
    Retire(layerImport);
    // Goes back to the channel the editor itself last showed, since the caller's channel argument
    // is not used on closing.
    if (programEditor != nullptr) ReturnToProgramEditor(programEditor->shownChannel);
}

void MainComp::ReturnToProgramEditor(int channel)
{
    // show_PROGRAM_CHANNEL may pick the other kind of editor and does not close the one already
    // open, so both are closed first. A channel outside 0 to 15 would then leave neither on show.
    CleanAfterProgram();
    show_PROGRAM_CHANNEL(true, channel);
}

void MainComp::DISPLAY_FxSel_ForEdit(bool show, int slot, int channel, int chain, bool fromEditor)
{
    if (show)
    {
        if (!fromEditor) return;
        // The shown flags stay set while the editors are hidden. They are how the closing path
        // below knows which editor to bring back.
        if (programEditorShown && programEditor != nullptr) programEditor->HideMe();
        if (organEditorShown && organEditor != nullptr) organEditor->HideMe();
        show_FXCSEL(true, slot, channel, chain, true);
        return;
    }
    // Closed here and not through show_FXCSEL, which would restore previousPanel where the editor
    // is wanted.
    fxChainSelectorShown = false;
    if (fxChainSelector != nullptr)
    {
        fxChainSelector->HideMe();
        Retire(fxChainSelector);
    }
    // The selector's CLOSE names no channel: the editor comes back for its own.
    if (programEditorShown && programEditor != nullptr)
        ReturnToProgramEditor(programEditor->shownChannel);
    else if (organEditorShown && organEditor != nullptr)
        ReturnToProgramEditor(organEditor->shownChannel);
}

void MainComp::DISPLAY_ProgSel(bool show)
{
    if (!show) return;
    // The list opened here was not asked for by the mixer, so its close must not lead back there.
    programSelectorFromMixer = false;
    const int c = state.midiChannel - 1;
    SHOW_PANEL(PanelId::programSelector, true, SelType::programs, c, state.Get_CUR_PROGRAM(c));
}

void MainComp::DISPLAY_MultiSel(bool show)
{
    if (show) SHOW_PANEL(PanelId::setupSelector, true, SelType::setups, 0, state.Get_CUR_SETUP());
}

void MainComp::DISPLAY_Mixer(bool show)
{
    if (show) SHOW_PANEL(PanelId::mixer, true, 0, 0, 0);
}

void MainComp::DISPLAY_Kontrols(bool show)
{
    if (show) SHOW_PANEL(PanelId::controllers, true, 0, 0, 0);
}

void MainComp::DISPLAY_ProgEdit(bool show, int channel)
{
    // Hiding is needed here only for opening. On closing, show_PROGRAM_CHANNEL calls SHOW_PANEL,
    // which hides the panels itself.
    if (show) hide_PANELS();
    show_PROGRAM_CHANNEL(show, channel);
}

void MainComp::show_OBJSEL(bool, int, int, int) {}
