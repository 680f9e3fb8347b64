#pragma once

#include "app/ScreensSimFixture.h"
#include "app/UserPointer.h"

#include <cstdlib>

namespace cqstest
{
// The screen manager as the application shows it: the content of a window on
// the desktop, on the simulator's ports, in Program mode with the browser of
// `channel` open. The user's clicks and keys enter
// through the window's peer, as the windowing system hands them over, so
// JUCE's own routing decides where they land: a modal dialog, the keyboard
// focus, another window lying over this one. Needs a display; skipped
// without one.
struct WindowedScreens : BrowserOnSimulator
{
    // Test processes run side by side on one display, whose keyboard focus
    // is one: a window another process brings forward takes this one's keys.
    // One windowed test per display at a time.
    std::unique_ptr<juce::InterProcessLock> displayLock;
    std::unique_ptr<juce::DocumentWindow> window;

    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr) GTEST_SKIP() << "no display";
        displayLock = std::make_unique<juce::InterProcessLock>(
            "cadra-qs-tests-display-" + juce::File::createLegalFileName(display).replaceCharacter(':', '_'));
        ASSERT_TRUE(displayLock->enter(-1));
        BrowserOnSimulator::SetUp();
        window =
            std::make_unique<juce::DocumentWindow>("Velmoran Cadra QS", juce::Colour(0xff191919), 0, true);
        window->setUsingNativeTitleBar(false);
        window->setTitleBarHeight(0);
        window->setWantsKeyboardFocus(false);
        window->setContentNonOwned(main.get(), true);
        main->window = window.get();
        window->setTopLeftPosition(100, 0);
        // The display's own pointer starts left of every window; each click
        // brings it over its point first.
        juce::Desktop::setMousePosition({0, 0});
        window->setVisible(true);
        window->toFront(true);
        settle();
    }

    void TearDown() override
    {
        if (window == nullptr) return;
        if (main != nullptr) main->show_Lib(false);
        window->clearContentComponent();
        window.reset();
        ScreensOnSimulator::TearDown();
    }

    // A click at a point of a component, entering through the peer of the
    // window that shows it.
    static void click(juce::Component& c, juce::Point<int> at)
    {
        auto* peer = c.getPeer();
        ASSERT_NE(peer, nullptr);
        const auto screen = c.localPointToGlobal(at);
        const auto where = peer->globalToLocal(screen.toFloat());
        movePointerTo(peer->getComponent(), screen);
        // The windowing system brings a clicked window to the front with the keyboard focus.
        peer->toFront(true);
        pumpUntil([peer] { return peer->isFocused(); });
        for (const auto mods :
             {juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys()})
        {
            // A press that closed the window leaves no one to hear the release.
            if (!juce::ComponentPeer::isValidPeer(peer)) return;
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, where, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation,
                                   juce::Time::currentTimeMillis());
            drainMessages();
        }
    }
    static void click(juce::Component& c) { click(c, c.getLocalBounds().getCentre()); }

    // The user's hand brings the display's pointer over a point before
    // clicking there. JUCE reads where that pointer is while a button is held
    // (a button's flash timer asks whether it is still over it), so a press
    // given elsewhere would be let go of between press and release. The wait
    // for the window's word of the move keeps that word out of the click; a
    // window of another program lying over the point may take the word, so
    // the wait is a bounded one that fails nothing.
    static void movePointerTo(juce::Component& window, juce::Point<int> screen)
    {
        if (juce::Desktop::getMousePosition() == screen) return;
        struct Heard : juce::MouseListener
        {
            juce::Point<int> at{-1, -1};
            void mouseEnter(const juce::MouseEvent& e) override { at = e.getScreenPosition(); }
            void mouseMove(const juce::MouseEvent& e) override { at = e.getScreenPosition(); }
            void mouseExit(const juce::MouseEvent& e) override { at = e.getScreenPosition(); }
        } heard;
        auto& desktop = juce::Desktop::getInstance();
        desktop.addGlobalMouseListener(&heard);
        juce::Desktop::setMousePosition(screen);
        // JUCE leaves the move in its display connection's buffer; asking
        // where the pointer is sends it. The word of it that comes back may be
        // read along with the answer, into the display library's queue, where
        // JUCE looks only when more comes in: a repaint of the window, whose
        // completion the display reports, brings it.
        juce::Desktop::getMousePosition();
        const auto start = juce::Time::getMillisecondCounter();
        for (auto next = start; heard.at != screen && juce::Time::getMillisecondCounter() < start + 2000;)
        {
            if (juce::Time::getMillisecondCounter() >= next)
            {
                window.repaint(0, 0, 1, 1);
                next += 50;
            }
            drainMessages(1);
        }
        desktop.removeGlobalMouseListener(&heard);
    }

    // JUCE's file dialog on show, modal, or null.
    static juce::FileChooserDialogBox* fileDialog()
    {
        auto& modal = *juce::ModalComponentManager::getInstance();
        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (auto* box = dynamic_cast<juce::FileChooserDialogBox*>(modal.getModalComponent(i))) return box;
        return nullptr;
    }

    // A key typed into the window that shows c, to whatever holds its focus
    // there, once the windowing system's word of the window's focus is in.
    // The user types into the window in front of them: one another test
    // process put on the shared display meanwhile is sent behind it again.
    static void type(juce::Component& c, const juce::KeyPress& key)
    {
        auto* peer = c.getPeer();
        ASSERT_NE(peer, nullptr);
        auto& window = peer->getComponent();
        if (!peer->isFocused()) peer->toFront(true);
        pumpUntil(
            [&]
            {
                auto* focused = juce::Component::getCurrentlyFocusedComponent();
                return peer->isFocused() && focused != nullptr && window.isParentOf(focused);
            });
        peer->handleKeyPress(key);
        drainMessages();
    }
};
} // namespace cqstest
