/*
 * Tests the setup pages singly, without the editor around them. In one direction a test writes
 * parameters into the edit buffer, lets the page read them and checks the values, captions and
 * visibility of its controls. In the other it sets or taps a control, runs the messages with
 * settle(), and checks what the page changed by itself and what it passed up in its events. No
 * dump arrives to refresh a page, so a test that changes the buffer afterwards has to make the
 * page read again.
 */
#include "SetupEditFixtures.h"
#include "base/EventCodes.h"
#include "base/ImageBytes.h"
#include "link/StateTestSupport.h"
#include "setupedit/SetupEdit.h"
#include "widgets/TextProbe.h"

#include <gtest/gtest.h>

#include <memory>

// The Common, Multi FX, Mix, riff and drum-pad pages on a central state
// without ports: what they read back from the setup edit buffer, what they
// show and hide, and the requests they pass up.
using namespace setupedittest;

namespace
{
// Loads a setup, so that the pages have zones to read. The pages are locals of the tests and are
// gone before TearDown settles and the base class removes the state.
class SetupPagesTest : public statetest::StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        juce::MemoryBlock unused;
        state->EDIT_Setup_Load(1, unused);
    }
    void TearDown() override
    {
        settle();
        StateTest::TearDown();
    }

    ObjMultiClass& setup() { return *state->qn8.multiEdit; }

    // Zone 1's tempo word: hundredths of a beat per minute, below 2000 an external clock.
    void setTempoWord(int word)
    {
        // Writes the two bytes straight into the zone's image, at offset 16 of its arpeggiator
        // block, so a test can set any word, including those below 2000.
        setup().ChangeZone(0, [word](subObjZone& z)
                           { ImageBytes::put16(z.image.imageBytes, z.arpStart + 16, word); });
    }

    // A tap on a control, as the user gives it.
    static void tap(VlmCont& c)
    {
        c.mouseDown(mouseAt(c, 5, 20));
        c.mouseUp(mouseAt(c, 5, 20));
        // The page hears of the tap through a change message, so it has reacted only once this
        // returns.
        settle();
    }
};
} // namespace

TEST_F(SetupPagesTest, CommonShowsTheTempoByTheClockSource)
{
    struct Case
    {
        int word, clock, tempo, fraction;
        bool tempoShown;
    };
    // The word splits at the hundreds: 12050 gives tempo 120 and fraction 50. 1999 and 2000 lie on
    // either side of the limit, and the fraction of an external clock is still read back, as 99,
    // though it is hidden.
    const Case cases[] = {
        {1999, 1, 20, 99, false}, // Tempo clamps the 19 it is given
        {2000, 0, 20, 0, true},
        {12050, 0, 120, 50, true},
        {0, 1, 20, 0, false},
    };
    // One page serves all cases, so the tempo boxes have to go both ways: hidden at 1999, shown
    // from 2000, hidden again at 0.
    Setp_Common page(*state);
    page.SetPosition(1.0f, 110, 160, 840, 500);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        setTempoWord(c.word);
        page.DisplayCommon();
        EXPECT_EQ(page.control(Setp_Common::clockSlot).value, c.clock);
        EXPECT_EQ(page.control(Setp_Common::clockSlot).ValCap(), c.clock ? "External" : "Internal");
        EXPECT_EQ(page.control(Setp_Common::tempoSlot).value, c.tempo);
        EXPECT_EQ(page.control(Setp_Common::fractionSlot).value, c.fraction);
        EXPECT_EQ(page.control(Setp_Common::tempoSlot).isVisible(), c.tempoShown);
        EXPECT_EQ(page.control(Setp_Common::fractionSlot).isVisible(), c.tempoShown);
    }
}

TEST_F(SetupPagesTest, CommonReadsTheBaseChannelsAndMutesAndAClickOnItsBackgroundReadsAgain)
{
    Setp_Common page(*state);
    page.SetPosition(1.0f, 110, 160, 840, 500);
    // Channels are stored from 0 and captioned from 1, so this 6 reads back as 6 and is shown as
    // Channel 7.
    setup().w_MULTI_PAR_VALUE(3, 0, 22, 6);
    setup().w_MULTI_PAR_VALUE(3, 0, 24, 13);
    setup().w_MULTI_PAR_VALUE(3, 0, 16, 1);
    setTempoWord(9000);
    page.DisplayCommon();
    EXPECT_EQ(page.control(Setp_Common::auxFxSlot).value, 6);
    EXPECT_EQ(page.control(Setp_Common::auxFxSlot).ValCap(), "Channel 7");
    EXPECT_EQ(page.control(Setp_Common::zb5Slot).value, 13);
    // Mutes is read back but never shown.
    EXPECT_EQ(page.control(Setp_Common::mutesSlot).value, 1);
    EXPECT_FALSE(page.control(Setp_Common::mutesSlot).isVisible());

    // Zone 1's dump came in without the page being told: a click on the page reads it.
    setTempoWord(13325);
    // 13325 splits into 133 and 25. There is no settle() before the checks, so the page has to
    // read within the click itself.
    page.mouseDown(mouseAt(page, 700, 400));
    EXPECT_EQ(page.control(Setp_Common::tempoSlot).value, 133);
    EXPECT_EQ(page.control(Setp_Common::fractionSlot).value, 25);
}

TEST_F(SetupPagesTest, CommonClockSourceHidesTheTempoAtOnceAndPassesOnlyValueEntryUp)
{
    Setp_Common page(*state);
    ChangeRecorder heard;
    page.addChangeListener(&heard);
    setTempoWord(12000);
    page.DisplayCommon();
    auto& clock = page.control(Setp_Common::clockSlot);
    // The word 12000 started the page on the internal clock. Nothing is read from the buffer again
    // here: the control's own change message makes the page hide the two boxes.
    clock.setValue(1, true, true);
    settle();
    EXPECT_FALSE(page.control(Setp_Common::tempoSlot).isVisible());
    EXPECT_FALSE(page.control(Setp_Common::fractionSlot).isVisible());
    // A plain change is dealt with on the page, so its listeners hear nothing.
    EXPECT_TRUE(heard.sources.empty());
    clock.setValue(0, true, true);
    settle();
    EXPECT_TRUE(page.control(Setp_Common::tempoSlot).isVisible());

    // A double click on Fraction asks for value entry on it.
    auto& fraction = page.control(Setp_Common::fractionSlot);
    fraction.mouseDoubleClick(mouseAt(fraction, 5, 5));
    settle();
    ASSERT_EQ(page.events.size(), 1);
    EXPECT_EQ(EventCode(page.events[0]), EventCodes::valueEntry);
    EXPECT_EQ(page.AskingControl(), &fraction);
    // The one broadcast is the value-entry request; the two clock changes before it added none.
    EXPECT_EQ(heard.sources.size(), 1u);
}

TEST_F(SetupPagesTest, MultiFXShowsTheColumnsOfTheSetupsZonesTenAtATime)
{
    struct Case
    {
        int zones;
        bool turnButton;
    };
    for (const auto& c : {Case{4, false}, Case{10, false}, Case{16, true}})
    {
        SCOPED_TRACE(c.zones);
        // The count is written before the page is built. No read is called afterwards, so the page
        // has to take the number of columns while it is constructed or positioned.
        setup().write_ZONE_COUNT(c.zones);
        Setp_FX page(*state);
        page.SetPosition(1.0f, 110, 160, 840, 500);
        // The allocation box stands for its column. The level and route boxes of the same zone
        // must agree with it, so a column shown in part fails here.
        auto shownColumns = [&]
        {
            std::vector<int> shown;
            for (int j = 0; j < Setp_FX::zones; ++j)
            {
                const bool all = page.control(Setp_FX::allocFirst + j).isVisible();
                for (const int first : {Setp_FX::aux1LevelFirst, Setp_FX::aux1RouteFirst,
                                        Setp_FX::aux2LevelFirst, Setp_FX::aux2RouteFirst})
                    EXPECT_EQ(page.control(first + j).isVisible(), all) << j;
                if (all) shown.push_back(j);
            }
            return shown;
        };
        std::vector<int> first;
        // Four zones give columns 0 to 3, while ten and sixteen both give 0 to 9. Only sixteen
        // leaves zones over for the turn button.
        for (int j = 0; j < std::min(c.zones, 10); ++j) first.push_back(j);
        EXPECT_EQ(shownColumns(), first);
        EXPECT_EQ(page.moreZones.isVisible(), c.turnButton);
        // All ten column positions are checked, including those hidden when the setup has four
        // zones.
        for (int j = 0; j < 10; ++j)
            EXPECT_TRUE(
                page.getLocalBounds().contains(page.control(Setp_FX::aux2RouteFirst + j).getBounds()));
        if (!c.turnButton) continue;
        press(page.moreZones);
        EXPECT_EQ(shownColumns(), (std::vector<int>{10, 11, 12, 13, 14, 15}));
        // The second ten use the same places as the first: zone index 15 stands in column 5, at 50
        // + 80 * 5 = 450.
        EXPECT_EQ(page.control(Setp_FX::allocFirst + 15).getX(), 50 + 80 * 5);
        // A second press turns back to the first ten.
        press(page.moreZones);
        EXPECT_EQ(shownColumns(), first);
    }
}

TEST_F(SetupPagesTest, MultiFXReadsTheOverridesAndTheSetupsZonesOnly)
{
    const int count = setup().read_ZONE_COUNT();
    // The test needs at least one zone to read and at least one box beyond the last zone.
    ASSERT_GT(count, 0);
    ASSERT_LT(count, 16);
    setup().w_MULTI_PAR_VALUE(27, 0, 0, 1);
    // 321 does not fit in one byte; cut to its low byte it would come back as 65.
    setup().w_MULTI_PAR_VALUE(272, 0, 0, 321);
    setup().w_MULTI_PAR_VALUE(271, 0, 0, 9);
    setup().w_MULTI_PAR_VALUE(31, 0, 0, 0);
    // All sixteen zones are written, also those past the setup's count, so a page that read too
    // far would pick up a value. Levels start at 10 for AUX 1 and at 40 for AUX 2, so a mix-up of
    // rows or columns shows as a wrong number.
    for (int j = 0; j < 16; ++j)
    {
        setup().ChangeCommon([j](subObjMltCommon& c) { c.write_FX_Allocation(j, j % 3); });
        setup().w_MULTI_PAR_VALUE(17, 0, j, 10 + j);
        setup().w_MULTI_PAR_VALUE(23, 0, j, 40 + j);
    }
    Setp_FX page(*state);
    // Puts a mark in the first box past the setup's zones. It has to outlast the read below; if
    // that zone were read, the box would hold 10 + count.
    page.control(Setp_FX::aux1LevelFirst + count).ValueChanged(-1);
    page.DisplayFXPar();
    EXPECT_EQ(page.control(Setp_FX::aux1Override).value, 1);
    EXPECT_EQ(page.control(Setp_FX::aux1Chain).value, 321);
    EXPECT_EQ(page.control(Setp_FX::aux1Mod).value, 9);
    // AUX 1's override is on and shows its chain and modulation, while AUX 2's is off and hides
    // its pair.
    EXPECT_TRUE(page.control(Setp_FX::aux1Chain).isVisible());
    EXPECT_TRUE(page.control(Setp_FX::aux1Mod).isVisible());
    EXPECT_FALSE(page.control(Setp_FX::aux2Chain).isVisible());
    EXPECT_FALSE(page.control(Setp_FX::aux2Mod).isVisible());
    for (int j = 0; j < count; ++j)
    {
        EXPECT_EQ(page.control(Setp_FX::allocFirst + j).value, j % 3) << j;
        EXPECT_EQ(page.control(Setp_FX::aux1LevelFirst + j).value, 10 + j) << j;
        EXPECT_EQ(page.control(Setp_FX::aux2LevelFirst + j).value, 40 + j) << j;
    }
    // A zone the setup lacks is not read.
    EXPECT_EQ(page.control(Setp_FX::aux1LevelFirst + count).value, -1);

    // Switching AUX 2's override on shows its chain and modulation without a dump.
    page.control(Setp_FX::aux2Override).setValue(1, true, true);
    settle();
    EXPECT_TRUE(page.control(Setp_FX::aux2Chain).isVisible());
    EXPECT_TRUE(page.control(Setp_FX::aux2Mod).isVisible());
    page.control(Setp_FX::aux1Override).setValue(0, true, true);
    settle();
    EXPECT_FALSE(page.control(Setp_FX::aux1Chain).isVisible());

    // A tap on AUX 2's chain asks for value entry on it.
    tap(page.control(Setp_FX::aux2Chain));
    ASSERT_EQ(page.events.size(), 1);
    EXPECT_EQ(EventCode(page.events[0]), EventCodes::valueEntry);
    EXPECT_EQ(page.AskingControl(), &page.control(Setp_FX::aux2Chain));
}

TEST_F(SetupPagesTest, MixStripsShowZonesOneToFourAndGoQuietForZonesTheSetupLacks)
{
    // The loop below writes to one zone per strip before the count is cut, so the setup must have
    // that many.
    ASSERT_GE(setup().read_ZONE_COUNT(), Setp_Mix::strips);
    for (int j = 0; j < Setp_Mix::strips; ++j)
    {
        // Transpose runs from -5 to -2 and volume from 60 to 63, so a strip that read another zone
        // would show it.
        setup().w_MULTI_PAR_VALUE(43, j, 21, j - 5);
        setup().w_MULTI_PAR_VALUE(43, j, 26, 60 + j);
    }
    // Leaves zones for strips 0 and 1 only. The others keep their address but are hidden.
    setup().write_ZONE_COUNT(2);
    Setp_Mix page(*state);
    page.setZones();
    for (int j = 0; j < Setp_Mix::strips; ++j)
        for (int k = 0; k < Setp_Mix::perStrip; ++k)
        {
            SCOPED_TRACE(testing::Message() << "strip " << j << " control " << k);
            auto& c = page.control(j, k);
            EXPECT_EQ(c.address.part, j);
            EXPECT_EQ(c.isVisible(), j < 2);
        }
    EXPECT_EQ(page.control(0, Setp_Mix::transposeSlot).value, -5);
    EXPECT_EQ(page.control(1, Setp_Mix::transposeSlot).value, -4);
    EXPECT_EQ(page.control(1, Setp_Mix::volumeSlot).value, 61);
    EXPECT_EQ(page.control(1, Setp_Mix::transposeSlot).ValCap(), "-4 ST");

    // A setup of more zones brings the strips back.
    setup().write_ZONE_COUNT(6);
    page.setZones();
    EXPECT_TRUE(page.control(3, Setp_Mix::panSlot).isVisible());
    EXPECT_EQ(page.control(3, Setp_Mix::volumeSlot).value, 63);

    // A tap on strip 2's program asks for value entry: slot 6.
    page.SetPosition(1.0f, 110, 160, 840, 500);
    tap(page.control(1, Setp_Mix::programSlot));
    ASSERT_EQ(page.events.size(), 1);
    EXPECT_EQ(EventCode(page.events[0]), EventCodes::valueEntry);
    EXPECT_EQ(page.AskingControl(), page.controls[6]);
}

TEST_F(SetupPagesTest, RiffShowsItsControlsWhileActiveAndReadsByItsFullIds)
{
    const int zone = 1;
    ASSERT_GT(setup().read_ZONE_COUNT(), zone);
    // Switches the riff off, so the page starts with most of its controls hidden.
    setup().w_MULTI_PAR_VALUE(35, zone, 257, 0);
    setup().w_MULTI_PAR_VALUE(35, zone, 290, 640);
    setup().w_MULTI_PAR_VALUE(35, zone, 291, -1200);
    setup().w_MULTI_PAR_VALUE(35, zone, 266, 40);
    setup().w_MULTI_PAR_VALUE(35, zone, 267, 70);
    setup().w_MULTI_PAR_VALUE(35, zone, 276, -1);
    Setp_Riff page(*state);
    page.setZone(zone);
    auto visible = [&]
    {
        // Gathers the slots in rising order, so the result can be compared with a plain list.
        std::vector<int> shown;
        for (int s = 0; s < Setp_Riff::slots; ++s)
            if (page.control(s).isVisible()) shown.push_back(s);
        return shown;
    };
    EXPECT_EQ(visible(), (std::vector<int>{Setp_Riff::active, Setp_Riff::song}));
    EXPECT_FALSE(page.triggerBar.isVisible());
    // Numbers above 255 are read with the whole id, not the control's low byte.
    EXPECT_EQ(page.control(Setp_Riff::duration).value, 640);
    EXPECT_EQ(page.control(Setp_Riff::tickOffset).value, -1200);
    // The bar takes both ends from the buffer even while it is hidden.
    EXPECT_EQ(page.triggerBar.low, 40);
    EXPECT_EQ(page.triggerBar.high, 70);
    // The zone goes into the address of each control, hidden ones included, so that they are right
    // when Active shows them.
    for (auto* c : page.controls) EXPECT_EQ(c->address.part, zone);

    // Active on: everything but Tempo, whose source is not the riff's own tempo.
    page.control(Setp_Riff::active).setValue(1, true, true);
    settle();
    EXPECT_EQ(visible().size(), static_cast<size_t>(Setp_Riff::slots - 1));
    EXPECT_FALSE(page.control(Setp_Riff::tempo).isVisible());
    EXPECT_TRUE(page.rootBar.isVisible());
    // With the riff's own tempo as the source, the one slot still missing appears.
    page.control(Setp_Riff::tempoSource).setValue(Setp_Riff::ownTempo, true, true);
    settle();
    EXPECT_TRUE(page.control(Setp_Riff::tempo).isVisible());
}

// An active riff's switches, on the page where the editor lays it out: each
// caption reads whole beside its lamp, and nothing on the page is cut.
TEST_F(SetupPagesTest, RiffSwitchCaptionsReadWholeBesideTheirLamps)
{
    // Set before setZone reads the zone, so the page comes up with the riff active.
    setup().w_MULTI_PAR_VALUE(35, 0, 257, 1);
    Setp_Riff page(*state);
    // Uses the editor's own page rectangle, because whether a caption fits depends on the size it
    // is given.
    page.SetPosition(1.0f, SetupEdit::pageX, SetupEdit::pageY, SetupEdit::pageWidth, SetupEdit::pageHeight);
    page.setZone(0);
    // On an inactive riff the switches would be hidden and there would be no captions to probe.
    ASSERT_EQ(page.control(Setp_Riff::active).value, 1);
    const TextProbe probe(page);
    for (const int slot : {Setp_Riff::recChannel, Setp_Riff::transpose, Setp_Riff::condRel, Setp_Riff::local})
    {
        const auto& control = page.control(slot);
        SCOPED_TRACE(control.caption);
        ASSERT_TRUE(control.isVisible());
        EXPECT_TRUE(probe.ShowsWhole(control.caption));
        const auto ink = probe.Find(control.caption);
        // Find may come back empty, so this has to hold before the rectangle is dereferenced.
        ASSERT_TRUE(ink.has_value());
        // Being drawn whole is not enough: the text must also lie inside its own control and not
        // run over a neighbour.
        EXPECT_TRUE(control.getBounds().toFloat().contains(*ink)) << ink->toString();
    }
    // Covers the text of the whole page, not just the four switches in the list.
    EXPECT_TRUE(probe.Cut().empty());
}

TEST_F(SetupPagesTest, RiffKeepsItsKeyPairsInOrder)
{
    Setp_Riff page(*state);
    page.setZone(0);
    auto& low = page.control(Setp_Riff::triggerLow);
    auto& high = page.control(Setp_Riff::triggerHigh);
    // Setting Low to 50 and then High to 60 gives the pair 50 to 60 whatever the two held before.
    low.setValue(50, true, true);
    high.setValue(60, true, true);
    settle();
    // Low pushed above High takes High with it.
    low.setValue(72, true, true);
    settle();
    EXPECT_EQ(high.value, 72);
    EXPECT_EQ(page.triggerBar.low, 72);
    EXPECT_EQ(page.triggerBar.high, 72);
    // High pulled below Low takes Low with it.
    auto& rLow = page.control(Setp_Riff::releaseLow);
    auto& rHigh = page.control(Setp_Riff::releaseHigh);
    rLow.setValue(30, true, true);
    rHigh.setValue(31, true, true);
    settle();
    // From the pair 30 to 31, High drops to 20 and Low has to come down with it.
    rHigh.setValue(20, true, true);
    settle();
    EXPECT_EQ(rLow.value, 20);
    EXPECT_EQ(page.releaseBar.low, 20);
    // The root bar follows Root Note.
    page.control(Setp_Riff::rootNote).setValue(64, true, true);
    settle();
    EXPECT_EQ(page.rootBar.low, 64);
}

TEST_F(SetupPagesTest, DrumPadSelectorsKeepTheirValuesAcrossZonesAndAddressNothing)
{
    Setp_DrumPads page(*state);
    page.SetPosition(1.0f, 110, 160, 840, 500);
    for (int k = 0; k < Setp_DrumPads::pads; ++k)
    {
        auto& s = page.selector(k);
        EXPECT_EQ(s.address.domain, 0);
        // The id keeps the low byte only: 4000 becomes 160 for the first pad, and 4100 wraps to 4
        // for pad index 5.
        EXPECT_EQ(s.id, (4000 + 20 * k) & 0xFF);
        // The selectors stand in one column, 49 apart and 38 high, which leaves 11 between them.
        // Pad index 2 starts at 34 + 98 = 132.
        EXPECT_EQ(s.getBounds(), juce::Rectangle<int>(5, 34 + 49 * k, 100, 38));
        EXPECT_TRUE(s.isVisible());
    }
    // Changes one selector, so that its neighbours can be seen to keep their own value.
    page.selector(2).setValue(3, true, true);
    EXPECT_EQ(page.selector(2).ValCap(), "SEC.");
    EXPECT_EQ(page.selector(0).ValCap(), "MAIN");
    // The new zone goes into the selectors' addresses, checked on index 5, but must leave the 3
    // set on index 2.
    page.setZone(6);
    EXPECT_EQ(page.selector(2).value, 3);
    EXPECT_EQ(page.selector(5).address.part, 6);

    page.selector(4).mouseDoubleClick(mouseAt(page.selector(4), 5, 5));
    settle();
    ASSERT_EQ(page.events.size(), 1);
    EXPECT_EQ(EventCode(page.events[0]), EventCodes::valueEntry);
    // The request names the selector that was double-clicked, not index 2, which was changed
    // earlier.
    EXPECT_EQ(page.AskingControl(), &page.selector(4));
}
