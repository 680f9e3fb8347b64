/*
 * Clicks through the setup screens with made-up mouse events and compares three places: the
 * widgets on show, the edit buffer held here and what the simulator received or stores. The tests
 * enter through the fixture's browser helper, which switches to Multi mode, and go on from there
 * by pressing buttons, grid rows and fields. A press settles before it returns, so its effects on
 * screen can be checked plainly, while traffic over the ports is mostly awaited with a polled
 * condition. The message builders below give the exact bytes to look for in the simulator's
 * record.
 */
#include "app/ScreensSimFixture.h"
#include "base/OwnSysEx.h"
#include "base/PanelId.h"
#include "setupedit/SetupEditFixtures.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// The setup browser and the setup editor opened by the screen manager on an
// instrument (the simulator) that holds the factory setups: a setup chosen
// in the browser is selected on the instrument and loaded here, and the
// editor asks the instrument for what it shows.
namespace
{
using porttest::Bytes;

struct SetupScreensThreads : cqstest::ScreensOnSimulator
{
    void SetUp() override
    {
        // The base resets the simulator, so the factory banks are put in after it; seeding first
        // would leave them to that reset.
        ScreensOnSimulator::SetUp();
        sim().seedFactoryBanks();
    }

    // Multi mode: the setup browser at the current setup, its own choice of
    // that setup handled.
    StpSelClass& browser()
    {
        main->Change_MODE(2, true);
        EXPECT_TRUE(up(main->setupSelector.get()));
        cqstest::settle();
        return *main->setupSelector;
    }

    // Both halves of the click are delivered directly, then the posted work is let run, so a
    // caller may read the screen at once. Pressing the same button again is a second click, since
    // the first has been handled by then.
    void press(ZivBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.mouseUp(mouseAt(b, 5, 5));
        cqstest::settle();
    }

    // Searches the whole list of short commands on each try, not just the newest, because other
    // commands may follow the selection. An earlier selection of the same setup therefore
    // satisfies it too: use it for a setup not yet chosen in the test. False means the wait ran
    // out.
    bool selectedOnInstrument(int setup)
    {
        return pumpUntil(
            [&]
            {
                for (const auto& c : sim().getShortCommands())
                    if (c.type == OwnSysEx::SETUP_SELECT && c.number == setup) return true;
                return false;
            });
    }

    // The lambda returns by value, so the caller compares a copy and not memory the simulator may
    // still be changing.
    juce::MemoryBlock instrumentSetup()
    {
        return sim().withMemory([](SimMemory& m) { return m.setupEdit; });
    }

    // The setup edit buffer here.
    juce::MemoryBlock editBuffer()
    {
        // The copy is made before the lock is released, as the return value is built before locals
        // are destroyed.
        const juce::ScopedLock sl(state.stateLock);
        return state.qn8.multiEdit->image.GetData();
    }

    // Only messages equal in every byte count, so a request for another zone is not included.
    size_t requestsFor(const Bytes& request) const
    {
        const auto all = porttest::bytesOf(sim().getReceivedMessages());
        return static_cast<size_t>(std::count(all.begin(), all.end(), request));
    }
};

// A setup number is split into two seven-bit halves, since data bytes inside a SysEx message must
// stay below 128: setup 300 goes out as 2 and 44.
Bytes setupSelect(int setup)
{
    return {0xF0, 0x07, 0x42, 0x01, 0x00, 0x11, setup >> 7, setup & 0x7F, 0xF7};
}

// Zones are counted from 0 here, so the zone shown as 1 is asked for with 0.
Bytes zoneRequest(int zone)
{
    return {0xF0, 0x07, 0x42, 0x01, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x02, zone, 0x00, 0xF7};
}
} // namespace

TEST_F(SetupScreensThreads, BrowsingTheFactorySetupsShowsEachOnesZones)
{
    auto& b = browser();
    const auto& store = state.qn8.setupBank->store;
    const auto listed = store.PopulateBanks(4, 0);
    ASSERT_EQ(b.grid->rows, listed.size());
    // Shown, the browser shows the current setup without choosing it again.
    EXPECT_EQ(b.lcd->number, 1);
    EXPECT_EQ(b.grid->ItemAt(b.grid->selIndex), 1);

    // The current setup is the first one listed, so the first press of the key, at step 2, must
    // land on listed[1], and step 4 ends on listed[3].
    for (int step = 2; step <= 4; ++step)
    {
        SCOPED_TRACE(step);
        press(*b.keypadButtons[12]); // next
        ASSERT_TRUE(selectedOnInstrument(listed[step - 1]));
        const int setup = listed[step - 1];
        EXPECT_EQ(b.lcd->number, setup);
        EXPECT_EQ(b.lcd->objName, store.GetObjName(setup));
        // The expected zones are decoded from the bank, not from the edit buffer, so a setup
        // loaded wrongly here cannot agree with itself.
        ObjMultiClass reference;
        reference.Set_Data(store.GetItem(setup));
        ASSERT_EQ(b.zones->zoneCount, reference.read_ZONE_COUNT());
        for (int k = 0; k < ZonesArray::rows; ++k)
        {
            // Rows beyond the setup's zones must be hidden and are not compared further: with
            // three zones, rows 0 to 2 are checked and row 3 onwards only has to be invisible.
            ASSERT_EQ(b.zones->programBoxes[k]->isVisible(), k < reference.read_ZONE_COUNT()) << k;
            if (k >= reference.read_ZONE_COUNT()) continue;
            const auto& zone = reference.Zone(k);
            EXPECT_EQ(b.zones->programBoxes[k]->value, zone.read_ZONE_Common_Program()) << k;
            EXPECT_EQ(b.zones->keyBars[k]->low, zone.read_ZONE_Common_Key_Zone_Low()) << k;
            EXPECT_EQ(b.zones->keyBars[k]->high, zone.read_ZONE_Common_Key_Zone_High()) << k;
        }
    }
}

TEST_F(SetupScreensThreads, ASetupChosenReachesTheInstrumentAndTheEditBuffer)
{
    auto& b = browser();
    auto& grid = *b.grid;
    // With rows 34 pixels high, y is 141, five pixels into the row of index 4. That matches
    // ItemAt(4) below only while the list is scrolled to its top.
    grid.mouseDown(mouseAt(grid, 100, 4 * 34 + 5));
    grid.mouseUp(mouseAt(grid, 100, 4 * 34 + 5));
    const int setup = grid.ItemAt(4);
    ASSERT_TRUE(pumpUntil([&] { return received(setupSelect(setup)); }));
    EXPECT_TRUE(pumpUntil([&] { return instrumentSetup() == state.qn8.setupBank->store.GetItem(setup); }));
    EXPECT_EQ(editBuffer(), state.qn8.setupBank->store.GetItem(setup));
    EXPECT_EQ(state.Get_CUR_SETUP(), setup);
    EXPECT_EQ(b.lcd->number, setup);
}

TEST_F(SetupScreensThreads, EditOpensTheEditorOnTheInstrumentsZoneAndCloseBringsTheBrowserBack)
{
    auto& b = browser();
    // The instrument's zone 1 differs from the one held here: the editor's
    // request brings it.
    const auto instrument = state.qn8.setupBank->store.GetItem(2);
    // Written straight into the simulator's memory, so no message announces the change and the
    // editor can learn of it only by asking.
    sim().withMemory([&](SimMemory& m) { m.setupEdit = instrument; });
    ObjMultiClass reference;
    reference.Set_Data(instrument);
    juce::MemoryBlock want;
    reference.ExportZONE(0, want);

    press(*b.functionButtons[StpSelClass::editIndex]);
    ASSERT_NE(main->setupEditor, nullptr);
    EXPECT_TRUE(up(main->setupEditor.get()));
    EXPECT_FALSE(up(main->setupSelector.get()));
    EXPECT_EQ(main->setupEditor->getBounds(), mainArea());
    EXPECT_EQ(state.currentPanel, PanelId::setupEditor);
    // Built and shown: zone 1 asked for twice. The first answer already
    // brings the zone; the second is read once it is in as well.
    ASSERT_TRUE(pumpUntil([&] { return requestsFor(zoneRequest(0)) == 2; }));
    cqstest::settle();
    // Only zone 1 is compared, because only that zone was asked for; the rest of the buffer may
    // still belong to the setup chosen before. The lock is taken anew for each try and is free
    // between tries.
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            juce::MemoryBlock got;
            const juce::ScopedLock sl(state.stateLock);
            state.qn8.multiEdit->ExportZONE(0, got);
            return got == want;
        }));
    EXPECT_GE(main->setupEditor->zonePage->reads, 3);

    press(main->setupEditor->closeButton());
    EXPECT_FALSE(main->setupEditorShown);
    // A null pointer counts as not shown, so this holds whether closing hides the editor or
    // destroys it.
    EXPECT_FALSE(up(main->setupEditor.get()));
    EXPECT_TRUE(up(main->setupSelector.get()));
    EXPECT_EQ(main->setupSelector->getBounds(), mainArea());
    EXPECT_EQ(state.currentPanel, PanelId::setupSelector);
    EXPECT_EQ(state.qn8.playingMode, 2);
}

TEST_F(SetupScreensThreads, AnArpeggiatorFieldAsksForTheValueEntryOnItself)
{
    auto& b = browser();
    press(*b.functionButtons[StpSelClass::editIndex]);
    auto& editor = *main->setupEditor;
    press(*editor.pageButtons[10]); // ARP
    ASSERT_NE(editor.arpEditor, nullptr);
    auto& arp = *editor.arpEditor->arpCont;
    auto& field = arp.control(Arp_Cont::beats);
    // Pressed and released at the same spot: a movement between the two would be a drag.
    field.mouseDown(mouseAt(field, 20, 20));
    field.mouseUp(mouseAt(field, 20, 20));
    ASSERT_TRUE(pumpUntil([&] { return main->valueEntryShown; }));
    ASSERT_NE(main->valueEntry, nullptr);
    EXPECT_EQ(main->valueEntry->target.getComponent(), &field);
    EXPECT_EQ(editor.askingControl.getComponent(), &field);
}

TEST_F(SetupScreensThreads, ImportZoneHidesTheEditorUntilTheDialogCloses)
{
    auto& b = browser();
    press(*b.functionButtons[StpSelClass::editIndex]);
    auto& editor = *main->setupEditor;
    // The editor is left on index 2 so that its return to index 0 after the dialog can be told
    // from never having moved. The same reference is used afterwards, so the editor must outlive
    // the dialog.
    editor.SetZone(2);
    press(*editor.actionButtons[SetupEdit::importZoneIndex]);
    ASSERT_TRUE(main->zoneImportShown);
    ASSERT_NE(main->zoneImport, nullptr);
    EXPECT_FALSE(up(main->setupEditor.get()));
    main->show_COPYSETUPZONE(false, 0, 0);
    EXPECT_TRUE(up(main->setupEditor.get()));
    EXPECT_EQ(editor.currentZone, 0);
    EXPECT_NE(editor.zonePage, nullptr);
}

TEST_F(SetupScreensThreads, AProgramOrChainTappedOnTheSetupPagesIsSetInTheOverlayAndReachesTheInstrument)
{
    auto& b = browser();
    press(*b.functionButtons[StpSelClass::editIndex]);
    auto& editor = *main->setupEditor;
    struct Case
    {
        int page;
        // A function and not a reference, because the page that owns the field is looked up only
        // after its button has been pressed in the loop.
        std::function<VlmCont&()> field;
        int value;
        InstrumentSimulator::QarEdit edit;
    };
    const Case cases[] = {
        {SetupPageId::mix,
         [&]() -> VlmCont& { return editor.mixPage->control(1, Setp_Mix::programSlot); },
         700,
         {0, 5, 1, 0, 0, 14, 700}},
        {SetupPageId::multiFx,
         [&]() -> VlmCont&
         {
             auto& fx = *editor.fxPage;
             fx.control(Setp_FX::aux2Override).setValue(1, true, true);
             cqstest::settle();
             return fx.control(Setp_FX::aux2Chain);
         },
         1201,
         {0, 6, 0, 0, 0, 1, 1201}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        for (auto* button : editor.pageButtons)
            if (button->id == c.page) press(*button);
        auto& field = c.field();
        field.mouseDown(mouseAt(field, 20, 20));
        field.mouseUp(mouseAt(field, 20, 20));
        ASSERT_TRUE(pumpUntil([&] { return main->valueEntryShown; }));
        ASSERT_NE(main->valueEntry, nullptr);
        EXPECT_EQ(main->valueEntry->target.getComponent(), &field);
        EXPECT_EQ(editor.askingControl.getComponent(), &field);
        // What the overlay does with the value set.
        main->valueEntry->target->setValue(c.value, true, true);
        // The expected edit may stand anywhere in the list, as other edits can come before it: the
        // second case sets the override ahead of the chain.
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                const auto edits = sim().getQarEdits();
                return std::find(edits.begin(), edits.end(), c.edit) != edits.end();
            }));
        // The overlay is taken down before the next case, whose wait for it to be shown would
        // otherwise be met by this one.
        VlmCont* none = nullptr;
        main->i_show_Control(false, none);
        cqstest::settle();
    }
}

// The tempo turned on COMMON while zone 2 is on show is what COMMON shows
// when it is opened again: the instrument's zone 1, which holds the tempo,
// redraws the page though another zone is on show.
TEST_F(SetupScreensThreads, CommonShowsTheInstrumentsTempoWhileAnotherZoneIsOnShow)
{
    auto& b = browser();
    press(*b.functionButtons[StpSelClass::editIndex]);
    auto& editor = *main->setupEditor;
    press(*editor.zoneButtons[1]);
    ASSERT_EQ(editor.currentZone, 1);
    press(setupedittest::pageButton(editor, SetupPageId::common));
    ASSERT_NE(editor.commonPage, nullptr);
    auto& tempo = editor.commonPage->control(Setp_Common::tempoSlot);
    ASSERT_TRUE(tempo.isVisible()) << "the clock is internal";
    // One wheel step up is expected to add one, so a tempo of 120 would become 121.
    const int turned = tempo.value + 1;
    tempo.mouseWheelMove(mouseAt(tempo, 30, 40), wheelStep(1.0f));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            // The instrument's copy is decoded afresh on each try; the page is left only once the
            // new tempo has arrived there.
            ObjMultiClass held;
            held.Set_Data(instrumentSetup());
            return held.r_MULTI_PAR_VALUE(4, 0, 100) == turned;
        }));

    // Going by way of ZONE makes COMMON open again. The field is fetched anew from the page
    // afterwards, as the earlier reference may belong to a page that has been replaced.
    press(setupedittest::pageButton(editor, SetupPageId::zone));
    press(setupedittest::pageButton(editor, SetupPageId::common));
    ASSERT_NE(editor.commonPage, nullptr);
    EXPECT_TRUE(
        pumpUntil([&] { return editor.commonPage->control(Setp_Common::tempoSlot).value == turned; }));
}
