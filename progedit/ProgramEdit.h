#pragma once

#include "progedit/LayerSumCont.h"
#include "progedit/ProgComm_CommonCont.h"
#include "progedit/ProgComm_FXCont.h"
#include "progedit/ProgramEditShell.h"

#include <memory>

// The editor of the layered program on one MIDI channel: the Common strip,
// the Program FX strip and the layer list over the channel's program edit
// buffer, with the editor's buttons and display. It keeps no program data:
// it asks the instrument for the Common block when shown, follows the
// Common's layers with a request each, and redraws from the edit buffer
// whenever one of the shown channel's parts is imported. The controls send
// their own edits; the editor relays their requests and reports its buttons
// in `events` (ProgramEditShell), IMPORT LAYER as code 22 with the
// destination layer index as id. ARP opens the arpeggiator editor.
class ProgramEdit : public ProgramEditShell
{
public:
    explicit ProgramEdit(MidiCntrState& state);
    ~ProgramEdit() override;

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
    // The destination pop-up of IMPORT LAYER: one item per layer.
    void command_COPYLAYER();
    // Any part but the arpeggiator redraws the whole program; the Common
    // that answers the show's request brings the layer count, and the layers
    // are asked for then.
    void PartChanged(int part) override;

    std::unique_ptr<ProgComm_CommonCont> commonPanel;
    std::unique_ptr<ProgComm_FXCont> fxPanel;
    std::unique_ptr<LayerSumCont> layerList;

private:
    // Redraws from the edit buffer; the scroll goes back to the top only when
    // the layer count changed (or always, with resetScroll).
    void Refresh(bool resetScroll);
    void AskCommon();
    void AskLayers();

    // The show's Common request is still unanswered: its answer brings the
    // layer count, and the layers are asked for once it came.
    bool awaitingCommon = false;
    int scrolledLayers = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramEdit)
};
