#include "base/UnsavedFiles.h"

#include "base/AppFiles.h"

#include <mutex>
#include <vector>

namespace
{
struct Kept
{
    juce::File file;
    const void* owner;
    UnsavedFiles::Save save;
};

struct Registry
{
    std::mutex lock;
    std::vector<Kept> kept;
    bool posted = false;
    // Held while kept saves run, so that an owner that goes waits for them.
    std::recursive_mutex running;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// A save made again succeeds without asking for another round.
thread_local bool savingAgain = false;
} // namespace

void UnsavedFiles::Track(const juce::File& file, const void* owner, bool saved, Save save)
{
    // A file held for good is never written in this run: the user was told
    // so when it was held.
    const bool canBeMade = !AppFiles::IsHeld(file) || AppFiles::HeldUntilKept(file);
    auto& r = registry();
    const std::scoped_lock sl(r.lock);
    std::erase_if(r.kept, [&](const Kept& k) { return k.file == file && k.owner == owner; });
    if (!saved && canBeMade) r.kept.push_back({file, owner, std::move(save)});
}

void UnsavedFiles::Forget(const void* owner)
{
    auto& r = registry();
    const std::scoped_lock running(r.running);
    const std::scoped_lock sl(r.lock);
    std::erase_if(r.kept, [&](const Kept& k) { return k.owner == owner; });
}

juce::Array<juce::File> UnsavedFiles::SaveAgain()
{
    auto& r = registry();
    {
        const std::scoped_lock running(r.running);
        std::vector<Kept> saves;
        {
            const std::scoped_lock sl(r.lock);
            r.posted = false;
            saves = r.kept;
        }
        const bool outer = !savingAgain;
        savingAgain = true;
        for (const auto& k : saves)
        {
            // An owner's save may drop the others of the same owner.
            bool stillKept = false;
            {
                const std::scoped_lock sl(r.lock);
                for (const auto& now : r.kept) stillKept |= now.file == k.file && now.owner == k.owner;
            }
            if (stillKept) k.save();
        }
        if (outer) savingAgain = false;
    }
    return Files();
}

juce::Array<juce::File> UnsavedFiles::Files()
{
    auto& r = registry();
    const std::scoped_lock sl(r.lock);
    juce::Array<juce::File> files;
    for (const auto& k : r.kept) files.addIfNotAlreadyThere(k.file);
    return files;
}

void UnsavedFiles::SavedWell()
{
    if (savingAgain || juce::MessageManager::getInstanceWithoutCreating() == nullptr) return;
    auto& r = registry();
    {
        const std::scoped_lock sl(r.lock);
        if (r.kept.empty() || r.posted) return;
        r.posted = true;
    }
    juce::MessageManager::callAsync([] { SaveAgain(); });
}

void UnsavedFiles::Clear()
{
    auto& r = registry();
    const std::scoped_lock running(r.running);
    const std::scoped_lock sl(r.lock);
    r.kept.clear();
    r.posted = false;
}
