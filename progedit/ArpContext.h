#pragma once

#include "link/MidiCntrState.h"

// What arpContext names, as the arpeggiator editor addresses it: the program
// of a MIDI channel (arpSource 1) or a zone of the setup edit buffer (13).
// Read anew at every build, request and send, since the parent writes the
// context before it builds the editor.
struct ArpContext
{
    static constexpr int programSource = 1;
    static constexpr int zoneSource = 13;
    // A zone's arpeggiator is edited in the setup domain, in the zone's part.
    static constexpr int zoneDomain = 5;
    static constexpr int zoneBlock = 5;
    static constexpr int programBlock = 6;

    explicit ArpContext(const MidiCntrState& state)
        : source(state.arpSource), index(state.arpIndex), zone(state.arpSource == zoneSource)
    {
    }

    // Any other source is used unchanged as the domain.
    int domain() const { return zone ? zoneDomain : source; }
    int part() const { return zone ? index : 0; }
    int block() const { return zone ? zoneBlock : programBlock; }
    int channel() const { return zone ? 0 : index; }

    const int source;
    const int index;
    const bool zone;
};
