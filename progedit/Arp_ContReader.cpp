#include "progedit/Arp_Cont.h"

#include "base/BoundedBytes.h"

// The arpeggiator image as the instrument holds it in a program, a zone and
// an arpeggiator preset; offsets from the image's first byte.
namespace
{
// What precedes the image in both blocks handed over.
constexpr int lead = 4;
constexpr int keyZoneLowAt = 4, keyZoneHighAt = 5, stateAt = 6, latchAt = 7, playOrderAt = 8;
constexpr int velocityPatternAt = 11, beatsAt = 13, durationAt = 15, tempoAt = 16;
constexpr int velocityModeAt = 18, fixedVelocityAt = 19, shiftAmountAt = 21, shiftLimitAt = 22;
constexpr int limitOptionAt = 23, shiftModeAt = 26, durationModeAt = 37, durationPatternAt = 39;
constexpr int modeAt = 41, shiftPatternAt = 45, stepCountAt = 51;
// The step lanes follow the count, each after a header of its own.
constexpr int notesAt = 52;
int velocitiesAt(int n)
{
    return 58 + n;
}
int durationsAt(int n)
{
    return 64 + 2 * n;
}
int beatsOfStepsAt(int n)
{
    return 74 + 3 * n;
}
// Tempo numbers are hundredths of a beat per minute; those below this one
// follow the system's tempo.
constexpr int lowestOwnTempo = 2000;

juce::Array<int> lane(const BoundedBytes& s, int at, int n, bool isSigned)
{
    juce::Array<int> values;
    values.ensureStorageAllocated(n);
    for (int j = 0; j < n; ++j) values.add(isSigned ? s.s8(at + j) : s.u8(at + j));
    return values;
}
} // namespace

void Arp_Cont::Arrange_Arp(juce::MemoryBlock& block)
{
    const juce::MemoryBlock section =
        BoundedBytes(block).copy(lead, static_cast<int>(block.getSize()) - lead);
    const BoundedBytes s(section);

    const std::pair<int, int> fields[] = {{arpState, s.u8(stateAt)},
                                          {latch, s.u8(latchAt)},
                                          {playOrder, s.u8(playOrderAt)},
                                          {velocityPattern, s.u8(velocityPatternAt)},
                                          {beats, s.u8(beatsAt)},
                                          // Any mode byte with bit 7 set is Off.
                                          {mode, (s.u8(modeAt) & 0x80) != 0 ? -1 : s.u8(modeAt)},
                                          {limitOption, s.u8(limitOptionAt)},
                                          {durationMode, s.u8(durationModeAt)},
                                          {shiftMode, s.u8(shiftModeAt)},
                                          {duration, s.u8(durationAt)},
                                          {fixedVelocity, s.u8(fixedVelocityAt)},
                                          {shiftPattern, s.u8(shiftPatternAt)},
                                          {velocity, s.u8(velocityModeAt)},
                                          {shiftLimit, s.u8(shiftLimitAt)},
                                          {amount, s.s8(shiftAmountAt)},
                                          {durationPattern, s.u8(durationPatternAt)},
                                          {keyZoneLow, s.u8(keyZoneLowAt)},
                                          {keyZoneHigh, s.u8(keyZoneHighAt)}};
    for (const auto& [id, v] : fields) control(id).ValueChanged(v);

    const int t = s.u8(tempoAt) * 256 + s.u8(tempoAt + 1);
    control(tempo).ValueChanged(t < lowestOwnTempo ? systemTempo : t / 100);
    control(fraction).ValueChanged(t % 100);
    control(syncType).ValueChanged(0);

    switch (control(mode).value)
    {
    case 0:
        return Mode_1();
    case -1:
        return Mode_0();
    default:
        break;
    }
    // A step sequencer whose block ends before its step count keeps the set on show.
    if (static_cast<int>(section.getSize()) < notesAt) return;

    control(numberSteps).ValueChanged(s.u8(stepCountAt));
    Mode_2();
    const int n = s.u8(stepCountAt);
    grid.note.Update_ARR(n, lane(s, notesAt, n, true));
    grid.velocity.Update_ARR(n, lane(s, velocitiesAt(n), n, true));
    grid.duration.Update_ARR(n, lane(s, durationsAt(n), n, false));
    grid.beat.Update_ARR(n, lane(s, beatsOfStepsAt(n), n, false));
    grid.SetStepNum(n);
    grid.SetPosition(14, 130, stepsShown * SeqArp_Cont::stepWidth, 490);
    grid.setVisible(true);
    SetScroll();
}
