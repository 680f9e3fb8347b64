#pragma once

#include "base/QarAddress.h"
#include "link/AutoParamTable.h"

#include <juce_core/juce_core.h>

#include <array>

class MidiCntrState;

// The one road of every instrument value. Whichever screen changes a value
// (an editor's control, a mixer knob, the channel panel, the Virtual
// Parameter Table, a setup page, the controllers panel), or the instrument
// reports one, the change comes here: it lands in the application's edit
// buffer as the instrument lands it (a byte that several parameters share is
// merged, never overwritten), goes to the instrument, and is announced: the
// table rows that mirror the edit buffer follow it and are queued for the
// screens, and so is the part of the buffer that changed. Every screen shows
// a value read from the edit buffer (or the table) on that announcement, or
// when it is next shown.
//
// It also keeps the central state's lock for the screens: they read and
// change the state through Read and Change, which take it.
//
// Announcements are event words in the parameter queue: code 1 a table row
// (id the row, value its value), code EventCodes::bufferChanged a part of an
// edit buffer (group the selector type of programs or setups, sub the
// channel of a program, id the part by the ImportCode numbering).
class ValueRoad
{
public:
    ValueRoad(MidiCntrState& state, juce::CriticalSection& lock);

    // The central state under its lock; what fn gives is given back.
    template <typename Fn> auto Read(Fn&& fn) const
    {
        const juce::ScopedLock sl(lock);
        return fn();
    }
    template <typename Fn> auto Change(Fn&& fn)
    {
        const juce::ScopedLock sl(lock);
        return fn();
    }

    // An instrument parameter by its address (an instrument-parameter
    // control, an entry of the Virtual Parameter Table). The exception code
    // names the field of a shared byte the value is for: the byte is merged
    // and sent whole.
    void Edit(int exceptionCode, const QarAddress& address, int value);

    // A row of the host-automation table, with its local effect (a program
    // row loads the program, the setup row the setup, announced whole). A row that mirrors the channel's edit
    // buffer lands in it first: its Common field (merged into a shared byte), or, a controller row, the
    // Virtual Parameters the controller moves. Sent when send; queued for the screens, with the rows that
    // follow it and the part word, when queue.
    void ChangeRow(int row, int value, bool send, bool queue);

    // A whole part copied from a stored object: it lands in the edit buffer
    // and the instrument gets, as a dump, the very bytes the buffer then
    // holds. A layer the program does not hold is sent as it is; a zone
    // keeps the MIDI channel of the zone it replaces, and one the setup edit
    // buffer would not take is neither copied nor sent (false).
    void SendLayer(int channel, int layer, const juce::MemoryBlock& bytes);
    bool SendZone(int zone, const juce::MemoryBlock& bytes);

    // The instrument's dump of a part was imported into an edit buffer
    // (selType programs with the channel, or setups); part by the ImportCode
    // numbering.
    void Imported(int selType, int channel, int part);

    // Every part of the setup edit buffer, announced: it holds another
    // setup, or was filled anew.
    void AnnounceSetup();

    // The table rows that mirror a channel's program edit buffer (its
    // channel rows and the controller rows of its Virtual Parameters) take
    // its values; those that changed are queued when queue.
    void Follow(int channel, bool queue);

    // A row's value, and its text in the unit the editors show it in: a
    // channel's Aux send in dB or in per cent by the program's Aux type.
    int RowValue(int row) const;
    juce::String RowText(int row, int value) const;
    // The range a screen gives a row: an Aux send's is its kind's, 0-120
    // (dB) or 0-100 (per cent); any other row's is the table's.
    juce::Range<int> RowRange(int row) const;

    // The part word of an edit buffer, queued for the screens.
    void Announce(int selType, int channel, int part);

private:
    // The values of a channel's rows that mirror its edit buffer.
    struct Mirror
    {
        std::array<int, AutoParamTable::rowsPerChannel> channelRows{};
        std::array<int, AutoParamTable::ccPerChannel> controllerRows{};
    };
    Mirror Mirrored(int channel) const;
    // Queues the mirroring rows that differ from before.
    void QueueChanged(int channel, const Mirror& before);

    // Lands an edit in the edit buffer its domain names; the part it
    // changed, -1 for none.
    int Land(const QarAddress& address, int value);
    // A channel row's value in the channel's edit buffer; false when the row
    // mirrors none of it.
    bool LandChannelRow(int channel, int k, int value);

    MidiCntrState& state;
    juce::CriticalSection& lock;
};
