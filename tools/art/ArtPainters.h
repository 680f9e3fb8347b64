#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// One picture of the program: its owning class, its name, its size and the
// painter that draws it into a cleared ARGB image of that size. A picture the
// program shows in its first frame is written as plain RGB rows, which need
// no decoding, instead of the smallest file: it must be opaque.
struct Picture
{
    const char* owner;
    const char* name;
    int width;
    int height;
    std::function<void(juce::Image&)> paint;
    bool firstFrame = false;
    // One of a numbered set (name_png[index]), listed in its order; -1 for
    // a picture of its own.
    int index = -1;
};

// Every picture the program carries, in one look: a dark hardware rack with
// brushed metal, wood side strips, backlit displays and lit lamps.
std::vector<Picture> allPictures();
