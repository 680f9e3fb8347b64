#include "sim/InstrumentSimulator.h"

#include "base/AppFiles.h"
#include "sim/SimMemoryFile.h"

void InstrumentSimulator::keepMemoryIn(const juce::File& file)
{
    seedFactoryBanks();
    // A file that cannot be read is held: no save of this run replaces it.
    juce::MemoryBlock bytes;
    AppFiles::ReadWhole(file, bytes);

    std::lock_guard<std::mutex> l(lock);
    if (!bytes.isEmpty())
    {
        auto kept = SimMemoryFile::read(bytes, memory);
        if (kept) memory = std::move(kept->memory);
        // The next save writes the file anew: what it could not take is
        // kept beside it first.
        if (!kept || !kept->whole) AppFiles::KeepAside(file);
    }
    memoryFile = file;
}

void InstrumentSimulator::markChanged()
{
    memoryChanged = !memoryFile.getFullPathName().isEmpty();
}

// The bytes are made under the lock, the file written outside it.
void InstrumentSimulator::saveMemory(std::unique_lock<std::mutex>& held)
{
    memoryChanged = false;
    static const SimMemoryFile::Objects noFactory;
    const auto bytes = SimMemoryFile::write(memory, factoryObjects != nullptr ? *factoryObjects : noFactory);
    const auto file = memoryFile;
    held.unlock();
    AppFiles::SaveFileI(file, bytes);
    held.lock();
}
