#include "sim/InstrumentSimulator.h"

#include "model/DataMBHolderClass.h"
#include "model/Factory_Banks_CQS.h"
#include "model/QN8Class.h"
#include "sim/SimMemoryFile.h"

namespace
{
constexpr int seededTypes[] = {ObjType::program, ObjType::setup, ObjType::fxChain, ObjType::arpPreset};
constexpr int firstItem = 1;

using FactoryObjects = SimMemoryFile::Objects;

// The factory's objects never change while the program runs, so they are
// found once and shared by every simulator started since: several megabytes
// of banks each start would otherwise scan again. They stay where the
// factory's banks hold them, which the process keeps for its life.
std::shared_ptr<const FactoryObjects> factoryObjectsOnce()
{
    static const auto found = []
    {
        auto objects = std::make_shared<FactoryObjects>();
        for (const int type : seededTypes)
        {
            const int last = QN8Class::ScannedItems(type);
            DataMBHolderClass store;
            store.Set_Data(type, Factory_Banks_CQS::Image(type), firstItem, last, true);
            for (int n = firstItem; n <= last; ++n)
                if (store.ItemExists(n)) (*objects)[{type, n}] = store.ItemBytes(n);
        }
        return std::shared_ptr<const FactoryObjects>(std::move(objects));
    }();
    return found;
}

juce::MemoryBlock blockOf(std::span<const juce::uint8> bytes)
{
    return juce::MemoryBlock(bytes.data(), bytes.size());
}
} // namespace

// The banks are read outside the lock: the simulator's thread keeps
// answering meanwhile.
void InstrumentSimulator::seedFactoryBanks()
{
    auto objects = factoryObjectsOnce();
    const auto first = [&objects](int type)
    {
        const auto it = objects->find({type, firstItem});
        return it != objects->end() ? blockOf(it->second) : juce::MemoryBlock();
    };
    const auto program = first(programType), setup = first(setupType);

    std::lock_guard<std::mutex> l(lock);
    for (const auto& [key, object] : *objects) memory.objects[key] = blockOf(object);
    for (auto& edit : memory.programEdit) edit = program;
    memory.channelProgram.fill(firstItem);
    memory.setupEdit = setup;
    memory.currentSetup = firstItem;
    factoryObjects = std::move(objects);
}
