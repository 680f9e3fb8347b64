#include "Waits.h"
#include "app/ScreensSimFixture.h"
#include "base/OwnSysEx.h"
#include "library/LIB_win.h"
#include "setupedit/SetupPageId.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

// A musician's setup edits on the instrument (the simulator holding the
// factory setups), made through the setup browser and the setup editor that
// the top bar's MULTI brings up: what was edited stays in the instrument and
// shows wherever the setup is shown, whichever way the user leaves the editor.
namespace
{
struct SetupEditsThreads : cqstest::ScreensOnSimulator
{
    void SetUp() override
    {
        ScreensOnSimulator::SetUp();
        sim().seedFactoryBanks();
        main->Change_MODE(1, false);
    }

    // A press delivered at once: a key pressed twice is heard twice.
    static void press(ZivBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.dispatchPendingMessages();
        b.mouseUp(mouseAt(b, 5, 5));
    }

    // A drag on a field by (dx, dy) pixels, heard by the screen it is on.
    static void drag(VlmCont& field, int dx, int dy)
    {
        field.mouseDown(mouseAt(field, 5, 5));
        field.mouseDrag(mouseAt(field, 5 + dx, 5 + dy));
        field.mouseUp(mouseAt(field, 5 + dx, 5 + dy));
        EXPECT_TRUE(pumpUntil([&] { return field.eventQueue.isEmpty(); }));
    }

    StpSelClass& browser() { return *main->setupSelector; }

    void pressMulti()
    {
        press(*main->appBar->buttons[AppBar::multiIndex]);
        ASSERT_TRUE(pumpUntil([&] { return up(main->setupSelector.get()); }));
    }

    void pressProgram()
    {
        press(*main->appBar->buttons[AppBar::programIndex]);
        ASSERT_TRUE(pumpUntil([&] { return main->screenMode == 1; }));
    }

    // EDIT in the setup browser: the editor on its ZONE page, read from the
    // instrument's zone 1.
    SetupEdit& pressEdit()
    {
        press(*browser().functionButtons[StpSelClass::editIndex]);
        return cqstest::awaited(
            [&]
            {
                auto* editor = main->setupEditor.get();
                return up(editor) && editor->zonePage ? editor : nullptr;
            });
    }

    void openPage(SetupEdit& editor, int page)
    {
        for (auto* b : editor.pageButtons)
            if (b->id == page) press(*b);
    }

    // A field of a zone of the setup, as the instrument or this side holds it.
    static int zoneField(const juce::MemoryBlock& setup, int zone, int (subObjZone::*read)() const)
    {
        ObjMultiClass s;
        s.Set_Data(setup);
        return (s.Zone(zone).*read)();
    }
    static int instrumentZone(int zone, int (subObjZone::*read)() const)
    {
        return zoneField(sim().withMemory([](SimMemory& m) { return m.setupEdit; }), zone, read);
    }
    int heldZone(int zone, int (subObjZone::*read)() const)
    {
        const juce::ScopedLock sl(state.stateLock);
        return (state.qn8.multiEdit->Zone(zone).*read)();
    }

    static constexpr auto low = &subObjZone::read_ZONE_Common_Key_Zone_Low;
    static constexpr auto high = &subObjZone::read_ZONE_Common_Key_Zone_High;
    static constexpr auto program = &subObjZone::read_ZONE_Common_Program;

    // A click on the first setup in view with at least two zones: it is
    // selected on the instrument.
    void clickSetupWithZones()
    {
        auto& grid = *browser().grid;
        for (int row = 0; row < grid.VisibleRows(); ++row)
        {
            const int n = grid.ItemAt(grid.topIndex + row);
            ObjMultiClass s;
            s.Set_Data(state.qn8.setupBank->store.GetItem(n));
            if (s.read_ZONE_COUNT() < 2) continue;
            grid.mouseDown(mouseAt(grid, 100, row * grid.rowHeight + 10));
            grid.mouseUp(mouseAt(grid, 100, row * grid.rowHeight + 10));
            ASSERT_TRUE(pumpUntil([&] { return browser().lcd->number == n; }));
            // Chosen, though it may be the current one: the instrument takes it again.
            ASSERT_TRUE(pumpUntil(
                [&] {
                    return received(
                        {0xF0, 0x07, 0x42, 0x01, 0x00, OwnSysEx::SETUP_SELECT, n >> 7, n & 0x7F, 0xF7});
                }));
            return;
        }
        FAIL() << "no setup of two zones in view";
    }
};
} // namespace

// Leaving the editor by MULTI, or by PROGRAM and then MULTI, keeps the edit in
// the instrument: the browser shows it and the editor finds it again.
TEST_F(SetupEditsThreads, AZoneEditOutlivesLeavingTheEditorByTheTopBar)
{
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"MULTI", [&] { pressMulti(); }},
        {"PROGRAM, MULTI",
         [&]
         {
             pressProgram();
             pressMulti();
         }},
    };
    int raised = 0;
    for (const auto& [way, leave] : ways)
    {
        SCOPED_TRACE(way);
        pressMulti();
        auto& editor = pressEdit();
        auto& field = editor.zonePage->control(Setp_Zone::keyLow);
        ASSERT_TRUE(pumpUntil([&] { return field.value == instrumentZone(0, low); }));
        raised = field.value + 5;
        drag(field, 20, 0); // five steps of four pixels
        ASSERT_TRUE(pumpUntil([&] { return instrumentZone(0, low) == raised; }));

        leave();
        EXPECT_TRUE(pumpUntil([&] { return browser().zones->lowBoxes[0]->value == raised; }));
        EXPECT_EQ(browser().zones->keyBars[0]->low, raised);
        auto& again = pressEdit();
        EXPECT_TRUE(pumpUntil([&] { return again.zonePage->control(Setp_Zone::keyLow).value == raised; }));
        EXPECT_EQ(instrumentZone(0, low), raised);
    }
}

// CLOSE: the edit buffer here and the browser's zone overview show the zone
// as edited.
TEST_F(SetupEditsThreads, CloseBringsTheEditedZoneToTheBrowser)
{
    pressMulti();
    auto& editor = pressEdit();
    auto& field = editor.zonePage->control(Setp_Zone::keyLow);
    ASSERT_TRUE(pumpUntil([&] { return field.value == instrumentZone(0, low); }));
    const int raised = field.value + 7;
    drag(field, 28, 0);
    ASSERT_TRUE(pumpUntil([&] { return instrumentZone(0, low) == raised; }));

    press(editor.closeButton());
    ASSERT_TRUE(pumpUntil([&] { return up(main->setupSelector.get()); }));
    EXPECT_TRUE(pumpUntil([&] { return browser().zones->lowBoxes[0]->value == raised; }));
    EXPECT_EQ(browser().zones->keyBars[0]->low, raised);
    EXPECT_EQ(heldZone(0, low), raised);
}

// A zone's program changed in the browser's overview shows on the MIX page.
TEST_F(SetupEditsThreads, TheMixPageShowsAProgramChangedInTheOverview)
{
    pressMulti();
    clickSetupWithZones();
    auto& box = *browser().zones->programBoxes[1];
    const int chosen = box.value + 1;
    box.mouseWheelMove(mouseAt(box, 20, 10), wheelStep(1.0f));
    ASSERT_TRUE(pumpUntil([&] { return instrumentZone(1, program) == chosen; }));

    auto& editor = pressEdit();
    openPage(editor, SetupPageId::mix);
    ASSERT_NE(editor.mixPage, nullptr);
    EXPECT_TRUE(pumpUntil([&] { return editor.mixPage->control(1, Setp_Mix::programSlot).value == chosen; }));
}

// A key limit moved past the other pushes it, on screen and in the
// instrument: the instrument never keeps an inverted range. The zone
// overview edits zone 1, the ZONE page zone 2 (whose high limit the overview
// lowered first, so the page shows the instrument's answer when it shows 60).
TEST_F(SetupEditsThreads, AKeyLimitMovedPastTheOtherPushesItInTheInstrument)
{
    struct Case
    {
        const char* where;
        int zone;
        // The zone's limits on screen, high at 60.
        std::function<std::pair<VlmCont*, VlmCont*>()> open;
        float pixelsPerStep;
    };
    const auto px = [](float step, int steps) { return static_cast<int>(step * static_cast<float>(steps)); };
    // The overview's high limit of a zone dragged down to 60.
    const auto overviewHighTo60 = [&](int zone)
    {
        auto& box = *browser().zones->highBoxes[zone];
        drag(box, 0, px(3.0f, box.value - 60));
        EXPECT_TRUE(pumpUntil([&] { return instrumentZone(zone, high) == 60; }));
    };
    const Case cases[] = {
        {"zone overview", 0,
         [&]() -> std::pair<VlmCont*, VlmCont*>
         {
             overviewHighTo60(0);
             return {browser().zones->lowBoxes[0], browser().zones->highBoxes[0]};
         },
         3.0f},
        {"ZONE page", 1,
         [&]() -> std::pair<VlmCont*, VlmCont*>
         {
             overviewHighTo60(1);
             auto& editor = pressEdit();
             {
                 const juce::ScopedLock sl(state.stateLock);
                 state.qn8.multiEdit->ImportCode = -1;
             }
             press(*editor.zoneButtons[1]);
             auto& page = *editor.zonePage;
             // The instrument's answer to the page's request is in, so no
             // answer older than the drag comes after it.
             EXPECT_TRUE(pumpUntil(
                 [&]
                 {
                     const juce::ScopedLock sl(state.stateLock);
                     return state.qn8.multiEdit->ImportCode == 1;
                 }));
             EXPECT_TRUE(pumpUntil([&] { return page.control(Setp_Zone::keyHigh).value == 60; }));
             return {&page.control(Setp_Zone::keyLow), &page.control(Setp_Zone::keyHigh)};
         },
         4.0f},
    };
    pressMulti();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        const auto [lowField, highField] = c.open();
        VlmCont* const lowBox = lowField;
        VlmCont* const highBox = highField;
        ASSERT_EQ(highBox->value, 60);
        // Low up past high to 80.
        drag(*lowBox, px(c.pixelsPerStep, 80 - lowBox->value), 0);
        ASSERT_EQ(lowBox->value, 80);
        EXPECT_TRUE(pumpUntil([&] { return highBox->value == 80; }));
        EXPECT_TRUE(pumpUntil(
            [&] { return instrumentZone(c.zone, low) == 80 && instrumentZone(c.zone, high) == 80; }))
            << instrumentZone(c.zone, low) << " " << instrumentZone(c.zone, high);
        // And back: high down past low to 30.
        drag(*highBox, 0, px(c.pixelsPerStep, 80 - 30));
        EXPECT_TRUE(pumpUntil([&] { return lowBox->value == 30; }));
        EXPECT_TRUE(pumpUntil(
            [&] { return instrumentZone(c.zone, low) == 30 && instrumentZone(c.zone, high) == 30; }))
            << instrumentZone(c.zone, low) << " " << instrumentZone(c.zone, high);
    }
}

// The value-entry overlay takes a minus typed before the digits.
TEST_F(SetupEditsThreads, AMinusTypedFirstEntersANegativeTranspose)
{
    pressMulti();
    auto& editor = pressEdit();
    // The editor's read of the instrument is in before the value is typed, so
    // it cannot land after it with the value from before.
    cqstest::settle();
    auto& field = editor.zonePage->control(Setp_Zone::transpose);
    field.mouseDown(mouseAt(field, 20, 10));
    field.mouseUp(mouseAt(field, 20, 10));
    ASSERT_TRUE(pumpUntil([&] { return main->valueEntryShown; }));
    auto key = [&](const juce::String& caption) -> ZivBut&
    {
        for (auto* b : main->valueEntry->keypad)
            if (b->caption == caption) return *b;
        throw std::runtime_error("no key");
    };
    for (const char* k : {"-", "6", "ENTER"}) press(key(k));
    EXPECT_TRUE(pumpUntil([&] { return instrumentZone(0, &subObjZone::read_ZONE_Common_Transpose) == -6; }))
        << instrumentZone(0, &subObjZone::read_ZONE_Common_Transpose);
    EXPECT_EQ(field.value, -6);
}

// An arrangement of Multi mode applied from the library selects its setup
// on the instrument; the browser on show shows that setup, its zones and
// its name, and the step key goes on from it.
TEST_F(SetupEditsThreads, AnArrangementAppliedFromTheLibraryShowsItsSetupInTheBrowser)
{
    pressMulti();
    auto& grid = *browser().grid;
    const auto clickRow = [&](int row)
    {
        grid.mouseDown(mouseAt(grid, 100, row * grid.rowHeight + 10));
        grid.mouseUp(mouseAt(grid, 100, row * grid.rowHeight + 10));
        const int n = grid.ItemAt(grid.topIndex + row);
        EXPECT_TRUE(pumpUntil([&] { return browser().lcd->number == n; }));
        return n;
    };
    const auto pressLib = [](LibBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.mouseUp(mouseAt(b, 5, 5));
        b.dispatchPendingMessages();
    };
    const int arranged = clickRow(4);
    main->libraryWindow = std::make_unique<LIB_win>(&processor);
    auto& panel = *main->libraryWindow->panel;
    panel.setSize(1024, 768);
    panel.addChangeListener(main.get());
    pressLib(*panel.buttons[LibClass::addCurrentButton]);
    pressLib(panel.inputBox->okButton);

    const int other = clickRow(1);
    ASSERT_NE(other, arranged);
    const auto select = [](int n)
    { return porttest::Bytes{0xF0, 0x07, 0x42, 0x01, 0x00, OwnSysEx::SETUP_SELECT, n >> 7, n & 0x7F, 0xF7}; };
    ASSERT_TRUE(pumpUntil([&] { return received(select(other)); }));
    auto& list = *panel.fileList;
    list.mouseDown(mouseAt(list, 100, 10));
    list.dispatchPendingMessages();
    pressLib(*panel.buttons[LibClass::applyButton]);
    main->show_Lib(false);

    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const auto all = porttest::bytesOf(sim().getReceivedMessages());
            return !all.empty() && std::find(all.rbegin(), all.rend(), select(arranged)) <
                                       std::find(all.rbegin(), all.rend(), select(other));
        }));
    EXPECT_TRUE(pumpUntil([&] { return browser().lcd->number == arranged; }));
    EXPECT_EQ(grid.selectedItem, arranged);
    {
        const juce::ScopedLock sl(state.stateLock);
        EXPECT_EQ(state.qn8.multiEdit->Common().GETNAME(), state.qn8.setupBank->GETNAME(arranged));
        EXPECT_EQ(browser().zones->zoneCount, state.qn8.multiEdit->read_ZONE_COUNT());
    }
    for (auto* key : browser().keypadButtons)
        if (key->id == SelectorPanel::keyNext) press(*key);
    const int next = grid.ItemAt(grid.rowItems.indexOf(arranged) + 1);
    EXPECT_TRUE(pumpUntil([&] { return browser().lcd->number == next; })) << browser().lcd->number;
}
