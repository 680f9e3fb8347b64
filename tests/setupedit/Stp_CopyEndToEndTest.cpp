#include "ZoneImportFixtures.h"
#include "link/SimulatorStateFixture.h"
#include "protocol/SysExPacking.h"

using namespace zoneimport;
using simstate::sim;

namespace
{
// The zone import dialog on a central state whose output is the simulator;
// the instrument's setup edit buffer holds the same setup as the system's.
class ZoneImportThreads : public simstate::SimStateTest
{
protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        start(editedSetup());
    }
    void TearDown() override
    {
        dialog.reset();
        SimStateTest::TearDown();
    }

    void start(const juce::MemoryBlock& edited)
    {
        prepare(*state, edited);
        sim().withMemory([&](SimMemory& m) { m.setupEdit = edited; });
        dialog = open(*state, target);
        pick(*dialog, sourceSetup);
        received();
    }

    juce::MemoryBlock instrumentZone(int k)
    {
        ObjMultiClass setup;
        setup.Set_Data(sim().withMemory([](SimMemory& m) { return m.setupEdit; }));
        juce::MemoryBlock out;
        setup.ExportZONE(k, out);
        return out;
    }

    std::unique_ptr<Stp_Copy> dialog;
};
} // namespace

// A press on a zone row sends the zone, with the target's channel byte, to
// the target zone of the instrument's setup edit buffer as one zone dump; the
// instrument then holds the bytes the system holds. Each press sends it again.
TEST_F(ZoneImportThreads, ARowPressSendsTheZoneWithTheTargetsChannel)
{
    const auto expected = asTarget(sourceZone(1), targetChannel);
    ASSERT_NE(instrumentZone(target), expected);
    for (int press = 0; press < 2; ++press)
    {
        SCOPED_TRACE(press);
        pressRow(*dialog, 1);
        const auto got = received();
        ASSERT_EQ(got.size(), 1u);
        const auto& dump = got[0];
        ASSERT_GT(dump.size(), 13u);
        EXPECT_EQ(
            porttest::Bytes(dump.begin(), dump.begin() + 12),
            (porttest::Bytes{0xF0, 0x07, 0x42, 0x01, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x02, target, 0x01}));
        EXPECT_EQ(dump.back(), 0xF7);
        const auto zone =
            zivclass::DATA_UN_PACK(porttest::blockOf(porttest::Bytes(dump.begin() + 12, dump.end() - 1)));
        EXPECT_EQ(zone, expected);
        EXPECT_EQ(instrumentZone(target), expected);
        EXPECT_EQ(editedZone(*state, target), expected);
        EXPECT_TRUE(dialog->status.getText().endsWith(" - Copied."));
    }
}

// A target the system's edit buffer refuses sends nothing to the instrument.
TEST_F(ZoneImportThreads, ARefusedTargetSendsNothing)
{
    const auto before = instrumentZone(target);
    dialog.reset();
    prepare(*state, editedSetup(1));
    for (int refused : {5, 15})
    {
        SCOPED_TRACE(refused);
        dialog = open(*state, refused);
        pick(*dialog, sourceSetup);
        pressRow(*dialog, 0);
        EXPECT_TRUE(received().empty());
        EXPECT_FALSE(dialog->status.getText().endsWith(" - Copied."));
    }
    EXPECT_EQ(instrumentZone(target), before);
}
