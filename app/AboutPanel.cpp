/*
 * Shows a picture with a version label, a web link and credits, and turns a click, Escape, Return
 * or a run-out timer into a change message. EngageTimer sets a deadline that timerCallback checks
 * before it broadcasts. None of these events hides the panel: CloseMe does that, and also stops
 * the timer and ends the modal state.
 */
#include "app/AboutPanel.h"

#include "base/ProjectVersion.h"
#include "base/WindowButtons.h"

#include <cmath>
#include <cstring>

AboutPanel::AboutPanel(int ms, juce::Image picture) : splashImage(std::move(picture))
{
    setOpaque(true);
    setWantsKeyboardFocus(true);

    versionLabel = std::make_unique<juce::Label>("version", VersionText());
    versionLabel->setFont(VersionFont());
    versionLabel->setJustificationType(juce::Justification::centredLeft);
    versionLabel->setEditable(false, false, false);
    versionLabel->setColour(juce::Label::textColourId, juce::Colour(0xfffffbfb));
    versionLabel->setBounds(50, 32, 150, 24);
    addAndMakeVisible(*versionLabel);

    linkButton = std::make_unique<juce::HyperlinkButton>(linkText, juce::URL(webPage));
    linkButton->setColour(juce::HyperlinkButton::textColourId, juce::Colour(0xbbffffff));
    linkButton->setBounds(50, 50, 150, 30);
    linkButton->setFont(LinkFont(), false, juce::Justification::centredLeft);
    addAndMakeVisible(*linkButton);

    // With zero or less no timer starts, and the panel waits for a click or a key.
    if (ms > 0) EngageTimer(ms);
}

juce::String AboutPanel::VersionText()
{
    return juce::String("Version: ") + projectVersion;
}

juce::Font AboutPanel::VersionFont()
{
    return {"Arial", 15.0f, juce::Font::plain};
}

juce::Font AboutPanel::LinkFont()
{
    return {"Arial", 20.0f, juce::Font::bold | juce::Font::underlined};
}

juce::Font AboutPanel::CreditsFont()
{
    return {"Arial", 14.0f, juce::Font::plain};
}

std::vector<std::pair<juce::Font, juce::String>> AboutPanel::Texts()
{
    std::vector<std::pair<juce::Font, juce::String>> texts{{VersionFont(), VersionText()},
                                                           {LinkFont(), linkText}};
    for (const char* line : credits) texts.emplace_back(CreditsFont(), line);
    return texts;
}

juce::Image AboutPanel::LoadSplashImage()
{
    juce::Image picture(juce::Image::RGB, splash_width, splash_height, false);
    const juce::Image::BitmapData rows(picture, juce::Image::BitmapData::writeOnly);
    const auto rowBytes = static_cast<size_t>(splash_width * rows.pixelStride);
    // The raw copy needs three packed bytes a pixel and data of the exact size: a picture 4 wide
    // and 2 high takes 4 * 3 * 2 = 24 bytes. Otherwise the null image returned makes paint fill
    // the panel with black.
    if (rows.pixelStride != 3 || static_cast<size_t>(splash_rgbSize) != rowBytes * splash_height) return {};
    // Row by row, because the image may pad its lines beyond rowBytes.
    for (int y = 0; y < splash_height; ++y)
        std::memcpy(rows.getLinePointer(y), splash_rgb + rowBytes * static_cast<size_t>(y), rowBytes);
    return picture;
}

AboutPanel::~AboutPanel()
{
    stopTimer();
}

void AboutPanel::mouseDown(const juce::MouseEvent&)
{
    sendChangeMessage();
}

bool AboutPanel::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey && key != juce::KeyPress::returnKey) return false;
    sendChangeMessage();
    return true;
}

bool AboutPanel::hitTest(int x, int y)
{
    return !WindowButtons::Over(*this, {x, y});
}

bool AboutPanel::canModalEventBeSentToComponent(const juce::Component* target)
{
    // hitTest lets a click fall through to the window's buttons; this lets it past the panel's
    // modal state too.
    return WindowButtons::Contains(target);
}

void AboutPanel::timerCallback()
{
    // JUCE's timer thread counts time it spent before the timer started, so
    // a timer can fire early; the rest of the time is waited out.
    const auto left = static_cast<int>(std::ceil(closesAt - juce::Time::getMillisecondCounterHiRes()));
    // The time left is rounded up: with 9.6 ms to go the timer runs 10 more, where cutting to 9
    // could fire early again.
    if (left > 0)
    {
        startTimer(left);
        return;
    }
    timerRunning = false;
    // A JUCE timer repeats until stopped, so without this the panel would broadcast again.
    stopTimer();
    sendChangeMessage();
}

void AboutPanel::CloseMe()
{
    if (timerRunning)
    {
        stopTimer();
        timerRunning = false;
    }
    setVisible(false);
    if (isCurrentlyModal()) exitModalState(0);
}

void AboutPanel::EngageTimer(int ms)
{
    timerRunning = true;
    closesAt = juce::Time::getMillisecondCounterHiRes() + ms;
    startTimer(ms);
}

void AboutPanel::paint(juce::Graphics& g)
{
    // The picture covers the panel whole.
    if (!splashImage.isValid()) g.fillAll(juce::Colours::black);
    g.drawImage(splashImage, 0, 0, getWidth(), getHeight(), 0, 0, splash_width, splash_height);

    g.setColour(juce::Colour(0xffdddddd));
    g.setFont(CreditsFont());
    // The credits stay on the picture's dark band, which the picture's
    // scaling to the panel's height moves.
    int baseline = getHeight() * 720 / 768;
    // Only the first baseline scales, the step stays 16: a height of 768 gives 720, 736 and 752,
    // one of 1536 gives 1440, 1456 and 1472.
    for (const char* line : credits)
    {
        g.drawSingleLineText(line, 570, baseline);
        baseline += 16;
    }
}
