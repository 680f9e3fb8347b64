#include "sim/InstrumentSimulator.h"

#include "base/AppFiles.h"
#include "base/SharedBytes.h"
#include "base/UnsavedFiles.h"
#include "sim/SimMemoryFile.h"

#include <optional>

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
    memoryRead = std::move(bytes);
    storedAt.clear();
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
    const auto file = memoryFile;
    held.unlock();
    static const SimMemoryFile::Objects noFactory;
    SharedBytes bytes;
    // Another instance of the system may keep its simulator's memory in the
    // same file: what it stored there since this one read or wrote the file
    // is taken in, never written over.
    const bool saved = AppFiles::SaveMerged(
        file,
        [&](const juce::MemoryBlock& onDisk, const AppFiles::Stamp& read) -> std::optional<SharedBytes>
        {
            std::optional<bool> whole = true;
            {
                std::lock_guard<std::mutex> l(lock);
                const auto& factory = factoryObjects != nullptr ? *factoryObjects : noFactory;
                if (onDisk != memoryRead)
                {
                    // Of one object stored by both, the later store stays:
                    // the other's was made by the time it wrote the file.
                    const auto mineIsNewer = [this, &read](const SimMemoryFile::Objects::key_type& key)
                    {
                        const auto at = storedAt.find(key);
                        return at == storedAt.end() || at->second > read.modified;
                    };
                    whole = SimMemoryFile::takeIn(memory, memoryRead, onDisk, factory, mineIsNewer);
                    memoryRead = onDisk;
                }
                bytes = SimMemoryFile::write(memory, factory);
            }
            // What the other's file held that could not be taken is kept.
            if (!whole.value_or(false)) AppFiles::KeepAside(file);
            return bytes;
        });
    held.lock();
    if (saved) memoryRead = bytes;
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
