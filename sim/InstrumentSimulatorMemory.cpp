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
        // Read over the factory memory in place: a copy of all of it would
        // outlast the start as memory the process keeps.
        const auto whole = SimMemoryFile::readOver(bytes, memory);
        // The next save writes the file anew: what it could not take is
        // kept beside it first.
        if (!whole.value_or(false)) AppFiles::KeepAside(file);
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
