#include "sim/InstrumentSimulator.h"

#include "model/DataMBHolderClass.h"
#include "model/Factory_Banks_CQS.h"
#include "model/QN8Class.h"

namespace
{
constexpr int seededTypes[] = {ObjType::program, ObjType::setup, ObjType::fxChain, ObjType::arpPreset};
constexpr int firstItem = 1;

using FactoryObjects = std::map<std::pair<int, int>, juce::MemoryBlock>;

// The factory's objects never change while the program runs, so they are
// taken apart once and shared by every simulator started since: several
// megabytes of banks each start would otherwise copy and scan again.
std::shared_ptr<const FactoryObjects> factoryObjectsOnce()
{
    static const auto parsed = []
    {
        auto objects = std::make_shared<FactoryObjects>();
        for (const int type : seededTypes)
        {
            const auto bank = Factory_Banks_CQS::Bank(type);
            const int last = QN8Class::ScannedItems(type);
            DataMBHolderClass store;
            store.Set_Data(type, bank.data(), bank.size(), firstItem, last, true);
            for (int n = firstItem; n <= last; ++n)
                if (store.ItemExists(n)) (*objects)[{type, n}] = store.GetItem(n);
        }
        return std::shared_ptr<const FactoryObjects>(std::move(objects));
    }();
    return parsed;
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
        return it != objects->end() ? it->second : juce::MemoryBlock();
    };
    const auto program = first(programType), setup = first(setupType);

    std::lock_guard<std::mutex> l(lock);
    for (const auto& [key, object] : *objects) memory.objects[key] = object;
    for (auto& edit : memory.programEdit) edit = program;
    memory.channelProgram.fill(firstItem);
    memory.setupEdit = setup;
    memory.currentSetup = firstItem;
    factoryObjects = std::move(objects);
}
