/*
 * Draws racks, frames, knobs and sliders into off-screen images and reads single pixels back to
 * see where each picture landed. Most tests first replace the pictures with plain colours and set
 * the loaded flag, so a pixel's colour names the picture it came from. Two tests keep the real
 * pictures, to check that they load on the first drawing and have the sizes the drawing relies on.
 * The expected coordinates are the first and last pixels of each part, with neighbours just
 * outside it.
 */
#include "widgets/FeelAndLook.h"
#include "widgets/ZivResor.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour fillGrey(0xff808080);
const juce::Colour marker(0xff00ff00);
const juce::Colour beyond(0xffff0000);
const juce::Colour edge(0xff0000ff);
const juce::Colour background(0xffffffff);

juce::Image solid(int w, int h, juce::Colour c)
{
    // The image may start uncleared because the next line sets every pixel.
    juce::Image img(juce::Image::ARGB, w, h, false);
    img.clear(img.getBounds(), c);
    return img;
}

// A painter whose pictures are plain colours, so that where each one lands
// can be read back from the pixels. The brushed row is grey with a green top
// line (each row's start shows) and red beyond `validWidth` columns.
struct Painter
{
    FeelAndLook fl;

    explicit Painter(int validWidth = 1009, juce::Colour glossColour = juce::Colours::transparentBlack)
    {
        fl.brushedRow = solid(1100, 114, fillGrey);
        // Red goes in before the green line, and the line stops at validWidth, so a read beyond
        // the valid columns shows red in the top row too.
        fl.brushedRow.clear({validWidth, 0, 1100 - validWidth, 114}, beyond);
        fl.brushedRow.clear({0, 0, validWidth, 1}, marker);
        // The default gloss is fully transparent, which leaves the brushed colours exact enough to
        // compare with ==.
        fl.gloss = solid(953, 253, glossColour);
        for (auto* e : {&fl.edgeTop, &fl.edgeBottom}) *e = solid(50, 7, edge);
        for (auto* e : {&fl.edgeLeft, &fl.edgeRight}) *e = solid(7, 50, edge);
        for (auto* e : {&fl.cornerTL, &fl.cornerTR, &fl.cornerBL, &fl.cornerBR}) *e = solid(7, 7, edge);
        // With the flag still false the first drawing would load the real pictures.
        fl.rackLoaded = true;
    }

    juce::Image rack(int w, int h, juce::uint32 colour = 0xFF000000)
    {
        juce::Image out(juce::Image::ARGB, w, h, true);
        juce::Graphics g(out);
        fl.MakeRackPanelCNTallum(g, 0, 0, w, h, colour);
        return out;
    }
};

// Collects each y at which column x is green, which is where a brushed row starts. A column inside
// the frame must be chosen, since the edges are blue.
std::vector<int> markerRows(const juce::Image& img, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < img.getHeight(); ++y)
        if (img.getPixelAt(x, y) == marker) rows.push_back(y);
    return rows;
}

TEST(FeelAndLook, ShortRackIsOnePieceInsideTheFrame)
{
    Painter p;
    const auto img = p.rack(300, 100);
    // The frame takes five pixels on each side, so the fill starts at y = 5 and in a rack 100 high
    // ends at y = 94.
    EXPECT_EQ(markerRows(img, 150), std::vector<int>{5});
    EXPECT_EQ(img.getPixelAt(150, 94), fillGrey);
    EXPECT_EQ(img.getPixelAt(150, 96), edge);
    EXPECT_EQ(img.getPixelAt(150, 3), edge);
    EXPECT_EQ(img.getPixelAt(3, 50), edge);
    EXPECT_EQ(img.getPixelAt(296, 50), edge);
}

TEST(FeelAndLook, TallRackIsFullRowsAndAShortLastRow)
{
    Painter p;
    const auto img = p.rack(300, 598);
    // Rows start 114 pixels apart from y = 5. The sixth starts at 5 + 5 * 114 = 575 and is cut to
    // 18 lines, ending at 592, because the frame begins at 598 - 5 = 593.
    EXPECT_EQ(markerRows(img, 150), (std::vector<int>{5, 119, 233, 347, 461, 575}));
    EXPECT_EQ(img.getPixelAt(150, 592), fillGrey);
    EXPECT_EQ(img.getPixelAt(150, 594), edge);
}

TEST(FeelAndLook, RackHeightsWithNoRoomForALastRowDrawOneRowOnly)
{
    // Inside the frame these heights leave 104 to 114 lines, never more than one brushed row. At
    // 124 the row fits exactly, and a second one would have no height.
    for (int h = 114; h <= 124; ++h)
    {
        Painter p;
        const auto img = p.rack(200, h);
        EXPECT_EQ(markerRows(img, 100), std::vector<int>{5}) << h;
        EXPECT_EQ(img.getPixelAt(100, 100), fillGrey) << h;
    }
}

TEST(FeelAndLook, BrushedFillNeverReadsBeyondThePictureWidth)
{
    // A rack 1020 wide has 1010 columns inside the frame, one more than the 1009 valid ones. The
    // columns near the right end must be filled all the same, hence the check at x = 1012.
    Painter wide(1009);
    const auto img = wide.rack(1020, 100);
    for (int x = 5; x < 1015; ++x) ASSERT_NE(img.getPixelAt(x, 50), beyond) << x;
    EXPECT_EQ(img.getPixelAt(1012, 50), fillGrey);

    // Here the 940 inner columns match the valid width exactly, so reading even one column too far
    // would show red.
    Painter narrow(940);
    const auto img2 = narrow.rack(950, 100);
    for (int x = 5; x < 945; ++x) ASSERT_NE(img2.getPixelAt(x, 50), beyond) << x;
}

// One painter serves every screen: each colour keeps its own gloss, painted
// again after another colour or size.
TEST(FeelAndLook, GlossOpacityFollowsTheColour)
{
    Painter p(1009, juce::Colours::white);
    for (juce::uint32 colour : {0x44000000u, 0xFF000000u, 0x44000000u, 0xFF000000u})
    {
        // Drawing a smaller rack first makes the checked one follow a change of size; the
        // alternating colours make it follow a change of colour.
        p.rack(200, 60, colour);
        const auto img = p.rack(300, 100, colour);
        const float alpha = static_cast<float>(colour >> 24) / 255.0f;
        // White gloss over grey 128: opacity 0x44 is 68 / 255, giving 128 + 127 * 0.267, about
        // 162, and 0xFF gives 255. The tolerance of 2 allows for rounding in the blending.
        const float expected = 128.0f + (255.0f - 128.0f) * alpha;
        EXPECT_NEAR(img.getPixelAt(150, 50).getRed(), expected, 2.0f) << std::hex << colour;
    }
}

TEST(FeelAndLook, SelectorRackIsAFlatFillInTheFrame)
{
    Painter p;
    juce::Image out(juce::Image::ARGB, 200, 150, true);
    juce::Graphics g(out);
    // The panel covers x 10 to 189 and y 20 to 139, so y = 137 is still bottom edge and y = 19
    // must stay untouched.
    p.fl.MakeRackPanelSEL(g, 10, 20, 180, 120, 0xFF161616);
    EXPECT_EQ(out.getPixelAt(100, 80), juce::Colour(0xFF161616));
    EXPECT_EQ(out.getPixelAt(12, 80), edge);
    EXPECT_EQ(out.getPixelAt(100, 22), edge);
    EXPECT_EQ(out.getPixelAt(100, 137), edge);
    EXPECT_EQ(out.getPixelAt(100, 19).getAlpha(), 0);
}

TEST(FeelAndLook, LcdFrameIsCentredOnTheInnerBox)
{
    FeelAndLook fl;
    juce::Image out(juce::Image::ARGB, 300, 200, false);
    out.clear(out.getBounds(), background);
    juce::Graphics g(out);
    // The position is that of the inner 212 by 103 box. The frame starts (220 - 212) / 2 = 4 to
    // the left and (110 - 103) / 2 = 3 above, by whole-number division, so it spans x 6 to 225 and
    // y 7 to 116.
    fl.MakeLCDFrame(g, 10, 10, 220, 110, 212, 103);
    EXPECT_EQ(out.getPixelAt(6, 7), juce::Colour(0xff000000));
    EXPECT_EQ(out.getPixelAt(225, 116), juce::Colour(0xff000000));
    EXPECT_EQ(out.getPixelAt(5, 7), background);
    EXPECT_EQ(out.getPixelAt(6, 6), background);
    EXPECT_EQ(out.getPixelAt(226, 116), background);
    EXPECT_EQ(out.getPixelAt(225, 117), background);
}

TEST(FeelAndLook, GridFrameLiesSixPixelsOutsideTheBox)
{
    FeelAndLook fl;
    // Eight different colours, so that a corner or side drawn in another's place is noticed.
    const juce::Colour tl(0xff110000), tr(0xff220000), bl(0xff330000), br(0xff440000);
    const juce::Colour left(0xff001100), right(0xff002200), top(0xff003300), bottom(0xff004400);
    fl.gridTL = solid(10, 10, tl);
    fl.gridTR = solid(10, 10, tr);
    fl.gridBL = solid(10, 10, bl);
    fl.gridBR = solid(10, 10, br);
    fl.gridLeft = solid(4, 425, left);
    fl.gridRight = solid(4, 425, right);
    fl.gridTop = solid(267, 4, top);
    fl.gridBottom = solid(267, 4, bottom);
    fl.gridLoaded = true;

    juce::Image out(juce::Image::ARGB, 300, 420, false);
    out.clear(out.getBounds(), background);
    juce::Graphics g(out);
    // Six pixels out on each side gives x 14 to 271 and y 24 to 395. Corners are 10 square, so the
    // right one starts at 262; sides are 4 thick, so the bottom one starts at 392 and the right
    // one at 268.
    fl.MakeRamka(g, 20, 30, 246, 360);

    EXPECT_EQ(out.getPixelAt(14, 24), tl);
    EXPECT_EQ(out.getPixelAt(13, 24), background);
    EXPECT_EQ(out.getPixelAt(14, 23), background);
    EXPECT_EQ(out.getPixelAt(262, 24), tr);
    EXPECT_EQ(out.getPixelAt(271, 33), tr);
    EXPECT_EQ(out.getPixelAt(272, 33), background);
    EXPECT_EQ(out.getPixelAt(14, 386), bl);
    EXPECT_EQ(out.getPixelAt(271, 395), br);
    EXPECT_EQ(out.getPixelAt(271, 396), background);
    EXPECT_EQ(out.getPixelAt(100, 392), bottom);
    EXPECT_EQ(out.getPixelAt(100, 395), bottom);
    EXPECT_EQ(out.getPixelAt(100, 391), background);
    EXPECT_EQ(out.getPixelAt(100, 24), top);
    EXPECT_EQ(out.getPixelAt(100, 28), background);
    EXPECT_EQ(out.getPixelAt(14, 200), left);
    EXPECT_EQ(out.getPixelAt(18, 200), background);
    EXPECT_EQ(out.getPixelAt(268, 200), right);
    EXPECT_EQ(out.getPixelAt(267, 200), background);
}

TEST(FeelAndLook, LoadsItsOwnPicturesOnFirstUse)
{
    FeelAndLook fl;
    EXPECT_FALSE(fl.rackLoaded);
    EXPECT_FALSE(fl.gridLoaded);
    juce::Image out(juce::Image::ARGB, 400, 300, true);
    juce::Graphics g(out);
    fl.MakeRackPanelCNTallum(g, 0, 0, 400, 300, 0xFF000000);
    fl.MakeRamka(g, 20, 20, 200, 200);
    EXPECT_TRUE(fl.rackLoaded);
    EXPECT_TRUE(fl.gridLoaded);
    EXPECT_EQ(fl.brushedRow.getWidth(), 1009);
    EXPECT_EQ(fl.gloss.getHeight(), 253);
    EXPECT_EQ(fl.gridLeft.getHeight(), 425);
    EXPECT_TRUE(out.getPixelAt(200, 150).isOpaque());
}

// The images wait for the first drawing, so the central state starts quickly.
TEST(ZivResor, LoadsItsImagesWhenFirstDrawn)
{
    ZivResor res;
    EXPECT_TRUE(res.knobStrip.isNull());
    EXPECT_TRUE(res.sliderThumb.isNull());
    juce::Image out(juce::Image::ARGB, 100, 100, true);
    juce::Graphics g(out);
    // Drawing a knob loads the slider's thumb as well: one load brings in the whole set.
    res.Draw_Knobs(g, 20, 30, 0, false, 1.0f);
    EXPECT_EQ(res.knobStrip.getWidth(), 3314);
    EXPECT_EQ(res.knobPanStrip.getWidth(), 3314);
    EXPECT_EQ(res.knobShadow.getWidth(), 48);
    EXPECT_EQ(res.sliderThumb.getBounds(), juce::Rectangle<int>(0, 0, 19, 41));
}

TEST(ZivResor, KnobReadsItsFrameFromTheStrip)
{
    ZivResor res;
    // Loading comes first so that the plain pictures put in below are the ones the drawing finds.
    res.Load();
    ASSERT_EQ(res.knobStrip.getWidth(), 3314);
    const juce::Colour last(0xff00ff00);
    res.knobStrip = solid(3314, 50, juce::Colour(0xffff0000));
    // Value 64 must show the strip's last 50 columns, 3264 to 3313; 3264 is 64 steps of 51.
    res.knobStrip.clear({3264, 0, 50, 50}, last);
    res.knobShadow = solid(48, 48, juce::Colours::transparentBlack);
    juce::Image out(juce::Image::ARGB, 100, 100, true);
    juce::Graphics g(out);
    res.Draw_Knobs(g, 20, 30, 64, false, 1.0f);
    // The knob lies 14 pixels above y.
    EXPECT_EQ(out.getPixelAt(20, 16), last);
    EXPECT_EQ(out.getPixelAt(69, 65), last);
    EXPECT_EQ(out.getPixelAt(70, 40).getAlpha(), 0);
    EXPECT_EQ(out.getPixelAt(40, 15).getAlpha(), 0);
}

TEST(ZivResor, SliderShadowShiftsWhileDragging)
{
    ZivResor res;
    // With a transparent thumb, whatever shows is the shadow.
    res.sliderThumb = solid(19, 41, juce::Colours::transparentBlack);
    for (bool dragging : {false, true})
    {
        juce::Image out(juce::Image::ARGB, 60, 80, true);
        juce::Graphics g(out);
        res.Draw_Sliders(g, 10, 10, dragging, 1.0f);
        // At rest the shadow begins 3 pixels right of x, at 13, and while dragging at 14. The
        // pixels on either side of that column are tested, not the column itself.
        const int left = 13 + (dragging ? 1 : 0);
        EXPECT_EQ(out.getPixelAt(left - 1, 35).getAlpha(), 0) << dragging;
        EXPECT_GT(out.getPixelAt(left + 1, 35).getAlpha(), 0xA0) << dragging;
    }
}
} // namespace
