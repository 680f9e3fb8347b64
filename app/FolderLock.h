#pragma once

#include "base/SharedLock.h"

#include <juce_core/juce_core.h>

#include <optional>

// A lock of one folder that every process shares, whatever path reaches the
// folder (a home folder named through a link, a relative path): the lock is
// taken on the folder itself, which needs no write into it, so a read-only
// folder is locked too. Only where the folder cannot be made or locked (a
// network file system) does a lock file stand for it, whose name the caller
// makes from the folder's real path.
class FolderLock
{
public:
    FolderLock(const juce::File& folder, const juce::File& lockFile);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock at once or not at all. Another holder in this process
    // counts as any other: two locks of one folder never hold it together.
    bool TryEnter();

private:
    int folderHandle = -1;
    const juce::File lockFile;
    std::optional<SharedLock> fileLock;
};
