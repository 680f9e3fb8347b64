#include "app/MusicianFixture.h"
#include "progedit/ProgramEdit.h"
#include "selectors/VinfoPclass.h"
#include "setupedit/SetupEdit.h"

#include <gtest/gtest.h>

#include <functional>

// The wheel over the touch strip beside a list, turned as a musician turns
// it, on the instrument (the simulator holding the factory banks): a notch
// towards the user brings the next row up, one away brings the previous
// back, as the wheel over the list does. On a setup-editor page of
// controller rows the rows' boxes keep their values and nothing is sent.
namespace
{
struct StripWheelThreads : cqstest::MusicianOnSimulator
{
};

struct RowPage
{
    const char* name;
    int id;
    std::function<ZoneRowPage*(SetupEdit&)> page;
};

const RowPage rowPages[] = {
    {"SLIDER", SetupPageId::slider, [](SetupEdit& e) -> ZoneRowPage* { return e.sliderPage.get(); }},
    {"SWITCH", SetupPageId::switches, [](SetupEdit& e) -> ZoneRowPage* { return e.switchPage.get(); }},
};
} // namespace

TEST_F(StripWheelThreads, TheWheelOverTheStripScrollsTheRowsARowANotch)
{
    openSetupEditor();
    settleAll();
    auto& editor = *main->setupEditor;
    for (const auto& p : rowPages)
    {
        SCOPED_TRACE(p.name);
        for (auto* b : editor.pageButtons)
            if (b->id == p.id) click(*b);
        settleAll();
        auto* page = p.page(editor);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->scrollStrip, nullptr);
        auto& strip = *page->scrollStrip;
        ASSERT_TRUE(strip.isShowing() || strip.isVisible());
        ASSERT_GT(strip.maximum, 0);
        const auto edits = sim().getQarEdits().size();
        std::vector<int> values;
        for (auto* row : page->rows)
            for (auto* c : row->controls) values.push_back(c->value);

        const auto at = user->centreOf(strip);
        const struct
        {
            float notch;
            int top;
        } notches[] = {
            {-1.0f, ZoneRow::rowHeight}, {-1.0f, 2 * ZoneRow::rowHeight}, {1.0f, ZoneRow::rowHeight}};
        for (const auto& n : notches)
        {
            user->wheel(at, n.notch);
            EXPECT_EQ(page->controlTop, n.top);
            EXPECT_EQ(strip.position, n.top);
        }
        for (int i = 0; i < page->rowCount; ++i) user->wheel(at, -1.0f);
        EXPECT_EQ(page->controlTop, strip.maximum) << "the last row in view";
        for (int i = 0; i < page->rowCount; ++i) user->wheel(at, 1.0f);
        EXPECT_EQ(page->controlTop, 0);

        settleAll();
        EXPECT_EQ(sim().getQarEdits().size(), edits) << "a box took the wheel";
        std::vector<int> after;
        for (auto* row : page->rows)
            for (auto* c : row->controls) after.push_back(c->value);
        EXPECT_EQ(after, values);
    }
}

// The program editor's layer list and the Virtual Parameter Table scroll by
// the wheel over their strips as over their rows.
TEST_F(StripWheelThreads, TheWheelOverTheLayerAndTableStripsScrollsARowANotch)
{
    openProgramEditor();
    settleAll();
    auto& layers = *main->programEditor->layerList;
    ASSERT_TRUE(layers.dragStrip.isVisible());
    const auto layerStrip = user->centreOf(layers.dragStrip);
    user->wheel(layerStrip, -1.0f);
    EXPECT_EQ(layers.controlTop, LayerSumCont::rowPitch);
    user->wheel(layerStrip, 1.0f);
    EXPECT_EQ(layers.controlTop, 0);

    for (auto* b : main->programEditor->buttons)
        if (b->id == ProgramEditShell::idInfo) click(*b);
    ASSERT_TRUE(pumpUntil([&] { return up(main->vptPanel.get()); }));
    auto& table = *main->vptPanel;
    const auto tableStrip = user->centreOf(*table.scrollStrip);
    user->wheel(tableStrip, -1.0f);
    EXPECT_EQ(table.grid->topRow, 1);
    user->wheel(tableStrip, 1.0f);
    EXPECT_EQ(table.grid->topRow, 0);
}
