#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
// The yardstick of the application's cold start: a bare JUCE window of the
// same JUCE and the same build options, with the main window's size, place and
// background colour and nothing inside.
class BareWindowApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Bare JUCE window"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String&) override
    {
        window =
            std::make_unique<juce::DocumentWindow>(getApplicationName(), juce::Colour(0xff191919), 0, true);
        window->setTitleBarHeight(0);
        window->setBounds(100, 0, 1024, 768);
        window->setVisible(true);
    }

    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<juce::DocumentWindow> window;
};
} // namespace

START_JUCE_APPLICATION(BareWindowApplication)
