#include "base/SharedLock.h"

#include "base/AppFiles.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#if !JUCE_WINDOWS
#include <unistd.h>
#endif

struct SharedLock::Entry
{
    explicit Entry(const juce::File& lockFile) : file(lockFile), other(file.getFullPathName()) {}

    // The lock file is made closed to other users before the lock opens it,
    // which would make it readable by all: a user who may read it could hold
    // a lock of it that keeps every instance waiting.
    void MakePrivate() const
    {
        file.getParentDirectory().createDirectory();
        juce::String why;
        const int fd = AppFiles::OpenPrivateFile(file, why);
#if !JUCE_WINDOWS
        // No lock of the file is held in this process meanwhile: closing
        // would let go of it.
        if (fd >= 0) close(fd);
#else
        juce::ignoreUnused(fd);
#endif
    }

    const juce::File file;
    std::mutex lock;
    std::condition_variable freed;
    std::thread::id owner;
    int depth = 0;
    // Other processes: the lock file, held while depth is above 0.
    juce::InterProcessLock other;
    bool otherHeld = false;
};

namespace
{
// Taken while an entry is looked up and while a holder lets go of one: the
// last holder's writes, made under the entry it drops, then come before those
// of a holder that finds the entry gone and makes a new one.
std::mutex tableLock;

std::shared_ptr<SharedLock::Entry> entryFor(const juce::File& file)
{
    static std::map<juce::String, std::weak_ptr<SharedLock::Entry>> table;
    const std::scoped_lock sl(tableLock);
    auto& slot = table[file.getFullPathName()];
    auto entry = slot.lock();
    if (entry == nullptr)
    {
        entry = std::make_shared<SharedLock::Entry>(file);
        slot = entry;
    }
    return entry;
}
} // namespace

SharedLock::SharedLock(const juce::File& lockFile) : entry(entryFor(lockFile)) {}

SharedLock::~SharedLock()
{
    while (taken > 0) Exit();
    const std::scoped_lock sl(tableLock);
    entry.reset();
}

bool SharedLock::TryEnter()
{
    const std::scoped_lock sl(entry->lock);
    if (entry->depth > 0) return false;
    entry->MakePrivate();
    if (!entry->other.enter(0)) return false;
    entry->otherHeld = true;
    entry->owner = std::this_thread::get_id();
    entry->depth = 1;
    ++taken;
    return true;
}

void SharedLock::Enter()
{
    std::unique_lock l(entry->lock);
    const auto me = std::this_thread::get_id();
    if (entry->depth == 0 || entry->owner != me)
    {
        entry->freed.wait(l, [this] { return entry->depth == 0; });
        entry->owner = me;
        entry->depth = 1;
        // The other processes are waited for without the table's lock: this
        // process's other holders wait for depth, not for the lock file. A
        // lock file that cannot be made (a read-only folder) leaves this
        // process's exclusion alone.
        l.unlock();
        entry->MakePrivate();
        const bool held = entry->other.enter(-1);
        l.lock();
        entry->otherHeld = held;
    }
    else
        ++entry->depth;
    ++taken;
}

void SharedLock::Exit()
{
    if (taken == 0) return;
    --taken;
    std::unique_lock l(entry->lock);
    if (--entry->depth > 0) return;
    if (entry->otherHeld) entry->other.exit();
    entry->otherHeld = false;
    entry->owner = {};
    l.unlock();
    entry->freed.notify_all();
}

UserFilesLock::UserFilesLock() : lock(AppFiles::FilesLock())
{
    lock.Enter();
}

UserFilesLock::~UserFilesLock() = default;
