/*
 * Shows a placeholder page with a CLOSE button, stores the arpeggiator block handed to it and asks
 * the instrument for data chosen by the shared state's arpSource.
 */
#include "setupedit/ArpContPlaceholder.h"

#include "link/MidiCntrState.h"
#include "link/protocol/FIFO_Class.h"
#include "setupedit/SetupPageId.h"

namespace
{
constexpr int closeId = 1111;
// What the arpeggiator editor edits (MidiCntrState::arpSource).
constexpr int programContext = 1;
constexpr int zoneContext = 13;
} // namespace

ArpContPlaceholder::ArpContPlaceholder(MidiCntrState& s)
    : PagePlaceholder(s, PageTitle(SetupPageId::arp)),
      closeButton("CLOSE", closeId, ZivButCentred, false, 12.0f)
{
    closeButton.textColour = 0xFFFFFFFF;
    closeButton.showLED = false;
    closeButton.setPosition(906, 603, 60, 36);
    addAndMakeVisible(closeButton);
}

void ArpContPlaceholder::resized()
{
    // Leaves 7 pixels free at the right (67 - 60) and 10 below (46 - 36), whatever the page's
    // size.
    closeButton.setPosition(getWidth() - 67, getHeight() - 46, 60, 36);
}

void ArpContPlaceholder::Arrange_Arp(juce::MemoryBlock& block)
{
    // Takes a copy, so the caller may reuse or free its own block afterwards.
    arrangedBlock = block;
    ++arranged;
    repaint();
}

void ArpContPlaceholder::AskForData()
{
    // Both requests carry state.arpIndex; with another arpSource nothing is sent.
    if (state.arpSource == zoneContext)
        state.SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_ZONE(0, state.arpIndex));
    else if (state.arpSource == programContext)
        state.SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_ARP(0, state.arpIndex));
}
