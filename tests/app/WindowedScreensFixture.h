#pragma once

#include "UserHand.h"
#include "app/DisplayQueueWatch.h"
#include "app/ScreensSimFixture.h"
#include "app/UserPointer.h"

#include <chrono>
#include <future>
#include <utility>
#include <vector>

namespace cqstest
{
// The screen manager as the application shows it: the content of a window on
// the desktop, on the simulator's ports, in Program mode with the browser of
// `channel` open. The user's clicks come from the hand on the display's
// pointer, through the X server, so the window lying at the point takes them
// and JUCE's own routing decides where they land: a modal dialog, another
// window lying over this one. Keys enter through the window's peer, as the
// windowing system hands them over, to whatever holds its focus. Needs a
// display; skipped without one.
struct WindowedScreens : BrowserOnSimulator
{
    // Test processes run side by side on one display, whose pointer and
    // keyboard focus are one: one windowed test per display at a time.
    DisplayTurn turn;
    std::unique_ptr<juce::DocumentWindow> window;
    // What the display has sent is handled within a frame of the window, as
    // the application has it.
    std::unique_ptr<DisplayQueueWatch> displayQueue;

    void SetUp() override
    {
        if (!turn.Take()) GTEST_SKIP() << "no display";
        BrowserOnSimulator::SetUp();
        window =
            std::make_unique<juce::DocumentWindow>("Velmoran Cadra QS", juce::Colour(0xff191919), 0, true);
        window->setUsingNativeTitleBar(false);
        window->setTitleBarHeight(0);
        window->setWantsKeyboardFocus(false);
        window->setContentNonOwned(main.get(), true);
        main->window = window.get();
        window->setTopLeftPosition(100, 0);
        displayQueue = std::make_unique<DisplayQueueWatch>(*window);
        window->setVisible(true);
        window->toFront(true);
        settle();
    }

    void TearDown() override
    {
        if (window == nullptr) return;
        if (main != nullptr) main->show_Lib(false);
        window->clearContentComponent();
        displayQueue.reset();
        window.reset();
        ScreensOnSimulator::TearDown();
    }

    // The user's click at a point of a component, where the component shows:
    // returns once JUCE has taken the press and the release (or the window
    // that showed the component is gone) and what they posted is handled.
    static void click(juce::Component& c, juce::Point<int> at) { clicks(c, at, 1); }
    static void click(juce::Component& c) { click(c, c.getLocalBounds().getCentre()); }
    static void doubleClick(juce::Component& c, juce::Point<int> at) { clicks(c, at, 2); }

    // The user's click at the centre of a component, not waited for: a click
    // given next follows right behind it.
    static void give(juce::Component& c)
    {
        const auto screen = juce::Desktop::getInstance().getDisplays().logicalToPhysical(
            c.localPointToGlobal(c.getLocalBounds().getCentre()));
        UserHand::Click(screen.x, screen.y);
    }

    // A click given `times` in a row at the point, and waited for. A press
    // that closes the window leaves no one to hear the release.
    static void clicks(juce::Component& c, juce::Point<int> at, int times)
    {
        auto* peer = c.getPeer();
        ASSERT_NE(peer, nullptr);
        auto& desktop = juce::Desktop::getInstance();
        const auto pressed = desktop.getMouseButtonClickCounter();
        const auto screen = desktop.getDisplays().logicalToPhysical(c.localPointToGlobal(at));
        UserHand::Click(screen.x, screen.y, times);
        pumpUntil(
            [&]
            {
                return !juce::ComponentPeer::isValidPeer(peer) ||
                       (desktop.getMouseButtonClickCounter() >= pressed + times &&
                        !desktop.getMainMouseSource().isDragging());
            });
        drainMessages();
    }

    // JUCE's file dialog on show, modal, or null.
    static juce::FileChooserDialogBox* fileDialog()
    {
        auto& modal = *juce::ModalComponentManager::getInstance();
        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (auto* box = dynamic_cast<juce::FileChooserDialogBox*>(modal.getModalComponent(i))) return box;
        return nullptr;
    }

    // The window that shows c in front, holding the keyboard focus, once the
    // windowing system's word of the window's focus is in. The user types
    // into the window in front of them: one another test process put on the
    // shared display meanwhile is sent behind it again.
    static juce::ComponentPeer* focus(juce::Component& c)
    {
        auto* peer = c.getPeer();
        if (peer == nullptr) return nullptr;
        auto& window = peer->getComponent();
        if (!peer->isFocused()) peer->toFront(true);
        pumpUntil(
            [&]
            {
                auto* focused = juce::Component::getCurrentlyFocusedComponent();
                return peer->isFocused() && focused != nullptr && window.isParentOf(focused);
            });
        return peer;
    }

    // A key typed into the window that shows c, to whatever holds its focus
    // there.
    static void type(juce::Component& c, const juce::KeyPress& key)
    {
        auto* peer = focus(c);
        ASSERT_NE(peer, nullptr);
        peer->handleKeyPress(key);
        drainMessages();
    }

    // The key (an X key name: "Return") pressed on the display's keyboard
    // into the window that shows c, once per entry of `gapsMs` after waiting
    // it, at the hand's own pace whatever the application does meanwhile;
    // returns once JUCE has taken every press and what they posted is
    // handled.
    static void keysApart(juce::Component& c, const char* key, std::vector<int> gapsMs)
    {
        ASSERT_NE(focus(c), nullptr);
        auto made = UserHand::KeyApart(key, std::move(gapsMs));
        ASSERT_TRUE(
            pumpUntil([&] { return made.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        made.get();
        ASSERT_TRUE(pumpUntil(DisplayEventsTaken));
        drainMessages();
    }
};
} // namespace cqstest
