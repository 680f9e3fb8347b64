#include "sim/InstrumentSimulator.h"

#include "base/AppFiles.h"
#include "sim/SimMemoryFile.h"

void InstrumentSimulator::keepMemoryIn(const juce::File& file)
{
    seedFactoryBanks();
    juce::MemoryBlock bytes;
    const bool present = file.existsAsFile();
    if (present && !file.loadFileAsData(bytes)) bytes.reset();

    std::lock_guard<std::mutex> l(lock);
    if (present)
    {
        if (auto kept = SimMemoryFile::read(bytes, memory))
            memory = std::move(*kept);
        else
            // The next save writes the file anew: the user may still want what it held.
            AppFiles::KeepAside(file);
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
    static const std::map<std::pair<int, int>, juce::MemoryBlock> noFactory;
    const auto bytes = SimMemoryFile::write(memory, factoryObjects != nullptr ? *factoryObjects : noFactory);
    const auto file = memoryFile;
    held.unlock();
    AppFiles::SaveFileI(file, bytes);
    held.lock();
}
