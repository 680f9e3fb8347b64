#include "LIB_win.h"

#include "app/FileMan.h"

LIB_win::LIB_win(PlugQSAudioProcessor* p)
    : juce::DocumentWindow({}, juce::Colours::black, 0, false), processor(p),
      panel(new LibClass(p, FileMan::ObjectLib()))
{
    setUsingNativeTitleBar(false);
    setTitleBarHeight(0);
    setContentOwned(panel, true);
    // The window passes the keyboard focus on to its panel, which answers the keys.
    setWantsKeyboardFocus(false);
}
