#include "link/MidiCntrState.h"

#include "base/ObjType.h"
#include "base/PanelId.h"
#include "base/ParamRows.h"
#include "link/StoredObjectAsk.h"
#include "protocol/FIFO_Class.h"

#include <utility>

namespace
{
// The instrument's setup edit buffer.
constexpr int setupEditBuffer = 0;
} // namespace

void MidiCntrState::TakeSetupChosenLast(int setup)
{
    const juce::ScopedLock sl(stateLock);
    if (setup < autoParam.Min(ParamRows::setup) || setup > autoParam.Max(ParamRows::setup)) return;
    autoParam.SetValue(ParamRows::setup, setup);
    if (!qn8.setupBank->store.ItemExists(setup)) return;
    qn8.setupBank->LoadFromRomToEdit(setup, qn8.multiEdit.get());
    bufferSetup = setup;
}

void MidiCntrState::AskForTheSetup()
{
    setupAsked = true;
    qn8.multiEdit->BeginRefill();
    SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_BASE(setupEditBuffer));
    SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_FX(setupEditBuffer));
}

void MidiCntrState::ReadSetupAfresh(int setup)
{
    const juce::ScopedLock sl(stateLock);
    if (deviceUnknown || !MidiOutOpen()) return;
    setupReadChosen = setup;
    setupChangedWhileRead = false;
    // A refill under way was overtaken by the choice and asks again.
    if (!qn8.multiEdit->Refilling()) AskForTheSetup();
}

void MidiCntrState::FollowSetupRefill(int zonesBefore)
{
    const auto& setup = *qn8.multiEdit;
    if (setup.Refilling())
    {
        if (zonesBefore < 0)
            for (int zone = 0; zone < setup.RefillZones(); ++zone)
                SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_ZONE(setupEditBuffer, zone));
        return;
    }
    // Which stored setup the instrument holds no message tells: the one its
    // edit buffer is found to be becomes the current setup, shown and kept by
    // the arrangement file; while none is found, the screens name none.
    // A setup chosen and read since: the instrument took it before the read.
    bufferSetup = std::exchange(setupReadChosen, 0);
    // A user's setup read as chosen is what the instrument stores under its
    // number, zones and all.
    const auto before = std::exchange(setupBeforeRead, {});
    if (StoredObjectAsk::IsUserId(bufferSetup) && !setupChangedWhileRead && before != setup.image.GetData())
        CorrectNote(ObjType::setup, bufferSetup, setup.image.GetData());
    if (bufferSetup == 0) bufferSetup = qn8.setupBank->FindSetup(setup.image.imageBytes, Get_CUR_SETUP());
    if (bufferSetup > 0) autoParam.SetValue(ParamRows::setup, bufferSetup);
    road.AnnounceSetup();
}
