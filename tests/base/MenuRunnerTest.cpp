#include "base/MenuRunner.h"
#include "Waits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

// Every pop-up menu runs without a modal loop: Show returns while the menu is
// up, the choice arrives afterwards, and a component that asked for a menu
// and is gone by then hears nothing.
namespace
{
juce::PopupMenu threeItems()
{
    juce::PopupMenu menu;
    for (int id = 1; id <= 3; ++id) menu.addItem(id, "Item " + juce::String(id));
    return menu;
}

struct Answerer
{
    explicit Answerer(int id)
    {
        MenuRunner::SetAnswererForTests([id](const juce::PopupMenu&) { return id; });
    }
    ~Answerer() { MenuRunner::SetAnswererForTests({}); }
};
} // namespace

TEST(MenuRunner, TheChoiceArrivesAfterShowReturnedAndOnlyWhileTheAskerLives)
{
    const Answerer answerer(2);
    std::vector<int> heard;
    juce::Component asker;
    MenuRunner::Show(threeItems(), nullptr, asker, [&](int id) { heard.push_back(id); });
    EXPECT_TRUE(heard.empty()) << "answered inside Show";
    ASSERT_TRUE(cqstest::pumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<int>{2});

    auto gone = std::make_unique<juce::Component>();
    MenuRunner::Show(threeItems(), nullptr, *gone, [&](int id) { heard.push_back(id + 10); });
    gone.reset();
    MenuRunner::Show(threeItems(), nullptr, asker, [&](int id) { heard.push_back(id + 20); });
    ASSERT_TRUE(cqstest::pumpUntil([&] { return heard.size() == 2; }));
    cqstest::settle();
    EXPECT_EQ(heard, (std::vector<int>{2, 22}));
}

// The real menu: on show once Show has returned, in the look given, which it
// keeps while it is up; the asker's deletion takes it away unanswered.
TEST(MenuRunner, TheRealMenuStaysUpAfterShowAndGoesWithItsAsker)
{
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    auto asker = std::make_unique<juce::Component>();
    auto look = std::make_shared<juce::LookAndFeel_V2>();
    const std::weak_ptr<juce::LookAndFeel> lookKept = look;
    bool heard = false;
    MenuRunner::Show(threeItems(), std::move(look), *asker, [&](int) { heard = true; });
    ASSERT_TRUE(cqstest::pumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() > 0; }));
    EXPECT_FALSE(lookKept.expired()) << "the menu's look went while it was up";

    asker.reset();
    ASSERT_TRUE(cqstest::pumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    cqstest::settle();
    EXPECT_FALSE(heard);
    EXPECT_TRUE(lookKept.expired());
}
