#pragma once

#include "LibClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The library's own window: no title bar, no buttons, no frame; its content
// is the library panel on the library file. The screen manager puts it on
// the desktop, places the panel over the whole window and listens to it.
class LIB_win : public juce::DocumentWindow
{
public:
    explicit LIB_win(PlugQSAudioProcessor* processor);

    // The panel covers the whole window, so the window draws nothing and
    // leaves the panel where its owner places it.
    void paint(juce::Graphics&) override {}
    void resized() override {}

    PlugQSAudioProcessor* const processor;
    LibClass* panel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LIB_win)
};
