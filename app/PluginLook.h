#pragma once

#include "widgets/KitLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The kit's look as JUCE's default while an editor of the plug-in is open,
// as the stand-alone installs it for its whole run: the screens' captions ask
// for "Arial", which JUCE alone resolves, where the family is not installed,
// to a face with no descent, so that every caption stood lower than in the
// stand-alone. The editors share one (juce::SharedResourcePointer); the
// default from before comes back when the last editor closes.
class PluginLook
{
public:
    PluginLook();
    ~PluginLook();

private:
    KitLookAndFeel look;
    juce::WeakReference<juce::LookAndFeel> before;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginLook)
};
