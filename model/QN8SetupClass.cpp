/*
 * Takes a setup apart in two independent steps: SetBase keeps the Base block and reads its name
 * and zone count, and Unpack_Zone decodes one zone's raw bytes. ZoneProgram reads what Unpack_Zone
 * left in decodedZone, so it gives 0 for a new zone until that has run.
 */
#include "model/QN8SetupClass.h"

#include "model/SYXcoder.h"

namespace
{
constexpr int setupNameLength = 20;
constexpr int zoneCountIndex = 26;
constexpr int programHigh = 493;
constexpr int programLow = 494;
} // namespace

QN8SetupClass::QN8SetupClass()
{
    // The OwnedArray deletes the zones together with this object.
    for (int z = 0; z < zoneSlots; ++z) zones.add(new QN8ZoneClass());
}

juce::Array<juce::uint8> QN8SetupClass::Data_DeCode(const juce::MemoryBlock& block, int start)
{
    return SYXcoder::Data_DeCode(block, start);
}

void QN8SetupClass::SetBase(const juce::MemoryBlock& base)
{
    rawBase.replaceAll(base.getData(), base.getSize());
    // The name is plain text: one character per byte, up to the first 0.
    name.clear();
    for (size_t i = 0; i < std::min<size_t>(setupNameLength, rawBase.getSize()); ++i)
    {
        const auto c = static_cast<juce::uint8>(rawBase[i]);
        if (c == 0) break;
        name += juce::String::charToString(static_cast<juce::juce_wchar>(c));
    }
    // rawBase must be replaced before this call, since the zone count is decoded from it.
    Unpack_Base();
}

void QN8SetupClass::Unpack_Base()
{
    const auto d = Data_DeCode(rawBase, setupNameLength);
    zoneCount = d.size() > zoneCountIndex ? d[zoneCountIndex] : 0;
}

void QN8SetupClass::Unpack_Zone(int zone)
{
    if (!validZone(zone)) return;
    auto* z = zones[zone];
    z->decodedZone = Data_DeCode(z->rawZone, 0);
}

int QN8SetupClass::ZoneProgram(int zone) const
{
    if (!validZone(zone)) return 0;
    const auto& d = zones[zone]->decodedZone;
    const int high = d.size() > programHigh ? d[programHigh] : 0;
    const int low = d.size() > programLow ? d[programLow] : 0;
    // High byte 1 and low byte 44 give program 300.
    return high * 256 + low;
}
