#include <gtest/gtest.h>

#include "model/ObjMultiClass.h"
#include "sim/InstrumentSimulator.h"
#include "tests/link/PortTestSupport.h"
#include "tests/sim/SimTestSupport.h"

#include <array>
#include <tuple>
#include <vector>

// The setup parameters the setup editor's pages send land in the
// simulator's setup edit buffer where the model reads them back.
namespace
{
using porttest::Bytes;

// A setup edit goes out on channel 1.
Bytes qar(int domain, int part, int block, int item, int param, int value)
{
    return simtest::qar(0, domain, part, block, item, param, value);
}

struct Case
{
    std::array<int, 5> address; // domain, part, block, item, param
    int value;
    int group, zone, number; // where the model reads it
    int readBack;
};

// Base channels and mutes; a zone's status, transpose, volume and pan; the
// setup tempo and its hundredths in zone 1; riff fields, the riff tempo
// given in whole beats; the FX block's per-zone entries and overrides.
const Case cases[] = {
    {{4, 0, 0, 0, 9}, 5, 3, 0, 22, 5},        {{4, 0, 0, 0, 10}, 11, 3, 0, 24, 11},
    {{4, 0, 0, 0, 3}, 1, 3, 0, 16, 1},        {{5, 1, 0, 0, 0}, 2, 43, 1, 2, 2},
    {{5, 1, 0, 0, 18}, -7, 43, 1, 21, -7},    {{5, 0, 0, 0, 23}, 99, 43, 0, 26, 99},
    {{5, 1, 0, 0, 25}, 3, 43, 1, 28, 3},      {{5, 0, 5, 0, 24}, 133, 4, 0, 100, 133},
    {{5, 0, 5, 0, 25}, 45, 4, 0, 102, 45},    {{5, 1, 6, 0, 0}, 1, 35, 1, 257, 1},
    {{5, 1, 6, 0, 22}, 640, 35, 1, 290, 640}, {{5, 1, 6, 0, 23}, -1200, 35, 1, 291, -1200},
    {{5, 0, 6, 0, 14}, 150, 35, 0, 292, 150}, {{6, 0, 1, 1, 0}, 2, 13, 0, 1, 2},
    {{6, 0, 1, 0, 2}, 77, 17, 0, 0, 77},      {{6, 0, 1, 1, 3}, 12, 23, 0, 1, 12},
    {{6, 0, 1, 0, 5}, 2, 25, 0, 0, 2},        {{6, 0, 0, 0, 2}, 1, 27, 0, 0, 1},
    {{6, 0, 0, 0, 1}, 321, 312, 0, 0, 321},   {{6, 0, 0, 0, 6}, 9, 271, 0, 0, 9},
};
} // namespace

TEST(SimulatorSetupEditThreads, EachSetupEditLandsWhereTheModelReadsIt)
{
    InstrumentSimulator sim([](const juce::MemoryBlock&) {});
    sim.seedFactoryBanks();
    const auto before = sim.withMemory([](SimMemory& m) { return m.setupEdit; });
    ObjMultiClass original;
    original.Set_Data(before);
    ASSERT_GE(original.read_ZONE_COUNT(), 2);

    size_t sent = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " number " << c.number);
        const auto a = c.address;
        const auto bytes = porttest::blockOf(qar(a[0], a[1], a[2], a[3], a[4], c.value));
        sim.receive(bytes.getData(), bytes.getSize());
        sent += 7;
        ASSERT_TRUE(sim.waitForMessages(sent, porttest::timeoutMs));
        ObjMultiClass now;
        now.Set_Data(sim.withMemory([](SimMemory& m) { return m.setupEdit; }));
        EXPECT_EQ(now.r_MULTI_PAR_VALUE(c.group, c.zone, c.number), c.readBack);
        // In place: the setup keeps its size and its zones where they were.
        EXPECT_EQ(now.image.GetSize(), original.image.GetSize());
        EXPECT_EQ(now.read_ZONE_COUNT(), original.read_ZONE_COUNT());
    }
    // The other zones' bytes are untouched.
    ObjMultiClass after;
    after.Set_Data(sim.withMemory([](SimMemory& m) { return m.setupEdit; }));
    for (int j = 2; j < original.read_ZONE_COUNT(); ++j)
    {
        juce::MemoryBlock was, is;
        original.ExportZONE(j, was);
        after.ExportZONE(j, is);
        EXPECT_EQ(was, is) << j;
    }
}

TEST(SimulatorSetupEditThreads, TheClockSourceAndZonesTheSetupLacks)
{
    InstrumentSimulator sim([](const juce::MemoryBlock&) {});
    sim.seedFactoryBanks();
    const auto before = sim.withMemory([](SimMemory& m) { return m.setupEdit; });
    ObjMultiClass original;
    original.Set_Data(before);
    const int count = original.read_ZONE_COUNT();
    ASSERT_LT(count, 16);

    // External clock (0) and back to an internal tempo, which starts at whole beats.
    size_t sent = 0;
    for (const auto& [value, external, beats] : {std::tuple{0, 1, 19}, {140, 0, 140}})
    {
        const auto bytes = porttest::blockOf(qar(5, 0, 5, 0, 24, value));
        sim.receive(bytes.getData(), bytes.getSize());
        sent += 7;
        ASSERT_TRUE(sim.waitForMessages(sent, porttest::timeoutMs));
        ObjMultiClass now;
        now.Set_Data(sim.withMemory([](SimMemory& m) { return m.setupEdit; }));
        EXPECT_EQ(now.r_MULTI_PAR_VALUE(4, 0, 101), external);
        EXPECT_EQ(now.r_MULTI_PAR_VALUE(4, 0, 100), beats);
        EXPECT_EQ(now.r_MULTI_PAR_VALUE(4, 0, 102), 0);
    }
    // An edit of a zone past the count, or an address no field has, changes nothing.
    const auto held = sim.withMemory([](SimMemory& m) { return m.setupEdit; });
    for (const auto& a : {std::array<int, 5>{5, count, 0, 0, 23}, {5, count, 6, 0, 0}, {6, 0, 1, 0, 9}})
    {
        const auto bytes = porttest::blockOf(qar(a[0], a[1], a[2], a[3], a[4], 5));
        sim.receive(bytes.getData(), bytes.getSize());
    }
    ASSERT_TRUE(sim.waitForMessages(7 * 5, porttest::timeoutMs));
    EXPECT_EQ(sim.withMemory([](SimMemory& m) { return m.setupEdit; }), held);
}
