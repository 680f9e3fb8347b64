#pragma once

#include "TestSimulator.h"
#include "Waits.h"
#include "base/AppFiles.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "model/DataMBHolderClass.h"
#include "model/Factory_Banks_CQS.h"
#include "sim/InstrumentSimulator.h"
#include "sim/SimMemory.h"

#include <gtest/gtest.h>

#include <utility>

namespace cqstest
{
// The instrument plays the program on the channel (0-15), chosen on its own
// panel: the application is not told, and learns it only from what it reads
// back from the instrument. The panel chooses only a stored program: one a
// simulator emptied by its reset lacks is the factory's of that number.
inline void PanelPlays(int channel, int program)
{
    simulator().changeOnPanel(
        [&](SimMemory& m)
        {
            const std::pair<int, int> key{ObjType::program, program};
            if (m.objects.count(key) > 0) return;
            DataMBHolderClass factory;
            const auto bank = Factory_Banks_CQS::Bank(ObjType::program);
            factory.Set_Data(ObjType::program, bank.data(), bank.size(), 1, 1024, true);
            m.objects[key] = factory.GetItem(program);
        });
    const juce::uint8 select[] = {0xF0,
                                  0x07,
                                  0x42,
                                  0x01,
                                  0x00,
                                  OwnSysEx::PROGRAM_SELECT,
                                  static_cast<juce::uint8>(channel),
                                  OwnSysEx::high7(program),
                                  OwnSysEx::low7(program),
                                  0xF7};
    auto& sim = simulator();
    sim.receive(select, sizeof(select));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return sim.withMemory([&](SimMemory& m)
                                  { return m.channelProgram.at(static_cast<size_t>(channel)); }) == program;
        }));
}

// The simulator's memory file changed on the instrument's own panel while no
// application runs: a simulator of its own takes the file's memory, the
// change, and writes the file back.
template <typename Fn> void ChangeMemoryFileOnPanel(Fn&& change)
{
    InstrumentSimulator sim([](const juce::MemoryBlock&) {});
    sim.keepMemoryIn(AppFiles::SimulatorMemory());
    sim.changeOnPanel(std::forward<Fn>(change));
}
} // namespace cqstest
