#include "LibraryStore.h"

#include "LibraryFile.h"
#include "base/AppFiles.h"
#include "base/SharedBytes.h"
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

// A writer in place is read again this often, and given this long between
// two changes of the file (and no longer in all) before what it left is
// called damaged.
constexpr int rereadMs = 50, settledMs = 500, giveUpMs = 5000;

// Reads the file again while it does not read whole and keeps changing:
// true once it reads whole.
bool ReadAgainWhileChanging(const juce::File& file, juce::MemoryBlock& data)
{
    int unchangedMs = 0;
    for (int waited = 0; !LibraryFile::ReadsWhole(data); waited += rereadMs)
    {
        if (unchangedMs >= settledMs || waited >= giveUpMs) return false;
        juce::Thread::sleep(rereadMs);
        juce::MemoryBlock again;
        if (!AppFiles::ReadWhole(file, again)) return false;
        unchangedMs = again == data ? unchangedMs + rereadMs : 0;
        data = std::move(again);
    }
    return true;
}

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
    if (!ReadAgainWhileChanging(file, data)) AppFiles::KeepAside(file);
    return true;
}

std::optional<LibraryStore::Items> LibraryStore::Write(const juce::File& file, const Items& read,
                                                       const Items& mine, juce::String& why)
{
    Items merged;
    const bool saved = AppFiles::SaveMerged(
        file,
        [&](const juce::MemoryBlock& onDisk, const AppFiles::Stamp& stamp) -> std::optional<SharedBytes>
        {
            // Writers write the file whole: one missing, or damaged, tells
            // nothing of another's work. One read again has changed since
            // the stamp, so its write is refused and the next round takes it.
            auto data = onDisk;
            const bool whole = stamp.exists && ReadAgainWhileChanging(file, data);
            if (stamp.exists && !whole) AppFiles::KeepAside(file);
            merged =
                LibraryFile::Merge(read, mine, whole ? LibraryFile::Parse(data).value_or(Items()) : read);
            auto image = LibraryFile::CollectData(merged);
            if (image == onDisk) return std::nullopt;
            return SharedBytes(std::move(image));
        },
        &why);
    if (!saved) return std::nullopt;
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
