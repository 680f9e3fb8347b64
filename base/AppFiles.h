#pragma once

#include <juce_core/juce_core.h>

// The paths of the application folder and the one whole-file writer. The path
// builders touch no disk, so any part may call them; every file the system
// writes goes through SaveFileI or SaveFileS.
//
// The application folder is "Cadra QS" inside the user's application-data
// folder ("Library" in the home folder on macOS, ~/.config on Linux). It is not
// created in advance: the first write creates it.
class AppFiles
{
public:
    // Test hook: makes `root` stand for the user's application-data folder, so
    // the application folder becomes root/"Cadra QS". An empty File restores
    // the real location. Either way a new world: no file is held and no
    // notice waits.
    static void SetUserDataRootForTests(const juce::File& root);

    // The application folder relative to the user's application-data folder,
    // ending in a separator.
    static juce::String AppFolder();
    static juce::File AppDirectory();

    static juce::File DataFileProgram();
    static juce::File DataFileSetup();
    static juce::File DataFileFXChain();
    static juce::File DataFileSong();
    static juce::File DataFileKeyMap();
    static juce::File DataFilePatInt();
    static juce::File DataFilePatShift();
    static juce::File DataFilePatVel();
    static juce::File DataFileAlg();
    static juce::File DataFileArpPreset();
    static juce::File SettingsFile();
    static juce::File DataFile();
    static juce::File ArrangeDrumpad();
    static juce::File FavoiritiesFile();
    static juce::File Arrangement();
    static juce::File ObjectLib();
    // The instrument simulator's memory, kept across runs.
    static juce::File SimulatorMemory();
    // The lock file of the instances of the system that share the folder
    // (SharedLock), held while they take in each other's files.
    static juce::File FilesLock();
    // The pipe the running stand-alone application listens on for later
    // starts (two pipes named after it, "_in" and "_out" appended), and the
    // lock file that stands for the application folder where the folder
    // itself cannot be locked. They lie in "/tmp/cadra-qs-<user id>", a
    // folder only the user reaches, which every start of the user finds
    // whatever its environment and which a read-only application folder
    // leaves alone; their names carry the application folder's real path, one
    // instance per application folder however its path is spelled.
    static juce::File InstanceLock();
    static juce::File InstancePipe();
    // The socket through which the processes on the application folder
    // reach the one simulator one of them runs (SharedSimulator), beside the
    // pipe and named after the folder as it is.
    static juce::File SimulatorSocket();
    // The path without links, "." or "..": of the file's nearest existing
    // folder, with the names of those not made yet after it.
    static juce::File RealPath(const juce::File& file);

    // The whole file, or nothing: the bytes go to a sibling of their own
    // name (never one a kept copy could have) that then replaces the file, so
    // a failed or killed write leaves the old file as it was; missing folders
    // are created. A file held (below) is not written. Says why when nothing
    // was replaced.
    static juce::Result WriteWhole(const juce::File& file, const void* data, size_t size);
    // WriteWhole, telling the user (Notices) which file could not be written
    // and why. False when nothing was replaced. A good write of a file takes
    // back what was told of its failed saves (and of the folder's).
    static bool SaveFileI(const juce::File& file, const void* data, size_t size);
    static bool SaveFileI(const juce::File& file, const juce::MemoryBlock& bytes)
    {
        return SaveFileI(file, bytes.getData(), bytes.getSize());
    }
    // The text as UTF-8 without a byte-order mark.
    static bool SaveFileS(const juce::File& file, const juce::String& text);

    // Reads the whole file into bytes (empty when it is missing). A file that
    // is there but cannot be read (no permission, a folder of its name, a
    // failing disk) is held and the user told: false.
    static bool ReadWhole(const juce::File& file, juce::MemoryBlock& bytes);

    // A reader that could not take a file whole calls this before anything
    // may write the file again: the file is copied beside itself as
    // "<name>.damaged", or "<name> (2).damaged" and so on when that name is
    // taken, so no later save ever replaces what it held, and the user is
    // told. A file read again and again is kept once: a kept copy with the
    // same bytes is reused. When no whole copy can be made the file is held
    // instead. Gives the kept copy; an empty File when the file is missing or
    // empty (nothing to keep) or the copy could not be made.
    static juce::File KeepAside(const juce::File& file);
    // The n-th name a damaged file is kept under, n from 1.
    static juce::File KeptAsideName(const juce::File& file, int n);

    // A file this run must not write: it could not be read, or its damaged
    // bytes could not be kept aside. The user is told once why. A file held
    // for want of room for its copy is tried again at each write of it: once
    // the copy is made, the hold ends.
    static void Hold(const juce::File& file, const juce::String& why);
    static bool IsHeld(const juce::File& file);
    // What the user was told of a held file; empty when it is not held.
    static juce::String HeldNotice(const juce::File& file);
    // Held until a copy aside of its damaged bytes can be made.
    static bool HeldUntilKept(const juce::File& file);

    // Tries a small write into the application folder and tells the user,
    // once, when the folder takes none: then nothing of the run can be kept,
    // and the files written only at the quit would fail when no screen is
    // left to say so. False when the write failed.
    static bool CheckWritable();

    // Removes what killed writes left in the application folder: the
    // siblings of unfinished writes, of this system's naming and of the one
    // before it.
    static void RemoveLeftovers();
    // Whether a name is that of an unfinished write's sibling.
    static bool IsLeftoverName(const juce::String& fileName);

private:
    static void HoldFile(const juce::File& file, const juce::String& notice, bool untilKept);
    static void Release(const juce::File& file);
};
