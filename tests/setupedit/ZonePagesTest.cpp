/*
 * Builds zone pages and single rows over a loaded setup and checks what they show, hide and post.
 * Data runs one way in the reading tests: a field is written into the setup edit buffer, setZone
 * makes the page read it, and the control's value is compared with the zone. In the other
 * direction a control is changed or tapped, settle() follows, and the page's bars, modes or event
 * list are inspected. Because a page takes its values in setZone, the writes have to come before
 * that call.
 */
#include "SetupEditFixtures.h"
#include "base/EventCodes.h"
#include "link/StateTestSupport.h"
#include "setupedit/Multi_Key.h"
#include "setupedit/Multi_Slider.h"
#include "setupedit/Multi_Switch.h"

#include <gtest/gtest.h>

#include <memory>

using namespace setupedittest;

namespace
{
// Gives each test setup 1 in the edit buffer. Fields a test depends on are written by the test
// itself, so its expected numbers don't rest on what that setup holds.
class ZonePagesTest : public statetest::StateTest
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
        // Settling comes before the base teardown, so that what is still waiting is handled while
        // the state exists.
        settle();
        StateTest::TearDown();
    }
    const subObjZone& zoneOf(int z) { return state->qn8.multiEdit->Zone(z); }
    // A field of zone z, written into the setup edit buffer.
    void write(int z, int group, int number, int value)
    {
        // The edit buffer takes the group before the zone, the reverse of this helper's own order.
        state->qn8.multiEdit->w_MULTI_PAR_VALUE(group, z, number, value);
    }

    // Press and release at the same point, so it counts as a tap and not a drag. It settles before
    // returning, so callers can check the outcome at once.
    static void tap(juce::Component& c)
    {
        c.mouseDown(mouseAt(c, 5, 5));
        c.mouseUp(mouseAt(c, 5, 5));
        settle();
    }
};

std::vector<bool> visibility(const ZoneRow& row)
{
    std::vector<bool> v;
    for (auto* c : row.controls) v.push_back(c->isVisible());
    return v;
}

// The expected counterpart of visibility(): only(7, {0}) is one true followed by six false.
// Indices must be below count, as they are not checked.
std::vector<bool> only(int count, std::initializer_list<int> shown)
{
    std::vector<bool> v(static_cast<size_t>(count), false);
    for (int i : shown) v[static_cast<size_t>(i)] = true;
    return v;
}
} // namespace

TEST_F(ZonePagesTest, TheZonePagePlacesItsBarsBetweenTheLimits)
{
    Setp_Zone page(*state);
    EXPECT_EQ(page.keyBar.getPosition(), juce::Point<int>(257, 57));
    EXPECT_EQ(page.velocityBar.getBounds(), juce::Rectangle<int>(722, 146, 32, 216));
    EXPECT_EQ(page.velocityBar.maximum, 127);
    EXPECT_EQ(page.controls.size(), Setp_Zone::slotCount);
    // The negative x makes this control start left of the page's left edge.
    EXPECT_EQ(page.control(Setp_Zone::arpOffOn).getX(), -620);
    EXPECT_EQ(page.control(Setp_Zone::keyLow).dragStep, 4.0f);
    EXPECT_EQ(page.control(Setp_Zone::velocityHigh).dragStep, 3.0f);
}

TEST_F(ZonePagesTest, TheZonePageShowsTheZoneItIsGivenAndSendsToIt)
{
    Setp_Zone page(*state);
    // A reference taken before the writes, so the comparisons below read the zone as the writes
    // left it.
    auto& z = zoneOf(1);
    write(1, 43, 17, 30);
    write(1, 43, 18, 90);
    write(1, 43, 34, 20);
    write(1, 43, 35, 110);
    page.setZone(1);
    EXPECT_EQ(page.shownZone, 1);
    for (auto slot : {Setp_Zone::keyLow, Setp_Zone::keyHigh, Setp_Zone::velocityLow, Setp_Zone::velocityHigh})
        EXPECT_EQ(page.control(slot).value, z.r_MULTI_PAR_VALUE(43, page.control(slot).id));
    EXPECT_EQ(page.control(Setp_Zone::keyLow).value, 30);
    EXPECT_EQ(page.keyBar.low, 30);
    EXPECT_EQ(page.keyBar.high, 90);
    EXPECT_EQ(page.velocityBar.velLow, 20);
    EXPECT_EQ(page.velocityBar.velHigh, 110);

    // Moving to another zone has to readdress the hidden controls too, or a later edit would go to
    // the zone shown before.
    page.setZone(15);
    EXPECT_EQ(page.shownZone, 15);
    for (auto* c : page.controls) EXPECT_EQ(c->address.part, 15) << c->caption;
}

TEST_F(ZonePagesTest, VelocityModeShowsFixedVelocityOrTheScaling)
{
    Setp_Zone page(*state);
    // The same page goes through 1, 0 and 1 again, so that controls hidden by one mode must come
    // back with the other.
    for (int mode : {1, 0, 1})
    {
        write(2, 43, 37, mode);
        page.setZone(2);
        EXPECT_EQ(page.control(Setp_Zone::fixedVelocity).isVisible(), mode != 0);
        for (auto slot : {Setp_Zone::velocityScale, Setp_Zone::velocityOffset, Setp_Zone::velocityCurve})
            EXPECT_EQ(page.control(slot).isVisible(), mode == 0) << mode;
    }
}

// The limit a change pushes aside follows on screen; it posts nothing.
TEST_F(ZonePagesTest, LimitsStayInOrderOnScreen)
{
    // Key limits may meet, velocity limits keep one apart. With keys 40 to 60, a low of 70 pulls
    // the high up to 70, and a low of 60 leaves it at 60. With velocities 10 to 90, a low of 100
    // pushes the high to 101, and a high of 5 pushes the low to 4.
    struct Case
    {
        Setp_Zone::Slot changed;
        int value;
        Setp_Zone::Slot pushed;
        int low, high; // before
        int shown;     // the pushed limit after
    };
    const Case cases[] = {
        {Setp_Zone::keyLow, 70, Setp_Zone::keyHigh, 40, 60, 70},
        {Setp_Zone::keyHigh, 30, Setp_Zone::keyLow, 40, 60, 30},
        {Setp_Zone::keyLow, 60, Setp_Zone::keyHigh, 40, 60, 60},
        {Setp_Zone::velocityLow, 100, Setp_Zone::velocityHigh, 10, 90, 101},
        {Setp_Zone::velocityHigh, 5, Setp_Zone::velocityLow, 10, 90, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        Setp_Zone page(*state);
        const bool keys = c.changed == Setp_Zone::keyLow || c.changed == Setp_Zone::keyHigh;
        auto& low = page.control(keys ? Setp_Zone::keyLow : Setp_Zone::velocityLow);
        auto& high = page.control(keys ? Setp_Zone::keyHigh : Setp_Zone::velocityHigh);
        // ValueChanged puts the starting limits in place; the change under test is the setValue
        // below.
        low.ValueChanged(c.low);
        high.ValueChanged(c.high);
        page.control(c.changed).setValue(c.value, true, true);
        settle();
        EXPECT_EQ(page.control(c.pushed).value, c.shown);
        EXPECT_TRUE(page.control(c.pushed).eventQueue.isEmpty());
        if (keys)
        {
            EXPECT_EQ(page.keyBar.low, low.value);
            EXPECT_EQ(page.keyBar.high, high.value);
        }
        else
        {
            EXPECT_EQ(page.velocityBar.velLow, low.value);
            EXPECT_EQ(page.velocityBar.velHigh, high.value);
        }
    }
}

TEST_F(ZonePagesTest, ProgramAssignAsksForValueEntry)
{
    Setp_Zone page(*state);
    tap(page.control(Setp_Zone::programAssign));
    ASSERT_EQ(page.events.size(), 1);
    EXPECT_EQ(EventCode(page.events[0]), EventCodes::valueEntry);
    // Slots double as indices into the page's controls, which is how AskingControl gets from the
    // stored index back to the control.
    EXPECT_EQ(page.askingIndex, Setp_Zone::programAssign);
    EXPECT_EQ(page.AskingControl(), &page.control(Setp_Zone::programAssign));
}

TEST_F(ZonePagesTest, ModeDecidesWhichControlsARowShows)
{
    struct Case
    {
        const char* kind;
        // A factory and not a row, so that each case starts with a fresh one.
        std::function<std::unique_ptr<ZoneRow>()> make;
        int mode;
        std::vector<bool> shown;
    };
    auto slider = [&] { return std::make_unique<Multi_Slider>(*state, "Pitch Up", 0); };
    auto sw = [&] { return std::make_unique<Multi_Switch>(*state, "Switch 1", 8); };
    auto key = [&] { return std::make_unique<Multi_Key>(*state, "Key 1", 18); };
    // Switch rows keep controls 0 and 1 in every mode, then add 2 to 6 in mode 0 or 7 to 15 in
    // mode 1. Key rows also share 2 and 3 between modes 0 and 1, adding 4 to 8 or 9 to 17.
    const Case cases[] = {
        {"slider", slider, -1, only(7, {0})},
        {"slider", slider, 0, only(7, {0, 1, 2, 3, 4, 5, 6})},
        {"switch", sw, -1, only(16, {0, 1})},
        {"switch", sw, 0, only(16, {0, 1, 2, 3, 4, 5, 6})},
        {"switch", sw, 1, only(16, {0, 1, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
        {"key", key, -1, only(18, {0, 1})},
        {"key", key, 0, only(18, {0, 1, 2, 3, 4, 5, 6, 7, 8})},
        {"key", key, 1, only(18, {0, 1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 17})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " mode " << c.mode);
        auto row = c.make();
        EXPECT_EQ(row->rowMode, -1);
        row->SetMode(c.mode);
        EXPECT_EQ(visibility(*row), c.shown);
        row->SetMode(7); // no such Mode: nothing changes
        EXPECT_EQ(visibility(*row), c.shown);
    }
}

TEST_F(ZonePagesTest, ARowReadsItsModeAndFieldsFromTheZone)
{
    auto& z = zoneOf(3);
    // Field numbers are the controller number times 100 plus the field: 607 is the mode of
    // controller 6 and 614 the field that control 12 shows. Mode 1 is the one in which a switch
    // row shows that control.
    write(3, 39, 6 * 100 + 7, 1);
    write(3, 39, 6 * 100 + 14, 64);
    Setp_PedalSW page(*state);
    page.setZone(3);
    auto& row = *page.rows[2];
    ASSERT_EQ(row.rowCaption, "Pedal SW 2a");
    EXPECT_EQ(row.rowMode, 1);
    EXPECT_EQ(row.controls[12]->caption, "Key 5");
    EXPECT_EQ(row.controls[12]->address.param, 25);
    EXPECT_EQ(row.controls[12]->value, z.r_MULTI_PAR_VALUE(39, 614));
    EXPECT_EQ(row.controls[12]->address.part, 3);
}

// A key trigger's "Key" and "Do" show what the zone holds for them.
TEST_F(ZonePagesTest, KeyTriggerShowsItsTriggerKeyAndDo)
{
    auto& z = zoneOf(1);
    for (int key : {60, 0})
        for (int doValue : {1, 0})
        {
            write(1, 111, 20 * 100 + 8, key);
            write(1, 111, 20 * 100 + 9, doValue);
            // A new page for each pair, so a value of 0 can't be mistaken for one left from the
            // pair before.
            Setp_KeyTrig page(*state);
            page.setZone(1);
            auto& row = *page.rows[2];
            ASSERT_EQ(row.controllerNumber, 20);
            EXPECT_EQ(row.controls[3]->caption, "Key");
            EXPECT_EQ(row.controls[3]->value, key);
            EXPECT_EQ(row.controls[2]->caption, "Do");
            EXPECT_EQ(row.controls[2]->value, doValue);
            EXPECT_EQ(z.read_ZONE_Switch_Trigger(20), key);
            EXPECT_EQ(z.read_ZONE_Switch_Do(20), doValue);
        }
}

TEST_F(ZonePagesTest, TheStripScrollsTheRowsAndSnapsToWholeRowsOnRelease)
{
    struct Case
    {
        int position, moving, released;
    };
    // Rows are 76 high and a release goes to the nearest row top, an exact half going down: 38
    // gives 0 but 39 gives 76, and 114, one and a half rows, gives 76. 120 is past that half and
    // gives 152.
    const Case cases[] = {{120, 120, 152}, {114, 114, 76},  {38, 38, 0},    {39, 39, 76},
                          {340, 340, 304}, {418, 418, 380}, {440, 440, 456}};
    Setp_KeyTrig page(*state);
    page.SetPosition(1.0f, 110, 160, 840, 500);
    EXPECT_EQ(page.rows[0]->getBounds(), juce::Rectangle<int>(0, 0, 780, 76));
    EXPECT_EQ(page.scrollStrip->getBounds(), juce::Rectangle<int>(795, 10, 44, 436));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.position);
        auto& strip = *page.scrollStrip;
        strip.position = c.position;
        // State 7 is the strip being moved, where the rows follow it exactly; state 6 is the
        // release, where they snap. The callback is called directly, so no settling is needed.
        strip.state = 7;
        page.changeListenerCallback(&strip);
        EXPECT_EQ(page.controlTop, c.moving);
        strip.state = 6;
        page.changeListenerCallback(&strip);
        EXPECT_EQ(page.controlTop, c.released);
        EXPECT_EQ(page.rows[11]->getY(), 76 * 11 - c.released);
    }
}

TEST_F(ZonePagesTest, ARowsValueEntryRequestNamesRowAndControl)
{
    Setp_Sliders page(*state);
    page.SetPosition(1.0f, 110, 160, 840, 500);
    // In mode -1 a slider row shows just control 0; mode 0 brings out control 6, tapped below.
    page.rows[2]->SetMode(0);
    auto& exit = *page.rows[2]->controls[6];
    ASSERT_EQ(exit.caption, "Exit Value");
    tap(exit);
    ASSERT_EQ(page.events.size(), 1);
    EXPECT_EQ(EventCode(page.events[0]), EventCodes::valueEntry);
    EXPECT_EQ(page.askingRow, 2);
    EXPECT_EQ(page.askingIndex, 6);
    EXPECT_EQ(page.AskingControl(), &exit);
}

TEST_F(ZonePagesTest, TappingModeShowsTheRowsOtherControls)
{
    Setp_Wheel page(*state);
    auto& row = *page.rows[0];
    // The control's value and the row's mode both start at -1, whatever the loaded setup holds, so
    // the tap is a step from -1 to 0.
    row.controls[0]->ValueChanged(-1);
    row.SetMode(-1);
    tap(*row.controls[0]);
    EXPECT_EQ(row.controls[0]->value, 0);
    EXPECT_EQ(row.rowMode, 0);
    EXPECT_EQ(visibility(row), only(7, {0, 1, 2, 3, 4, 5, 6}));
    // A mode change is handled inside the row and asks the page for no value entry.
    EXPECT_TRUE(page.events.isEmpty());
}
