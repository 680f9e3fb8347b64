#pragma once

#include "Waits.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <stdexcept>
#include <vector>

// A mouse event at (x, y) on a component, for driving widgets headless.
inline juce::MouseEvent mouseAt(juce::Component& c, int x, int y)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> pos(static_cast<float>(x), static_cast<float>(y));
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), pos, juce::ModifierKeys(),
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, pos,
                            now, 1, false);
}

using cqstest::pumpFor;
using cqstest::pumpUntil;
using cqstest::settle;

// Records every change message it hears, with the sender.
struct ChangeRecorder : juce::ChangeListener
{
    std::vector<juce::ChangeBroadcaster*> sources;
    std::function<void()> onChange;
    void changeListenerCallback(juce::ChangeBroadcaster* s) override
    {
        sources.push_back(s);
        if (onChange) onChange();
    }
};

// The component painted on its own into a transparent image of its size.
inline juce::Image snapshot(juce::Component& c)
{
    juce::Image img(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g(img);
    c.paintEntireComponent(g, false);
    return img;
}

// Keeps a test's picture in the file the environment variable names
// (relative to the working folder); true when none is named or it was kept.
inline bool keepPicture(const juce::Image& img, const char* variable)
{
    const auto path = juce::SystemStats::getEnvironmentVariable(variable, {});
    if (path.isEmpty()) return true;
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(path);
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream(img, out);
}

// The part of c that its parents up to top leave in view, in top's
// coordinates (empty when none is).
inline juce::Rectangle<int> areaInView(const juce::Component& c, const juce::Component& top)
{
    auto area = top.getLocalArea(&c, c.getLocalBounds());
    for (auto* p = c.getParentComponent(); p != nullptr && p != &top; p = p->getParentComponent())
        area = area.getIntersection(top.getLocalArea(p, p->getLocalBounds()));
    return area.getIntersection(top.getLocalBounds());
}

// Either shown whole or not at all: nothing of c cut off by its parents.
inline bool wholeOrHidden(const juce::Component& c, const juce::Component& top)
{
    const auto shown = areaInView(c, top);
    return shown.isEmpty() || shown == top.getLocalArea(&c, c.getLocalBounds());
}

inline int countPixels(const juce::Image& img, juce::Rectangle<int> area,
                       std::function<bool(juce::Colour)> pred)
{
    int n = 0;
    area = area.getIntersection(img.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (pred(img.getPixelAt(x, y))) ++n;
    return n;
}

inline bool isRedText(juce::Colour c)
{
    return c.getRed() > 150 && c.getGreen() < 90 && c.getBlue() < 90;
}

// Makes a look-and-feel JUCE's default for one scope, as the application does
// for its whole run.
struct ScopedDefaultLook
{
    explicit ScopedDefaultLook(juce::LookAndFeel& look) { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    ~ScopedDefaultLook()
    {
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        juce::Typeface::clearTypefaceCache();
    }
};

// A mouse event at (x, y) carrying the given modifier keys and click count
// (ModifierKeys::rightButtonModifier for a pop-up click).
inline juce::MouseEvent mouseWith(juce::Component& c, int x, int y, juce::ModifierKeys mods, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> pos(static_cast<float>(x), static_cast<float>(y));
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), pos, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, pos,
                            now, clicks, false);
}

// One wheel notch: deltaY > 0 is a step up (away from the user).
inline juce::MouseWheelDetails wheelStep(float deltaY)
{
    juce::MouseWheelDetails w{};
    w.deltaX = 0.0f;
    w.deltaY = deltaY;
    w.isReversed = false;
    w.isSmooth = false;
    w.isInertial = false;
    return w;
}

inline float brightness(juce::Colour c)
{
    return (c.getRed() + c.getGreen() + c.getBlue()) / 3.0f;
}

// The brightest pixel of an area, by the mean of its channels.
inline float brightest(const juce::Image& img, juce::Rectangle<int> area)
{
    float best = 0.0f;
    area = area.getIntersection(img.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = std::max(best, brightness(img.getPixelAt(x, y)));
    return best;
}

// The button with the given id among a panel's buttons; throws when none has it.
template <typename Buttons> auto& buttonWithId(const Buttons& buttons, int id)
{
    for (auto* b : buttons)
        if (b->id == id) return *b;
    throw std::logic_error("no such button");
}
