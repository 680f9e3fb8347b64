/*
 * Chooses the typeface for caption fonts and builds the alert windows JUCE asks its look-and-feel
 * for. Fonts of other families go to the base class, while a caption face is made at the first
 * request for its style and then reused. The alert window differs from a plain one in the clicks
 * it lets through while it is modal.
 */
#include "widgets/KitLookAndFeel.h"

#include "base/WindowButtons.h"

namespace
{
constexpr const char* captionFamily = "Arial";

class QuestionWindow : public juce::AlertWindow
{
public:
    using juce::AlertWindow::AlertWindow;

    // JUCE asks this for a component outside the modal window; true lets the event reach it.
    bool canModalEventBeSentToComponent(const juce::Component* target) override
    {
        return WindowButtons::Contains(target);
    }
};
} // namespace

KitLookAndFeel::KitLookAndFeel() : arialInstalled(juce::Font::findAllTypefaceNames().contains(captionFamily))
{
    juce::Typeface::clearTypefaceCache();
}

juce::Typeface::Ptr KitLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    if (font.getTypefaceName() != captionFamily) return LookAndFeel_V4::getTypefaceForFont(font);
    // Held during creation too, so that two threads asking for the same style cannot both make the
    // face or change the map together.
    const std::lock_guard<std::mutex> lock(facesLock);
    // Style alone is enough as the key, because a typeface is independent of the font's height.
    auto& face = captionFaces[font.getTypefaceStyle()];
    if (face == nullptr)
    {
        // The copy keeps the style, so bold captions stay bold when the family is replaced.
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
    // The positions are thrown away; the call is made for the glyphs it loads into the face.
    if (const auto face = getTypefaceForFont(font)) face->getGlyphPositions(text, glyphs, offsets);
}

juce::AlertWindow* KitLookAndFeel::createAlertWindow(const juce::String& title, const juce::String& message,
                                                     const juce::String& button1, const juce::String& button2,
                                                     const juce::String& button3,
                                                     juce::MessageBoxIconType iconType, int numButtons,
                                                     juce::Component* associatedComponent)
{
    // The buttons, their keys and the margins as LookAndFeel_V2 and _V4 give them.
    auto* aw = new QuestionWindow(title, message, iconType, associatedComponent);
    const juce::KeyPress escape(juce::KeyPress::escapeKey), enter(juce::KeyPress::returnKey);
    // A button's shortcut is its first letter in lower case.
    const auto initial = [](const juce::String& caption)
    { return juce::KeyPress(static_cast<int>(juce::CharacterFunctions::toLowerCase(caption[0])), 0, 0); };
    // A single button answers both Escape and Return with 0.
    if (numButtons == 1)
        aw->addButton(button1, 0, escape, enter);
    else
    {
        const auto first = initial(button1);
        // Two captions with the same initial, such as "Save" and "Skip", would compete for one
        // key, so the second gets none.
        const auto second = initial(button2) == first ? juce::KeyPress() : initial(button2);
        if (numButtons == 2)
        {
            aw->addButton(button1, 1, enter, first);
            aw->addButton(button2, 0, escape, second);
        }
        else if (numButtons == 3)
        {
            aw->addButton(button1, 1, first);
            aw->addButton(button2, 2, second);
            aw->addButton(button3, 0, escape);
        }
    }
    // Adding a button lays the window out again, so the growth must follow the last one. The
    // window gains 50 pixels each way round its centre, and the buttons move 25 right and 40 down
    // to suit.
    constexpr int margin = 50;
    aw->setBounds(aw->getBounds().withSizeKeepingCentre(aw->getWidth() + margin, aw->getHeight() + margin));
    for (auto* child : aw->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            button->setBounds(button->getBounds() + juce::Point<int>(margin / 2, 40));
    return aw;
}
