#include "app/ScreensSimFixture.h"
#include "app/UserPointer.h"

#include <gtest/gtest.h>

// The layered program editor in the running screen manager, on the
// simulator's ports, opened on program 1, which has more layers than the
// editor shows at once: the wheel scrolls its layer list, and the value-entry
// overlay on a layer's level takes a typed number of the level's range and
// refuses any other in words.
namespace
{
struct EditorInputThreads : cqstest::BrowserOnSimulator
{
    void SetUp() override
    {
        BrowserOnSimulator::SetUp();
        pointer().click(*browser().functionButtons[iPrgSelClass::editIndex]);
        ASSERT_TRUE(pumpUntil([&] { return up(main->programEditor.get()); }));
        ASSERT_TRUE(pumpUntil([&] { return list().rows[LayerSumCont::visibleRows]->isVisible(); }));
        settle();
    }

    LayerSumCont& list() { return *main->programEditor->layerList; }

    // A point of the first row where no control lies: the row itself takes it.
    juce::Point<int> rowBackground()
    {
        auto& row = *list().rows[0];
        for (int x = 2; x < row.getWidth(); x += 4)
        {
            const auto p = main->getLocalPoint(&row, juce::Point<int>(x, row.getHeight() / 2));
            if (&pointer().under(p) == &row) return p;
        }
        ADD_FAILURE() << "no free spot on the row";
        return {};
    }

    ZivBut& key(int id)
    {
        for (auto* b : main->valueEntry->keypad)
            if (b->id == id) return *b;
        throw std::runtime_error("no such key");
    }

    // The user's pointer over the window.
    cqstest::UserPointer pointer() { return cqstest::UserPointer(*main); }
};
} // namespace

// A notch towards the user brings the next layer up, one away brings the
// previous back; the list stops at either end.
TEST_F(EditorInputThreads, TheWheelScrollsTheLayerListByARow)
{
    const auto p = rowBackground();
    ASSERT_TRUE(list().dragStrip.isVisible());
    // Rows move under the pointer; at this spot of the list each row shows its background.
    pointer().wheel(p, -1.0f);
    EXPECT_EQ(list().controlTop, LayerSumCont::rowPitch);
    EXPECT_EQ(list().dragStrip.position, LayerSumCont::rowPitch);
    pointer().wheel(p, 1.0f);
    EXPECT_EQ(list().controlTop, 0);
    pointer().wheel(p, 1.0f);
    EXPECT_EQ(list().controlTop, 0);
    for (int i = 0; i < LayerSumCont::rowCount; ++i) pointer().wheel(p, -1.0f);
    EXPECT_EQ(list().controlTop, list().dragStrip.maximum);
}

// Numbers typed on the overlay's keypad that no value of the level holds are
// refused on its value line and change nothing; a number of the range is
// taken; Return enters as ENTER does and Escape closes.
TEST_F(EditorInputThreads, TheValueEntryOverlayRefusesANumberOutsideTheRangeInWords)
{
    auto& level = *list().rows[0]->controls[ButtonLayerClass::level];
    // The double click asks for the overlay.
    level.mouseDoubleClick(mouseAt(level, 5, 5));
    ASSERT_TRUE(pumpUntil([&] { return main->valueEntry != nullptr && main->valueEntry->shown; }));
    auto& overlay = *main->valueEntry;
    const auto& values = overlay.list->values;
    ASSERT_FALSE(values.isEmpty());
    const auto range =
        " is out of range " + juce::String(values.getFirst()) + " to " + juce::String(values.getLast());
    const int before = level.value;

    // Keys for a number as the user types it: the sign first, then the digits.
    const auto keysFor = [](const juce::String& number)
    {
        std::vector<int> keys;
        for (auto c : number) keys.push_back(c == '-' ? i_Control::keyMinus : static_cast<int>(c - '0'));
        return keys;
    };
    const int lowest = values.getFirst(), highest = values.getLast();
    // What the user types, and what the entry then shows: a fifth digit is not taken.
    std::vector<std::pair<juce::String, juce::String>> cases = {
        {"99999", "9999"},
        {"2049", "2049"},
        {"-2048", "-2048"},
        {juce::String(highest + 1), juce::String(highest + 1)},
        {juce::String(lowest - 1), juce::String(lowest - 1)}};
    if (lowest >= 0) cases.push_back({"-5", "-5"});
    for (const auto& [typed, shown] : cases)
    {
        for (int id : keysFor(typed)) pointer().click(key(id));
        EXPECT_EQ(overlay.entryLabel->getText(), shown);
        pointer().click(key(i_Control::keyEnter));
        EXPECT_EQ(overlay.valueLabel->getText(), shown + range) << typed;
        EXPECT_EQ(overlay.entryLabel->getText(), "") << typed;
        EXPECT_EQ(level.value, before) << typed;
    }

    const int inRange =
        values[values.size() / 2] == before ? values[values.size() / 2 + 1] : values[values.size() / 2];
    for (int id : keysFor(juce::String(inRange))) pointer().click(key(id));
    EXPECT_TRUE(overlay.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_TRUE(pumpUntil([&] { return level.value == inRange; }));
    EXPECT_EQ(overlay.valueLabel->getText(), level.ValCap());

    EXPECT_TRUE(overlay.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_FALSE(overlay.isVisible());
}
