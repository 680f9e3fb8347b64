#include "selectors/StpSelClass.h"

#include "TempAppFolder.h"
#include "link/MidiCntrState.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/TextProbe.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// The setup browser in the main area of a 1024 x 768 window on factory setup
// 1, as the screen manager shows it after the setup was chosen. Painted
// headless; set CQS_SETUPBROWSER_SHOT to a file name to keep the picture.
TEST(StpSelShot, ListDisplayKeypadAndZonesStandApart)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"setup_browser_shot"};
    MidiCntrState state;
    StpSelClass browser(state);
    browser.grid->SetParams(14, 0);
    browser.SortBank(4, 0);
    browser.grid->SelectItem(1, false);
    browser.StpShowMe(0, 0, 992, 704);
    juce::MemoryBlock unused;
    state.EDIT_Setup_Load(1, unused);
    browser.UpdateMe(1);
    const auto img = snapshot(browser);
    EXPECT_TRUE(keepPicture(img, "CQS_SETUPBROWSER_SHOT"));

    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    for (auto* group : {&browser.bankButtons, &browser.functionButtons, &browser.keypadButtons})
        for (auto* b : *group)
            if (b->caption.isNotEmpty())
            {
                EXPECT_GT(countPixels(img, b->getBounds(), light), 10) << b->caption;
            }
    // The grid's first rows, the display's name and each zone's program name are legible.
    EXPECT_GT(countPixels(img, {24, 24, 200, 34}, light), 50);
    EXPECT_GT(countPixels(img, browser.lcd->getBounds(), light), 100);
    for (int k = 0; k < browser.zones->zoneCount; ++k)
    {
        const auto box = browser.zones->programBoxes[k]->getBounds() + browser.zones->getPosition();
        EXPECT_GT(countPixels(img, box, light), 20) << "zone " << k + 1;
    }
}

// Each zone's program, as the browser shows it for every factory setup, reads
// whole inside its box: neither cut at the box's edge nor running past it.
TEST(StpSelShot, EveryZoneProgramNameFitsItsBox)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"setup_browser_names"};
    MidiCntrState state;
    StpSelClass browser(state);
    browser.StpShowMe(0, 0, 992, 704);
    int boxes = 0;
    for (int setup = 1; state.qn8.setupBank->OFS_Setup(setup) > 0; ++setup)
    {
        juce::MemoryBlock unused;
        state.EDIT_Setup_Load(setup, unused);
        browser.UpdateMe(setup);
        const TextProbe probe(browser);
        for (int k = 0; k < browser.zones->zoneCount; ++k)
        {
            const auto& box = *browser.zones->programBoxes[k];
            const auto text = box.ValCap();
            SCOPED_TRACE(juce::String(setup) + ": zone " + juce::String(k + 1) + " " + text);
            const auto area = (box.getBounds() + browser.zones->getPosition()).toFloat();
            const auto ink = probe.Find(text, area);
            ASSERT_TRUE(ink.has_value());
            EXPECT_TRUE(area.reduced(1.0f, 0.0f).contains(*ink))
                << ink->toString() << " in " << area.toString();
            ++boxes;
        }
    }
    EXPECT_GT(boxes, 100);
}
