#include "link/MidiCntrState.h"

#include "base/OwnSysEx.h"
#include "base/UniversalSysEx.h"
#include "link/DeviceQueue.h"
#include "link/SettingsIni.h"

#include <utility>

namespace
{
namespace U = UniversalSysEx;
constexpr juce::uint8 identityRequest[] = {OwnSysEx::start,       U::nonRealTime,     U::allDevices,
                                           U::generalInformation, U::identityRequest, OwnSysEx::end};

// Names by member code high for the family code high 0x40.
juce::String familyFortyName(int memberHigh)
{
    switch (memberHigh)
    {
    case 10:
        return "VELMORAN QN8M";
    case 11:
        return "VELMORAN TD6";
    case 15:
        return "VELMORAN QN8R";
    case 16:
        return "VELMORAN TD7";
    case 19:
        return "VELMORAN LUMEN";
    case 64:
        return "VELMORAN QN8";
    default:
        return "Connected - Device Unknown";
    }
}
} // namespace

bool MidiCntrState::IsIdentityReply(const juce::Array<juce::uint8>& m)
{
    return m.size() >= 5 && m[0] == OwnSysEx::start && m[1] == U::nonRealTime &&
           m[3] == U::generalInformation && m[4] == U::identityReply;
}

void MidiCntrState::getPOLL()
{
    const juce::ScopedLock sl(stateLock);
    if (!deviceAnswered) wentOffLine = true;
    deviceAnswered = false;
    Internal_UpdInt(DeviceCodes::offline);
    if (MidiOutOpen()) midiOut->Send_SYSEX(juce::MemoryBlock(identityRequest, sizeof(identityRequest)));
}

void MidiCntrState::DeviceInq(const juce::Array<juce::uint8>& reply)
{
    if (!IsIdentityReply(reply)) return;
    const juce::ScopedLock sl(stateLock);

    const int n = reply.size();
    if (n < 7)
        deviceUnknown = true;
    else
    {
        const int familyLow = reply[6];
        const int familyHigh = n >= 8 ? reply[7] : -1;
        const int memberLow = n >= 9 ? reply[8] : 0;
        const int memberHigh = n >= 10 ? reply[9] : 0;

        if (familyHigh == 0x40) deviceName = familyFortyName(memberHigh);
        if (familyLow == 0x42 || familyLow == 0x41)
        {
            if (memberLow == 1)
                deviceName = familyLow == 0x42 ? "VELMORAN CADRA QS" : "VELMORAN CADRA";
            else
            {
                deviceName = "Connected - Device Unknown";
                deviceUnknown = true;
            }
        }
        else if (memberLow != 1)
            deviceUnknown = true;
    }

    // The answer changes nothing the instrument holds: a start never sends a
    // value the user did not touch.
    deviceAnswered = true;
    if (std::exchange(wentOffLine, false)) seenSlots.ForgetAll();
    // Answered in order, the asks given up on before the poll are answered
    // or never will be.
    if (std::exchange(pollBehindOwed, false)) answersOwed = 0;
    // The scan names a pair only while it asks that pair alone: a reply
    // later than its tick must not be credited to the pair asked next.
    if (scanActive && scanInPort > 0 && scanOutPort > 0)
    {
        SettingsStrings.set(SettingsIni::midiInPort, juce::String(scanInPort));
        SettingsStrings.set(SettingsIni::midiOutPort, juce::String(scanOutPort));
        ReadWriteIni(1);
    }
    Internal_UpdInt(DeviceCodes::online);
}
