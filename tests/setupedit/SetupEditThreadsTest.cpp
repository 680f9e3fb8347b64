/*
 * Runs the setup editor against the simulated instrument and checks the traffic in both
 * directions. A test opens pages and zones through the editor's buttons or SetZoneControls and
 * compares the byte blocks the instrument received with the expected requests. Tests that follow
 * the answers first put a factory setup into the simulator's memory and open the input with
 * listen(). The dumps then land in the edit buffer while the test is pumping, so they wait with
 * pumpUntil and read the buffer under stateLock.
 */
#include "Broadcasts.h"
#include "SetupEditFixtures.h"
#include "SetupRequests.h"
#include "link/PartAnnouncements.h"
#include "link/SimulatorStateFixture.h"
#include "protocol/FIFO_Class.h"

#include <gtest/gtest.h>

#include <memory>

using namespace setupedittest;
using porttest::Bytes;
using simstate::sim;

namespace
{
// Returns the raw block of item n in the setup bank. The simulator's memory and a reference
// ObjMultiClass are both filled from it, so the expected values come from the same bytes the
// instrument answers with.
juce::MemoryBlock factorySetup(MidiCntrState& state, int n)
{
    return state.qn8.setupBank->store.GetItem(n);
}

// The editor on a central state whose ports are the simulator's: requests
// reach it, and its answers come back through the input routing into the
// setup edit buffer.
class SetupEditThreads : public simstate::SimStateTest
{
protected:
    // The setup is loaded before the editor is built, because the constructor already sends a
    // request. The announcements come last, since their callback uses the editor.
    void SetUp() override
    {
        SimStateTest::SetUp();
        juce::MemoryBlock unused;
        state->EDIT_Setup_Load(1, unused);
        editor = std::make_unique<SetupEdit>(*state);
        // Only announcements of the selection type setups reach the editor, with the part they
        // name; other types are dropped.
        parts = std::make_unique<cqstest::PartAnnouncements>(*state,
                                                             [this](int selType, int, int part)
                                                             {
                                                                 if (selType == SelType::setups)
                                                                     editor->PartChanged(part);
                                                             });
    }
    void TearDown() override
    {
        // The announcements go before the editor their callback dereferences. What is still queued
        // then runs in settle() while the state exists.
        parts.reset();
        editor.reset();
        settle();
        SimStateTest::TearDown();
    }

    void listen()
    {
        // indexOf gives -1 for a port that is not in the list, so the + 1 makes that 0 and numbers
        // the found ports from 1.
        state->Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state->midiInOpen);
    }
    void show() { editor->ShowMe(0, areaX, areaY, areaW, areaH); }

    // Waits until the edit buffer has imported the part the code names.
    bool importedPart(int code)
    {
        // ImportCode holds one code at a time, so a test has to wait for one part before it asks
        // for the next. The zone tests pass the zone index as the code.
        return pumpUntil(
            [&]
            {
                const juce::ScopedLock sl(state->stateLock);
                return state->qn8.multiEdit->ImportCode == code;
            });
    }

    std::unique_ptr<SetupEdit> editor;
    std::unique_ptr<cqstest::PartAnnouncements> parts;
};
} // namespace

TEST_F(SetupEditThreads, TheFirstShowAsksForZoneOneAgainAfterTheConstructorDid)
{
    // received() hands over the log and empties it. The second check therefore sees what show()
    // sent and not the constructor's request again.
    EXPECT_EQ(received(), std::vector<Bytes>{zoneRequest(0)});
    show();
    EXPECT_EQ(received(), std::vector<Bytes>{zoneRequest(0)});
}

TEST_F(SetupEditThreads, EachPageAsksForWhatItShows)
{
    struct Case
    {
        int page;
        std::vector<Bytes> requests;
    };
    // Zone 5 is shown; the COMMON page asks for zone index 0 whatever the zone.
    const Case cases[] = {
        {SetupPageId::zone, {zoneRequest(4)}},
        {SetupPageId::common, {baseRequest, zoneRequest(0)}},
        {SetupPageId::multiFx, {fxRequest}},
        {SetupPageId::wheel, {zoneRequest(4)}},
        {SetupPageId::pedalSwitch, {zoneRequest(4)}},
        {SetupPageId::ccPedal, {zoneRequest(4)}},
        {SetupPageId::pressure, {zoneRequest(4)}},
        {SetupPageId::switches, {zoneRequest(4)}},
        {SetupPageId::slider, {zoneRequest(4)}},
        {SetupPageId::keys, {zoneRequest(4)}},
        // The MIX page shows the first four zones, whichever is current.
        {SetupPageId::mix, {zoneRequest(0), zoneRequest(1), zoneRequest(2), zoneRequest(3)}},
        {SetupPageId::riff, {zoneRequest(4)}},
        // The arpeggiator editor asks for the zone itself.
        {SetupPageId::arp, {zoneRequest(4)}},
    };
    // Eight zones make zone index 4, pressed below, part of the setup.
    state->qn8.multiEdit->write_ZONE_COUNT(8);
    show();
    press(*editor->zoneButtons[4]);
    // Discards what the zone press asked for, so that the first case starts from an empty log.
    received();
    // The arpeggiator has to stay the last case, because the CLOSE press after the loop needs its
    // editor open.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(SetupPage::PageTitle(c.page));
        press(pageButton(*editor, c.page));
        EXPECT_EQ(received(), c.requests);
    }
    // Leaving the arpeggiator by its CLOSE opens the ZONE page, which asks again.
    press(editor->arpEditor->arpCont->closeButton);
    EXPECT_EQ(received(), std::vector<Bytes>{zoneRequest(4)});
    // The pages without a button: the drum-pad page asks for the zone, pages
    // 7 and 10 build nothing and ask for nothing.
    editor->SetZoneControls(editor->currentZone, SetupPageId::drumPads);
    EXPECT_EQ(received(), std::vector<Bytes>{zoneRequest(4)});
    for (const int page : {SetupPageId::empty7, SetupPageId::empty10})
    {
        editor->SetZoneControls(editor->currentZone, page);
        EXPECT_EQ(received(), std::vector<Bytes>{}) << page;
    }
}

TEST_F(SetupEditThreads, AZoneClickAsksForWhatTheOpenPageShowsOfThatZone)
{
    struct Case
    {
        int page, zone;
        std::vector<Bytes> requests;
    };
    // Clicking a zone asks for something other than opening the page does. COMMON wants the master
    // MIDI block in place of zone index 0, MIX wants the clicked zone alone, and page 7, which
    // asks for nothing when opened, still fetches the clicked zone. Neighbouring cases name
    // different zones, so every press is a real change of zone.
    const Case cases[] = {
        {SetupPageId::zone, 6, {zoneRequest(6)}},
        {SetupPageId::common, 2, {baseRequest, masterMidiRequest}},
        {SetupPageId::multiFx, 3, {fxRequest}},
        {SetupPageId::mix, 1, {zoneRequest(1)}},
        {SetupPageId::switches, 7, {zoneRequest(7)}},
        {SetupPageId::empty7, 5, {zoneRequest(5)}},
    };
    state->qn8.multiEdit->write_ZONE_COUNT(8);
    show();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        // Opened by number, since page 7 has no button. The requests of the opening are discarded
        // so that the click is measured alone.
        editor->SetZoneControls(editor->currentZone, c.page);
        received();
        press(*editor->zoneButtons[c.zone]);
        EXPECT_EQ(received(), c.requests);
        EXPECT_EQ(editor->currentZone, c.zone);
    }
}

TEST_F(SetupEditThreads, ShowingKeepsThePageAndAsksForItsDataAtZoneOne)
{
    state->qn8.multiEdit->write_ZONE_COUNT(8);
    show();
    press(*editor->zoneButtons[3]);
    press(pageButton(*editor, SetupPageId::switches));
    received();
    // Hidden, it asks for every zone, so that what was edited shows elsewhere.
    editor->HideMe();
    // One request per zone, in rising order, for the eight zones set above.
    std::vector<Bytes> everyZone;
    for (int zone = 0; zone < 8; ++zone) everyZone.push_back(zoneRequest(zone));
    EXPECT_EQ(received(), everyZone);
    show();
    // The switches page still exists, so the page was kept, while the zone fell back from index 3
    // to 0.
    ASSERT_NE(editor->switchPage, nullptr);
    EXPECT_EQ(editor->switchPage->shownZone, 0);
    EXPECT_EQ(received(), std::vector<Bytes>{zoneRequest(0)});
}

TEST_F(SetupEditThreads, TheInstrumentsZoneArrivesInTheEditBufferAndRedrawsTheZonePage)
{
    // The simulator gets item 2 of the bank while the edit buffer keeps the setup loaded in SetUp,
    // so an imported zone can be told from the old one.
    const auto instrument = factorySetup(*state, 2);
    sim().withMemory([&](SimMemory& m) { m.setupEdit = instrument; });
    ObjMultiClass reference;
    reference.Set_Data(instrument);
    listen();
    auto& setup = *state->qn8.multiEdit;
    juce::MemoryBlock before, want, got;
    {
        // Answers to the requests the set-up sent may still be landing.
        const juce::ScopedLock sl(state->stateLock);
        setup.ExportZONE(0, before);
    }
    reference.ExportZONE(0, want);
    // If both zones held the same bytes, the comparison at the end would pass without any dump
    // having arrived.
    ASSERT_NE(cqstest::bytesOf(before), cqstest::bytesOf(want));

    const int reads = editor->zonePage->reads;
    show();
    // One read may come from show() itself, drawing the buffer as it stood, so a single one does
    // not prove that the dump was drawn. With 1 read before, the wait ends at 3.
    ASSERT_TRUE(pumpUntil([&] { return editor->zonePage->reads >= reads + 2; }));
    {
        const juce::ScopedLock sl(state->stateLock);
        setup.ExportZONE(0, got);
    }
    EXPECT_EQ(cqstest::bytesOf(got), cqstest::bytesOf(want));
    EXPECT_EQ(editor->zonePage->shownZone, 0);
}

TEST_F(SetupEditThreads, AnotherZonesDumpLeavesThePageAlone)
{
    sim().withMemory([&](SimMemory& m) { m.setupEdit = factorySetup(*state, 2); });
    // Four zones, so that indices 2 and 3 used below both exist.
    state->qn8.multiEdit->write_ZONE_COUNT(4);
    listen();
    cqstest::Broadcasts seen(*state->qn8.multiEdit, &state->stateLock);
    show();
    press(*editor->zoneButtons[2]);
    ASSERT_TRUE(importedPart(2));
    // pump() returns the codes heard and forgets them. Zone index 2's import is cleared here, so
    // the next call must give 3 alone.
    seen.pump();
    const int reads = editor->zonePage->reads;
    // Sent from the state and not through the editor, for a zone the page does not show.
    state->SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_ZONE(0, 3));
    ASSERT_TRUE(importedPart(3));
    EXPECT_EQ(seen.pump(), std::vector<int>{3});
    // Checked after the pump, when a redraw caused by the broadcast would already have been
    // counted.
    EXPECT_EQ(editor->zonePage->reads, reads);
}

TEST_F(SetupEditThreads, TheBaseAndFXDumpsRedrawTheCommonAndMultiFXPages)
{
    const auto instrument = factorySetup(*state, 2);
    sim().withMemory([&](SimMemory& m) { m.setupEdit = instrument; });
    ObjMultiClass reference;
    reference.Set_Data(instrument);
    // A setup of as many zones: a Base names another zone count only with
    // the zones of a setup read whole.
    state->qn8.multiEdit->write_ZONE_COUNT(reference.read_ZONE_COUNT());
    listen();
    show();
    received();

    press(pageButton(*editor, SetupPageId::common));
    auto* common = editor->commonPage.get();
    ASSERT_NE(common, nullptr);
    juce::MemoryBlock got, want;
    reference.Get_Base(want);
    // The Base block arrives and the page shows its channels.
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            {
                // The lock covers the copy alone; the page's controls are read after it is
                // released.
                const juce::ScopedLock sl(state->stateLock);
                state->qn8.multiEdit->Get_Base(got);
            }
            // The buffer can match before the page has redrawn, so the wait also covers two
            // controls that show the new values only after a redraw.
            return got == want &&
                   common->control(Setp_Common::auxFxSlot).value == reference.r_MULTI_PAR_VALUE(3, 0, 22) &&
                   common->control(Setp_Common::zb5Slot).value == reference.r_MULTI_PAR_VALUE(3, 0, 24);
        }));
    {
        const juce::ScopedLock sl(state->stateLock);
        EXPECT_EQ(state->qn8.multiEdit->Common().GETNAME(), reference.Common().GETNAME());
    }

    press(pageButton(*editor, SetupPageId::multiFx));
    auto* fx = editor->fxPage.get();
    ASSERT_NE(fx, nullptr);
    // The block to wait for is now the FX block, in the variable that held the Base.
    reference.GetSFX(want);
    // The FX block arrives and the page shows its overrides and zone 1's column.
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            {
                const juce::ScopedLock sl(state->stateLock);
                state->qn8.multiEdit->GetSFX(got);
            }
            return got == want &&
                   fx->control(Setp_FX::aux1Override).value == reference.r_MULTI_PAR_VALUE(27, 0, 0) &&
                   fx->control(Setp_FX::aux1LevelFirst).value == reference.r_MULTI_PAR_VALUE(17, 0, 0) &&
                   fx->control(Setp_FX::aux2Chain).value == reference.r_MULTI_PAR_VALUE(312, 0, 0);
        }));
}

TEST_F(SetupEditThreads, TheArpeggiatorShowsTheInstrumentsZoneOnceItArrives)
{
    const auto instrument = factorySetup(*state, 2);
    sim().withMemory([&](SimMemory& m) { m.setupEdit = instrument; });
    ObjMultiClass reference;
    reference.Set_Data(instrument);
    listen();
    state->qn8.multiEdit->write_ZONE_COUNT(4);
    show();
    press(*editor->zoneButtons[1]);
    // Zone index 1 is in the buffer before the arpeggiator opens, so its page is not opened on the
    // old zone's data.
    ASSERT_TRUE(importedPart(1));
    press(pageButton(*editor, SetupPageId::arp));
    auto& arp = *editor->arpEditor->arpCont;
    const auto& zone = reference.Zone(1);
    auto& beats = arp.control(Arp_Cont::beats);
    auto& low = arp.control(Arp_Cont::keyZoneLow);
    // Only Beats is waited for. The key range and the mode are compared straight afterwards, so
    // they have to be filled in the same pass.
    ASSERT_TRUE(pumpUntil([&] { return beats.value == zone.read_ZONE_Arp_Beats(); }));
    EXPECT_EQ(low.value, zone.read_ZONE_Arp_KeyRangeL());
    EXPECT_EQ(arp.control(Arp_Cont::mode).value, zone.read_ZONE_Arp_Mode());
}
