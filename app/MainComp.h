#pragma once

#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/FileMan.h"
#include "app/KeptNoticesTeller.h"
#include "app/PanelClasses.h"
#include "app/PlugQSAudioProcessor.h"
#include "link/StoredObjectAsk.h"
#include "selectors/ScreenManager.h"
#include "widgets/WoodSide.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>

// The screen manager: builds the frame of the main window (bars, wood strips,
// keyboard panel, mixer and start splash), owns every other panel through one
// pointer and one shown flag, shows one full-size panel at a time in the main
// area, keeps the one-step panel history, and hands every sender's messages
// and every device-side change to the screens. A panel closed from inside its
// own broadcast is deleted only after that callback has returned, and a
// sender's queue is taken whole before its words are handled, so no code
// runs on a deleted sender.
//
// The files: MainComp.cpp construction, layout, tear-down and the wheels;
// MainCompPanels panel showing; MainCompDispatch the sender table and the
// frame's codes; MainCompScreens the selectors', editors' and dialogs' words;
// MainCompDevice the device-to-screen updates and the selections;
// MainCompDialogs the dialogs and overlays; MainCompMenus the pop-up menus
// and the host program-slot dialog.
class MainComp : public juce::AudioProcessorEditor,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster,
                 public ScreenManager,
                 private juce::Timer
{
public:
    // The editor of the processor, which outlives it; the central state is
    // reached through it. A splash already on show (the stand-alone window's
    // first frame) is taken over with the time it has left; without one, a
    // start's splash is made here.
    explicit MainComp(PlugQSAudioProcessor* p, std::unique_ptr<AboutPanel> splash = nullptr);
    ~MainComp() override;

    void paint(juce::Graphics& g) override;
    // The window's buttons take their clicks under every panel and dialog
    // laid over them (WindowButtons): they show there too, in front, once.
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Return and Escape go to the dialog in front, wherever in the window the
    // keyboard focus lies: it answers them as its buttons do.
    bool keyPressed(const juce::KeyPress& key) override;
    juce::Component* DialogInFront() const;

    void ResizePanels() override;
    void setWoodSides();
    // Where the full-size panels lie: the main area below the top bar less
    // the footer strip at its foot, (16, 64, W-32, H-88), so the status line
    // shows under every panel.
    juce::Rectangle<int> PanelArea() const;
    // PanelArea as x, y, width, height.
    juce::Array<int> Get_CompDefaultPosition() const override;
    // PanelArea less the mixer strip at its top: (16, 126, W-32, H-150).
    juce::Rectangle<int> SelectorArea() const;
    // The footer's strip at the window's foot, and the mixer's strip over
    // the program selector in Program mode.
    static constexpr int footerStrip = 24;
    // The keyboard drawer, open, ends where the footer's strip begins, so
    // that the status line stays in view under it.
    static constexpr int keyboardHeight = 460;
    int KeyboardOpenY() const { return getHeight() - footerStrip - keyboardHeight; }
    // The About panel covers the window down to the footer, whose status
    // line stays in view.
    juce::Rectangle<int> AboutArea() const { return {0, 0, getWidth(), getHeight() - footerStrip}; }
    // The top bar's height: the main area starts below it.
    static constexpr int topBar = 64;
    static constexpr int mixerStrip = 62;
    // The keyboard panel's wheels: sent on the keyboard's channel, mirrored
    // on the controllers panel while it is shown.
    void WheelPb_playing();
    void WheelMd_playing();

    // Panel showing and history.
    void SHOW_PANEL(int panelId, bool show, int selType, int channel, int item) override;
    void hide_PANELS() override;
    void RESTORE_PANEL(int panelId) override;
    void CleanAfterProgram();
    void show_MIXER(bool show) override;
    void show_SLIDERSCNT(bool show);
    void show_PRGSEL(bool show, int channel, int item) override;
    void show_PRGSEL_iPad(bool show, int channel, int item, juce::Array<int> area);
    void show_PRGSEL_EXT(bool show, int channel, int item) override;
    void show_STPSEL(bool show, int channel, int item) override;
    void show_FXCSEL(bool show, int slot, int channel, int chain, bool fromEditor) override;
    void show_ALGSEL(bool show, int selType, int channel, int item) override;
    void show_KMPSEL(bool show, int channel, int, int, int item) override;
    void show_PATINSEL(bool show, int channel, int item) override;
    void show_PATSHSEL(bool show, int channel, int item) override;
    void show_PATVLSEL(bool show, int channel, int item) override;
    void show_SNGSEL(bool show, int channel, int item) override;
    void show_VinfoP(bool show, int channel) override;
    void show_SETUP_EDIT(bool show, int, int number) override;
    void show_PROGRAM_CHANNEL(bool show, int channel) override;
    void show_FXEDIT(bool show, int slot, int channel, int chain) override;
    void show_COPYSETUPZONE(bool show, int zone, int mode) override;
    void show_COPYPRGLAYER(bool show, int channel, int layer, int mode) override;
    void show_OBJSEL(bool show, int selType, int channel, int item) override;
    // A program editor comes back for its channel: the one that fits the
    // program the channel holds now, which the instrument's answers may have
    // turned from layered to organ or back while the editor was away.
    void ReturnToProgramEditor(int channel);
    void DISPLAY_ProgSel(bool show);
    void DISPLAY_MultiSel(bool show);
    void DISPLAY_Mixer(bool show);
    void DISPLAY_Kontrols(bool show);
    void DISPLAY_ProgEdit(bool show, int channel) override;
    void DISPLAY_FxSel_ForEdit(bool show, int slot, int channel, int chain, bool fromEditor) override;

    // The About panel (also the start splash) and the keyboard panel.
    void show_ABOUT(bool show, int milliseconds);
    // How long a start's splash stays, unless clicked away.
    static constexpr int splashMs = 2000;
    void show_PIANO(bool show);
    // The port-scan dialog, made anew for each scan; its shown flag is the
    // central state's scanActive.
    void show_SCAN(bool show);

    // Dialogs and overlays; each but the keyboard panel and the value-entry
    // overlay is made anew when it opens and deleted when it closes.
    void show_MIDI(bool show);
    void show_RECEIVE_TRANSMIT(bool show, int direction);
    void show_WRITE(bool show, int mode, int channel, int item, int action) override;
    void show_Lib(bool show);
    // A road out of the open library (a LibClass code): true while the
    // library asks "Save changes?" first, brought to the front to take the
    // answer and its keys.
    bool AskOverLibrary(int code);
    void i_show_Control(bool show, VlmCont*& control) override;

    // Menus and the host program-slot dialog.
    // The menus answer once they close; a file dialog they open likewise.
    void showFileMenu();
    void showHelpMenu();
    void PopAppBarMenu();
    void SaveArrangementAs();
    void LoadArrangementFrom();
    void show_UPDATEHOST(bool show, int slot);
    // -1 cancels; a slot stores the current arrangement there under the
    // dialog's name.
    void showUPHOST_Act(int slot);
    // picked gets a velocity 10-110 or 127, a key 0-127; -1 when dismissed.
    void PianoVelMenu(std::function<void(int)> picked);
    void KeyListMenu(std::function<void(int)> picked);

    // Dispatch of the frame's and the panels' codes, and the screen-mode
    // switch.
    void Action_AppBar(int code);
    void WIN_Action(int code);
    // The quit button: an arrangement added in the library window and kept
    // in no file is asked about first (the library's "Save changes?"), then
    // SaveAndEnd.
    void Quit();
    // Writes what the quit keeps; the names of the files still not saved.
    juce::StringArray SaveAll();
    // Once a WRITE under way has ended (AfterWrite), the files are written,
    // and what could not be saved is told on the status line before the
    // program ends.
    void SaveAndEnd();
    // The session ends (SIGTERM or SIGHUP, EndSignals): the quit without a
    // question or a pause. The library's arrangements kept in no file go
    // into a file of their own, and what could not be saved is told by the
    // next start (SessionEndNote).
    void EndSession();
    // A WRITE under way (its read of the edit buffer, its store, the
    // read-back) ends before the program does, which would cut the store
    // off: `then` runs once it has ended, or once the instrument has said
    // nothing for writeWaitLimitMs. False when none is under way.
    bool AfterWrite(std::function<void()> then);
    static constexpr int writeWaitLimitMs = 20000;
    static constexpr int quitTellingMs = 4000;
    bool quitting = false;
    // Ends the program; a test puts its own in place.
    std::function<void()> endProgram = [] { juce::JUCEApplicationBase::quit(); };
    void Action_Footer(int code);
    void Action_PianoWin(int code);
    void Action_Mixer(EventWord word);
    // The keyboard's channel is the program browser's and the channel
    // panel's: whichever control chose it, the keyboard names it and the one
    // on show turns to it.
    void FollowChannel();
    // A mixer slot clicked: the program slot opens the program selector for
    // its channel, another object slot that object's selector.
    void OpenMixerSlot(int group, int channel);
    void Config_MIDI(int code, int value);
    void PrgSelMessage(EventWord word);
    void StpSelMessage(EventWord word);
    void FxcSelMessage(EventWord word);
    void FxEditMessage(EventWord word);
    void Action_LibW(int code);
    void Change_MODE(int mode, bool tellInstrument) override;

    // Device-to-screen updates: the drain of both device queues (the
    // notifier's broadcast runs it), one state code, one parameter word.
    void handleAsyncUpdate();
    void Update_From_State_32(juce::uint32 stateCode);
    void Update_From_State_64(juce::uint64 word);
    void PARAMETER_changed(int row, int value) override;
    // A part of an edit buffer changed (selType programs with the channel, or
    // setups; the part by the ImportCode numbering), whoever changed it:
    // every view of it on show reads it again.
    void BUFFER_changed(int selType, int channel, int part);
    void Display_FXPatch();

    // The selections the panels' choices become.
    void Select_PRG(int channel, int program, bool send) override;
    void Select_STP(int setup) override;
    void Select_FXC(int slot, int channel, int chain) override;

    // An edit buffer holds an organ program when its image reaches the organ
    // mark: byte 157 exists (158 bytes or more) and is the letter x.
    static bool HoldsOrgan(const ObjProgramEditClass& buffer);

    // The sender table: the broadcasters MainComp listens to, in the order
    // they are tested; a row whose shown test fails is skipped, the first
    // row whose sender broadcast handles it.
    struct SenderRow
    {
        const char* name;
        bool (*sentBy)(const MainComp&, const juce::ChangeBroadcaster*);
        // Null: the sender is always tested.
        bool (*shown)(const MainComp&);
        void (*handle)(MainComp&, juce::ChangeBroadcaster*);
    };
    static std::span<const SenderRow> SenderTable();

    PlugQSAudioProcessor* processor;
    MidiCntrState& state;
    juce::DocumentWindow* window = nullptr;
    FileMan fileMan;
    bool layoutReady = false;
    // The window or the host has given the screens their first size.
    bool placed = false;
    int screenMode = 0;
    // The row that armed the 25 ms timer (the playing mode), or 0.
    int pendingRow = 0;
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
    // The program selector was opened from a mixer strip's program slot, not
    // as the mode's own browser: done with, it gives way to the mixer.
    bool programSelectorFromMixer = false;

private:
    // A setup read whose number the bank files cannot tell: the stored one
    // of the user's number chosen last, which the bank may lack or note as an
    // older setup, is read from the instrument into its note, and the edit
    // buffer is looked for among the notes again (the same bytes, else the
    // one chosen last bearing its name). Read once per number.
    void AskForTheSetupsNumber();
    std::unique_ptr<StoredObjectAsk> setupNumberAsk;
    // What the last session's ends kept, told on the status line.
    std::unique_ptr<KeptNoticesTeller> keptNotices;

    // The panel registry: one row per main-area panel with its shown flag and
    // what the re-layout, the hide-all and the restore walks do with it. The
    // walks take the rows in their own orders (layoutOrder, hideOrder); an
    // empty action leaves the panel out of that walk.
    enum class PanelKey
    {
        mixer,
        controllers,
        programSelector,
        channelPanel,
        setupSelector,
        fxChainSelector,
        algSelector,
        keyMapSelector,
        intonationSelector,
        shiftSelector,
        velocitySelector,
        songSelector,
        vptPanel,
        programEditor,
        organEditor,
        fxChainEditor,
        layerImport,
        setupEditor,
        zoneImport,
        count
    };
    struct PanelRow
    {
        // RESTORE_PANEL(panelId) restores the panel; 0 for a panel it never restores.
        int panelId = 0;
        bool* shown = nullptr;
        // Shows the panel again at the current size (ResizePanels).
        std::function<void()> relayout;
        // Closes the panel (hide_PANELS); asked only while its flag is set.
        std::function<void()> hide;
        // Shows the panel again where it was hidden, setting its flag.
        std::function<void()> restore;
    };
    // Re-layout: the order in which ResizePanels shows the panels on show again.
    static constexpr PanelKey layoutOrder[] = {
        PanelKey::mixer,          PanelKey::controllers,      PanelKey::algSelector,
        PanelKey::keyMapSelector, PanelKey::fxChainSelector,  PanelKey::intonationSelector,
        PanelKey::shiftSelector,  PanelKey::velocitySelector, PanelKey::programSelector,
        PanelKey::setupSelector,  PanelKey::organEditor,      PanelKey::programEditor,
        PanelKey::songSelector};

    // Hide-all: closing an editor shows a selector again, which a later step
    // closes; closing a secondary selector restores the previous panel.
    static constexpr PanelKey hideOrder[] = {PanelKey::controllers,        PanelKey::mixer,
                                             PanelKey::setupEditor,        PanelKey::programEditor,
                                             PanelKey::organEditor,        PanelKey::vptPanel,
                                             PanelKey::fxChainEditor,      PanelKey::algSelector,
                                             PanelKey::fxChainSelector,    PanelKey::keyMapSelector,
                                             PanelKey::intonationSelector, PanelKey::shiftSelector,
                                             PanelKey::velocitySelector,   PanelKey::programSelector,
                                             PanelKey::setupSelector,      PanelKey::songSelector};
    PanelRow& row(PanelKey key) { return panels[static_cast<size_t>(key)]; }
    void BuildPanelRegistry();

    void Constuct(std::unique_ptr<AboutPanel> splash);
    // Lays the About panel over the whole window, modal, in place of one on show.
    void HoldAbout(std::unique_ptr<AboutPanel> panel);
    void Clean_Up(bool all);
    void timerCallback() override;
    bool ScanActive() const;
    bool HostUpdatePending() const;
    // The footer's and the setup panel's connection text.
    void ShowConnection(bool online);
    void RaiseKeyboard();
    // The keyboard panel at (16, y, 992, 460), open or as a drawer.
    void PlaceKeyboard(int y);
    void SettleKeyboard(bool open);

    // The senders' handlers. Each takes the sender's whole queue before it
    // acts, so a word that deletes the sender (a selector or editor closing
    // itself) leaves nothing to read; the walk then stops.
    void PrgSelAction();
    void ChannelPanelAction();
    void StpSelAction();
    void FxcSelAction();
    void FxEditAction();
    void Action_SetupEdit();
    void Action_ProgramEdit();
    void Action_ProgramZB5Edit();
    // Both program editors: the FX-chain fields open the FX chain selector,
    // the layered editor's in place of the editor, the organ editor's over it.
    template <typename Editor> void ProgramEditorWord(EventWord word, Editor& editor, bool organ, bool& stop);
    void Action_Write();
    void Action_VinfoP();
    void AboutClosed();

    // A sender's queue: the selector family keeps it as eventQueue, the
    // other panels as events.
    template <typename Sender> static EventQueue& QueueOf(Sender& sender)
    {
        if constexpr (requires { sender.eventQueue; })
            return sender.eventQueue;
        else
            return sender.events;
    }

    // Takes the sender's queue and hands each word on, stopping once a word
    // took the sender away.
    template <typename Sender, typename Handler> void WalkQueue(Sender& sender, Handler&& handle)
    {
        juce::Array<EventWord> words;
        QueueOf(sender).takeAll(words);
        for (const auto word : words)
        {
            bool stop = false;
            handle(word, stop);
            if (stop || retired.contains(&sender)) return;
        }
    }
    // The queue of a sender whose words nothing here acts on.
    template <typename Sender> static void EmptyQueue(Sender& sender) { QueueOf(sender).clearQuick(); }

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
        if constexpr (std::is_base_of_v<juce::ChangeBroadcaster, Panel>) panel->removeChangeListener(this);
        panel->setVisible(false);
        removeChildComponent(panel.get());
        retired.add(panel.release());
        PostRetiredCleanup();
    }
    void PostRetiredCleanup();

    // Looks again and again whether the WRITE waited for has ended.
    void WatchWrite();
    // The instrument has said nothing for writeWaitLimitMs or more while the
    // end waited: the end waits no longer.
    bool WriteWaitOver() const;
    std::function<void()> afterWrite;
    juce::uint32 writeWaitSince = 0, writeWaitHeard = 0;
    static constexpr int writePollMs = 20;

    std::array<PanelRow, static_cast<size_t>(PanelKey::count)> panels;
    juce::OwnedArray<juce::Component> retired;
    bool cleanupPosted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComp)
};
