#include "widgets/KitLookAndFeel.h"

KitLookAndFeel::KitLookAndFeel() : arialInstalled(juce::Font::findAllTypefaceNames().contains("Arial"))
{
    juce::Typeface::clearTypefaceCache();
}

juce::Typeface::Ptr KitLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    if (!arialInstalled && font.getTypefaceName() == "Arial")
    {
        juce::Font substitute(font);
        substitute.setTypefaceName("Liberation Sans");
        return juce::Typeface::createSystemTypefaceFor(substitute);
    }
    return LookAndFeel_V4::getTypefaceForFont(font);
}
