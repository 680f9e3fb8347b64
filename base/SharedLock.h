#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// A lock that every instance of the system shares through a lock file, in
// this process and in others. The operating system's file lock belongs to a
// process, so it cannot tell apart two instances a host runs side by side in
// one process: a table of the process does that, and one
// juce::InterProcessLock per lock file speaks for the whole process.
class SharedLock
{
public:
    explicit SharedLock(const juce::File& lockFile);
    ~SharedLock();

    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;

    // Takes the lock at once or not at all; never twice, not even on the
    // thread that holds it already.
    bool TryEnter();
    // Waits for the lock; the thread that holds it takes it once more.
    void Enter();
    // Gives back one Enter or TryEnter that took the lock.
    void Exit();

    struct Entry;

private:
    std::shared_ptr<Entry> entry;
    int taken = 0;
};

// Held while an instance reads a file of the application folder to take in
// what another instance saved there, and writes the file back: no instance
// writes between the reading and the writing of another.
class UserFilesLock
{
public:
    UserFilesLock();
    ~UserFilesLock();

    UserFilesLock(const UserFilesLock&) = delete;
    UserFilesLock& operator=(const UserFilesLock&) = delete;

private:
    SharedLock lock;
};
