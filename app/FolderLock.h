#pragma once

#include <juce_core/juce_core.h>

// The lock of one application folder that every start of its user shares,
// whatever path reaches the folder (a link, a relative path, a bind mount),
// and that no other user can take: a lock file in the folder itself that
// only the user can open (AppFiles::InstanceLock), not the folder, which
// anyone who may read it could lock. Where the folder holds no such file (a
// read-only folder made without it, a file system without locks) a lock file
// in the user's private folder, named after the folder's identity, stands for
// it.
class FolderLock
{
public:
    // lockFile is the one in the folder; the folder is made when missing.
    FolderLock(const juce::File& folder, const juce::File& lockFile);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock at once or not at all. Another holder in this process
    // counts as any other: two locks of one folder never hold it together.
    bool TryEnter();

    // Why no lock of the folder can be had at all, in words for the user;
    // empty while one can.
    juce::String WhyNone() const { return whyNone; }

private:
    bool OpenStandIn();

    const juce::File folder;
    int handle = -1;
    bool standIn = false;
    juce::String whyNone;
};
