/*
 * Fills its bounds with one arpeggiator panel, which it owns and whose data it requests once,
 * during construction.
 */
#include "setupedit/ArpEditPlaceholder.h"

ArpEditPlaceholder::ArpEditPlaceholder(MidiCntrState& state)
    : arpCont(std::make_unique<ArpContPlaceholder>(state))
{
    addAndMakeVisible(*arpCont);
    arpCont->AskForData();
}

void ArpEditPlaceholder::SetPosition(float, int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
    arpCont->setBounds(0, 0, w, h);
}
