#pragma once

#include "base/EventQueue.h"
#include "progedit/Edit_Arp.h"
#include "progedit/LayerSumCont.h"
#include "progedit/ProgComm_CommonCont.h"
#include "progedit/ProgComm_FXCont.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The editor of the layered program on one MIDI channel: the Common strip,
// the Program FX strip and the layer list over the channel's program edit
// buffer, with the editor's buttons and display. It keeps no program data:
// it asks the instrument for the Common block when shown, follows the
// Common's layers with a request each, and redraws from the edit buffer
// whenever one of the shown channel's parts is imported. The controls send
// their own edits; the editor relays their requests and reports its buttons
// in `events`, which the screen manager reads and empties:
// - 13 CLOSE, 16 INFO, 20 WRITE, 22 IMPORT LAYER (id the destination layer
//   index): group 11, sub the channel, value the channel's current program;
// - 18 and 19 from a control, the control's own word; for 19
//   `overlayControl` is the control that asked.
//
// ARP lays the arpeggiator editor of the shown channel over the whole
// editor; its CLOSE, and hiding the editor, take it away again.
class ProgramEdit : public juce::Component,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster,
                    private juce::AsyncUpdater
{
public:
    // Button ids.
    enum
    {
        idInfo = 78,
        idImportLayer = 968,
        idWrite = 969,
        idArp = 971,
        idClose = 1111
    };

    explicit ProgramEdit(MidiCntrState& state);
    ~ProgramEdit() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Shows the editor for a channel (0-15) in bounds x, y, width, height (a
    // missing entry counts as 0); a channel holding an organ program is
    // refused and nothing changes.
    void RestoreMe(int channel, juce::Array<int> bounds);
    // Hides the editor and parks it off-screen, closing the arpeggiator editor.
    void HideMe();
    // The shown channel again: everything redrawn and its Common asked for.
    // Any other channel is ignored.
    void UpdateMe(int channel);
    void command_INFO();
    // The destination pop-up of IMPORT LAYER: one item per layer.
    void command_COPYLAYER();
    // Opens the arpeggiator editor of the shown channel, which asks for its
    // data when built; one already open is only laid over the editor again.
    void command_ARP();
    // Takes the arpeggiator editor away; it is deleted once the message being
    // handled, maybe its own CLOSE's, has returned.
    void HideArp();

    MidiCntrState& state;
    int shownChannel = 0;
    bool isShown = false;
    EventQueue events;
    VlmCont* overlayControl = nullptr;
    std::unique_ptr<ProgComm_CommonCont> commonPanel;
    std::unique_ptr<ProgComm_FXCont> fxPanel;
    std::unique_ptr<LayerSumCont> layerList;
    juce::OwnedArray<ZivBut> buttons;
    LCD_Comp display;
    std::unique_ptr<Edit_Arp> arpEditor;

private:
    // Redraws from the edit buffer; the scroll goes back to the top only when
    // the layer count changed (or always, with resetScroll).
    void Refresh(bool resetScroll);
    void AskCommon();
    void AskLayers();
    void Post(int code, int id);
    // A child's first request goes up as it is.
    void Relay(EventQueue& childEvents, VlmCont* asking);
    void ImportArrived(int code);
    void handleAsyncUpdate() override;

    // The show's Common request is still unanswered: its answer brings the
    // layer count, and the layers are asked for once it came.
    bool awaitingCommon = false;
    int scrolledLayers = -1;
    std::unique_ptr<Edit_Arp> retiredArp;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramEdit)
};
