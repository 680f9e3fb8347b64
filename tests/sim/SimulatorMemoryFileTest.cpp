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

TEST(SimulatorMemoryFileThreads, AFileItCannotReadIsSetAsideAndTheFactoryMemoryStands)
{
    cqstest::TempAppFolder folder{"sim_damaged"};
    juce::MemoryBlock whole;
    {
        simtest::Driven d;
        d.sim.keepMemoryIn(memoryFile());
        d.send(storeRequest(2, 1025, 0, "Mine"));
    }
    ASSERT_TRUE(memoryFile().loadFileAsData(whole));
    const SimMemory factory = []
    {
        simtest::Driven d;
        return memoryOf(d.sim);
    }();

    const juce::MemoryBlock damaged[] = {
        {},                                                      // empty
        juce::MemoryBlock(whole.getData(), whole.getSize() / 2), // cut short
        juce::MemoryBlock("not a memory file at all", 24),       // foreign
        [&]
        {
            // The first object's size (after the head, the version, the
            // count, its type and id; low byte first) claims far more bytes.
            constexpr size_t sizeTop = 13 + 4 + 4 + 4 + 4 + 3;
            auto b = whole;
            b[sizeTop] = static_cast<char>(0x7F);
            return b;
        }(),
    };
    for (const auto& bytes : damaged)
    {
        SCOPED_TRACE(bytes.getSize());
        ASSERT_TRUE(AppFiles::SaveFileI(memoryFile(), bytes));
        for (auto& f : folder.root.findChildFiles(juce::File::findFiles, true, "*.damaged*")) f.deleteFile();

        simtest::Driven d;
        d.sim.keepMemoryIn(memoryFile());
        const auto now = memoryOf(d.sim);
        EXPECT_EQ(now.objects, factory.objects);
        EXPECT_EQ(now.programEdit, factory.programEdit);
        // An empty file holds nothing to keep.
        const auto aside = folder.root.findChildFiles(juce::File::findFiles, true, "*.damaged*");
        ASSERT_EQ(aside.size(), bytes.isEmpty() ? 0 : 1);
        if (aside.isEmpty()) continue;
        juce::MemoryBlock setAside;
        aside[0].loadFileAsData(setAside);
        EXPECT_EQ(setAside, bytes);
    }
}
