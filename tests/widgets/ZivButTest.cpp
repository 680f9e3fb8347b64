/*
 * Exercises ZivBut by calling its mouse handlers directly and by painting it into images whose
 * pixels are then sampled or counted. Presses are observed through a Screen registered as change
 * listener; change messages are queued, so settle() has to run between an action and the check of
 * what arrived. The remaining tests read public fields, bounds and pixels to pin down pictures,
 * caption, lamp, placement and shadow for the different style numbers.
 */
#include "widgets/ZivBut.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A screen's handling of its buttons: match the sender, read its id.
struct Screen : juce::ChangeListener
{
    std::vector<int> ids;
    std::vector<ZivBut*> buttons;
    void changeListenerCallback(juce::ChangeBroadcaster* s) override
    {
        // The sender is only compared by address, so a broadcaster outside the list adds no id.
        for (auto* b : buttons)
            if (b == s) ids.push_back(b->id);
    }
};

TEST(ZivBut, PressInEveryStyleReportsItsIdOnce)
{
    for (int style : {6, 7, 9, 140})
    {
        // The id depends on the style, 206 for style 6 and 340 for style 140, so an id from
        // another pass cannot satisfy the check.
        ZivBut b("OK", 200 + style, style, false, 12.0f);
        b.setPosition(0, 0, 80, 30);
        Screen screen;
        screen.buttons.push_back(&b);
        b.addChangeListener(&screen);

        // Style 140 is pressed through its child text button. triggerClick() is itself
        // asynchronous, so settle() has to deliver both the click and the change message that
        // follows.
        if (style == 140)
            b.textButton->triggerClick();
        else
            b.mouseDown(mouseAt(b, 10, 10));
        settle();
        EXPECT_EQ(screen.ids, std::vector<int>{200 + style}) << style;

        if (style != 140)
        {
            EXPECT_TRUE(b.pressed);
            // The release lies far outside the 80 by 30 button and must still clear the pressed
            // state.
            b.mouseUp(mouseAt(b, 300, 300));
            settle();
            EXPECT_FALSE(b.pressed);
            EXPECT_EQ(screen.ids.size(), 1u) << "release sends nothing, style " << style;
        }

        b.Action();
        settle();
        EXPECT_EQ(screen.ids.size(), 2u) << style;
        // screen is declared after b and so destroyed first; without this call b would still list
        // a dead listener.
        b.removeChangeListener(&screen);
    }
}

TEST(ZivBut, StylesCarryTheirPicturesAndLamp)
{
    for (int style : {6, 7})
    {
        ZivBut b("", 1, style, false, 12.0f);
        EXPECT_TRUE(b.showLED);
        EXPECT_EQ(b.bodyUp.getWidth(), 200);
        EXPECT_EQ(b.bodyUp.getHeight(), 40);
        EXPECT_EQ(b.capDown.getWidth(), 10);
        EXPECT_EQ(b.lampOn.getWidth(), 19);
        EXPECT_EQ(b.textButton, nullptr);
    }
    ZivBut large("", 1, 9, false, 12.0f);
    EXPECT_TRUE(large.showLED);
    EXPECT_EQ(large.bodyDown.getHeight(), 48);
    ZivBut flat("", 1, 140, false, 12.0f);
    EXPECT_FALSE(flat.showLED);
    // Fatal on failure, because the next line dereferences the child button.
    ASSERT_NE(flat.textButton, nullptr);
    EXPECT_EQ(flat.textButton->findColour(juce::TextButton::buttonColourId), juce::Colour(0xFF5A6163));
    EXPECT_EQ(flat.textColour, 0xFFFFFFFFu);
    ZivBut orange("", 1, 130, false, 12.0f);
    EXPECT_EQ(orange.textColour, 0xFF000000u);
}

TEST(ZivBut, StandardCaptionSitsOnTheBodyOrAboveIt)
{
    ZivBut low("MMMM", 1, 6, false, 12.0f);
    low.textColour = 0xFFFF0000;
    // With the lamp hidden, its pixels cannot enter the colour counts.
    low.showLED = false;
    low.setPosition(0, 0, 60, 20);
    const auto a = snapshot(low);
    EXPECT_GT(countPixels(a, {0, 0, 60, 20}, isRedText), 10);

    ZivBut tall("MMMM", 1, 6, false, 12.0f);
    tall.textColour = 0xFFFF0000;
    tall.showLED = false;
    tall.setPosition(0, 0, 60, 40);
    const auto b = snapshot(tall);
    EXPECT_GT(countPixels(b, {0, 0, 60, 14}, isRedText), 10);
    // At height 40 the body takes rows 20 to 39 and the caption stays within rows 0 to 13, so the
    // caption colour must not appear from row 14 down.
    EXPECT_EQ(countPixels(b, {0, 14, 60, 26}, isRedText), 0);
    // The body fills the bottom 20 rows only.
    EXPECT_EQ(countPixels(b, {0, 15, 60, 5}, [](juce::Colour c) { return c.getAlpha() > 0; }), 0);
    EXPECT_GT(countPixels(b, {0, 20, 60, 20}, [](juce::Colour c) { return c.getAlpha() == 255; }),
              60 * 20 / 2);
}

TEST(ZivBut, WideButtonShowsBodyToOneHundredAndTheCapAtTheEnd)
{
    ZivBut b("", 1, 6, false, 12.0f);
    b.showLED = false;
    b.setPosition(0, 0, 160, 20);
    const auto img = snapshot(b);
    // x 130 falls in the gap between the body, which ends at 100, and the cap by the right edge at
    // 160.
    EXPECT_EQ(img.getPixelAt(130, 10).getAlpha(), 0);
    EXPECT_GT(img.getPixelAt(90, 10).getAlpha(), 0);
    EXPECT_GT(img.getPixelAt(157, 10).getAlpha(), 0);
}

TEST(ZivBut, LampShowsTheValueOnlyWhenShown)
{
    for (int style : {6, 7, 9})
    {
        ZivBut b("", 1, style, false, 12.0f);
        b.setPosition(0, 0, 80, 30);
        const auto off = snapshot(b);
        b.SetValue(true);
        const auto on = snapshot(b);
        const int h = 30, c = 15;
        // In style 6 the lamp follows the bottom 20 rows, giving y 16 to 23 here; in styles 7 and
        // 9 it is centred on the height, giving y 11 to 18.
        const auto lampArea =
            style == 6 ? juce::Rectangle<int>(64, h - 14, 12, 8) : juce::Rectangle<int>(64, c - 4, 12, 8);
        int differing = 0;
        for (int y = lampArea.getY(); y < lampArea.getBottom(); ++y)
            for (int x = lampArea.getX(); x < lampArea.getRight(); ++x)
                if (off.getPixelAt(x, y) != on.getPixelAt(x, y)) ++differing;
        EXPECT_GT(differing, 10) << style;

        // A hidden lamp must leave no trace of the value anywhere, so whole pictures are compared.
        b.showLED = false;
        const auto hiddenOn = snapshot(b);
        b.SetValue(false);
        const auto hiddenOff = snapshot(b);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(hiddenOn.getPixelAt(x, y), hiddenOff.getPixelAt(x, y)) << style;
    }
}

TEST(ZivBut, PlacementAndMovesAddUp)
{
    ZivBut b("", 1, 6, false, 12.0f);
    b.setPosition(10, 20, 80, 20);
    b.MoveMe(10, 0);
    b.MoveMe(10, 0);
    EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(30, 20, 80, 20));
    EXPECT_EQ(b.bounds, b.getBounds());
    b.posH = {5, 7};
    // The stored offset is added to the arguments, 5 + 100 and 7 + 100, and the result replaces
    // the earlier position.
    b.Move_H(100, 100);
    EXPECT_EQ(b.getPosition(), juce::Point<int>(105, 107));
    b.posV = {-5, 1};
    b.Move_V(100, 100);
    EXPECT_EQ(b.getPosition(), juce::Point<int>(95, 101));
    b.Place(1, 2);
    EXPECT_EQ(b.bounds, juce::Rectangle<int>(1, 2, 80, 20));

    ZivBut flat("", 1, 140, false, 12.0f);
    flat.setPosition(0, 0, 70, 24);
    // The child starts 5 pixels above its parent and is 3 taller than the 24 given, so it ends at
    // row 22.
    EXPECT_EQ(flat.textButton->getBounds(), juce::Rectangle<int>(0, -5, 70, 27));
}

TEST(ZivBut, DropShadowGeometryPerStyle)
{
    struct Case
    {
        int style, dx, dy, h;
        juce::Rectangle<int> expected;
    };
    // The button sits at (100, 50) and is 80 wide. Each shadow starts one pixel further right and
    // down and is 81 wide. In style 7 a 20-row band centred in 40 rows adds 10, giving y 61; in
    // style 9 a 24-row band adds 8, giving 59. The second case shifts the first by (740, 60).
    const Case cases[] = {
        {6, 0, 0, 20, {101, 51, 81, 21}},
        {6, 740, 60, 20, {841, 111, 81, 21}},
        {7, 0, 0, 40, {101, 61, 81, 21}},
        {9, 0, 0, 40, {101, 59, 81, 25}},
    };
    for (const auto& c : cases)
    {
        juce::Component parent;
        ZivBut b("", 1, c.style, false, 12.0f);
        parent.addAndMakeVisible(b);
        b.setPosition(100, 50, 80, c.h);
        juce::Image img(juce::Image::ARGB, 1000, 200, true);
        juce::Graphics g(img);
        b.DropShadow(g, c.dx, c.dy, 2, 3);
        const auto r = c.expected;
        const auto inside = [&](int x, int y) { return img.getPixelAt(x, y).getAlpha(); };
        // The centre and the middle of each edge must carry the shadow's alpha, while one pixel
        // beyond each edge must be clear, which fixes the rectangle exactly.
        EXPECT_NEAR(inside(r.getCentreX(), r.getCentreY()), 0x6C, 1) << c.style;
        EXPECT_NEAR(inside(r.getCentreX(), r.getY()), 0x6C, 1) << c.style;
        EXPECT_NEAR(inside(r.getCentreX(), r.getBottom() - 1), 0x6C, 1) << c.style;
        EXPECT_NEAR(inside(r.getX(), r.getCentreY()), 0x6C, 1) << c.style;
        EXPECT_NEAR(inside(r.getRight() - 1, r.getCentreY()), 0x6C, 1) << c.style;
        EXPECT_EQ(inside(r.getCentreX(), r.getY() - 1), 0) << c.style;
        EXPECT_EQ(inside(r.getCentreX(), r.getBottom()), 0) << c.style;
        EXPECT_EQ(inside(r.getX() - 1, r.getCentreY()), 0) << c.style;
        EXPECT_EQ(inside(r.getRight(), r.getCentreY()), 0) << c.style;

        b.setVisible(false);
        // A fresh image is needed, since the first already holds a shadow.
        juce::Image none(juce::Image::ARGB, 1000, 200, true);
        juce::Graphics g2(none);
        b.DropShadow(g2, c.dx, c.dy, 2, 3);
        EXPECT_EQ(none.getPixelAt(r.getCentreX(), r.getCentreY()).getAlpha(), 0);
    }
}
} // namespace
