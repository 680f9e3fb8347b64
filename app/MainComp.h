#pragma once

#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/PanelClasses.h"
#include "app/PlugQSAudioProcessor.h"
#include "widgets/WoodSide.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The screen manager: builds the frame of the main window (bars, wood strips,
// keyboard panel, mixer and start splash), owns every other panel through one
// pointer and one shown flag, shows one full-size panel at a time in the main
// area and keeps the one-step panel history. It listens to every panel it
// owns. A panel closed from inside its own broadcast is deleted only after
// that callback has returned, so no code runs on a deleted sender.
class MainComp : public juce::AudioProcessorEditor,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    // The editor of the processor, which outlives it; the central state is
    // reached through it.
    explicit MainComp(PlugQSAudioProcessor* p);
    ~MainComp() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    void ResizePanels();
    void setWoodSides();
    // The main area (16, 64, W-32, H-64) as x, y, width, height.
    juce::Array<int> Get_CompDefaultPosition() const;
    juce::Rectangle<int> SelectorArea() const;

    // Panel showing and history.
    void SHOW_PANEL(int panelId, bool show, int selType, int channel, int item);
    void hide_PANELS();
    void RESTORE_PANEL(int panelId);
    void CleanAfterProgram();
    void show_MIXER(bool show);
    void show_SLIDERSCNT(bool show);
    void show_PRGSEL(bool show, int channel, int item);
    void show_PRGSEL_iPad(bool show, int channel, int item, juce::Array<int> area);
    void show_PRGSEL_EXT(bool show, int channel, int item);
    void show_STPSEL(bool show, int channel, int item);
    void show_FXCSEL(bool show, int slot, int channel, int chain, bool fromEditor);
    void show_ALGSEL(bool show, int selType, int channel, int item);
    void show_KMPSEL(bool show, int channel, int, int, int item);
    void show_PATINSEL(bool show, int channel, int item);
    void show_PATSHSEL(bool show, int channel, int item);
    void show_PATVLSEL(bool show, int channel, int item);
    void show_SNGSEL(bool show, int channel, int item);
    void show_VinfoP(bool show, int channel);
    void show_SETUP_EDIT(bool show, int, int number);
    void show_PROGRAM_CHANNEL(bool show, int channel);
    void show_FXEDIT(bool show, int slot, int channel, int chain);
    void show_COPYSETUPZONE(bool show, int zone, int mode);
    void show_COPYPRGLAYER(bool show, int channel, int layer, int mode);
    void DISPLAY_ProgSel(bool show);
    void DISPLAY_MultiSel(bool show);
    void DISPLAY_Mixer(bool show);
    void DISPLAY_Kontrols(bool show);
    void DISPLAY_ProgEdit(bool show, int channel);
    void DISPLAY_FxSel_ForEdit(bool show, int slot, int channel, int chain, bool fromEditor);

    // The About panel (also the start splash) and the keyboard panel.
    void show_ABOUT(bool show, int milliseconds);
    void show_PIANO(bool show);
    // The port-scan dialog, made anew for each scan; its shown flag is the
    // central state's scanActive.
    void show_SCAN(bool show);

    // Dialogs and overlays; each but the keyboard panel and the value-entry
    // overlay is made anew when it opens and deleted when it closes.
    void show_MIDI(bool show);
    void show_RECEIVE_TRANSMIT(bool show, int direction);
    void show_WRITE(bool show, int mode, int channel, int item, int action);
    void show_Lib(bool show);
    void show_UPDATEHOST(bool show, int slot);
    // -1 cancels; a slot stores the current arrangement there under the
    // dialog's name.
    void showUPHOST_Act(int slot);
    void i_show_Control(bool show, VlmCont*& control);

    // Dispatch of the frame's codes and the screen-mode switch.
    void Action_AppBar(int code);
    void WIN_Action(int code);
    void Change_MODE(int mode, bool tellInstrument);

    // An edit buffer holds an organ program when its image reaches the organ
    // mark: byte 157 exists (158 bytes or more) and is the letter x.
    static bool HoldsOrgan(const ObjProgramEditClass& buffer);

    PlugQSAudioProcessor* processor;
    MidiCntrState& state;
    juce::DocumentWindow* window = nullptr;
    bool layoutReady = false;
    int screenMode = 0;
    juce::Image logoImage, bottomEdgeImage;

    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<AppFoot> appFoot;
    std::unique_ptr<WoodSide> leftSide, rightSide;
    std::unique_ptr<KeyBrd> keyboard;
    std::unique_ptr<ChMixerComp> mixer;
    std::unique_ptr<kontrols> controllers;
    std::unique_ptr<iPrgSelClass> programSelector;
    std::unique_ptr<PrgSelClass> channelPanel;
    std::unique_ptr<StpSelClass> setupSelector;
    std::unique_ptr<FxcSelClass> fxChainSelector;
    std::unique_ptr<AlgSelClass> algSelector;
    std::unique_ptr<KmpSelClass> keyMapSelector;
    std::unique_ptr<PatInSelClass> intonationSelector;
    std::unique_ptr<PatShSelClass> shiftSelector;
    std::unique_ptr<PatVlSelClass> velocitySelector;
    std::unique_ptr<SngSelClass> songSelector;
    std::unique_ptr<VinfoPclass> vptPanel;
    std::unique_ptr<ProgramEdit> programEditor;
    std::unique_ptr<ProgramZB5Edit> organEditor;
    std::unique_ptr<FxEditClass> fxChainEditor;
    std::unique_ptr<Prg_Copy> layerImport;
    std::unique_ptr<SetupEdit> setupEditor;
    std::unique_ptr<Stp_Copy> zoneImport;
    std::unique_ptr<AboutPanel> aboutPanel;
    std::unique_ptr<MIDI_scan> scanDialog;
    std::unique_ptr<MIDI_Setup> midiSetup;
    std::unique_ptr<RecTrn> transferDialog;
    std::unique_ptr<WriteSnd> writeDialog;
    std::unique_ptr<UpdHostCont> hostDialog;
    std::unique_ptr<LIB_win> libraryWindow;
    std::unique_ptr<i_Control> valueEntry;

    bool mixerShown = false;
    bool controllersShown = false;
    bool programSelectorShown = false;
    bool channelPanelShown = false;
    bool setupSelectorShown = false;
    bool fxChainSelectorShown = false;
    bool algSelectorShown = false;
    bool keyMapSelectorShown = false;
    bool intonationSelectorShown = false;
    bool shiftSelectorShown = false;
    bool velocitySelectorShown = false;
    bool songSelectorShown = false;
    bool vptPanelShown = false;
    bool programEditorShown = false;
    bool organEditorShown = false;
    bool fxChainEditorShown = false;
    bool layerImportShown = false;
    bool setupEditorShown = false;
    bool zoneImportShown = false;
    bool aboutShown = false;
    bool midiSetupShown = false;
    bool transferDialogShown = false;
    bool writeDialogShown = false;
    bool valueEntryShown = false;
    bool fxChainSelectorForEditor = false;

private:
    void Constuct();
    void Clean_Up(bool all);
    void Display_FXPatch();
    // Takes everything the device side queued for the screens.
    void DrainDeviceQueues();
    bool ScanActive() const;
    // The dialogs' messages; each returns whether the sender was one of them.
    bool DialogMessage(juce::ChangeBroadcaster* source);
    void MIDI_SetupAction(int code, int value);
    // The footer's and the setup panel's connection text.
    void ShowConnection(bool online);

    // Creates a panel on first use: a hidden child that MainComp listens to.
    template <typename Panel, typename... Args> Panel& Make(std::unique_ptr<Panel>& panel, Args&&... args)
    {
        if (panel == nullptr)
        {
            panel = std::make_unique<Panel>(std::forward<Args>(args)...);
            addChildComponent(*panel);
            panel->addChangeListener(this);
        }
        return *panel;
    }

    // Takes a panel out of the screen and deletes it once the message
    // currently being handled, possibly its own broadcast, has returned.
    template <typename Panel> void Retire(std::unique_ptr<Panel>& panel)
    {
        if (panel == nullptr) return;
        panel->removeChangeListener(this);
        panel->setVisible(false);
        removeChildComponent(panel.get());
        retired.add(panel.release());
        PostRetiredCleanup();
    }
    void PostRetiredCleanup();

    // Queue walks of the panels; each stops once its sender is gone.
    void StandInAction(StandInPanel* panel);
    void PanelMessage(StandInPanel* panel, EventWord word);

    juce::OwnedArray<juce::Component> retired;
    bool cleanupPosted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComp)
};
