#include "base/AppFiles.h"

#include "base/Notices.h"
#include "base/UnsavedFiles.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <regex>

#if !JUCE_WINDOWS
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
#if !JUCE_WINDOWS
// A folder only its user reaches: not a link, the user's own, closed to
// everyone else.
bool privateFolder(const juce::File& folder)
{
    struct stat st
    {
    };
    return lstat(folder.getFullPathName().toRawUTF8(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

juce::File madePrivate(const juce::File& folder)
{
    mkdir(folder.getFullPathName().toRawUTF8(), 0700);
    return privateFolder(folder) ? folder : juce::File();
}
#endif

// Where the running instance keeps its pipe: a folder of the user's own in
// /tmp, which every start of the user finds whatever its environment, and
// which a read-only application folder leaves alone; the application folder
// when another user took that name.
juce::File runtimeFolder()
{
#if !JUCE_WINDOWS
    if (const auto ours =
            madePrivate(juce::File("/tmp/cadra-qs-" + juce::String(static_cast<int>(geteuid()))));
        ours != juce::File())
        return ours;
#endif
    return AppFiles::AppDirectory();
}

// One instance per application folder, known by its real path: the names
// carry that path's.
juce::String instanceName()
{
    return "instance-" + juce::String::toHexString(AppFiles::RealPath(AppFiles::AppDirectory()).hashCode64());
}
} // namespace

juce::File AppFiles::RealPath(const juce::File& file)
{
#if !JUCE_WINDOWS
    // A folder not made yet is its nearest existing folder's real path with
    // the rest of the names after it.
    juce::String rest;
    for (auto existing = file;; existing = existing.getParentDirectory())
    {
        if (char* real = realpath(existing.getFullPathName().toRawUTF8(), nullptr))
        {
            const auto found = juce::File(juce::String(juce::CharPointer_UTF8(real)));
            std::free(real);
            return rest.isEmpty() ? found : found.getChildFile(rest);
        }
        if (existing.isRoot()) break;
        rest = rest.isEmpty() ? existing.getFileName() : existing.getFileName() + "/" + rest;
    }
#endif
    return file;
}

juce::File AppFiles::InstanceLock()
{
    return runtimeFolder().getChildFile(instanceName() + ".lock");
}
juce::File AppFiles::InstancePipe()
{
    return runtimeFolder().getChildFile(instanceName());
}
juce::File AppFiles::SimulatorSocket()
{
    return runtimeFolder().getChildFile(instanceName() + ".sim");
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

juce::Result failure(const juce::Result& status, const char* otherwise)
{
    return status.failed() && status.getErrorMessage().isNotEmpty() ? status : juce::Result::fail(otherwise);
}
} // namespace

juce::Result AppFiles::WriteWhole(const juce::File& file, const void* data, size_t size)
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
    // A rename: the file is the old one or the new one, never neither.
    if (result.wasOk() && !sibling.replaceFileIn(file))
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

bool AppFiles::ReadWhole(const juce::File& file, juce::MemoryBlock& bytes)
{
    bytes.reset();
    if (!file.exists()) return true;
    juce::String why;
    if (file.isDirectory())
        why = "a folder has its name";
    else
    {
        juce::FileInputStream in(file);
        const auto size = in.getTotalLength();
        if (in.failedToOpen())
            why = failure(in.getStatus(), "it could not be opened").getErrorMessage();
        else if (size > 0 && in.readIntoMemoryBlock(bytes) != static_cast<size_t>(size))
            why = "the disk gave only part of it";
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
