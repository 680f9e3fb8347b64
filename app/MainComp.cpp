#include "app/MainComp.h"

#include "app/BarCode.h"
#include "app/PanelId.h"
#include "link/DeviceQueue.h"

namespace
{
constexpr int codeClose = 13;
// Settings strings that keep the window's last size.
constexpr int settingWidth = 6;
constexpr int settingHeight = 7;
} // namespace

MainComp::MainComp(PlugQSAudioProcessor* p) : juce::AudioProcessorEditor(p), processor(p), state(p->cntrState)
{
    logoImage =
        juce::ImageCache::getFromMemory(ZivResorArt::velmoran_logo_png, ZivResorArt::velmoran_logo_pngSize);
    bottomEdgeImage =
        juce::ImageCache::getFromMemory(ZivResorArt::BottomEdge_png, ZivResorArt::BottomEdge_pngSize);
    Constuct();
    // The identity reply is set on the MIDI input thread.
    bool answered = false, scanning = false;
    {
        const juce::ScopedLock sl(state.stateLock);
        answered = state.deviceAnswered;
        scanning = state.scanActive;
    }
    if (!answered) show_SCAN(!scanning);
}

void MainComp::Constuct()
{
    state.handler->addChangeListener(this);
    state.receiveToFifo = false;

    leftSide = std::make_unique<WoodSide>(false);
    rightSide = std::make_unique<WoodSide>(true);
    addAndMakeVisible(*leftSide);
    addAndMakeVisible(*rightSide);

    Make(keyboard, state, 0, "Keyboard");
    keyboard->setAlwaysOnTop(true);
    keyboard->setBounds(16, 315, 992, 460);

    appBar = std::make_unique<AppBar>();
    addAndMakeVisible(*appBar);
    appBar->setBounds(16, 0, 1028, 64);
    appBar->addChangeListener(this);
    appBar->winButtons->addChangeListener(this);

    appFoot = std::make_unique<AppFoot>();
    addAndMakeVisible(*appFoot);
    appFoot->addChangeListener(this);

    setSize(1028, 720);
    state.getPOLL();
    layoutReady = true;

    Make(mixer, *processor);

    if (!state.splashShown)
    {
        show_ABOUT(true, 2000);
        aboutPanel->isSplash = true;
    }
    state.splashShown = true;
    Display_FXPatch();
}

MainComp::~MainComp()
{
    state.handler->removeChangeListener(this);
    Clean_Up(true);
}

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
    if (hostDialog != nullptr) hostDialog->exitModalState(0);
    hostDialog.reset();
    libraryWindow.reset();
    valueEntry.reset();
    retired.clear();
}

void MainComp::PostRetiredCleanup()
{
    if (cleanupPosted) return;
    cleanupPosted = true;
    juce::MessageManager::callAsync(
        [safe = juce::Component::SafePointer<MainComp>(this)]
        {
            if (safe == nullptr) return;
            safe->cleanupPosted = false;
            safe->retired.clear();
        });
}

void MainComp::Display_FXPatch()
{
    appBar->buttons[AppBar::programIndex]->SetValue(state.qn8.playingMode == 1);
    appBar->buttons[AppBar::multiIndex]->SetValue(state.qn8.playingMode == 2);
    mixer->Get_GUI();
}

void MainComp::DrainDeviceQueues()
{
    // Every ring takes both queues whole, so entries never pile up; the
    // panels that show them read the device state itself when they appear.
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    state.TakeQueues(states, params);
    for (const auto code : states)
        if (code == DeviceCodes::online || code == DeviceCodes::offline)
            ShowConnection(code == DeviceCodes::online);
}

bool MainComp::HoldsOrgan(const ObjProgramEditClass& buffer)
{
    return buffer.ZB5on();
}

// ---- painting and layout --------------------------------------------------

void MainComp::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll(juce::Colour(0xff191919));
    state.feelAndLook.MakeRackPanelCNTallum(g, 0, 0, w, 64, 0xff000000);
    if (!state.pianoRaised) g.drawImage(bottomEdgeImage, 0, h - 25, w, 20, 0, 48, 10, 20);
    g.drawImage(logoImage, w - 261, 23, 225, 24, 0, 0, 564, 62);
}

void MainComp::resized()
{
    if (!layoutReady) return;
    ResizePanels();
    {
        const juce::ScopedLock sl(state.stateLock);
        state.SettingsStrings.set(settingWidth, juce::String(getWidth()));
        state.SettingsStrings.set(settingHeight, juce::String(getHeight()));
    }
    if (!aboutShown) setWoodSides();
}

juce::Array<int> MainComp::Get_CompDefaultPosition() const
{
    return {16, 64, getWidth() - 32, getHeight() - 64};
}

juce::Rectangle<int> MainComp::SelectorArea() const
{
    return {16, 126, getWidth() - 32, getHeight() - 126};
}

void MainComp::setWoodSides()
{
    leftSide->setBounds(0, 0, 16, getHeight());
    rightSide->setBounds(getWidth() - 16, 0, 16, getHeight());
    leftSide->setAlwaysOnTop(false);
    rightSide->setAlwaysOnTop(true);
}

void MainComp::ResizePanels()
{
    const int w = getWidth(), h = getHeight();
    appBar->setBounds(16, 0, w, 64);
    appBar->winButtons->setBounds(2, 1, 54, 22);
    if (mixerShown)
    {
        mixer->SetPosition(16, 64, w - 32, h - 84);
        mixer->ShowMe();
    }
    if (controllersShown && controllers != nullptr)
    {
        controllers->SetPosition(16, 64, w - 32, h - 84);
        controllers->ShowMe();
    }
    if (algSelectorShown && algSelector != nullptr) algSelector->ShowMe(16, 126, w - 32, h - 146);
    if (keyMapSelectorShown && keyMapSelector != nullptr) keyMapSelector->ShowMe(16, 126, w - 32, h - 146);
    if (fxChainSelectorShown && fxChainSelector != nullptr)
        fxChainSelector->FxcShowMe(fxChainSelector->shownChannel, fxChainSelector->shownSlot, 16, 64, w - 32,
                                   h - 84, fxChainSelector->shownChain);
    if (intonationSelectorShown && intonationSelector != nullptr)
        intonationSelector->ShowMe(16, 126, w - 32, h - 146);
    if (shiftSelectorShown && shiftSelector != nullptr) shiftSelector->ShowMe(16, 126, w - 32, h - 146);
    if (velocitySelectorShown && velocitySelector != nullptr)
        velocitySelector->ShowMe(16, 126, w - 32, h - 146);
    if (programSelectorShown && programSelector != nullptr)
        programSelector->ShowMe(programSelector->shownChannel, 16, 126, w - 32, h - 146);
    if (setupSelectorShown && setupSelector != nullptr) setupSelector->StpShowMe(16, 64, w - 32, h - 84);
    if (organEditorShown && organEditor != nullptr)
        organEditor->RestoreMe(organEditor->shownChannel, Get_CompDefaultPosition());
    if (programEditorShown && programEditor != nullptr)
        programEditor->RestoreMe(programEditor->shownChannel, Get_CompDefaultPosition());
    if (songSelectorShown && songSelector != nullptr) songSelector->ShowMe(16, 126, w - 32, h - 146);
    appFoot->setBounds(16, h - 24, 1028, 20);
}

// ---- panel showing and history --------------------------------------------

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
    const auto onScreen = [](bool shown, const auto& panel)
    { return shown && panel != nullptr && panel->onScreen; };

    if (controllersShown) show_SLIDERSCNT(false);
    if (mixerShown) show_MIXER(false);
    if (setupEditorShown) show_SETUP_EDIT(false, 0, 0);
    if (programEditorShown) DISPLAY_ProgEdit(false, 0);
    if (organEditorShown) DISPLAY_ProgEdit(false, 0);
    if (vptPanelShown)
    {
        vptPanelShown = false;
        Retire(vptPanel);
    }
    if (onScreen(fxChainEditorShown, fxChainEditor)) show_FXEDIT(false, 0, 0, 0);
    if (onScreen(algSelectorShown, algSelector)) show_ALGSEL(false, 0, 0, 0);
    if (onScreen(fxChainSelectorShown, fxChainSelector)) show_FXCSEL(false, 0, 0, 0, false);
    if (onScreen(keyMapSelectorShown, keyMapSelector)) show_KMPSEL(false, 0, 0, 0, 0);
    if (onScreen(intonationSelectorShown, intonationSelector)) show_PATINSEL(false, 0, 0);
    if (onScreen(shiftSelectorShown, shiftSelector)) show_PATSHSEL(false, 0, 0);
    if (onScreen(velocitySelectorShown, velocitySelector)) show_PATVLSEL(false, 0, 0);
    if (programSelectorShown)
    {
        if (programSelector != nullptr && programSelector->onScreen) show_PRGSEL(false, 0, 0);
        programSelectorShown = false;
    }
    if (onScreen(setupSelectorShown, setupSelector)) show_STPSEL(false, 0, 0);
    if (onScreen(songSelectorShown, songSelector)) show_SNGSEL(false, 0, 0);
    show_PIANO(false);
}

void MainComp::RESTORE_PANEL(int panelId)
{
    const auto restore = [](auto& panel, bool& shown)
    {
        if (panel == nullptr) return;
        shown = true;
        panel->RestoreMe();
    };
    switch (panelId)
    {
    case PanelId::controllers:
        restore(controllers, controllersShown);
        break;
    case PanelId::mixer:
        restore(mixer, mixerShown);
        break;
    case PanelId::setupEditor:
        if (setupEditor == nullptr) break;
        setupEditorShown = true;
        setupEditor->RestoreMe(0);
        break;
    case PanelId::programEditor:
        if (programEditor == nullptr) break;
        programEditorShown = true;
        programEditor->RestoreMe(programEditor->shownChannel, Get_CompDefaultPosition());
        break;
    case PanelId::organEditor:
        if (organEditor == nullptr) break;
        organEditorShown = true;
        organEditor->RestoreMe(organEditor->shownChannel, Get_CompDefaultPosition());
        break;
    case PanelId::algSelector:
        restore(algSelector, algSelectorShown);
        break;
    case PanelId::keyMapSelector:
        restore(keyMapSelector, keyMapSelectorShown);
        break;
    case PanelId::intonationSelector:
        restore(intonationSelector, intonationSelectorShown);
        break;
    case PanelId::shiftSelector:
        restore(shiftSelector, shiftSelectorShown);
        break;
    case PanelId::velocitySelector:
        restore(velocitySelector, velocitySelectorShown);
        break;
    case PanelId::programSelector:
        restore(programSelector, programSelectorShown);
        break;
    case PanelId::setupSelector:
        restore(setupSelector, setupSelectorShown);
        break;
    case PanelId::songSelector:
        restore(songSelector, songSelectorShown);
        break;
    default:
        break;
    }
}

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
    Make(controllers, state, PanelId::controllers, "Controllers");
    if (show)
    {
        const auto a = Get_CompDefaultPosition();
        controllers->SetPosition(a[0], a[1], a[2], a[3]);
        controllers->ShowMe();
    }
    else
        controllers->HideMe();
}

void MainComp::show_PRGSEL(bool show, int channel, int item)
{
    if (show && state.qn8.playingMode == 1)
    {
        mixerShown = true;
        mixer->SetPosition(16, 64, getWidth() - 32, 62);
        mixer->ShowMe();
    }
    show_PRGSEL_iPad(show, channel, item, Get_CompDefaultPosition());
    if (channelPanelShown) show_PRGSEL_EXT(show, channel, item);
    if (state.pianoRaised)
    {
        keyboard->setAlwaysOnTop(false);
        keyboard->setAlwaysOnTop(true);
    }
}

void MainComp::show_PRGSEL_iPad(bool show, int channel, int, juce::Array<int>)
{
    Make(programSelector, state, PanelId::programSelector, "Program Selector");
    programSelectorShown = show;
    if (!show)
    {
        programSelector->HideMe();
        return;
    }
    const auto a = SelectorArea();
    programSelector->ShowMe(channel, a.getX(), a.getY(), a.getWidth(), a.getHeight());
}

void MainComp::show_PRGSEL_EXT(bool show, int channel, int)
{
    Make(channelPanel, state, PanelId::programSelector, "Channel Panel");
    channelPanelShown = show;
    if (show)
    {
        const auto a = SelectorArea();
        channelPanel->ShowMePrgSel(channel, a.getX(), a.getY(), a.getWidth(), a.getHeight());
    }
    else
    {
        channelPanel->HideMe();
        if (state.qn8.playingMode == 1) show_MIXER(true);
    }
    if (state.pianoRaised)
    {
        keyboard->setAlwaysOnTop(false);
        keyboard->setAlwaysOnTop(true);
    }
}

void MainComp::show_STPSEL(bool show, int, int)
{
    Make(setupSelector, state, PanelId::setupSelector, "Setup Selector");
    setupSelectorShown = show;
    if (show)
    {
        mixerShown = false;
        mixer->HideMe();
        const auto a = Get_CompDefaultPosition();
        setupSelector->StpShowMe(a[0], a[1], a[2], a[3]);
    }
    else
        setupSelector->HideMe();
}

void MainComp::show_FXCSEL(bool show, int slot, int channel, int chain, bool fromEditor)
{
    fxChainSelectorShown = show;
    if (show)
    {
        Make(fxChainSelector, state, PanelId::fxChainSelector, "FX Chain Selector");
        fxChainSelectorForEditor = fromEditor;
        fxChainSelector->FxcShowMe(channel, slot, 16, 64, getWidth() - 32, getHeight() - 84, chain);
    }
    else if (fxChainSelector != nullptr)
    {
        fxChainSelector->HideMe();
        Retire(fxChainSelector);
        RESTORE_PANEL(state.previousPanel);
    }
}

namespace
{
// The six simple selectors open alike in the selector area; closing one
// shows the previous panel again.
template <typename Panel>
void ShowSimpleSelector(MainComp& main, std::unique_ptr<Panel>& panel, bool& shown, bool show,
                        bool restoreOnHide)
{
    shown = show;
    if (show)
    {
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

void MainComp::show_ALGSEL(bool show, int, int, int)
{
    Make(algSelector, state, PanelId::algSelector, "Algorithm Selector");
    ShowSimpleSelector(*this, algSelector, algSelectorShown, show, true);
}

void MainComp::show_KMPSEL(bool show, int, int, int, int)
{
    Make(keyMapSelector, state, PanelId::keyMapSelector, "Key Map Selector");
    ShowSimpleSelector(*this, keyMapSelector, keyMapSelectorShown, show, true);
}

void MainComp::show_PATINSEL(bool show, int, int)
{
    Make(intonationSelector, state, PanelId::intonationSelector, "Intonation Selector");
    ShowSimpleSelector(*this, intonationSelector, intonationSelectorShown, show, true);
}

void MainComp::show_PATSHSEL(bool show, int, int)
{
    Make(shiftSelector, state, PanelId::shiftSelector, "Shift Pattern Selector");
    ShowSimpleSelector(*this, shiftSelector, shiftSelectorShown, show, true);
}

void MainComp::show_PATVLSEL(bool show, int, int)
{
    Make(velocitySelector, state, PanelId::velocitySelector, "Velocity Pattern Selector");
    ShowSimpleSelector(*this, velocitySelector, velocitySelectorShown, show, true);
}

void MainComp::show_SNGSEL(bool show, int, int)
{
    Make(songSelector, state, PanelId::songSelector, "Song Selector");
    ShowSimpleSelector(*this, songSelector, songSelectorShown, show, false);
}

void MainComp::show_VinfoP(bool show, int channel)
{
    vptPanelShown = show;
    Make(vptPanel, state, 0, "Virtual Parameter Table");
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
    Make(setupEditor, state, PanelId::setupEditor, "Setup Editor");
    if (show)
    {
        setupEditor->setAlwaysOnTop(false);
        setupEditor->setAlwaysOnTop(true);
        const auto a = Get_CompDefaultPosition();
        setupEditor->ShowMe(number, a[0], a[1], a[2], a[3]);
    }
    else
    {
        setupEditor->HideMe();
        RESTORE_PANEL(PanelId::setupSelector);
        processor->Vlm_Change_Mode(2);
    }
}

void MainComp::show_PROGRAM_CHANNEL(bool show, int channel)
{
    if (show)
    {
        if (channel < 0 || channel > 15) return;
        if (HoldsOrgan(*state.qn8.editBuffers[channel]))
        {
            organEditorShown = true;
            Make(organEditor, state, PanelId::organEditor, "Organ Program Editor");
            if (programSelector != nullptr) programSelector->HideMe();
            organEditor->RestoreMe(channel, Get_CompDefaultPosition());
        }
        else
        {
            programEditorShown = true;
            Make(programEditor, state, PanelId::programEditor, "Program Editor");
            if (programSelector != nullptr) programSelector->HideMe();
            programEditor->RestoreMe(channel, Get_CompDefaultPosition());
        }
        return;
    }

    const auto closeEditor = [this](auto& editor, bool& shown)
    {
        if (!shown || editor == nullptr) return;
        editor->HideMe();
        shown = false;
        const int c = state.midiChannel - 1;
        SHOW_PANEL(PanelId::programSelector, true, SelType::programs, c, state.Get_CUR_PROGRAM(c));
    };
    closeEditor(organEditor, organEditorShown);
    closeEditor(programEditor, programEditorShown);
}

void MainComp::show_FXEDIT(bool show, int slot, int channel, int chain)
{
    if (show && fxChainEditor == nullptr)
    {
        Make(fxChainEditor, state, PanelId::fxChainEditor, "FX Chain Editor");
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
    fxChainEditorShown = show;
}

void MainComp::show_COPYSETUPZONE(bool show, int, int)
{
    zoneImportShown = show;
    if (show)
    {
        Make(zoneImport, state, 0, "Zone Import");
        if (setupEditor != nullptr) setupEditor->HideMe();
        zoneImport->ShowMe(16, 0, getWidth() - 32, 768);
        return;
    }
    Retire(zoneImport);
    if (setupEditor != nullptr)
    {
        const auto a = Get_CompDefaultPosition();
        setupEditor->ShowMe(0, a[0], a[1], a[2], a[3]);
    }
}

void MainComp::show_COPYPRGLAYER(bool show, int, int, int)
{
    layerImportShown = show;
    if (show)
    {
        Make(layerImport, state, 0, "Layer Import");
        if (programEditor != nullptr) programEditor->HideMe();
        layerImport->ShowMe(16, 0, getWidth() - 32, 768);
        return;
    }
    Retire(layerImport);
    if (programEditor != nullptr)
        programEditor->RestoreMe(programEditor->shownChannel, Get_CompDefaultPosition());
}

void MainComp::DISPLAY_FxSel_ForEdit(bool show, int slot, int channel, int chain, bool fromEditor)
{
    if (show)
    {
        if (!fromEditor) return;
        if (programEditorShown && programEditor != nullptr) programEditor->HideMe();
        if (organEditorShown && organEditor != nullptr) organEditor->HideMe();
        show_FXCSEL(true, slot, channel, chain, true);
        return;
    }
    fxChainSelectorShown = false;
    if (fxChainSelector != nullptr)
    {
        fxChainSelector->HideMe();
        Retire(fxChainSelector);
    }
    if (programEditorShown && programEditor != nullptr)
        programEditor->RestoreMe(channel, Get_CompDefaultPosition());
    if (organEditorShown && organEditor != nullptr)
        organEditor->RestoreMe(channel, Get_CompDefaultPosition());
}

void MainComp::DISPLAY_ProgSel(bool show)
{
    if (!show) return;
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
    if (show) hide_PANELS();
    show_PROGRAM_CHANNEL(show, channel);
}

// ---- About panel and keyboard panel ---------------------------------------

void MainComp::show_ABOUT(bool show, int milliseconds)
{
    aboutShown = show;
    if (show)
    {
        if (aboutPanel != nullptr)
        {
            aboutPanel->CloseMe();
            Retire(aboutPanel);
        }
        aboutPanel = std::make_unique<AboutPanel>(milliseconds);
        addChildComponent(*aboutPanel);
        aboutPanel->setBounds(0, 0, 1024, 768);
        aboutPanel->setAlwaysOnTop(true);
        aboutPanel->addChangeListener(this);
        aboutPanel->enterModalState(false);
        return;
    }
    if (aboutPanel == nullptr) return;
    aboutPanel->CloseMe();
    Retire(aboutPanel);
    setWoodSides();
    if (ScanActive()) show_SCAN(false);
}

bool MainComp::ScanActive() const
{
    const juce::ScopedLock sl(state.stateLock);
    return state.scanActive;
}

void MainComp::show_SCAN(bool show)
{
    {
        // While set, an identity reply on the MIDI input thread stores the
        // answering port pair.
        const juce::ScopedLock sl(state.stateLock);
        state.scanActive = show;
    }
    if (show)
    {
        Retire(scanDialog);
        Make(scanDialog, state);
        scanDialog->startScan();
        scanDialog->setAlwaysOnTop(true);
        scanDialog->setVisible(true);
        return;
    }
    if (scanDialog == nullptr) return;
    scanDialog->setVisible(false);
    Retire(scanDialog);
}

void MainComp::show_PIANO(bool show)
{
    state.pianoRaised = show;
    if (show)
    {
        ResizePanels();
        keyboard->ShowMe();
        keyboard->setAlwaysOnTop(false);
        keyboard->setAlwaysOnTop(true);
    }
    else
    {
        keyboard->setBounds(16, 315, 992, 460);
        ResizePanels();
        keyboard->setVisible(false);
    }
    repaint();
}

// ---- dispatch ---------------------------------------------------------------

void MainComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == state.handler.get())
    {
        DrainDeviceQueues();
        return;
    }
    if (source == appBar.get())
    {
        Action_AppBar(appBar->barCode);
        return;
    }
    if (source == appBar->winButtons.get())
    {
        WIN_Action(appBar->winButtons->code);
        return;
    }
    if (scanDialog != nullptr && source == scanDialog.get())
    {
        if (ScanActive()) show_SCAN(false);
        return;
    }
    if (DialogMessage(source)) return;
    if (aboutShown && source == aboutPanel.get())
    {
        const bool wasSplash = aboutPanel->isSplash;
        SHOW_PANEL(PanelId::about, false, 0, 0, 0);
        if (wasSplash)
        {
            Change_MODE(1, true);
            Change_MODE(1, true);
        }
        return;
    }

    if (source == mixer.get())
    {
        // The mixer's codes wait for their dispatch; until then its words
        // are dropped.
        mixer->events.clearQuick();
        return;
    }
    StandInPanel* const panels[] = {programSelector.get(),    controllers.get(),     algSelector.get(),
                                    keyMapSelector.get(),     fxChainSelector.get(), fxChainEditor.get(),
                                    intonationSelector.get(), shiftSelector.get(),   velocitySelector.get(),
                                    setupSelector.get(),      songSelector.get(),    setupEditor.get(),
                                    programEditor.get(),      organEditor.get(),     zoneImport.get(),
                                    layerImport.get(),        vptPanel.get()};
    for (auto* p : panels)
        if (p != nullptr && source == p)
        {
            StandInAction(p);
            return;
        }
}

void MainComp::StandInAction(StandInPanel* panel)
{
    for (int i = 0; i < panel->events.size(); ++i)
    {
        PanelMessage(panel, panel->events[i]);
        if (retired.contains(panel)) return;
    }
    panel->events.clearQuick();
}

void MainComp::PanelMessage(StandInPanel* panel, EventWord word)
{
    const int code = EventCode(word), group = EventGroup(word), sub = EventSub(word),
              value = EventValue(word);
    if (panel == zoneImport.get())
        show_COPYSETUPZONE(false, 0, 0);
    else if (panel == layerImport.get())
        show_COPYPRGLAYER(false, 0, 0, 0);
    else if (code != codeClose)
        return;
    else if (panel == programSelector.get() && programSelectorShown)
        SHOW_PANEL(PanelId::programSelector, false, SelType::programs, sub, value);
    else if (panel == fxChainSelector.get())
    {
        if (fxChainSelectorForEditor)
            DISPLAY_FxSel_ForEdit(false, group, sub, value, true);
        else
            show_FXCSEL(false, group, sub, value, false);
    }
    else if (panel == fxChainEditor.get() && fxChainEditorShown)
        SHOW_PANEL(PanelId::fxChainEditor, false, group, sub, value);
    else if (panel == setupSelector.get())
        SHOW_PANEL(PanelId::setupEditor, false, group, sub, value);
    else if (panel == setupEditor.get())
        show_SETUP_EDIT(false, 0, 0);
    else if (panel == programEditor.get() || panel == organEditor.get())
        DISPLAY_ProgEdit(false, 0);
    else if (panel == vptPanel.get())
        show_VinfoP(false, 0);
}

void MainComp::Action_AppBar(int code)
{
    if (code != BarCode::moveWindow)
    {
        if (transferDialogShown) return;
        if (midiSetupShown)
        {
            show_MIDI(false);
            return;
        }
    }
    switch (code)
    {
    case BarCode::moveWindow:
        WIN_Action(code);
        break;
    case BarCode::program:
        Change_MODE(1, true);
        break;
    case BarCode::multi:
        Change_MODE(2, true);
        break;
    case BarCode::mixer:
        DISPLAY_Mixer(true);
        break;
    case BarCode::controls:
        DISPLAY_Kontrols(true);
        break;
    case BarCode::about:
        SHOW_PANEL(PanelId::about, !aboutShown, 0, 0, 0);
        break;
    case BarCode::keys:
        SHOW_PANEL(PanelId::keyboard, !state.pianoRaised, 0, 0, 0);
        break;
    case BarCode::midi:
        SHOW_PANEL(PanelId::midiSetup, true, 0, 0, 0);
        break;
    case BarCode::library:
        show_Lib(true);
        break;
    default:
        break;
    }
}

void MainComp::WIN_Action(int code)
{
    if (window == nullptr) return;
    switch (code)
    {
    case BarCode::minimise:
        window->setMinimised(true);
        break;
    case BarCode::fullScreen:
        window->setFullScreen(!window->isFullScreen());
        break;
    case BarCode::quit:
        juce::JUCEApplicationBase::quit();
        break;
    case BarCode::moveWindow:
        window->setTopLeftPosition(window->getX() + appBar->dragX - appBar->downX,
                                   window->getY() + appBar->dragY - appBar->downY);
        break;
    default:
        break;
    }
}

void MainComp::Change_MODE(int mode, bool tellInstrument)
{
    screenMode = mode;
    if (mode == 2)
    {
        if (tellInstrument) processor->Vlm_Change_Mode(2);
        appBar->buttons[AppBar::programIndex]->SetValue(false);
        appBar->buttons[AppBar::multiIndex]->SetValue(true);
        DISPLAY_MultiSel(true);
    }
    else if (mode == 1)
    {
        if (tellInstrument) processor->Vlm_Change_Mode(1);
        appBar->buttons[AppBar::programIndex]->SetValue(true);
        appBar->buttons[AppBar::multiIndex]->SetValue(false);
        DISPLAY_ProgSel(true);
    }
    if (state.pianoRaised)
    {
        keyboard->setAlwaysOnTop(false);
        keyboard->setAlwaysOnTop(true);
    }
}
