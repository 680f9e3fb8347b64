#include "SimTestSupport.h"

#include "model/ObjMultiClass.h"
#include "model/subObjZone.h"

// Turning a zone's controller or switch entry on or off lays the zone out
// anew: the entry gains or loses its fields, the other zones stay as they were.
namespace
{
using simtest::qar;

struct Entry
{
    int zone = -1, item = -1;
};

// The first entry of the setup edit buffer that is off (or on), of the
// controllers (block 2) or the switches (block 3).
Entry find(const juce::MemoryBlock& setup, int block, bool on)
{
    ObjMultiClass s;
    s.Set_Data(setup);
    for (int z = 0; z < s.read_ZONE_COUNT(); ++z)
    {
        juce::MemoryBlock bytes;
        s.ExportZONE(z, bytes);
        subObjZone zone;
        zone.SetZone(bytes, ObjMultiClass::IsNewLayout(setup));
        const int count = block == 2 ? zone.controlCount : zone.switchCount;
        for (int i = 0; i < count; ++i)
        {
            const int mode = block == 2 ? zone.read_ZONE_Control_Mode(i) : zone.read_ZONE_Switch_Mode(i);
            if ((mode != -1) == on) return {z, i};
        }
    }
    return {};
}

int modeOf(const juce::MemoryBlock& setup, int block, const Entry& e)
{
    ObjMultiClass s;
    s.Set_Data(setup);
    return s.r_MULTI_PAR_VALUE(block == 2 ? 37 : 111, e.zone, e.item * (block == 2 ? 10 : 100) + 7);
}

juce::MemoryBlock zoneOf(const juce::MemoryBlock& setup, int z)
{
    ObjMultiClass s;
    s.Set_Data(setup);
    juce::MemoryBlock bytes;
    s.ExportZONE(z, bytes);
    return bytes;
}

struct EntryCase
{
    int block, modeParam, fieldParam, fieldGroup, fieldNumber, step;
};
// A controller's Mode and Scale; a switch's Mode and ON value.
const EntryCase entryCases[] = {{2, 14, 1, 37, 2, 10}, {3, 17, 2, 111, 2, 100}};
} // namespace

TEST(SimulatorZoneEntriesThreads, AnEntryTurnedOnTakesItsFieldsAndTurnedOffLosesThem)
{
    for (const auto& c : entryCases)
    {
        SCOPED_TRACE(c.block);
        simtest::Driven d;
        const auto original = d.setup();
        const auto e = find(original, c.block, false);
        ASSERT_GE(e.zone, 0) << "no entry is off";
        ObjMultiClass was;
        was.Set_Data(original);

        d.send(qar(0, 5, e.zone, c.block, e.item, c.modeParam, 1));
        EXPECT_EQ(modeOf(d.setup(), c.block, e), 1);
        EXPECT_GT(d.setup().getSize(), original.getSize());
        d.send(qar(0, 5, e.zone, c.block, e.item, c.fieldParam, 42));
        ObjMultiClass on;
        on.Set_Data(d.setup());
        EXPECT_EQ(on.r_MULTI_PAR_VALUE(c.fieldGroup, e.zone, e.item * c.step + c.fieldNumber), 42);
        EXPECT_EQ(on.read_ZONE_COUNT(), was.read_ZONE_COUNT());
        for (int z = 0; z < was.read_ZONE_COUNT(); ++z)
            if (z != e.zone)
            {
                EXPECT_EQ(zoneOf(d.setup(), z), zoneOf(original, z)) << z;
            }

        // Off again: the setup is byte for byte what it was.
        d.send(qar(0, 5, e.zone, c.block, e.item, c.modeParam, -1));
        EXPECT_EQ(d.setup(), original);
        // A field of an entry that is off is not held.
        d.send(qar(0, 5, e.zone, c.block, e.item, c.fieldParam, 42));
        EXPECT_EQ(d.setup(), original);
    }
}

TEST(SimulatorZoneEntriesThreads, AnEntryThatIsOnChangesItsModeInPlace)
{
    simtest::Driven d;
    const auto original = d.setup();
    const auto e = find(original, 2, true);
    ASSERT_GE(e.zone, 0);
    const int other = modeOf(original, 2, e) == 2 ? 3 : 2;
    d.send(qar(0, 5, e.zone, 2, e.item, 14, other));
    EXPECT_EQ(modeOf(d.setup(), 2, e), other);
    EXPECT_EQ(d.setup().getSize(), original.getSize());
}
