#pragma once

#include "setupedit/SetupPage.h"

// Stands in for a setup-editor page whose own class has not landed yet: it
// paints the page's rack panel with its title and says that the page is not
// built, and answers every call the editor makes of a page (the first call
// after building and the refreshes after an import), recording the zone it
// was given and how often it was asked to read the edit buffer again. It has
// no controls, so it never asks for value entry.
class PagePlaceholder : public SetupPage
{
public:
    PagePlaceholder(MidiCntrState& state, const juce::String& title);

    void paint(juce::Graphics& g) override;

    // The calls a page answers, each by its kind: the zone pages setZone, the
    // mix page setZones, the common page DisplayCommon, the multi FX page
    // DisplayFXPar.
    void setZone(int zone);
    void setZones();
    void DisplayCommon();
    void DisplayFXPar();

    // The page's title as its button shows it.
    static juce::String PageTitle(int page);

    void changeListenerCallback(juce::ChangeBroadcaster*) override {}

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
