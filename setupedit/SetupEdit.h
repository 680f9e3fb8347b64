#pragma once

#include "base/EventQueue.h"
#include "controls/VlmCont.h"
#include "setupedit/SetupPages.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RetiredParts.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The setup editor: the setup edit buffer one zone and one page at a time,
// with a row of zone buttons, a column of page buttons, the setup's display
// and WRITE, IMPORT ZONE and CLOSE. It owns at most one page (or the
// arpeggiator editor), builds the page the user picks and asks the
// instrument for the data it shows; the screen manager hands it every change
// of a part of the edit buffer (PartChanged), the answers among them, and the
// open page reads it again. Edits never pass through here: each page control
// sends its own parameter message.
//
// Words it posts in `events` for the screen manager: 13 CLOSE; 20 WRITE and
// 22 IMPORT ZONE (group 14, sub the current zone for 22, value the current
// setup number); and the value-entry (19) and object-selector (18) requests
// of its pages, unchanged, with askingControl naming the control for 19.
class SetupEdit : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int zones = 16;
    static constexpr int contentWidth = 950;
    static constexpr int contentHeight = 516;
    // Where every page is built: as tall as the pages' racks, so that the
    // page ends above CLOSE in the lower right corner.
    static constexpr int pageX = 110, pageY = 160, pageWidth = 840, pageHeight = 466;
    // The action buttons' ids, and their places in actionButtons.
    static constexpr int closeId = 1111, writeId = 969, importZoneId = 968;
    static constexpr int closeIndex = 0, writeIndex = 1, importZoneIndex = 2;

    // Builds the buttons and the display and opens the ZONE page of zone 1,
    // which asks for its data.
    explicit SetupEdit(MidiCntrState& state);
    ~SetupEdit() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Shows the editor at (x, y, w, h), recording it as the current panel, at
    // zone 1 with the page that was open, which asks for its data again; the
    // display shows number (0: none) with the edit buffer's name and category.
    void ShowMe(int number, int x, int y, int w, int h);
    // Remembers the bounds and parks the editor off-screen, asking the
    // instrument for every zone of the setup edit buffer so that what was
    // edited here is held and shown outside the editor too. An open
    // arpeggiator editor goes, and the ZONE page takes its place.
    void HideMe();
    void RestoreMe(int number);

    // Opens a page for the zone (the current one) and sends its request.
    void SetZoneControls(int zone, int page);
    // Makes a zone (0-15) the current one; the open page follows it.
    void SetZone(int zone);
    // Zone buttons 1 to count shown, the zone's button lit.
    void ResetButtons(int count, int zone);
    // Deletes the open page and the arpeggiator editor.
    void CleanUp();
    // Takes the arpeggiator editor away, bringing CLOSE and the ZONE page back
    // (without asking for its data).
    void HideArp();
    // A part of the setup edit buffer changed (0-15 a zone, 16 the Base, 17
    // the FX block), whoever changed it: the pages that show it read it again.
    void PartChanged(int part);

    // The pages' requests passed up, one forwarder per page kind.
    void Source_Set_Zone();
    void Source_Set_Zmix();
    void Source_Set_Riff();
    void Source_S_Arp_Cont();
    void Source_Set_Common();
    void Source_Set_FX();
    void Source_Set_Wheel();
    void Source_Set_Sliders();
    void Source_Set_Switches();
    void Source_Set_PedalSW();
    void Source_Set_CCPedal();
    void Source_Set_Pressure();
    void Source_Set_KeyTrig();

    ZivBut& closeButton() const { return *actionButtons[closeIndex]; }

    MidiCntrState& state;
    juce::OwnedArray<ZivBut> actionButtons;
    juce::OwnedArray<ZivBut> zoneButtons;
    juce::OwnedArray<ZivBut> pageButtons;
    LCD_Comp display;
    std::unique_ptr<Setp_Zone> zonePage;
    std::unique_ptr<Setp_Common> commonPage;
    std::unique_ptr<Setp_Wheel> wheelPage;
    std::unique_ptr<Setp_Sliders> sliderPage;
    std::unique_ptr<Setp_Switches> switchPage;
    std::unique_ptr<Setp_Riff> riffPage;
    std::unique_ptr<Setp_FX> fxPage;
    std::unique_ptr<Setp_PedalSW> pedalSwitchPage;
    std::unique_ptr<Setp_DrumPads> drumPadPage;
    std::unique_ptr<Setp_KeyTrig> keysPage;
    std::unique_ptr<Setp_CCPedal> ccPedalPage;
    std::unique_ptr<Setp_Pressure> pressurePage;
    std::unique_ptr<Setp_Mix> mixPage;
    std::unique_ptr<Edit_Arp> arpEditor;
    // The control of the page's last value-entry request; null once that
    // page is gone.
    juce::Component::SafePointer<VlmCont> askingControl;
    juce::Rectangle<int> savedBounds;
    int currentPage = 0;
    int currentZone = 0;
    juce::Rectangle<int> content;
    juce::Rectangle<int> displayFrame;
    EventQueue events;

private:
    // Builds a page for the zone with its first call; sends nothing.
    void BuildPage(int zone, int page);
    template <typename Page> Page& Open(std::unique_ptr<Page>& slot);
    // The request of a page: what it shows, from the instrument.
    void AskForPage(int page);
    void Send(const juce::MemoryBlock& request);
    // Asks for the edit buffer's zones, at most `most` of them from zone 1.
    void AskForZones(int most);
    // Every open page that shows a zone reads the edit buffer again.
    void ZonePagesRead(int zone);
    // Passes the sender's first value-entry request (and object-selector
    // request, when asked) up and empties its queue.
    template <typename Page> void Forward(Page& page, bool selectorRequests);
    void Post(int code, int group, int sub, int value);
    // The arpeggiator editor is deleted once the message being handled, maybe
    // one of its own button's, has returned.
    void RetireArp();
    // The still parts are painted again at the next paint.
    void Repaint();

    RetiredParts retired;
    juce::Image backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SetupEdit)
};
