#include "widgets/KitLookAndFeel.h"

namespace
{
constexpr const char* captionFamily = "Arial";
} // namespace

KitLookAndFeel::KitLookAndFeel() : arialInstalled(juce::Font::findAllTypefaceNames().contains(captionFamily))
{
    juce::Typeface::clearTypefaceCache();
}

juce::Typeface::Ptr KitLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    if (font.getTypefaceName() != captionFamily) return LookAndFeel_V4::getTypefaceForFont(font);
    const std::lock_guard<std::mutex> lock(facesLock);
    auto& face = captionFaces[font.getTypefaceStyle()];
    if (face == nullptr)
    {
        juce::Font made(font);
        if (!arialInstalled) made.setTypefaceName("Liberation Sans");
        face = juce::Typeface::createSystemTypefaceFor(made);
    }
    return face;
}

void KitLookAndFeel::PrepareGlyphs(const juce::Font& font, const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    if (const auto face = getTypefaceForFont(font)) face->getGlyphPositions(text, glyphs, offsets);
}
