#include "app/AppBar.h"
#include "app/ScreensSimFixture.h"
#include "setupedit/SetupPageId.h"
#include "setupedit/ZoneRowPage.h"
#include "widgets/TextProbe.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// What a musician sees of the screens the screen manager opens on the
// instrument (the simulator): no row, caption or name cut off by the window's
// foot, by its panel's edge or by a button over it.
namespace
{
struct LooksThreads : cqstest::BrowserOnSimulator
{
    static void press(ZivBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.dispatchPendingMessages();
        b.mouseUp(mouseAt(b, 5, 5));
        cqstest::settle();
    }

    // A drag down the whole length of a touch strip: the rows scroll to their end.
    static void dragToEnd(LscrollClass& strip)
    {
        strip.mouseDown(mouseAt(strip, 10, 5));
        strip.mouseDrag(mouseAt(strip, 10, strip.getHeight() * 4));
        strip.mouseUp(mouseAt(strip, 10, strip.getHeight() * 4));
        cqstest::settle();
    }

    // The glyphs cut by the edge of what they were drawn on, with their places.
    static juce::String cutGlyphs(juce::Component& c)
    {
        juce::String places;
        for (const auto& glyph : TextProbe(c).Cut())
            places << glyph.ink.toString() << " in " << glyph.clip.toString() << "; ";
        return places;
    }

    SetupPage* openPage(SetupEdit& editor) const
    {
        for (auto* child : editor.getChildren())
            if (auto* page = dynamic_cast<SetupPage*>(child); page != nullptr && page->isVisible())
                return page;
        return nullptr;
    }

    void expectRowsWholeOrHidden(const juce::OwnedArray<ZoneRow>& rows) const
    {
        for (int r = 0; r < rows.size(); ++r)
            EXPECT_TRUE(wholeOrHidden(*rows[r], *main))
                << "row " << r + 1 << " at " << rows[r]->getBounds().toString();
    }
};
} // namespace

// Program 1, which the channel plays, has more layers than the editor shows
// at once: the rows below the seventh are hidden until the strip brings them
// up, then shown whole, the last one too.
TEST_F(LooksThreads, TheLayeredEditorShowsEachLayerRowWholeOrNotAtAll)
{
    press(*browser().functionButtons[iPrgSelClass::editIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->programEditor.get()); }));
    auto& list = *main->programEditor->layerList;
    ASSERT_TRUE(pumpUntil([&] { return list.rows[LayerSumCont::visibleRows]->isVisible(); }));
    cqstest::settle();

    int shown = 0;
    for (auto* row : list.rows)
    {
        if (!row->isVisible()) continue;
        EXPECT_TRUE(wholeOrHidden(*row, *main)) << row->getBounds().toString();
        if (!areaInView(*row, *main).isEmpty()) ++shown;
    }
    EXPECT_EQ(shown, LayerSumCont::visibleRows);

    dragToEnd(list.dragStrip);
    int last = 0;
    for (int j = 0; j < list.rows.size(); ++j)
        if (list.rows[j]->isVisible()) last = j;
    EXPECT_EQ(areaInView(*list.rows[last], *main),
              main->getLocalArea(list.rows[last], list.rows[last]->getLocalBounds()));
    for (auto* row : list.rows)
    {
        if (row->isVisible())
        {
            EXPECT_TRUE(wholeOrHidden(*row, *main)) << row->getBounds().toString();
        }
    }
    EXPECT_EQ(cutGlyphs(*main->programEditor), "");
}

// Every page of the setup editor, opened by its button, ends above CLOSE and
// inside the window; a page of rows shows whole rows only, before and after
// it is scrolled to its last row, and no caption on any page is cut.
TEST_F(LooksThreads, EverySetupPageShowsWholeRowsClearOfClose)
{
    press(*main->appBar->buttons[AppBar::multiIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->setupSelector.get()); }));
    press(*main->setupSelector->functionButtons[StpSelClass::editIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->setupEditor.get()); }));
    auto& editor = *main->setupEditor;
    const auto close = editor.closeButton().getBounds();

    int pages = 0;
    for (auto* button : editor.pageButtons)
    {
        if (button->id == SetupPageId::arp) continue;
        SCOPED_TRACE(button->caption);
        press(*button);
        auto* page = openPage(editor);
        ASSERT_NE(page, nullptr);
        ++pages;
        EXPECT_FALSE(page->getBounds().intersects(close)) << page->getBounds().toString();
        EXPECT_TRUE(wholeOrHidden(*page, *main));
        if (auto* rowPage = dynamic_cast<ZoneRowPage*>(page))
        {
            expectRowsWholeOrHidden(rowPage->rows);
            if (rowPage->scrollStrip != nullptr)
            {
                dragToEnd(*rowPage->scrollStrip);
                expectRowsWholeOrHidden(rowPage->rows);
                auto& lastRow = *rowPage->rows.getLast();
                EXPECT_EQ(areaInView(lastRow, *main), main->getLocalArea(&lastRow, lastRow.getLocalBounds()));
            }
        }
        EXPECT_EQ(cutGlyphs(editor), "");
    }
    EXPECT_EQ(pages, editor.pageButtons.size() - 1);
}

// The channel panel of a layered and of an organ program: its captions,
// the level fader's among them, read whole, and the organ layout's plate
// carries no piece of wood inside the panel.
TEST_F(LooksThreads, TheChannelPanelShowsWholeCaptionsAndNoWoodInside)
{
    press(*browser().functionButtons[iPrgSelClass::parametersIndex]);
    ASSERT_TRUE(
        pumpUntil([&] { return up(main->channelPanel.get()) && !main->channelPanel->redrawPending; }));
    cqstest::settle();
    auto& panel = *main->channelPanel;
    // The fader's caption over it and its level under it, whole in its slot.
    const auto expectLevelWhole = [&]
    {
        EXPECT_EQ(cutGlyphs(panel), "");
        const auto& level = *panel.controls[0];
        ASSERT_EQ(level.caption, "Level");
        const auto slot = panel.getLocalArea(&level, level.getLocalBounds()).toFloat();
        const TextProbe probe(panel);
        for (const auto& text : {level.caption, level.valueText})
        {
            SCOPED_TRACE(text);
            EXPECT_TRUE(probe.ShowsWhole(text, slot));
            const auto ink = probe.Find(text, slot);
            ASSERT_TRUE(ink.has_value());
            EXPECT_TRUE(slot.contains(*ink)) << ink->toString();
        }
    };
    expectLevelWhole();

    int organ = 0;
    {
        const juce::ScopedLock sl(state.stateLock);
        for (int p = 1; p <= 1024 && organ == 0; ++p)
            if (state.qn8.programBank->exists(p) && state.qn8.programBank->ZB5on(p, 0)) organ = p;
    }
    ASSERT_GT(organ, 0);
    // Chosen in the program list under the panel, which follows.
    browser().SortBank(SelectorPanel::listAll, 0);
    browser().grid->SelectItem(organ, true);
    ASSERT_TRUE(pumpUntil([&] { return panel.program == organ && !panel.redrawPending; }));
    cqstest::settle();
    ASSERT_EQ(panel.layoutKey, PrgSelClass::organKey);
    expectLevelWhole();
    // The wood's reddish brown, told from the amber lettering by its hue.
    const auto wood = [](juce::Colour c)
    { return c.getSaturation() > 0.4f && c.getHue() > 0.03f && c.getHue() < 0.08f; };
    const int edge = 30;
    EXPECT_EQ(countPixels(panel.backdrop, panel.backdrop.getBounds().reduced(edge, 0), wood), 0);
}
