#include "widgets/FittedFont.h"

juce::Font FittedFont(juce::Font font, const juce::String& text, float width, float minimumHeight)
{
    while (font.getStringWidthFloat(text) > width && font.getHeight() - 0.5f >= minimumHeight)
        font.setHeight(font.getHeight() - 0.5f);
    // Laid out glyph by glyph the text can come out a hair wider than measured
    // whole; the narrowing leaves a little room for that.
    if (const float w = font.getStringWidthFloat(text); w > width)
        font.setHorizontalScale(font.getHorizontalScale() * width / w * 0.98f);
    return font;
}
