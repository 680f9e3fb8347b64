#pragma once

#include "setupedit/PagePlaceholder.h"
#include "widgets/ZivBut.h"

// Stands in for the arpeggiator editor's parameter panel until it lands: the
// page placeholder with the panel's CLOSE button, its data request and the
// entry point of a received arpeggiator block.
class ArpContPlaceholder final : public PagePlaceholder
{
public:
    explicit ArpContPlaceholder(MidiCntrState& state);

    void resized() override;

    // Keeps the block the owner hands over after an import.
    void Arrange_Arp(juce::MemoryBlock& block);
    // Asks the instrument for what the arpeggiator context names: the
    // arpeggiator block of a channel's program, or a setup zone.
    void AskForData();

    ZivBut closeButton;
    juce::MemoryBlock arrangedBlock;
    int arranged = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ArpContPlaceholder)
};
