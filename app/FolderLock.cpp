#include "app/FolderLock.h"

#include "base/AppFiles.h"

#if !JUCE_WINDOWS
#include <cerrno>
#include <sys/file.h>
#include <unistd.h>
#endif

FolderLock::FolderLock(const juce::File& appFolder, const juce::File& lockFile) : folder(appFolder)
{
    folder.createDirectory();
    juce::String why;
    handle = AppFiles::OpenPrivateFile(lockFile, why);
    // A lock file another user made, or a link, is never used: its owner
    // could hold it. The stand-in in the private folder is not used either,
    // as a start that opens the folder's own file would not see it.
    if (handle < 0 && lockFile.exists())
        whyNone = why;
    else if (handle < 0 && !OpenStandIn() && whyNone.isEmpty())
        whyNone = why;
}

FolderLock::~FolderLock()
{
#if !JUCE_WINDOWS
    // Closing the file lets go of its lock.
    if (handle >= 0) close(handle);
#endif
}

// The lock file in the user's private folder named after the folder's
// identity, for a folder that holds none of its own.
bool FolderLock::OpenStandIn()
{
    const auto identity = AppFiles::FolderIdentity(folder);
    juce::String why;
    const auto privateFolder = AppFiles::PrivateFolder(&why);
    if (privateFolder != juce::File())
        handle = AppFiles::OpenPrivateFile(privateFolder.getChildFile("instance-" + identity + ".lock"), why);
    standIn = handle >= 0;
    if (!standIn)
        whyNone = "the folder " + folder.getFullPathName() + " holds no lock file of its own, and " + why;
    return standIn;
}

bool FolderLock::TryEnter()
{
#if !JUCE_WINDOWS
    if (handle < 0) return false;
    if (flock(handle, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EWOULDBLOCK || standIn) return false;
    // A file system that keeps no lock of its files.
    close(handle);
    handle = -1;
    return OpenStandIn() && flock(handle, LOCK_EX | LOCK_NB) == 0;
#else
    return false;
#endif
}
