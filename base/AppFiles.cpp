#include "base/AppFiles.h"

#include <mutex>

namespace
{
struct RootOverride
{
    std::mutex lock;
    juce::File root;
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
    auto& r = rootOverride();
    const std::scoped_lock sl(r.lock);
    r.root = root;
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
juce::File AppFiles::InstanceLock()
{
    return inAppFolder("instance.lock");
}
juce::File AppFiles::InstancePipe()
{
    return inAppFolder("instance");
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

bool AppFiles::SaveFileI(const juce::File& file, const void* data, size_t size)
{
    if (file == juce::File() || !file.getParentDirectory().createDirectory().wasOk()) return false;

    const juce::TemporaryFile sibling(file);
    {
        juce::FileOutputStream out(sibling.getFile());
        if (out.failedToOpen()) return false;
        const bool written = size == 0 || out.write(data, size);
        out.flush();
        if (!written || !out.getStatus().wasOk()) return false;
    }
    // A short write that fits the stream's buffer reports no error: only
    // the size on disk tells that the sibling is whole.
    if (sibling.getFile().getSize() != static_cast<juce::int64>(size)) return false;
    return sibling.overwriteTargetFileWithTemporary();
}

bool AppFiles::SaveFileS(const juce::File& file, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    return SaveFileI(file, utf8.getAddress(), utf8.sizeInBytes() - 1);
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
    if (!file.existsAsFile() || !file.loadFileAsData(bytes) || bytes.isEmpty()) return {};
    for (int n = 1;; ++n)
    {
        const auto kept = KeptAsideName(file, n);
        // The whole-file writer, so a copy cut short is never left as kept.
        if (!kept.exists()) return SaveFileI(kept, bytes) ? kept : juce::File();
        if (kept.existsAsFile() && kept.hasIdenticalContentTo(file)) return kept;
    }
}
