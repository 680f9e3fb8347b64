#include "keyboard/OctaveKeyClass.h"

#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// The octave strip: the white key under a strip position, the window it
// moves, what it reports and what it darkens.
TEST(OctaveKeyClass, GetNumGivesTheWhiteKeyUnderAPosition)
{
    constexpr int semitone[7] = {0, 2, 4, 5, 7, 9, 11};
    for (int octave = 0; octave <= 10; ++octave)
        for (int k = 0; k < 7; ++k)
        {
            // Inside the k-th white key of the octave, near both of its edges.
            for (float within : {0.05f, 0.5f, 0.95f})
            {
                const float u = (7.0f * octave + k + within) * OctaveKeyClass::whiteKeyUnits;
                EXPECT_EQ(OctaveKeyClass::GetNum(u), 12 * octave + semitone[k]) << octave << " " << k;
            }
        }
    // Left of the strip the notes run below 0 or to 0.
    EXPECT_LE(OctaveKeyClass::GetNum(-25.0f), 0);
    EXPECT_EQ(OctaveKeyClass::GetNum(-1.0f), 0);
}

TEST(OctaveKeyClass, ScaleMeAndPutValue)
{
    OctaveKeyClass strip;
    EXPECT_EQ(strip.scale, 1.0f);
    strip.ScaleMe(1.2f, 300, 19, 269, 18);
    EXPECT_EQ(strip.getBounds(), juce::Rectangle<int>(360, 22, 322, 21));

    const std::pair<int, int> cases[] = {{36, 3}, {-5, 0}, {0, 0}, {59, 4}, {127, 10}, {200, 10}};
    for (auto [n, octave] : cases)
    {
        strip.PutValue(n);
        EXPECT_EQ(strip.note, juce::jlimit(0, 127, n));
        EXPECT_EQ(strip.octave, octave);
    }
}

// Pressing and dragging put the window one octave left of the pointer;
// across the keyboard's strip the octaves run from 0 to 9. Positions off
// the strip are not taken; only the release reports.
TEST(OctaveKeyClass, ThePointerMovesTheWindowAndTheReleaseReports)
{
    OctaveKeyClass strip;
    strip.ScaleMe(1.2f, 300, 19, 269, 18);
    ChangeRecorder heard;
    strip.addChangeListener(&heard);

    int lowest = 99, highest = -1, previous = 0;
    for (int x = 0; x <= strip.getWidth(); ++x)
    {
        strip.mouseDrag(mouseAt(strip, x, 5));
        EXPECT_GE(strip.note, previous) << x;
        previous = strip.note;
        lowest = std::min(lowest, strip.octave);
        highest = std::max(highest, strip.octave);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 9);

    strip.mouseDown(mouseAt(strip, 121, 5));
    EXPECT_EQ(strip.note, 36);
    strip.mouseDrag(mouseAt(strip, -1, 5));
    strip.mouseDrag(mouseAt(strip, strip.getWidth() + 1, 5));
    EXPECT_EQ(strip.note, 36);
    settle();
    EXPECT_TRUE(heard.sources.empty());

    strip.mouseUp(mouseAt(strip, 121, 5));
    EXPECT_TRUE(pumpUntil([&] { return heard.sources.size() == 1; }));
    strip.removeChangeListener(&heard);
}

// What stays bright is the two-octave window: darkened strips lie left of
// it and right of it.
TEST(OctaveKeyClass, OnlyTheWindowStaysBright)
{
    OctaveKeyClass strip;
    strip.ScaleMe(1.2f, 300, 19, 269, 18);
    const auto plain =
        juce::ImageCache::getFromMemory(OctaveKeyClass::uOct127_png, OctaveKeyClass::uOct127_pngSize)
            .rescaled(322, 21);
    for (int octave : {0, 3, 8})
    {
        SCOPED_TRACE(octave);
        strip.PutValue(12 * octave);
        const auto img = snapshot(strip);
        const int left = static_cast<int>(octave * 25 * 1.2f),
                  right = static_cast<int>((octave + 2) * 25 * 1.2f);
        for (int x = 0; x < 322; x += 3)
        {
            const bool inWindow = x >= left + 1 && x < right - 1;
            const bool outside = x < left - 1 || x > right + 1;
            const float shown = brightness(img.getPixelAt(x, 17)),
                        drawn = brightness(plain.getPixelAt(x, 17));
            if (inWindow)
            {
                EXPECT_NEAR(shown, drawn, 12.0f) << x;
            }
            if (outside && drawn > 60.0f)
            {
                EXPECT_LT(shown, drawn * 0.8f) << x;
            }
        }
    }
}
