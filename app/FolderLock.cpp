#include "app/FolderLock.h"

#if !JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

FolderLock::FolderLock(const juce::File& folder, const juce::File& file) : lockFile(file)
{
#if !JUCE_WINDOWS
    folder.createDirectory();
    folderHandle = open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#else
    juce::ignoreUnused(folder);
#endif
}

FolderLock::~FolderLock()
{
#if !JUCE_WINDOWS
    // Closing the folder lets go of its lock.
    if (folderHandle >= 0) close(folderHandle);
#endif
}

bool FolderLock::TryEnter()
{
#if !JUCE_WINDOWS
    if (folderHandle >= 0)
    {
        if (flock(folderHandle, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EWOULDBLOCK) return false;
        // A file system that keeps no lock of a folder opened for reading.
        close(folderHandle);
        folderHandle = -1;
    }
#endif
    if (!fileLock.has_value()) fileLock.emplace(lockFile);
    return fileLock->TryEnter();
}
