/*
 * Drives a keyboard bar with made-up mouse events and checks its stored range, its change messages
 * and its painted pixels. The Bar helper places a bar, listens to it and lets pending messages
 * arrive after each event, so a test can say how many one press or drag caused. Expected columns
 * rest on the key-to-x tables checked first: an octave is 49 pixels on the wide picture and 35 on
 * the narrow one. Painting is judged by comparing columns with those of a bar that has nothing
 * darkened.
 */
#include "controls/ZoneKeyClass.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A bar placed as its owners place it, with a recorder that counts its
// change messages one gesture at a time.
struct Bar
{
    Bar(int width, int mode) : bar(width, mode)
    {
        bar.ScaleMe(1.0f, 0, 0, width, width == ZoneKeyClass::wideWidth ? 35 : 14);
        bar.addChangeListener(&heard);
    }
    // Members die in reverse order, so heard goes before bar; the listener must be removed here or
    // bar would briefly keep a pointer to a dead recorder.
    ~Bar() { bar.removeChangeListener(&heard); }

    // The messages each event sends, delivered before the next event.
    int press(int x)
    {
        bar.mouseDown(mouseAt(bar, x, 5));
        return delivered();
    }
    int drag(int x)
    {
        bar.mouseDrag(mouseAt(bar, x, 5));
        return delivered();
    }
    int delivered()
    {
        // Clearing first drops what earlier events delivered, but a message still pending is
        // counted now. JUCE merges messages sent before a delivery into one callback, so two drags
        // without a settle between them would count as one.
        heard.sources.clear();
        settle();
        return static_cast<int>(heard.sources.size());
    }

    ZoneKeyClass bar;
    ChangeRecorder heard;
};

float meanBrightness(const juce::Image& img, int x, int h)
{
    // h must be above zero and within the image. Equal pixels give exactly equal sums, which is
    // why the tests may compare these floats with EXPECT_EQ.
    float sum = 0.0f;
    for (int y = 0; y < h; ++y) sum += brightness(img.getPixelAt(x, y));
    return sum / static_cast<float>(h);
}
} // namespace

// Whole octaves and the key within the octave add up: 61 is 5 * 49 + 5 = 250 wide and 5 * 35 + 4 =
// 179 narrow. For -13, C++ division gives octave -1 and remainder -1; the remainder adds nothing,
// leaving -49 and -35.
TEST(ZoneKeyClass, KeysLieWhereEachPicturesTableSaysAndAStrangeKeyCountsAsTheOctaveStart)
{
    struct Case
    {
        int key, wide, narrow;
    };
    const Case cases[] = {
        {0, 0, 0},       {1, 5, 4},       {11, 43, 30},    {12, 49, 35},    {60, 245, 175}, {61, 250, 179},
        {123, 502, 359}, {117, 477, 340}, {127, 519, 370}, {128, 523, 374}, {-1, 0, 0},     {-13, -49, -35},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZoneKeyClass::GetX_505(c.key), c.wide) << c.key;
        EXPECT_EQ(ZoneKeyClass::GetX_341(c.key), c.narrow) << c.key;
    }
}

TEST(ZoneKeyClass, ScaleMeScalesTheSizeButNotThePlace)
{
    ZoneKeyClass bar(ZoneKeyClass::narrowWidth, 2);
    bar.ScaleMe(1.0f, 206, 39, 341, 14);
    EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(206, 39, 341, 14));
    // Fractions are cut off, not rounded: 505 * 1.5 = 757.5 becomes 757 and 35 * 1.5 = 52.5
    // becomes 52, while 10 and 20 stay as passed.
    bar.ScaleMe(1.5f, 10, 20, 505, 35);
    EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(10, 20, 757, 52));
    EXPECT_EQ(bar.scale, 1.5f);
}

TEST(ZoneKeyClass, PutZoneValueAndPutKeyValueStoreWithoutClampingOrReporting)
{
    Bar b(ZoneKeyClass::wideWidth, 2);
    b.bar.PutZoneValue(10, 5);
    EXPECT_EQ(b.bar.low, 10);
    EXPECT_EQ(b.bar.high, 5);
    b.bar.PutZoneValue(-3, 200);
    EXPECT_EQ(b.bar.low, -3);
    EXPECT_EQ(b.bar.high, 200);
    b.bar.PutKeyValue(64);
    EXPECT_EQ(b.bar.low, 64);
    EXPECT_EQ(b.bar.high, 64);
    EXPECT_EQ(b.delivered(), 0);
}

// The range shifts as a block: at the top, 60..72 is 12 keys wide, so it stops at 115..127 instead
// of shrinking. A drag too short for a key sends no message, but one held back by a limit does,
// even though the range stays the same.
TEST(ZoneKeyClass, ADragMovesTheRangeInWholeKeysKeepingItsWidthInsideTheKeyboard)
{
    struct Case
    {
        const char* what;
        int width, low, high, dragTo; // pressed at x 300
        int newLow, newHigh, messages;
    };
    const Case cases[] = {
        {"4 px right is one key on the wide bar", 505, 36, 48, 304, 37, 49, 1},
        {"3 px right is no key", 505, 36, 48, 303, 36, 48, 0},
        {"8 px left is two keys down", 505, 36, 48, 292, 34, 46, 1},
        {"3 px right is one key on the narrow bar", 341, 36, 48, 303, 37, 49, 1},
        {"the bottom holds", 505, 0, 11, 0, 0, 11, 1},
        {"the top holds", 505, 120, 127, 900, 120, 127, 1},
        {"200 keys right stops at 127", 505, 60, 72, 300 + 796, 115, 127, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bar b(c.width, 2);
        b.bar.PutZoneValue(c.low, c.high);
        EXPECT_EQ(b.press(300), 0);
        EXPECT_EQ(b.drag(c.dragTo), c.messages);
        EXPECT_EQ(b.bar.low, c.newLow);
        EXPECT_EQ(b.bar.high, c.newHigh);
    }
}

// Steps are measured from the press, so the pointer's travel beyond the limit is not added up.
// Returning to x 300 gives zero steps, and 44 pixels right of it gives eleven: 0..11 becomes
// 11..22.
TEST(ZoneKeyClass, AtALimitEveryFurtherDragEventStillReportsTheUnchangedRange)
{
    Bar b(ZoneKeyClass::wideWidth, 1);
    b.bar.PutZoneValue(0, 11);
    b.press(300);
    for (int x : {200, 100, 0})
    {
        EXPECT_EQ(b.drag(x), 1) << x;
        EXPECT_EQ(b.bar.low, 0);
        EXPECT_EQ(b.bar.high, 11);
    }
    // Back where the press was: the high key the press found, no step, no message.
    EXPECT_EQ(b.drag(300), 0);
    // Eleven keys right of the press: counted from the press, not from the limit.
    EXPECT_EQ(b.drag(344), 1);
    EXPECT_EQ(b.bar.low, 11);
    EXPECT_EQ(b.bar.high, 22);
}

// Here the press itself is the message, which lets an owner treat the bar as something to click;
// dragging stays false, so the later drag finds nothing to move.
TEST(ZoneKeyClass, ADisplayOnlyBarReportsOnePressAndNoDrag)
{
    Bar b(ZoneKeyClass::narrowWidth, 2);
    b.bar.displayOnly = true;
    b.bar.PutZoneValue(36, 48);
    EXPECT_EQ(b.press(100), 1);
    EXPECT_EQ(b.drag(200), 0);
    EXPECT_FALSE(b.bar.dragging);
    EXPECT_EQ(b.bar.low, 36);
    EXPECT_EQ(b.bar.high, 48);
}

TEST(ZoneKeyClass, TheLowerBoundBarReportsEveryDragWithoutChangingAndTheMarkBarIgnoresPresses)
{
    Bar lower(ZoneKeyClass::wideWidth, 0);
    lower.bar.PutZoneValue(36, 48);
    EXPECT_EQ(lower.press(100), 0);
    // The pointer has not moved since the press, yet the drag is reported: mode 0 does not wait
    // for a whole key as mode 2 does.
    EXPECT_EQ(lower.drag(100), 1);
    EXPECT_EQ(lower.drag(400), 1);
    EXPECT_EQ(lower.bar.low, 36);
    EXPECT_EQ(lower.bar.high, 48);

    Bar marks(ZoneKeyClass::wideWidth, 3);
    marks.bar.displayOnly = true;
    EXPECT_EQ(marks.press(100), 0);
    EXPECT_EQ(marks.drag(300), 0);
    EXPECT_FALSE(marks.bar.dragging);
}

// The bright part runs from the column of low up to the column of the key after high. On the
// narrow bar 36..48 starts at 3 * 35 = 105 and ends before 4 * 35 + 4 = 144, so 104 and 144 are
// the first dark columns on either side.
TEST(ZoneKeyClass, KeysOutsideTheRangeAreDarkenedAndTheRangeStaysBright)
{
    struct Case
    {
        int width, low, high;
        std::vector<int> bright, dark; // columns
    };
    const Case cases[] = {
        // 36..48 on the wide bar: 147 up to (not including) x(49) = 201.
        {505, 36, 48, {147, 180, 200}, {146, 100, 201, 400}},
        {341, 36, 48, {105, 143}, {104, 50, 144, 300}},
        // 0..127: x(128) lies beyond either picture, so nothing is darkened.
        {505, 0, 127, {0, 250, 504}, {}},
        // An inverted range is kept as given: its two dark areas overlap.
        {505, 10, 5, {}, {0, 22, 41, 300, 504}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << ": " << c.low << ".." << c.high);
        const int h = c.width == ZoneKeyClass::wideWidth ? 34 : 14;
        Bar whole(c.width, 2);
        // The full range darkens nothing, so this bar gives the bare picture at the same width to
        // compare with.
        whole.bar.PutZoneValue(0, 127);
        const auto plain = snapshot(whole.bar);
        Bar b(c.width, 2);
        b.bar.PutZoneValue(c.low, c.high);
        const auto shot = snapshot(b.bar);
        for (int x : c.bright) EXPECT_EQ(meanBrightness(shot, x, h), meanBrightness(plain, x, h)) << x;
        for (int x : c.dark) EXPECT_LT(meanBrightness(shot, x, h), meanBrightness(plain, x, h) * 0.7f) << x;
    }
}

TEST(ZoneKeyClass, TheLowerBoundBarDarkensBelowItsKeyAndTheMarkBarDrawsItsMarks)
{
    Bar lower(ZoneKeyClass::wideWidth, 0);
    // Key 60 starts at column 245, so column 200 falls in the dark part and column 300 in the
    // bright one.
    lower.bar.singleKey = 60;
    Bar plain(ZoneKeyClass::wideWidth, 2);
    plain.bar.PutZoneValue(0, 127);
    const auto reference = snapshot(plain.bar);
    const auto shot = snapshot(lower.bar);
    EXPECT_LT(meanBrightness(shot, 200, 34), meanBrightness(reference, 200, 34) * 0.7f);
    EXPECT_EQ(meanBrightness(shot, 300, 34), meanBrightness(reference, 300, 34));

    // C4 (60) is a white key: its mark sits low; C#4 (61) black: high.
    Bar marks(ZoneKeyClass::wideWidth, 3);
    // Taken before the marks are set, because the same bar is painted again afterwards. The white
    // key already has white pixels, so its mark must show as an increase over this count.
    const auto unmarked = snapshot(marks.bar);
    marks.bar.keyMarks[60] = true;
    marks.bar.keyMarks[61] = true;
    const auto marked = snapshot(marks.bar);
    const auto white = [](juce::Colour c)
    { return c.getRed() > 240 && c.getGreen() > 240 && c.getBlue() > 240; };
    EXPECT_GT(countPixels(marked, {246, 22, 4, 8}, white),
              countPixels(unmarked, {246, 22, 4, 8}, white) + 10);
    // The black key's picture is dark there; the mark makes it white.
    EXPECT_EQ(countPixels(unmarked, {250, 8, 4, 6}, white), 0);
    EXPECT_GT(countPixels(marked, {250, 8, 4, 6}, white), 10);
}
