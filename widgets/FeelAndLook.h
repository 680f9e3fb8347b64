#pragma once

#include "resources/ArtData.h"
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <tuple>

// The one painter of panel backgrounds and frames: editor and selector rack
// panels, the frame round a list grid and the black box behind a display.
// Never shown; one instance lives in the central state. Its images load on
// first use, on the message thread only.
class FeelAndLook : public juce::Component, public FeelAndLookArt
{
public:
    FeelAndLook() = default;

    // An editor rack panel: brushed rows in a 7-pixel frame, with the gloss
    // drawn at the opacity of `colour`.
    void MakeRackPanelCNTallum(juce::Graphics& g, int x, int y, int w, int h, juce::uint32 colour);

    // A selector rack panel: a flat fill in `colour` inside the same frame.
    void MakeRackPanelSEL(juce::Graphics& g, int x, int y, int w, int h, juce::uint32 colour);

    // A black w x h box centred on the inner box (x, y, innerW, innerH).
    void MakeLCDFrame(juce::Graphics& g, int x, int y, int w, int h, int innerW, int innerH);

    // The frame round a list grid, lying 6 pixels outside the box.
    void MakeRamka(juce::Graphics& g, int x, int y, int w, int h);

    juce::Image brushedRow, gloss;
    juce::Image edgeTop, edgeBottom, edgeLeft, edgeRight;
    juce::Image cornerTL, cornerTR, cornerBL, cornerBR;
    juce::Image gridTL, gridTR, gridBL, gridBR;
    juce::Image gridLeft, gridRight, gridTop, gridBottom;
    bool rackLoaded = false;
    bool gridLoaded = false;

private:
    void LoadRack();
    void DrawRackFrame(juce::Graphics& g, int w, int h) const;
    void DrawBrushedRows(juce::Graphics& g, int w, int h) const;
    juce::Image CachedPanel(char kind, int w, int h, juce::uint32 colour,
                            const std::function<void(juce::Graphics&)>& paint);

    // The panels made so far, by kind, width, height and colour; a handful of
    // sizes serve every screen.
    std::map<std::tuple<char, int, int, juce::uint32>, juce::Image> panels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FeelAndLook)
};
