#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The key-range bar: a keyboard strip over the 128 MIDI keys that darkens the
// keys outside the range it shows. Dragging it sideways moves the whole range
// in whole keys, keeping its width. It sends nothing to the instrument: a
// moved range (or, when display-only, a press) is reported with a plain change
// message, and the owner reads low and high and writes them through its own
// controls.
//
// Modes: 1 and 2 range bars (alike), 0 darkens the keys below singleKey, 3
// only shows key marks.
class ZoneKeyClass : public juce::Component, public juce::ChangeBroadcaster, public ZoneKeyClassArt
{
public:
    static constexpr int wideWidth = 505;
    static constexpr int narrowWidth = 341;

    // width 505 takes the wide picture, any other the narrow 341 one.
    ZoneKeyClass(int width, int mode);

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent&) override {}

    // Bounds (x, y, w * scale, h * scale); x and y are not scaled.
    void ScaleMe(float scale, int x, int y, int w, int h);
    // Stores the range as given, unclamped and unordered, and repaints.
    void PutZoneValue(int low, int high);
    void PutKeyValue(int key);

    // The unscaled x of a key on either picture; keys outside 0-127 follow the
    // same rule (a remainder outside 0-11 counts 0).
    static int GetX_505(int key);
    static int GetX_341(int key);
    int KeyX(int key) const { return pictureWidth == wideWidth ? GetX_505(key) : GetX_341(key); }

    const int pictureWidth;
    const int mode;
    bool dragging = false;
    bool displayOnly = false;
    int pressX = 0;
    // Mode 3: the keys marked, drawn as dots; the owner sets them.
    std::array<bool, 128> keyMarks{};
    float scale = 1.0f;
    int maxKey = 127;
    // Mode 0: the bar is darkened below this key.
    int singleKey = 0;
    int low = 0;
    int high = 0;
    int highAtPress = 0;
    juce::Image picture;

private:
    int PictureHeight() const;
    void PaintMarks(juce::Graphics& g) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoneKeyClass)
};
