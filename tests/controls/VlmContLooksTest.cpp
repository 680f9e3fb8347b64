/*
 * Paints controls into images and checks the pixels, so a change in layout, art or opacity shows
 * up as a failed number. A test builds a control through the fixture, brings it into a state with
 * ValueChanged, SetTheme or a field, takes a snapshot, and then either matches regions against the
 * embedded pictures with shownShare or counts pixels where something should or should not be
 * drawn. The coordinates are worked out for the exact sizes passed to make, so changing a size
 * means working them out again. The theme test at the end reads the colour fields directly and
 * paints nothing.
 */
#include "ControlFixtures.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/ZivBut.h"
#include "widgets/ZivResor.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace
{
// The bytes are decoded through JUCE's shared image cache, so repeated requests for one picture
// can reuse the same image. Bytes that do not decode give a null image, in which shownShare finds
// no opaque pixel and so returns 0, which fails the expectations that ask for a large share.
juce::Image art(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

// Allows each channel to differ by up to 3 of 255, because blending and colour conversion can
// shift a drawn pixel slightly from its source: 200 against 203 matches, 200 against 204 does not.
bool near(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) <= 3 && std::abs(a.getGreen() - b.getGreen()) <= 3 &&
           std::abs(a.getBlue() - b.getBlue()) <= 3 && std::abs(a.getAlpha() - b.getAlpha()) <= 3;
}

// The share of a picture's opaque pixels in src that a shot shows unchanged
// at dest, where the picture was drawn one to one.
float shownShare(const juce::Image& shot, juce::Point<int> dest, const juce::Image& picture,
                 juce::Rectangle<int> src)
{
    int opaque = 0, same = 0;
    for (int y = src.getY(); y < src.getBottom(); ++y)
        for (int x = src.getX(); x < src.getRight(); ++x)
        {
            const auto p = picture.getPixelAt(x, y);
            // Partly transparent pixels mix with whatever lies beneath them, so just the fully
            // opaque ones can be compared with the source.
            if (p.getAlpha() != 255) continue;
            ++opaque;
            if (near(shot.getPixelAt(dest.x + x - src.getX(), dest.y + y - src.getY()), p)) ++same;
        }
    // With no opaque pixel in src the share is 0 rather than a division by zero, so an empty
    // source region cannot pass as a match.
    return opaque > 0 ? static_cast<float>(same) / static_cast<float>(opaque) : 0.0f;
}

// Returns the strongest opacity in the area, which tells how solidly a lamp is drawn whatever its
// colour. The area is first clipped to the image, and an area that lies wholly outside gives 0.
int maxAlpha(const juce::Image& img, juce::Rectangle<int> area)
{
    int best = 0;
    area = area.getIntersection(img.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = std::max(best, (int)img.getPixelAt(x, y).getAlpha());
    return best;
}

bool drawn(juce::Colour c)
{
    return c.getAlpha() > 0;
}

// The look is declared before the object that makes it the default. Members are destroyed in
// reverse order, so the default is given up while the look still exists.
class VlmContLooks : public ControlTest
{
protected:
    KitLookAndFeel look;
    ScopedDefaultLook defaultLook{look};
};

TEST_F(VlmContLooks, ValueBoxesDrawTheirCapsBelowTheCaptionLine)
{
    const auto left = art(VlmCont::newFace_l_png, VlmCont::newFace_l_pngSize);
    const auto right = art(VlmCont::newFace_r_png, VlmCont::newFace_r_pngSize);
    for (int type : {VlmValueBox, VlmTouchBox, VlmValueBoxAlt})
        for (bool withCaption : {false, true})
        {
            auto box = make(type, 0, 10, 780, {0, 0, 120, 40});
            box->noCaption = !withCaption;
            // The caption line takes 16 pixels and the box 24, which together fill the height of
            // 40. The right cap is 10 pixels wide and so starts at 120 - 10 = 110.
            const int top = withCaption ? 16 : 0;
            const auto shot = snapshot(*box);
            EXPECT_GT(shownShare(shot, {0, top}, left, {0, 0, 10, 24}), 0.9f) << type << " " << withCaption;
            EXPECT_GT(shownShare(shot, {110, top}, right, {0, 0, 10, 24}), 0.9f)
                << type << " " << withCaption;
            // The caption takes the top line; without it the box ends at 24.
            if (withCaption)
                EXPECT_GT(
                    countPixels(shot, {20, 0, 80, 14}, [](juce::Colour c) { return brightness(c) > 200; }), 0)
                    << type;
            else
                EXPECT_EQ(countPixels(shot, {0, 24, 120, 16}, drawn), 0) << type;
            // The value text lies on the box, four pixels below its top.
            EXPECT_GT(countPixels(shot, {20, top + 4, 80, 14},
                                  [](juce::Colour c) { return brightness(c) > 200 && c.getAlpha() > 200; }),
                      0)
                << type;
        }
}

TEST_F(VlmContLooks, KnobShowsTheFrameOfItsValueOverItsShadow)
{
    const auto strip =
        art(ZivResor::knob_50px_orange_filmstrip_png, ZivResor::knob_50px_orange_filmstrip_pngSize);
    auto knob = make(VlmKnob, 0, 127, 780, {0, 0, 60, 80});
    knob->ValueChanged(127);
    // The strip coordinates below are computed for frame 64, so the test stops here if the value
    // 127 gives another frame.
    ASSERT_EQ(knob->knobFrame, 64);
    // kx = 60 / 2 - 25 = 5; the knob sits 16 pixels down.
    auto shot = snapshot(*knob);
    // Frames are 50 pixels wide but start 51 apart, so frame 64 begins at x 3264. Frame 0 is
    // compared as well, since frames of one knob look alike and a high share alone would not prove
    // which one is shown.
    const float atMax = shownShare(shot, {5, 16}, strip, {64 * 51, 0, 50, 50});
    EXPECT_GT(atMax, 0.9f);
    EXPECT_LT(shownShare(shot, {5, 16}, strip, {0, 0, 50, 50}), atMax) << "another frame is shown";
    knob->ValueChanged(0);
    shot = snapshot(*knob);
    EXPECT_GT(shownShare(shot, {5, 16}, strip, {0, 0, 50, 50}), 0.9f);
    // The shadow reaches below the knob, down to y 77.
    EXPECT_GT(countPixels(shot, {15, 67, 47, 10}, drawn), 0);
}

// The thumb is drawn 12 pixels below sliderPos: position 1 for the maximum gives y 13, and
// position 110 for the minimum gives y 122. While the slider is dragged the thumb sits one pixel
// further right.
TEST_F(VlmContLooks, VerticalSliderDrawsItsThumbWhereTheValueSits)
{
    const auto thumb = art(ZivResor::suv_thumb_png, ZivResor::suv_thumb_pngSize);
    auto slider = make(VlmSliderV, 0, 127, 780, {0, 0, 28, 190});
    struct Case
    {
        int value;
        bool dragging;
        juce::Point<int> at;
    };
    for (const auto& c : {Case{127, false, {0, 13}}, Case{0, false, {0, 122}}, Case{0, true, {1, 122}}})
    {
        slider->ValueChanged(c.value);
        slider->dragging = c.dragging;
        const auto shot = snapshot(*slider);
        EXPECT_GT(shownShare(shot, c.at, thumb, thumb.getBounds()), 0.9f) << c.value << " " << c.dragging;
    }
    // Range -128..127 puts its minimum one pixel short of the end.
    auto wide = make(VlmSliderV, -128, 127, 780, {0, 0, 28, 190});
    // A new control already holds its minimum, so it goes to 127 first to make -128 a real change.
    wide->ValueChanged(127);
    wide->ValueChanged(-128);
    EXPECT_GT(shownShare(snapshot(*wide), {0, 121}, thumb, thumb.getBounds()), 0.9f);
}

TEST_F(VlmContLooks, HorizontalSliderDrawsItsThumbAlongTheTrack)
{
    auto slider = make(VlmSliderH, 0, 127, 780, {0, 0, 200, 40});
    // The track starts 150 pixels left of the right edge, 200 - 150 = 50. The fixed coordinates
    // below rest on this.
    ASSERT_EQ(slider->trackLeft, 50);
    for (int v : {0, 127})
    {
        slider->ValueChanged(v);
        const auto shot = snapshot(*slider);
        // The thumb is 28 by 13 pixels. sliderPos runs from 10 to 119, so x is 60 at the minimum
        // and 169 at the maximum, and the thumb still ends inside the 200 pixels.
        const int x = 50 + slider->sliderPos;
        EXPECT_GT(countPixels(shot, {x, 16, 28, 13}, drawn), 28 * 13 / 2) << v;
        // Without a track picture nothing else is drawn along the track.
        EXPECT_EQ(countPixels(shot, {50, 16, 150, 13}, drawn), countPixels(shot, {x, 16, 28, 13}, drawn))
            << v;
    }
    // The boxed theme gives the track its picture.
    slider->SetTheme(1);
    // The slider is still at 127 with its thumb at x 169, so what is counted in x 50 to 89 comes
    // from the track picture and not from the thumb.
    EXPECT_GT(countPixels(snapshot(*slider), {50, 16, 40, 13}, drawn), 40 * 13 / 2);
}

TEST_F(VlmContLooks, LampsShowTheirStateByPictureAndOpacity)
{
    struct Case
    {
        // Lamps are 24 by 16. In a control of 70 by 30 the row's lamp lies at y (30 - 16) / 2 = 7
        // and the column's at x (70 - 24) / 2 = 23. The column's rectangle runs to y 32, past the
        // bottom edge, which maxAlpha clips.
        int type;
        juce::Rectangle<int> lamp;
    };
    // The row's lamp is centred on its height; the column's sits under the caption.
    for (const auto& c : {Case{VlmLedRow, {0, 7, 24, 16}}, Case{VlmLedColumn, {23, 16, 24, 16}}})
    {
        auto led = make(c.type, 0, 1, 778, {0, 0, 70, 30});
        led->noCaption = false;
        const auto off = snapshot(*led);
        led->ValueChanged(1);
        const auto on = snapshot(*led);
        // 40 % of 255 is 102, and one more is allowed for rounding. 90 % is about 229, so the lit
        // limit of 200 leaves room for softer picture edges.
        EXPECT_LE(maxAlpha(off, c.lamp), 103) << c.type << " unlit at 40 %";
        EXPECT_GE(maxAlpha(on, c.lamp), 200) << c.type << " lit at 90 %";
        EXPECT_GT(brightest(on, c.lamp), brightest(off, c.lamp) + 30) << c.type;
    }
    // The row's caption stands right of its lamp, left-justified.
    auto row = make(VlmLedRow, 0, 1, 778, {0, 0, 120, 30});
    row->noCaption = false;
    EXPECT_EQ(row->captionJustification, juce::Justification::left);
    const auto shot = snapshot(*row);
    EXPECT_GT(countPixels(shot, {30, 8, 40, 14}, drawn), 0);
    // The lamp ends at x 24, and the four columns from 25 to 28 must stay blank between it and the
    // caption.
    EXPECT_EQ(countPixels(shot, {25, 0, 4, 30}, drawn), 0);
}

TEST_F(VlmContLooks, LabelsDrawTheirBoxesFromTheLabelArt)
{
    const auto body = art(ZivResor::labelBoxL_png, ZivResor::labelBoxL_pngSize);
    const auto cap = art(ZivResor::labelBoxR_png, ZivResor::labelBoxR_pngSize);
    const auto blue = art(ZivResor::boxBlue_obj_180_png, ZivResor::boxBlue_obj_180_pngSize);

    // Label box: body and right cap, their lower rows below the 18-pixel glass.
    auto label = make(VlmLabelBox, 0, 2, 109, {0, 0, 150, 40});
    label->noCaption = false;
    auto shot = snapshot(*label);
    // The box starts under the 16-pixel caption line, so source row 18 lands at 16 + 18 = 34. The
    // body's 136 pixels and the cap's 14 make up the width of 150.
    EXPECT_GT(shownShare(shot, {0, 34}, body, {0, 18, 136, 4}), 0.9f);
    EXPECT_GT(shownShare(shot, {136, 34}, cap, {0, 18, 14, 4}), 0.9f);

    // Object label: the label body, or in the boxed theme the blue box with
    // white bold centred text and the caption colour kept.
    auto object = make(VlmObjLabel, 1, 100, 780, {0, 0, 180, 30});
    shot = snapshot(*object);
    // The share asked for is 0.8 here and not 0.9, since the text lies over the box and hides some
    // of the art.
    EXPECT_GT(shownShare(shot, {0, 0}, body, {0, 0, 180, 22}), 0.8f);
    object->SetTheme(1);
    shot = snapshot(*object);
    EXPECT_GT(shownShare(shot, {0, 0}, blue, {0, 0, 180, 22}), 0.8f);
    EXPECT_EQ(object->valueColour, 0xFFFFFFFFu);
    EXPECT_EQ(object->valueFontStyle, juce::Font::bold);
    EXPECT_EQ(object->valueJustification, juce::Justification::centred);
    EXPECT_EQ(object->captionColour, 0xDDFFFFFFu);
}

TEST_F(VlmContLooks, SwitchesAndValueTextDrawOnlyTheirParts)
{
    const auto pill = art(VlmCont::com_butUp_png, VlmCont::com_butUp_pngSize);
    for (int type : {VlmMainSec, VlmPrePost})
    {
        auto sw = make(type, 0, 1, 778, {0, 0, 60, 20});
        sw->noCaption = false;
        const auto main = snapshot(*sw);
        // Half the pill is enough, because the state's text covers much of such a small picture.
        EXPECT_GT(shownShare(main, {0, 0}, pill, pill.getBounds()), 0.5f) << type;
        // The pill is 11 pixels high, and the rows under it stay blank although noCaption is
        // false: these types draw no caption.
        EXPECT_EQ(countPixels(main, {0, 11, 60, 9}, drawn), 0) << type << ": no caption";
        sw->ValueChanged(1);
        const auto sec = snapshot(*sw);
        // The two state texts cover different numbers of bright pixels, so unequal counts show
        // that the text changed without reading it.
        EXPECT_NE(countPixels(main, {0, 0, 34, 11}, [](juce::Colour c) { return brightness(c) > 200; }),
                  countPixels(sec, {0, 0, 34, 11}, [](juce::Colour c) { return brightness(c) > 200; }))
            << type << ": the text names the state";
    }

    auto text = make(VlmValueText, 0, 10, 780, {0, 0, 100, 30});
    text->noCaption = false;
    const auto shot = snapshot(*text);
    // The text line is 14 pixels high and centred in the height of 30, so it starts at (30 - 14) /
    // 2 = 8 and ends at 22. The rows above and below must stay blank.
    EXPECT_GT(countPixels(shot, {0, 8, 100, 14}, drawn), 0);
    EXPECT_EQ(countPixels(shot, {0, 0, 100, 8}, drawn) + countPixels(shot, {0, 22, 100, 8}, drawn), 0);
    EXPECT_EQ(countPixels(shot, {60, 8, 40, 14}, drawn), 0) << "left-justified";
}

TEST_F(VlmContLooks, TheCachedBackgroundIsPaintedFirst)
{
    // The drawing context lives in its own block, so it is finished before the picture is handed
    // to the control.
    juce::Image parent(juce::Image::RGB, 300, 200, true);
    {
        juce::Graphics g(parent);
        g.fillAll(juce::Colours::red);
        g.setColour(juce::Colours::blue);
        g.fillRect(100, 50, 50, 100);
    }
    auto text = make(VlmValueText, 0, 10, 780, {90, 40, 60, 40});
    text->SetBackground(parent);
    EXPECT_TRUE(text->isOpaque());
    const auto shot = snapshot(*text);
    // The control lies at (90, 40) in the parent, so its pixel (2, 2) shows the parent's (92, 42),
    // which is red, and (55, 35) shows (145, 75), which is inside the blue rectangle. A background
    // cut at the wrong offset would swap or lose one of them.
    EXPECT_EQ(shot.getPixelAt(2, 2), juce::Colours::red);
    EXPECT_EQ(shot.getPixelAt(55, 35), juce::Colours::blue);
}

TEST_F(VlmContLooks, ThemesSetColoursByType)
{
    struct Case
    {
        int type, max;
        juce::uint32 caption, value;
        int justification;
        float fontSize;
    };
    const int centred = juce::Justification::centred;
    // The touch box is listed twice because its value colour depends on its range: a short range
    // such as 0..3 gets the brighter EEEEEE, a longer one such as 0..10 the greyer DADADA.
    const Case cases[] = {
        {VlmValueBox, 10, 0xDDFFFFFF, 0xFFFCFCFC, centred, 13.0f},
        {VlmObjLabel, 10, 0xDDFFFFFF, 0xFFFCFCFC, centred, 13.0f},
        {VlmValueBoxAlt, 10, 0xDDFFFFFF, 0xFFFCFCFC, centred, 13.0f},
        {VlmLabelBox, 10, 0xDDFFFFFF, 0xFFDADADA, centred, 13.0f},
        {VlmTouchBox, 3, 0xDDFFFFFF, 0xFFEEEEEE, centred, 13.0f},
        {VlmTouchBox, 10, 0xDDFFFFFF, 0xFFDADADA, centred, 13.0f},
        {VlmValueText, 10, 0xDDFFFFFF, 0xFFDDDDDD, juce::Justification::centredLeft, 12.0f},
        {VlmButtonPair, 10, 0xFF555555, 0xFF6E6E6E, centred, 13.0f},
        {VlmKnob, 10, 0xDDFFFFFF, 0xFFFFFFFF, centred, 13.0f},
    };
    for (const auto& c : cases)
    {
        auto ctl = make(c.type, 0, c.max);
        EXPECT_EQ(ctl->captionColour, c.caption) << c.type;
        EXPECT_EQ(ctl->valueColour, c.value) << c.type << " max " << c.max;
        EXPECT_EQ(ctl->valueJustification, c.justification) << c.type;
        EXPECT_EQ(ctl->valueFontSize, c.fontSize) << c.type;
    }

    // A touch box takes its colour again when its range changes.
    auto box = make(VlmTouchBox, 0, 3);
    box->setMinMax(0, 10);
    EXPECT_EQ(box->valueColour, 0xFFDADADAu);
    box->setMinMax(0, 2);
    EXPECT_EQ(box->valueColour, 0xFFEEEEEEu);

    // Dimmed changes the caption colour alone.
    auto dim = make(VlmValueBox, 0, 10);
    dim->SetTheme(80);
    EXPECT_EQ(dim->captionColour, 0xAACACACAu);
    EXPECT_EQ(dim->valueColour, 0xFFFCFCFCu);
}
} // namespace
