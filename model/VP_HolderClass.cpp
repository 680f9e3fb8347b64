/*
 * Keeps all channels in one flat array of 128 slots each, so channel 2, slot 5 is index 261. Here
 * entry reads a slot without looking at the count, and add fills the channel's next free slot,
 * then updates the caller's row columns.
 */
#include "model/VP_HolderClass.h"

int VP_HolderClass::entry(const List& list, int ch, int k)
{
    if (ch < 0 || ch >= channels || k < 0 || k >= slotsPerChannel) return 0;
    return list[static_cast<size_t>(ch * slotsPerChannel + k)];
}

void VP_HolderClass::add(Counts& counts, List& list, int ch, int cc, int value, const juce::String& text,
                         juce::Array<int>& values, juce::StringArray& captions, int base)
{
    if (ch < 0 || ch >= channels || counts[static_cast<size_t>(ch)] >= maxCount) return;
    auto& count = counts[static_cast<size_t>(ch)];
    list[static_cast<size_t>(ch * slotsPerChannel + count)] = static_cast<juce::uint8>(cc);
    ++count;
    // Widened before adding, so a large base cannot overflow.
    const long long row = static_cast<long long>(base) + cc;
    if (row >= 0 && row < captions.size()) captions.set(static_cast<int>(row), text);
    if (row >= 0 && row < values.size()) values.set(static_cast<int>(row), value);
}
