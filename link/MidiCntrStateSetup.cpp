#include "link/MidiCntrState.h"

#include "base/ObjType.h"
#include "base/OwnSysEx.h"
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

bool MidiCntrState::SetupBeingRead()
{
    const juce::ScopedLock sl(stateLock);
    return qn8.multiEdit->Refilling() || setupInDoubt != 0;
}

void MidiCntrState::AskForTheSetup()
{
    setupAsked = true;
    qn8.multiEdit->BeginRefill();
    SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_BASE(setupEditBuffer));
    SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_FX(setupEditBuffer));
}

void MidiCntrState::ReadSetupAfresh(int setup, int played)
{
    const juce::ScopedLock sl(stateLock);
    if (deviceUnknown || !MidiOutOpen()) return;
    setupReadChosen = setup;
    setupPlayedBefore = played;
    setupInDoubt = 0;
    setupChangedWhileRead = false;
    // Asked alongside the read: the instrument keeps the setup it played
    // when told a number that stores nothing.
    if (StoredObjectAsk::IsUserId(setup) &&
        seenSlots.At(ObjType::setup, setup).holds != InstrumentSlots::Holds::object)
        CheckChoice(ObjType::setup, setup, -1, played);
    // A refill under way was overtaken by the choice and asks again.
    if (!qn8.multiEdit->Refilling()) AskForTheSetup();
}

void MidiCntrState::ReadWhatSetupHolds()
{
    const juce::ScopedLock sl(stateLock);
    if (deviceUnknown || !MidiOutOpen()) return;
    // A read under way or a choice in doubt brings the setup's latest word.
    if (!qn8.multiEdit->Refilling() && setupInDoubt == 0) AskForTheSetup();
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
    const int played = std::exchange(setupPlayedBefore, 0);
    if (StoredObjectAsk::IsUserId(bufferSetup))
    {
        const auto read = setup.image.GetData();
        const bool changed = before != read;
        switch (seenSlots.At(ObjType::setup, bufferSetup).holds)
        {
        case InstrumentSlots::Holds::object:
            if (!setupChangedWhileRead && ReadIsStored(ObjType::setup, bufferSetup, changed, read))
                CorrectNote(ObjType::setup, bufferSetup, read);
            break;
        case InstrumentSlots::Holds::nothing:
            TakeBack(ObjType::setup, bufferSetup, -1, played);
            break;
        case InstrumentSlots::Holds::unknown:
            // What the read brought may be the setup played before: the
            // screens wait for the instrument's word of the slot.
            setupReadChanged = changed;
            setupInDoubt = bufferSetup;
            CheckChoice(ObjType::setup, bufferSetup, -1, played);
            return;
        }
    }
    if (bufferSetup == 0) bufferSetup = qn8.setupBank->FindSetup(setup.image.imageBytes, Get_CUR_SETUP());
    if (bufferSetup > 0) autoParam.SetValue(ParamRows::setup, bufferSetup);
    road.AnnounceSetup();
}

bool MidiCntrState::IsEmptySetupAnswer(const juce::Array<juce::uint8>& message)
{
    const auto read = PendingAnswers::Read(message.begin(), static_cast<size_t>(message.size()));
    return read.kind == PendingAnswers::Message::dump && read.key.type == OwnSysEx::BUFR_SETUP &&
           read.key.bank == setupEditBuffer && message.size() == OwnSysEx::dataIndex + 1;
}

void MidiCntrState::EndSetupReadEmpty()
{
    // Shown under the number chosen or shown, with no name: the bank's note
    // of the number is not what the instrument holds.
    qn8.multiEdit->Set_Data({});
    const int chosen = std::exchange(setupReadChosen, 0);
    bufferSetup = chosen > 0 ? chosen : Get_CUR_SETUP();
    setupBeforeRead = {};
    setupPlayedBefore = 0;
    autoParam.SetValue(ParamRows::setup, bufferSetup);
    road.AnnounceSetup();
}
