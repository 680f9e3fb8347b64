#include "ArpFixtures.h"

using namespace arptest;
using A = Arp_Cont;

namespace
{
// The panel inside its parent on a state without ports.
class ArpPanel : public statetest::StateTest
{
protected:
    ArpParent& open(int source, int index)
    {
        parent = std::make_unique<ArpParent>(*state, source, index);
        return *parent;
    }
    void TearDown() override
    {
        parent.reset();
        StateTest::TearDown();
    }
    Arp_Cont& panel() const { return parent->panel(); }
    VlmCont& control(int id) const { return panel().control(id); }
    void arrange(const juce::MemoryBlock& b)
    {
        auto copy = b;
        panel().Arrange_Arp(copy);
    }

    std::unique_ptr<ArpParent> parent;
};

struct Address
{
    int id;
    int minimum, maximum, parDesCode;
    int block, param; // program context; the zone's block is 5 unless given
    int zoneBlock, zoneParam;
    juce::Rectangle<int> program, zone;
    int type;
};

const Address addresses[] = {
    {A::beats, 1, 384, 504, 6, 8, 5, 8, {700, 66, 110, 40}, {700, 66, 110, 40}, VlmValueBox},
    {A::duration, 1, 100, 509, 6, 9, 5, 9, {162, 226, 60, 40}, {162, 226, 60, 40}, VlmValueBox},
    {A::durationMode, 0, 1, 507, 6, 26, 5, 26, {40, 226, 110, 40}, {40, 226, 110, 40}, VlmValueBox},
    {A::durationPattern, -1, 100, 513, 6, 27, 5, 27, {162, 226, 130, 40}, {162, 226, 130, 40}, VlmValueBox},
    {A::keyZoneHigh, 0, 127, 518, 6, 1, 5, 1, {605, 82, 60, 40}, {605, 82, 60, 40}, VlmTouchBox},
    {A::keyZoneLow, 0, 127, 518, 6, 0, 5, 0, {40, 82, 60, 40}, {40, 82, 60, 40}, VlmTouchBox},
    {A::latch, 0, 9, 501, 6, 3, 5, 3, {700, 16, 110, 40}, {700, 16, 110, 40}, VlmValueBox},
    {A::limitOption, 0, 6, 506, 6, 16, 5, 16, {840, 16, 110, 40}, {840, 16, 110, 40}, VlmValueBox},
    {A::mode, -1, 1, 505, 6, 28, 5, 28, {360, 16, 110, 40}, {360, 16, 110, 40}, VlmValueBox},
    {A::numberSteps, 1, 48, 0, 6, 33, 5, 33, {700, 66, 110, 40}, {700, 66, 110, 40}, VlmValueBox},
    {A::playOrder, 0, 8, 502, 6, 4, 5, 4, {460, 226, 110, 40}, {460, 226, 110, 40}, VlmValueBox},
    {A::amount, -88, 88, 512, 6, 14, 5, 14, {162, 126, 60, 40}, {162, 126, 60, 40}, VlmValueBox},
    {A::shiftLimit, 0, 60, 0, 6, 15, 5, 15, {460, 176, 110, 40}, {460, 176, 110, 40}, VlmValueBox},
    {A::shiftMode, 0, 1, 508, 6, 18, 5, 18, {40, 126, 110, 40}, {40, 126, 110, 40}, VlmValueBox},
    {A::shiftPattern, 0, 2560, 2400, 6, 29, 5, 29, {162, 126, 130, 40}, {162, 126, 130, 40}, VlmValueBox},
    {A::arpState, 0, 1, 500, 6, 2, 5, 2, {74, 3, 80, 40}, {74, 3, 80, 40}, VlmLedRow},
    {A::tempo, 19, 320, 515, 6, 24, 5, 24, {490, 16, 110, 40}, {460, -984, 110, 40}, VlmValueBox},
    {A::fraction, 0, 99, 516, 6, 25, 5, 25, {600, 16, 70, 40}, {-540, 16, 110, 40}, VlmValueBox},
    {A::velocity, 0, 23, 511, 6, 11, 5, 11, {40, 176, 110, 40}, {40, 176, 110, 40}, VlmValueBox},
    {A::fixedVelocity, 1, 127, 0, 6, 12, 5, 12, {162, 176, 110, 40}, {162, 176, 110, 40}, VlmValueBox},
    {A::velocityPattern, 0, 2560, 2500, 6, 7, 5, 7, {162, 176, 130, 40}, {162, 176, 130, 40}, VlmValueBox},
    {A::arpPreset, 1, 2047, 2900, 10, 2, 0, 37, {}, {}, 0},
    {A::syncType, 0, 2, 519, 6, 19, 5, 19, {-500, 16, 110, 40}, {540, 16, 110, 40}, VlmValueBox},
};

struct PanelContext
{
    int source, index;
};
} // namespace

// Every control carries the context's address with its own param, set when
// the panel is built; the places differ only for Tempo, Fraction and Sync Type.
TEST_F(ArpPanel, ControlsCarryTheAddressOfTheContextTheyWereBuiltIn)
{
    for (const auto context : {PanelContext{programSource, 5}, PanelContext{zoneSource, 11}})
    {
        SCOPED_TRACE(context.source);
        const bool zone = context.source == zoneSource;
        open(context.source, context.index);
        // A context written later changes no address.
        state->arpSource = 0;
        state->arpIndex = 3;
        for (const auto& a : addresses)
        {
            SCOPED_TRACE(a.id);
            const auto& c = control(a.id);
            EXPECT_EQ(c.id, a.id);
            EXPECT_EQ(c.minimum, a.minimum);
            EXPECT_EQ(c.maximum, a.maximum);
            EXPECT_EQ(c.parDesCode, a.parDesCode);
            EXPECT_EQ(c.address.domain, zone ? 5 : 1);
            EXPECT_EQ(c.group, A::arpGroup);
            EXPECT_EQ(c.address.channel, zone ? 0 : context.index);
            EXPECT_EQ(c.address.part, zone ? context.index : 0);
            EXPECT_EQ(c.address.block, zone ? a.zoneBlock : a.block);
            EXPECT_EQ(c.address.item, 0);
            EXPECT_EQ(c.address.param, zone ? a.zoneParam : a.param);
            EXPECT_EQ(c.getBounds(), zone ? a.zone : a.program);
            if (a.id != A::arpPreset)
            {
                EXPECT_EQ(c.type, a.type);
            }
            EXPECT_EQ(c.noCaption, a.id == A::keyZoneLow || a.id == A::keyZoneHigh);
            EXPECT_EQ(c.displayOnly, zone && (a.id == A::mode || a.id == A::numberSteps));
        }
        const auto& field = panel().presetField;
        EXPECT_EQ(field.id, A::presetFieldId);
        EXPECT_EQ(field.caption, "Arp Preset");
        EXPECT_EQ(field.type, VlmObjLabel);
        EXPECT_EQ(field.getBounds(), juce::Rectangle<int>(160, 33, 170, 38));
        EXPECT_EQ(field.parDesCode, 2900);
        EXPECT_EQ(field.address.domain, zone ? 5 : 1);
        EXPECT_EQ(field.address.block, 0);
        EXPECT_EQ(field.address.param, 14);
        EXPECT_EQ(panel().keyRange.getBounds(), juce::Rectangle<int>(100, 82, 505, 35));
        EXPECT_EQ(panel().closeButton.getBounds(),
                  juce::Rectangle<int>(areaWidth - 67, areaHeight - 46, 60, 36));
        EXPECT_EQ(panel().closeButton.id, 1111);
        EXPECT_EQ(panel().getBounds(), juce::Rectangle<int>(0, 0, areaWidth, areaHeight));
        parent.reset();
    }
}

// Before the instrument answers only State, Mode, the preset field and CLOSE
// are seen, each control at its minimum; the preset control is never shown.
TEST_F(ArpPanel, BeforeAnyReplyOnlyStateModePresetAndCloseAreSeen)
{
    open(programSource, 0);
    EXPECT_EQ(visibleControls(panel()), (std::vector<int>{A::mode, A::arpState}));
    EXPECT_TRUE(panel().presetField.isVisible());
    EXPECT_TRUE(panel().closeButton.isVisible());
    EXPECT_FALSE(panel().grid.isVisible());
    EXPECT_FALSE(panel().keyRange.isVisible());
    EXPECT_FALSE(panel().scrollStrip.isVisible());
    EXPECT_EQ(panel().grid.getBounds(), juce::Rectangle<int>(10, 100, 600, 100));
    for (const auto& a : addresses) EXPECT_EQ(control(a.id).value, a.minimum) << a.id;
}

// A classic block: every field shown in its control, Tempo and Fraction from
// one 16-bit number, Sync Type 0.
TEST_F(ArpPanel, AClassicBlockLoadsEveryControl)
{
    open(programSource, 2);
    Arp a;
    a.shiftAmount = -12;
    arrange(arpBlock(a));
    const std::pair<int, int> shown[] = {{A::keyZoneLow, 36}, {A::keyZoneHigh, 96}, {A::arpState, 1},
                                         {A::latch, 2},       {A::playOrder, 3},    {A::velocityPattern, 4},
                                         {A::beats, 16},      {A::duration, 80},    {A::tempo, 120},
                                         {A::fraction, 50},   {A::velocity, 5},     {A::fixedVelocity, 100},
                                         {A::amount, -12},    {A::shiftLimit, 24},  {A::limitOption, 2},
                                         {A::shiftMode, 0},   {A::durationMode, 0}, {A::durationPattern, 7},
                                         {A::mode, 0},        {A::shiftPattern, 9}, {A::syncType, 0}};
    for (auto [id, v] : shown) EXPECT_EQ(control(id).value, v) << id;
    EXPECT_EQ(control(A::amount).ValCap(), "-12 ST");
    EXPECT_EQ(control(A::tempo).ValCap(), "120 bpm");
    EXPECT_EQ(control(A::mode).ValCap(), "Classic");
    EXPECT_EQ(panel().keyRange.low, 36);
    EXPECT_EQ(panel().keyRange.high, 96);
    EXPECT_TRUE(panel().keyRange.isVisible());
    EXPECT_FALSE(panel().grid.isVisible());
}

// The classic set by Shift Mode, Velocity and Duration Mode; Sync Type is
// placed outside a program's panel and Tempo and Fraction outside a zone's.
TEST_F(ArpPanel, TheClassicSetFollowsShiftVelocityAndDurationModes)
{
    const struct
    {
        int shiftMode, velocityMode, durationMode;
        std::vector<int> extra; // beyond the controls every classic set shows
    } cases[] = {
        {0, 5, 0, {A::playOrder, A::amount, A::fixedVelocity, A::duration}},
        {1, 6, 1, {A::shiftPattern, A::velocityPattern, A::durationPattern}},
        {0, 7, 1, {A::playOrder, A::amount, A::durationPattern}},
        {1, 0, 0, {A::shiftPattern, A::duration}},
    };
    for (const auto context : {PanelContext{programSource, 1}, PanelContext{zoneSource, 4}})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message()
                         << context.source << " " << c.shiftMode << c.velocityMode << c.durationMode);
            open(context.source, context.index);
            Arp a;
            a.shiftMode = c.shiftMode;
            a.velocityMode = c.velocityMode;
            a.durationMode = c.durationMode;
            arrange(arpBlock(a));
            std::vector<int> expected{A::beats,     A::durationMode, A::keyZoneHigh, A::keyZoneLow,
                                      A::latch,     A::limitOption,  A::mode,        A::shiftLimit,
                                      A::shiftMode, A::arpState,     A::tempo,       A::fraction,
                                      A::velocity,  A::syncType};
            expected.insert(expected.end(), c.extra.begin(), c.extra.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(visibleControls(panel()), expected);
            const auto inside = panel().getLocalBounds();
            const bool zone = context.source == zoneSource;
            EXPECT_EQ(inside.intersects(control(A::syncType).getBounds()), zone);
            EXPECT_EQ(inside.intersects(control(A::tempo).getBounds()), !zone);
            EXPECT_EQ(inside.intersects(control(A::fraction).getBounds()), !zone);
            parent.reset();
        }
}

// T = tempo x 100 + fraction; below 2000 the system's tempo.
TEST_F(ArpPanel, TempoAndFractionComeFromOneNumber)
{
    open(programSource, 0);
    const struct
    {
        int t, tempo, fraction;
        const char* text;
        bool fractionSeen;
    } cases[] = {{0, 19, 0, "System", false},
                 {1999, 19, 99, "System", false},
                 {2000, 20, 0, "20 bpm", true},
                 {12000, 120, 0, "120 bpm", true},
                 {65535, 320, 35, "320 bpm", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.t);
        Arp a;
        a.tempo = c.t;
        arrange(arpBlock(a));
        EXPECT_EQ(control(A::tempo).value, c.tempo);
        EXPECT_EQ(control(A::fraction).value, c.fraction);
        EXPECT_EQ(control(A::tempo).ValCap(), c.text);
        EXPECT_EQ(control(A::fraction).isVisible(), c.fractionSeen);
    }
}

// The mode byte: bit 7 set is Off, above 1 counts as Step Sequencer.
TEST_F(ArpPanel, TheModeByteSelectsTheSetOnShow)
{
    open(programSource, 0);
    const struct
    {
        int byte, mode;
    } cases[] = {{0xFF, -1}, {0x80, -1}, {0x00, 0}, {0x01, 1}, {0x05, 1}, {0x7F, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.byte);
        auto a = stepSequencer(8);
        a.mode = c.byte;
        arrange(arpBlock(a));
        EXPECT_EQ(control(A::mode).value, c.mode);
        EXPECT_EQ(panel().grid.isVisible(), c.mode == 1);
        EXPECT_EQ(panel().keyRange.isVisible(), c.mode != -1);
        EXPECT_EQ(control(A::arpState).isVisible(), c.mode != -1);
        if (c.mode == -1)
        {
            EXPECT_EQ(visibleControls(panel()), std::vector<int>{A::mode});
        }
    }
}

// A step sequencer shows its own set, the grid placed with 16 steps in view
// and the lanes loaded (clamped to their ranges).
TEST_F(ArpPanel, AStepSequencerBlockLoadsTheLanesAndPlacesTheGrid)
{
    open(programSource, 0);
    auto a = stepSequencer(20);
    a.notes[0] = -128;    // below the note lane's range
    a.durations[1] = 200; // above the duration lane's
    a.beatValues[2] = 0;  // below the beat lane's
    arrange(arpBlock(a));
    EXPECT_EQ(visibleControls(panel()),
              (std::vector<int>{A::keyZoneHigh, A::keyZoneLow, A::latch, A::limitOption, A::mode,
                                A::numberSteps, A::arpState, A::tempo, A::fraction, A::syncType}));
    auto& grid = panel().grid;
    EXPECT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.getBounds(), juce::Rectangle<int>(14, 130, 864, 490));
    EXPECT_EQ(grid.steps(), 20);
    EXPECT_EQ(grid.firstStep, 0);
    EXPECT_EQ(control(A::numberSteps).value, 20);
    EXPECT_EQ(grid.note.value(0), -127);
    EXPECT_EQ(grid.duration.value(1), 100);
    EXPECT_EQ(grid.beat.value(2), 1);
    for (int j = 3; j < 20; ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_EQ(grid.note.value(j), a.notes[static_cast<size_t>(j)]);
        EXPECT_EQ(grid.velocity.value(j), a.velocities[static_cast<size_t>(j)]);
        EXPECT_EQ(grid.duration.value(j), a.durations[static_cast<size_t>(j)]);
        EXPECT_EQ(grid.beat.value(j), a.beatValues[static_cast<size_t>(j)]);
    }
    for (auto* lane : {static_cast<ArpSeq_Lane*>(&grid.note), static_cast<ArpSeq_Lane*>(&grid.velocity),
                       static_cast<ArpSeq_Lane*>(&grid.duration), static_cast<ArpSeq_Lane*>(&grid.beat)})
        EXPECT_EQ(lane->steps(), 20);
    // Four steps more than fit: the strip below the grid scrolls over them.
    const auto& strip = panel().scrollStrip;
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.getBounds(), juce::Rectangle<int>(14, 630, 864, 30));
    EXPECT_EQ(strip.maximum, 4);
    EXPECT_EQ(strip.mode, TOUCH_STRIP);

    // Sixteen steps fit: no strip.
    arrange(arpBlock(stepSequencer(16)));
    EXPECT_FALSE(strip.isVisible());
    EXPECT_EQ(grid.steps(), 16);
}

// A step count above the editor's own range shows clamped in Number Steps
// while the grid and the lanes take it; one beyond a lane's room of 64 is cut
// to 64, and the bytes past the lanes' room are never read into them.
TEST_F(ArpPanel, StepCountsBeyondTheRangesAreShownClampedAndCutToTheLanesRoom)
{
    open(programSource, 0);
    const struct
    {
        int count, shown, taken;
    } cases[] = {{60, 48, 60}, {64, 48, 64}, {65, 48, 64}, {255, 48, 64}, {0, 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        arrange(arpBlock(stepSequencer(c.count)));
        auto& grid = panel().grid;
        EXPECT_EQ(control(A::numberSteps).value, c.shown);
        EXPECT_EQ(grid.steps(), c.taken);
        EXPECT_EQ(grid.note.steps(), c.taken);
        EXPECT_EQ(grid.beat.steps(), c.taken);
        EXPECT_EQ(grid.note.getWidth(), c.taken * 54);
        EXPECT_EQ(panel().scrollStrip.isVisible(), c.taken > 16);
        if (c.taken > 16)
        {
            EXPECT_EQ(panel().scrollStrip.maximum, c.taken - 16);
        }
        // Every stored step holds its own value; nothing is stored past 64.
        const auto a = stepSequencer(c.count);
        for (int j = 0; j < c.taken; ++j)
            ASSERT_EQ(grid.velocity.value(j), a.velocities[static_cast<size_t>(j)]) << j;
        EXPECT_EQ(grid.velocity.value(64), 0);
    }
}

// A short step-sequencer block changes the values but not the set on show;
// an empty block shows the controls' floors and the classic set.
TEST_F(ArpPanel, ShortAndEmptyBlocksNeverFail)
{
    open(programSource, 0);
    arrange(arpBlock(Arp{}));
    const auto classic = visibleControls(panel());
    auto a = stepSequencer(8);
    a.latch = 7;
    const auto full = arpBlock(a);
    for (int sectionLength : {51, 42, 30})
    {
        SCOPED_TRACE(sectionLength);
        arrange(juce::MemoryBlock(full.getData(), static_cast<size_t>(4 + sectionLength)));
        EXPECT_EQ(control(A::mode).value, sectionLength > 41 ? 1 : 0);
        EXPECT_EQ(control(A::latch).value, 7);
        EXPECT_EQ(visibleControls(panel()), classic);
        EXPECT_FALSE(panel().grid.isVisible());
    }

    for (int size : {0, 2, 4})
    {
        SCOPED_TRACE(size);
        arrange(juce::MemoryBlock(static_cast<size_t>(size), true));
        EXPECT_EQ(control(A::arpState).value, 0);
        EXPECT_EQ(control(A::mode).value, 0);
        EXPECT_EQ(control(A::tempo).ValCap(), "System");
        EXPECT_EQ(control(A::beats).value, 1);
        EXPECT_EQ(control(A::fixedVelocity).value, 1);
        EXPECT_EQ(control(A::amount).value, 0);
        // Velocity mode 0 shows neither velocity field; Tempo at "System" hides Fraction.
        EXPECT_EQ(visibleControls(panel()),
                  (std::vector<int>{A::beats, A::duration, A::durationMode, A::keyZoneHigh, A::keyZoneLow,
                                    A::latch, A::limitOption, A::mode, A::playOrder, A::amount, A::shiftLimit,
                                    A::shiftMode, A::arpState, A::tempo, A::velocity, A::syncType}));
    }
}

// Shift amount 0xF4 is -12 semitones; an amount beyond the range is clamped.
TEST_F(ArpPanel, SignedFieldsReadAsSigned)
{
    open(zoneSource, 0);
    Arp a;
    a.shiftAmount = 0xF4;
    arrange(arpBlock(a));
    EXPECT_EQ(control(A::amount).value, -12);
    a.shiftAmount = -100;
    arrange(arpBlock(a));
    EXPECT_EQ(control(A::amount).value, -88);
}

// A zone's block is cut to the zone's bytes, and is empty when the walk found
// no section in them: the panel loads what the cut block holds.
TEST_F(ArpPanel, AZoneCutShortLoadsWhatItsBlockHolds)
{
    open(zoneSource, 1);
    auto a = stepSequencer(20);
    a.latch = 6;
    const auto whole = zoneWithArp(a);
    fixtures::ZoneSpec spec;
    spec.stepSequencer = true;
    spec.laneLengths = {20, 20, 20, 20};
    const int base = fixtures::buildZone(spec, true).at.arpBase;
    const struct
    {
        int length, mode, steps, latch;
    } cases[] = {{static_cast<int>(whole.getSize()), 1, 20, 6},
                 {base + 60, 1, 20, 6},
                 {base + 30, 0, 20, 6},
                 {base, 0, 20, 0},
                 {20, 0, 20, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        subObjZone z;
        z.SetZone(juce::MemoryBlock(whole.getData(), static_cast<size_t>(c.length)), true);
        auto block = z.Get_ARP();
        panel().Arrange_Arp(block);
        EXPECT_EQ(control(A::mode).value, c.mode);
        EXPECT_EQ(control(A::latch).value, c.latch);
        EXPECT_EQ(panel().grid.steps(), c.steps);
    }
    // Cut inside the note lane: the steps past the cut read 0.
    subObjZone z;
    z.SetZone(juce::MemoryBlock(whole.getData(), static_cast<size_t>(base + 60)), true);
    auto block = z.Get_ARP();
    panel().Arrange_Arp(block);
    EXPECT_EQ(panel().grid.note.value(7), a.notes[7]);
    EXPECT_EQ(panel().grid.note.value(8), 0);
}
