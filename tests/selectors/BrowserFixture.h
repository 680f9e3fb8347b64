#pragma once

#include "base/PanelId.h"
#include "link/StateTestSupport.h"
#include "selectors/iPrgSelClass.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace browsertest
{
// The program browser over the factory program bank, on a fresh application
// folder with no ports open, shown for a channel in the selector area of a
// 1024 x 768 window.
class BrowserTest : public statetest::StateTest
{
protected:
    static constexpr int shownChannel = 2;

    void SetUp() override
    {
        StateTest::SetUp();
        browser = std::make_unique<iPrgSelClass>(*state);
        browser->addChangeListener(&heard);
    }

    void TearDown() override
    {
        browser.reset();
        StateTest::TearDown();
    }

    // As the screen manager opens it: grid set to the channel, every program
    // listed, the program selected quietly, then shown.
    void open(int program = 1)
    {
        browser->grid->SetParams(SelType::programs, shownChannel);
        browser->SortBank(SelectorPanel::listAll, 0);
        browser->grid->SelectItem(program, false);
        browser->ShowMe(shownChannel, 16, 126, 992, 642);
        browser->grid->events.clearQuick();
    }

    // Delivers one change message of a sender to the browser: waits until a
    // listener registered after the browser has heard it too.
    static void deliver(juce::ChangeBroadcaster& sender, const std::function<void()>& act)
    {
        ChangeRecorder seen;
        sender.addChangeListener(&seen);
        act();
        EXPECT_TRUE(pumpUntil([&] { return !seen.sources.empty(); }));
        sender.removeChangeListener(&seen);
    }

    void press(ZivBut& button)
    {
        deliver(button,
                [&]
                {
                    button.mouseDown(mouseAt(button, 5, 5));
                    button.mouseUp(mouseAt(button, 5, 5));
                });
    }

    void key(int id)
    {
        for (auto* b : browser->keypadButtons)
            if (b->id == id) return press(*b);
        ADD_FAILURE() << "no key " << id;
    }

    void typeNumber(const juce::String& digits)
    {
        for (auto c : digits) key(static_cast<int>(c - '0'));
    }

    // The words the browser posted since the last take; its queue emptied as
    // the screen manager empties it.
    std::vector<EventWord> take()
    {
        std::vector<EventWord> words(browser->eventQueue.begin(), browser->eventQueue.end());
        browser->eventQueue.clearQuick();
        return words;
    }

    static std::vector<int> codes(const std::vector<EventWord>& words)
    {
        std::vector<int> c;
        for (auto w : words) c.push_back(EventCode(w));
        return c;
    }

    // Waits until the browser's queue holds n words and takes them.
    std::vector<EventWord> takeWhenPosted(int n)
    {
        EXPECT_TRUE(pumpUntil([&] { return browser->eventQueue.size() >= n; }));
        return take();
    }

    std::vector<int> listed() const
    {
        const auto& items = browser->grid->rowItems;
        return {items.begin(), items.end()};
    }

    // Stores a copy of factory program `from` under a new name in slot n.
    void storeUserProgram(int n, int from, const char* name)
    {
        auto& store = state->qn8.programBank->store;
        juce::MemoryBlock title(20, true);
        title.copyFrom(name, 0, std::strlen(name));
        ASSERT_TRUE(store.SetItemWithName(n, store.GetItemNoName(from), title));
    }

    ChangeRecorder heard;
    std::unique_ptr<iPrgSelClass> browser;
};
} // namespace browsertest
