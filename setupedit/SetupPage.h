#pragma once

#include "base/EventQueue.h"
#include "controls/VlmCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// What every page of the setup editor shares: the queue in which it passes
// its controls' requests up to the editor, the control that asked for value
// entry last, the walk of a control's queue, and the page's rack backdrop.
// A page listens to its controls and hands each control's change message to
// WalkControl; the editor reads `events` and AskingControl after the page's
// own broadcast.
class SetupPage : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    // Every page is built at this size.
    static constexpr int pageWidth = 840, pageHeight = 500;
    // The colours and fonts of the pages' backdrops.
    static constexpr juce::uint32 backColour = 0xFF191919;
    static constexpr juce::uint32 rackGloss = 0x44000000;
    static constexpr juce::uint32 frameColour = 0x33AAAAAA;
    static constexpr juce::uint32 titleColour = 0xFFDDDDDD;
    static constexpr float captionFontSize = 12.0f;
    // A caption the page paints lies this far above the top of its control.
    static constexpr int captionAbove = 16;

    // The title is the page's as its button shows it.
    explicit SetupPage(MidiCntrState& state, const juce::String& title = {});

    // Bounds (x, y, w, h); the scale is not used.
    virtual void SetPosition(float scale, int x, int y, int w, int h);

    // The control whose value-entry request the page queued last; null when
    // none did or that control is gone.
    VlmCont* AskingControl() const { return asking.getComponent(); }

    // Paints the rack panel over (0, 0, w, h) on the pages' backdrop colour,
    // with the title at its place.
    static void PaintRack(juce::Graphics& g, MidiCntrState& state, int w, int h, const juce::String& title);
    // A page's title as its button shows it; empty for a number with no page.
    static juce::String PageTitle(int page);
    // A frame around a group of controls.
    static void PaintFrame(juce::Graphics& g, juce::Rectangle<float> area);

    MidiCntrState& state;
    const juce::String title;
    EventQueue events;
    // The zone the page read last and how often it has read the edit buffer:
    // the editor's refreshes show in them.
    int shownZone = 0;
    int reads = 0;

protected:
    // Records a read of the edit buffer for the zone.
    void NoteRead(int zone)
    {
        shownZone = zone;
        ++reads;
    }

    // Walks the control's queue from the first word: each code-17 word (a
    // user change the control has already sent) goes to SourceChanged; the
    // first code-18 or code-19 word is appended to `events` (for 19 the
    // control becomes the asking one), the page broadcasts and the walk ends.
    // The control's queue is emptied either way. Returns the code passed up,
    // 0 when none was.
    int WalkControl(VlmCont& control);

    // A user change of one of the page's controls, already sent.
    virtual void SourceChanged(VlmCont& control);

private:
    juce::Component::SafePointer<VlmCont> asking;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SetupPage)
};
