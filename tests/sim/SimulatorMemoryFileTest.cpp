#include "SimTestSupport.h"

#include "TempAppFolder.h"
#include "base/AppFiles.h"
#include "base/ObjType.h"
#include "sim/SimMemoryFile.h"

// The simulator's memory outlives it in its file; a file it cannot read is
// set aside, never overwritten, and the factory memory stands.
namespace
{
using simtest::qar;
using simtest::storeRequest;

juce::File memoryFile()
{
    return AppFiles::SimulatorMemory();
}

SimMemory memoryOf(InstrumentSimulator& sim)
{
    return sim.withMemory([](SimMemory& m) { return m; });
}
} // namespace

TEST(SimulatorMemoryFileThreads, StoredObjectsChoicesAndEditsOutliveTheSimulator)
{
    cqstest::TempAppFolder folder{"sim_memory"};
    SimMemory kept;
    {
        simtest::Driven d;
        d.sim.keepMemoryIn(memoryFile());
        d.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 3, 0, 7, 0xF7});
        d.send(qar(3, 1, 0, 1, 0, 20, -9));
        d.send(storeRequest(2, 1025, 3, "Mine"));
        d.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x11, 0, 5, 0xF7});
        d.send(qar(0, 12, 0, 0, 0, 11, 2));
        kept = memoryOf(d.sim);
        ASSERT_EQ(kept.objects.count({ObjType::program, 1025}), 1u);
    }
    ASSERT_TRUE(memoryFile().existsAsFile());
    // The file holds what the factory does not: far less than the banks.
    EXPECT_LT(memoryFile().getSize(), 200 * 1024);

    simtest::Driven again;
    again.sim.keepMemoryIn(memoryFile());
    const auto now = memoryOf(again.sim);
    EXPECT_EQ(now.objects, kept.objects);
    EXPECT_EQ(now.programEdit, kept.programEdit);
    EXPECT_EQ(now.channelProgram[3], 7);
    EXPECT_EQ(now.setupEdit, kept.setupEdit);
    EXPECT_EQ(now.currentSetup, 5);
    EXPECT_EQ(now.master, kept.master);
    EXPECT_EQ(now.playingMode, 2);
}

// What reached the instrument in the moment before it went off is in its
// memory: the last choice an ending application sent is not lost.
TEST(SimulatorMemoryFileThreads, WhatArrivedJustBeforeTheEndIsKept)
{
    cqstest::TempAppFolder folder{"sim_last_words"};
    for (const juce::uint8 program : {7, 9, 11, 13, 15})
    {
        {
            simtest::Driven d;
            d.sim.keepMemoryIn(memoryFile());
            const auto select = porttest::blockOf({0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 3, 0, program, 0xF7});
            d.sim.receive(select.getData(), select.getSize());
        }
        simtest::Driven again;
        again.sim.keepMemoryIn(memoryFile());
        EXPECT_EQ(memoryOf(again.sim).channelProgram[3], static_cast<int>(program));
    }
}

// A damaged memory file keeps every stored object whose record is still
// whole, the factory's memory for the rest; what it held goes aside first.
TEST(SimulatorMemoryFileThreads, ADamagedFileKeepsEveryWholeRecordAndIsSetAside)
{
    cqstest::TempAppFolder folder{"sim_damaged"};
    const int ids[] = {1025, 1026, 1027};
    juce::MemoryBlock whole;
    {
        simtest::Driven d;
        d.sim.keepMemoryIn(memoryFile());
        for (const int id : ids) d.send(storeRequest(2, id, 0, "Mine"));
    }
    ASSERT_TRUE(memoryFile().loadFileAsData(whole));
    const SimMemory factory = []
    {
        simtest::Driven d;
        return memoryOf(d.sim);
    }();
    SimMemory stored;
    {
        simtest::Driven d;
        d.sim.keepMemoryIn(memoryFile());
        stored = memoryOf(d.sim);
    }
    for (const int id : ids) ASSERT_TRUE(stored.objects.contains({ObjType::program, id})) << id;

    // The first record's size (after the head, the version, the count, its
    // type and id; low byte first) claims far more bytes.
    constexpr size_t firstSizeTop = 13 + 4 + 4 + 4 + 4 + 3;
    auto flippedSize = whole;
    flippedSize[firstSizeTop] = static_cast<char>(0x7F);
    auto flippedCount = whole;
    flippedCount[13 + 4 + 3] = static_cast<char>(0x7F);
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
        std::vector<int> kept;
    } cases[] = {
        {"empty", {}, {}},
        {"cut to half", juce::MemoryBlock(whole.getData(), whole.getSize() / 2), {1025, 1026, 1027}},
        {"cut by one byte", juce::MemoryBlock(whole.getData(), whole.getSize() - 1), {1025, 1026, 1027}},
        {"a flipped size field", flippedSize, {1026, 1027}},
        {"a flipped count", flippedCount, {1025, 1026, 1027}},
        {"another kind of file", juce::MemoryBlock("not a memory file at all", 24), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(AppFiles::SaveFileI(memoryFile(), c.bytes));
        for (auto& f : folder.root.findChildFiles(juce::File::findFiles, true, "*.damaged*")) f.deleteFile();

        simtest::Driven d;
        d.sim.keepMemoryIn(memoryFile());
        const auto now = memoryOf(d.sim);
        for (const int id : ids)
        {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), id) != c.kept.end();
            const auto it = now.objects.find({ObjType::program, id});
            if (kept)
            {
                EXPECT_TRUE(it != now.objects.end() &&
                            it->second == stored.objects.at({ObjType::program, id}))
                    << id;
            }
            else
            {
                EXPECT_EQ(it != now.objects.end(), factory.objects.contains({ObjType::program, id})) << id;
            }
        }
        for (const auto& [key, bytes] : factory.objects)
            if (key.second < 1025)
            {
                EXPECT_EQ(now.objects.at(key), bytes) << key.first << " " << key.second;
            }
        // An empty file holds nothing to keep.
        const auto aside = folder.root.findChildFiles(juce::File::findFiles, true, "*.damaged*");
        ASSERT_EQ(aside.size(), c.bytes.isEmpty() ? 0 : 1);
        if (aside.isEmpty()) continue;
        juce::MemoryBlock setAside;
        aside[0].loadFileAsData(setAside);
        EXPECT_EQ(setAside, c.bytes);
    }
}
