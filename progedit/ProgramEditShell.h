#pragma once

#include "base/EventQueue.h"
#include "controls/VlmCont.h"
#include "progedit/Edit_Arp.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RetiredParts.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

class MidiCntrState;

// What the layered and the organ program editors share: the channel on show,
// the buttons and the display, the event queue the screen manager reads and
// empties, and how an editor shows itself, parks itself, asks the instrument
// for the channel's Common block and relays its panels' requests. The screen
// manager hands it every change of a part of the shown channel's edit buffer
// (PartChanged), whoever made it. The editors post, with group 11, sub the
// channel and value the channel's current program:
// - 13 CLOSE, 16 INFO, 20 WRITE (and the layered editor's 22);
// - 18 and 19 from a control, the control's own word; for 19
//   `overlayControl` is the control that asked.
//
// ARP lays the arpeggiator editor of the shown channel over the whole
// editor; its CLOSE, and hiding the editor, take it away again.
class ProgramEditShell : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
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

    // The editor records panelId as the current panel when shown.
    ProgramEditShell(MidiCntrState& state, int panelId);
    ~ProgramEditShell() override;

    void paint(juce::Graphics& g) override;

    // Hides the editor and parks it off-screen, closing the arpeggiator editor.
    void HideMe();
    // A part of the shown channel's edit buffer changed (ImportCode
    // numbering): what shows it reads the buffer again.
    virtual void PartChanged(int part) = 0;
    void command_INFO();
    // Opens the arpeggiator editor of the shown channel, which asks for its
    // data when built; one already open is only laid over the editor again.
    void command_ARP();
    // Takes the arpeggiator editor away; it is deleted once the message being
    // handled, maybe its own CLOSE's, has returned.
    void HideArp();

    MidiCntrState& state;
    const int panelId;
    int shownChannel = 0;
    bool isShown = false;
    EventQueue events;
    VlmCont* overlayControl = nullptr;
    juce::OwnedArray<ZivBut> buttons;
    LCD_Comp display;
    std::unique_ptr<Edit_Arp> arpEditor;

protected:
    struct ButtonSpec
    {
        const char* caption;
        int id, x, y, w, h;
    };

    // The buttons, over the panels built before them, then the display at
    // (40, displayY).
    void BuildShell(std::initializer_list<ButtonSpec> specs, int displayY);
    // Whether the channel (0-15) holds a program of the editor's kind.
    bool Holds(int channel, bool organ) const;
    // Shown on the channel, in front, recorded as the current panel (shown
    // again while current, as on a re-layout, the history stays).
    void Enter(int channel);
    // Bounds x, y, width, height; a missing entry counts as 0.
    void Place(const juce::Array<int>& bounds);
    // The display shows the shown channel's program.
    void ShowProgram();
    void SendCommonRequest();
    void Post(int code, int id);
    // A child's first request goes up as it is.
    void Relay(EventQueue& childEvents, VlmCont* asking);
    // The id of the button that is the source; 0 for any other source.
    int ButtonId(juce::ChangeBroadcaster* source) const;
    // What the shell answers itself: its buttons but IMPORT LAYER, the open
    // arpeggiator editor's requests and CLOSE. False for any other source.
    bool ShellHandled(juce::ChangeBroadcaster* source);
    // An arpeggiator import of the shown channel shown in the open
    // arpeggiator editor; false for any other import.
    bool ArpImported(int code);

private:
    RetiredParts retired;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramEditShell)
};
