#include "LibraryStore.h"

#include "LibraryFile.h"
#include "base/AppFiles.h"
#include "base/Notices.h"
#include "base/SharedLock.h"
#include "base/UnsavedFiles.h"

#include <map>
#include <mutex>

namespace
{
struct KeptLists
{
    std::mutex lock;
    std::map<juce::String, LibraryStore::Unsaved> lists;
};

KeptLists& keptLists()
{
    static KeptLists k;
    return k;
}

// The owner of the kept lists' saves: the lists live for the run.
const int keeper = 0;

void saveKept(const juce::File& file)
{
    const auto list = LibraryStore::Kept(file);
    if (!list) return;
    juce::String why;
    if (LibraryStore::Write(file, list->read, list->mine, why)) LibraryStore::Saved(file);
}
} // namespace

bool LibraryStore::Read(const juce::File& file, juce::MemoryBlock& data)
{
    if (!file.exists() || !AppFiles::ReadWhole(file, data)) return false;
    if (!LibraryFile::ReadsWhole(data)) AppFiles::KeepAside(file);
    return true;
}

std::optional<LibraryStore::Items> LibraryStore::Write(const juce::File& file, const Items& read,
                                                       const Items& mine, juce::String& why)
{
    // No other instance writes the library between this reading and writing.
    const UserFilesLock lock;
    juce::MemoryBlock data;
    // Instances write the file whole: one that cannot be read, or not whole,
    // tells nothing of another instance's work.
    const auto onDisk =
        Read(file, data) && LibraryFile::ReadsWhole(data) ? LibraryFile::Parse(data).value_or(Items()) : read;
    auto merged = LibraryFile::Merge(read, mine, onDisk);
    const auto image = LibraryFile::CollectData(merged);
    if (const auto written = AppFiles::WriteWhole(file, image.getData(), image.getSize()); written.failed())
    {
        // The status line tells it too, until the list is saved.
        why = AppFiles::IsHeld(file) ? AppFiles::HeldNotice(file)
                                     : Notices::NotWritten(file, written.getErrorMessage());
        Notices::Tell(why, file.getFullPathName());
        return std::nullopt;
    }
    return merged;
}

void LibraryStore::Keep(const juce::File& file, Unsaved list)
{
    {
        auto& k = keptLists();
        const std::scoped_lock sl(k.lock);
        k.lists[file.getFullPathName()] = std::move(list);
    }
    UnsavedFiles::Track(file, &keeper, false, [file] { saveKept(file); });
}

std::optional<LibraryStore::Unsaved> LibraryStore::Kept(const juce::File& file)
{
    auto& k = keptLists();
    const std::scoped_lock sl(k.lock);
    const auto it = k.lists.find(file.getFullPathName());
    if (it == k.lists.end()) return std::nullopt;
    return it->second;
}

void LibraryStore::Saved(const juce::File& file)
{
    {
        auto& k = keptLists();
        const std::scoped_lock sl(k.lock);
        k.lists.erase(file.getFullPathName());
    }
    UnsavedFiles::Track(file, &keeper, true, {});
}
