#pragma once

#include "resources/ArtData.h"
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

// The About box over the whole window, also the start splash. It only
// reports: a click, or the close timer when one was given, broadcasts, and
// the owner closes and deletes it.
class AboutPanel : public juce::Component,
                   public juce::ChangeBroadcaster,
                   private juce::Timer,
                   public AboutPanelArt
{
public:
    // A placeholder page of the project's own; it names no vendor.
    static constexpr const char* webPage = "https://example.org/cadra-qs-editor/";
    // The credits at the panel's foot, on the dark metal under the keys.
    static constexpr const char* credits[] = {"Cadra QS editor and librarian",
                                              "Written by the Cadra QS editor project",
                                              "Offered as it is, without warranty"};

    static constexpr const char* linkText = "Visit Webpage";

    // With ms above 0 the panel broadcasts once after ms milliseconds.
    explicit AboutPanel(int ms) : AboutPanel(ms, LoadSplashImage()) {}
    AboutPanel(int ms, juce::Image picture);

    // The splash picture, copied anew from the program's data: it is kept
    // only while a panel shows it. Callable on any thread.
    static juce::Image LoadSplashImage();
    // Every text the panel draws, in its font: the first frame's glyphs.
    static std::vector<std::pair<juce::Font, juce::String>> Texts();
    ~AboutPanel() override;

    void mouseDown(const juce::MouseEvent&) override;
    // Escape and Return close it as a click does.
    bool keyPressed(const juce::KeyPress& key) override;
    // The window's buttons take their clicks through the panel.
    bool hitTest(int x, int y) override;
    bool canModalEventBeSentToComponent(const juce::Component* target) override;
    void paint(juce::Graphics& g) override;

    // Stops the timer, hides the panel and leaves the modal state.
    void CloseMe();
    void EngageTimer(int ms);

    bool isSplash = false;
    std::unique_ptr<juce::HyperlinkButton> linkButton;
    std::unique_ptr<juce::Label> versionLabel;
    bool timerRunning = false;
    juce::Image splashImage;

private:
    static juce::String VersionText();
    static juce::Font VersionFont();
    static juce::Font LinkFont();
    static juce::Font CreditsFont();
    void timerCallback() override;
    // When the timer's time is up, on the millisecond counter.
    double closesAt = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutPanel)
};
