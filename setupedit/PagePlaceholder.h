#pragma once

#include "base/EventQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class VlmCont;

// Stands in for a setup-editor page whose own class has not landed yet: it
// paints the page's rack panel with its title and says that the page is not
// built, and answers every call the editor makes of a page (the first call
// after building and the refreshes after an import), recording the zone it
// was given and how often it was asked to read the edit buffer again. It has
// no controls, so it never asks for value entry.
class PagePlaceholder : public juce::Component, public juce::ChangeBroadcaster
{
public:
    PagePlaceholder(MidiCntrState& state, const juce::String& title);

    void paint(juce::Graphics& g) override;

    // Bounds (x, y, w, h); the scale is not used.
    void SetPosition(float scale, int x, int y, int w, int h);

    // The calls a page answers, each by its kind: the zone pages setZone, the
    // mix page setZones, the common page DisplayCommon, the multi FX page
    // DisplayFXPar.
    void setZone(int zone);
    void setZones();
    void DisplayCommon();
    void DisplayFXPar();

    // The control whose value-entry request the page queued last.
    VlmCont* AskingControl() const { return nullptr; }

    // The page's title as its button shows it.
    static juce::String PageTitle(int page);

    MidiCntrState& state;
    const juce::String title;
    EventQueue events;
    int shownZone = 0;
    int reads = 0;

private:
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PagePlaceholder)
};

// One placeholder type per page kind, so each page pointer of the editor has
// a type of its own, as the real pages will.
template <int Page> class SetupPagePlaceholder final : public PagePlaceholder
{
public:
    explicit SetupPagePlaceholder(MidiCntrState& s) : PagePlaceholder(s, PageTitle(Page)) {}
};
