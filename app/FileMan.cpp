#include "app/FileMan.h"

#include <juce_gui_basics/juce_gui_basics.h>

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

FileMan::DialogAnswerer& dialogAnswerer()
{
    static FileMan::DialogAnswerer answerer;
    return answerer;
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
    return userDataRoot().getChildFile(FileMan::AppFolder() + name);
}

std::optional<juce::File> runChooser(const FileMan::DialogRequest& request)
{
    juce::FileChooser chooser(request.title, request.start, request.patterns, true);
    const bool chosen = request.mode == FileMan::saveDialog ? chooser.browseForFileToSave(true)
                                                            : chooser.browseForFileToOpen();
    if (!chosen) return std::nullopt;
    return chooser.getResult();
}

struct DialogEntry
{
    int id;
    const char* title;
    const char* pattern;
};

// Only the arrangement dialogs: the system opens no other.
constexpr DialogEntry dialogTable[] = {
    {8, "Load Arrangement", "*.cadraqsarr"},
    {9, "Load Arrangements", "*.cadraqsarrlib"},
    {108, "Save Arrangement", "*.cadraqsarr"},
    {109, "Save Arrangements", "*.cadraqsarrlib"},
};
} // namespace

void FileMan::SetUserDataRootForTests(const juce::File& root)
{
    auto& r = rootOverride();
    const std::scoped_lock sl(r.lock);
    r.root = root;
}

juce::String FileMan::AppFolder()
{
    return "Cadra QS" + juce::File::getSeparatorString();
}

juce::File FileMan::AppDirectory()
{
    return userDataRoot().getChildFile(AppFolder());
}

juce::File FileMan::DataFileProgram()
{
    return inAppFolder("CQS_Program_Data.dat");
}
juce::File FileMan::DataFileSetup()
{
    return inAppFolder("CQS_Setup_Data.dat");
}
juce::File FileMan::DataFileFXChain()
{
    return inAppFolder("CQS_FX_Chain_Data.dat");
}
juce::File FileMan::DataFileSong()
{
    return inAppFolder("CQS_Song_Data.dat");
}
juce::File FileMan::DataFileKeyMap()
{
    return inAppFolder("CQS_KeyMap_Data.dat");
}
juce::File FileMan::DataFilePatInt()
{
    return inAppFolder("CQS_Pat_Int_Data.dat");
}
juce::File FileMan::DataFilePatShift()
{
    return inAppFolder("CQS_Pat_Shift_Data.dat");
}
juce::File FileMan::DataFilePatVel()
{
    return inAppFolder("CQS_Pat_Vel_Data.dat");
}
juce::File FileMan::DataFileAlg()
{
    return inAppFolder("CQS_Alg_Data.dat");
}
juce::File FileMan::DataFileArpPreset()
{
    return inAppFolder("CQS_Arp_Data.dat");
}
juce::File FileMan::SettingsFile()
{
    return inAppFolder("ruravarozuvov.dat");
}
juce::File FileMan::DataFile()
{
    return inAppFolder("dataCADRAqs.dat");
}
juce::File FileMan::ArrangeDrumpad()
{
    return inAppFolder("drumpad.settings");
}
juce::File FileMan::FavoiritiesFile()
{
    return inAppFolder("Favorites.dat");
}
juce::File FileMan::Arrangement()
{
    return inAppFolder("preset.cadraqsarr");
}
juce::File FileMan::ObjectLib()
{
    return inAppFolder("Lib.cadraqsarrlib");
}

void FileMan::SetDialogAnswererForTests(DialogAnswerer answerer)
{
    dialogAnswerer() = std::move(answerer);
}

void FileMan::Set_FileDial(int id, const juce::String&)
{
    filters.clear();
    for (const auto& entry : dialogTable)
    {
        if (entry.id == id)
        {
            dialogTitle = entry.title;
            filters.add(entry.pattern);
        }
    }
}

bool FileMan::ShowMeOpen(int mode, int id, const juce::String& defaultName)
{
    if (mode != openDialog && mode != saveDialog) return false;

    Set_FileDial(id, {});
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);

    DialogRequest request;
    request.mode = mode;
    request.title = dialogTitle;
    if (mode == saveDialog)
    {
        request.start = documents.getChildFile(defaultName);
        request.patterns = filters.joinIntoString(";");
    }
    else
    {
        request.start = documents;
        for (const auto& pattern : filters) request.patterns += pattern + ";";
    }

    const auto& answerer = dialogAnswerer();
    const auto result = answerer ? answerer(request) : runChooser(request);
    if (!result) return false;

    chosenFile = *result;
    // A name typed without a real extension gets the dialog's own.
    if (mode == saveDialog && chosenFile.getFileExtension().length() <= 2 && !filters.isEmpty())
        chosenFile = juce::File(chosenFile.getFullPathName() + filters[0].substring(1));
    return true;
}

bool FileMan::Save_File_Data_As(const juce::MemoryBlock& bytes, int id, const juce::String& defaultName)
{
    return ShowMeOpen(saveDialog, id, defaultName) && SaveFileI(chosenFile, bytes);
}

bool FileMan::Save_File_Text_As(const juce::String& text, int id, const juce::String& defaultName)
{
    return ShowMeOpen(saveDialog, id, defaultName) && SaveFileS(chosenFile, text);
}

bool FileMan::SaveFileI(const juce::File& file, const void* data, size_t size)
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

bool FileMan::SaveFileS(const juce::File& file, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    return SaveFileI(file, utf8.getAddress(), utf8.sizeInBytes() - 1);
}
