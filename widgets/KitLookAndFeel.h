#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <mutex>

// The look-and-feel the application installs as JUCE's default at start-up,
// and the plug-in while one of its editors is open.
// The kit's captions ask for "Arial"; where that family is not installed (as
// on most Linux systems) they are drawn in the metric-compatible "Liberation
// Sans", so that text measures the same on every machine. JUCE itself would
// fall back to an arbitrary face.
class KitLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // Clears JUCE's typeface cache, so that fonts made from now on resolve
    // through this look-and-feel once it is the default. Finding the
    // installed fonts is costly: the application makes it on another thread
    // while the display is opened.
    KitLookAndFeel();

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
    // Loads the glyphs of text into the face this look gives font: a glyph's
    // first load measures its kerning against the whole face, the costly
    // part of drawing text the first time.
    void PrepareGlyphs(const juce::Font& font, const juce::String& text);

    // JUCE's own questions (a file dialog's "overwrite?" and new-folder
    // boxes) as JUCE's look builds them, but leaving the window's buttons
    // their clicks, as every dialog of the system does.
    juce::AlertWindow* createAlertWindow(const juce::String& title, const juce::String& message,
                                         const juce::String& button1, const juce::String& button2,
                                         const juce::String& button3, juce::MessageBoxIconType iconType,
                                         int numButtons, juce::Component* associatedComponent) override;

private:
    bool arialInstalled;
    // The captions' faces by style, each made once.
    std::mutex facesLock;
    std::map<juce::String, juce::Typeface::Ptr> captionFaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KitLookAndFeel)
};
