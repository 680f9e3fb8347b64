#include "base/AppFiles.h"

#include "base/Notices.h"
#include "base/SharedLock.h"
#include "base/UnsavedFiles.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <regex>

#if !JUCE_WINDOWS
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
struct RootOverride
{
    std::mutex lock;
    juce::File root;
    // The files this run must not write, by full path: what the user was
    // told, and whether the hold ends once a copy aside can be made.
    struct Held
    {
        juce::String notice;
        bool untilKept = false;
    };
    std::map<juce::String, Held> held;
    // Where the private folders lie, in place of /tmp.
    juce::File privateBase;
    // Where the kept folder lies, in place of the user's data folder.
    juce::File keptBase;
};

RootOverride& rootOverride()
{
    static RootOverride r;
    return r;
}

juce::File userDataRoot()
{
    auto& r = rootOverride();
    {
        const std::scoped_lock sl(r.lock);
        if (r.root != juce::File()) return r.root;
    }
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
}

juce::File inAppFolder(const juce::String& name)
{
    return userDataRoot().getChildFile(AppFiles::AppFolder() + name);
}
} // namespace

void AppFiles::SetUserDataRootForTests(const juce::File& root)
{
    {
        auto& r = rootOverride();
        const std::scoped_lock sl(r.lock);
        r.root = root;
        r.held.clear();
    }
    Notices::Clear();
    UnsavedFiles::Clear();
}

juce::String AppFiles::AppFolder()
{
    return "Cadra QS" + juce::File::getSeparatorString();
}

juce::File AppFiles::AppDirectory()
{
    return userDataRoot().getChildFile(AppFolder());
}

juce::File AppFiles::DataFileProgram()
{
    return inAppFolder("CQS_Program_Data.dat");
}
juce::File AppFiles::DataFileSetup()
{
    return inAppFolder("CQS_Setup_Data.dat");
}
juce::File AppFiles::DataFileFXChain()
{
    return inAppFolder("CQS_FX_Chain_Data.dat");
}
juce::File AppFiles::DataFileSong()
{
    return inAppFolder("CQS_Song_Data.dat");
}
juce::File AppFiles::DataFileKeyMap()
{
    return inAppFolder("CQS_KeyMap_Data.dat");
}
juce::File AppFiles::DataFilePatInt()
{
    return inAppFolder("CQS_Pat_Int_Data.dat");
}
juce::File AppFiles::DataFilePatShift()
{
    return inAppFolder("CQS_Pat_Shift_Data.dat");
}
juce::File AppFiles::DataFilePatVel()
{
    return inAppFolder("CQS_Pat_Vel_Data.dat");
}
juce::File AppFiles::DataFileAlg()
{
    return inAppFolder("CQS_Alg_Data.dat");
}
juce::File AppFiles::DataFileArpPreset()
{
    return inAppFolder("CQS_Arp_Data.dat");
}
juce::File AppFiles::SimulatorMemory()
{
    return inAppFolder("Simulator.dat");
}
juce::File AppFiles::FilesLock()
{
    return inAppFolder("files.lock");
}
namespace
{
// The names of the row of private folders a start tries, in order.
constexpr int privateFolderNames = 16;

juce::File privateBase()
{
    auto& r = rootOverride();
    const std::scoped_lock sl(r.lock);
    return r.privateBase != juce::File() ? r.privateBase : juce::File("/tmp");
}

juce::File privateFolderNamed(int n)
{
#if !JUCE_WINDOWS
    const auto name = "cadra-qs-" + juce::String(static_cast<juce::int64>(geteuid()));
#else
    const juce::String name = "cadra-qs";
#endif
    return privateBase().getChildFile(n == 0 ? name : name + "-" + juce::String(n));
}

#if !JUCE_WINDOWS
// Whether the folder is one only its user reaches: the user's own, closed to
// everyone else, not a link. Looked at through the folder opened, so what is
// looked at is what a later open by name finds unless the user changes it.
juce::String notPrivate(const juce::File& folder)
{
    const int fd =
        open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT
                   ? juce::String("it is missing")
                   : "it cannot be opened as a folder (" + juce::String(std::strerror(errno)) + ")";
    struct stat st
    {
    };
    const bool looked = fstat(fd, &st) == 0;
    close(fd);
    if (!looked) return "it cannot be looked at";
    if (st.st_uid != geteuid()) return "another user made it";
    if ((st.st_mode & 077) != 0) return "others may reach into it";
    return {};
}
#endif
} // namespace

void AppFiles::SetPrivateBaseForTests(const juce::File& base)
{
    auto& r = rootOverride();
    const std::scoped_lock sl(r.lock);
    r.privateBase = base;
}

void AppFiles::SetKeptBaseForTests(const juce::File& base)
{
    auto& r = rootOverride();
    const std::scoped_lock sl(r.lock);
    r.keptBase = base;
}

juce::File AppFiles::KeptFolder(bool make)
{
#if !JUCE_WINDOWS
    juce::File base;
    {
        auto& r = rootOverride();
        const std::scoped_lock sl(r.lock);
        if (r.keptBase != juce::File())
            base = r.keptBase;
        else if (r.root != juce::File())
            base = r.root.getChildFile(".local/share");
    }
    if (base == juce::File())
    {
        const auto xdg = juce::SystemStats::getEnvironmentVariable("XDG_DATA_HOME", {});
        base = juce::File::isAbsolutePath(xdg) ? juce::File(xdg) : juce::File("~/.local/share");
    }
    const auto folder = base.getChildFile("cadra-qs");
    if (make)
    {
        base.createDirectory();
        mkdir(folder.getFullPathName().toRawUTF8(), 0700);
    }
    return notPrivate(folder).isEmpty() ? folder : juce::File();
#else
    juce::ignoreUnused(make);
    return {};
#endif
}

juce::File AppFiles::PrivateFolder(juce::String* why)
{
#if !JUCE_WINDOWS
    juce::String first;
    for (int n = 0; n < privateFolderNames; ++n)
    {
        const auto folder = privateFolderNamed(n);
        mkdir(folder.getFullPathName().toRawUTF8(), 0700);
        const auto wrong = notPrivate(folder);
        if (wrong.isEmpty()) return folder;
        if (first.isEmpty()) first = folder.getFullPathName() + " cannot be used: " + wrong;
    }
    if (why != nullptr)
        *why = first + ", nor can any of the " + juce::String(privateFolderNames - 1) +
               " names after it (\"-1\" and so on)";
#else
    if (why != nullptr) *why = "this system has no folder of the user's own for it";
#endif
    return {};
}

juce::Array<juce::File> AppFiles::PrivateFolders()
{
    juce::Array<juce::File> found;
#if !JUCE_WINDOWS
    for (int n = 0; n < privateFolderNames; ++n)
        if (const auto folder = privateFolderNamed(n); notPrivate(folder).isEmpty()) found.add(folder);
#endif
    return found;
}

int AppFiles::OpenPrivateFile(const juce::File& file, juce::String& why)
{
#if !JUCE_WINDOWS
    const auto path = file.getFullPathName().toRawUTF8();
    int fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A read-only folder may still hold the file made before.
    if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        why = file.getFullPathName() + " cannot be opened (" + juce::String(std::strerror(errno)) + ")";
        return -1;
    }
    struct stat st
    {
    };
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        why = file.getFullPathName() + " is not a plain file";
    else if (st.st_uid != geteuid())
        why = file.getFullPathName() + " belongs to another user";
    else if ((st.st_mode & 077) != 0 && fchmod(fd, 0600) != 0)
        why = file.getFullPathName() + " is open to other users and cannot be closed to them";
    else
        return fd;
    close(fd);
#else
    why = file.getFullPathName() + " cannot be made a file of the user's own";
#endif
    return -1;
}

juce::String AppFiles::FolderIdentity(const juce::File& folder)
{
#if !JUCE_WINDOWS
    // A folder that cannot be made (a home that takes no write) is its
    // nearest existing folder's identity with the names after it.
    juce::String rest;
    for (auto existing = folder;; existing = existing.getParentDirectory())
    {
        struct stat st
        {
        };
        const auto name = existing.getFullPathName();
        const auto path = name.toRawUTF8();
        if (stat(path, &st) == 0 && S_ISDIR(st.st_mode))
        {
            auto identity = juce::String::toHexString(static_cast<juce::int64>(st.st_dev)) + "-" +
                            juce::String::toHexString(static_cast<juce::int64>(st.st_ino));
#ifdef STATX_BTIME
            // A file number is given again as soon as its folder is deleted:
            // a process still serving the deleted folder must not be taken
            // for the one of a folder made since. Its birth time tells them
            // apart where the file system keeps one.
            struct statx sx
            {
            };
            if (statx(AT_FDCWD, path, AT_STATX_SYNC_AS_STAT, STATX_BTIME, &sx) == 0 &&
                (sx.stx_mask & STATX_BTIME) != 0)
                identity << "-" << juce::String::toHexString(static_cast<juce::int64>(sx.stx_btime.tv_sec))
                         << "." << juce::String::toHexString(static_cast<juce::int64>(sx.stx_btime.tv_nsec));
#endif
            return rest.isEmpty() ? identity : identity + "-" + juce::String::toHexString(rest.hashCode64());
        }
        if (existing.isRoot()) return {};
        rest = existing.getFileName() + "/" + rest;
    }
#else
    return juce::String::toHexString(folder.getFullPathName().toLowerCase().hashCode64());
#endif
}

juce::File AppFiles::InstanceLock()
{
    return inAppFolder("instance.lock");
}
juce::File AppFiles::SimulatorSocket()
{
    const auto folder = PrivateFolder();
    if (folder == juce::File()) return {};
    AppDirectory().createDirectory();
    return folder.getChildFile("sim-" + FolderIdentity(AppDirectory()));
}
juce::File AppFiles::SettingsFile()
{
    return inAppFolder("ruravarozuvov.dat");
}
juce::File AppFiles::DataFile()
{
    return inAppFolder("dataCADRAqs.dat");
}
juce::File AppFiles::ArrangeDrumpad()
{
    return inAppFolder("drumpad.settings");
}
juce::File AppFiles::FavoiritiesFile()
{
    return inAppFolder("Favorites.dat");
}
juce::File AppFiles::Arrangement()
{
    return inAppFolder("preset.cadraqsarr");
}
juce::File AppFiles::ObjectLib()
{
    return inAppFolder("Lib.cadraqsarrlib");
}

namespace
{
constexpr const char* partialExtension = ".partial";
constexpr const char* changedMeanwhile = "another instance changed it meanwhile";
// Rounds of reading and writing a save takes before it stops, the file
// changed under it each time.
constexpr int mergeRounds = 8;
// A file another program writes in place is read again this often, this
// many milliseconds apart, before the part read is taken for a failing disk.
constexpr int rereadsWhileWritten = 40, rereadPauseMs = 25;

juce::Result failure(const juce::Result& status, const char* otherwise)
{
    return status.failed() && status.getErrorMessage().isNotEmpty() ? status : juce::Result::fail(otherwise);
}

#if !JUCE_WINDOWS
AppFiles::Stamp stampOf(const struct stat& st)
{
    const auto nanos = [](const timespec& t)
    { return static_cast<juce::int64>(t.tv_sec) * 1000000000 + static_cast<juce::int64>(t.tv_nsec); };
    return {true,
            static_cast<juce::int64>(st.st_dev),
            static_cast<juce::int64>(st.st_ino),
            static_cast<juce::int64>(st.st_size),
            nanos(st.st_mtim),
            nanos(st.st_ctim)};
}

// The file held open through a round of a save. While it is, no file made
// since can take its number, so the file a write puts aside is known for
// the one read by its number.
class OpenedFile
{
public:
    explicit OpenedFile(const juce::File& file)
        : fd(open(file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~OpenedFile()
    {
        if (fd >= 0) close(fd);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    // The state of the file held, or of what the name gives when none is.
    AppFiles::Stamp Stamp(const juce::File& file) const
    {
        struct stat st
        {
        };
        return fd >= 0 && fstat(fd, &st) == 0 ? stampOf(st) : AppFiles::StampOf(file);
    }

private:
    const int fd;
};
#endif

#if JUCE_LINUX
// One file, whatever its name now: a rename changes its change time only.
bool sameFile(const AppFiles::Stamp& a, const AppFiles::Stamp& b)
{
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified == b.modified;
}

bool renamed(const juce::File& from, const juce::File& to, unsigned int flags)
{
    return renameat2(AT_FDCWD, from.getFullPathName().toRawUTF8(), AT_FDCWD, to.getFullPathName().toRawUTF8(),
                     flags) == 0;
}
#endif

// Puts `sibling` in the place of `file` while the file is still as it was
// stamped. A check and then a rename would leave a moment in which another
// writer's file could be replaced unseen, so where the file system can, the
// two change places at once and the file taken out is checked: another
// writer's goes back. False (the sibling left) when the file changed,
// nothing when it could not be replaced.
std::optional<bool> replacedUnchanged(const juce::File& sibling, const juce::File& file,
                                      const AppFiles::Stamp& unchangedSince)
{
    if (AppFiles::StampOf(file) != unchangedSince) return false;
#if JUCE_LINUX
    if (!unchangedSince.exists)
    {
        if (renamed(sibling, file, RENAME_NOREPLACE)) return true;
        if (errno == EEXIST) return false;
    }
    else
    {
        const auto mine = AppFiles::StampOf(sibling);
        if (renamed(sibling, file, RENAME_EXCHANGE))
        {
            if (sameFile(AppFiles::StampOf(sibling), unchangedSince))
            {
                sibling.deleteFile();
                return true;
            }
            if (sameFile(AppFiles::StampOf(file), mine)) renamed(sibling, file, RENAME_EXCHANGE);
            return false;
        }
    }
    // A file system that cannot (some network, FUSE and layered mounts,
    // each with an error of its own) is left to the plain rename, which
    // tells a failure that is not the file system's way.
#endif
    return sibling.replaceFileIn(file) ? std::optional<bool>(true) : std::nullopt;
}
} // namespace

AppFiles::Stamp AppFiles::StampOf(const juce::File& file)
{
#if !JUCE_WINDOWS
    struct stat st
    {
    };
    if (stat(file.getFullPathName().toRawUTF8(), &st) != 0) return {};
    return stampOf(st);
#else
    Stamp stamp;
    if (!file.exists()) return stamp;
    stamp.exists = true;
    stamp.size = file.getSize();
    stamp.modified = file.getLastModificationTime().toMilliseconds() * 1000000;
    return stamp;
#endif
}

bool AppFiles::ChangedMeanwhile(const juce::Result& written)
{
    return written.failed() && written.getErrorMessage() == changedMeanwhile;
}

juce::Result AppFiles::WriteWhole(const juce::File& file, const void* data, size_t size,
                                  const Stamp* unchangedSince)
{
    if (file == juce::File()) return juce::Result::fail("no file given");
    // A file held until its damaged bytes are kept aside is tried again:
    // the disk may have room for the copy now.
    if (HeldUntilKept(file)) KeepAside(file);
    if (IsHeld(file)) return juce::Result::fail(HeldNotice(file));
    if (file.isDirectory()) return juce::Result::fail("a folder has its name");
    const auto folder = file.getParentDirectory().createDirectory();
    if (folder.failed()) return folder;

    // Its own name, so two writers of one file never share a sibling; each
    // thread draws from its own generator, as the simulator's thread and the
    // message thread both save.
    thread_local std::mt19937_64 names{std::random_device{}()};
    const auto sibling =
        file.getSiblingFile(file.getFileName() + "." +
                            juce::String::toHexString(static_cast<juce::int64>(names())) + partialExtension);
    auto result = juce::Result::ok();
    {
        juce::FileOutputStream out(sibling);
        if (out.failedToOpen()) return failure(out.getStatus(), "it could not be created");
        const bool written = size == 0 || out.write(data, size);
        out.flush();
        if (!written || out.getStatus().failed())
            result = failure(out.getStatus(), "the disk took only part of it");
    }
    // A short write that fits the stream's buffer reports no error: only
    // the size on disk tells that the sibling is whole.
    if (result.wasOk() && sibling.getSize() != static_cast<juce::int64>(size))
        result = juce::Result::fail("the disk took only part of it");
    // A rename: the file is the old one or the new one, never neither. What
    // another writer put there since the stamp is taken in before this
    // replaces it.
    if (result.wasOk() && unchangedSince != nullptr)
    {
        if (const auto replaced = replacedUnchanged(sibling, file, *unchangedSince); !replaced)
            result = juce::Result::fail("it could not be replaced");
        else if (!*replaced)
            result = juce::Result::fail(changedMeanwhile);
    }
    else if (result.wasOk() && !sibling.replaceFileIn(file))
        result = juce::Result::fail("it could not be replaced");
    if (result.failed())
    {
        sibling.deleteFile();
        return result;
    }
    // What was told of this file's saves, and of the folder, is no longer true.
    Notices::Withdraw(file.getFullPathName());
    if (file.isAChildOf(AppDirectory()))
    {
        Notices::Withdraw(AppDirectory().getFullPathName());
        UnsavedFiles::SavedWell();
    }
    return result;
}

bool AppFiles::SaveFileI(const juce::File& file, const void* data, size_t size)
{
    const auto result = WriteWhole(file, data, size);
    // A held file's user was told why when it was held.
    if (result.failed() && !IsHeld(file))
        Notices::Tell(Notices::NotWritten(file, result.getErrorMessage()), file.getFullPathName());
    return result.wasOk();
}

bool AppFiles::SaveFileS(const juce::File& file, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    return SaveFileI(file, utf8.getAddress(), utf8.sizeInBytes() - 1);
}

bool AppFiles::SaveMerged(const juce::File& file, const Merge& merge, juce::String* why)
{
    const auto told = [&](const juce::String& text)
    {
        if (why != nullptr) *why = text;
        return false;
    };
    const UserFilesLock lock;
    for (int round = 0; round < mergeRounds; ++round)
    {
        // Stamped before the read: a change during the read shows at the write.
#if !JUCE_WINDOWS
        const OpenedFile opened(file);
        const auto stamp = opened.Stamp(file);
#else
        const auto stamp = StampOf(file);
#endif
        juce::MemoryBlock onDisk;
        // What another writer stored there may be in it: never written over.
        if (!ReadWhole(file, onDisk)) return told(HeldNotice(file));
        const auto bytes = merge(onDisk, stamp);
        if (!bytes) return true;
        const auto written = WriteWhole(file, bytes->getData(), bytes->getSize(), &stamp);
        if (ChangedMeanwhile(written)) continue;
        if (written.wasOk()) return true;
        if (IsHeld(file)) return told(HeldNotice(file));
        const auto text = Notices::NotWritten(file, written.getErrorMessage());
        Notices::Tell(text, file.getFullPathName());
        return told(text);
    }
    const auto text =
        Notices::NotWritten(file, "another instance of the application changed it again and again");
    Notices::Tell(text, file.getFullPathName());
    return told(text);
}

bool AppFiles::ReadWhole(const juce::File& file, juce::MemoryBlock& bytes)
{
    bytes.reset();
    if (!file.exists()) return true;
    juce::String why;
    if (file.isDirectory())
        why = "a folder has its name";
    else
        for (int attempt = 0;; ++attempt)
        {
            juce::FileInputStream in(file);
            const auto size = in.getTotalLength();
            if (in.failedToOpen())
                why = failure(in.getStatus(), "it could not be opened").getErrorMessage();
            else if (size > 0 && in.readIntoMemoryBlock(bytes) != static_cast<size_t>(size))
            {
                bytes.reset();
                if (file.getSize() != size && attempt < rereadsWhileWritten)
                {
                    juce::Thread::sleep(rereadPauseMs);
                    continue;
                }
                why = "the disk gave only part of it";
            }
            break;
        }
    if (why.isEmpty()) return true;
    bytes.reset();
    Hold(file, "could not be read (" + why + ")");
    return false;
}

juce::File AppFiles::KeptAsideName(const juce::File& file, int n)
{
    const auto name =
        file.getFileName() + (n > 1 ? " (" + juce::String(n) + ")" : juce::String()) + ".damaged";
    return file.getSiblingFile(name);
}

juce::File AppFiles::KeepAside(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!file.existsAsFile() || !ReadWhole(file, bytes) || bytes.isEmpty()) return {};
    for (int n = 1;; ++n)
    {
        const auto kept = KeptAsideName(file, n);
        const bool same = kept.existsAsFile() && kept.hasIdenticalContentTo(file);
        if (!same && kept.exists()) continue;
        // The whole-file writer, so a copy cut short is never left as kept.
        const auto copied = same ? juce::Result::ok() : WriteWhole(kept, bytes.getData(), bytes.getSize());
        if (copied.wasOk())
        {
            Release(file);
            Notices::Tell(Notices::KeptAside(file, kept));
            return kept;
        }
        // A full disk may take the copy later: the file is held until then.
        HoldFile(file,
                 file.getFileName() + " could not be read whole, and no copy of it could be kept (" +
                     copied.getErrorMessage() + "): left as it is until one can be",
                 true);
        return {};
    }
}

void AppFiles::Hold(const juce::File& file, const juce::String& why)
{
    HoldFile(file, Notices::LeftAsItIs(file, why), false);
}

void AppFiles::HoldFile(const juce::File& file, const juce::String& notice, bool untilKept)
{
    {
        auto& r = rootOverride();
        const std::scoped_lock sl(r.lock);
        auto& held = r.held[file.getFullPathName()];
        // A file that cannot be read stays held whatever else befalls it.
        if (held.notice.isNotEmpty() && !held.untilKept) return;
        held = {notice, untilKept};
    }
    Notices::Tell(notice, file.getFullPathName());
}

void AppFiles::Release(const juce::File& file)
{
    {
        auto& r = rootOverride();
        const std::scoped_lock sl(r.lock);
        const auto it = r.held.find(file.getFullPathName());
        if (it == r.held.end() || !it->second.untilKept) return;
        r.held.erase(it);
    }
    Notices::Withdraw(file.getFullPathName());
}

bool AppFiles::IsHeld(const juce::File& file)
{
    auto& r = rootOverride();
    const std::scoped_lock sl(r.lock);
    return r.held.contains(file.getFullPathName());
}

bool AppFiles::HeldUntilKept(const juce::File& file)
{
    auto& r = rootOverride();
    const std::scoped_lock sl(r.lock);
    const auto it = r.held.find(file.getFullPathName());
    return it != r.held.end() && it->second.untilKept;
}

juce::String AppFiles::HeldNotice(const juce::File& file)
{
    auto& r = rootOverride();
    const std::scoped_lock sl(r.lock);
    const auto it = r.held.find(file.getFullPathName());
    return it != r.held.end() ? it->second.notice : juce::String();
}

bool AppFiles::IsLeftoverName(const juce::String& fileName)
{
    // Ours: "<name>.<hex>.partial"; the one before: "<stem>_temp<hex>" with
    // the file's extension after it.
    static const std::regex ours(R"(^.+\.[0-9a-f]+\.partial$)");
    static const std::regex before(R"(^.+_temp[0-9a-f]{1,8}(\.[^.]+)?$)");
    const std::string name = fileName.toStdString();
    return std::regex_match(name, ours) || std::regex_match(name, before);
}

bool AppFiles::CheckWritable()
{
    // Named as an unfinished write's sibling, so a kill leaves nothing else.
    const auto probe = AppDirectory().getChildFile("write-check.0.partial");
    const juce::MemoryBlock bytes(4096, true);
    const auto written = WriteWhole(probe, bytes.getData(), bytes.getSize());
    probe.deleteFile();
    if (written.wasOk()) return true;
    Notices::Tell("The folder " + AppDirectory().getFullPathName() + " could not be written (" +
                      written.getErrorMessage() + "): what changes is saved once it can be",
                  AppDirectory().getFullPathName());
    return false;
}

void AppFiles::RemoveLeftovers()
{
    for (const auto& entry : juce::RangedDirectoryIterator(
             AppDirectory(), false, "*", juce::File::findFiles | juce::File::ignoreHiddenFiles))
        if (IsLeftoverName(entry.getFile().getFileName())) entry.getFile().deleteFile();
}
