#include "progedit/LayerSumCont.h"
#include "ProgEditFixtures.h"

using namespace progedit;
using Row = ButtonLayerClass;

namespace
{
class LayerList : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        list = std::make_unique<LayerSumCont>(*state);
        list->setBounds(0, 0, 1000, 400);
    }
    void TearDown() override
    {
        list.reset();
        EditorTest::TearDown();
    }

    int visibleRows() const
    {
        int n = 0;
        for (auto* row : list->rows) n += row->isVisible() ? 1 : 0;
        return n;
    }

    // The strip let go (state 6) or moving (7) at a position.
    void stripAt(int position, int stripState)
    {
        list->dragStrip.position = position;
        list->dragStrip.state = stripState;
        list->dragStrip.sendChangeMessage();
        list->dragStrip.dispatchPendingMessages();
    }

    std::unique_ptr<LayerSumCont> list;
};
} // namespace

// One row per layer, at most 32; a count of 0 or below shows none.
TEST_F(LayerList, ShowsARowPerLayerUpToThirtyTwo)
{
    struct Case
    {
        int count, rows;
    };
    for (const auto& c : {Case{3, 3}, Case{32, 32}, Case{40, 32}, Case{0, 0}, Case{-5, 0}, Case{1, 1}})
    {
        SCOPED_TRACE(c.count);
        load(*state, 2, programWith({{60, c.count & 0xFF}}, 2));
        list->UpdateMe(2);
        EXPECT_EQ(visibleRows(), c.rows);
        for (int j = 0; j < c.rows; ++j) EXPECT_TRUE(list->rows[j]->isVisible());
    }
}

TEST_F(LayerList, TheStripScrollsOnlyMoreThanSevenLayers)
{
    struct Case
    {
        int layers;
        bool shown;
        int maximum;
    };
    for (const auto& c : {Case{7, false, 1300}, Case{8, true, 50}, Case{32, true, 1250}})
    {
        SCOPED_TRACE(c.layers);
        list->SetControlTop(150);
        list->dragStrip.position = 150;
        list->SetScroll(c.layers);
        EXPECT_EQ(list->dragStrip.isVisible(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(list->dragStrip.maximum, c.maximum);
        }
        EXPECT_EQ(list->dragStrip.position, 0);
        EXPECT_EQ(list->controlTop, 0);
        EXPECT_EQ(list->rows[3]->getY(), 150);
    }
}

// While the strip moves the rows follow pixel by pixel; let go, they settle
// on a row, a half row going up.
TEST_F(LayerList, LetGoTheListSettlesOnARow)
{
    list->SetScroll(32);
    struct Case
    {
        int position, state, top;
    };
    for (const auto& c : {Case{74, 7, 74}, Case{74, 6, 50}, Case{76, 6, 100}, Case{75, 6, 50},
                          Case{1249, 6, 1250}, Case{0, 6, 0}})
    {
        SCOPED_TRACE(c.position * 10 + c.state);
        stripAt(c.position, c.state);
        EXPECT_EQ(list->controlTop, c.top);
        for (int j : {0, 5, 31}) EXPECT_EQ(list->rows[j]->getY(), 50 * j - c.top);
    }
}

// A drag on the strip scrolls: down the list, up again, and on release it
// settles on a row.
TEST_F(LayerList, DraggingTheStripScrollsTheRows)
{
    load(*state, 1, programWith({}, 32));
    list->UpdateMe(1);
    list->SetScroll(32);
    auto& strip = list->dragStrip;
    // 1250 positions over 300 pixels: 0.24 pixels a position.
    strip.mouseDown(mouseAt(strip, 25, 100));
    strip.mouseDrag(mouseAt(strip, 25, 140));
    strip.dispatchPendingMessages();
    EXPECT_EQ(list->controlTop, 166);
    strip.mouseUp(mouseAt(strip, 25, 140));
    strip.dispatchPendingMessages();
    EXPECT_EQ(list->controlTop, 150);
    EXPECT_EQ(list->rows[3]->getY(), 0);

    strip.mouseDown(mouseAt(strip, 25, 140));
    strip.mouseDrag(mouseAt(strip, 25, 0));
    strip.mouseUp(mouseAt(strip, 25, 0));
    strip.dispatchPendingMessages();
    EXPECT_EQ(list->controlTop, 0);
}

// A row shows its layer: name, key maps (the second only for a stereo
// layer), level and key range, bound to the layer on the channel.
TEST_F(LayerList, ARowShowsAndBindsItsLayer)
{
    const int l1 = layerStart(1);
    load(*state, 2, programWith({{l1 + 7, 0x20}, {l1 + 139, 11}, {l1 + 143, 10}, {l1 + 208, -6 & 0xFF}}, 6));
    list->UpdateMe(2);
    auto& row = *list->rows[1];
    EXPECT_EQ(row.layerName, juce::String("Layer 1").paddedRight(' ', 20));
    EXPECT_EQ(row.controls[Row::keyMap1]->value, 10);
    EXPECT_EQ(row.controls[Row::keyMap2]->value, 11);
    EXPECT_TRUE(row.controls[Row::keyMap2]->isVisible());
    EXPECT_EQ(row.controls[Row::level]->value, -6);
    EXPECT_EQ(row.controls[Row::keyZoneLow]->value, 13);
    EXPECT_EQ(row.controls[Row::keyZoneHigh]->value, 108);
    // A mono layer hides its second key map.
    EXPECT_FALSE(list->rows[0]->controls[Row::keyMap2]->isVisible());

    list->rows[5]->UpdateMe(2, 5);
    for (auto* control : list->rows[5]->controls)
    {
        EXPECT_EQ(control->address.channel, 2);
        EXPECT_EQ(control->address.part, 5);
        EXPECT_EQ(control->address.domain, 2);
    }
    const auto& level = *list->rows[5]->controls[Row::level];
    EXPECT_EQ(std::make_tuple(level.address.block, level.address.item, level.address.param),
              std::make_tuple(11, 0, 1));
}

// A layer whose name was never set shows the name of its first key map.
TEST_F(LayerList, AnUnnamedLayerShowsItsKeyMapsName)
{
    const int l0 = layerStart(0);
    for (const std::string& name : {std::string(20, ' '), std::string("LayerNameHere0123456")})
    {
        SCOPED_TRACE(name);
        auto image = programWith({{l0 + 143, 3}}, 1);
        for (size_t i = 0; i < 20; ++i) image[static_cast<size_t>(l0 + 290) + i] = name[i];
        load(*state, 0, image);
        list->UpdateMe(0);
        const auto& row = *list->rows[0];
        EXPECT_EQ(row.layerName, row.controls[Row::keyMap1]->ValCap());
        EXPECT_NE(row.layerName, juce::String(name));
        EXPECT_FALSE(row.layerName.isEmpty());
    }
}

// A change of one end of the key range that would turn it over moves the
// other end along.
TEST_F(LayerList, TheKeyRangeNeverTurnsOver)
{
    load(*state, 0, programWith({{layerStart(0) + 2, 50}, {layerStart(0) + 3, 60}}, 1));
    list->UpdateMe(0);
    auto& row = *list->rows[0];
    auto& low = *row.controls[Row::keyZoneLow];
    auto& high = *row.controls[Row::keyZoneHigh];

    low.setValue(70, true, false);
    ASSERT_TRUE(pumpUntil([&] { return high.value == 70; }));
    high.setValue(40, true, false);
    ASSERT_TRUE(pumpUntil([&] { return low.value == 40; }));
    // Inside the range nothing else moves.
    low.setValue(30, true, false);
    low.dispatchPendingMessages();
    EXPECT_EQ(high.value, 40);
    EXPECT_TRUE(list->events.isEmpty());
}

// The key strip is dimmed outside the layer's range: for 36 to 59 from its
// left edge for 84 pixels and from 140 pixels on.
TEST_F(LayerList, TheKeyStripShowsTheRange)
{
    load(*state, 0, programWith({{layerStart(0) + 2, 0}, {layerStart(0) + 3, 127}}, 1));
    list->UpdateMe(0);
    auto& row = *list->rows[0];
    const auto whole = snapshot(row);
    row.controls[Row::keyZoneLow]->ValueChanged(36);
    row.controls[Row::keyZoneHigh]->ValueChanged(59);
    const auto dimmed = snapshot(row);

    EXPECT_EQ(Row::GetX(36), 84);
    EXPECT_EQ(Row::GetX(60), 140);
    const auto darker = [&](int x)
    {
        float before = 0, after = 0;
        for (int y = Row::stripY; y < Row::stripY + Row::stripHeight; ++y)
        {
            before += brightness(whole.getPixelAt(x, y));
            after += brightness(dimmed.getPixelAt(x, y));
        }
        return after < before - 1.0f;
    };
    for (int x : {544, 600, 627, 684, 700, 840}) EXPECT_TRUE(darker(x)) << x;
    for (int x : {628, 650, 683}) EXPECT_FALSE(darker(x)) << x;
    // Nothing right of the strip is dimmed.
    EXPECT_FALSE(darker(846));
}

// A row's request goes up through the list with the row and its control.
TEST_F(LayerList, RelaysARowsRequestWithTheRowAndControl)
{
    load(*state, 0, programWith({}, 4));
    list->UpdateMe(0);
    ChangeRecorder recorder;
    list->addChangeListener(&recorder);
    auto& level = *list->rows[2]->controls[Row::level];
    level.mouseDown(mouseAt(level, 5, 5));
    level.mouseUp(mouseAt(level, 5, 5));
    ASSERT_TRUE(pumpUntil([&] { return !recorder.sources.empty(); }));
    const auto words = take(list->events);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(EventCode(words[0]), 19);
    EXPECT_EQ(EventId(words[0]), 76);
    EXPECT_EQ(list->askingRow, 2);
    EXPECT_EQ(list->askingControl, static_cast<int>(Row::level));
    EXPECT_TRUE(list->rows[2]->events.isEmpty());
    list->removeChangeListener(&recorder);
}
