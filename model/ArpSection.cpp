/*
 * Turns one edit of an arpeggiator section into changed bytes. apply() sorts the edit by its
 * param: tempo goes through tempoWord(), a step count through withStepCount(), a lane edit
 * straight to its step's byte, and the rest through paramFields to an offset from ArpImage. Since
 * the lanes' positions depend on the step count, a new count rebuilds the whole block instead of
 * changing one byte. Positions computed from the stored count mean something only while
 * lanesLaidOut() holds, so it is asked before steps are read or written.
 */
#include "model/ArpSection.h"

#include "base/ImageBytes.h"
#include "model/ArpImage.h"

#include <algorithm>
#include <iterator>

namespace ArpSection
{
namespace
{
// Block params to the section's fields (named by the editor's control ids).
struct ParamField
{
    int param, number;
};
// A param missing here has no byte of its own, and apply() drops its edit. Param 28, for example,
// gives number 9, which fieldOf() places at offset 41.
constexpr ParamField paramFields[] = {
    {0, 6},   {1, 5},   {2, 16},  {3, 7},  {4, 11},  {7, 21}, {8, 1},  {9, 2},  {11, 19},
    {12, 20}, {14, 12}, {15, 13}, {16, 8}, {18, 14}, {26, 3}, {27, 4}, {28, 9}, {29, 15},
};

// A section with n steps: the head up to the count, then per lane its steps
// and the six-byte head of the next lane (four bytes more before the beat
// lane's head), and two closing bytes.
constexpr int headSize = ArpImage::laneStart[0];
constexpr int closingSize = 2;
// With 16 steps this is 74 + 4 * 16 + 2 = 140 bytes.
constexpr int sizeFor(int n)
{
    return ArpImage::laneStart[ArpImage::laneCount - 1] + ArpImage::laneCount * n + closingSize;
}
// What a new step holds: no note or velocity shift, full duration, 1/16.
constexpr int neutralStep[ArpImage::laneCount] = {0, 0, 100, 16};
constexpr int maxSteps = 64;

// With 16 steps lane 1 starts at 58 + 16 = 74, so its count is at 73. Lane 0's count is at 51 for
// any n, the same byte as stepCountOffset.
int countPos(int lane, int n)
{
    return ArpImage::lanePos(lane, n, 0) - 1;
}

const ParamField* fieldOfParam(int param)
{
    const auto* f = std::find_if(std::begin(paramFields), std::end(paramFields),
                                 [param](const ParamField& p) { return p.param == param; });
    return f != std::end(paramFields) ? f : nullptr;
}

void put(juce::MemoryBlock& b, const ArpImage::Field& f, int value)
{
    if (f.width == 1) ImageBytes::put8(b, f.offset, value);
    if (f.width == 2) ImageBytes::put16(b, f.offset, value);
}
} // namespace

// The word holds hundredths of a beat. From 12050, a tempo of 90 gives 9050 and a fraction of 75
// gives 12075. A tempo of 19 gives 0, and from there a fraction edit changes nothing.
int tempoWord(int old, int param, int value)
{
    const bool own = old >= ArpImage::lowestOwnTempo;
    if (param == tempoParam)
        return value * 100 < ArpImage::lowestOwnTempo ? 0 : value * 100 + (own ? old % 100 : 0);
    return own ? (old / 100) * 100 + std::clamp(value, 0, 99) : old;
}

bool lanesLaidOut(const juce::MemoryBlock& section)
{
    const int n = ImageBytes::u8(section, ArpImage::stepCountOffset);
    // A zone's section ends before the closing bytes, where its riff begins.
    if (static_cast<int>(section.getSize()) < sizeFor(n) - closingSize) return false;
    for (int lane = 1; lane < ArpImage::laneCount; ++lane)
        if (ImageBytes::u8(section, countPos(lane, n)) != n) return false;
    return true;
}

juce::MemoryBlock withStepCount(const juce::MemoryBlock& section, int n)
{
    n = std::clamp(n, 0, maxSteps);
    const bool held = lanesLaidOut(section);
    // Lanes that disagree about their count offer no steps to keep; with old at 0 every step below
    // becomes neutral.
    const int old = held ? ImageBytes::u8(section, ArpImage::stepCountOffset) : 0;
    juce::MemoryBlock out(static_cast<size_t>(sizeFor(n)), true);
    out.copyFrom(section.getData(), 0, std::min(section.getSize(), static_cast<size_t>(headSize)));
    for (int lane = 0; lane < ArpImage::laneCount; ++lane)
    {
        // A lane's head, the bytes between the steps before it and its count.
        if (lane > 0 && held)
        {
            // Five bytes before lanes 1 and 2, nine before lane 3. They are read where the old
            // count put them and written where the new one does.
            const int length = ArpImage::laneStart[lane] - 1 - ArpImage::laneStart[lane - 1];
            const auto head = ImageBytes::cut(section, ArpImage::lanePos(lane - 1, old, old), length);
            out.copyFrom(head.getData(), ArpImage::lanePos(lane - 1, n, n), head.getSize());
        }
        ImageBytes::put8(out, countPos(lane, n), n);
        for (int k = 0; k < n; ++k)
            ImageBytes::put8(out, ArpImage::lanePos(lane, n, k),
                             k < old ? ImageBytes::u8(section, ArpImage::lanePos(lane, old, k))
                                     : neutralStep[lane]);
    }
    if (held && static_cast<int>(section.getSize()) >= sizeFor(old))
    {
        const auto closing = ImageBytes::cut(section, sizeFor(old) - closingSize, closingSize);
        out.copyFrom(closing.getData(), sizeFor(n) - closingSize, closing.getSize());
    }
    return out;
}

void apply(juce::MemoryBlock& section, int item, int param, int value)
{
    if (param == tempoParam || param == fractionParam)
    {
        const auto f = ArpImage::fieldOf(ArpImage::tempoNumber);
        put(section, f, tempoWord(ImageBytes::u16(section, f.offset), param, value));
        return;
    }
    if (param == stepCountParam)
    {
        section = withStepCount(section, value);
        return;
    }
    if (param >= firstLaneParam && param < firstLaneParam + ArpImage::laneCount)
    {
        const int n = ImageBytes::u8(section, ArpImage::stepCountOffset);
        if (lanesLaidOut(section) && item < n)
            ImageBytes::put8(section, ArpImage::lanePos(param - firstLaneParam, n, item), value);
        return;
    }
    const auto* f = fieldOfParam(param);
    if (f == nullptr || item != 0) return;
    put(section, ArpImage::fieldOf(f->number), value);
    // The mode byte is written first, so the rebuilt section copies it along with the head.
    if (param == modeParam && value == ArpImage::stepSequencerMode && !lanesLaidOut(section))
        section = withStepCount(section, defaultSteps);
}

juce::MemoryBlock fromPreset(const juce::MemoryBlock& section, const juce::MemoryBlock& preset)
{
    juce::MemoryBlock out(preset);
    const auto tempo = ArpImage::fieldOf(ArpImage::tempoNumber);
    // A section too short to hold a tempo leaves the preset's own in place.
    if (ImageBytes::holds(section, tempo.offset, tempo.width))
        put(out, tempo, ImageBytes::u16(section, tempo.offset));
    return out;
}
} // namespace ArpSection
