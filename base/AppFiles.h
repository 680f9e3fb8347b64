#pragma once

#include "base/SharedBytes.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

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
    // The lock file, in the application folder itself, of the one running
    // stand-alone application of the folder (FolderLock): a file only the
    // user can open, so no other user can take it, and one file however the
    // folder is reached.
    static juce::File InstanceLock();

    // A folder only the user reaches, for what the application keeps for
    // itself while it runs (the running application's pipe, a lock that
    // stands for a read-only application folder): "cadra-qs-<user id>" in
    // /tmp, which every start of the user finds whatever its environment.
    // One that is not the user's own, not closed to everyone else or is a
    // link is never used: the next name of its row is taken ("-1" after it,
    // then "-2", ...), the first the user has or can make, so every start of
    // the user comes to the same one. Missing, it is made. An empty File
    // when none can be had; why in `why`.
    static juce::File PrivateFolder(juce::String* why = nullptr);
    // The folders of that row that are the user's private folders now (none
    // is made): a later start looks in each for the running application,
    // which may have made its pipe in one before another became free.
    static juce::Array<juce::File> PrivateFolders();
    // Test hook: the folder that holds the private folders, in place of
    // /tmp; an empty File restores /tmp.
    static void SetPrivateBaseForTests(const juce::File& base);
    // A folder only the user reaches that a restart of the computer keeps,
    // for what a session's end cannot leave in the application folder:
    // "cadra-qs" in the user's data folder ($XDG_DATA_HOME, else
    // ~/.local/share), made mode 0700 when missing. One that is not the
    // user's own, not closed to everyone else or is a link is never used:
    // an empty File then, as when it cannot be made. With `make` false
    // nothing is made.
    static juce::File KeptFolder(bool make);
    // Test hook: the folder that holds the kept folder, in place of the
    // user's data folder; an empty File restores it (".local/share" in the
    // folder standing for the application-data folder while one does).
    static void SetKeptBaseForTests(const juce::File& base);
    // The file opened for a lock only the user can take: made mode 0600
    // when missing, never through a link, and used only when it is the
    // user's own plain file, which is then closed to everyone else. Opened
    // for reading alone where the folder takes no write. A descriptor, or -1
    // and why in `why`.
    static int OpenPrivateFile(const juce::File& file, juce::String& why);
    // What tells a folder from every other however it is reached (through a
    // link, a bind mount): its device and file number, and its birth time
    // where the file system keeps one; of a folder that is not there, its
    // nearest existing folder's and the names after it.
    static juce::String FolderIdentity(const juce::File& folder);
    // The socket through which the processes on the application folder
    // reach the one simulator one of them runs (SharedSimulator): in the
    // private folder, named after the application folder's identity, so
    // every road to the folder finds it. Makes the application folder, whose
    // identity must not change once a process has named the socket after it.
    // An empty File when there is no private folder.
    static juce::File SimulatorSocket();

    // One state of a file on disk: which file it is (device and inode), its
    // size and its last changes, in nanoseconds since 1970. A write of the
    // file, or a copy put in its place, gives another; a read keeps it.
    struct Stamp
    {
        bool exists = false;
        juce::int64 device = 0, inode = 0, size = 0, modified = 0, changed = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const juce::File& file);

    // The whole file, or nothing: the bytes go to a sibling of their own
    // name (never one a kept copy could have) that then replaces the file, so
    // a failed or killed write leaves the old file as it was; missing folders
    // are created. A file held (below) is not written. Given `unchangedSince`,
    // the file is replaced only while it is still in that state: another
    // writer's bytes are never replaced unseen (ChangedMeanwhile). Says why
    // when nothing was replaced.
    static juce::Result WriteWhole(const juce::File& file, const void* data, size_t size,
                                   const Stamp* unchangedSince = nullptr);
    // Whether a write failed only because the file had changed.
    static bool ChangedMeanwhile(const juce::Result& written);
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

    // Gives the bytes to write from the file's bytes on disk and their
    // state, or nothing when the file holds them already.
    using Merge =
        std::function<std::optional<SharedBytes>(const juce::MemoryBlock& onDisk, const Stamp& read)>;
    // A save of a file other instances of the system write too: under the
    // user files' lock, `merge` takes in what the file holds now and gives
    // the bytes to write. The lock alone does not shut out every other
    // writer (one that reached the folder by another road, or held it before
    // a copy was put in its place, locks another lock file), so a file
    // changed between the read and the write is not replaced: `merge` takes
    // it in again. A file that cannot be read is never written. Tells the
    // user as SaveFileI does, and when the file would not stay unchanged long
    // enough to be written; false when nothing was written, and `why` then
    // holds what the user was told.
    static bool SaveMerged(const juce::File& file, const Merge& merge, juce::String* why = nullptr);

    // Reads the whole file into bytes (empty when it is missing). A file that
    // is there but cannot be read (no permission, a folder of its name, a
    // failing disk) is held and the user told: false. One that changed its
    // size while it was read is being written in place by another program:
    // it is read again.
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
