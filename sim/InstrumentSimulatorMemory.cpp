#include "sim/InstrumentSimulator.h"

#include "base/AppFiles.h"
#include "base/UnsavedFiles.h"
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

// The bytes are made under the lock, the file written outside it. One save
// at a time, so that older bytes never replace newer ones: the simulator's
// thread saves after the messages at hand, the message thread when the
// system makes a failed save again.
void InstrumentSimulator::saveMemory(std::unique_lock<std::mutex>& held)
{
    held.unlock();
    const std::scoped_lock oneSave(saving);
    held.lock();
    if (!memoryChanged && !memoryUnsaved) return;
    memoryChanged = false;
    static const SimMemoryFile::Objects noFactory;
    const auto bytes = SimMemoryFile::write(memory, factoryObjects != nullptr ? *factoryObjects : noFactory);
    const auto file = memoryFile;
    held.unlock();
    const bool saved = AppFiles::SaveFileI(file, bytes);
    held.lock();
    // What could not be saved is kept: the next change, the system's next
    // good save or the end saves it whole.
    memoryUnsaved = !saved;
    UnsavedFiles::Track(file, this, saved,
                        [this]
                        {
                            std::unique_lock<std::mutex> l(lock);
                            saveMemory(l);
                        });
}
