#include "TempAppFolder.h"
#include "base/PanelId.h"
#include "selectors/FxcSelClass.h"
#include "selectors/ObjSelClass.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
bool Light(juce::Colour c)
{
    return brightness(c) > 150.0f;
}

// Every visible captioned button on the panel shows its caption.
void ExpectButtonsLegible(const juce::Image& img, const juce::OwnedArray<ZivBut>& group)
{
    for (auto* b : group)
    {
        if (b->isVisible() && b->caption.isNotEmpty() && img.getBounds().contains(b->getBounds()))
        {
            EXPECT_GT(countPixels(img, b->getBounds(), Light), 5) << b->caption;
        }
    }
}
} // namespace

// The FX chain browser for Aux 1 of channel 3 at full size below the top bar,
// the reverb chains listed and the fourth chosen. Painted headless; set
// CQS_FXCHAIN_SHOT to a file name to keep the picture.
TEST(SelectorShot, FxChainBrowserIsLegible)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"fxchain_shot"};
    MidiCntrState state;
    FxcSelClass browser(state, true);
    browser.MakeBanks(SelType::aux1Chain);
    browser.grid->SetParams(SelType::aux1Chain, 2);
    browser.SortBank(SelectorPanel::listAll, 0);
    browser.FxcShowMe(2, SelType::aux1Chain, 16, 64, 992, 684, 0);
    auto& reverb = *browser.categoryButtons[1];
    reverb.mouseDown(mouseAt(reverb, 5, 5));
    reverb.mouseUp(mouseAt(reverb, 5, 5));
    reverb.dispatchPendingMessages();
    const int chain = browser.grid->ItemAt(3);
    ASSERT_GT(chain, 0);
    browser.grid->SelectItem(chain, false);
    browser.UpdateMe(2, SelType::aux1Chain, chain);
    const auto img = snapshot(browser);

    for (auto* group : {&browser.categoryButtons, &browser.keypadButtons, &browser.functionButtons})
        ExpectButtonsLegible(img, *group);
    EXPECT_GT(countPixels(img, browser.lcd->getBounds(), Light), 100) << "the display";
    const auto rows = browser.grid->getBounds().withHeight(4 * 34);
    EXPECT_GT(countPixels(img, rows, Light), 400) << "the listed chains";
    EXPECT_TRUE(keepPicture(img, "CQS_FXCHAIN_SHOT"));
}

// The key-map selector in the selector area, every key map listed and the
// third highlighted. Set CQS_OBJSEL_SHOT to keep the picture.
TEST(SelectorShot, ObjectSelectorIsLegible)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"objsel_shot"};
    MidiCntrState state;
    KmpSelClass selector(state);
    selector.MakeBanks();
    selector.grid->SetParams(SelType::keyMaps, 0);
    selector.SortBank(SelectorPanel::listAll, 0);
    selector.grid->SelectItem(3, false);
    selector.ShowMe(16, 126, 992, 642);
    const auto img = snapshot(selector);

    for (auto* group : {&selector.bankButtons, &selector.keypadButtons, &selector.functionButtons})
        ExpectButtonsLegible(img, *group);
    const auto rows = selector.grid->getBounds().withHeight(4 * 34);
    EXPECT_GT(countPixels(img, rows, Light), 400) << "the listed key maps";
    EXPECT_TRUE(keepPicture(img, "CQS_OBJSEL_SHOT"));
}
