#pragma once

#include "model/ObjArpClass.h"
#include "widgets/ZivGrid.h"

// The list of stored arpeggiator presets for the arpeggiator editor's preset
// picker. A ZivGrid on the preset bank that shows each preset's arpeggiator
// type as its third text, carries only code and preset number in its event
// words, and lets its strip answer presses even when the list fits the view.
class ArpPGrid : public ZivGrid, public ArpPGridArt
{
public:
    explicit ArpPGrid(ObjArpClass& presets);

    using ArpPGridArt::bankBkgrnd_png;
    using ArpPGridArt::bankBkgrnd_pngSize;
    using ArpPGridArt::suvGridTmb_png;
    using ArpPGridArt::suvGridTmb_pngSize;

protected:
    juce::String ThirdText(int n) const override;
    EventWord MakeWord(int code) const override;
};
