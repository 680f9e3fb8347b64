#include "app/PluginLook.h"

PluginLook::PluginLook() : before(&juce::LookAndFeel::getDefaultLookAndFeel())
{
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
}

// The faces made through this look go with it.
PluginLook::~PluginLook()
{
    juce::LookAndFeel::setDefaultLookAndFeel(before.get());
    juce::Typeface::clearTypefaceCache();
}
