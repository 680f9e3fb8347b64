#pragma once

#include "progedit/B3drawers.h"
#include "progedit/ProgComm_FXCont.h"
#include "progedit/ProgramEditShell.h"

#include <memory>

class ParamChanger;

// The editor of an organ program on one MIDI channel: the Program FX strip
// over the drawbar panel, with the editor's buttons and display. Shown, it
// binds the drawbars to the channel, shows the program's registration from
// its Virtual Parameter Table and asks the instrument for the Common block,
// whose answer redraws the display and the FX strip; the drawbars follow
// their controllers and the table. It reports its buttons and relays the FX
// strip's requests in `events` (ProgramEditShell).
class ProgramZB5Edit : public ProgramEditShell
{
public:
    // The drawbars' moves go through params.
    ProgramZB5Edit(MidiCntrState& state, ParamChanger& params);
    ~ProgramZB5Edit() override;

    // CLOSE keeps its place whatever the size.
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Shows the editor for a channel (0-15) in bounds x, y, width, height (a
    // missing entry counts as 0); a channel that does not hold an organ
    // program is refused and nothing changes.
    void RestoreMe(int channel, juce::Array<int> bounds);
    // The shown channel again: display, FX strip and drawbars redrawn, the
    // Common asked for. Any other channel is ignored.
    void UpdateMe(int channel);
    // The Common redraws the display and the FX strip, the Virtual Parameter
    // Table the drawbars, the arpeggiator its editor.
    void PartChanged(int part) override;

    std::unique_ptr<ProgComm_FXCont> fxPanel;
    std::unique_ptr<B3drawers> drawbars;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramZB5Edit)
};
