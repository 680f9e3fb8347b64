/*
 * Pins down the order and limit of the device queue, and how a parameter entry packs its fields
 * into 64 bits and gives them back.
 */
#include "link/DeviceQueue.h"

#include <gtest/gtest.h>

TEST(DeviceQueue, TakeAllHandsOverInOrderAndEmpties)
{
    DeviceQueue<juce::uint32> q;
    q.add(1);
    q.add(2);
    // The 99 must vanish: takeAll replaces what the target held.
    juce::Array<juce::uint32> out{99};
    q.takeAll(out);
    EXPECT_EQ(out, (juce::Array<juce::uint32>{1, 2}));
    EXPECT_TRUE(q.isEmpty());

    q.add(3);
    juce::Array<juce::uint32> second;
    q.takeAll(second);
    EXPECT_EQ(second, (juce::Array<juce::uint32>{3}));
}

TEST(DeviceQueue, FullQueuePushesOutTheOldest)
{
    DeviceQueue<juce::uint64> q;
    const int cap = DeviceQueue<juce::uint64>::capacity;
    // Five more than fit: 0 to 4 are pushed out, so the front is 5 and the back cap + 4.
    for (int i = 0; i < cap + 5; ++i) q.add(static_cast<juce::uint64>(i));
    EXPECT_EQ(q.size(), cap);
    EXPECT_EQ(q[0], 5u);
    EXPECT_EQ(q[cap - 1], static_cast<juce::uint64>(cap + 4));
}

// From the top, an entry holds 16 bits each of code, row, zeros and value. Row 2305 is 0x0901, and
// -10 is stored as FFF6.
struct ParamEntryCase
{
    int row, value;
    juce::uint64 entry;
    int readBack;
};

TEST(DeviceCodes, ParamEntriesCarryCodeRowAndLowSixteenBits)
{
    const ParamEntryCase cases[] = {
        {2305, 2, 0x0001090100000002ull, 2},
        {9, -10, 0x000100090000FFF6ull, -10},
        {0, 0, 0x0001000000000000ull, 0},
        {2311, 8192, 0x0001090700002000ull, 8192},
        // Read as every event word is: 32768 and above are negative.
        {11, 32767, 0x0001000B00007FFFull, 32767},
        {11, 32768, 0x0001000B00008000ull, -32768},
        {11, 32769, 0x0001000B00008001ull, -32767},
        {11, 32770, 0x0001000B00008002ull, -32766},
        {11, 65535, 0x0001000B0000FFFFull, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        const auto e = DeviceCodes::ParamEntry(c.row, c.value);
        EXPECT_EQ(e, c.entry);
        EXPECT_EQ(DeviceCodes::ParamEntryCode(e), 1);
        EXPECT_EQ(DeviceCodes::ParamEntryRow(e), c.row);
        EXPECT_EQ(DeviceCodes::ParamEntryValue(e), c.readBack);
        EXPECT_EQ(EventId(e), c.row);
        // A negative value must not spread its sign bits into the zero field.
        EXPECT_EQ(e >> 16 & 0xFFFF, 0u);
    }
}
