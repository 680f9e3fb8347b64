#pragma once

#include "base/PanelId.h"
#include "link/StateTestSupport.h"
#include "setupedit/Stp_Copy.h"
#include "tests/model/SetupFixtures.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zoneimport
{
using fixtures::buildSetup;
using fixtures::buildSetupBank;
using fixtures::buildZone;
using fixtures::ZoneSpec;

// The edited setup: four zones on channels 1, 3, 5 and 7 (bytes 0, 2, 4, 6);
// zone 3 (index 2), the target, plays program 300 on channel byte 4.
inline juce::MemoryBlock editedSetup(int zones = 4)
{
    std::vector<juce::MemoryBlock> list;
    for (int k = 0; k < zones; ++k)
    {
        ZoneSpec z;
        z.channel = 2 * k;
        z.program = 300 + k - 2;
        list.push_back(buildZone(z, true).bytes);
    }
    return buildSetup(true, list, -1, "Edited Setup");
}

// The target zone's index and its channel byte.
constexpr int target = 2;
constexpr int targetChannel = 4;

// Stored setups: 1 "Source Setup" of three zones on channel byte 0 with
// programs 11, 12 and 13 and different arpeggiator shapes; 2 "All Sixteen"
// of sixteen zones; 3 holds nothing.
constexpr int sourceSetup = 1, sixteenZones = 2, emptySlot = 3;

inline juce::MemoryBlock sourceZone(int k)
{
    ZoneSpec z;
    z.channel = 0;
    z.program = 11 + k;
    z.entries = 1 + k;
    z.stepSequencer = k == 1;
    return buildZone(z, true).bytes;
}

inline juce::MemoryBlock storedBank()
{
    std::vector<juce::MemoryBlock> sixteen;
    for (int k = 0; k < 16; ++k)
    {
        ZoneSpec z;
        z.program = 100 + k;
        sixteen.push_back(buildZone(z, true).bytes);
    }
    return buildSetupBank(
        {buildSetup(true, {sourceZone(0), sourceZone(1), sourceZone(2)}, -1, "Source Setup"),
         buildSetup(true, sixteen, -1, "All Sixteen"), juce::MemoryBlock()});
}

// The source zone as the target receives it: with the target's channel byte.
inline juce::MemoryBlock asTarget(juce::MemoryBlock zone, int channelByte)
{
    zone[3] = static_cast<char>(channelByte);
    return zone;
}

// Fills the state's setup bank and edit buffer.
inline void prepare(MidiCntrState& state, const juce::MemoryBlock& edited)
{
    state.qn8.setupBank->store.Set_Data(ObjType::setup, storedBank(), 1, emptySlot, true);
    const juce::ScopedLock sl(state.stateLock);
    state.qn8.multiEdit->Set_Data(edited);
}

// As the screen manager opens it.
inline std::unique_ptr<Stp_Copy> open(MidiCntrState& state, int target)
{
    auto dialog = std::make_unique<Stp_Copy>(state, target, 0);
    dialog->grid->SetParams(SelType::setups, 0);
    dialog->SortBank(4, 0);
    dialog->ShowMe(16, 0, 992, 768);
    return dialog;
}

// A word from the grid for any number, listed or not.
inline void gridWord(Stp_Copy& dialog, int code, int setup)
{
    dialog.grid->events.add(MakeEventWord(code, SelType::setups, SelType::setups, 0, setup));
    dialog.grid->sendChangeMessage();
    dialog.grid->dispatchPendingMessages();
}

// A pick in the grid: its click posts the index set and then the select.
inline void pick(Stp_Copy& dialog, int setup)
{
    dialog.grid->SelectItem(setup, true);
    dialog.grid->dispatchPendingMessages();
}

// A press on row k of the zone overview, and the messages it starts.
inline void pressRow(Stp_Copy& dialog, int k)
{
    auto& box = *dialog.overview.programBoxes[k];
    box.mouseDown(mouseAt(box, 10, 10));
    box.mouseUp(mouseAt(box, 10, 10));
    box.dispatchPendingMessages();
    dialog.overview.dispatchPendingMessages();
}

inline juce::MemoryBlock editedZone(MidiCntrState& state, int k)
{
    juce::MemoryBlock out;
    const juce::ScopedLock sl(state.stateLock);
    state.qn8.multiEdit->ExportZONE(k, out);
    return out;
}
} // namespace zoneimport
