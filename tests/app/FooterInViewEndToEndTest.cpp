#include "Waits.h"
#include "WindowPicture.h"
#include "app/WindowedScreensFixture.h"
#include "base/BarCode.h"
#include "base/Notices.h"

#include <gtest/gtest.h>

#include <functional>

// The footer's status line stays in view under every screen: the library
// window, the keyboard drawer and the About panel, opened from the top bar
// with the pointer, end above it, and the status line shows on the screen
// what it shows without them, the library's own notices included.
namespace
{
struct Overlay
{
    const char* what;
    // Opens it from the top bar; gives the component it shows.
    std::function<juce::Component&(cqstest::WindowedScreens&)> open;
    std::function<void(cqstest::WindowedScreens&)> close;
};

void PrintTo(const Overlay& o, std::ostream* os)
{
    *os << o.what;
}

const Overlay overlays[] = {
    {"the library window",
     [](cqstest::WindowedScreens& t) -> juce::Component&
     {
         t.click(*t.main->appBar->menuButton);
         return *cqstest::awaited([&] { return t.main->libraryWindow.get(); }).panel;
     },
     [](cqstest::WindowedScreens& t)
     {
         t.main->show_Lib(false);
         // The display leaves the window's last picture where it lay until
         // the screens below paint again.
         t.main->repaint();
     }},
    {"the keyboard drawer",
     [](cqstest::WindowedScreens& t) -> juce::Component&
     {
         for (auto* b : t.main->appBar->buttons)
             if (b->id == BarCode::keys) t.click(*b);
         return cqstest::awaited([&] { return t.state.pianoRaised ? t.main->keyboard.get() : nullptr; });
     },
     [](cqstest::WindowedScreens& t) { t.main->show_PIANO(false); }},
    {"the About panel",
     [](cqstest::WindowedScreens& t) -> juce::Component&
     {
         for (auto* b : t.main->appBar->buttons)
             if (b->id == BarCode::about) t.click(*b);
         return cqstest::awaited([&] { return t.main->aboutShown ? t.main->aboutPanel.get() : nullptr; });
     },
     [](cqstest::WindowedScreens& t) { t.main->show_ABOUT(false, 0); }},
};

// The screen once the display has drawn what it was given: two pictures in a
// row alike, and, when an area is named, more than a plain fill in it.
WindowPicture SettledScreen(juce::Rectangle<int> area = {})
{
    WindowPicture last;
    EXPECT_TRUE(cqstest::pumpUntil(
        [&]
        {
            cqstest::settle();
            auto now = WindowPicture::Screen();
            const bool same = now.width > 0 && now.Differing(last, 0, 0, now.width, now.height) == 0 &&
                              (area.isEmpty() || now.Colours(area.getX(), area.getY(), area.getWidth(),
                                                             area.getHeight(), 3) > 2);
            last = std::move(now);
            return same;
        }));
    return last;
}

// The pixels of an area bright as the status line's text.
int TextPixels(const WindowPicture& picture, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (juce::Colour(0xff000000 | picture.At(x, y)).getPerceivedBrightness() > 0.6f) ++count;
    return count;
}

// The pixels of an area of the screen that differ between two pictures.
int Differing(const WindowPicture& a, const WindowPicture& b, juce::Rectangle<int> area)
{
    return a.Differing(b, area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

struct LibraryNoticesThreads : cqstest::WindowedScreens
{
};

struct FooterInViewThreads : cqstest::WindowedScreens, testing::WithParamInterface<Overlay>
{
    // The connection text of the status line on the screen.
    juce::Rectangle<int> StatusText() const
    {
        const auto& foot = *main->appFoot;
        const int width = juce::Font("Arial", 11.0f, juce::Font::plain).getStringWidth(foot.statusText);
        return juce::Rectangle<int>(foot.textX, 2, width, 16) + foot.getScreenPosition();
    }
};
} // namespace

TEST_P(FooterInViewThreads, TheStatusLineStaysInViewUnderIt)
{
    ASSERT_TRUE(main->appFoot->statusText.isNotEmpty());
    if (WindowPicture::Screen().width == 0) GTEST_SKIP() << "no picture of the display";
    const auto before = SettledScreen(StatusText());

    auto& shown = GetParam().open(*this);
    // Once the display shows it ...
    const auto middle = shown.getScreenBounds().withSizeKeepingCentre(200, 100);
    ASSERT_TRUE(pumpUntil([&] { return Differing(WindowPicture::Screen(), before, middle) > 1000; }));
    const auto open = SettledScreen();
    EXPECT_LE(shown.getScreenBounds().getBottom(), main->appFoot->getScreenY()) << "it ends above the footer";
    // ... the status line shows what it shows once it is closed again.
    GetParam().close(*this);
    ASSERT_TRUE(pumpUntil([&] { return Differing(WindowPicture::Screen(), open, middle) > 1000; }));
    const auto closed = SettledScreen();
    const auto text = StatusText();
    const int drawn = TextPixels(closed, text);
    ASSERT_GT(drawn, 20) << "the connection text is on the screen";
    // The display may draw the text a pixel apart from one painting to
    // the next: as much of it shows, and nothing else.
    EXPECT_NEAR(TextPixels(open, text), drawn, drawn / 5)
        << "and it showed under the open " << GetParam().what;
    EXPECT_LE(open.Colours(text.getX(), text.getY(), text.getWidth(), text.getHeight(), 64),
              closed.Colours(text.getX(), text.getY(), text.getWidth(), text.getHeight(), 64) + 4);
}

// The library's own notices show on the status line while its window is
// open: a damaged library file, kept aside as the window opens.
TEST_F(LibraryNoticesThreads, TheLibrarysNoticesShowWhileItsWindowIsOpen)
{
    const auto file = AppFiles::ObjectLib();
    ASSERT_TRUE(AppFiles::SaveFileI(file, juce::MemoryBlock(40, true)));
    if (WindowPicture::Screen().width == 0) GTEST_SKIP() << "no picture of the display";
    click(*main->appBar->menuButton);
    ASSERT_TRUE(pumpUntil([&] { return main->libraryWindow != nullptr; }));
    const auto notice = Notices::KeptAside(file, AppFiles::KeptAsideName(file, 1));
    ASSERT_TRUE(pumpUntil([&] { return main->appFoot->notices.contains(notice); }));
    const auto& foot = *main->appFoot;
    const auto placed = foot.PlaceNotices();
    ASSERT_FALSE(placed.empty());
    const int width = juce::Font("Arial", 11.0f, juce::Font::plain).getStringWidth(notice);
    const auto area = juce::Rectangle<int>(placed.front().x, 2, width, 16) + foot.getScreenPosition();
    const auto amber = [&]
    {
        const auto screen = WindowPicture::Screen();
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = juce::Colour(0xff000000 | screen.At(x, y));
                if (c.getRed() > c.getBlue() + 60) ++count;
            }
        return count;
    };
    EXPECT_TRUE(pumpUntil([&] { return amber() > 50; })) << "the notice is on the screen";
    EXPECT_NE(main->libraryWindow, nullptr) << "with the window open";
}

INSTANTIATE_TEST_SUITE_P(Overlays, FooterInViewThreads, testing::ValuesIn(overlays));
